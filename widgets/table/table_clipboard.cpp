// Copy and paste of cell areas through the calculator clipboard, and the text form of the area
// for the test system.
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <string>

#include "objects/core/object.h"
#include "objects/print/print.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/window_hooks.h"
#include "widgets/table/table_edit.h"

namespace {

// Paste type of a cell block that asks for its text form instead of its cells.
constexpr uint8_t kPasteAsText = 1;

// Serves both ForAll walks in PasteEvent, with the table passed as data. Events other than the two
// cell events change nothing and still return true.
bool PasteCell(wchar_t* text, unsigned event, TClipboard*, void* data, long row, long col) {
  if (event == TClipboard2DItems::kCell || event == TClipboard2DItems::kLastCell)
    static_cast<CTableEdit*>(data)->PasteValueAt(text, row, col);
  return true;
}

}  // namespace

// The caller owns the returned area and has to delete it. Without a selection it covers just the
// cursor cell.
CTableEdit::CClipboardArea* CTableEdit::GetClipboardArea() {
  if (Selecting()) return new CClipboardArea(this, SelTop(), SelBottom(), SelLeft(), SelRight());
  return new CClipboardArea(this, cursorRow, cursorRow, cursorCol, cursorCol);
}

// Returns null for a missing item or one with neither text nor object. The caller must free the
// result when owned comes back true, and must leave it alone otherwise.
wchar_t* CTableEdit::GetCellClipboardText(long row, long col, bool& owned) const {
  owned = false;
  CItem* item = GetCell(row, col);
  if (!item) return nullptr;
  wchar_t* text = nullptr;
  if (item->text) {
    text = item->text;
    owned = !item->borrowed;
    // Detached before the delete below, because from here on the caller frees this text.
    if (owned) item->text = nullptr;
  } else if (item->object) {
    text = PrintEdit(item->object);
    owned = true;
  }
  delete item;
  return text;
}

const wchar_t* CTableEdit::CClipboardArea::GetClipboardItemCB(long i, long j, void* data, bool& owned) {
  owned = false;
  auto* area = static_cast<CClipboardArea*>(data);
  long row = i, col = j;
  if (area->table->options & kOptRowMajorClipboard) std::swap(row, col);
  // The bounds are tested on positions within the area, before ToTable; afterwards row and col are
  // used as table positions.
  if (row >= area->RowCount() || col >= area->ColCount() || !area->ToTable(row, col)) return nullptr;
  return area->table->GetCellClipboardText(row, col, owned);
}

void CTableEdit::CopyCurrentAreaToClipboard() {
  std::unique_ptr<CClipboardArea> area(GetClipboardArea());
  if (!area || HandleCopyArea(area.get())) return;
  const long rows = area->RowCount(), cols = area->ColCount();
  if (rows == 0 || cols == 0) {
    CalcWarning();
    return;
  }
  // A single cell is copied as plain text without brackets; missing or empty text gives only a
  // warning.
  if (rows == 1 && cols == 1) {
    bool owned = false;
    wchar_t* text = GetCellClipboardText(area->top, area->left, owned);
    if (text && *text && WindowHooks.calc.copyToClipboard)
      WindowHooks.calc.copyToClipboard(text, false, false);
    else
      CalcWarning();
    if (owned) free(text);
    return;
  }
  const bool rowMajor = options & kOptRowMajorClipboard;
  // Row-major makes one list per row, otherwise one per column: an area of 3 rows and 2 columns
  // gives 3 or 2 lists.
  TClipboard* block = TClipboard2DItems::New(rowMajor ? rows : cols, openBracket, closeBracket,
                                             CClipboardArea::GetClipboardItemCB, area.get(), !rowMajor);
  if (!block || !WindowHooks.calc.copyRecordToClipboard) {
    free(block);
    CalcWarning();
    return;
  }
  WindowHooks.calc.copyRecordToClipboard(block, true, false);
}

// True means the event is dealt with, which includes the refusal on a read-only table. False
// leaves other clipboard kinds and text pastes to the caller.
bool CTableEdit::PasteEvent(TClipboard* clipboard) {
  if (flags & kReadOnly) {
    CalcWarning();
    return true;
  }
  state &= ~kStateTapExtends;
  if (!clipboard) return false;
  if (clipboard->kind == kClipboardSpreadsheet) {
    // Spreadsheet cells come as their values or contents, walked by the spreadsheet.
    if (!WindowHooks.clipboard.spreadsheetForAll) return false;
    if (!WindowHooks.clipboard.spreadsheetForAll(clipboard, PasteCell, this)) CalcWarning();
    flags |= kRepaint;
    return true;
  }
  if (clipboard->kind != kClipboard2D || clipboard->pasteType == kPasteAsText) return false;
  // PasteCell writes as the walk proceeds, so a failed walk may already have changed cells; the
  // repaint is requested either way.
  if (!TClipboard2DItems::ForAll(clipboard, PasteCell, this)) CalcWarning();
  flags |= kRepaint;
  return true;
}

bool CTableEdit::GetTestSystemText(wchar_t*& buffer, long& length, long& capacity, long level) {
  std::unique_ptr<CClipboardArea> area(GetClipboardArea());
  if (!area || HandleCopyArea(area.get())) return true;
  const long rows = area->RowCount(), cols = area->ColCount();
  if (rows == 0 || cols == 0) return true;
  // Copies the text so that an owned one can be freed at once. The flag tells a missing cell from
  // an empty one.
  auto cellText = [&](long r, long c) {
    bool owned = false;
    wchar_t* t = GetCellClipboardText(area->top + r, area->left + c, owned);
    std::wstring s = t ? t : L"";
    const bool present = t != nullptr;
    if (owned) free(t);
    return std::make_pair(present, s);
  };
  std::wstring out;
  if (rows == 1 && cols == 1) {
    out = cellText(0, 0).second;
  } else if (level > 1) {
    for (long r = 0; r < rows; ++r) {
      for (long c = 0; c < cols; ++c) {
        if (c > 0) out += L'\t';
        out += cellText(r, c).second;
      }
      out += L"\r\n";
    }
  } else {
    const bool rowMajor = options & kOptRowMajorClipboard;
    const long lists = rowMajor ? rows : cols, inner = rowMajor ? cols : rows;
    out += openBracket;
    for (long l = 0; l < lists; ++l) {
      out += openBracket;
      for (long k = 0; k < inner; ++k) {
        auto [present, text] = rowMajor ? cellText(l, k) : cellText(k, l);
        // The first missing cell ends its list, so columns of different length give lists of
        // different length.
        if (!present) break;
        out += text + L", ";
      }
      // Cuts the separator after the last value, as in "1, 2, " to "1, 2". A list without values
      // has none to cut, hence the comparison.
      if (out.size() >= 2 && out.compare(out.size() - 2, 2, L", ") == 0) out.resize(out.size() - 2);
      out += closeBracket;
      out += L", ";
    }
    // At least one list was written, since empty areas returned earlier, so two characters can be
    // dropped here.
    out.resize(out.size() - 2);
    out += closeBracket;
  }
  return out.empty() || AddToMallocedString(out.c_str(), buffer, length, capacity);
}
