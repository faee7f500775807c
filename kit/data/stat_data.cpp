/*
 * Manages the memory of the data set and sorts its values. Each column owns a malloc'ed name and a
 * malloc'ed array of packed reals, and the data set owns the array of further columns behind the
 * ten fixed ones. Edits of a column count rows from 1 and give 0 a special meaning, while Value
 * and Column count from 0. StatQuickSort works in place on caller arrays through TSortArrays,
 * starting with a quicksort and turning to a heap sort when its partition budget runs out.
 */
#include "kit/data/stat_data.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <utility>

#include "decimal/packed.h"

namespace {

// Grows or shrinks a value array to n values; null for 0. False on short memory (the array kept).
bool Resize(uint64_t *&nums, int64_t n) {
  // Zero is handled apart because realloc to no bytes differs between C libraries, and a null
  // result would look like short memory.
  if (n == 0) {
    free(nums);
    nums = nullptr;
    return true;
  }
  auto *grown = static_cast<uint64_t *>(realloc(nums, size_t(n) * sizeof(uint64_t)));
  if (grown == nullptr) return false;
  nums = grown;
  return true;
}

// A record of the values claims more than a column may hold: refused before it is read.
long ColumnLoadCB(TPersistedTypeBase::TLStage stage, TPersistedTypeBase::TPointerSizePair &,
                  TPersistedTypeBase::TPersistedObject *member, const void *, long size, void *) {
  // At 8 bytes a value, 80000 bytes make 10000 values and pass, while 80008 make 10001 and are
  // refused.
  if (stage == TPersistedTypeBase::LStageMember && member != nullptr &&
      member->member.Offset() == offsetof(TStatColumn, nums) && size / 8 > StatMaxRows)
    return 1;
  return 0;
}

const TPersistedType<2> ColumnType = {
    {TStatColumn::TypeId, sizeof(TStatColumn), 0, 0, nullptr, L"TStatColumn", nullptr, ColumnLoadCB, 2, 0},
    {PersistMember(PersistKey(PersistText, PersistCounted, 1, offsetof(TStatColumn, name)), 0, L"name"),
     PersistMember(PersistKey(PersistPacked, PersistCounted, 2, offsetof(TStatColumn, nums)), 0 | PersistCountLast,
                   L"nums.list")}};

// The column letter, zeroLast and numberOffset are not members of the record; StatBlockLoadCB sets
// them from the block's defaults after a read.
const TPersistedType<2, 1> DatType = {
    {TStatDat::TypeId, sizeof(TStatDat), 0, 0, nullptr, L"TStatDat<Stats2VarConstantsAndTypes::NBCOLS>", nullptr,
     nullptr, 2, 1},
    {PersistMember(PersistKey(PersistStruct, PersistInline, 1, offsetof(TStatDat, data), TStatColumn::TypeId),
                   uint32_t(StatFixedCols), L"data"),
     PersistMember(PersistKey(PersistStruct, PersistCounted, 2, offsetof(TStatDat, extraData), TStatColumn::TypeId),
                   0 | PersistCountLast, L"extraData.list")},
    {&ColumnType}};

}  // namespace

const TPersistedTypeBase *const TStatColumn::persisted_type = &ColumnType;
const TPersistedTypeBase *const TStatDat::persisted_type = &DatType;

zqreal TStatColumn::Value(int64_t row) const {
  // A row outside the column reads as 0, not as an error.
  zqreal r = ZQ_0;
  if (row >= 0 && row < count) fUnpack(nums[row], &r);
  return r;
}

Errors TStatColumn::SetFromReal(int64_t index, const zqreal *value) {
  if (index < 0 || index > count) return ERInvalidInput;
  // The row limit is checked in InsertReal, so a full column still lets its values be replaced.
  if (index == 0) return InsertReal(0, value);
  nums[index - 1] = fPack(value);
  return ERNone;
}

Errors TStatColumn::InsertReal(int64_t index, const zqreal *value) {
  if (index < 0 || index > count || count >= StatMaxRows) return ERInvalidInput;
  if (!Resize(nums, count + 1)) return ERInsufisantMemory;
  // With three values, index 2 gives at = 1: two values move up and the new one lands in nums[1].
  // Index 0 gives at = 3 and moves nothing.
  const int64_t at = index == 0 ? count : index - 1;
  memmove(nums + at + 1, nums + at, size_t(count - at) * sizeof(uint64_t));
  nums[at] = fPack(value);
  ++count;
  return ERNone;
}

Errors TStatColumn::DeleteReal(int64_t index) {
  if (index < 0 || index > count) return ERInvalidInput;
  if (index == 0) {
    Clear();
    return ERNone;
  }
  // With three values, index 2 moves one value, nums[2], down to nums[1]. The array keeps its size
  // until the column is empty, or until the next insert resizes it.
  memmove(nums + index - 1, nums + index, size_t(count - index) * sizeof(uint64_t));
  --count;
  if (count == 0) Resize(nums, 0);
  return ERNone;
}

void TStatColumn::Clear() {
  free(nums);
  nums = nullptr;
  count = 0;
  free(name);
  name = nullptr;
  nameLength = 0;
}

bool TStatColumn::SetName(const wchar_t *text) {
  // The old name goes first, so the text must not be this column's own name, and on short memory
  // the column is left without one.
  free(name);
  name = nullptr;
  nameLength = 0;
  if (text == nullptr || text[0] == 0) return true;
  const size_t n = wcslen(text);
  name = static_cast<wchar_t *>(malloc((n + 1) * sizeof(wchar_t)));
  if (name == nullptr) return false;
  wmemcpy(name, text, n + 1);
  nameLength = int64_t(n + 1);
  return true;
}

Errors TStatColumn::SetValues(const uint64_t *values, int64_t n) {
  if (n < 0 || n > StatMaxRows) return ERInvalidInput;
  uint64_t *fresh = nullptr;
  if (n > 0) {
    // The copy is made before the old array is freed, so short memory leaves the column unchanged
    // and values may point into this same column.
    fresh = static_cast<uint64_t *>(malloc(size_t(n) * sizeof(uint64_t)));
    if (fresh == nullptr) return ERInsufisantMemory;
    memcpy(fresh, values, size_t(n) * sizeof(uint64_t));
  }
  free(nums);
  nums = fresh;
  count = n;
  return ERNone;
}

bool TStatColumn::Copy(TStatColumn &destination) const {
  // The destination is emptied before the source is read, so it must be a different column.
  destination.Clear();
  if (!destination.SetName(name) || destination.SetValues(nums, count) != ERNone) {
    destination.Clear();
    return false;
  }
  return true;
}

bool TStatColumn::Load(unsigned char *block, long length, long format) {
  // A null block or negative length counts as an empty block, which empties the column and
  // succeeds.
  if (length < 0 || block == nullptr) length = 0;
  long at = 0;
  wchar_t *text = nullptr;
  if (format == 1 && length >= 2) {
    // The name ends at its 0 unit; without one, every unit but the last is the name.
    long units = length / 2;
    long end = 0;
    while (end < units && (block[2 * end] | block[2 * end + 1]) != 0) ++end;
    const long nameUnits = end < units ? end : units - 1;
    text = static_cast<wchar_t *>(malloc(sizeof(wchar_t) * size_t(nameUnits + 1)));
    if (text == nullptr) {
      free(block);
      return false;
    }
    // Units are put together low byte first, whatever the size of wchar_t.
    for (long i = 0; i < nameUnits; ++i) text[i] = wchar_t(block[2 * i] | block[2 * i + 1] << 8);
    text[nameUnits] = 0;
    // The values start behind the 0 unit. A block of 14 bytes whose third unit is 0 has a name of
    // two units, so at = 6 and one value of 8 bytes follows. Without a 0 unit, at reaches the end
    // of the last whole unit and no values are read.
    at = 2 * (nameUnits + 1);
  }
  const int64_t n = at < length ? int64_t(length - at) / 8 : 0;
  // Every value must be a packed real, as the struct record's reader and the image reader check.
  bool reals = true;
  for (int64_t i = 0; i < n && reals && n <= StatMaxRows; ++i) {
    uint64_t word;
    // Behind a name the values may start at an address that is not a multiple of 8, so each word
    // is copied out instead of read in place.
    memcpy(&word, block + at + 8 * i, sizeof word);
    reals = fPackedIsWellFormed(word);
  }
  if (n > StatMaxRows || !reals) {
    free(text);
    free(block);
    return false;
  }
  // The old contents go only after the block has passed its checks, which keeps the column intact
  // on a refusal.
  Clear();
  if (text != nullptr && text[0] != 0) {
    // The column takes over this buffer, so it must not be freed here; an empty name is freed
    // instead and the name stays null.
    name = text;
    nameLength = int64_t(wcslen(text) + 1);
  } else {
    free(text);
  }
  if (n > 0) {
    nums = static_cast<uint64_t *>(malloc(size_t(n) * sizeof(uint64_t)));
    if (nums != nullptr) {
      memcpy(nums, block + at, size_t(n) * sizeof(uint64_t));
      count = n;
    }
  }
  free(block);
  return true;
}

TStatColumn *TStatDat::Column(long index) {
  if (index < 0) return nullptr;
  if (index < StatFixedCols) return &data[index];
  // Index 12 is extraData[2]. The pointer is good until the further columns are next added to,
  // deleted or resized.
  return index - StatFixedCols < extraCount ? &extraData[index - StatFixedCols] : nullptr;
}

const TStatColumn *TStatDat::Column(long index) const { return const_cast<TStatDat *>(this)->Column(index); }

const wchar_t *TStatDat::ColumnName(long index) const {
  static wchar_t buffer[40];
  buffer[0] = 0;
  const TStatColumn *c = Column(index);
  if (c == nullptr) return buffer;
  if (c->HasName()) return c->name;
  // Without zeroLast, indices 0 to 9 give 1 to 10 and index 10 gives 11. With it, 0 to 8 give 1 to
  // 9, index 9 gives 0 and index 10 gives 10. The offset is then subtracted, so an offset of 1
  // turns 1 to 10 into 0 to 9.
  long k;
  if (index < StatFixedCols - long(zeroLast))
    k = index + 1;
  else if (index == StatFixedCols - 1)
    k = 0;
  else if (c->count > 0)
    k = zeroLast ? index : index + 1;
  else
    return buffer;
  k -= numberOffset;
  swprintf(buffer, std::size(buffer), L"%lc%ld", wchar_t(columnLetter), k);
  return buffer;
}

long TStatDat::FindColumn(const wchar_t *text) const {
  // Empty text is refused because a further column without a name or values displays an empty name
  // and would match it.
  if (text == nullptr || text[0] == 0) return -1;
  // The first match wins, and a column with its own name no longer answers to its default one.
  for (long i = 0; i < ColumnCount(); ++i)
    if (wcscmp(ColumnName(i), text) == 0) return i;
  return -1;
}

int64_t TStatDat::LongestCount() const {
  int64_t longest = 0;
  for (long i = 0; i < ColumnCount(); ++i) longest = std::max(longest, Column(i)->count);
  return longest;
}

bool TStatDat::AddColumn() {
  // The array may move, which makes earlier pointers to further columns invalid. The columns
  // themselves can be moved as plain bytes, since they hold just pointers and counts.
  auto *grown = static_cast<TStatColumn *>(realloc(extraData, size_t(extraCount + 1) * sizeof(TStatColumn)));
  if (grown == nullptr) return false;
  extraData = grown;
  extraData[extraCount++] = TStatColumn{};
  return true;
}

void TStatDat::DeleteColumn(long k) {
  if (k == 0) {
    ResizeExtra(0);
    return;
  }
  if (k < 1 || k > extraCount) return;
  // The column's own arrays are freed before the move overwrites the pointers to them. Later
  // columns shift down by one index.
  extraData[k - 1].Clear();
  memmove(extraData + k - 1, extraData + k, size_t(extraCount - k) * sizeof(TStatColumn));
  if (--extraCount == 0) {
    free(extraData);
    extraData = nullptr;
  }
}

bool TStatDat::ResizeExtra(int64_t n) {
  // The old columns go first, so short memory leaves the set with no further columns at all.
  for (int64_t i = 0; i < extraCount; ++i) extraData[i].Clear();
  free(extraData);
  extraData = nullptr;
  extraCount = 0;
  if (n <= 0) return true;
  // Zeroed memory makes each new column a valid empty one, with null name and values.
  extraData = static_cast<TStatColumn *>(calloc(size_t(n), sizeof(TStatColumn)));
  if (extraData == nullptr) return false;
  extraCount = n;
  return true;
}

void TStatDat::Clear() {
  for (TStatColumn &c : data) c.Clear();
  ResizeExtra(0);
}

namespace {

// The key array with its companions, every exchange applied to all three.
struct TSortArrays {
  // The arrays belong to the caller; a companion may be null, the key may not.
  uint64_t *key, *companion1, *companion2;
  bool descending;

  void Swap(int64_t i, int64_t j) const {
    std::swap(key[i], key[j]);
    if (companion1 != nullptr) std::swap(companion1[i], companion1[j]);
    if (companion2 != nullptr) std::swap(companion2[i], companion2[j]);
  }
  // Whether key i goes before key j in the order asked for (strictly).
  bool Before(int64_t i, int64_t j) const {
    zqreal a, b;
    fUnpack(key[i], &a);
    fUnpack(key[j], &b);
    // Asking whether the opposite order fails makes the test strict: equal keys are not before
    // each other in either direction, which is what stops the partition scans at keys equal to the
    // pivot.
    return descending ? !fLE(&a, &b) : !fLE(&b, &a);
  }
  // Sifts position at down the heap of first .. first + n - 1 (the last in order at its root).
  void Sift(int64_t first, int64_t at, int64_t n) const {
    for (;;) {
      // Heap positions count from 0 and first is added on access, so the children of position 1
      // are 3 and 4.
      int64_t child = 2 * at + 1;
      if (child >= n) return;
      if (child + 1 < n && Before(first + child, first + child + 1)) ++child;
      if (!Before(first + at, first + child)) return;
      Swap(first + at, first + child);
      at = child;
    }
  }
  // The heap sort of first .. last, for ranges the partitions do not shrink fast enough.
  void HeapSort(int64_t first, int64_t last) const {
    const int64_t n = last - first + 1;
    // Starts at the last position that has a child: for five keys that is position 1, as 2 to 4
    // are leaves.
    for (int64_t i = n / 2 - 1; i >= 0; --i) Sift(first, i, n);
    for (int64_t end = n - 1; end > 0; --end) {
      // The root is the key that goes last, so it takes the end of the range and the heap shrinks
      // by one.
      Swap(first, first + end);
      Sift(first, 0, end);
    }
  }
  void Sort(int64_t first, int64_t last, int depth) const;
};

void TSortArrays::Sort(int64_t first, int64_t last, int depth) const {
  while (first < last) {
    // Each partition uses up one unit, and a recursive call gets what is left, so the budget
    // limits the partitions along one path and not their total.
    if (depth-- <= 0) {
      HeapSort(first, last);
      return;
    }
    // The pivot is the median of the first, middle and last keys, remembered by position.
    int64_t pivotAt = first + (last - first) / 2;
    // These exchanges put the first, middle and last keys in order. Keys 3, 1, 2 become 1, 3, 2
    // and then 1, 2, 3.
    if (Before(pivotAt, first)) Swap(pivotAt, first);
    if (Before(last, pivotAt)) {
      Swap(last, pivotAt);
      if (Before(pivotAt, first)) Swap(pivotAt, first);
    }
    // Afterwards first to j holds keys that do not go after the pivot, and i to last keys that do
    // not go before it. For 1, 2, 3 both scans stop at the 2, and the loop ends with j = 0 and i =
    // 2.
    int64_t i = first, j = last;
    while (i <= j) {
      while (Before(i, pivotAt)) ++i;
      while (Before(pivotAt, j)) --j;
      // The scans have crossed, so an exchange now would put both keys back on the wrong side.
      if (i > j) break;
      Swap(i, j);
      // The pivot follows its key.
      if (pivotAt == i)
        pivotAt = j;
      else if (pivotAt == j)
        pivotAt = i;
      ++i;
      --j;
    }
    // The smaller part by recursion, the larger by the loop.
    if (j - first < last - i) {
      Sort(first, j, depth);
      first = i;
    } else {
      Sort(i, last, depth);
      last = j;
    }
  }
}

}  // namespace

void StatQuickSort(uint64_t *key, uint64_t *companion1, uint64_t *companion2, int64_t first, int64_t last,
                   bool descending) {
  if (key == nullptr || first >= last) return;
  // Both bounds are included: positions 0 to 7 are eight keys, halved three times, which gives a
  // budget of 2 + 3 * 2 = 8.
  int depth = 2;
  for (int64_t n = last - first + 1; n > 1; n /= 2) depth += 2;
  TSortArrays{key, companion1, companion2, descending}.Sort(first, last, depth);
}

bool TTempStat::MakeOrder(unsigned n) {
  // Frees the order of an earlier call, so the member must be null or malloc'ed beforehand. It
  // stays null when n is 0 or memory is short.
  FreeOrder();
  if (n == 0) return true;
  order = static_cast<uint16_t *>(malloc(n * sizeof(uint16_t)));
  if (order == nullptr) return false;
  for (unsigned i = 0; i < n; ++i) order[i] = uint16_t(i);
  return true;
}

void TTempStat::FreeOrder() {
  free(order);
  order = nullptr;
}

void TTempStat::sortswap(void *record, unsigned, unsigned i, unsigned j) {
  // The record must be a TTempStat. Just the row numbers are exchanged; the data they refer to
  // stays in place.
  uint16_t *order = static_cast<TTempStat *>(record)->order;
  std::swap(order[i], order[j]);
}
