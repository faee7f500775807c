// The statistics data set: ten fixed data columns and any number of further columns, each a named
// list of at most StatMaxRows packed reals; the sort of a key column with its companions; and the
// scratch record the statistics library's accessors unpack into.
#pragma once

#include <cstddef>
#include <cstdint>

#include "decimal/zqreal.h"
#include "objects/persist/persist.h"

inline constexpr int64_t StatMaxRows = 10000;
inline constexpr long StatFixedCols = 10;
// The further columns a data set may hold (an older file's count above it is refused).
inline constexpr int64_t StatMaxColumns = 10000;

// One data column. The name is a malloc'ed terminated text (count: characters with the
// terminator), null when the column shows its default name; the values are a malloc'ed array.
struct TStatColumn {
  wchar_t *name;
  int64_t nameLength;
  uint64_t *nums;
  int64_t count;

  // Index 1 to count replaces that value, 0 appends; 24 for another index or a full column.
  Errors SetFromReal(int64_t index, const zqreal *value);
  // Index 1 to count inserts before that row, 0 appends; 24 as SetFromReal.
  Errors InsertReal(int64_t index, const zqreal *value);
  // Index 1 to count removes that row, 0 empties the column (values and name); 24 otherwise.
  Errors DeleteReal(int64_t index);
  // Takes an older raw block (format 0: the values; 1: the name as 16-bit units with a 0 unit, then
  // the values) and frees it. A block of more than StatMaxRows values is refused (false) and the
  // column stays as it was.
  bool Load(unsigned char *block, long length, long format);
  // The destination receives copies of the name and the values; false on short memory (the
  // destination is then empty).
  bool Copy(TStatColumn &destination) const;
  // The values replaced by a copy of n packed values; 24 above StatMaxRows, 38 on short memory.
  Errors SetValues(const uint64_t *values, int64_t n);
  // A copy of the text becomes the name; null or empty removes it. False on short memory.
  bool SetName(const wchar_t *text);
  // Frees the values and the name.
  void Clear();
  bool HasName() const { return name != nullptr && name[0] != 0; }
  zqreal Value(int64_t row) const;  // row 0-based

  static constexpr unsigned TypeId = 101;
  static const TPersistedTypeBase *const persisted_type;
};
static_assert(sizeof(TStatColumn) == 32 && offsetof(TStatColumn, nums) == 16, "a column record is 32 bytes");

struct TStatDat {
  TStatColumn data[StatFixedCols];
  TStatColumn *extraData;
  int64_t extraCount;
  // From the owning app's defaults; never stored.
  uint32_t columnLetter;
  uint8_t zeroLast;
  int32_t numberOffset;

  long ColumnCount() const { return StatFixedCols + long(extraCount); }
  // Column index 0-based across the fixed and further columns; null outside the set.
  TStatColumn *Column(long index);
  const TStatColumn *Column(long index) const;
  // The display name: the column's own, else its default (empty for a further column without
  // values or an index outside the set). The text lives until the next call.
  const wchar_t *ColumnName(long index) const;
  // Index of the column whose display name is the text, -1 when none.
  long FindColumn(const wchar_t *text) const;
  // The longest column's count.
  int64_t LongestCount() const;
  // Appends an empty further column; false on short memory.
  bool AddColumn();
  // k 1 to extraCount removes further column k (its values freed); 0 removes every further column.
  void DeleteColumn(long k);
  // Frees every column and the further columns.
  void Clear();
  // Sets the further columns to n empty ones (any old ones freed); false on short memory.
  bool ResizeExtra(int64_t n);

  static constexpr unsigned TypeId = 100;
  static const TPersistedTypeBase *const persisted_type;
};
static_assert(offsetof(TStatDat, extraData) == 320 && sizeof(TStatDat) == 352, "the data set record is 352 bytes");

// Sorts positions first to last of the key array, ascending or descending, applying every swap to
// the present companions. A quicksort around the median of the first, middle and last keys that
// recurses into the smaller part and loops over the larger, so the depth stays near log2 of the
// count; a range still unsorted after twice that many partitions is heap sorted, so that no order of
// the keys (organ pipes among them) makes the sort quadratic.
void StatQuickSort(uint64_t *key, uint64_t *companion1, uint64_t *companion2, int64_t first, int64_t last,
                   bool descending);

// The scratch record of the statistics library's accessors.
struct TTempStat {
  uint16_t *order;
  zqreal x;  // the value (and for pairs the second value at y) an accessor unpacked last
  zqreal y;
  zqreal f;
  int64_t index;

  // The order becomes 0 .. n-1; false on short memory.
  bool MakeOrder(unsigned n);
  void FreeOrder();
  // The swap callback of the sorting routines: swaps entries i and j of the order.
  static void sortswap(void *record, unsigned elementSize, unsigned i, unsigned j);
};
static_assert(StatMaxRows <= 65535, "the 16-bit sort order reaches every row");
