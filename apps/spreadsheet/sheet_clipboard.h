// The sheet's block on the calculator clipboard: the copied range's reference text, its shape and
// one entry per copied position (the cell record, its content and its value as object images).
// Pasted into a sheet it brings values, formulas (relative references moved) or formats; walked
// cell by cell it fills the table editors; printed it is a list of the contents.
//
// Blocks come back from settings files, so every reader decodes through DecodeSheetBlock, which
// checks every count, position, text and image against the block's size first.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/spreadsheet/sheet.h"
#include "objects/eval/zqobj.h"
#include "ui/windows/clipboard.h"

namespace spreadsheet {

// The shape after the reference text.
struct TSheetBlockShape {
  uint16_t columns;
  uint16_t rows;
  uint16_t firstRow;
  uint16_t firstColumn;
  uint16_t entries;
  uint16_t pasteFlags;  // written by a paste from the mode byte
};
static_assert(sizeof(TSheetBlockShape) == 12, "the shape is 12 bytes");

// Bits of the paste flags.
enum : uint16_t {
  PasteValues = 0x1,
  PasteFormulas = 0x2,
  PasteFormats = 0x4,
};
// The paste flags of a paste mode: 0 values, 1 formulas, 2 formats, 3 values and formats, 4
// formulas and formats; any other mode values.
uint16_t PasteFlagsOfMode(uint8_t mode);

// Bits of an entry's flags.
enum : uint32_t {
  EntryHasContent = 0x1,
  EntryHasValue = 0x2,
};
inline constexpr uint32_t CellImageSize = 64;
// A copy bigger than this many positions is refused.
inline constexpr long CopyCellLimit = 10000;

// One decoded entry: the record (its content pointer left null) at its position, the content and
// the value (either may hold nothing: the handle's default).
struct TSheetBlockEntry {
  TSpreadsheet::TCell record;
  zqObj content;
  zqObj value;
};

struct TSheetBlock {
  const wchar_t *text = nullptr;  // the reference text, inside the block
  TSheetBlockShape shape{};
  uint32_t shapeAt = 0;  // offset of the shape in the block
  std::vector<TSheetBlockEntry> entries;
};

enum class TSheetBlockRead : uint8_t {
  Ok,
  Unsound,      // a size, count, position or text outside the block, or an image that does not read
  ErrorObject,  // an image that reads back as an error object (or memory ran out)
};
// Decodes a block of the sheet's kind; with objects false the images are only checked.
TSheetBlockRead DecodeSheetBlock(const TClipboard *block, TSheetBlock &out, bool objects);
// Whether a block of the sheet's kind decodes.
bool SheetBlockIsSound(const TClipboard *block);

// A new block of the range r1..r2 by c1..c2 of the sheet (ranges normalised) with the reference
// text given; null when memory runs out or the range is too large.
TClipboard *EncodeSheetBlock(const TSpreadsheet *s, const wchar_t *text, long r1, long c1, long r2, long c2);
// A new block of the entries given, in order (the shape's entry count is theirs); null when
// memory runs out or the block would pass 4 GB.
TClipboard *EncodeSheetEntries(const wchar_t *text, TSheetBlockShape shape,
                               const std::vector<TSheetBlockEntry> &entries);

// Walks a block for a receiver of cell texts: begin, then per column its start, its rows' texts
// (row, column), its end, then the end (the events of TClipboard2DItems). Mode 1 gives the printed
// contents, mode 0 the printed values; a mode above 1 gives true at once. False when the block
// does not decode or a visit stopped the walk, else the last visit's result.
bool SheetBlockForAll(TClipboard *block, TClipboard2DItems::TVisit visit, void *data);

// The block's contents as a list text "{ a, b }" (malloc'ed); null when it does not decode, with
// message 13344 unless quiet.
wchar_t *SpreadsheetGetPasteContentString(TClipboard *block, bool quiet);

// Installs the clipboard's hooks into the sheet's block readers.
void InstallClipboardHooks();

}  // namespace spreadsheet
