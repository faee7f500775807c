// The Solve app's older stored layout: the data record as a raw image (tag 32) or a packed stream,
// then the equations and the unknown marks. Every read stays within the block: a block cut short
// keeps the defaults of what it lacks, and the current variable always ends in its terminator.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

#include "apps/solve/solve_app.h"
#include "decimal/constants.h"

namespace {

class SolveOlderBlock : public ::testing::Test {
 protected:
  void SetUp() override {
    SolveAppInstall();
    record = AppSolve;
    record.data = nullptr;
  }
  void TearDown() override {
    if (TSolveData *d = Data()) {
      d->symb.FreeFormulas();
      d->numb.Clear();
      free(d);
    }
  }
  TSolveData *Data() { return static_cast<TSolveData *>(record.data); }
  bool Load(long index, const std::vector<unsigned char> &bytes, int32_t tag) {
    return TSolveData::Load(index, bytes.data(), long(bytes.size()), &record, tag);
  }

  // A raw image: Xmin -5, Xmax 7 and Ymax 9 at their places, the name given (not terminated when it fills
  // its 66 characters), field 3 and page 1.
  static std::vector<unsigned char> RawImage(const std::wstring &name, size_t size = 600) {
    std::vector<unsigned char> b(size, 0);
    const zqreal xmin = ZQLit("-5"), xmax = ZQLit("7"), ymax = ZQLit("9");
    memcpy(b.data(), &xmin, 16);
    memcpy(b.data() + 16, &xmax, 16);
    memcpy(b.data() + 48, &ymax, 16);
    wchar_t text[SolveConstantsAndTypes::Plot::NameRoom] = {};
    wmemcpy(text, name.c_str(), std::min(name.size(), std::size(text)));
    memcpy(b.data() + TSolveData::RawCurrVarAt, text, sizeof text);
    b[TSolveData::RawFieldAt] = 3;
    b[TSolveData::RawPageAt] = 1;
    return b;
  }

  TApp record;
};

TEST_F(SolveOlderBlock, ARawImageGivesTheWindowTheVariableAndTheViewMemory) {
  ASSERT_TRUE(Load(0, RawImage(L"T"), TSolveData::RawTag));
  const TSolveData *d = Data();
  const zqreal xmin = ZQLit("-5"), xmax = ZQLit("7");
  EXPECT_TRUE(fEQ(&d->grdata.r.xX.lower, &xmin));
  EXPECT_TRUE(fEQ(&d->grdata.r.xX.upper, &xmax));
  EXPECT_STREQ(d->plot.cCurrVar, L"T");
  EXPECT_EQ(d->numb.field, 3);
  EXPECT_EQ(d->numb.page, 1);
}

TEST_F(SolveOlderBlock, ANameFillingItsRoomGetsATerminator) {
  ASSERT_TRUE(Load(0, RawImage(std::wstring(66, L'K')), TSolveData::RawTag));
  EXPECT_EQ(wcsnlen(Data()->plot.cCurrVar, 66), 65u);
}

TEST_F(SolveOlderBlock, ABlockCutShortKeepsTheDefaultsOfWhatItLacks) {
  for (size_t size : {size_t(0), size_t(10), size_t(20), size_t(200), size_t(393), size_t(523)}) {
    std::vector<unsigned char> b = RawImage(L"T");
    b.resize(size);
    ASSERT_TRUE(Load(0, b, TSolveData::RawTag)) << size;
    const TSolveData *d = Data();
    const zqreal xmin = size >= 16 ? ZQLit("-5") : TSolveData::defaults.grdata.r.xX.lower;
    const zqreal ymax = size >= 64 ? ZQLit("9") : TSolveData::defaults.grdata.r.yY.upper;
    EXPECT_TRUE(fEQ(&d->grdata.r.xX.lower, &xmin)) << size;
    EXPECT_TRUE(fEQ(&d->grdata.r.yY.upper, &ymax)) << size;
    EXPECT_STREQ(d->plot.cCurrVar, L"A") << "a name the block does not hold whole, " << size;
    EXPECT_EQ(d->numb.field, size > TSolveData::RawFieldAt ? 3 : 0) << size;
  }
  // A packed stream that ends early: everything after stays as it was.
  ASSERT_TRUE(Load(0, std::vector<unsigned char>(12, 0), 0));
  EXPECT_STREQ(Data()->plot.cCurrVar, L"A");
  EXPECT_EQ(memcmp(&Data()->grdata.r.yY, &TSolveData::defaults.grdata.r.yY, sizeof(TRange<zqreal>)), 0);
}

TEST_F(SolveOlderBlock, TheMarksComeInTheirBlockAndOtherBlocksAreRefused) {
  const std::vector<unsigned char> marks = {1, 0, 1};
  ASSERT_TRUE(Load(0, {}, 0));
  ASSERT_TRUE(Load(TSolveData::MarksBlock, marks, 0));
  ASSERT_EQ(Data()->numb.markCount, 3);
  EXPECT_EQ(memcmp(Data()->numb.marks, marks.data(), 3), 0);
  EXPECT_FALSE(Load(TSolveData::RawMarksBlock, marks, 0)) << "block 12 belongs to the raw format";
  EXPECT_FALSE(Load(13, marks, 0));
  EXPECT_FALSE(Load(-1, marks, 0));

  ASSERT_TRUE(Load(0, RawImage(L"T"), TSolveData::RawTag));
  EXPECT_EQ(Data()->numb.markCount, 0) << "a new record starts from the defaults";
  EXPECT_TRUE(Load(TSolveData::MarksBlock, marks, TSolveData::RawTag));
  EXPECT_EQ(Data()->numb.markCount, 0) << "the raw format's block 11 is dropped";
  ASSERT_TRUE(Load(TSolveData::RawMarksBlock, {1, 1}, TSolveData::RawTag));
  EXPECT_EQ(Data()->numb.markCount, 2);
}

TEST_F(SolveOlderBlock, BlocksBeforeTheRecordAreRefused) {
  EXPECT_FALSE(Load(1, {1, 2, 3}, 0));
  EXPECT_FALSE(Load(TSolveData::MarksBlock, {1}, 0));
  EXPECT_EQ(Data(), nullptr);
}

}  // namespace
