// The statistics data set: column operations and their limits, default names, the older column
// blocks, the stored record and the sort with companions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kit/data/stat_data.h"
#include "decimal/constants.h"
#include "decimal/packed.h"
#include "decimal/convert.h"

namespace {

zqreal Int(long v) {
  zqreal r = ZQ_0;
  fi64ToZQ(v, &r);
  return r;
}
// Turns a packed column value back into a plain long, so the tests can compare whole numbers
// instead of packed bits.
long IntOf(uint64_t packed) {
  zqreal r;
  fUnpack(packed, &r);
  long v = 0;
  fZQToInt(&r, v);
  return v;
}
// Only count bounds the loop, so an emptied column, whose nums is null, gives an empty vector
// without the pointer being read.
std::vector<long> Values(const TStatColumn &c) {
  std::vector<long> v;
  for (int64_t i = 0; i < c.count; ++i) v.push_back(IntOf(c.nums[i]));
  return v;
}
// Replaces what the column held: it clears first, then appends one value at a time through
// position 0. The return type must stay void because ASSERT_EQ returns from the function it stands
// in; a failed append therefore ends Fill but not the calling test.
void Fill(TStatColumn &c, const std::vector<long> &values) {
  c.Clear();
  for (long v : values) {
    const zqreal r = Int(v);
    ASSERT_EQ(c.SetFromReal(0, &r), ERNone);
  }
}
// The braces zero every other field, so the set starts with no further columns, no stored names
// and a number offset of 0.
TStatDat EmptySet(wchar_t letter, bool zeroLast) {
  TStatDat d{};
  d.columnLetter = uint32_t(letter);
  d.zeroLast = zeroLast ? 1 : 0;
  return d;
}

TEST(StatColumn, TheLimitHoldsForAppendAndInsertButNotForReplace) {
  TStatColumn c{};
  const zqreal seven = Int(7);
  // Fills the column to its last free row, so the next append and the insert at row 1 both meet
  // the limit.
  for (long i = 0; i < StatMaxRows; ++i) ASSERT_EQ(c.SetFromReal(0, &seven), ERNone);
  EXPECT_EQ(c.SetFromReal(0, &seven), ERInvalidInput);
  EXPECT_EQ(c.InsertReal(1, &seven), ERInvalidInput);
  EXPECT_EQ(c.count, StatMaxRows);
  const zqreal three = Int(3);
  // Positions count from 1, with 0 kept for appending: replacing at StatMaxRows writes
  // nums[StatMaxRows - 1]. The count does not grow, which is why a full column still accepts it.
  EXPECT_EQ(c.SetFromReal(StatMaxRows, &three), ERNone);
  EXPECT_EQ(IntOf(c.nums[StatMaxRows - 1]), 3);
  c.Clear();
}

TEST(StatColumn, IndicesOutsideTheColumnAreRefusedAndChangeNothing) {
  TStatColumn c{};
  Fill(c, {1, 2, 3});
  const zqreal nine = Int(9);
  EXPECT_EQ(c.SetFromReal(4, &nine), ERInvalidInput);  // only 0 appends
  EXPECT_EQ(c.SetFromReal(-1, &nine), ERInvalidInput);
  EXPECT_EQ(c.InsertReal(5, &nine), ERInvalidInput);
  EXPECT_EQ(c.DeleteReal(4), ERInvalidInput);
  EXPECT_EQ(c.DeleteReal(-1), ERInvalidInput);
  EXPECT_EQ(Values(c), (std::vector<long>{1, 2, 3}));
  // An insert puts the value before the one at that position: 9 at position 2 turns 1, 2, 3 into
  // 1, 9, 2, 3. The delete at position 1 then takes off the leading 1.
  EXPECT_EQ(c.InsertReal(2, &nine), ERNone);
  EXPECT_EQ(Values(c), (std::vector<long>{1, 9, 2, 3}));
  EXPECT_EQ(c.DeleteReal(1), ERNone);
  EXPECT_EQ(Values(c), (std::vector<long>{9, 2, 3}));
  c.Clear();
}

TEST(StatColumn, DeletingTheWholeColumnRemovesItsName) {
  TStatDat d = EmptySet(L'D', true);
  Fill(d.data[0], {4, 5});
  ASSERT_TRUE(d.data[0].SetName(L"AGES"));
  EXPECT_STREQ(d.ColumnName(0), L"AGES");
  // Position 0 means the whole column here, where SetFromReal takes it as an append. With the
  // stored name gone as well, ColumnName falls back to the default made from the set's letter, D1.
  EXPECT_EQ(d.data[0].DeleteReal(0), ERNone);
  EXPECT_EQ(d.data[0].count, 0);
  EXPECT_EQ(d.data[0].nums, nullptr);
  EXPECT_STREQ(d.ColumnName(0), L"D1");
  d.Clear();
}

TEST(StatColumn, OlderBlocksLoadTheirNameAndValues) {
  // Format 1: "ABC", a 0 unit, then three values.
  std::vector<unsigned char> bytes = {'A', 0, 'B', 0, 'C', 0, 0, 0};
  for (long v : {4, 5, 6}) {
    const zqreal r = Int(v);
    const uint64_t p = fPack(&r);
    bytes.insert(bytes.end(), reinterpret_cast<const unsigned char *>(&p),
                 reinterpret_cast<const unsigned char *>(&p) + 8);
  }
  // Load gets its own malloc copy rather than the vector's buffer, as the test hands the block
  // over and does not free it afterwards.
  auto *block = static_cast<unsigned char *>(malloc(bytes.size()));
  memcpy(block, bytes.data(), bytes.size());
  TStatColumn c{};
  ASSERT_TRUE(c.Load(block, long(bytes.size()), 1));
  EXPECT_STREQ(c.name, L"ABC");
  EXPECT_EQ(Values(c), (std::vector<long>{4, 5, 6}));

  // Format 0: values only; a stray tail shorter than a value is dropped.
  block = static_cast<unsigned char *>(malloc(20));
  // Skips the 8 name bytes. Of the 20 copied, 16 make the values 4 and 5 and the last 4 are the
  // stray tail. The column still held "ABC" from the load before, so the null name shows that a
  // load replaces the name too.
  memcpy(block, bytes.data() + 8, 20);
  ASSERT_TRUE(c.Load(block, 20, 0));
  EXPECT_EQ(c.name, nullptr);
  EXPECT_EQ(Values(c), (std::vector<long>{4, 5}));

  // A name without its 0 unit takes every unit but the last.
  block = static_cast<unsigned char *>(malloc(6));
  // Three units, X, Y and Z, with no 0 unit among them: the name becomes XY, Z is dropped, and no
  // bytes are left for values.
  memcpy(block, "X\0Y\0Z\0", 6);
  ASSERT_TRUE(c.Load(block, 6, 1));
  EXPECT_STREQ(c.name, L"XY");
  EXPECT_EQ(c.count, 0);
  c.Clear();
}

TEST(StatColumn, AnOlderBlockOfMoreValuesThanAColumnHoldsIsRefused) {
  TStatColumn c{};
  Fill(c, {1, 2});
  // One value too many, in format 0 so that every byte counts towards the values. The refusal must
  // come before the column is touched, since 1 and 2 have to survive it.
  const long length = long(StatMaxRows + 1) * 8;
  auto *block = static_cast<unsigned char *>(calloc(size_t(length), 1));
  EXPECT_FALSE(c.Load(block, length, 0));
  EXPECT_EQ(Values(c), (std::vector<long>{1, 2}));
  c.Clear();
}

TEST(StatDataSet, DefaultNamesFollowTheLetterTheZeroFlagAndTheOffset) {
  TStatDat d = EmptySet(L'D', true);
  const wchar_t *expected[] = {L"D1", L"D2", L"D3", L"D4", L"D5", L"D6", L"D7", L"D8", L"D9", L"D0"};
  for (long i = 0; i < 10; ++i) EXPECT_STREQ(d.ColumnName(i), expected[i]) << i;
  // The new column is number 10 counted from 0 and lives in extraData[0], behind the ten built-in
  // ones.
  ASSERT_TRUE(d.AddColumn());
  EXPECT_STREQ(d.ColumnName(10), L"");  // a further column without values has no name
  Fill(d.extraData[0], {1});
  EXPECT_STREQ(d.ColumnName(10), L"D10");
  EXPECT_STREQ(d.ColumnName(11), L"");
  EXPECT_STREQ(d.ColumnName(-1), L"");
  // Without the flag the number is simply index + 1, so index 9 changes from D0 to D10 and index
  // 10 from D10 to D11.
  d.zeroLast = 0;
  EXPECT_STREQ(d.ColumnName(9), L"D10");
  EXPECT_STREQ(d.ColumnName(10), L"D11");
  // The offset is subtracted from the number: index 0 gives 1 - 1 = 0, then 1 - 2 = -1. With
  // offset 2, index 10 gives 11 - 2 = 9, which is why D9 is found there.
  d.numberOffset = 1;
  EXPECT_STREQ(d.ColumnName(0), L"D0");
  d.numberOffset = 2;
  EXPECT_STREQ(d.ColumnName(0), L"D-1");
  EXPECT_EQ(d.FindColumn(L"D9"), 10);
  d.Clear();
}

TEST(StatDataSet, FurtherColumnsAreAddedAndRemovedByNumber) {
  TStatDat d = EmptySet(L'C', true);
  for (long i = 0; i < 3; ++i) {
    ASSERT_TRUE(d.AddColumn());
    Fill(d.extraData[i], {i + 1});
  }
  EXPECT_EQ(d.ColumnCount(), 13);
  EXPECT_EQ(d.Column(13), nullptr);
  // Counts from 1 among the further columns only: the one holding 2 goes and the one holding 3
  // moves down to extraData[1].
  d.DeleteColumn(2);
  ASSERT_EQ(d.extraCount, 2);
  EXPECT_EQ(Values(d.extraData[1]), (std::vector<long>{3}));
  d.DeleteColumn(3);  // beyond the further columns: nothing
  EXPECT_EQ(d.extraCount, 2);
  EXPECT_EQ(d.LongestCount(), 1);
  // Number 0 removes all further columns at once; the ten built-in ones stay.
  d.DeleteColumn(0);
  EXPECT_EQ(d.ColumnCount(), 10);
  EXPECT_EQ(d.Column(10), nullptr);
  d.Clear();
}

TEST(StatDataSet, TheStoredRecordRoundTripsAndRefusesAnOverfullColumn) {
  TStatDat d = EmptySet(L'D', true);
  Fill(d.data[0], {1, 2, 3});
  ASSERT_TRUE(d.data[2].SetName(L"HEIGHT"));
  ASSERT_TRUE(d.AddColumn());
  Fill(d.extraData[0], {8, 9});
  CPersistenceMemoryStream out;
  ASSERT_EQ(SaveStruct(out, TStatDat::persisted_type, &d, nullptr), 0);
  CPersistenceMemoryStream in(out.Bytes(), out.Length());
  void *loaded = nullptr;
  ASSERT_EQ(LoadStruct(in, TStatDat::persisted_type, loaded, nullptr), 0);
  auto *back = static_cast<TStatDat *>(loaded);
  EXPECT_EQ(Values(back->data[0]), (std::vector<long>{1, 2, 3}));
  EXPECT_STREQ(back->data[2].name, L"HEIGHT");
  ASSERT_EQ(back->extraCount, 1);
  EXPECT_EQ(Values(back->extraData[0]), (std::vector<long>{8, 9}));
  // Two steps: Clear empties the loaded set's columns, then free releases the record that
  // LoadStruct allocated.
  back->Clear();
  free(back);

  // A column record of 10,001 values.
  TStatColumn big{};
  // Built by hand because SetFromReal would refuse the last value. Saving does not check the
  // limit, so the refusal has to come from the load.
  big.nums = static_cast<uint64_t *>(calloc(size_t(StatMaxRows + 1), 8));
  big.count = StatMaxRows + 1;
  CPersistenceMemoryStream bigOut;
  ASSERT_EQ(SaveStruct(bigOut, TStatColumn::persisted_type, &big, nullptr), 0);
  CPersistenceMemoryStream bigIn(bigOut.Bytes(), bigOut.Length());
  void *column = nullptr;
  EXPECT_NE(LoadStruct(bigIn, TStatColumn::persisted_type, column, nullptr), 0);
  // A failed load may still hand back a column; if so, it must keep within the limit and be
  // released here.
  if (column != nullptr) {
    EXPECT_LE(static_cast<TStatColumn *>(column)->count, StatMaxRows);
    static_cast<TStatColumn *>(column)->Clear();
    free(column);
  }
  big.Clear();
  d.Clear();
}

struct TSortCase {
  const char *name;
  std::vector<long> (*make)(long n);
};

std::vector<long> Sorted(long n) {
  std::vector<long> v;
  for (long i = 0; i < n; ++i) v.push_back(i);
  return v;
}
std::vector<long> Reversed(long n) {
  std::vector<long> v;
  for (long i = n; i > 0; --i) v.push_back(i);
  return v;
}
std::vector<long> Equal(long n) { return std::vector<long>(size_t(n), 5); }
// Rises to the middle and falls again: n = 6 gives 0, 1, 2, 3, 2, 1.
std::vector<long> OrganPipe(long n) {
  std::vector<long> v;
  for (long i = 0; i < n; ++i) v.push_back(i < n / 2 ? i : n - i);
  return v;
}
std::vector<long> Scrambled(long n) {
  std::vector<long> v;
  // Starts -50, -9, 32, -28 and stays within -50 to 50, so the longer runs hold negative keys and
  // many duplicates.
  for (long i = 0; i < n; ++i) v.push_back((i * 7919) % 101 - 50);
  return v;
}

TEST(StatQuickSort, SortsEitherWayAndKeepsEveryRowTogether) {
  const TSortCase cases[] = {{"sorted", Sorted},
                             {"reversed", Reversed},
                             {"equal", Equal},
                             {"organ pipe", OrganPipe},
                             {"scrambled", Scrambled}};
  for (const TSortCase &c : cases)
    for (long n : {1L, 2L, 3L, 17L, 1000L, 10000L})
      for (bool descending : {false, true}) {
        const std::vector<long> keys = c.make(n);
        std::vector<uint64_t> key, row, twice;
        for (size_t i = 0; i < keys.size(); ++i) {
          // The row companion records where each key started and the second holds twice that, so
          // after the sort both can be checked against the untouched keys. Equal keys may end in
          // any order.
          zqreal k = Int(keys[i]), r = Int(long(i)), t = Int(2 * long(i));
          key.push_back(fPack(&k));
          row.push_back(fPack(&r));
          twice.push_back(fPack(&t));
        }
        StatQuickSort(key.data(), row.data(), twice.data(), 0, n - 1, descending);
        for (long i = 0; i < n; ++i) {
          const long from = IntOf(row[size_t(i)]);
          ASSERT_EQ(IntOf(key[size_t(i)]), keys[size_t(from)]) << c.name << " n=" << n;
          ASSERT_EQ(IntOf(twice[size_t(i)]), 2 * from) << c.name;
          if (i > 0) {
            const long a = IntOf(key[size_t(i - 1)]), b = IntOf(key[size_t(i)]);
            ASSERT_TRUE(descending ? a >= b : a <= b) << c.name << " n=" << n << " at " << i;
          }
        }
      }
}

TEST(StatQuickSort, AKeyWithoutCompanionsSortsAlone) {
  std::vector<uint64_t> key;
  for (long v : {3, 1, 2}) {
    zqreal r = Int(v);
    key.push_back(fPack(&r));
  }
  // Both bounds are inclusive: 0 to 2 covers all three keys.
  StatQuickSort(key.data(), nullptr, nullptr, 0, 2, false);
  EXPECT_EQ(IntOf(key[0]), 1);
  EXPECT_EQ(IntOf(key[2]), 3);
}

}  // namespace
