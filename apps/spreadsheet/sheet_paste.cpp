// The grid's copy and paste: Copy puts the selection (or the cursor cell) on the calculator
// clipboard as a sheet block; a paste takes a sheet block by its mode (values, formulas with
// their references moved, formats), a block of cell texts from the table editors field by field,
// or a plain text as an entry.
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "kit/core/app_core.h"
#include "apps/spreadsheet/sheet_clipboard.h"
#include "apps/spreadsheet/sheet_refs.h"
#include "apps/spreadsheet/sheet_view.h"
#include "objects/print/print.h"
#include "runtime/resfile.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"

namespace spreadsheet {

namespace {

constexpr TStringID DamagedBlockMessage = 13344;

// The target area of a two-dimensional paste.
struct TPasteArea {
  long row, col, lastRow, lastCol;
};

bool PasteCellTextCB(wchar_t *text, unsigned event, TClipboard *, void *context, long row, long col) {
  if (event != TClipboard2DItems::kCell && event != TClipboard2DItems::kLastCell) return true;
  if (row < 0 || col < 0) return true;
  const auto *area = static_cast<const TPasteArea *>(context);
  const long r = area->row + row, c = area->col + col;
  if (r > area->lastRow || c > area->lastCol) return true;
  EnterFieldAt(text != nullptr ? text : L"", r, c);
  return true;
}

// Resets the formats of a record: no size, every format unset.
void ResetFormats(TSpreadsheet::TCell &cell) {
  cell.size = -1;
  cell.NumberFormat[0] = cell.NumberFormat[1] = -1;
  cell.font = -1;
  cell.FlagsBitField = 0;
  cell.Background[0] = cell.Background[1] = ColorUnset;
}

void TakeFormats(TSpreadsheet::TCell &cell, const TSpreadsheet::TCell &from) {
  cell.size = from.size;
  cell.NumberFormat[0] = from.NumberFormat[0];
  cell.NumberFormat[1] = from.NumberFormat[1];
  cell.font = from.font;
  cell.FlagsBitField = from.FlagsBitField;
  cell.Background[0] = from.Background[0];
  cell.Background[1] = from.Background[1];
}

uint32_t Key(long row, long col) { return uint32_t(row) | uint32_t(col) << 16; }

// Pastes a decoded block into r1..r2 by c1..c2.
void PasteEntries(TSpreadsheet *s, const TSheetBlock &b, uint16_t flags, long r1, long c1, long r2, long c2) {
  // The first entry of each position (the block lists each once when the copy made it).
  std::unordered_map<uint32_t, const TSheetBlockEntry *> byPosition;
  byPosition.reserve(b.entries.size());
  for (const TSheetBlockEntry &e : b.entries) byPosition.emplace(Key(e.record.row(), e.record.col()), &e);
  const bool contents = (flags & (PasteValues | PasteFormulas)) != 0;
  for (long r = r1; r <= r2; ++r)
    for (long c = c1; c <= c2; ++c) {
      const long sr = b.shape.firstRow + (b.shape.rows == 1 ? 0 : r - r1);
      const long sc = b.shape.firstColumn + (b.shape.columns == 1 ? 0 : c - c1);
      const auto found = byPosition.find(Key(sr, sc));
      TSpreadsheet::TCell *cell;
      if (found != byPosition.end()) {
        const TSheetBlockEntry &e = *found->second;
        cell = s->get(r, c, s);
        if (cell == nullptr) continue;
        if (flags & PasteValues) {
          cell->ClearContent();
          if (!e.value.IsDefault()) cell->SetParam(e.value.Get(), ParamContent, s);
        } else if (flags & PasteFormulas) {
          cell->ClearContent();
          if (!e.content.IsDefault()) {
            zqObj copy(TZQObj::New(e.content.Get()));
            if (!copy->IsError()) {
              ShiftReferences(copy.Get(), r - sr, c - sc, s);
              cell->SetParam(copy.Get(), ParamContent, s);
            }
          }
        }
        if (flags & PasteFormats) TakeFormats(*cell, e.record);
      } else {
        cell = s->get(r, c, nullptr);
        if (cell == nullptr) continue;
        if (contents) cell->ClearContent();
        if (flags & PasteFormats) ResetFormats(*cell);
      }
      s->CleanCell(cell);
    }
  s->CacheInvalidate();
  s->RecalcMaxRowCol();
}

}  // namespace

void CSpreadsheet::OnCopy() {
  TSpreadsheet *s = CurrentSheet();
  if (s == nullptr) return;
  long r1, c1, r2, c2;
  s->GetSelection(r1, c1, r2, c2);
  // A range too large or holding an error copies nothing: the user is told, and the clipboard
  // keeps what it held.
  if ((r2 - r1 + 1) * (c2 - c1 + 1) > CopyCellLimit) {
    CalcWarning();
    return;
  }
  zqObj value(EvalRange(r1, c1, r2, c2));
  wchar_t *text = !value.IsDefault() && !value->IsError() ? PrintEdit(value.Get()) : nullptr;
  TClipboard *block = text != nullptr && text[0] != 0 ? EncodeSheetBlock(s, text, r1, c1, r2, c2) : nullptr;
  free(text);
  if (block == nullptr || WindowHooks.calc.copyRecordToClipboard == nullptr) {
    free(block);
    CalcWarning();
    return;
  }
  WindowHooks.calc.copyRecordToClipboard(block, true, false);
  s->SelectionOff();
  flags |= kRepaint;
}

bool CSpreadsheet::PasteEvent(TClipboard *clipboard) {
  TSpreadsheet *s = CurrentSheet();
  if (s == nullptr || clipboard == nullptr) return false;
  long r1, c1, r2, c2;
  const bool noSelection = s->GetSelection(r1, c1, r2, c2);
  if (clipboard->kind == kClipboard2D) {
    if (clipboard->pasteType == 1) return false;
    TPasteArea area{r1, c1, noSelection ? MaxRows : r2, noSelection ? MaxCols : c2};
    TClipboard2DItems::ForAll(clipboard, PasteCellTextCB, &area);
    s->FirstRow[2] = int32_t(r1);
    s->FirstRow[3] = int32_t(c1);
    ScrollToCursor();
    MarkChanged(CurrentApp());
    flags |= kRepaint;
    return true;
  }
  if (clipboard->kind == kClipboardSpreadsheet) {
    TSheetBlock b;
    const TSheetBlockRead read = DecodeSheetBlock(clipboard, b, true);
    if (read != TSheetBlockRead::Ok) {
      if (Desktop != nullptr)
        new CMessageBox(Desktop, CResourceFile::StringFromID(DamagedBlockMessage, 0), nullptr, &ErrorBitmap, nullptr,
                        false, false, 0, 0, nullptr);
      return true;
    }
    const uint16_t pasteFlags = PasteFlagsOfMode(clipboard->pasteType);
    memcpy(reinterpret_cast<unsigned char *>(clipboard) + b.shapeAt + offsetof(TSheetBlockShape, pasteFlags),
           &pasteFlags, sizeof pasteFlags);
    if (noSelection) {
      r2 = r1 + b.shape.rows - 1;
      c2 = c1 + b.shape.columns - 1;
      if (r2 > MaxRows) r2 = MaxRows;
      if (c2 > MaxCols) c2 = MaxCols;
    }
    PasteEntries(s, b, pasteFlags, r1, c1, r2, c2);
    if (noSelection) {
      s->Begin(r1, c1, 0);
      s->End(r1 == 0 ? 0 : r2, c1 == 0 ? 0 : c2);
      s->flagsForPersistence |= SheetTemporarySelection;
    }
    MarkChanged(CurrentApp());
    flags |= kRepaint;
    return true;
  }
  if (!TClipboard::IsSound(clipboard)) return false;
  // Plain text: an entry at the cursor or into the selection, the cursor moving on after one cell.
  if (!noSelection) s->flagsForPersistence |= SheetTemporarySelection;
  const long result = StoreEntry(clipboard->DataText(), false, false);
  if (result == EntryClearedOne || result == EntryStoredOne) {
    if (s->flagsForPersistence & SheetMoveDown) {
      long r = s->CursorRow() + 1;
      while (r < MaxRows && RowHeightAt(s, r) == 0) ++r;
      s->FirstRow[2] = int32_t(r > MaxRows ? MaxRows : r);
      ScrollToCursor();
    } else {
      CursorRightRepeat(this, nullptr, 0);
    }
  }
  flags |= kRepaint;
  return true;
}

}  // namespace spreadsheet
