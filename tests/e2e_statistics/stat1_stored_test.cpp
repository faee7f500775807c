// The one-variable app's stored forms: the struct record round trip, out-of-range indices in a
// stored record, and the older numbered parts with their faults (a huge count of further columns,
// plot types and options beyond their tables, a raw image of pointers).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "kit/core/xfer.h"
#include "apps/statistics/stat1_app.h"
#include "calc/core/calc.h"
#include "decimal/constants.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/harness_calc.h"

namespace {

using graphingapp::Value;
using TStats = Stats1VarConstantsAndTypes::TCalcStatistics1Var;

// The block saved and loaded again as the app's file is (the end-of-load stage included).
TStat1Data *RoundTrip(TStat1Data *d) {
  CPersistenceMemoryStream out;
  if (SaveStruct(out, TStat1Data::persisted_type, d, nullptr) != 0) return nullptr;
  CPersistenceMemoryStream in(out.Bytes(), out.Length());
  void *loaded = nullptr;
  if (LoadStruct(in, TStat1Data::persisted_type, loaded, nullptr) != 0) return static_cast<TStat1Data *>(loaded);
  // The finish stage is called by hand on the loaded block, given as a pointer and size pair, so
  // that the tests see the block as it stands after a complete load.
  TPersistedTypeBase::TPointerSizePair pair = {loaded, long(sizeof(TStat1Data))};
  TStat1Data::persisted_type->loadCB(TPersistedTypeBase::LStageFinish, pair, nullptr, nullptr, 0, nullptr);
  return static_cast<TStat1Data *>(loaded);
}

// Releases what the block owns before the block itself, since the formulas, fits and columns can't
// be reached after free. The tests pass it only blocks they loaded themselves, never the one from
// Current(), which belongs to the running app.
void Free(TStat1Data *d) {
  if (d == nullptr) return;
  d->symb.FreeFormulas();
  for (auto &f : d->plot.fit) f.Clear();
  d->numb.dat.Clear();
  free(d);
}

TEST(Stat1Stored, ANewAppsBlockHasItsDefaultsReaped) {
  CCalcFolder folder;
  CCalcHarness h;
  graphingapp::StartAppOfType(h, 2);
  h.RunOnCalc([](CCalc &) {
    TStat1Data *d = TStat1Data::Current();
    ASSERT_NE(d, nullptr);
    EXPECT_NE(d->symb.group[0].flags & FormulaReaped, 0u);
    EXPECT_NE(d->symb.group[0].formulas[0].obj.f, nullptr) << "H1 holds D1 as a formula";
    // Compares addresses, not contents: the block must hold its own text and not point into the
    // shared defaults.
    EXPECT_NE(d->symb.group[0].formulas[0].text, TStat1Data::defaults.symb.group[0].formulas[0].text);
    EXPECT_STREQ(d->symb.FormulaText(0, 0, true), L"D1");
    EXPECT_EQ(d->symb.CheckedMask(), 1u);
  });
  EXPECT_EQ(Value(h, L"ISCHECK(1)"), L"1");
}

TEST(Stat1Stored, TheBlockRoundTripsThroughItsRecord) {
  CCalcFolder folder;
  CCalcHarness h;
  graphingapp::StartAppOfType(h, 2);
  ASSERT_EQ(Value(h, L"D1:={1,2,3,4}"), L"{1,2,3,4}");
  ASSERT_EQ(Value(h, L"D2(-1):=\"AGES\""), L"\"AGES\"");
  // Indices on the home side count from 1 and the stored ones from 0, so the 2 set here and in the
  // next line is expected below as 1 in _fitType and _fitSubType.
  ASSERT_EQ(Value(h, L"H1(3):=2"), L"2");
  ASSERT_EQ(Value(h, L"H1(4):=2"), L"2");
  // Computes the statistics first, so that the memcmp of numb.stats below compares real results.
  ASSERT_EQ(Value(h, L"Do1VStats(H1)"), L"1");
  h.RunOnCalc([](CCalc &) {
    TStat1Data *d = TStat1Data::Current();
    ASSERT_TRUE(d->numb.dat.AddColumn());
    const zqreal nine = ZQLit("9");
    ASSERT_EQ(d->numb.dat.extraData[0].SetFromReal(0, &nine), ERNone);
    TStat1Data *back = RoundTrip(d);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->numb.dat.data[0].count, 4);
    // 32 bytes are the four values of D1 at 8 bytes each.
    EXPECT_EQ(memcmp(back->numb.dat.data[0].nums, d->numb.dat.data[0].nums, 32), 0);
    EXPECT_STREQ(back->numb.dat.data[1].name, L"AGES");
    ASSERT_EQ(back->numb.dat.extraCount, 1);
    EXPECT_EQ(back->numb.dat.extraData[0].nums[0], d->numb.dat.extraData[0].nums[0]);
    EXPECT_EQ(back->plot.fit[0]._fitType, 1);
    EXPECT_EQ(back->plot.fit[0]._fitSubType, 1);
    EXPECT_EQ(memcmp(&back->numb.stats, &d->numb.stats, sizeof(TStats)), 0);
    EXPECT_STREQ(back->symb.FormulaText(0, 0, true), L"D1");
    EXPECT_EQ(back->numb.dat.columnLetter, uint32_t(L'D')) << "the set's own settings come from the defaults";
    Free(back);
  });
}

TEST(Stat1Stored, IndicesBeyondTheirTablesLoadAsZero) {
  CCalcFolder folder;
  CCalcHarness h;
  graphingapp::StartAppOfType(h, 2);
  h.RunOnCalc([](CCalc &) {
    TStat1Data *d = TStat1Data::Current();
    // 15 and 7 lie beyond their tables and must come back as 0, while 9 is a valid type and must
    // survive. The record load resets a bad index, unlike the older parts, which cut it to the
    // last entry.
    d->plot.fit[0]._fitType = 15;
    d->plot.fit[1]._fitSubType = 7;
    d->plot.fit[2]._fitType = 9;
    TStat1Data *back = RoundTrip(d);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->plot.fit[0]._fitType, 0);
    EXPECT_EQ(back->plot.fit[1]._fitSubType, 0);
    EXPECT_EQ(back->plot.fit[2]._fitType, 9);
    Free(back);
  });
}

// An older block 0: the packed fields in their order, with the plot types, options and the count of
// further columns given.
std::vector<unsigned char> OlderPartZero(uint8_t type, uint8_t option, uint32_t further) {
  // The buffer starts larger than the part needs and is trimmed at the end.
  std::vector<unsigned char> bytes(8192);
  XferBytewise x{bytes.data(), XferBytewise::kWrite, bytes.size()};
  TStat1Data d;
  // A bitwise copy shares the pointers of the defaults, so d only serves as a source of field
  // values and is never handed to Free.
  memcpy(static_cast<void *>(&d), &TStat1Data::defaults, sizeof d);
  d.grdata.PackUnpack(x, nullptr, 0);
  uint32_t checked = 1;
  Xfer::Word(x, &checked);
  for (long g = 0; g < 5; ++g) {
    x.ShuffleBlock(4, &d.symb.group[g].brushes[0]);
    uint8_t same = 0;
    x.ShuffleBlock(1, &same);
  }
  // Type and option alternate group by group, after the brushes of all five groups. The part has
  // no field names, so a changed order or size here would shift every later field.
  for (long g = 0; g < 5; ++g) {
    x.ShuffleBlock(1, &type);
    x.ShuffleBlock(1, &option);
  }
  zqreal r = ZQLit("2");
  for (long k = 0; k < 3; ++k) Xfer::Real(x, &r);
  Xfer::Word(x, &further);
  uint16_t analysis = 0;
  uint8_t follow = 0;
  x.ShuffleBlock(2, &analysis);
  x.ShuffleBlock(1, &follow);
  uint64_t packed = 0;
  for (long k = 0; k < 13; ++k) x.ShuffleBlock(8, &packed);
  // Size minus remaining is the number of bytes written, so the part ends exactly after its last
  // field.
  bytes.resize(bytes.size() - size_t(x.remaining));
  return bytes;
}

TEST(Stat1Stored, OlderPlotTypesAndOptionsBeyondTheirTablesAreCut) {
  CCalcFolder folder;
  CCalcHarness h;
  h.RunOnCalc([](CCalc &) {
    const std::vector<unsigned char> part = OlderPartZero(12, 5, 2);
    TApp record = AppStatistics1Var;
    // With no data in the record, Load has to create the block. The record is a local copy, so
    // AppStatistics1Var itself stays unchanged.
    record.data = nullptr;
    ASSERT_TRUE(TStat1Data::Load(0, part.data(), long(part.size()), &record, 96));
    auto *d = static_cast<TStat1Data *>(record.data);
    ASSERT_NE(d, nullptr);
    // Type 12 is cut to 9, and option 5 to 1 in the next check, each the last entry of its table.
    // Groups 0 and 4 stand for both ends of the loop.
    EXPECT_EQ(d->plot.fit[0]._fitType, 9) << "a pie chart";
    EXPECT_EQ(d->plot.fit[4]._fitSubType, 1);
    EXPECT_EQ(d->numb.dat.extraCount, 2);
    // A column part beyond the further columns is refused; one within them loads.
    const unsigned char name[] = {'X', 0, 0, 0};
    // Part 22 lands in extraData[1], so part 23 would need extraData[2], which an extraCount of 2
    // doesn't have.
    EXPECT_TRUE(TStat1Data::Load(22, name, 4, &record, 96));
    EXPECT_STREQ(d->numb.dat.extraData[1].name, L"X");
    EXPECT_FALSE(TStat1Data::Load(23, name, 4, &record, 96));
    Free(d);
  });
}

TEST(Stat1Stored, AHugeCountOfFurtherColumnsRefusesThePartBeforeAllocating) {
  CCalcFolder folder;
  CCalcHarness h;
  h.RunOnCalc([](CCalc &) {
    // Type and option 0 are in range, so only the count, the largest signed 32-bit value, can
    // cause the refusal.
    const std::vector<unsigned char> part = OlderPartZero(0, 0, 0x7FFFFFFF);
    TApp record = AppStatistics1Var;
    record.data = nullptr;
    EXPECT_FALSE(TStat1Data::Load(0, part.data(), long(part.size()), &record, 96));
    // No block is left in the record, so there is nothing to Free.
    EXPECT_EQ(record.data, nullptr);
  });
}

TEST(Stat1Stored, ARawImageGivesNoPointerToTheBlock) {
  CCalcFolder folder;
  CCalcHarness h;
  h.RunOnCalc([](CCalc &) {
    // With every byte 0xFF, any pointer taken over from the image would be non-null, so the null
    // checks below show that Load drops them all.
    std::vector<unsigned char> image(1560, 0xFF);
    TApp record = AppStatistics1Var;
    record.data = nullptr;
    ASSERT_TRUE(TStat1Data::Load(0, image.data(), long(image.size()), &record, TStat1Data::RawVersion));
    auto *d = static_cast<TStat1Data *>(record.data);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(record.version, 96) << "the record takes the current version";
    EXPECT_EQ(d->numb.dat.extraCount, 0);
    EXPECT_EQ(d->numb.dat.extraData, nullptr);
    for (long c = 0; c < 10; ++c) EXPECT_EQ(d->numb.dat.data[c].nums, nullptr);
    for (auto &g : d->symb.group) {
      EXPECT_EQ(g.formulas[0].text, nullptr);
      EXPECT_EQ(g.formulas[1].obj.f, nullptr);
    }
    // The image has all bits set, and 31 is binary 11111: just one bit for each of the five groups
    // remains.
    EXPECT_EQ(d->symb.CheckedMask(), 31u);
    // Free walks the formulas, fits and columns, so it too depends on the image's pointers having
    // been dropped.
    Free(d);
  });
}

}  // namespace
