/*
 * Turns a range of sheet cells into one flat memory block and reads such blocks back. Encoding
 * gathers an entry per occupied position, then writes header, padded text, shape and, for each
 * entry, a fixed-size record image followed by its optional content and value images. Decoding
 * walks the same layout with one running offset, so a change to the order or padding on one side
 * must be made on the other too. The soundness check, the cell walk and the list text all start
 * from that decoder, and the hooks at the end make them reachable from the clipboard code.
 */
#include "apps/spreadsheet/sheet_clipboard.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <string>

#include "apps/spreadsheet/sheet_refs.h"
#include "apps/spreadsheet/sheet_view.h"
#include "objects/persist/image.h"
#include "objects/print/print.h"
#include "runtime/resfile.h"
#include "ui/windows/calc_state_words.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"
#include "ui/windows/window_hooks.h"

namespace spreadsheet {

namespace {

constexpr uint32_t CharSize = sizeof(wchar_t);
constexpr TStringID DamagedBlockMessage = 13344;

// Rounds up to the next multiple of four: 5 becomes 8, while 8 stays 8.
uint32_t Pad4(uint32_t n) { return (n + 3u) & ~3u; }

void ShowDamaged() {
  if (Desktop != nullptr)
    new CMessageBox(Desktop, CResourceFile::StringFromID(DamagedBlockMessage, 0), nullptr, &ErrorBitmap, nullptr, false,
                    false, 0, 0, nullptr);
}

// Reads one object image at `at` (padded to 4 bytes); the object is kept when keep is set.
TSheetBlockRead ReadImage(const unsigned char *bytes, uint32_t size, uint32_t &at, bool keep, zqObj &out) {
  if (at >= size) return TSheetBlockRead::Unsound;
  long remaining = long(size - at);
  const unsigned char *p = bytes + at;
  zqObj o(NewFromMem2(remaining, p));
  const uint64_t used = uint64_t(p - (bytes + at));
  // An image that consumed nothing, ran past the end or lacks room for its padding is refused
  // before the offset moves. With 6 bytes left, an image of 5 fails, because it pads to 8.
  if (used == 0 || used > size - at || uint64_t(Pad4(uint32_t(used))) > size - at) return TSheetBlockRead::Unsound;
  at += Pad4(uint32_t(used));
  if (o->IsError()) return TSheetBlockRead::ErrorObject;
  if (keep) out = o;
  return TSheetBlockRead::Ok;
}

// The 64-byte image of a record at a position, its content pointer replaced by the entry flags.
void PutCellImage(std::vector<unsigned char> &out, const TSpreadsheet::TCell &record, long row, long col,
                  uint32_t flags) {
  unsigned char image[CellImageSize];
  memcpy(image, &record, CellImageSize);
  // The first 8 bytes hold the content pointer in memory, which would mean nothing in a stored
  // block. They are cleared and the first four carry the entry flags, where the decoder looks for
  // them.
  memset(image, 0, 8);
  memcpy(image, &flags, sizeof flags);
  // The position comes from the arguments and overrides whatever the copied record held.
  const uint16_t position[2] = {uint16_t(row), uint16_t(col)};
  memcpy(image + offsetof(TSpreadsheet::TCell, Row), position, sizeof position);
  memset(image + offsetof(TSpreadsheet::TCell, size) + 2, 0, 2);
  out.insert(out.end(), image, image + CellImageSize);
}

bool PutImage(std::vector<unsigned char> &out, const TZQObj *o) {
  const long n = SaveToMemSize(o);
  if (n <= 0) return false;
  const size_t at = out.size();
  // Growing the buffer may move it, so the write address is taken from data() only afterwards. The
  // zero fill supplies the padding bytes.
  out.resize(at + Pad4(uint32_t(n)), 0);
  SaveToMemRecurse(o, out.data() + at);
  return true;
}

// Texts of the print of an object, as the copy prints them.
std::wstring PrintedText(const TZQObj *o) {
  if (o == nullptr) return L"";
  wchar_t *t = PrintEdit(o);
  std::wstring s = t != nullptr ? t : L"";
  free(t);
  return s;
}

// The copy includes the terminator and belongs to the caller, who releases it with free; null when
// memory runs out.
wchar_t *Duplicate(const std::wstring &text) {
  auto *copy = static_cast<wchar_t *>(malloc((text.size() + 1) * CharSize));
  if (copy != nullptr) wmemcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

}  // namespace

uint16_t PasteFlagsOfMode(uint8_t mode) {
  // The mode is the index, so the order of this table is the numbering of the modes. Mode 4 gives
  // 0x2 | 0x4 = 6.
  static constexpr uint16_t Flags[] = {PasteValues, PasteFormulas, PasteFormats, PasteValues | PasteFormats,
                                       PasteFormulas | PasteFormats};
  return mode < std::size(Flags) ? Flags[mode] : uint16_t(PasteValues);
}

TSheetBlockRead DecodeSheetBlock(const TClipboard *block, TSheetBlock &out, bool objects) {
  out = {};
  if (block == nullptr || block->kind != kClipboardSpreadsheet || block->size < TClipboard::kHeaderSize)
    return TSheetBlockRead::Unsound;
  const auto *bytes = reinterpret_cast<const unsigned char *>(block);
  const uint32_t size = block->size;
  // The reference text, terminated and padded to an even count of characters.
  uint32_t at = TClipboard::kHeaderSize, chars = 0;
  for (;;) {
    if (uint64_t(at) + CharSize > size) return TSheetBlockRead::Unsound;
    uint32_t w;
    memcpy(&w, bytes + at, sizeof w);
    at += CharSize;
    ++chars;
    if (w == 0) break;
  }
  // The terminator is counted in chars, so "A1" makes 3 and one padding character is skipped. The
  // bounds check for the shape below also covers this step.
  if (chars % 2 != 0) at += CharSize;
  // This points into the block and is not a copy, so the decoded result must not outlive the
  // block.
  out.text = reinterpret_cast<const wchar_t *>(bytes + TClipboard::kHeaderSize);
  if (uint64_t(at) + sizeof(TSheetBlockShape) > size) return TSheetBlockRead::Unsound;
  memcpy(&out.shape, bytes + at, sizeof out.shape);
  out.shapeAt = at;
  at += sizeof(TSheetBlockShape);
  const TSheetBlockShape &sh = out.shape;
  // The last row and column are first + count - 1: firstRow 9 with 3 rows ends at row 11. An empty
  // shape is refused first.
  if (sh.columns == 0 || sh.rows == 0 || long(sh.firstRow) + sh.rows - 1 > MaxRows ||
      long(sh.firstColumn) + sh.columns - 1 > MaxCols)
    return TSheetBlockRead::Unsound;
  // When only checking, entries stays empty although shape.entries keeps its count.
  out.entries.reserve(objects ? sh.entries : 0);
  for (long i = 0; i < sh.entries; ++i) {
    if (uint64_t(at) + CellImageSize > size) return TSheetBlockRead::Unsound;
    TSheetBlockEntry entry{};
    uint32_t flags;
    memcpy(&flags, bytes + at, sizeof flags);
    memcpy(&entry.record, bytes + at, CellImageSize);
    // The copied bytes hold the flags in the pointer's place, so the pointer must be nulled before
    // anyone uses the record.
    entry.record.content = nullptr;
    at += CellImageSize;
    const TSpreadsheet::TCell &r = entry.record;
    // Unknown flag bits are refused. The position must lie inside the shape because
    // SheetBlockForAll computes an array index from it without a further test, and the name's last
    // character must be zero so that it ends within its field.
    if ((flags & ~(EntryHasContent | EntryHasValue)) != 0 || r.row() < sh.firstRow ||
        r.row() >= long(sh.firstRow) + sh.rows || r.col() < sh.firstColumn ||
        r.col() >= long(sh.firstColumn) + sh.columns || r.Name[NameRoom - 1] != 0)
      return TSheetBlockRead::Unsound;
    // Content comes before value, in the order the encoder writes them; a missing one takes no
    // bytes.
    if (flags & EntryHasContent)
      if (TSheetBlockRead e = ReadImage(bytes, size, at, objects, entry.content); e != TSheetBlockRead::Ok) return e;
    if (flags & EntryHasValue)
      if (TSheetBlockRead e = ReadImage(bytes, size, at, objects, entry.value); e != TSheetBlockRead::Ok) return e;
    if (objects) out.entries.push_back(std::move(entry));
  }
  return TSheetBlockRead::Ok;
}

bool SheetBlockIsSound(const TClipboard *block) {
  TSheetBlock decoded;
  return DecodeSheetBlock(block, decoded, false) == TSheetBlockRead::Ok;
}

TClipboard *EncodeSheetEntries(const wchar_t *text, TSheetBlockShape shape,
                               const std::vector<TSheetBlockEntry> &entries) {
  // The shape stores the entry count in 16 bits, so more than 65535 entries cannot be represented.
  if (text == nullptr || entries.size() > UINT16_MAX) return nullptr;
  std::vector<unsigned char> out(TClipboard::kHeaderSize, 0);
  const size_t chars = wcslen(text) + 1;
  const size_t padded = chars + chars % 2;
  out.resize(out.size() + padded * CharSize, 0);
  memcpy(out.data() + TClipboard::kHeaderSize, text, chars * CharSize);
  shape.entries = uint16_t(entries.size());
  const auto *shapeBytes = reinterpret_cast<const unsigned char *>(&shape);
  out.insert(out.end(), shapeBytes, shapeBytes + sizeof shape);
  for (const TSheetBlockEntry &e : entries) {
    const bool hasContent = !e.content.IsDefault(), hasValue = !e.value.IsDefault();
    PutCellImage(out, e.record, e.record.row(), e.record.col(),
                 (hasContent ? uint32_t(EntryHasContent) : 0u) | (hasValue ? uint32_t(EntryHasValue) : 0u));
    if ((hasContent && !PutImage(out, e.content.Get())) || (hasValue && !PutImage(out, e.value.Get()))) return nullptr;
    if (out.size() > UINT32_MAX) return nullptr;
  }
  auto *block = static_cast<TClipboard *>(malloc(out.size()));
  if (block == nullptr) return nullptr;
  memcpy(block, out.data(), out.size());
  // The header was left as zero bytes until the total size was known. Paste type 0 makes a new
  // block start in values mode.
  block->kind = kClipboardSpreadsheet;
  block->pasteType = 0;
  block->size = uint32_t(out.size());
  return block;
}

TClipboard *EncodeSheetBlock(const TSpreadsheet *s, const wchar_t *text, long r1, long c1, long r2, long c2) {
  if (s == nullptr || text == nullptr) return nullptr;
  if (r1 > r2) std::swap(r1, r2);
  if (c1 > c2) std::swap(c1, c2);
  // The limit counts positions, occupied or not: 100 by 100 is accepted, 101 by 100 is refused.
  if (r1 < 0 || c1 < 0 || r2 > MaxRows || c2 > MaxCols || (r2 - r1 + 1) * (c2 - c1 + 1) > CopyCellLimit) return nullptr;
  std::vector<TSheetBlockEntry> entries;
  for (long r = r1; r <= r2; ++r)
    for (long c = c1; c <= c2; ++c) {
      const TSpreadsheet::TCell *record;
      zqObj value;
      // Position 0,0 stands for the sheet's own record, which is neither looked up nor evaluated:
      // its content serves as its value too.
      if (r == 0 && c == 0) {
        record = &s->Sheet;
        if (s->Sheet.HasContent()) value.SetTo(s->Sheet.content);
      } else {
        record = s->find(r, c);
        value.SetTo(EvalCell(r, c));
      }
      if (IsNothing(value.Get())) value.SetTo(nullptr);
      // Positions with neither record nor value get no entry, so the block may hold fewer entries
      // than rows times columns. A value without a record travels with the empty cell's record.
      if (record == nullptr && value.IsDefault()) continue;
      if (record == nullptr) record = &TSpreadsheet::EmptyCell;
      TSheetBlockEntry &e = entries.emplace_back();
      e.record = *record;
      // The entry's content handle carries the object, so the record's raw pointer is dropped. The
      // position is set explicitly because the empty cell's record does not carry this one.
      e.record.content = nullptr;
      e.record.Row[0] = uint16_t(r);
      e.record.Row[1] = uint16_t(c);
      if (record->HasContent()) e.content.SetTo(record->content);
      e.value = value;
    }
  return EncodeSheetEntries(text, {uint16_t(c2 - c1 + 1), uint16_t(r2 - r1 + 1), uint16_t(r1), uint16_t(c1), 0, 0},
                            entries);
}

bool SheetBlockForAll(TClipboard *block, TClipboard2DItems::TVisit visit, void *data) {
  if (block == nullptr || visit == nullptr) return false;
  // This comes before decoding, so such a block gives true even if it would not decode.
  if (block->pasteType > 1) return true;
  TSheetBlock b;
  if (DecodeSheetBlock(block, b, true) != TSheetBlockRead::Ok) return false;
  const long columns = b.shape.columns, rows = b.shape.rows;
  std::vector<std::wstring> texts(size_t(columns * rows));
  // Keeps a position without an object, passed to the visitor as null, apart from one whose object
  // prints as empty text.
  std::vector<bool> present(texts.size(), false);
  const bool contents = block->pasteType == 1;
  for (const TSheetBlockEntry &e : b.entries) {
    const zqObj &held = contents ? e.content : e.value;
    if (held.IsDefault()) continue;
    const TZQObj *o = held.Get();
    // Texts are stored row by row. With 3 columns starting at row 2, column 1, the entry at row 3,
    // column 2 lands at 1 * 3 + 1 = 4. If two entries share a position, the later text stands.
    const size_t at = size_t((e.record.row() - b.shape.firstRow) * columns + (e.record.col() - b.shape.firstColumn));
    texts[at] = PrintedText(o);
    present[at] = true;
  }
  wchar_t open[] = L"{", close[] = L"}";
  using Items = TClipboard2DItems;
  if (!visit(open, Items::kBegin, block, data, -1, -1)) return false;
  // The walk goes column by column although storage is by row. Bracket events pass -1 as the row,
  // and cell positions count from 0 within the block. The texts are local, so a visitor must copy
  // what it wants to keep.
  for (long i = 0; i < columns; ++i) {
    if (!visit(open, Items::kRowStart, block, data, -1, i)) return false;
    for (long j = 0; j < rows; ++j) {
      const size_t at = size_t(j * columns + i);
      wchar_t *text = present[at] ? texts[at].data() : nullptr;
      if (!visit(text, j + 1 < rows ? Items::kCell : Items::kLastCell, block, data, j, i)) return false;
    }
    if (!visit(close, i + 1 < columns ? Items::kRowEnd : Items::kLastRowEnd, block, data, -1, i)) return false;
  }
  return visit(close, Items::kEnd, block, data, -1, -1);
}

wchar_t *SpreadsheetGetPasteContentString(TClipboard *block, bool quiet) {
  TSheetBlock b;
  const TSheetBlockRead read = DecodeSheetBlock(block, b, true);
  if (read != TSheetBlockRead::Ok) {
    if (!quiet) ShowDamaged();
    return nullptr;
  }
  std::wstring text = L"{ ";
  bool first = true;
  for (const TSheetBlockEntry &e : b.entries) {
    // Entries that carry only a value are left out, and the separator is written only between
    // contents that were printed.
    if (e.content.IsDefault()) continue;
    if (!first) text.append(CurrentArgSeparator()).append(L" ");
    text += PrintedText(e.content.Get());
    first = false;
  }
  text += L" }";
  return Duplicate(text);
}

void InstallClipboardHooks() {
  WindowHooks.clipboard.spreadsheetPasteText = [](TClipboard *block, bool forPaste) {
    // The hook's flag has the opposite sense to quiet: only a real paste reports a damaged block.
    return SpreadsheetGetPasteContentString(block, !forPaste);
  };
  WindowHooks.clipboard.spreadsheetIsSound = SheetBlockIsSound;
  WindowHooks.clipboard.spreadsheetForAll = SheetBlockForAll;
  WindowHooks.clipboard.isSpreadsheetGrid = [](const Cwindow *window) {
    return dynamic_cast<const CSpreadsheet *>(window) != nullptr;
  };
}

}  // namespace spreadsheet
