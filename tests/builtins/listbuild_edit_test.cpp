// EDITLIST against a fake of the list editor, which lies above the built-in commands.
#include <gtest/gtest.h>

#include <string>

#include "builtins/data_editors.h"
#include "tests/builtins/vars_test_util.h"

namespace {

// Runs EDITLIST through the language while the global DataEditors points at a fake editor, so the
// tests see both what the command hands to the editor and what it does with the answer. The
// fixture installs the fake before a test and clears the pointer afterwards. FakeEditList writes
// its arguments into the shared log, which the tests read once a run has returned. A test that
// wants a cancelled edit sets the cancel flag before the run.
struct EditorLog {
  std::wstring title;
  long rowLabels = -1;
  bool option = false;
  int opened = 0;
  bool cancel = false;
};
EditorLog editorLog;

// Confirms with 9 appended, or cancels.
TZQObj *FakeEditList(const TZQObj *list, const TDataEditorLabels *labels, bool option) {
  ++editorLog.opened;
  editorLog.title = labels->title != nullptr ? labels->title : L"(none)";
  editorLog.rowLabels = labels->rowLabelCount;
  editorLog.option = option;
  if (editorLog.cancel) return nullptr;
  // The new list is one item longer than the source, so the source's length is the index of the
  // free last place: for {1,2} the 9 goes to index 2.
  TZQObj *edited = TZQObj::NewList(list->List()->Items(), list->List()->Length() + 1, list->List()->Length());
  edited->List()->setVerify(list->List()->Length(), TZQObj::NewReal(9));
  return edited;
}

const TDataEditors fakeEditors = {FakeEditList, nullptr, nullptr, nullptr, nullptr};

class EditListTest : public varstest::WithCalc {
 protected:
  void SetUp() override {
    WithCalc::SetUp();
    // The log is global, so without this reset a cancel flag or a count from one test would carry
    // into the next.
    editorLog = EditorLog();
    DataEditors = &fakeEditors;
  }
  void TearDown() override {
    DataEditors = nullptr;
    WithCalc::TearDown();
  }
};

TEST_F(EditListTest, EditsListsWrittenOutAndVariables) {
  EXPECT_EQ(langtest::Run(L"EDITLIST({1,2})"), L"{1,2,9}");
  EXPECT_EQ(editorLog.title, L"(none)");
  // The elements are evaluated before the editor gets the list: with A at 5, {A,A+1} arrives as
  // {5,6}.
  EXPECT_EQ(langtest::Run(L"A:=5;EDITLIST({A,A+1})"), L"{5,6,9}");
  langtest::Run(L"L1:={1}");
  EXPECT_EQ(langtest::Run(L"EDITLIST(L1)"), L"{1,9}");
  EXPECT_EQ(editorLog.title, L"L1");
  EXPECT_EQ(langtest::Run(L"L1"), L"{1,9}");
  EXPECT_EQ(langtest::Run(L"LOCAL ll:={3}; EDITLIST(ll); ll"), L"{3,9}");
  EXPECT_EQ(editorLog.title, L"ll");
  editorLog.cancel = true;
  // L1 already holds {1,9} from the confirmed edit, so a cancelled one must not append a second 9.
  EXPECT_EQ(langtest::Run(L"EDITLIST(L1)"), L"{1,9}");
  EXPECT_EQ(langtest::Run(L"L1"), L"{1,9}");
  EXPECT_EQ(langtest::Run(L"EDITLIST({4})"), L"{4}");
  EXPECT_EQ(langtest::Run(L"LOCAL ll:={3}; EDITLIST(ll)"), L"{3}");
}

TEST_F(EditListTest, TitlesOptionAndRefusals) {
  EXPECT_EQ(langtest::Run(L"EDITLIST({1},{\"T\",{\"a\",\"b\"}},1)"), L"{1,9}");
  EXPECT_EQ(editorLog.title, L"T");
  EXPECT_EQ(editorLog.rowLabels, 2);
  EXPECT_TRUE(editorLog.option);
  // The refusals must come before the editor opens, so this count has to be the same after the
  // loop.
  const int opened = editorLog.opened;
  const wchar_t *const refused[] = {
      L"EDITLIST(M1)",
      L"EDITLIST(5)",
      L"EDITLIST({1},5)",
      L"EDITLIST({1},{5})",
      L"EDITLIST({1},\"t\",\"x\")",
      L"LOCAL ll:=5; EDITLIST(ll)",
  };
  for (const wchar_t *text : refused) EXPECT_EQ(langtest::Run(text), L"ERInvalidInput") << text;
  EXPECT_EQ(editorLog.opened, opened);
  DataEditors = nullptr;
  EXPECT_EQ(langtest::Run(L"EDITLIST({1})"), L"ERUndefinedNativeCall");
}

}  // namespace
