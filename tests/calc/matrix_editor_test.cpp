// The matrix catalog and the matrix editor on the running calculator: the catalog's order and its
// shape switch, growth by typing beyond the data, the switch to complex, deletion down to one
// zero, CAS values as grids or columns, the copied area, and the modal editor of EDITMAT.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "calc/core/calc.h"
#include "calc/views/catalogs/matrix_editor.h"
#include "calc/core/views.h"
#include "cas/cas.h"
#include "cas/home_state.h"
#include "cas/variables.h"
#include "cas/vector_edit.h"
#include "objects/core/object.h"
#include "objects/language/eval_text.h"
#include "runtime/resfile.h"
#include "tests/support/fake_link.h"
#include "tests/support/harness_calc.h"
#include "tests/support/soft_keys.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "widgets/chooser/choose2.h"

namespace {

// The buffer from print() belongs to the caller, so the text is copied into a string before free
// releases it. A null object or a null text gives an empty string, which turns a missing value
// into a failed comparison instead of a crash.
std::wstring Printed(const TZQObj *o) {
  wchar_t *text = o != nullptr ? o->print() : nullptr;
  std::wstring s = text != nullptr ? text : L"";
  free(text);
  return s;
}

// The catalog's soft keys: index 0 is the first key, pressed as code kSoftKeys + index.
constexpr long kSoftKeys = 210, kShapeKey = 2, kSendKey = 3;
constexpr TStringID kSendText = 0x13;

// Takes the address of the slot, not the matrix, so a call prints whatever object the slot holds
// at that moment. A matrix pointer kept from before an edit could be out of date once the slot has
// a new object.
std::wstring PrintedM(TZQMatrice *const *slot) { return Printed(reinterpret_cast<const TZQObj *>(*slot)); }

// Runs text for its effect, such as storing into M1, and drops the result. A null result is
// accepted.
void Eval(const wchar_t *text) {
  TZQObj *r = EvalText(text);
  if (r != nullptr) r->Delete();
}

// Evaluates text to an object and takes one reference on it. The cases pass the result straight to
// SetCell and do not release it themselves. There is no null check, so the text must evaluate to
// an object.
TZQObj *Value(const wchar_t *text) {
  TZQObj *r = EvalText(text);
  r->IncRef();
  return r;
}

// Polls the condition inside RunOnCalc up to 400 times with a pause of 5 ms, so it gives up after
// about two seconds at the earliest. A timeout is not reported: the caller has to check the state
// again afterwards, or a failure shows up in a later step.
void Settle(CCalcHarness &firmware, const std::function<bool(CCalc &)> &done) {
  for (long tries = 0; tries < 400; ++tries) {
    bool ok = false;
    firmware.RunOnCalc([&](CCalc &calc) { ok = done(calc); });
    if (ok) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Compares the current view with the address of its row in SystemViews, so this works for the
// system's own views and not for a view defined elsewhere.
void SettleView(CCalcHarness &firmware, TSystemView view) {
  Settle(firmware, [view](CCalc &calc) { return calc.currentView == &SystemViews.rows[view]; });
}

// GetCell hands over an item that the caller deletes. An item carries either a text or an object,
// and the text wins when it is set; with neither, the cell reads as an empty string.
std::wstring CellText(const matedit::CMatrixEdit &editor, long row, long col) {
  CTableEdit::CItem *item = editor.GetCell(row, col);
  std::wstring s = item->text != nullptr ? item->text : item->object != nullptr ? Printed(item->object) : L"";
  delete item;
  return s;
}

TEST(MatrixCatalog, ListsM1ToM9ThenM0ThenVariablesAndSwitchesShapes) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    Eval(L"M1:=[[1,2],[3,4]]");
    ASSERT_GE(calc.AddVar(L"mm", EvalText(L"[[5,6]]")), 0);
  });
  ASSERT_TRUE(firmware.PostKey(KS_4));
  SettleView(firmware, ViewMatrixCatalog);
  firmware.RunOnCalc([](CCalc &calc) {
    CChoose2 *catalog = matedit::Catalog();
    ASSERT_NE(catalog, nullptr);
    // Ten M matrices and mm make 11 rows. More are allowed, but fewer would make the read of row
    // 10 below invalid.
    ASSERT_GE(catalog->GetNbObjs(), 11);
    EXPECT_STREQ(catalog->GetNthItemText(0), L"M1");
    EXPECT_STREQ(catalog->GetNthItemText(8), L"M9");
    EXPECT_STREQ(catalog->GetNthItemText(9), L"M0");
    EXPECT_STREQ(catalog->GetNthItemText(10), L"mm");

    // Row 0 is M1. The first switch flattens the 2x2 matrix row by row into a vector of four, and
    // the second turns that vector into a 4x1 column. Two switches therefore do not bring the
    // original shape back.
    ASSERT_TRUE(matedit::SwitchShape(0));
    EXPECT_EQ(PrintedM(calc.MatriceGetData(1)), L"[1,2,3,4]");
    ASSERT_TRUE(matedit::SwitchShape(0));
    EXPECT_EQ(PrintedM(calc.MatriceGetData(1)), L"[[1],[2],[3],[4]]");
    EXPECT_FALSE(matedit::SwitchShape(10)) << "only the M matrices switch";
  });
}

// Shape (soft key 3) and Send (soft key 4) act on M1-M9 and M0 only: a CAS matrix row shows
// neither, even with a calculator connected, and its value keeps its shape.
TEST(MatrixCatalog, ACasRowHasNoShapeOrSendKey) {
  CCalcFolder folder;
  CCalcHarness firmware;
  // The link is a local declared after the harness, so it is destroyed first. That is why the test
  // takes it out of the IO manager at its end, while the calculator is still running.
  CFakeLink link(kUsbClientLinkKind, true);
  firmware.RunOnCalc([&](CCalc &) {
    Eval(L"M1:=[[1,2],[3,4]]");
    CasStateLoad();
    TCasValue value;
    ASSERT_TRUE(CasParseText("[[5,6],[7,8]]", &value));
    ASSERT_TRUE(SetCasVar(L"cm", &value));
    CasValueRelease(&value);
    IOManager().AddObject(&link);
  });
  ASSERT_TRUE(firmware.PostKey(KS_4));
  SettleView(firmware, ViewMatrixCatalog);
  firmware.RunOnCalc([](CCalc &) {
    CChoose2 *catalog = matedit::Catalog();
    ASSERT_NE(catalog, nullptr);
    long cas = -1;
    for (long i = 0; i < catalog->GetNbObjs(); ++i)
      if (std::wstring(catalog->GetNthItemText(i)) == L"cm") cas = i;
    // The ten M matrices fill rows 0 to 9, so a CAS variable can start at row 10 at the earliest.
    // The initial -1 also fails here if cm is not listed.
    ASSERT_GE(cas, 10);
    const wchar_t *send = CResourceFile::StringFromID(kSendText, 0);
    ASSERT_NE(send, nullptr);
    // M1 serves as the control: its labels prove that the link is seen and the keys work, so the
    // blank labels on cm must come from the row itself.
    catalog->SetSelected(0);
    // Label counts the soft keys from 1 while kShapeKey counts from 0, hence the + 1: index 2 is
    // label 3.
    EXPECT_NE(softkeys::Label(kShapeKey + 1), L"") << "M1 switches shape";
    EXPECT_EQ(softkeys::Label(kSendKey + 1), send) << "M1 can be sent";
    catalog->SetSelected(cas);
    EXPECT_EQ(softkeys::Label(kShapeKey + 1), L"");
    EXPECT_EQ(softkeys::Label(kSendKey + 1), L"");
    EXPECT_FALSE(matedit::SwitchShape(cas));
  });
  // The highlight is still on cm, so codes 212 and 213 press the two blank keys there. The checks
  // after WaitIdle show that a blank key also does nothing.
  ASSERT_TRUE(firmware.PostKey(kSoftKeys + kShapeKey));
  ASSERT_TRUE(firmware.PostKey(kSoftKeys + kSendKey));
  firmware.WaitIdle();
  firmware.RunOnCalc([&](CCalc &) {
    TCasValue stored;
    ASSERT_TRUE(IsCasVar(L"cm", &stored));
    // The length counts the outer list. Had the matrix been flattened to [5,6,7,8], it would be 4.
    EXPECT_EQ(CasVectorLength(&stored), 2) << "still two rows";
    CasValueRelease(&stored);
    EXPECT_EQ(dynamic_cast<CMessageBox *>(Desktop->keyTarget), nullptr);
    IOManager().MoveToSuspendedIfNeeded2(&link);
  });
}

TEST(MatrixCatalog, OpeningAMatrixEditsItInPlaceAndEscGoesBack) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &) { Eval(L"M2:=[[1,2],[3,4]]"); });
  ASSERT_TRUE(firmware.PostKey(KS_4));
  SettleView(firmware, ViewMatrixCatalog);
  firmware.RunOnCalc([](CCalc &) { matedit::Catalog()->SetSelected(1); });
  ASSERT_TRUE(firmware.PostKey(K_Enter));
  SettleView(firmware, ViewMatrixEditor);
  firmware.RunOnCalc([](CCalc &calc) {
    matedit::CMatrixEdit *editor = matedit::Editor();
    ASSERT_NE(editor, nullptr);
    // The editor holds the calculator's own slot and not a copy, so a value typed below shows up
    // in M2 without a separate save.
    EXPECT_EQ(editor->slot, calc.MatriceGetData(2));
    EXPECT_EQ(std::wstring(editor->corner), L"M2");
    // Row 3 lies one past the data of the 2x2 matrix. Typing 5 there adds a row, and its second
    // cell is filled with 0.
    editor->SetCursor(3, 1, CTableEdit::kCollapse);
  });
  firmware.WaitIdle();
  ASSERT_TRUE(firmware.PostKey(K_5));
  ASSERT_TRUE(firmware.PostKey(K_Enter));
  // Posted keys are handled later, so the wait is for the matrix to reach its new content. The
  // same comparison follows as an expectation because Settle stays silent on a timeout.
  Settle(firmware, [](CCalc &calc) { return PrintedM(calc.MatriceGetData(2)) == L"[[1,2],[3,4],[5,0]]"; });
  firmware.RunOnCalc([](CCalc &calc) {
    EXPECT_EQ(PrintedM(calc.MatriceGetData(2)), L"[[1,2],[3,4],[5,0]]");
    matedit::CMatrixEdit *editor = matedit::Editor();
    EXPECT_EQ(editor->cursorRow, 3);
    EXPECT_EQ(editor->cursorCol, 2) << "the cursor moves right";
  });
  ASSERT_TRUE(firmware.PostKey(K_Esc));
  SettleView(firmware, ViewMatrixCatalog);
}

// A fixture that runs each case on an editor of a fresh M5 in the matrix editor view.
class MatrixEditor : public ::testing::Test {
 protected:
  // Stores the initial value into M5 anew and builds an editor directly on that slot, without
  // opening the view. The editor lives only for the job, so one case cannot pass its state to the
  // next. Job runs inside RunOnCalc and may touch the calculator directly.
  void Run(const wchar_t *initial, const std::function<void(CCalc &, matedit::CMatrixEdit &)> &job) {
    firmware.RunOnCalc([&](CCalc &calc) {
      Eval((std::wstring(L"M5:=") + initial).c_str());
      matedit::CMatrixEdit editor(0, calc.MatriceGetData(5), nullptr, L"t", L"M5", -4, 3);
      job(calc, editor);
    });
  }
  // Members are destroyed in reverse order, so the folder must stay declared before the harness to
  // outlive the calculator that uses it.
  CCalcFolder folder;
  CCalcHarness firmware;
};

TEST_F(MatrixEditor, ValuesTypedBeyondTheDataGrowItZeroFilled) {
  const struct {
    const wchar_t *initial;
    long row, col;
    const wchar_t *typed;
    const wchar_t *after;
  } cases[] = {
      {L"[[1,2],[3,4]]", 3, 1, L"5", L"[[1,2],[3,4],[5,0]]"},
      {L"[[1,2],[3,4]]", 1, 3, L"5", L"[[1,2,5],[3,4,0]]"},
      {L"[[1,2,3]]", 1, 4, L"9", L"[[1,2,3,9]]"},
      {L"[1,2]", 3, 1, L"7", L"[1,2,7]"},
      {L"[[1,2],[3,4]]", 1, 1, L"2+3*i", L"[[2+3*\uE003,2],[3,4]]"},
  };
  for (const auto &c : cases) {
    Run(c.initial, [&](CCalc &calc, matedit::CMatrixEdit &editor) {
      editor.SetCell(c.row, c.col, Value(c.typed));
      EXPECT_EQ(PrintedM(calc.MatriceGetData(5)), c.after) << c.initial << " " << c.typed;
    });
  }
}

TEST_F(MatrixEditor, AComplexValueMakesTheMatrixComplexAndItStaysSo) {
  Run(L"[[1,2],[3,4]]", [](CCalc &calc, matedit::CMatrixEdit &editor) {
    EXPECT_FALSE(editor.mode & matedit::CMatrixEdit::kComplex);
    editor.SetCell(1, 2, Value(L"2+3*i"));
    EXPECT_TRUE((*calc.MatriceGetData(5))->IsComplex());
    EXPECT_TRUE(editor.mode & matedit::CMatrixEdit::kComplex);
    editor.SetCell(2, 2, Value(L"7"));
    EXPECT_TRUE((*calc.MatriceGetData(5))->IsComplex()) << "a real value keeps it complex";
    EXPECT_EQ(CellText(editor, 2, 2), L"7");
    TStringID error = 0;
    long at = -1;
    // VerifyTextInput takes a writable buffer, hence an array and not a literal. On refusal it
    // returns null and reports the reason through error.
    wchar_t text[] = L"\"s\"";
    EXPECT_EQ(editor.VerifyTextInput(text, 1, 1, &error, &at), nullptr) << "a string is no number";
    EXPECT_EQ(error, 0x342Fu);
  });
}

TEST_F(MatrixEditor, DeletingTheLastRowOrColumnLeavesOneZero) {
  // Deleting the sole row of [[1,2,3]] shrinks the matrix to a single 0 and does not keep three
  // columns. For a vector, rows are its elements. An index past the data, such as row 3 of two,
  // changes nothing, and DelValue writes 0 in place without moving the neighbours.
  const struct {
    const wchar_t *initial;
    void (*op)(matedit::CMatrixEdit &);
    const wchar_t *after;
  } cases[] = {
      {L"[[1,2,3]]", [](matedit::CMatrixEdit &e) { e.DeleteRows(1); }, L"[[0]]"},
      {L"[7]", [](matedit::CMatrixEdit &e) { e.DeleteRows(1); }, L"[0]"},
      {L"[[1],[2]]", [](matedit::CMatrixEdit &e) { e.DeleteCols(1); }, L"[[0]]"},
      {L"[[1,2],[3,4]]", [](matedit::CMatrixEdit &e) { e.DeleteRows(1); }, L"[[3,4]]"},
      {L"[[1,2],[3,4]]", [](matedit::CMatrixEdit &e) { e.DeleteCols(2); }, L"[[1],[3]]"},
      {L"[[1,2],[3,4]]", [](matedit::CMatrixEdit &e) { e.DeleteRows(3); }, L"[[1,2],[3,4]]"},
      {L"[[1,2],[3,4]]", [](matedit::CMatrixEdit &e) { e.InsertRows(2); }, L"[[1,2],[0,0],[3,4]]"},
      {L"[[1,2],[3,4]]", [](matedit::CMatrixEdit &e) { e.InsertCols(1); }, L"[[0,1,2],[0,3,4]]"},
      {L"[[1,2],[3,4]]", [](matedit::CMatrixEdit &e) { e.SwapRows(1, 2); }, L"[[3,4],[1,2]]"},
      {L"[[1,2],[3,4]]", [](matedit::CMatrixEdit &e) { e.SwapCols(1, 2); }, L"[[2,1],[4,3]]"},
      {L"[1,2,3]", [](matedit::CMatrixEdit &e) { e.SwapRows(1, 3); }, L"[3,2,1]"},
      {L"[[1,2],[3,4]]", [](matedit::CMatrixEdit &e) { e.DelValue(2, 1); }, L"[[1,2],[0,4]]"},
      {L"[[1,2],[3,4]]", [](matedit::CMatrixEdit &e) { e.DelValue(3, 1); }, L"[[1,2],[3,4]]"},
  };
  for (const auto &c : cases) {
    Run(c.initial, [&](CCalc &calc, matedit::CMatrixEdit &editor) {
      c.op(editor);
      EXPECT_EQ(PrintedM(calc.MatriceGetData(5)), c.after) << c.initial;
    });
  }
}

TEST_F(MatrixEditor, TheCopiedAreaHoldsOnlyTheDataCells) {
  Run(L"[[1,2],[3,4]]", [](CCalc &, matedit::CMatrixEdit &editor) {
    // The area starts at 0, before the first data cell, and ends at 3, one past the data.
    // HandleCopyArea trims it in place to 1 to 2 both ways, even though it returns false.
    CTableEdit::CClipboardArea area(&editor, 0, 3, 0, 3);
    EXPECT_FALSE(editor.HandleCopyArea(&area));
    EXPECT_EQ(area.top, 1);
    EXPECT_EQ(area.left, 1);
    EXPECT_EQ(area.bottom, 2);
    EXPECT_EQ(area.right, 2);
  });
}

TEST_F(MatrixEditor, CasValuesShowAsGridsOrColumns) {
  firmware.RunOnCalc([](CCalc &) {
    const struct {
      const char *text;
      long rows, columns;
      bool vector;
      const wchar_t *cell21;
    } cases[] = {
        {"[1,2,3]", 3, 1, true, L"2"},
        {"[[1,2],[3,4]]", 2, 2, false, L"3"},
        {"[]", 1, 1, true, L""},
    };
    for (const auto &c : cases) {
      TCasValue value;
      ASSERT_TRUE(CasParseText(c.text, &value)) << c.text;
      // For a CAS value the matrix slot holds null and the value is passed separately. The editor
      // then takes its rows and columns from that value.
      TZQMatrice *none = nullptr;
      matedit::CMatrixEdit editor(0, &none, &value, L"t", L"", -4, 3);
      EXPECT_EQ(editor.rows, c.rows) << c.text;
      EXPECT_EQ(editor.columns, c.columns) << c.text;
      EXPECT_EQ((editor.mode & matedit::CMatrixEdit::kVector) != 0, c.vector) << c.text;
      if (c.rows >= 2) {
        EXPECT_EQ(CellText(editor, 2, 1), c.cell21) << c.text;
      } else {
        EXPECT_EQ(CellText(editor, 1, 1), L"0") << "an empty list opens as one 0";
      }
      CasValueRelease(&value);
    }
  });
}

TEST_F(MatrixEditor, CasValuesGrowAndShrinkByRowsAndColumns) {
  firmware.RunOnCalc([](CCalc &) {
    TCasValue value;
    ASSERT_TRUE(CasParseText("[[1,2],[3,4]]", &value));
    TZQMatrice *none = nullptr;
    matedit::CMatrixEdit editor(0, &none, &value, L"t", L"", -4, 3);
    wchar_t five[] = L"5";
    TStringID error = 0;
    long at = 0;
    // VerifyTextInput turns the text into the object that SetCell stores. Cell 3,3 lies outside
    // the 2x2 grid in both directions, so one value adds a row and a column, and new cells such as
    // 1,3 read 0.
    editor.SetCell(3, 3, editor.VerifyTextInput(five, 3, 3, &error, &at));
    EXPECT_EQ(editor.rows, 3);
    EXPECT_EQ(editor.columns, 3);
    EXPECT_EQ(CellText(editor, 3, 3), L"5");
    EXPECT_EQ(CellText(editor, 1, 3), L"0");
    editor.DeleteCols(1);
    EXPECT_EQ(editor.columns, 2);
    // Row 1 was 1, 2, 0 after the growth, so with column 1 gone its first cell is 2.
    EXPECT_EQ(CellText(editor, 1, 1), L"2");
    editor.DeleteRows(3);
    EXPECT_EQ(editor.rows, 2);
    wchar_t bad[] = L"1+";
    EXPECT_EQ(editor.VerifyTextInput(bad, 1, 1, &error, &at), nullptr);
    EXPECT_EQ(error, 0x3416u);
    CasValueRelease(&value);
  });
}

TEST(EditMat, ACancelledEditReturnsNullAndTheMatrixIsUnchanged) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([&](CCalc &calc) {
    Eval(L"M1:=[[1,2],[3,4]]");
    const TZQObj *original = reinterpret_cast<const TZQObj *>(*calc.MatriceGetData(1));
    // EditMat is modal and returns when its editor closes, so the keys must be in the queue before
    // the call. Bksp sets the first cell to 0, then Esc gives that change up.
    firmware.PostKey(K_Bksp);
    firmware.PostKey(K_Esc);
    EXPECT_EQ(EditMat(original, L"M1", nullptr, 0, nullptr, 0, false), nullptr);
    EXPECT_EQ(Printed(original), L"[[1,2],[3,4]]");
    firmware.PostKey(K_Bksp);
    firmware.PostKey(K_Enter);
    TZQObj *edited = EditMat(original, L"M1", nullptr, 0, nullptr, 0, false);
    ASSERT_NE(edited, nullptr);
    // The edited matrix comes back with no reference held, so the test disposes of it with Delete
    // and not with a release.
    EXPECT_EQ(edited->refCount, 0);
    EXPECT_EQ(Printed(edited), L"[[0,2],[3,4]]");
    edited->Delete();
    // Even an accepted edit leaves the source alone: the result is a separate object, and storing
    // it is up to the caller.
    EXPECT_EQ(Printed(original), L"[[1,2],[3,4]]");
  });
}

}  // namespace
