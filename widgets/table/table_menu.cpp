// The table's soft keys, its More and Delete choosers and its Go To, Select and Swap dialogs.
#include <climits>

#include "decimal/convert.h"
#include "runtime/resfile.h"
#include "ui/windows/window_hooks.h"
#include "widgets/dialog/dialog.h"
#include "widgets/table/table_edit.h"

namespace {

// String ids of the table's texts.
enum : TStringID {
  // Soft keys, choosers and dialogs all end in calls on one CTableEdit. The soft keys find it
  // through the key target, while choosers and dialogs carry it as their data pointer. A chooser
  // encodes its choice as ten times the group plus the position within it, which the visibility
  // and click functions decode. A dialog first checks each field, storing the resulting index in
  // dialogScratch, and its OK callback then reads only that scratch, not the values passed to it.
  kStrEdit = 5,
  kStrAll = 29,
  kStrSwap = 112,
  kStrGoTo = 1553,
  kStrGoToTitle = 1558,
  kStrStay = 1559,
  kStrInsert = 1564,
  kStrDelete = 1565,
  kStrRow = 1566,
  kStrColumn = 1567,
  kStrMore = 1623,
  kStrSelect = 1630,
  kStrSelectToggle = 1631,
  kStrSelectToggleOff = 1632,
  kStrFirstRow = 1633,
  kStrSecondRow = 1634,
  kStrFirstColumn = 1635,
  kStrSecondColumn = 1636,
  kStrSwapRowsTitle = 1637,
  kStrSwapColsTitle = 1638,
  kStrSelectBox = 1639,
  kStrSwapEnds = 1640,
};
constexpr THelpID kDialogHelp = 227;
constexpr uint32_t kRowHelp = 1628, kColumnHelp = 1629;

// More chooser codes.
enum : long {
  kInsertRow = 1,
  kInsertCol = 2,
  kDeleteRow = 11,
  kDeleteCol = 12,
  kDeleteAll = 13,
  kSelectRow = 21,
  kSelectCol = 22,
  kSelectBox = 23,
  kSelectSwapEnds = 24,
  kSelectToggle = 30,
  kSwapRows = 41,
  kSwapCols = 42,
};
// Delete chooser codes.
enum : long { kDelRow = 0, kDelCol = 10, kDelAll = 20 };

// May be null, so each caller tests the result before using it.
CTableEdit* Table() { return CTableEdit::FromKeyTarget(); }

// Warns when there is no table, the table or cell cannot be edited, or no text comes back, but
// still reports the key as handled.
bool EditClick(const TMenuItem*, long) {
  CTableEdit* t = Table();
  bool owned = false;
  wchar_t* text = t && !(t->flags & CTableEdit::kReadOnly) && t->CanEdit(t->cursorRow, t->cursorCol)
                      ? t->GetBottomText(true, owned)
                      : nullptr;
  if (!text) {
    CalcWarning();
    return true;
  }
  TTextEvent first{msgText, text, 0, 0, 0, 0, 0};
  t->BringUpCommandLine(&first);
  // The event points at text, so it can be released only after the command line has been brought
  // up, and only when GetBottomText handed over ownership.
  if (owned) free(text);
  return true;
}

const wchar_t* EditLabel(const TMenuItem*) {
  CTableEdit* t = Table();
  if (!t || (t->flags & CTableEdit::kReadOnly)) return nullptr;
  long row = 0, col = 0;
  t->CursorCell(row, col);
  if (!t->CanEdit(row, col)) return nullptr;
  return CResourceFile::StringFromID(kStrEdit, 0);
}

bool MoreClick(const TMenuItem*, long) {
  // A true result from MoreClicked keeps the chooser from opening.
  if (CTableEdit* t = Table(); t && !t->MoreClicked()) t->moreChoose.NewMenu(1, t);
  return true;
}

// Declared early because kGoToItem needs it, while its body needs kGoToDialog further down.
bool GoToClick(const TMenuItem*, long);

// Folds the value 3 into 0, so that the label and the cycling below work with the same modes.
long MoveMode(const CTableEdit* t) {
  const long mode = t->options & CTableEdit::kOptMoveMask;
  return mode == 3 ? 0 : mode;
}

const wchar_t* MoveLabel(const TMenuItem*) {
  CTableEdit* t = Table();
  // The mode is added to the id, so the labels for modes 0 to 2 must keep the consecutive ids 1559
  // to 1561.
  return CResourceFile::StringFromID(kStrStay + (t ? MoveMode(t) : 0), 0);
}

bool MoveClick(const TMenuItem*, long) {
  if (CTableEdit* t = Table()) {
    // Steps through 0, 1, 2 and back to 0 while leaving the other option bits as they are. The
    // menu bar is repainted because the key's label depends on the mode.
    t->options = uint8_t((t->options & ~CTableEdit::kOptMoveMask) | ((MoveMode(t) + 1) % 3));
    if (WindowHooks.menuBar) WindowHooks.menuBar->flags |= Cwindow::kRepaint;
  }
  return true;
}

const TMenuItem kEditItem = {EditLabel, kStrEdit, EditClick, nullptr};
const TMenuItem kMoreItem = {nullptr, kStrMore, MoreClick, ChooserMenuItem};
const TMenuItem kGoToItem = {nullptr, kStrGoTo, GoToClick, nullptr};
const TMenuItem kMoveItem = {MoveLabel, kStrStay, MoveClick, nullptr};

// ---- The dialogs ---------------------------------------------------------------------------------

CTableEdit* Of(void* data) { return static_cast<CTableEdit*>(data); }

void UserIndex(CTableEdit* t, long kind, long index, zqreal* value) {
  t->InternalRowColToUserRowCol(kind, index, value);
}

// Fields 0 and 2 are rows and 1 and 3 columns in Go To and Select; Swap dialogs name one kind.
TStringID CheckInto(CTableEdit* t, long slot, long kind, const zqreal* value, bool forSwap) {
  // ValidateUserRefGoTo uses out for two things: the index on success, or the string id of the
  // error on failure. Only a valid index reaches the scratch, and 0 tells the dialog that the
  // field is accepted.
  long out = 0;
  if (!t->ValidateUserRefGoTo(kind, value, out, forSwap)) return TStringID(out);
  t->dialogScratch[slot] = out;
  return 0;
}

TStringID CheckRowCol(void* data, long field, const zqreal* value) {
  // An even field gives kind 0, a row, and an odd one kind 1, a column; the field number is also
  // the scratch slot.
  return CheckInto(Of(data), field, field % 2, value, false);
}
TStringID CheckSwapRow(void* data, long field, const zqreal* value) {
  // The two fields of this dialog are both rows, so fields 0 and 1 go to the row slots 0 and 2.
  return CheckInto(Of(data), field == 0 ? 0 : 2, 0, value, true);
}
TStringID CheckSwapCol(void* data, long field, const zqreal* value) {
  // Both fields are columns here and go to the column slots 1 and 3.
  return CheckInto(Of(data), field == 0 ? 1 : 3, 1, value, true);
}

void InitialRowCol(void* data, long field, zqreal* value) {
  CTableEdit* t = Of(data);
  // Both corners of the Select dialog therefore start at the cursor cell.
  UserIndex(t, field % 2, field % 2 ? t->cursorCol : t->cursorRow, value);
}
void InitialRow(void* data, long, zqreal* value) { UserIndex(Of(data), 0, Of(data)->cursorRow, value); }
void InitialCol(void* data, long, zqreal* value) { UserIndex(Of(data), 1, Of(data)->cursorCol, value); }

// Values reach the OK callbacks already checked into the dialog scratch.
void GoToOK(void* data, const zqreal[4]) {
  CTableEdit* t = Of(data);
  t->SetCursor(t->dialogScratch[0] + t->UserRowOffset(), t->dialogScratch[1], CTableEdit::kCollapse);
}
void SelectOK(void* data, const zqreal[4]) {
  CTableEdit* t = Of(data);
  // The first call collapses the selection onto one corner; the second, without kCollapse, extends
  // it to the other. Swapping them would lose the selection.
  t->SetCursor(t->dialogScratch[0] + t->UserRowOffset(), t->dialogScratch[1], CTableEdit::kCollapse);
  t->SetCursor(t->dialogScratch[2] + t->UserRowOffset(), t->dialogScratch[3], 0);
  t->state |= CTableEdit::kStateSelecting;
}
void SwapRowsOK(void* data, const zqreal[4]) {
  CTableEdit* t = Of(data);
  // Choosing the same row twice changes nothing and leaves the cursor where it is.
  if (t->dialogScratch[0] == t->dialogScratch[2]) return;
  t->SwapRows(t->dialogScratch[0], t->dialogScratch[2]);
  t->SetCursor(t->dialogScratch[0], 0, CTableEdit::kCollapse);
}
void SwapColsOK(void* data, const zqreal[4]) {
  CTableEdit* t = Of(data);
  if (t->dialogScratch[1] == t->dialogScratch[3]) return;
  t->SwapCols(t->dialogScratch[1], t->dialogScratch[3]);
  t->SetCursor(0, t->dialogScratch[1], CTableEdit::kCollapse);
}

const TEasyDialog kGoToDialog = {{{kStrRow, kRowHelp}, {kStrColumn, kColumnHelp}, {0, 0}, {0, 0}},
                                 kStrGoToTitle,
                                 kDialogHelp,
                                 GoToOK,
                                 InitialRowCol,
                                 CheckRowCol};
// The fields must alternate row and column, since InitialRowCol and CheckRowCol tell them apart by
// field % 2.
const TEasyDialog kSelectDialog = {
    {{kStrRow, kRowHelp}, {kStrColumn, kColumnHelp}, {kStrRow, kRowHelp}, {kStrColumn, kColumnHelp}},
    kStrSelectToggle,
    kDialogHelp,
    SelectOK,
    InitialRowCol,
    CheckRowCol};
const TEasyDialog kSwapRowsDialog = {{{kStrFirstRow, kRowHelp}, {kStrSecondRow, kRowHelp}, {0, 0}, {0, 0}},
                                     kStrSwapRowsTitle,
                                     kDialogHelp,
                                     SwapRowsOK,
                                     InitialRow,
                                     CheckSwapRow};
const TEasyDialog kSwapColsDialog = {{{kStrFirstColumn, kColumnHelp}, {kStrSecondColumn, kColumnHelp}, {0, 0}, {0, 0}},
                                     kStrSwapColsTitle,
                                     kDialogHelp,
                                     SwapColsOK,
                                     InitialCol,
                                     CheckSwapCol};

// Go To and Select show the row fields, the column fields or both by the options.
void OpenRowColDialog(CTableEdit* t, const TEasyDialog& def) {
  Cdialog* d = def.NewOnDesktop(t, true);
  if (!d) return;
  const bool rows = t->options & CTableEdit::kOptRowsByNumber, cols = t->options & CTableEdit::kOptColsByNumber;
  uint32_t mask = d->live->editMask;
  // Bits 0 and 2 are the row fields, bits 1 and 3 the column fields. A Go To mask of 0x3 without
  // rows becomes 0x2.
  if (!rows) mask &= ~0x5u;
  if (!cols) mask &= ~0xAu;
  d->live->editMask = mask;
  // Focus starts on the first column field when the row fields are masked out.
  d->SetCurrentField(kFieldEdit, rows ? 0 : 1);
}

bool GoToClick(const TMenuItem*, long) {
  if (CTableEdit* t = Table()) OpenRowColDialog(t, kGoToDialog);
  return true;
}

}  // namespace

const TMenuStructure CTableEdit::Menu = {
    {&kEditItem, &kMoreItem, &kGoToItem, &kMoveItem, nullptr, nullptr}, 0, nullptr};

// The order here fixes the codes: entry 1 of group 0 is kInsertRow (1), entry 3 of group 1 is
// kDeleteAll (13), and the toggle without entries is 30. Moving a line means changing the enum,
// the visibility test and the switch as well.
const TEasyChooser CTableEdit::DefaultMoreChoose = {
    {
        {{kStrInsert, kStrRow, kStrColumn}, {}},
        {{kStrDelete, kStrRow, kStrColumn, kStrAll}, {}},
        {{kStrSelect, kStrRow, kStrColumn, kStrSelectBox, kStrSwapEnds}, {}},
        {{kStrSelectToggle}, {}},
        {{kStrSwap, kStrRow, kStrColumn}, {}},
    },
    DoMoreVisibleFunc,
    DoMoreClickFunc,
    kStrMore,
    kNoHelp,
};

// Three groups without entries of their own, hence the codes 0, 10 and 20.
const TEasyChooser CTableEdit::DefaultDelChoose = {
    {{{kStrRow}, {}}, {{kStrColumn}, {}}, {{kStrAll}, {}}}, DoDelVisibleFunc, DoDelClickFunc, kStrDelete, kNoHelp,
};

// The static callbacks cast data back to the table, so the chooser must be opened with a
// CTableEdit as its data, as MoreClick does.
bool CTableEdit::DoMoreVisibleFunc(void* data, long code, TStringID& text, THelpID& help, bool& checked) {
  return static_cast<CTableEdit*>(data)->MoreVisibleFunc(code, text, help, checked);
}
void CTableEdit::DoMoreClickFunc(void* data, long code) { static_cast<CTableEdit*>(data)->MoreClickFunc(code); }
bool CTableEdit::DoDelVisibleFunc(void* data, long code, TStringID& text, THelpID& help, bool&) {
  return static_cast<CTableEdit*>(data)->DelVisibleFunc(code, text, help);
}
void CTableEdit::DoDelClickFunc(void* data, long code) { static_cast<CTableEdit*>(data)->DelClickFunc(code); }

// Returning false lets MoreClick go on to open the chooser, after the help id has been set.
bool CTableEdit::MoreClicked() {
  SetHelpID(moreChoose.defaultHelp);
  return false;
}

bool CTableEdit::DelClicked() {
  SetHelpID(delChoose.defaultHelp);
  return false;
}

bool CTableEdit::MoreVisibleFunc(long code, TStringID& text, THelpID&, bool&) {
  const long group = code / 10;
  // Groups 0, 1 and 4 are insert, delete and swap, which would change a read-only table; code 42 /
  // 10 gives 4, for example. Selecting stays available.
  if ((flags & kReadOnly) && (group == 0 || group == 1 || group == 4)) return false;
  if (code == kSelectToggle && Selecting()) text = kStrSelectToggleOff;
  if (code == kSelectSwapEnds && !Selecting()) return false;
  return true;
}

void CTableEdit::MoreClickFunc(long code) {
  switch (code) {
    case kInsertRow:
      InsertRows(cursorRow);
      break;
    case kInsertCol:
      InsertCols(cursorCol);
      break;
    case kDeleteRow:
      DeleteRows(cursorRow);
      break;
    case kDeleteCol:
      DeleteCols(cursorCol);
      break;
    case kDeleteAll:
      Reset();
      break;
    case kSelectRow:
      // Collapsing at column 0 sets the fixed end, and the move to kLast without kCollapse
      // stretches the selection over the row. The column case does the same downwards.
      SetCursor(cursorRow, 0, kCollapse);
      SetCursor(cursorRow, kLast, 0);
      state |= kStateSelecting;
      break;
    case kSelectCol:
      SetCursor(0, cursorCol, kCollapse);
      SetCursor(kLast, cursorCol, 0);
      state |= kStateSelecting;
      break;
    case kSelectBox:
      // Only opens the dialog; the selection itself is made later by SelectOK.
      OpenRowColDialog(this, kSelectDialog);
      break;
    case kSelectSwapEnds:
      if (Selecting()) SwapEndsOfCurrSel();
      break;
    case kSelectToggle:
      if (Selecting()) {
        EndSelection();
        state &= ~kStateTapExtends;
      } else {
        // The selection starts as the cursor cell alone. kStateTapExtends makes later taps stretch
        // it instead of collapsing it, until the toggle is chosen again or another event clears
        // the bit.
        anchorRow = cursorRow;
        anchorCol = cursorCol;
        state |= kStateSelecting | kStateTapExtends;
      }
      break;
    case kSwapRows:
      kSwapRowsDialog.NewOnDesktop(this, false);
      break;
    case kSwapCols:
      kSwapColsDialog.NewOnDesktop(this, false);
      break;
    default:
      break;
  }
  flags |= kRepaint;
}

// Does the same work as the delete entries of the More chooser, but under the Delete chooser's own
// codes.
void CTableEdit::DelClickFunc(long code) {
  switch (code) {
    case kDelRow:
      DeleteRows(cursorRow);
      break;
    case kDelCol:
      DeleteCols(cursorCol);
      break;
    case kDelAll:
      Reset();
      break;
    default:
      break;
  }
  flags |= kRepaint;
}
