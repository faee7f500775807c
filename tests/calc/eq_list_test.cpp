// The equation list over a fixture definition of ten entries (label "G◇", a formula cell kept in
// the fixture), on the calculator so that typed formulas are parsed: labels, moves past disabled
// entries, confirming, refusing and resetting entries.
#include <gtest/gtest.h>

#include <string>

#include "calc/core/calc.h"
#include "objects/core/object.h"
#include "objects/print/print.h"
#include "tests/support/harness_calc.h"
#include "tests/support/printed.h"
#include "tests/support/soft_keys.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"
#include "eqw/edit/editor_window.h"
#include "runtime/resfile.h"
#include "widgets/cmdline/command_line.h"
#include "ui/windows/menu.h"
#include "widgets/eqlist/eq_list.h"
#include "ui/windows/window_hooks.h"

namespace {

constexpr long kEntries = 10;
constexpr long kDisabled = 4;

// The fixture's formulas (one reference each) and their texts.
TZQObj *formulas[kEntries];
std::wstring texts[kEntries];

const wchar_t *Text(long e, long, bool) { return formulas[e] ? texts[e].c_str() : nullptr; }

bool Set(long e, long, TZQObj *object) {
  if (object) object->IncRef();
  TZQObj::Release(formulas[e]);
  formulas[e] = object;
  texts[e] = object ? PrintedText(object) : L"";
  return true;
}

void Reset(long e, long i) { Set(e, i, nullptr); }

uint8_t Enabled(long e, long) { return e == kDisabled ? 0 : 1; }

// The cells and the list, every field cleared but those the tests use.
const TEQListItem kLabel = [] {
  TEQListItem item{};
  item.kind = TEQListItem::Label;
  item.labelText = [](long, long, wchar_t *buf, long room) -> const wchar_t * {
    wcsncpy(buf, L"G\u25C7(X)", size_t(room));
    return buf;
  };
  return item;
}();
const TEQListItem kFormula = [] {
  TEQListItem item{};
  item.kind = TEQListItem::Formula;
  item.focusable = 1;
  item.weight = 1;
  item.order = 1;
  item.formulaText = Text;
  item.setFormula = Set;
  item.resetFormula = Reset;
  return item;
}();
const TEQListItem *const kItems[2] = {&kLabel, &kFormula};
const TEQList kList = [] {
  TEQList list{};
  list.title = 0x30;
  list.entryCount = kEntries;
  list.itemsPerLine = 2;
  list.linesPerEntry = 1;
  list.items = kItems;
  list.isEnabled = Enabled;
  return list;
}();

class EqList : public ::testing::Test {
 protected:
  void SetUp() override {
    h.RunOnCalc([](CCalc &) {
      for (long e = 0; e < kEntries; ++e) Set(e, 1, nullptr);
      list = kList.NewOnDesktop(true);
    });
  }
  void TearDown() override {
    h.RunOnCalc([](CCalc &) {
      delete list;
      list = nullptr;
      for (long e = 0; e < kEntries; ++e) Set(e, 1, nullptr);
    });
  }
  static CEQList *List() { return list; }
  static inline CEQList *list = nullptr;
  void Type(const wchar_t *text) {
    h.PostText(text);
    h.PostKey(K_Enter);
    h.WaitIdle();
  }

  CCalcFolder folder;
  CCalcHarness h;
};

TEST_F(EqList, LabelsShowTheEntryDigit) {
  h.RunOnCalc([](CCalc &) {
    wchar_t buf[16];
    EXPECT_STREQ(CEQList::LabelOf(&kLabel, 0, 0, buf, 16), L"G1(X)");
    EXPECT_STREQ(CEQList::LabelOf(&kLabel, 9, 0, buf, 16), L"G0(X)");
  });
}

TEST_F(EqList, MovesSkipADisabledEntry) {
  h.RunOnCalc([](CCalc &) {
    ASSERT_NE(List(), nullptr);
    List()->MoveTo(3, 1);
  });
  h.PostKey(K_Down);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(List()->CurrentEntry(), 5); });
  h.PostKey(K_Up);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(List()->CurrentEntry(), 3); });
  // Wrapping from the first entry to the last.
  h.RunOnCalc([](CCalc &) { List()->MoveTo(0, 1); });
  h.PostKey(K_Up);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(List()->CurrentEntry(), 9); });
}

TEST_F(EqList, EntriesConfirmedRefusedAndReset) {
  Type(L"X+1");
  h.RunOnCalc([](CCalc &) {
    ASSERT_NE(formulas[0], nullptr);
    EXPECT_EQ(texts[0], L"X+1");
    // Confirmed: the cursor moved down.
    EXPECT_EQ(List()->CurrentEntry(), 1);
  });
  // A string is no formula: the invalid-input box, the edit stays open, nothing stored.
  Type(L"\"abc\"");
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(formulas[1], nullptr);
    auto *box = dynamic_cast<CMessageBox *>(Desktop->keyTarget);
    ASSERT_NE(box, nullptr);
    const wchar_t *refusal = StringFromID(L"Main_InvalidInput");
    ASSERT_NE(refusal, nullptr);
    ASSERT_NE(*refusal, 0);
    EXPECT_STREQ(box->text, refusal);
    EXPECT_NE(TheCommandLine(), nullptr) << "the edit stays open";
  });
  h.PostKey(K_Enter);
  h.PostKey(K_On);
  h.WaitIdle();
  // An empty confirmed line resets the formula.
  h.RunOnCalc([](CCalc &) { List()->MoveTo(0, 1); });
  h.PostText(L" ");
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    ASSERT_NE(TheCommandLine(), nullptr);
    TheCommandLine()->Clear();
    EXPECT_TRUE(List()->AcceptEntry());
    EXPECT_EQ(formulas[0], nullptr);
  });
}

TEST_F(EqList, ShowAndCopy) {
  // Nothing to show or copy on an empty formula.
  h.RunOnCalc([](CCalc &) { EXPECT_FALSE(List()->CopyCurrent()); });
  Type(L"X*3");
  h.RunOnCalc([](CCalc &calc) {
    List()->MoveTo(0, 1);
    EXPECT_TRUE(List()->CopyCurrent());
    ASSERT_NE(calc.Clipboard_N, nullptr);
    List()->Show();
    auto *viewer = dynamic_cast<CEqw5 *>(Desktop->keyTarget);
    ASSERT_NE(viewer, nullptr);
  });
  // A view key stays in the viewer; its OK closes it and the list has the keys again.
  h.PostKey(K_Plot);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { EXPECT_NE(dynamic_cast<CEqw5 *>(Desktop->keyTarget), nullptr); });
  softkeys::Tap(h, 6);
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(Desktop->keyTarget, List());
    // The list's own soft keys are back.
    ASSERT_NE(WindowHooks.menuBar->current.items[0], nullptr);
    EXPECT_STREQ(WindowHooks.menuBar->current.items[0]->GetText(), CResourceFile::StringFromID(5, 0));
  });
}

}  // namespace
