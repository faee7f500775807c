// The calculator clipboard's block: one malloc'd buffer that the copy commands fill and the paste
// commands read, saved byte for byte with the settings.
//
// A block is a 12-byte header (kind, paste type, total size) followed by data by kind. Texts are
// 32-bit characters with a terminator. A block can come from a settings file, so every reader
// first checks that its recorded size and contents hang together (IsSound) and treats a block
// that does not as empty.
#pragma once

#include <cstddef>
#include <cstdint>

static_assert(sizeof(wchar_t) == 4, "clipboard texts are 32-bit characters");

// Kinds of block.
enum TClipboardKind : uint32_t {
  kClipboardText = 0,         // a plain text
  kClipboardNote = 1,         // a note's memory form: its text, terminator, formatting
  kClipboardSpreadsheet = 2,  // spreadsheet cells, in the spreadsheet's own form
  kClipboardEqw = 3,          // an equation-writer selection: its text, then its serialised tree
  kClipboard2D = 4,           // a block of cell texts (TClipboard2DItems)
};

struct TClipboard {
  uint32_t kind;
  uint8_t pasteType;  // the chosen paste mode (spreadsheet cells and cell blocks)
  uint8_t reserved[3];
  uint32_t size;  // of the whole block, header included

  static constexpr uint32_t kHeaderSize = 12;

  // A new plain-text block holding a copy of text; null for a null text or on short memory.
  static TClipboard *NewText(const wchar_t *text);
  // Whether block's recorded size and contents hang together: a known kind, a size that holds its
  // header, texts terminated inside the block and, for cell blocks, every row within it; a
  // spreadsheet block is checked by the spreadsheet (WindowHooks.clipboard).
  static bool IsSound(const TClipboard *block);

  // The text at the start of the data (plain text, note and equation-writer blocks).
  const wchar_t *DataText() const {
    return reinterpret_cast<const wchar_t *>(reinterpret_cast<const unsigned char *>(this) + kHeaderSize);
  }
  // The block's text form; owned tells whether the caller must free it. Null for a block that is
  // not sound or has no text form.
  wchar_t *GetText(bool &owned);
};
static_assert(sizeof(TClipboard) == TClipboard::kHeaderSize);
static_assert(offsetof(TClipboard, pasteType) == 4 && offsetof(TClipboard, size) == 8);

// A block of cells: rows of cell texts between an opening and a closing character, as a list of
// lists, a matrix or a table selection is copied.
struct TClipboard2DItems : TClipboard {
  uint32_t open;
  uint32_t close;
  uint16_t rows;
  uint8_t columnsAsRows;  // 1: the rows of the block are the columns of the source
  uint8_t reserved2;

  static constexpr uint32_t kHeaderSize = 24;
  // The row count is 16 bits wide: a longer block is refused, never wrapped.
  static constexpr long kMaxRows = UINT16_MAX;

  // Events of ForAll.
  enum : unsigned {
    kLastCell = 0,
    kBegin = 1,
    kRowStart = 2,
    kCell = 4,
    kLastRowEnd = 8,
    kRowEnd = 12,
    kEnd = 16,
  };

  using TCell = const wchar_t *(*)(long column, long row, void *data, bool &owned);
  using TVisit = bool (*)(wchar_t *text, unsigned event, TClipboard *block, void *data, long row, long column);

  // A new block of rows rows whose cells come from cell(c, r) for c = 0, 1, 2... until it returns
  // null (an owned text is freed). Null for a row count outside 0 to kMaxRows, a block beyond the
  // 32-bit size or short memory.
  static TClipboard *New(long rows, wchar_t open, wchar_t close, TCell cell, void *data, bool columnsAsRows);
  // Walks a sound cell block: begin, then for each row its start, its cells and its end, then the
  // end. Cell coordinates are (row, column), swapped when the block's rows are source columns. A
  // visit returning false stops the walk. False when the block is not a sound cell block or a visit
  // stopped it.
  static bool ForAll(TClipboard *block, TVisit visit, void *data);
  // The text form of a cell block, as "[ [ 1, 2 ], [ 3, 4 ] ]"; malloc'ed, null when not sound.
  static wchar_t *GetPasteContentString(TClipboard *block);
};
static_assert(sizeof(TClipboard2DItems) == TClipboard2DItems::kHeaderSize);

class Cwindow;

// What the clipboard needs of the apps above it. Null while that part is missing.
struct TClipboardHooks {
  // The spreadsheet's text of its cells block (malloc'ed), or null.
  wchar_t *(*spreadsheetPasteText)(TClipboard *block, bool forPaste);
  // Whether a spreadsheet block's entries and images lie within it and read back. Without the
  // hook such a block is not sound.
  bool (*spreadsheetIsSound)(const TClipboard *block);
  // Walks a spreadsheet block's cell texts as TClipboard2DItems::ForAll walks a cell block.
  bool (*spreadsheetForAll)(TClipboard *block, TClipboard2DItems::TVisit visit, void *data);
  // Whether a window is the spreadsheet's grid (it offers every paste mode of its cells).
  bool (*isSpreadsheetGrid)(const Cwindow *window);
};
