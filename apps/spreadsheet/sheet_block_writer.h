// The writer of result blocks: a function's name in the anchor, a label column under it, a title
// row beside it, then one value column per data set. A code string picks the rows and whether the
// labels and titles are written. The first item produced is the function's value (the anchor's);
// every later one replaces the content of its cell, up to row 10000 and column 702.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apps/spreadsheet/sheet.h"
#include "apps/spreadsheet/sheet_blocks.h"
#include "decimal/zqreal.h"
#include "objects/eval/zqobj.h"

namespace spreadsheet {

inline bool BlockSuccess(Errors e) { return e <= ERInexact; }

// A block function's name, its default code string and the label string of each slot.
struct TBlockKind {
  const wchar_t *name;
  const wchar_t *codes;
  const uint32_t *labels;
};

// Where a block goes and what it writes: the first item is kept as the result.
struct TBlock {
  TSpreadsheet *s = nullptr;
  long row = 0, col = 0;
  TResultCodes codes{};
  const TBlockKind *kind = nullptr;
  zqObj result;
  bool produced = false;
  // Numbers written set the raw-strings format back to unset (the amortization table's rows).
  bool resetRawForNumbers = false;

  // Writes one item (taking the object's reference); a raw item sets the raw-strings format.
  void Put(long r, long c, TZQObj *value, bool raw);
  static TZQObj *Text(const wchar_t *text);
  // The corner, the labels and the titles.
  void Headers(const std::vector<std::wstring> &titles);
  // The values of data set d from its result slots, or its error in each row.
  void Values(long d, Errors error, const zqreal *slots);
  // The function's value: the first item, else the function's name.
  TZQObj *Finish();
};

// The titles of sets data sets of f columns each; the data argument as written (before it was
// evaluated) tells whether they come from a reference.
std::vector<std::wstring> BlockTitles(const TSpreadsheet *s, const TZQObj *written, int layout, long sets, long f);

// A block function's call: the sheet and anchor, the codes, the data.
struct TBlockCall {
  TBlock block;
  std::vector<std::vector<zqreal>> columns;
  int layout = 0;
  long count = 0;
  const TZQObj *written = nullptr;
};

// How the data of a block function may be given.
enum class TDataForm : uint8_t {
  List,          // a list of columns (or of values)
  ListOrValues,  // the same, or every argument a real value of one column
};

// Reads the anchor, the code string (leaving it out of count) and the data; null when the block
// can be written, else the error to return.
TZQObj *StartBlockCall(const TZQObj **args, long &count, const TBlockKind *kind, TDataForm form, TBlockCall &call);

}  // namespace spreadsheet
