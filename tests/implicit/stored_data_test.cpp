// The Implicit app's stored gratings read back within the limits the Numeric Setup and the
// variables keep: a step above 0, a zoom factor above 1, a finite start, an unzoom pair or none;
// and its pair list read back without the pairs that hold a malformed real.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "kit/core/app_record.h"
#include "apps/implicit/implicit_app.h"
#include "decimal/constants.h"
#include "decimal/packed.h"

namespace {

// A grating as it was stored and the same grating as it must be after loading.
struct Case {
  const char *name;
  TGrating stored, loaded;
};

// The reals stand in the order start, step, zoom, unzoom start, unzoom step. A step not above 0
// becomes 0.1 and a zoom not above 1 becomes 2. An unzoom pair with a step of 0 or with one half
// missing becomes two NaNs, while the start is kept.
std::vector<Case> Cases() {
  const zqreal n = ZQ_NaN, tenth = ZQLit("0.1");
  return {
      {"within its limits",
       {ZQLit("-3"), ZQLit("0.5"), ZQLit("4"), ZQ_0, ZQLit("0.2")},
       {ZQLit("-3"), ZQLit("0.5"), ZQLit("4"), ZQ_0, ZQLit("0.2")}},
      {"a step of 0 and a zoom of 1", {ZQ_1, ZQ_0, ZQ_1, n, n}, {ZQ_1, tenth, ZQ_2, n, n}},
      {"a step below 0, a zoom below 1", {ZQ_1, ZQLit("-2"), ZQLit("0.5"), n, n}, {ZQ_1, tenth, ZQ_2, n, n}},
      {"an unzoom step of 0", {ZQ_1, ZQ_1, ZQLit("3"), ZQ_1, ZQ_0}, {ZQ_1, ZQ_1, ZQLit("3"), n, n}},
      {"an unzoom start alone", {ZQ_1, ZQ_1, ZQLit("3"), ZQ_1, n}, {ZQ_1, ZQ_1, ZQLit("3"), n, n}},
  };
}

void ExpectGrating(const TGrating &got, const TGrating &want, const char *name) {
  // Reads the grating as an array of five reals beginning at start, so it relies on these members
  // following each other without gaps.
  const zqreal *g = &got.start, *w = &want.start;
  for (int i = 0; i < 5; ++i) {
    // A NaN equals nothing, not even itself, so an absent value needs its own check.
    if (zqIsNaN(&w[i]))
      EXPECT_TRUE(zqIsNaN(&g[i])) << name << ", real " << i;
    else
      EXPECT_TRUE(zqIsFinite(&g[i]) && fEQ(&g[i], &w[i])) << name << ", real " << i;
  }
}

// The formulas and the pair table are reached through the block, so they are freed before it. Both
// the table and the block must come from malloc or an allocator that free accepts.
void FreeBlock(TApp &record) {
  auto *d = static_cast<TImplicitData *>(record.data);
  d->symb.FreeFormulas();
  free(d->numb.table.data);
  free(d);
}

TEST(ImplicitStoredData, AStructRecordsGratingsAreBroughtWithinTheirLimitsAndItsModeStartsOff) {
  ImplicitAppInstall();
  for (const Case &c : Cases()) {
    auto *d = static_cast<TImplicitData *>(malloc(sizeof(TImplicitData)));
    memcpy(static_cast<void *>(d), &TImplicitData::defaults, sizeof *d);
    d->numb.x = c.stored;
    d->numb.y = c.stored;
    d->numb.mode = 0x600;
    TPersistedTypeBase::TPointerSizePair pair = {d, long(sizeof *d)};
    // The finishing stage is called by itself on a block already filled in, and corrects that
    // block in place.
    TImplicitData::Kit::LoadCB(TPersistedTypeBase::LStageFinish, pair, nullptr, nullptr, 0, nullptr);
    ExpectGrating(d->numb.x, c.loaded, c.name);
    ExpectGrating(d->numb.y, c.loaded, c.name);
    EXPECT_EQ(d->numb.mode, Implicit::NumModeOff) << c.name;
    // A local copy of the app's record carries the block to FreeBlock, so AppImplicit itself is
    // not changed.
    TApp record = AppImplicit;
    record.data = d;
    FreeBlock(record);
  }
}

TEST(ImplicitStoredData, AnOlderRawImagesGratingsAreBroughtWithinTheirLimits) {
  ImplicitAppInstall();
  for (const Case &c : Cases()) {
    std::vector<unsigned char> image(456, 0);
    // The x grating at 264 and the y grating at 368, each real in its 16-byte memory form.
    memcpy(image.data() + 264, &c.stored, sizeof c.stored);
    // Five reals of 16 bytes take 80 bytes: x fills 264 to 343 and y 368 to 447, both inside the
    // image of 456.
    memcpy(image.data() + 368, &c.stored, sizeof c.stored);
    TApp record = AppImplicit;
    record.data = nullptr;
    // This reader supplies the block itself: the record goes in with a null data pointer, and the
    // block is picked up from it after the load.
    ASSERT_TRUE(TImplicitData::Load(0, image.data(), long(image.size()), &record, TImplicitData::RawTag)) << c.name;
    const auto *d = static_cast<const TImplicitData *>(record.data);
    ExpectGrating(d->numb.x, c.loaded, c.name);
    ExpectGrating(d->numb.y, c.loaded, c.name);
    FreeBlock(record);
  }
}

// The pair list [1,2], [bad,3], [4,bad], [5,6] and a lone 7, through either reader: the two whole
// pairs are kept in order.
TEST(ImplicitStoredData, PairsHoldingAMalformedRealAreDroppedByBothReaders) {
  ImplicitAppInstall();
  const auto packed = [](zqreal v) { return fPack(&v); };
  // The word of 1 with its lowest digit above 9.
  const uint64_t bad = packed(ZQ_1) | uint64_t(0xA) << 12;
  // Guards the test's own premise: if this word counted as well formed, its pairs would have to be
  // kept.
  ASSERT_FALSE(fPackedIsWellFormed(bad));
  const uint64_t words[9] = {packed(ZQ_1),       packed(ZQ_2),       bad,
                             packed(ZQLit("3")), packed(ZQLit("4")), bad,
                             packed(ZQLit("5")), packed(ZQLit("6")), packed(ZQLit("7"))};
  // Words 0-1 and 6-7 are the whole pairs. The bad word stands first in 2-3 and second in 4-5, so
  // both places are tried, and word 8 has no partner.
  const uint64_t kept[4] = {words[0], words[1], words[6], words[7]};
  for (bool older : {false, true}) {
    TApp record = AppImplicit;
    record.data = nullptr;
    if (older) {
      // The older form takes two loads into the same record: an empty one first, then the list
      // block with the packed words.
      ASSERT_TRUE(TImplicitData::Load(0, nullptr, 0, &record, 0));
      ASSERT_TRUE(TImplicitData::Load(TImplicitData::Kit::ListBlock, reinterpret_cast<const unsigned char *>(words),
                                      long(sizeof words), &record, 0));
    } else {
      auto *d = static_cast<TImplicitData *>(malloc(sizeof(TImplicitData)));
      memcpy(static_cast<void *>(d), &TImplicitData::defaults, sizeof *d);
      // The table gets a heap copy of the words, because FreeBlock passes it to free and the array
      // here is on the stack.
      d->numb.table.data = static_cast<uint64_t *>(malloc(sizeof words));
      memcpy(d->numb.table.data, words, sizeof words);
      d->numb.table.count = 9;
      record.data = d;
      TPersistedTypeBase::TPointerSizePair pair = {d, long(sizeof *d)};
      TImplicitData::Kit::LoadCB(TPersistedTypeBase::LStageFinish, pair, nullptr, nullptr, 0, nullptr);
    }
    const TTable &t = static_cast<const TImplicitData *>(record.data)->numb.table;
    // A wrong count stops the test here, since the loop below would read past a shorter table.
    ASSERT_EQ(t.count, 4u) << (older ? "older" : "struct");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(t.data[i], kept[i]) << (older ? "older" : "struct") << ", word " << i;
    FreeBlock(record);
  }
}

}  // namespace
