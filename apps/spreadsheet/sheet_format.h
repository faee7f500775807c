// The grid's Format menu: choosers that set one format of every selected cell (number format,
// digits, font, colours, alignments, strings shown raw, textbook display), the sheet's value
// cache, and the Name, column width and row height dialogs. Each starts from a summary of the
// selection's formats.
#pragma once

#include <cstdint>

#include "apps/spreadsheet/sheet.h"

namespace spreadsheet {

// A byte of the summary: no cell seen yet, cells that differ, a position without a cell.
inline constexpr uint8_t FormatUnseen = 253, FormatMixed = 254, FormatMissing = 255;
inline constexpr int64_t ColourUnseen = -3, ColourMixed = -2, ColourMissing = -1;

// Bits of TFormatContext::flags.
enum : uint8_t {
  FormatWholeColumns = 0x1,
  FormatWholeRows = 0x2,   // both: the whole sheet
  FormatSingle = 0x4,      // exactly one cell, row or column
  FormatRowHeights = 0x8,  // the size dialog is for row heights
};

// Selection kinds.
enum : int64_t { SelectionCells = 0, SelectionRows = 1, SelectionColumns = 2, SelectionSheet = 3 };

// The selection the Format menu works on and a summary of its formats (the stored two-bit fields
// of parameters 8 to 11, value + 1).
struct TFormatContext {
  TSpreadsheet *sheet;
  uint8_t numberFormat, digits, font, raw, textbook, vAlign, hAlign;
  int64_t fill, text;
  int64_t kind;
  int64_t r1, c1, r2, c2;
  uint8_t flags;
};

// The selection (or the cursor cell) of the sheet and its summary.
TFormatContext FormatContextOf(TSpreadsheet *s);
// Sets parameter param (a TCellParam) to value on every position of the context's selection; an
// unspecified value changes existing cells only, so that no empty cells are made.
void ApplyFormat(const TFormatContext &ctx, long param, long value);
// The Name and size dialogs' work: false (message 32) for a refused name or size.
bool ApplyName(const TFormatContext &ctx, const wchar_t *name);
bool ApplySize(const TFormatContext &ctx, const wchar_t *text);

// Opens the Format menu over the grid's soft key.
void OpenFormat(TSpreadsheet *s, long softKey);

}  // namespace spreadsheet
