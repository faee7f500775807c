/*
 * Runs a table editor over the columns of a statistics data set: the table widget calls in with
 * row and column numbers, and each call becomes work on a TStatColumn fetched from the getter.
 * Typed text goes through VerifyTextInput, which yields an object, and then to SetCell, which
 * takes that object over and stores its value; GetCell reads the columns anew for drawing. Data
 * columns count from 0 and table columns from 1, hence the col - 1 throughout. No values are
 * cached here, so edits set kRepaint to show. StatEditorOpen and StatEditorExit put the one live
 * editor up and take it down.
 */
#include "kit/data/stat_editor.h"

#include <cwchar>
#include <utility>

#include "kit/core/app_types.h"
#include "kit/data/data_live.h"
#include "kit/data/stat_column_vars.h"
#include "kit/data/stat_editor_import.h"
#include "kit/data/stat_results.h"
#include "decimal/constants.h"
#include "decimal/packed.h"
#include "objects/eval/zqobj.h"
#include "runtime/limitedwsprintf.h"
#include "runtime/resfile.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "ui/windows/window_hooks.h"

namespace {

enum : int { kColorFG = 0, kColorBG = 2, kColorBG2 = 3 };
// The message of error 24: a name or a value the editor cannot take.
constexpr TStringID kRefused = 13336;
constexpr THelpID kEditorHelp = 264;
constexpr TStringID kEnterValue = 4623;
constexpr long kMoveDown = 2;
// Presentation of the header cells: centred both ways, and left and top for the row numbers.
constexpr uint8_t kHeaderFlags = 0x0A;
constexpr uint8_t kRowNumberFlags = 0x14;
constexpr long kNameRoom = 99;

CTableEdit::CItem *Coloured(CTableEdit::CItem *item, uint8_t flags, int background) {
  item->flags = flags;
  item->textColor = ThemeColour(kColorFG);
  item->bgColor = ThemeColour(background);
  return item;
}

Cbitmap::CPlan Plan() {
  Cbitmap::CPlan plan(Cbitmap::on_desktop);
  plan.flags |= CTableEdit::kShiftBkspClears;
  return plan;
}

// Whole numbers count as real values here: both kinds pass VerifyTextInput, and SetCell stores
// both as reals.
bool IsReal(const TZQObj *o) { return o != nullptr && (o->Kind() == ZQObjReal || o->Kind() == ZQObjInt); }

}  // namespace

// The cells are drawn in the calculator's font size, as every grid of values is.
CStatEditor::CStatEditor(const CPlan &plan, long colWidth, bool import, ABCStatEditorDataGetter *g)
    : CTableEdit(plan, 0, 1, 1, colWidth, CalcFontSizeIndex()), getter(g), import(import) {
  // Only the move bits are replaced; the other options set by the base class stay.
  options = uint8_t((options & ~kOptMoveMask) + kMoveDown);
  SetTitleToViewDefault();
  SetCursor(1, 1, kCollapse);
  SetHelpID(kEditorHelp);
  OverlayKeys();
}

void CStatEditor::OverlayKeys() {
  if (WindowHooks.menuBar == nullptr || getter == nullptr) return;
  const TMenuStructure keys = {
      {nullptr, nullptr, nullptr, import ? &StatEditorImport::MenuImport : &StatEditorDialogs::SortMenu,
       &StatEditorDialogs::MakeMenu, getter->GetStatsMenu()},
      0,
      nullptr};
  WindowHooks.menuBar->OverlayMenu(keys, false);
}

void CStatEditor::Reactivate() {
  // The window's own menu goes in first and the overlay after it, so that the editor's keys end up
  // on top.
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->SetMenu(Menu, false);
  OverlayKeys();
  FocusAndRaise();
  flags |= kRepaint;
}

CStatEditor::~CStatEditor() = default;

CStatEditor *CStatEditor::Current() { return DataLiveWindow<CStatEditor>(&CDataLive::editor); }

long CStatEditor::MaxRows() const { return getter->GetMaxRows() + 1; }
// Column 0 holds the row numbers, hence the 1: 4 data columns give 5, or 6 when the getter can add
// a column.
long CStatEditor::MaxCols() const { return getter->GetNbCols() + 1 + (getter->CanAddColumns() ? 1 : 0); }

// Returns an object for SetCell to take over, or null for a refusal. Spaces in a name become
// underscores in the caller's buffer, so "my data" is checked and kept as "my_data"; an empty name
// skips the check. An empty value cell counts as 0.
TZQObj *CStatEditor::VerifyTextInput(wchar_t *text, long row, long, TStringID *error, long *errorPos) {
  if (row == 0) {
    for (wchar_t *c = text; *c != 0; ++c)
      if (*c == L' ') *c = L'_';
    if (text[0] != 0 && !StatColumnVars::IsUsableColumnName(text)) {
      if (error != nullptr) *error = kRefused;
      return nullptr;
    }
    TZQObj *name = TZQObj::NewString(text, long(wcslen(text)));
    return zqObj::Keep(name);
  }
  if (text[0] == 0) return zqObj::Keep(TZQObj::NewReal(0L));
  TZQObj *value = ParseAndHandleErrorsNonCas(text, error, errorPos);
  if (value == nullptr) return nullptr;
  if (!IsReal(value)) {
    // The refused object is not returned, so a temporary takes it over and lets it go.
    zqObj::Adopt(value);
    if (error != nullptr) *error = kRefused;
    return nullptr;
  }
  return value;
}

// Row 0 takes strings only, the rows below only real or whole numbers; another kind is dropped.
// With 5 values in the column, row 3 is passed on as 3 and row 6 as 0, which appends.
void CStatEditor::SetCell(long row, long col, void *value) {
  // Taken over before any test, so that the early returns below release the object too.
  const zqObj entered = zqObj::Adopt(static_cast<TZQObj *>(value));
  if (col < 1 || value == nullptr) return;
  // The empty column on the right: with 4 columns, col 5 adds one and GetColumn(4) below fetches
  // it.
  if (col == getter->GetNbCols() + 1) {
    if (!getter->CanAddColumns() || !getter->AddColumn()) return;
  }
  TStatColumn *c = getter->GetColumn(col - 1);
  if (c == nullptr) return;
  if (row == 0) {
    if (entered->Kind() == ZQObjString) c->SetName(entered->String()->Text());
  } else if (unsigned long long packed = 0; IsReal(entered.Get()) && entered->GetReal(&packed)) {
    zqreal x;
    fUnpack(packed, &x);
    // Beyond the column's end the value is appended; a full column keeps its values.
    c->SetFromReal(row <= c->count ? row : 0, &x);
  }
  flags |= kRepaint;
}

CTableEdit::CItem *CStatEditor::GetCell(long row, long col) const {
  if (row == 0) {
    // One zeroed element more than is copied: wcsncpy writes no terminator when a name fills its
    // room.
    wchar_t name[kNameRoom + 1] = {};
    if (col >= 1) wcsncpy(name, getter->GetColName(col - 1), kNameRoom);
    return Coloured(CItem::OfText(name), kHeaderFlags, kColorBG2);
  }
  if (col == 0) {
    wchar_t number[24];
    Limitedwsprintf(number, 24, L"%d", row);
    return Coloured(CItem::OfText(number), kRowNumberFlags, kColorBG2);
  }
  const TStatColumn *c = getter->GetColumn(col - 1);
  CItem *item = nullptr;
  // Past the column's end the cell is an empty item, not a zero. Row 1 is nums[0].
  if (c != nullptr && row <= c->count) {
    const zqObj value(TZQObj::NewRealP(c->nums[row - 1]));
    item = CItem::OfObject(value.Get());
  } else {
    item = new CItem();
  }
  return Coloured(item, style, kColorBG);
}

void CStatEditor::DelValue(long row, long col) {
  TStatColumn *c = getter->GetColumn(col - 1);
  if (c == nullptr) return;
  if (row == 0) {
    c->SetName(nullptr);
  } else if (col - 1 >= getter->GetNbFixedCols() && c->count == 1 && row == 1) {
    // The only value of a further column: the column goes.
    c->Clear();
    // Further columns are numbered from 1 here: with 2 fixed columns, table column 3 gives 1. A
    // fixed column keeps its place and only loses the value.
    getter->DeleteColumn(col - getter->GetNbFixedCols());
  } else {
    c->DeleteReal(row);
  }
  flags |= kRepaint;
}

void CStatEditor::Reset() {
  for (long i = 0; i < getter->GetNbCols(); ++i)
    if (TStatColumn *c = getter->GetColumn(i)) c->Clear();
  // The number 0 belongs to no single further column, as those start at 1.
  getter->DeleteColumn(0);
  SetCursor(1, 1, kCollapse);
  flags |= kRepaint;
}

// Only the cursor's column changes; the other columns keep their values and lengths.
void CStatEditor::DeleteRows(long row) {
  if (TStatColumn *c = getter->GetColumn(cursorCol - 1)) c->DeleteReal(row);
  flags |= kRepaint;
}

// A further column is emptied and then removed, a fixed one only emptied.
void CStatEditor::DeleteCols(long col) {
  TStatColumn *c = getter->GetColumn(col - 1);
  if (c == nullptr) return;
  c->Clear();
  if (col - 1 >= getter->GetNbFixedCols()) getter->DeleteColumn(col - getter->GetNbFixedCols());
  SetCursor(1, col, kCollapse);
  flags |= kRepaint;
}

// A zero goes into the cursor's column alone, so the other columns do not shift along.
void CStatEditor::InsertRows(long row) {
  if (TStatColumn *c = getter->GetColumn(cursorCol - 1)) c->InsertReal(row, &ZQ_0);
  flags |= kRepaint;
}

// Exchanges the whole column records, not just their values.
void CStatEditor::SwapCols(long a, long b) {
  TStatColumn *x = getter->GetColumn(a - 1), *y = getter->GetColumn(b - 1);
  if (x == nullptr || y == nullptr) return;
  std::swap(*x, *y);
  flags |= kRepaint;
}

// The base class limits the move first, and these rules narrow its result. In a column of 3 values
// a move to row 9 ends on row 4, the empty cell that appends. The new column offers only its name
// and first value.
void CStatEditor::CanMoveCursor(long &row, long &col, bool &collapse) {
  CTableEdit::CanMoveCursor(row, col, collapse);
  if (col < 1) col = 1;
  if (row < 0) row = 0;
  if (col > getter->GetNbCols()) {
    col = getter->GetNbCols() + 1;
    if (row > 1) row = 1;
  } else if (row > getter->GetColLength(col - 1) + 1) {
    row = getter->GetColLength(col - 1) + 1;
  }
}

wchar_t *CStatEditor::GetBottomText(bool forEdit, bool &owned) {
  if (!forEdit && cursorRow >= 1 && cursorCol >= 1 && cursorRow > getter->GetColLength(cursorCol - 1)) {
    // The cue is a resource string or a literal, so the caller must not free it.
    owned = false;
    const wchar_t *cue = CResourceFile::StringFromID(kEnterValue, 0);
    return const_cast<wchar_t *>(cue != nullptr ? cue : L"");
  }
  return CTableEdit::GetBottomText(forEdit, owned);
}

bool CStatEditor::InDrawCell(TDrawPhase phase, CItem *, long row, long col, long height, long width, long x, long y,
                             CCellPresentation &) {
  if (row < 1 || col < 1) return false;
  // As col counts from 1, it is also the index of the next data column. With 4 columns and none to
  // add, MaxCols is 5 and col 4 gives -1, for no neighbour.
  const int64_t next = col + 1 < MaxCols() ? getter->GetColLength(col) : -1;
  return DrawColumnEnd(phase, row, getter->GetColLength(col - 1), next, height, width, x, y);
}

bool CStatEditor::MoreVisibleFunc(long code, TStringID &text, THelpID &help, bool &checked) {
  constexpr long Hidden[] = {2, 11, 13, 41};
  constexpr TStringID HiddenLabels[] = {1564, 1565, 112};
  for (long c : Hidden)
    if (code == c) return false;
  for (TStringID t : HiddenLabels)
    if (text == t) return false;
  const bool second = (options & 0x02) != 0;
  if (text == 1640 && !second) return false;
  // The label is swapped in the caller's variable before the base class judges the entry.
  if (text == 1631 && second) text = 1632;
  return CTableEdit::MoreVisibleFunc(code, text, help, checked);
}

void StatEditorOpen(ABCStatEditorDataGetter *getter, const TView &view, bool import, TStatEditorMaker make) {
  if (Desktop == nullptr) {
    // The getter belongs to this function from the call on, and no editor will be made to take it
    // over.
    delete getter;
    return;
  }
  // There is one slot for a live editor, so the former one is dropped before the next is made and
  // kept.
  StatEditorExit(nullptr);
  CStatEditor *editor;
  {
    const Cbitmap::CPlan plan = Plan();
    editor = make(plan, -4, import, getter);
  }
  editor->SetHelpID(view.help);
  editor->SetTitleToViewDefault(view.title);
  KeepDataLiveWindow(&CDataLive::editor, editor);
}

void StatEditorExit(const TView *) {
  CloseResultsView();
  // An editor of a desktop that is gone (a calculator stopped with its Numeric view open) went with it.
  DropDataLiveWindow(&CDataLive::editor);
}
