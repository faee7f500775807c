// Entry into the table: typed text through the command line into the cursor cell or every cell
// of the selection, tab-separated and pasted text cell by cell, and the checks of typed numbers.
#include <climits>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "decimal/convert.h"
#include "objects/core/object.h"
#include "objects/eval/eval.h"
#include "objects/print/print.h"
#include "runtime/csv.h"
#include "runtime/resfile.h"
#include "widgets/cmdline/command_line.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"
#include "widgets/dialog/dialog.h"
#include "widgets/table/table_edit.h"

namespace {

// The kind word of a text event that carries pasted text.
constexpr uint32_t kPastedText = 0x200;
constexpr TStringID kInvalidInput = ErrorMessageId(ERInvalidInput);

// Gives null when there is no line, when its owner is gone or when the owner is not a table.
// OwnerAlive is asked before upOwner is used, since the owner can die while the line exists.
CTableEdit* LineOwner() {
  CCommandLine* line = TheCommandLine();
  return line && line->OwnerAlive() ? dynamic_cast<CTableEdit*>(line->upOwner) : nullptr;
}

bool EntryCancelClick(const TMenuItem*, long) {
  if (CCommandLine* line = TheCommandLine()) BringDownCommandLine(line->upOwner);
  return true;
}

bool EntryOkClick(const TMenuItem*, long) {
  if (CTableEdit* t = LineOwner()) t->AcceptEntry();
  return true;
}

const TMenuItem kEntryCancel = {nullptr, 0x2, EntryCancelClick, nullptr};
const TMenuItem kEntryOk = {nullptr, 0x3, EntryOkClick, nullptr};

// Acts on the first pass only and returns true for the keys it has dealt with. While a selection
// menu is showing, Enter, Esc and On are passed over, so they do not end the entry. Esc closes an
// empty line only, whereas On closes it whatever it holds.
bool LineKeyHook(Cwindow* window, TKeyEvent* key, bool firstPass) {
  auto* line = dynamic_cast<CCommandLine*>(window);
  CTableEdit* table = LineOwner();
  if (!firstPass || !line || !table) return false;
  const bool temporaryMenu =
      WindowHooks.menuBar && (WindowHooks.menuBar->current.flags & TMenuStructure::kSelectionMenu);
  switch (key->key) {
    case K_Enter:
      if (temporaryMenu) return false;
      table->AcceptEntry();
      return true;
    case K_Esc:
      if (temporaryMenu || !line->IsEmpty()) return false;
      BringDownCommandLine(table);
      return true;
    case K_On:
      if (temporaryMenu) return false;
      BringDownCommandLine(table);
      return true;
    default:
      if (key->IsViewChange()) return true;
      return false;
  }
}

struct TPasteWalk {
  CTableEdit* table;
};

bool PasteField(wchar_t* text, unsigned event, void* context, long row, long col) {
  if (event == CSVField || event == CSVLastField) {
    if (row >= 0 && col >= 0) static_cast<TPasteWalk*>(context)->table->PasteValueAt(text, row, col);
  }
  return true;
}

}  // namespace

const TMenuStructure CTableEdit::CommandLineMenu = {
    {nullptr, nullptr, nullptr, nullptr, &kEntryCancel, &kEntryOk}, 0, nullptr};

// The base accepts no text, so a subclass without an override stores nothing: pasting skips the
// cell, and AcceptEntry shows this error.
TZQObj* CTableEdit::VerifyTextInput(wchar_t*, long, long, TStringID* error, long* errorPos) {
  if (error) *error = kInvalidInput;
  if (errorPos) *errorPos = 0;
  return nullptr;
}

// The value arrives with a reference that now belongs to this method, so a table that stores
// nothing must still release it.
void CTableEdit::SetCell(long, long, void* value) { TZQObj::Release(static_cast<TZQObj*>(value)); }

void CTableEdit::PasteValueAt(const wchar_t* text, long rowOffset, long colOffset) {
  long row = Selecting() ? SelTop() : cursorRow, col = Selecting() ? SelLeft() : cursorCol;
  // Comparing against the room left avoids overflowing the sum, which works because row and col
  // are not negative.
  if (rowOffset > LONG_MAX - row || colOffset > LONG_MAX - col) return;
  row += rowOffset;
  col += colOffset;
  if (row >= MaxRows() || col >= MaxCols()) return;
  // A selection clips the paste: with rows 2 to 4 selected, five pasted lines fill offsets 0 to 2
  // and the last two are dropped.
  if (Selecting() && !IsInCurrSelection(row, col)) return;
  std::wstring copy = text ? text : L"";
  // A field that does not verify leaves its cell unchanged, and the remaining fields are still
  // tried. No error outputs are passed, so overrides must accept null for both.
  if (TZQObj* value = VerifyTextInput(copy.data(), row, col, nullptr, nullptr)) SetCell(row, col, value);
}

bool CTableEdit::TextEvent(TTextEvent* e) {
  if (textHook && textHook(this, e, true)) return true;
  if (flags & kReadOnly) {
    CalcWarning();
    return true;
  }
  state &= ~kStateTapExtends;
  // Text marked as pasted goes cell by cell even without a tab; typed text does so only when the
  // scanner recognises it as tab-separated. Everything else opens the command line.
  if (e->text && ((e->flags & kPastedText) || CSVScannerIsCSV(e->text, L'\t', nullptr, nullptr))) {
    TPasteWalk walk{this};
    CSVScanner(e->text, PasteField, &walk, L'\t');
    flags |= kRepaint;
    return true;
  }
  if (CanEdit(cursorRow, cursorCol)) BringUpCommandLine(e);
  return true;
}

bool CTableEdit::ToCommandLine(TTextEvent* e) { return TextEvent(e); }

void CTableEdit::BringUpCommandLine(TTextEvent* first) {
  ::BringUpCommandLine(this, CommandLineMenu, LineKeyHook, first, false, height / 3, nullptr, false, false);
}

void CTableEdit::AcceptEntry() {
  CCommandLine* line = TheCommandLine();
  if (!line || LineOwner() != this) return;
  const wchar_t* own = line->GetText(false, false);
  const std::wstring text = own ? own : L"";
  // Outside a selection the anchor may still lie on an earlier cell, and without this step the
  // entry would fill the whole block between it and the cursor.
  if (!Selecting()) anchorRow = cursorRow, anchorCol = cursorCol;
  const long top = SelTop(), bottom = SelBottom(), left = SelLeft(), right = SelRight();
  for (long r = top; r <= bottom; ++r)
    for (long c = left; c <= right; ++c) {
      // VerifyTextInput receives writable text, so each cell gets a fresh copy and cannot see
      // changes made for the one before.
      std::wstring copy = text;
      TStringID error = 0;
      long errorPos = 0;
      TZQObj* value = VerifyTextInput(copy.data(), r, c, &error, &errorPos);
      // The first failure stops the fill and leaves the line up with its cursor at the error.
      // Cells already stored keep the new value: in a 2 by 2 selection, a failure at the third
      // cell leaves the top row changed.
      if (!value) {
        line->SetCursor(errorPos);
        ErrorBox(CResourceFile::StringFromID(error, 0), nullptr);
        return;
      }
      SetCell(r, c, value);
    }
  if (DialogHooks.calc.rememberEntry) DialogHooks.calc.rememberEntry(text.c_str());
  BringDownCommandLine(this);
  MoveCursorAfterTextEntry();
  flags |= kRepaint;
}

void CTableEdit::MoveCursorAfterTextEntry() {
  // The low two bits of options choose the direction: the default 13 masked with 3 gives 1, a step
  // right. On the last column or row the cursor stays where it is.
  switch (options & kOptMoveMask) {
    case 1:
      if (cursorCol < MaxCols() - 1)
        SetCursor(cursorRow, cursorCol + 1, kCollapse);
      else if (cursorCol >= MaxCols())
        SetCursor(cursorRow + 1, 1, kCollapse);
      else
        SetCursor(cursorRow, cursorCol, kCollapse);
      break;
    case 2:
      if (cursorRow < MaxRows() - 1)
        SetCursor(cursorRow + 1, cursorCol, kCollapse);
      else if (cursorRow >= MaxRows())
        SetCursor(0, cursorCol + 1, kCollapse);
      else
        SetCursor(cursorRow, cursorCol, kCollapse);
      break;
    default:
      break;
  }
}

// A non-null result carries one reference for the caller. Error objects never get out: their code
// and position are copied to the outputs, then they are released and null is returned.
TZQObj* CTableEdit::ParseAndHandleErrorsNonCas(wchar_t* text, TStringID* error, long* errorPos) {
  auto fail = [&](const TZQObj* err, long position) {
    if (error) *error = ErrorMessageId(err->Error()->Code());
    if (errorPos) *errorPos = position;
  };
  if (CalcIsRPN() && DialogHooks.calc.rpnEval) {
    TZQObj* result = DialogHooks.calc.rpnEval(text);
    if (result && result->IsError()) {
      fail(result, 0);
      TZQObj::Release(result);
      return nullptr;
    }
    return result;
  }
  const wchar_t* end = nullptr;
  TZQObj* parsed = TZQObj::ParseO(text, &end, nullptr, nullptr, nullptr, false);
  if (!parsed) return nullptr;
  parsed->IncRef();
  if (parsed->IsError()) {
    // The position is a character offset into text: if parsing stopped at text + 2, it is 2.
    // Errors found by evaluation have no such place and report 0.
    fail(parsed, end ? long(end - text) : 0);
    TZQObj::Release(parsed);
    return nullptr;
  }
  TZQObj* result = EvalObject(parsed);
  // The result is retained before the parsed object is released, because evaluation may hand back
  // that object or a part of it.
  if (result) result->IncRef();
  TZQObj::Release(parsed);
  if (result && result->IsError()) {
    fail(result, 0);
    TZQObj::Release(result);
    return nullptr;
  }
  return result;
}

wchar_t* CTableEdit::GetBottomText(bool forEdit, bool& owned) {
  owned = false;
  CItem* item = GetCell(cursorRow, cursorCol);
  if (!item) return nullptr;
  wchar_t* text = nullptr;
  if (item->object) {
    text = forEdit ? PrintEdit(item->object) : item->object->print();
    owned = true;
  } else if (item->text) {
    text = item->text;
    owned = !item->borrowed;
    // The text moves to the caller, so it is detached before the item's destructor can free it.
    // Borrowed text stays with its lender and is returned with owned false.
    if (owned) item->text = nullptr;
  }
  delete item;
  return text;
}

bool CTableEdit::ValidateUserRefGoTo(long kind, const zqreal* value, long& out, bool forSwap) {
  int n = 0;
  bool ok = value && fiInteger(value) && fZQToInt(value, n) && n >= 0;
  if (ok) {
    // For 10 rows, a UserRowOffset of 1 and a swap in a table with an append row, the limit is 8,
    // so 7 passes and 8 fails.
    const long limit = kind == 1 ? MaxCols() : MaxRows() - UserRowOffset() - ((forSwap && HasAppendRow()) ? 1 : 0);
    ok = n < limit;
  }
  // On failure out carries the error string id instead of an index, so ok must be checked before
  // out is used.
  out = ok ? n : long(kInvalidInput);
  return ok;
}

void CTableEdit::InternalRowColToUserRowCol(long kind, long index, zqreal* out) {
  // Only rows are shifted: with an offset of 1, internal row 5 becomes 4 for the user, while
  // column 5 stays 5.
  fi64ToZQ(kind == 0 ? index - UserRowOffset() : index, out);
}
