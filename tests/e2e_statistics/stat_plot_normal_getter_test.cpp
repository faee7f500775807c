// The normal probability plot over a getter whose app block is not a one-variable app's: the plot
// reads the block through the getter's accessors alone and writes nothing into it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "apps/statistics/stat1_app.h"
#include "kit/data/stat_plot_kinds.h"
#include "decimal/zq.h"
#include "decimal/zqreal.h"

namespace {

constexpr unsigned kRows = 3;

// A getter of kRows values kept at the front of a block that ends where a one-variable block keeps
// its stored statistics, so that a write of them lands just past the block's end.
class CSmallBlockGetter : public ABCStatFitDataGetter {
 public:
  explicit CSmallBlockGetter(unsigned char *block) : block(block) {}
  void *GetAppData() override { return block; }
  TStatGet GetXAccessor() override { return Entry; }
  TStatFreq GetFAccessor() override { return nullptr; }
  TStatGet GetXSortedAccessor() override { return SortedEntry; }
  TStatFreq GetFSortedAccessor() override { return nullptr; }
  long GetCount(long) override { return kRows; }
  bool IsChecked(long) override { return true; }
  bool HasFreq() override { return false; }
  long GetPlotType(long) override { return CStatPlotBaseUI::KindNormal; }
  long GetNbAnalyses() override { return 1; }

  static const zqreal *Entry(const void *temp, const void *data, unsigned, unsigned index) {
    auto *t = static_cast<TTempStat *>(const_cast<void *>(temp));
    std::memcpy(&t->x, static_cast<const unsigned char *>(data) + index * sizeof(zqreal), sizeof(zqreal));
    t->y = t->x;
    return &t->x;
  }
  static const zqreal *SortedEntry(const void *temp, const void *data, unsigned count, unsigned index) {
    const auto *t = static_cast<const TTempStat *>(temp);
    return Entry(temp, data, count, t->order != nullptr ? t->order[index] : index);
  }

  unsigned char *block;
};

std::wstring Printed(const zqreal &v) {
  wchar_t buffer[64] = L"";
  const CStrScaff_NC s{63, buffer, buffer};
  s.Paste(v);
  *s.position = 0;
  return buffer;
}

TEST(StatNormalPlotGetter, AnotherAppsBlockIsReadThroughTheGetterAndNotWritten) {
  // Where a one-variable block keeps its statistics: the small block ends there.
  const auto full = std::make_unique<TStat1Data>();
  const size_t end = size_t(reinterpret_cast<const unsigned char *>(&full->numb.stats) -
                            reinterpret_cast<const unsigned char *>(full.get()));
  ASSERT_GE(end, kRows * sizeof(zqreal));
  const auto block = std::make_unique<unsigned char[]>(end);
  std::memset(block.get(), 0xA5, end);
  const zqreal values[kRows] = {ZQLit("5"), ZQLit("1"), ZQLit("3")};
  std::memcpy(block.get(), values, sizeof values);
  const std::unique_ptr<unsigned char[]> before = std::make_unique<unsigned char[]>(end);
  std::memcpy(before.get(), block.get(), end);

  CStatPlotBaseUI::NormPPData plot(CStatPlotBaseUI::KindNormal, 0, 0xFF,
                                   std::make_unique<CSmallBlockGetter>(block.get()));
  ASSERT_LE(plot.Prepare(false), ERInexact);
  ASSERT_EQ(plot.pairs.size(), size_t(kRows));
  const wchar_t *sorted[] = {L"1", L"3", L"5"};
  const wchar_t *scores[] = {L"\u22120.967421566102", L"0", L"0.967421566102"};
  for (unsigned i = 0; i < kRows; ++i) {
    EXPECT_EQ(Printed(plot.pairs[i].value), sorted[i]) << i;
    EXPECT_EQ(Printed(plot.pairs[i].score), scores[i]) << i;
  }
  EXPECT_EQ(std::memcmp(before.get(), block.get(), end), 0) << "the block is left as it was";
}

}  // namespace
