// The two-variable app's stored forms: the struct record round trip, indices beyond their tables in
// a stored record, and the older numbered parts (the renumbered formulas of version 45, a huge
// count of further columns, fit types beyond their table, a raw image).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "kit/core/xfer.h"
#include "apps/statistics/stat2_app.h"
#include "calc/core/calc.h"
#include "decimal/constants.h"
#include "objects/eval/zqobj.h"
#include "objects/persist/image.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/harness_calc.h"

namespace {

using graphingapp::Value;
using CAT = Stats2VarConstantsAndTypes;
using TStats = CAT::TCalcStatistics2Var;

// Saves the block through its persisted type into a memory stream and loads a second block from
// the same bytes. A failed save gives null; a failed load gives whatever was loaded so far, which
// is null if nothing was. The caller owns the result and releases it with Free.
TStat2Data *RoundTrip(TStat2Data *d) {
  CPersistenceMemoryStream out;
  if (SaveStruct(out, TStat2Data::persisted_type, d, nullptr) != 0) return nullptr;
  CPersistenceMemoryStream in(out.Bytes(), out.Length());
  void *loaded = nullptr;
  if (LoadStruct(in, TStat2Data::persisted_type, loaded, nullptr) != 0) return static_cast<TStat2Data *>(loaded);
  TPersistedTypeBase::TPointerSizePair pair = {loaded, long(sizeof(TStat2Data))};
  // The finish stage is run by hand once the fields are in, on the loaded block given as a pointer
  // with its size.
  TStat2Data::persisted_type->loadCB(TPersistedTypeBase::LStageFinish, pair, nullptr, nullptr, 0, nullptr);
  return static_cast<TStat2Data *>(loaded);
}

// The block goes back through plain free, which runs no destructors, so the formulas, fits and
// columns it holds must be released first, while d can still be read.
void Free(TStat2Data *d) {
  if (d == nullptr) return;
  d->symb.FreeFormulas();
  for (auto &f : d->plot.fit) f.Clear();
  d->numb.dat.Clear();
  free(d);
}

// The folder is declared before the calculator, so it is built first and outlives it.
class Stat2Stored : public ::testing::Test {
 protected:
  CCalcFolder folder;
  CCalcHarness h;
};

TEST_F(Stat2Stored, AFreshAppPairsC1WithC2InS1Only) {
  graphingapp::StartAppOfType(h, 3);
  EXPECT_EQ(Value(h, L"ISCHECK(1)"), L"1");
  EXPECT_EQ(Value(h, L"ISCHECK(2)"), L"0");
  EXPECT_EQ(Value(h, L"S2(1)"), L"\"\"");
  h.RunOnCalc([](CCalc &) {
    TStat2Data *d = TStat2Data::Current();
    // Analyses count from 0 in the block but from 1 in Home's functions: ISCHECK(1) above and
    // group 0 here are both S1.
    EXPECT_STREQ(d->symb.FormulaText(0, CAT::Indep, true), L"C1");
    EXPECT_STREQ(d->symb.FormulaText(0, CAT::Depen, true), L"C2");
    EXPECT_EQ(d->symb.group[3].extra.markBrush.AsRGB(), 0xFFA500u);
    EXPECT_EQ(d->numb.dat.columnLetter, uint32_t(L'C'));
  });
}

TEST_F(Stat2Stored, TheBlockRoundTripsThroughItsRecord) {
  graphingapp::StartAppOfType(h, 3);
  ASSERT_EQ(Value(h, L"C1:={1,2,3,4,5}"), L"{1,2,3,4,5}");
  ASSERT_EQ(Value(h, L"C2:={2,4,5,4,5}"), L"{2,4,5,4,5}");
  ASSERT_EQ(Value(h, L"C2(-1):=\"WEIGHT\""), L"\"WEIGHT\"");
  // Item 7 counts the marks from 1, so the 4 written here is stored as markType 3, which is what
  // the loaded block must show.
  ASSERT_EQ(Value(h, L"S1(7):=4"), L"4");
  ASSERT_EQ(Value(h, L"Do2VStats(S1)"), L"1");
  h.RunOnCalc([](CCalc &) {
    TStat2Data *d = TStat2Data::Current();
    // A fit type inside the table, set straight into S3, has to survive the trip unchanged,
    // without S3 having any data.
    d->plot.fit[2]._fitType = 9;
    TStat2Data *back = RoundTrip(d);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->numb.dat.data[0].count, 5);
    // The 40 bytes are the five values of C2 at 8 bytes each. The pointers themselves differ, as
    // the loaded block has its own copy.
    EXPECT_EQ(memcmp(back->numb.dat.data[1].nums, d->numb.dat.data[1].nums, 40), 0);
    EXPECT_STREQ(back->numb.dat.data[1].name, L"WEIGHT");
    EXPECT_EQ(memcmp(&back->numb.stats, &d->numb.stats, sizeof(TStats)), 0);
    EXPECT_EQ(back->plot.fit[0].flags1, d->plot.fit[0].flags1);
    EXPECT_EQ(back->plot.fit[2]._fitType, 9);
    EXPECT_EQ(back->symb.group[0].extra.markType, 3u);
    // With means 3 and 4, the products of the deviations sum to 6 and the squared X deviations to
    // 10, so the slope is 0.6 and the intercept 4-0.6*3 = 2.2.
    EXPECT_STREQ(back->symb.FormulaText(0, CAT::FitFormula, true), L"0.6*X+2.2");
    EXPECT_STREQ(back->symb.FormulaText(0, CAT::Depen, true), L"C2");
    EXPECT_EQ(back->plot.fit[0].count, 0) << "prepared values are never stored";
    Free(back);
  });
}

TEST_F(Stat2Stored, FitAndMarkTypesBeyondTheirTablesLoadAsZero) {
  graphingapp::StartAppOfType(h, 3);
  h.RunOnCalc([](CCalc &) {
    TStat2Data *d = TStat2Data::Current();
    // Values on both sides of the limit: 15 has no row in the fit table and must become 0, while
    // 12 has one and must stay. Mark 9 is likewise beyond its table.
    d->plot.fit[0]._fitType = 15;
    d->plot.fit[1]._fitType = 12;
    d->symb.group[2].extra.markType = 9;
    TStat2Data *back = RoundTrip(d);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->plot.fit[0]._fitType, 0);
    EXPECT_EQ(back->plot.fit[1]._fitType, 12);
    EXPECT_EQ(back->symb.group[2].extra.markType, 0u);
    Free(back);
  });
}

// An older packed block 0: the fields in their order, every analysis with the given fit type and
// the count of further columns given.
std::vector<unsigned char> OlderPartZero(uint16_t type, uint32_t further) {
  // The buffer is larger than the part needs; it is cut to the written length at the end.
  std::vector<unsigned char> bytes(8192);
  XferBytewise x{bytes.data(), XferBytewise::kWrite, bytes.size()};
  TStat2Data d;
  // The defaults supply the graph settings, brushes and mark colours that are written below; the
  // other values come from the locals.
  memcpy(static_cast<void *>(&d), &TStat2Data::defaults, sizeof d);
  d.grdata.PackUnpack(x, nullptr, 0);
  // Bits 0 and 1 mark S1 and S2 as checked, so the loaded block must report a mask of 3.
  uint32_t checked = 3;
  Xfer::Word(x, &checked);
  // The packed form has no field names, so the order and width of each write here must match what
  // Load reads; one field too many or too few shifts everything after it.
  for (long g = 0; g < 5; ++g) {
    x.ShuffleBlock(4, &d.symb.group[g].brushes[0]);
    uint8_t same = 0;
    x.ShuffleBlock(1, &same);
    x.ShuffleBlock(4, &d.symb.group[g].extra.markBrush);
    uint32_t mark = 2;
    Xfer::Word(x, &mark);
  }
  for (long g = 0; g < 5; ++g) {
    // A fit that exists but is not the user's: on loading, flags1 must equal HasFit alone.
    uint16_t has = 1, user = 0;
    x.ShuffleBlock(2, &has);
    x.ShuffleBlock(2, &user);
    x.ShuffleBlock(2, &type);
  }
  Xfer::Word(x, &further);
  // The statistics describe analysis 1 and are valid, which the loaded block keeps together in
  // fitinfo as 1 | Valid.
  uint16_t analysis = 1;
  uint8_t valid = 1;
  x.ShuffleBlock(2, &analysis);
  x.ShuffleBlock(1, &valid);
  uint64_t packed = 0;
  for (long k = 0; k < 25; ++k) x.ShuffleBlock(8, &packed);
  // x.remaining is the space not written to, so the vector ends exactly at the last byte and its
  // size can be passed as the part's length.
  bytes.resize(bytes.size() - size_t(x.remaining));
  return bytes;
}

TEST_F(Stat2Stored, AnOlderPackedBlockLoadsFieldByFieldAndCutsItsFitTypes) {
  h.RunOnCalc([](CCalc &) {
    const std::vector<unsigned char> part = OlderPartZero(15, 2);
    TApp record = AppStatistics2Var;
    // Part 0 creates the block and puts it into record.data; the later parts are loaded into that
    // same block.
    record.data = nullptr;
    ASSERT_TRUE(TStat2Data::Load(0, part.data(), long(part.size()), &record, 96));
    auto *d = static_cast<TStat2Data *>(record.data);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->symb.CheckedMask(), 3u);
    for (const auto &f : d->plot.fit) {
      EXPECT_EQ(f._fitType, 0) << "fit type 15 has no row";
      EXPECT_EQ(f.flags1, CAT::Plot::CCalcStatFit::HasFit);
    }
    EXPECT_EQ(d->symb.group[1].extra.markType, 2u);
    EXPECT_EQ(d->numb.stats.fitinfo, 1u | TStats::Valid);
    EXPECT_EQ(d->numb.dat.extraCount, 2);
    // Parts 21 to 30 are the fixed columns, then the further columns; one beyond them is refused.
    const unsigned char name[] = {'X', 0, 0, 0};
    // With 30 as the last fixed column, part 31 is extraData[0] and part 32 extraData[1]. The
    // count of 2 makes 33 the first part without a column.
    EXPECT_TRUE(TStat2Data::Load(32, name, 4, &record, 96));
    EXPECT_STREQ(d->numb.dat.extraData[1].name, L"X");
    EXPECT_FALSE(TStat2Data::Load(33, name, 4, &record, 96));
    Free(d);
  });
}

TEST_F(Stat2Stored, AHugeCountOfFurtherColumnsRefusesThePartBeforeAllocating) {
  h.RunOnCalc([](CCalc &) {
    // Fit type 0 is valid, so the count is what gets this part refused. The record must stay
    // without a block, which also leaves nothing to free.
    const std::vector<unsigned char> part = OlderPartZero(0, 0x7FFFFFFF);
    TApp record = AppStatistics2Var;
    record.data = nullptr;
    EXPECT_FALSE(TStat2Data::Load(0, part.data(), long(part.size()), &record, 96));
    EXPECT_EQ(record.data, nullptr);
  });
}

TEST_F(Stat2Stored, Version45ImagesGiveNoPointerAndTheirFormulasAreRenumbered) {
  h.RunOnCalc([](CCalc &) {
    // Filling the image with 0xFF makes each pointer field in it a non-null garbage value, so a
    // pointer taken over from the image would show in the null checks below.
    std::vector<unsigned char> image(1928, 0xFF);
    // The fit word of S1 at its place: the user-fit bits and the fit type 15 (cut to 0).
    image[360] = 0xFF;
    image[361] = 0x00;
    TApp record = AppStatistics2Var;
    record.data = nullptr;
    ASSERT_TRUE(TStat2Data::Load(0, image.data(), long(image.size()), &record, TStat2Data::RawVersion));
    auto *d = static_cast<TStat2Data *>(record.data);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(record.version, 96) << "the record takes the current version";
    EXPECT_EQ(d->numb.dat.extraData, nullptr);
    for (long c = 0; c < 10; ++c) EXPECT_EQ(d->numb.dat.data[c].nums, nullptr);
    for (auto &g : d->symb.group)
      for (auto &f : g.formulas) EXPECT_EQ(f.text, nullptr);
    // The image's mask has all its bits set; 31 keeps the five that stand for S1 to S5.
    EXPECT_EQ(d->symb.CheckedMask(), 31u);
    EXPECT_EQ(d->plot.fit[0]._fitType, 0);
    EXPECT_EQ(d->plot.fit[0].flags1, 3);
    // Three formulas per analysis: part 3 (S1's third) is its fit, part 4 S2's independent one.
    const zqObj seven(TZQObj::NewReal(7L));
    const zqObj eight(TZQObj::NewReal(8L));
    // SaveToMem hands over a buffer that must be freed, so its bytes are copied into a vector
    // first. The check inside is an EXPECT because an ASSERT needs a function that returns void.
    const auto image_of = [](const TZQObj *o) {
      long size = 0;
      void *buffer = nullptr;
      EXPECT_EQ(SaveToMem(o, &size, &buffer), ERNone);
      std::vector<unsigned char> bytes(static_cast<unsigned char *>(buffer),
                                       static_cast<unsigned char *>(buffer) + size);
      free(buffer);
      return bytes;
    };
    const std::vector<unsigned char> a = image_of(seven.Get()), b = image_of(eight.Get());
    // Part p is formula (p-1)%3 of analysis (p-1)/3: 3 gives the third of S1, and 4 gives the
    // first of S2.
    ASSERT_TRUE(TStat2Data::Load(3, a.data(), long(a.size()), &record, TStat2Data::RawVersion));
    ASSERT_TRUE(TStat2Data::Load(4, b.data(), long(b.size()), &record, TStat2Data::RawVersion));
    EXPECT_STREQ(d->symb.FormulaText(0, CAT::FitFormula, true), L"7");
    // Three formulas per analysis leave no part for a frequency, so that slot has to stay empty.
    EXPECT_EQ(d->symb.group[0].formulas[CAT::Freq].Obj(), nullptr);
    EXPECT_STREQ(d->symb.FormulaText(1, CAT::Indep, true), L"8");
    // Part 16 is the first fixed column.
    const unsigned char name[] = {'Z', 0};
    // Five analyses with three formulas each take parts 1 to 15, which puts the first column at
    // 16.
    EXPECT_TRUE(TStat2Data::Load(16, name, 2, &record, TStat2Data::RawVersion));
    Free(d);
  });
}

}  // namespace
