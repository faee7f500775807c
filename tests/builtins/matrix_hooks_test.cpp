// RANK, RREF and EDITMAT against fakes of the CAS round trip and of the matrix editor, which lie
// above the built-in commands.
#include <gtest/gtest.h>

#include <string>

#include "builtins/data_editors.h"
#include "builtins/matrix.h"
#include "objects/language/eval_text.h"
#include "runtime/calc_services.h"
#include "tests/builtins/vars_test_util.h"

namespace {

// ---- CAS round trip ---------------------------------------------------------------------------

// The fake CAS's answers, as text the language reads back; empty: no conversion back.
std::wstring casAnswer;

// Ignores the matrix it receives and evaluates casAnswer as program text, so a test sets the
// answer before it runs the command. The null for an empty answer is what RANK and RREF turn into
// the invalid input error.
TZQObj *FakeCas(const TZQObj *) {
  if (casAnswer.empty()) return nullptr;
  return EvalText(casAnswer.c_str());
}

// Both entries are the same function, so one casAnswer serves RANK and RREF alike.
const TMatrixCas fakeCas = {FakeCas, FakeCas};

// Points the global MatrixCas at the fake for the length of one test. A test may set the pointer
// to null itself to see the commands without a CAS, because SetUp installs the fake again for the
// next one.
class MatrixCasTest : public varstest::WithCalc {
 protected:
  void SetUp() override {
    WithCalc::SetUp();
    MatrixCas = &fakeCas;
  }
  void TearDown() override {
    MatrixCas = nullptr;
    WithCalc::TearDown();
  }
};

TEST_F(MatrixCasTest, RankAndRrefGoThroughTheRoundTrip) {
  casAnswer = L"2";
  EXPECT_EQ(langtest::Run(L"RANK([[1,2],[3,4]])"), L"2");
  casAnswer = L"";
  EXPECT_EQ(langtest::Run(L"RANK([[1,2],[3,4]])"), L"ERInvalidInput");
  EXPECT_EQ(langtest::Run(L"RREF([[1,2],[3,4]])"), L"ERInvalidInput");
  // casAnswer is still empty here, which would give the invalid input error. The type error shows
  // that the argument's kind is judged independently of a failed conversion.
  EXPECT_EQ(langtest::Run(L"RANK(5)"), L"ERBadArguementType");
  EXPECT_EQ(langtest::Run(L"RREF(\"a\")"), L"ERBadArguementType");
  MatrixCas = nullptr;
  EXPECT_EQ(langtest::Run(L"RANK([[1]])"), L"ERUndefinedNativeCall");
  EXPECT_EQ(langtest::Run(L"RREF([[1]])"), L"ERUndefinedNativeCall");
}

TEST_F(MatrixCasTest, RrefCleansRoundOffWhenTheEntriesSpanFewDecades) {
  // Entries within six decades: parts below the threshold vanish, digits 8-10 of nines or zeros
  // round at the seventh digit.
  casAnswer = L"[[1.00000000001,1.23456789012],[1E-13,0.99999999999]]";
  // The argument decides about the clean-up, not the answer: both runs share casAnswer, and
  // replacing 4 by 4000000 stretches the entries over more than six decades. In this run
  // 1.23456789012 survives because its digits 8 to 10 are 8, 9, 0, neither all nines nor all
  // zeros, while 0.99999999999 becomes 1.
  EXPECT_EQ(langtest::Run(L"RREF([[1,2],[3,4]])"), L"[[1,1.23456789012],[0,1]]");
  // Entries spanning more: only repacked.
  EXPECT_EQ(langtest::Run(L"RREF([[1,2],[3,4000000]])"),
            L"[[1.00000000001,1.23456789012],[1\u1D07\u221213,0.99999999999]]");
  // An answer that is not a matrix is returned as it is.
  casAnswer = L"\"no\"";
  EXPECT_EQ(langtest::Run(L"RREF([[1]])"), L"\"no\"");
}

// ---- Matrix editor ----------------------------------------------------------------------------

struct EditorLog {
  std::wstring title;
  long rowLabels = -1;
  long columnTitles = -1;
  bool restricted = false;
  int opened = 0;
  bool cancel = false;
  int terminalHidden = 0;
  int stopPolls = 0;
};
EditorLog editorLog;

// Confirms with the first element set to 9, or cancels.
TZQObj *FakeEditMatrix(const TZQObj *matrix, const TDataEditorLabels *labels, bool restricted) {
  ++editorLog.opened;
  editorLog.title = labels->title != nullptr ? labels->title : L"(none)";
  editorLog.rowLabels = labels->rowLabelCount;
  editorLog.columnTitles = labels->columnTitleCount;
  editorLog.restricted = restricted;
  if (editorLog.cancel) return nullptr;
  TZQObj *copy = TZQObj::New(matrix);
  const zqreal nine = ZQLit("9");
  // Matrix elements are stored packed, so the 9 is packed before it replaces word 0, the first
  // element.
  copy->Matrix()->Words()[0] = fPack(&nine);
  return copy;
}

// The list editor's slot stays null because these tests open the matrix editor alone. The stop
// poll answers true from its third call on, which gives the key wait an end while the ON key is
// held down. The lambdas need no capture, as the log is a global.
const TDataEditors fakeEditors = {nullptr, FakeEditMatrix, [] { ++editorLog.terminalHidden; },
                                  [] { return ++editorLog.stopPolls >= 3; }, nullptr};

// Gives a test a fresh log and the fake editor table. On the way out it resets the two other
// globals that the tests touch, the table pointer and the mask of keys held down.
class EditMatTest : public varstest::WithCalc {
 protected:
  void SetUp() override {
    WithCalc::SetUp();
    editorLog = EditorLog();
    DataEditors = &fakeEditors;
  }
  void TearDown() override {
    DataEditors = nullptr;
    // A key bit left set would reach the next test and make its EDITMAT wait for a key that nobody
    // releases.
    CalcEvalState.keyDownMask.store(0);
    WithCalc::TearDown();
  }
};

TEST_F(EditMatTest, EditsAMatrixWrittenOut) {
  EXPECT_EQ(langtest::Run(L"EDITMAT([[1,2]])"), L"[[9,2]]");
  // Searching backwards from position 0 can match at the very start and nowhere else, so this is a
  // prefix test: the default title begins with the matrix size, and the rest of it is left open.
  EXPECT_EQ(editorLog.title.rfind(L"1*2 ", 0), 0u) << editorLog.title;
  EXPECT_EQ(editorLog.terminalHidden, 1);
  editorLog.cancel = true;
  EXPECT_EQ(langtest::Run(L"EDITMAT([[1,2]])"), L"[[1,2]]");
}

TEST_F(EditMatTest, EditsMatrixVariablesInPlaceAndUserVariablesByAssignment) {
  langtest::Run(L"M2:=[[1,2],[3,4]]");
  EXPECT_EQ(langtest::Run(L"EDITMAT(M2)"), L"[[9,2],[3,4]]");
  EXPECT_EQ(editorLog.title, L"M2");
  EXPECT_EQ(langtest::Run(L"M2"), L"[[9,2],[3,4]]");
  editorLog.cancel = true;
  // The new value makes a wrong store visible: a confirmed edit would turn [[5]] into [[9]], a
  // cancelled one has to leave the 5 both in the result and in M2.
  langtest::Run(L"M2:=[[5]]");
  EXPECT_EQ(langtest::Run(L"EDITMAT(M2)"), L"[[5]]");
  EXPECT_EQ(langtest::Run(L"M2"), L"[[5]]");
  editorLog.cancel = false;
  EXPECT_EQ(langtest::Run(L"LOCAL mm:=[[1,2]]; EDITMAT(mm); mm"), L"[[9,2]]");
  EXPECT_EQ(editorLog.title, L"mm");
  EXPECT_EQ(langtest::Run(L"LOCAL mm:=5; EDITMAT(mm)"), L"ERInvalidInput");
}

TEST_F(EditMatTest, TitlesHeadersAndTheRestrictedFlag) {
  EXPECT_EQ(langtest::Run(L"EDITMAT([[1,2]],{\"T\",{\"r\"},{\"a\",\"b\"}})"), L"[[9,2]]");
  EXPECT_EQ(editorLog.title, L"T");
  EXPECT_EQ(editorLog.rowLabels, 1);
  EXPECT_EQ(editorLog.columnTitles, 2);
  EXPECT_FALSE(editorLog.restricted);
  EXPECT_EQ(langtest::Run(L"EDITMAT([[1,2]],\"U\",1)"), L"[[9,2]]");
  EXPECT_EQ(editorLog.title, L"U");
  EXPECT_TRUE(editorLog.restricted);
  // Two confirmed edits have already been counted, so the refusals are checked against this count
  // and not against zero.
  const int opened = editorLog.opened;
  EXPECT_EQ(langtest::Run(L"EDITMAT(L1)"), L"ERInvalidInput");
  EXPECT_EQ(langtest::Run(L"EDITMAT([[1]],5)"), L"ERInvalidInput");
  EXPECT_EQ(langtest::Run(L"EDITMAT([[1]],{\"T\",{1}})"), L"ERInvalidInput");
  EXPECT_EQ(langtest::Run(L"EDITMAT([[1]],\"T\",\"x\")"), L"ERInvalidInput");
  EXPECT_EQ(editorLog.opened, opened);
  DataEditors = nullptr;
  EXPECT_EQ(langtest::Run(L"EDITMAT([[1]])"), L"ERUndefinedNativeCall");
}

TEST_F(EditMatTest, TheKeyWaitEndsOnTheStopFlag) {
  // The ON key stays down: the wait polls until the calculator's stop flag comes up.
  CalcEvalState.keyDownMask.store(CalcOnKeyBit);
  EXPECT_EQ(langtest::Run(L"EDITMAT([[1]])"), L"[[9]]");
  // The third poll is the first to answer true, so the wait must stop exactly there. The edit was
  // already confirmed, and the stop does not discard it.
  EXPECT_EQ(editorLog.stopPolls, 3);
  CalcEvalState.keyDownMask.store(0);
  // With the key up there is nothing to wait for, and the poll count stays at 3.
  EXPECT_EQ(langtest::Run(L"EDITMAT([[1]])"), L"[[9]]");
  EXPECT_EQ(editorLog.stopPolls, 3);
}

}  // namespace
