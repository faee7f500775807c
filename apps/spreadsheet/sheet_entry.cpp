// Cell entry: typed text opens the command line as the entry of the cursor cell (or of every cell
// of the selection); OK or Enter stores it as a formula (kept unevaluated, its references shifted
// per cell) or as a value (evaluated once per cell, with the cell on the calculation stack, so
// that A:=A+1 adds one); lists and matrices entered into one cell spread over its neighbours.
// Tab-separated text, or text the host pastes, fills a block of cells field by field.
#include <climits>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "kit/core/app_core.h"
#include "apps/spreadsheet/sheet_refs.h"
#include "apps/spreadsheet/sheet_view.h"
#include "cas/app_cas.h"
#include "cas/value/casvalue.h"
#include "objects/core/buildins.h"
#include "decimal/matrix.h"
#include "objects/eval/eval.h"
#include "objects/eval/zqobj.h"
#include "runtime/csv.h"
#include "runtime/resfile.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/key_codes.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "widgets/dialog/dialog.h"

namespace spreadsheet {

namespace {

constexpr uint32_t PastedText = 0x200;

bool CommandLineTextEventOverrideToRemoveCASDot(Cwindow *window, TTextEvent *e, bool before);

CSpreadsheet *EntryOwner() {
  CCommandLine *line = TheCommandLine();
  return line != nullptr && line->OwnerAlive() ? dynamic_cast<CSpreadsheet *>(line->upOwner) : nullptr;
}

void CloseEntry(CSpreadsheet *grid) {
  if (grid == nullptr) return;
  ReleaseLineHooks();
  BringDownCommandLine(grid);
  if (Desktop != nullptr) Desktop->SetTarget(grid, nullptr, nullptr, 0, 0);
  grid->flags |= Cwindow::kRepaint;
}

void EntryOKClick();

// The CAS key: its label tells whether the entry is a CAS formula; a press toggles it.
const wchar_t *CasEntryKeyText(const TMenuItem *) {
  const CSpreadsheet *grid = GridWindow();
  return CResourceFile::StringFromID(grid == nullptr || grid->casEntry ? 1551 : 1550, 0);
}
bool ToggleCasEntry(const TMenuItem *, long) {
  if (CSpreadsheet *grid = GridWindow()) grid->casEntry = !grid->casEntry;
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->flags |= Cwindow::kRepaint;
  return true;
}

// The command line's text hook during an entry: right after "=" a CAS command chosen from a menu
// makes the entry a CAS formula, and inside a CAS formula CAS commands lose their "CAS." prefix.
bool CommandLineTextEventOverrideToRemoveCASDot(Cwindow *window, TTextEvent *e, bool before) {
  auto *line = dynamic_cast<CCommandLine *>(window);
  if (!before || line == nullptr || e == nullptr || e->text == nullptr || wcsncmp(e->text, L"CAS.", 4) != 0)
    return false;
  CSpreadsheet *grid = GridWindow();
  if (grid == nullptr) return false;
  const wchar_t *current = line->GetText(false, false);
  if (current != nullptr && wcscmp(current, L"=") == 0) {
    grid->casEntry = true;
    if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->flags |= Cwindow::kRepaint;
  }
  if (grid->casEntry) wmemmove(e->text, e->text + 4, wcslen(e->text + 4) + 1);
  return false;
}

bool EntryCancelClick(const TMenuItem *, long) {
  CloseEntry(EntryOwner());
  return true;
}
bool EntryOKKey(const TMenuItem *, long) {
  EntryOKClick();
  return true;
}
// The "$" key types an absolute mark into the entry.
const TMenuItem DollarKey = {TMenuItem::LabelCB<L'$'>, 0, nullptr, nullptr};
const wchar_t *CasEntryKeyText(const TMenuItem *);
bool ToggleCasEntry(const TMenuItem *, long);
const TMenuItem CasKey = {CasEntryKeyText, 0, ToggleCasEntry, nullptr};
const TMenuItem CancelKey = {nullptr, 0x2, EntryCancelClick, nullptr};
const TMenuItem OKKey = {nullptr, 0x3, EntryOKKey, nullptr};
bool CommitCellName(const TMenuItem *, long);
const TMenuItem NameKey = {nullptr, 5632, CommitCellName, nullptr};
// A new entry may name the cell instead; editing an existing content may not.
const TMenuStructure EntryMenu = {{&NameKey, &CasKey, &DollarKey, nullptr, &CancelKey, &OKKey}, 0, nullptr};
const TMenuStructure EditMenu = {{nullptr, &CasKey, &DollarKey, nullptr, &CancelKey, &OKKey}, 0, nullptr};

// The entry's text becomes the cursor cell's name; an empty text clears it. A name that is
// refused or longer than eight characters keeps the entry open, its cursor at the fault.
bool CommitCellName(const TMenuItem *, long) {
  CSpreadsheet *grid = EntryOwner();
  CCommandLine *line = TheCommandLine();
  TSpreadsheet *s = CurrentSheet();
  if (grid == nullptr || line == nullptr || s == nullptr) return true;
  const wchar_t *own = line->GetText(false, false);
  const std::wstring text = own != nullptr ? own : L"";
  const long r = s->CursorRow(), c = s->CursorCol();
  TSpreadsheet::TCell *cell = r == 0 && c == 0 ? &s->Sheet : s->get(r, c, nullptr);
  if (text.empty()) {
    if (cell != nullptr) {
      cell->Name[0] = 0;
      s->CleanCell(cell);
    }
  } else {
    const bool same = cell != nullptr && wcsncmp(cell->Name, text.c_str(), NameRoom) == 0;
    if (text.size() >= size_t(NameRoom) || (!same && !s->NameOk(text.c_str()))) {
      line->SetCursor(text.size() >= size_t(NameRoom) ? NameRoom - 1 : 0);
      ShowErrorMessage(13336, true);
      return true;
    }
    cell = r == 0 && c == 0 ? &s->Sheet : s->get(r, c, s);
    if (cell == nullptr) return true;
    wcscpy(cell->Name, text.c_str());
    s->hasNames = 1;
    if (DialogHooks.calc.rememberEntry != nullptr) DialogHooks.calc.rememberEntry(text.c_str());
  }
  s->CacheInvalidate();
  MarkChanged(CurrentApp());
  CloseEntry(grid);
  return true;
}

void EntryOKClick() {
  CSpreadsheet *grid = EntryOwner();
  CCommandLine *line = TheCommandLine();
  TSpreadsheet *s = CurrentSheet();
  if (grid == nullptr || line == nullptr || s == nullptr) return;
  const wchar_t *own = line->GetText(false, false);
  const std::wstring text = own != nullptr ? own : L"";
  const long result = StoreEntry(text.c_str(), grid->casEntry, false);
  if (result >= 0) {
    line->SetCursor(result);
    return;
  }
  if (result == EntryEvalFailed) return;
  const bool remember = result == EntryStoredOne || result == EntryStoredMany || result == EntrySpread;
  if (remember && DialogHooks.calc.rememberEntry != nullptr) DialogHooks.calc.rememberEntry(text.c_str());
  if (result != EntrySpread) s->SelectionOff();
  CloseEntry(grid);
  if (result == EntryStoredOne || result == EntryClearedOne) {
    if (s->flagsForPersistence & SheetMoveDown)
      CursorDownRepeat(grid, nullptr, 0);
    else
      CursorRightRepeat(grid, nullptr, 0);
  }
}

bool CommandLineKeyEvent(Cwindow *window, TKeyEvent *key, bool before) {
  auto *line = dynamic_cast<CCommandLine *>(window);
  CSpreadsheet *grid = EntryOwner();
  if (!before || line == nullptr || grid == nullptr) return false;
  const bool selectionMenu =
      WindowHooks.menuBar != nullptr && (WindowHooks.menuBar->current.flags & TMenuStructure::kSelectionMenu);
  switch (key->key) {
    case K_Enter:
      if (selectionMenu) return false;
      EntryOKClick();
      return true;
    case K_Esc:
      if (selectionMenu || !line->IsEmpty()) return false;
      CloseEntry(grid);
      return true;
    case K_On:
      if (selectionMenu) return false;
      CloseEntry(grid);
      return true;
    default:
      if (key->IsViewChange()) {
        CalcWarning();
        return true;
      }
      return false;
  }
}

// A parse of the entry text: the object (one reference) or the error's position.
TZQObj *ParseEntry(const wchar_t *text, bool quiet, long *errorAt) {
  const wchar_t *end = nullptr;
  TZQObj *parsed = TZQObj::ParseO(text, &end, nullptr, nullptr, nullptr, false);
  if (parsed == nullptr) {
    *errorAt = 0;
    return nullptr;
  }
  if (parsed->IsError()) {
    if (!quiet) ShowErrorMessage(ErrorMessageId(parsed->Error()->Code()), true);
    *errorAt = end != nullptr ? long(end - text) : 0;
    zqObj::Discard(parsed);
    return nullptr;
  }
  return zqObj::Keep(parsed);
}

void StoreContent(TSpreadsheet *s, long r, long c, TZQObj *value) {
  if (TSpreadsheet::TCell *cell = s->get(r, c, s)) cell->SetParam(value, ParamContent, s);
}

// The objects of a spread: a list's elements, a matrix's rows and columns.
struct TSpread {
  long rows = 0, cols = 0;  // a block of rows x cols, or a line of rows (cols 0)
  TZQObj *value = nullptr;
  TZQObj *At(long i, long j) const {
    if (value->Kind() == ZQObjList) return value->List()->Item(i);
    const TZQMatrice *m = value->Matrix();
    uint64_t words[2] = {0, 0};
    m->getpc(cols == 0 ? i : i * m->cols + j, words);
    return m->IsComplex() ? TZQObj::NewComplex(words[0], words[1]) : TZQObj::NewRealP(words[0]);
  }
};

long Spread(TSpreadsheet *s, const TSpread &spread) {
  const long r0 = s->CursorRow(), c0 = s->CursorCol();
  const bool down = (s->flagsForPersistence & SheetMoveDown) != 0;
  long lastR = r0, lastC = c0;
  if (spread.cols == 0) {
    for (long i = 0; i < spread.rows; ++i) {
      const long r = down ? r0 + i : r0, c = down ? c0 : c0 + i;
      if (r > MaxRows || c > MaxCols) break;
      zqObj item(spread.At(i, 0));
      StoreContent(s, r, c, item.Get());
      lastR = r;
      lastC = c;
    }
  } else {
    for (long i = 0; i < spread.rows && r0 + i <= MaxRows; ++i)
      for (long j = 0; j < spread.cols && c0 + j <= MaxCols; ++j) {
        zqObj item(spread.At(i, j));
        StoreContent(s, r0 + i, c0 + j, item.Get());
        lastR = r0 + i;
        lastC = c0 + j;
      }
  }
  s->FirstRow[2] = int32_t(r0);
  s->FirstRow[3] = int32_t(c0);
  s->SelectionOff();
  ScrollToCursor();
  s->Begin(r0, c0, 0);
  s->End(lastR, lastC);
  s->flagsForPersistence |= SheetTemporarySelection;
  return EntrySpread;
}

struct TPaste {
  long row, col, lastRow, lastCol;
};

bool CSVFieldCB(wchar_t *text, unsigned event, void *context, long row, long col) {
  if (event != CSVField && event != CSVLastField) return true;
  if (row < 0 || col < 0) return true;
  auto *p = static_cast<TPaste *>(context);
  TSpreadsheet *s = CurrentSheet();
  const long r = p->row + row, c = p->col + col;
  if (s == nullptr || r > p->lastRow || c > p->lastCol) return true;
  EnterFieldAt(text, r, c);
  return true;
}

}  // namespace

void EnterFieldAt(const wchar_t *text, long row, long col) {
  TSpreadsheet *s = CurrentSheet();
  if (s == nullptr) return;
  s->SelectionOff();
  s->FirstRow[2] = int32_t(row);
  s->FirstRow[3] = int32_t(col);
  StoreEntry(text, false, true);
}

void ReleaseLineHooks() {
  CCommandLine *line = TheCommandLine();
  if (line != nullptr && line->textHook == CommandLineTextEventOverrideToRemoveCASDot) line->textHook = nullptr;
  RemoveContextMenu(line);
}

long StoreEntry(const wchar_t *text, bool cas, bool quiet) {
  (void)cas;  // CAS formulas come with the CAS entry of the command line
  TSpreadsheet *s = CurrentSheet();
  if (s == nullptr) return EntryEvalFailed;
  MarkChanged(CurrentApp());
  long r1, c1, r2, c2;
  s->GetSelection(r1, c1, r2, c2);
  const bool one = r1 == r2 && c1 == c2;
  bool blank = true;
  for (const wchar_t *p = text; p != nullptr && *p != 0; ++p)
    if (*p > 32) blank = false;
  if (blank) {
    for (long r = r1; r <= r2; ++r)
      for (long c = c1; c <= c2; ++c)
        if (TSpreadsheet::TCell *cell = s->get(r, c, nullptr)) {
          cell->ClearContent();
          s->CleanCell(cell);
          s->CacheForget(r, c);
        }
    return one ? EntryClearedOne : EntryClearedMany;
  }
  const bool rpn = CalcIsRPN();
  const bool formula = rpn ? text[0] == L'\'' : text[0] == L'=';
  const wchar_t *source = formula && !rpn ? text + 1 : text;
  long errorAt = 0;
  zqObj parsed;
  if (cas) {
    // A CAS formula is kept as its text, called through CAS; a CAS value is that call evaluated.
    TCasValue checked{};
    if (const wchar_t *error = CasParseString(EngineCasParser, source, &checked, LONG_MAX)) {
      if (!quiet) ShowErrorMessage(ErrorMessageId(ERSyntax), true);
      return long(error - text);
    }
    CasValueRelease(&checked);
    parsed.SetTo(TZQObj::NewFuncVar(&BuildIns[BuildInsCas], TZQObj::NewString(source, long(wcslen(source))), nullptr));
  } else {
    parsed = zqObj::Adopt(ParseEntry(source, quiet, &errorAt));
    if (parsed.IsDefault()) return errorAt + (source - text);
  }
  if (formula) {
    for (long r = r1; r <= r2; ++r)
      for (long c = c1; c <= c2; ++c) {
        zqObj copy(TZQObj::New(parsed.Get()));
        if (copy->IsError()) return EntryEvalFailed;
        ShiftReferences(copy.Get(), r - r1, c - c1, s);
        StoreContent(s, r, c, copy.Get());
      }
    return one ? EntryStoredOne : EntryStoredMany;
  }
  for (long r = r1; r <= r2; ++r)
    for (long c = c1; c <= c2; ++c) {
      zqObj copy(TZQObj::New(parsed.Get()));
      if (copy->IsError()) return EntryEvalFailed;
      ShiftReferences(copy.Get(), r - r1, c - c1, s);
      // One evaluation per cell, with the cell on the stack so that a reference to it is circular.
      const bool circular = s->PushCalculated(r, c);
      zqObj value(circular ? ZQStaticError(ERCircularReference) : EvalObject(copy.Get()));
      if (!circular) s->PopCalculated();
      if (value->IsError()) {
        ShowErrorMessage(ErrorMessageId(value->Error()->Code()), false);
        return EntryEvalFailed;
      }
      if (one && value->Kind() == ZQObjList) return Spread(s, {value->List()->Length(), 0, value.Get()});
      if (one && value->Kind() == ZQObjMatrix) {
        const TZQMatrice *m = value->Matrix();
        if (m->rows == 1 || m->cols == 1 || m->dims == 1) return Spread(s, {m->Count(), 0, value.Get()});
        return Spread(s, {m->rows, m->cols, value.Get()});
      }
      StoreContent(s, r, c, value.Get());
    }
  return one ? EntryStoredOne : EntryStoredMany;
}

wchar_t *GetCell(long row, long column) {
  if (row < 0 || column < 0 || row >= MaxRows || column >= MaxCols) return nullptr;
  if (WindowHooks.calc.setAppView != nullptr) WindowHooks.calc.setAppView(kViewNum, nullptr, false);
  return CSpreadsheet::ItemText(true, true, nullptr, row + 1, column + 1);
}

bool SetCell(const wchar_t *text, long row, long column) {
  TSpreadsheet *s = CurrentSheet();
  if (s == nullptr || row < 0 || column < 0 || row >= MaxRows || column >= MaxCols) return true;
  s->SelectionOff();
  s->FirstRow[2] = int32_t(row + 1);
  s->FirstRow[3] = int32_t(column + 1);
  MarkChanged(CurrentApp());
  StoreEntry(text, false, true);
  return true;
}

bool CSpreadsheet::TextEvent(TTextEvent *e) {
  TSpreadsheet *s = CurrentSheet();
  if (s == nullptr || e == nullptr || e->text == nullptr) return true;
  long lines = 0, separators = 0;
  CSVScannerIsCSV(e->text, L'\t', &lines, &separators);
  // Pasted text, or text of more than one field or line, fills a block of cells.
  if (e->flags == PastedText || lines > 0 || separators > 0) {
    long r1, c1, r2, c2;
    const bool none = s->GetSelection(r1, c1, r2, c2);
    TPaste paste{r1, c1, none ? MaxRows : r2, none ? MaxCols : c2};
    CSVScanner(e->text, CSVFieldCB, &paste, L'\t');
    s->SelectionOff();
    s->FirstRow[2] = int32_t(r1);
    s->FirstRow[3] = int32_t(c1);
    ScrollToCursor();
    flags |= kRepaint;
    return true;
  }
  BringUpCommandLine(this, EntryMenu, CommandLineKeyEvent, e, false, height / 3, nullptr, false, false);
  if (CCommandLine *line = TheCommandLine()) {
    line->textHook = CommandLineTextEventOverrideToRemoveCASDot;
    InstallContextMenu(line);
  }
  flags |= kRepaint;
  return true;
}

void CSpreadsheet::OpenEntry(const wchar_t *text, uint32_t cursorBack) {
  std::wstring typed = text != nullptr ? text : L"";
  TTextEvent e{msgText, typed.data(), 0, cursorBack, 0, 0, 0};
  BringUpCommandLine(this, EditMenu, CommandLineKeyEvent, &e, false, height / 3, nullptr, false, false);
  if (CCommandLine *line = TheCommandLine()) {
    line->textHook = CommandLineTextEventOverrideToRemoveCASDot;
    InstallContextMenu(line);
  }
  flags |= kRepaint;
}

}  // namespace spreadsheet
