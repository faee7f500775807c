// The grid's soft keys: Edit types the cursor cell's stored text into a new entry; Format opens
// the Format menu (sheet_format.h); Go To moves the
// cursor to a typed reference or selects a typed block; the selection key starts or ends a
// selection; the direction key chooses where entries advance; Show opens the value viewer on the
// cursor cell's value, or on a block opens the sort menu.
#include <cwchar>
#include <string>

#include "kit/core/app_core.h"
#include "apps/spreadsheet/sheet_format.h"
#include "apps/spreadsheet/sheet_refs.h"
#include "apps/spreadsheet/sheet_sort.h"
#include "apps/spreadsheet/sheet_view.h"
#include "decimal/realtext.h"
#include "eqw/edit/editor_window.h"
#include "eqw/tree.h"
#include "objects/eval/zqobj.h"
#include "runtime/resfile.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "widgets/dialog/dialog.h"

namespace spreadsheet {

namespace {

constexpr TStringID EditKeyId = 5, FormatKeyId = 12802, GoToKeyId = 1553, ShowKeyId = 15, SortKeyId = 18;
constexpr TStringID GoToTitleId = 1558, GoToLabelId = 5671, BadReferenceId = 13336;

void RepaintGridAndKeys() {
  if (CSpreadsheet *grid = GridWindow()) grid->flags |= Cwindow::kRepaint;
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->flags |= Cwindow::kRepaint;
}

// A selection of a block of cells: no header row or column at either end.
bool BlockSelected(const TSpreadsheet *s) {
  return s->selectionActive && s->beginRow[0] != 0 && s->beginRow[1] != 0 && s->beginRow[2] != 0 && s->beginRow[3] != 0;
}

// ---- Edit -------------------------------------------------------------------------------------

const TSpreadsheet::TCell *CursorCell(const TSpreadsheet *s) { return s->find(s->CursorRow(), s->CursorCol()); }

const wchar_t *EditKeyText(const TMenuItem *) {
  const TSpreadsheet *s = CurrentSheet();
  const TSpreadsheet::TCell *cell = s != nullptr ? CursorCell(s) : nullptr;
  return cell != nullptr && cell->HasContent() ? CResourceFile::StringFromID(EditKeyId, 0) : nullptr;
}

bool EditCell(const TMenuItem *, long) {
  const TSpreadsheet *s = CurrentSheet();
  CSpreadsheet *grid = GridWindow();
  if (s == nullptr || grid == nullptr || Desktop == nullptr || Desktop->keyTarget != grid) return true;
  bool cas = false;
  wchar_t *stored = CSpreadsheet::ItemText(true, true, &cas, s->CursorRow(), s->CursorCol());
  if (stored == nullptr) return true;
  std::wstring text = stored;
  free(stored);
  grid->casEntry = cas;
  uint32_t back = 0;
  // In RPN entry a formula is typed between apostrophes, the cursor before the closing one.
  if (CalcIsRPN() && !cas && !text.empty() && text[0] == L'=') {
    text = L"'" + text.substr(1) + L"'";
    back = 1;
  }
  grid->OpenEntry(text.c_str(), back);
  return true;
}

// ---- Format -----------------------------------------------------------------------------------

bool OpenFormatMenu(const TMenuItem *, long) {
  OpenFormat(CurrentSheet(), 1);
  return true;
}

// ---- Go To ------------------------------------------------------------------------------------

// Whether the whole text reads as one reference of the sheet (an empty text does too).
bool WholeReference(const TSpreadsheet *s, const wchar_t *text, long *r1, long *c1, long *r2, long *c2) {
  if (text == nullptr || *text == 0) return true;
  const long read = ParseReference(text, s, r1, c1, r2, c2, nullptr);
  return read > 0 && text[read] == 0;
}

void GoTo(const wchar_t *text) {
  TSpreadsheet *s = CurrentSheet();
  if (s == nullptr) return;
  long r1 = 0, c1 = 0, r2 = 0, c2 = 0;
  if (!WholeReference(s, text, &r1, &c1, &r2, &c2)) {
    ShowErrorMessage(BadReferenceId, true);
    return;
  }
  if (text == nullptr || *text == 0) return;
  if (r1 == r2 && c1 == c2 && r1 != 0 && c1 != 0) {
    s->SelectionOff();
  } else {
    // The anchor at the block's second corner, the end at its first; whole rows or columns stay
    // whole in a selection that was already active.
    const bool was = s->selectionActive;
    auto limit = [](long v, long most) { return v > most ? most : v; };
    auto bound = [&](long v) { return v == 0 && !was ? 1L : v; };
    s->beginRow[0] = int32_t(bound(limit(r2 > r1 ? r2 : r1, MaxRows)));
    s->beginRow[1] = int32_t(bound(limit(c2 > c1 ? c2 : c1, MaxCols)));
    s->beginRow[2] = int32_t(bound(r1 < r2 ? r1 : r2));
    s->beginRow[3] = int32_t(bound(c1 < c2 ? c1 : c2));
    s->selectionActive = 1;
  }
  s->FirstRow[2] = int32_t(r1 < r2 ? r1 : r2);
  s->FirstRow[3] = int32_t(c1 < c2 ? c1 : c2);
  if (s->FirstRow[2] == 0 && s->FirstRow[3] == 0) s->FirstRow[2] = 1;
  ScrollToCursor();
  MarkChanged(CurrentApp());
  RepaintGridAndKeys();
}

bool GoToDialogOK(Cdialog *&dialog, bool ok) {
  if (!ok || dialog == nullptr) return true;
  TDialogLiveData *page = dialog->Page(0);
  const std::wstring text = page != nullptr ? page->editTexts[0] : L"";
  // The dialog closes in every case; a text that is no reference then shows the message.
  delete dialog;
  dialog = nullptr;
  GoTo(text.c_str());
  return false;
}

// Every change of the text checks it: a text that is not one whole reference gives the message.
bool GoToDialogChange(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field) {
  if (event != kDlgEvValueChanged || field != DialogFieldId(kFieldEdit, 0) || dialog == nullptr || cb == nullptr)
    return false;
  long r1 = 0, c1 = 0, r2 = 0, c2 = 0;
  if (!WholeReference(CurrentSheet(), cb->text.c_str(), &r1, &c1, &r2, &c2)) dialog->error = BadReferenceId;
  return true;
}

const TDialogEdit GoToField = [] {
  TDialogEdit e{};
  e.x = 94;
  e.y = 30;
  e.width = 219;
  e.label.id = GoToLabelId;
  return e;
}();

const TDialogDef GoToDialog = [] {
  TDialogDef d{};
  d.flags = kDialogModal;
  d.editCount = 1;
  d.edits = &GoToField;
  d.focusKind = kFieldEdit;
  d.exit = GoToDialogOK;
  d.handler = GoToDialogChange;
  d.title = GoToTitleId;
  return d;
}();

bool OpenGoTo(const TMenuItem *, long) {
  GoToDialog.NewOnDesktop(nullptr);
  return true;
}

// ---- Selection and direction ------------------------------------------------------------------

const wchar_t *SelectKeyText(const TMenuItem *) {
  const TSpreadsheet *s = CurrentSheet();
  return CResourceFile::StringFromID(s != nullptr && s->selectionActive ? 5696 : 5695, 0);
}
bool SelectKeyAction(const TMenuItem *, long) {
  TSpreadsheet *s = CurrentSheet();
  if (s == nullptr) return false;
  if (s->selectionActive)
    s->SelectionOff();
  else
    s->Begin(s->CursorRow(), s->CursorCol(), 0);
  RepaintGridAndKeys();
  return true;
}
const wchar_t *MoveKeyText(const TMenuItem *) {
  const TSpreadsheet *s = CurrentSheet();
  return CResourceFile::StringFromID(1560 + (s != nullptr ? (s->flagsForPersistence & SheetMoveDown) : 0), 0);
}
bool MoveKeyAction(const TMenuItem *, long) {
  TSpreadsheet *s = CurrentSheet();
  if (s == nullptr) return false;
  s->flagsForPersistence ^= SheetMoveDown;
  RepaintGridAndKeys();
  return true;
}

// ---- Show and the value viewer ----------------------------------------------------------------

// The cursor cell's value; nothing (IsNothing) when it has none.
zqObj CursorValue(const TSpreadsheet *s) { return zqObj(EvalCell(s->CursorRow(), s->CursorCol())); }

const wchar_t *ShowKeyText(const TMenuItem *) {
  const TSpreadsheet *s = CurrentSheet();
  if (s == nullptr) return nullptr;
  if (s->selectionActive) return BlockSelected(s) ? CResourceFile::StringFromID(SortKeyId, 0) : nullptr;
  return IsNothing(CursorValue(s).Get()) ? nullptr : CResourceFile::StringFromID(ShowKeyId, 0);
}

bool ShowDraw(const TMenuItem *item, long key, Cbitmap *b, long x, long y, long width, long height) {
  const TSpreadsheet *s = CurrentSheet();
  return s != nullptr && BlockSelected(s) && ChooserMenuItem(item, key, b, x, y, width, height);
}

bool CloseValueViewer(Cwindow *) {
  if (Desktop == nullptr) return false;
  delete dynamic_cast<CEqw5 *>(Desktop->keyTarget);
  Cwindow::RepaintClanOf(Desktop);
  return true;
}

bool ValueViewerKey(Cwindow *, TKeyEvent *event, bool before) {
  if (!before || !event->IsViewChange()) return false;
  CalcWarning();
  return true;
}

bool ShowKeyAction(const TMenuItem *, long) {
  const TSpreadsheet *s = CurrentSheet();
  if (s == nullptr || Desktop == nullptr) return true;
  if (s->selectionActive && BlockSelected(s)) {
    OpenSortMenu(const_cast<TSpreadsheet *>(s), 5);
    return true;
  }
  const zqObj value = s->selectionActive ? zqObj(Nothing()) : CursorValue(s);
  if (IsNothing(value.Get())) {
    CalcWarning();
    return true;
  }
  CCalcPrintData print(false);
  auto *tree = new CEqw5Tree(CEqw5Tree::ExpressionViewerDefaultSettings, value.Get(), print);
  const long bottom = WindowHooks.menuBar != nullptr ? WindowHooks.menuBar->y : Desktop->height - Cmenu::kKeyHeight;
  auto *viewer = new CEqw5(Desktop, 0, 0, Desktop->width, bottom, true, tree, true);
  viewer->escHook = CloseValueViewer;
  viewer->keyHook = ValueViewerKey;
  return true;
}

const TMenuItem EditKey = {EditKeyText, 0, EditCell, nullptr};
const TMenuItem FormatKey = {nullptr, FormatKeyId, OpenFormatMenu, ChooserMenuItem};
const TMenuItem GoToKey = {nullptr, GoToKeyId, OpenGoTo, nullptr};
const TMenuItem SelectKey = {SelectKeyText, 0, SelectKeyAction, nullptr};
const TMenuItem MoveKey = {MoveKeyText, 0, MoveKeyAction, nullptr};
const TMenuItem ShowKey = {ShowKeyText, 0, ShowKeyAction, ShowDraw};
const TMenuStructure GridMenu = {{&EditKey, &FormatKey, &GoToKey, &SelectKey, &MoveKey, &ShowKey}, 0, nullptr};

}  // namespace

const TMenuStructure &GridSoftKeys() { return GridMenu; }

}  // namespace spreadsheet
