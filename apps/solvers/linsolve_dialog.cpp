// The Linear Solver's Numeric view: one dialog of real fields per size of system (field k is
// element k of the augmented matrix, row by row), the solution written under the fields after
// every change, and the two size keys that replace one dialog by the other.
#include <cstring>
#include <string>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/form/form_view.h"
#include "apps/solvers/linsolve_app.h"
#include "decimal/packed.h"
#include "decimal/strscaff.h"
#include "runtime/resfile.h"
#include "ui/events/key_codes.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "widgets/dialog/dialog.h"

namespace linsolve {

namespace {

constexpr TStringID TitleId = 10241, LabelX = 10242, LabelY = 10243, LabelZ = 10244, LabelYEqual = 10245,
                    Key2x2On = 10246, Key3x3Off = 10247, Key2x2Off = 10248, Key3x3On = 10249;
constexpr THelpID NumHelp = 435;

// The open view: its dialog and the solution text it shows.
class CLinearSolverView : public CFormView {
 public:
  // The labels return pointers into these strings, so they live in the view and not in the
  // callbacks. There are two so that drawing one label does not overwrite the other's text.
  std::wstring text;
  std::wstring fieldText;
};
CLinearSolverView *Open() { return OpenViewOf<CLinearSolverView>(); }
// ShownSolution returns a reference, so it needs a string that lasts when no view is open.
const std::wstring NoText;

TDialogEdit Field(long x, long y, long width, TStringID label) {
  TDialogEdit e = RealEditField(x, y, width, TLabelStringDef{nullptr, label, nullptr});
  e.flags |= kEditNoColon;
  return e;
}

constexpr long Rows3[] = {24, 50, 76};
constexpr long Columns3[] = {6, 87, 169, 250}, Widths3[] = {56, 56, 56, 62};
constexpr TStringID Labels3[] = {0, LabelX, LabelY, LabelZ};
constexpr long Columns2[] = {6, 119, 232}, Widths2[] = {87, 87, 81};
constexpr TStringID Labels2[] = {0, LabelX, LabelYEqual};

struct TFields3 {
  TDialogEdit e[12];
  TFields3() {
    // Field 5 gets column 5 % 4 = 1 and row 5 / 4 = 1, which puts it at x 87, y 50: the Y
    // coefficient of the second equation.
    for (long k = 0; k < 12; ++k) e[k] = Field(Columns3[k % 4], Rows3[k / 4], Widths3[k % 4], Labels3[k % 4]);
  }
};
struct TFields2 {
  TDialogEdit e[6];
  TFields2() {
    // The 2 x 2 page shares the row positions and uses the first two; field 5 lands in column 2,
    // row 1, at x 232, y 50.
    for (long k = 0; k < 6; ++k) e[k] = Field(Columns2[k % 3], Rows3[k / 3], Widths2[k % 3], Labels2[k % 3]);
  }
};
// Page stores pointers into these arrays, so they must last as long as the dialog definitions
// built from them.
const TFields3 Fields3;
const TFields2 Fields2;

const wchar_t *SolutionLabel(const TLabelStringDef *, Cdialog *, long) { return ShownSolution().c_str(); }

// The full display form of the real in the focused field.
const wchar_t *FieldLabel(const TLabelStringDef *, Cdialog *dialog, long) {
  CLinearSolverView *open = Open();
  if (open == nullptr || dialog == nullptr) return L"";
  zqreal value{};
  // Cleared first, so a focus outside the edit fields or a field without a real shows an empty
  // line and not the previous value.
  open->fieldText.clear();
  if (dialog->live != nullptr && dialog->FocusIs(kFieldEdit) && dialog->GetRealValue(dialog->live->focusIndex, &value))
    open->fieldText = CStrung(value).text;
  return open->fieldText.c_str();
}

using TLabelText = const wchar_t *(*)(const TLabelStringDef *, Cdialog *, long);
TDialogLabel TextLabel(long y, TLabelText text, long lines) {
  TDialogLabel l{};
  l.y = y;
  l.width = 313;
  l.text = TLabelStringDef{text, 0, nullptr};
  l.lines = lines;
  l.flags = kLabelCompanionNoColon;
  return l;
}
const TDialogLabel Labels[] = {TextLabel(128, SolutionLabel, 3), TextLabel(102, FieldLabel, 0)};

bool HandleEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field);

void MarkChanged() {
  if (CApp *app = CurrentApp()) app->state |= AppStateSave | AppStatePlot;
}

TDialogDef Page(const TDialogEdit *edits, long count) {
  TDialogDef d{};
  d.labelCount = long(std::size(Labels));
  d.labels = Labels;
  d.editCount = count;
  d.edits = edits;
  d.focusKind = kFieldEdit;
  d.handler = HandleEvent;
  d.title = TitleId;
  d.help = NumHelp;
  return d;
}

const wchar_t *Menu2x2Text(const TMenuItem *) {
  const TLinearSolver *block = Current();
  // The size in use gets the On text. Without a data block both keys show Off.
  return CResourceFile::StringFromID(block != nullptr && block->Rows() == 2 ? Key2x2On : Key2x2Off, 0);
}
const wchar_t *Menu3x3Text(const TMenuItem *) {
  const TLinearSolver *block = Current();
  return CResourceFile::StringFromID(block != nullptr && block->Rows() == 3 ? Key3x3On : Key3x3Off, 0);
}
bool SizeClick(bool three);
const TMenuItem Key2x2 = {Menu2x2Text, 0, [](const TMenuItem *, long) { return SizeClick(false); }, nullptr};
const TMenuItem Key3x3 = {Menu3x3Text, 0, [](const TMenuItem *, long) { return SizeClick(true); }, nullptr};

void PlaceKeys() {
  // Called when a dialog opens and again from HandleEvent each time a menu is installed, since a
  // newly installed menu would not hold these two keys.
  if (WindowHooks.menuBar == nullptr) return;
  WindowHooks.menuBar->current.items[1] = &Key2x2;
  WindowHooks.menuBar->current.items[2] = &Key3x3;
  WindowHooks.menuBar->flags |= Cwindow::kRepaint;
}

void Rewrite(Cdialog *dialog) {
  const TLinearSolver *block = Current();
  CLinearSolverView *open = Open();
  if (open == nullptr || block == nullptr) return;
  // Solves from the block, not from the fields, so callers have to write the block first. A unique
  // solution also lands in the home variables here, which means every edit updates them.
  open->text = SolveAndStore(*block);
  if (dialog != nullptr) dialog->flags |= Cwindow::kRepaint;
}

void ShowElement(Cdialog *dialog, const TLinearSolver &block, long k) {
  // The block can outgrow the open dialog: a program that stores a 3 x 4 matrix through LSystem
  // while the 2 x 2 page is open gives twelve elements for six fields.
  if (k >= dialog->def->editCount) return;
  zqreal value{};
  fUnpack(block.words[k], &value);
  dialog->InternalChangeEditFieldValue(k, &value);
  dialog->flags |= Cwindow::kRepaint;
}

void ShowElements(Cdialog *dialog, const TLinearSolver &block) {
  const long count = block.head.rows * block.head.cols;
  for (long k = 0; k < count; ++k) ShowElement(dialog, block, k);
}

bool HandleEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field) {
  // The dialog goes (with the desktop, or closed by the view): its state goes with it.
  if (event == kDlgEvDestroy) {
    FormDialogGone(dialog);
    return false;
  }
  TLinearSolver *block = Current();
  if (block == nullptr || dialog == nullptr) return false;
  switch (event) {
    case kDlgEvMenuInstalled:
      PlaceKeys();
      return false;
    case kDlgEvReset:
      ShowElements(dialog, *block);
      return true;
    case kDlgEvValueChanged: {
      // field carries the kind of field above its low byte and the index in it. The index is
      // checked against the block's present shape, so slots outside the system are not written.
      const long k = field & 0xFF;
      if ((field >> 8) != kFieldEdit || cb == nullptr || k >= block->head.rows * block->head.cols) return false;
      // An entry that gave no finite real keeps the coefficient it replaces.
      if (cb->object == nullptr || !zqIsFinite(&cb->real)) {
        // The old coefficient is put back in the field. The block has not changed, so there is
        // nothing to mark or solve.
        ShowElement(dialog, *block, k);
        return true;
      }
      block->words[k] = fPack(&cb->real);
      MarkChanged();
      Rewrite(dialog);
      return true;
    }
    case kDlgEvFieldReset: {
      // Backspace on a coefficient sets it to 0.
      const long k = field & 0xFF;
      if ((field >> 8) != kFieldEdit || k >= block->head.rows * block->head.cols) return false;
      block->words[k] = fPack(&ZQ_0);
      MarkChanged();
      // The field still shows the old number, so it is refreshed as well as the solution.
      ShowElement(dialog, *block, k);
      Rewrite(dialog);
      return true;
    }
    case kDlgEvUserReset: {
      const uint64_t zero = fPack(&ZQ_0);
      // All twelve slots are zeroed, including those a 2 x 2 system does not show, so a later
      // Widen finds a zero third row. The size and the fraction display stay.
      for (uint64_t &w : block->words) w = zero;
      MarkChanged();
      ShowElements(dialog, *block);
      Rewrite(dialog);
      return true;
    }
    case kDlgEvKey:
      if (cb == nullptr || cb->key == nullptr || cb->key->key != K_Abc) return false;
      // Toggles one bit, 0x04 to 0x14 and back. The coefficients stay the same, but the text has
      // to be made again in the other form.
      block->head.type ^= TLinearSolver::FractionFlag;
      MarkChanged();
      Rewrite(dialog);
      return true;
    default:
      return false;
  }
}

// What a tester (and Copy) reads: the dialog's own text, then the solution.
bool TestText(Cwindow *window, wchar_t *&buffer, long &length, long &capacity, long arg) {
  window->GetTestSystemText(buffer, length, capacity, arg);
  const CLinearSolverView *open = Open();
  if (open == nullptr || open->text.empty()) return true;
  // The line break goes in only when the dialog gave some text. The buffer, length and capacity
  // are references because appending may have to enlarge the buffer.
  if (length > 0) Cwindow::AddToMallocedString(L'\n', buffer, length, capacity);
  Cwindow::AddToMallocedString(open->text.c_str(), buffer, length, capacity);
  return true;
}

// The counts are the sizes of the arrays in TFields3 and TFields2; a larger one would have the
// dialog read past their end.
const TDialogDef Dialog3x3 = Page(Fields3.e, 12);
const TDialogDef Dialog2x2 = Page(Fields2.e, 6);

void OpenDialog(const TDialogDef &page) {
  CLinearSolverView *open = OpenView<CLinearSolverView>();
  if (open == nullptr) return;
  Cdialog *dialog = open->Show(page);
  if (dialog == nullptr) {
    // Without a dialog the view is closed again, so Open() does not go on finding a view that
    // shows nothing.
    CloseView();
    return;
  }
  dialog->testTextHook = TestText;
  PlaceKeys();
  Desktop->SetTarget(dialog, nullptr, nullptr, 0, 0);
  // Fills in the solution for the coefficients already stored, so the text is there before the
  // first edit. It needs the view open, as the text is kept in it.
  Rewrite(dialog);
}

bool SizeClick(bool three) {
  const TLinearSolver *block = Current();
  // Pressing the key of the size in use only warns: three rows with the 3 x 3 key, or two rows
  // with the 2 x 2 key.
  if (block == nullptr || (block->Rows() == 3) == three) {
    CalcWarning();
    return true;
  }
  three ? Open3x3() : Open2x2();
  return true;
}

}  // namespace

const std::wstring &ShownSolution() {
  const CLinearSolverView *open = Open();
  return open != nullptr ? open->text : NoText;
}

void Open3x3() {
  TLinearSolver *block = Current();
  if (block == nullptr) return;
  MarkChanged();
  // Comes before OpenDialog, because the dialog's fields are filled from the block and its shape
  // decides how many. Nothing changes when the system is 3 x 3 already, as when NumStart gets
  // here.
  block->Widen();
  OpenDialog(Dialog3x3);
}

void Open2x2() {
  TLinearSolver *block = Current();
  if (block == nullptr) return;
  MarkChanged();
  // Drops the Z column for good, so going to 2 x 2 and back does not restore those coefficients.
  block->Narrow();
  OpenDialog(Dialog2x2);
}

void NumStart(const TView *) {
  const TLinearSolver *block = Current();
  if (block == nullptr) return;
  // Opens the page for the stored size, so the system comes back as it was left.
  block->Rows() == 3 ? Open3x3() : Open2x2();
}

void NumExit(const TView *) { CloseView(); }

}  // namespace linsolve
