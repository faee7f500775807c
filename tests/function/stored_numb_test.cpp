// The Function app's stored numeric settings read back within the limits the Numeric Setup and the
// variables keep (the shared graphing kit's load, so every graphing app's): a finite start, a step
// above 0, a zoom factor above 1; and its NumIndep list without the malformed packed reals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "kit/core/app_record.h"
#include "apps/function/function_app.h"
#include "decimal/constants.h"
#include "decimal/packed.h"

namespace {

void FreeBlock(TApp &record) {
  auto *d = static_cast<TFunctionData *>(record.data);
  d->symb.FreeFormulas();
  free(d->numb.table.data);
  free(d);
}

// A start not a number, a step of 0 and a zoom factor of 0.5, with the unzoom start alone: each
// takes the fresh block's value. The list 1, bad, 2, bad, 3 keeps 1, 2, 3 in order.
TEST(FunctionStoredNumb, GratingsAndTheListAreBroughtWithinTheirLimitsByBothReaders) {
  FunctionAppInstall();
  const TGrating stored = {ZQ_NaN, ZQ_0, ZQLit("0.5"), ZQ_1, ZQ_NaN};
  const TGrating &fresh = TFunctionData::defaults.numb.grating;
  const auto packed = [](zqreal v) { return fPack(&v); };
  // The word of 1 with its lowest digit above 9.
  const uint64_t bad = packed(ZQ_1) | uint64_t(0xA) << 12;
  ASSERT_FALSE(fPackedIsWellFormed(bad));
  const uint64_t words[5] = {packed(ZQ_1), bad, packed(ZQ_2), bad, packed(ZQLit("3"))};
  const uint64_t kept[3] = {words[0], words[2], words[4]};
  for (bool older : {false, true}) {
    const char *form = older ? "older" : "struct";
    TApp record = AppFunction;
    record.data = nullptr;
    if (older) {
      // The raw image: the results' reals from RawResultsAt, then the grating, each real in its
      // 16-byte memory form.
      long results = 0;
      auto plot = TFunctionData::defaults.plot;
      plot.EachReal([&](zqreal &) { ++results; });
      std::vector<unsigned char> image(TFunctionData::RawResultsAt + 16 * results + sizeof stored + 4, 0);
      memcpy(image.data() + TFunctionData::RawResultsAt + 16 * results, &stored, sizeof stored);
      ASSERT_TRUE(TFunctionData::Load(0, image.data(), long(image.size()), &record, TFunctionData::RawTag));
      ASSERT_TRUE(TFunctionData::Load(TFunctionData::Kit::ListBlock, reinterpret_cast<const unsigned char *>(words),
                                      long(sizeof words), &record, 0));
    } else {
      auto *d = static_cast<TFunctionData *>(malloc(sizeof(TFunctionData)));
      memcpy(static_cast<void *>(d), &TFunctionData::defaults, sizeof *d);
      d->numb.grating = stored;
      d->numb.table.data = static_cast<uint64_t *>(malloc(sizeof words));
      memcpy(d->numb.table.data, words, sizeof words);
      d->numb.table.count = 5;
      record.data = d;
      TPersistedTypeBase::TPointerSizePair pair = {d, long(sizeof *d)};
      TFunctionData::Kit::LoadCB(TPersistedTypeBase::LStageFinish, pair, nullptr, nullptr, 0, nullptr);
    }
    const auto *d = static_cast<const TFunctionData *>(record.data);
    const zqreal *g = &d->numb.grating.start, *w = &fresh.start;
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(zqIsFinite(&g[i]) && fEQ(&g[i], &w[i])) << form << ", real " << i;
    const TTable &t = d->numb.table;
    ASSERT_EQ(t.count, 3u) << form;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(t.data[i], kept[i]) << form << ", word " << i;
    FreeBlock(record);
  }
}

}  // namespace
