// The Sequence app driven through the harness: terms from Home and programs, the term cache, the
// definition analysis and its refusals, stores into U1, the older files, and the Numeric and Plot
// views opened by their keys.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "apps/framework/numview/base_num.h"
#include "apps/sequence/sequence_app.h"
#include "apps/sequence/sequence_cache.h"
#include "apps/sequence/sequence_num.h"
#include "apps/sequence/sequence_plot.h"
#include "apps/sequence/sequence_symb.h"
#include "apps/sequence/sequence_terms.h"
#include "decimal/constants.h"
#include "decimal/zq.h"
#include "tests/support/graphing_app_session.h"
#include "ui/events/key_codes.h"

namespace {

using graphingapp::Value;
using Sequence::TSequenceCache;

class SequenceApp : public ::testing::Test {
 protected:
  void SetUp() override { graphingapp::StartAppOfType(h, 7); }
  // Runs steps of entries and their printed results.
  void Steps(std::initializer_list<std::pair<const wchar_t *, const wchar_t *>> steps) {
    for (const auto &[entry, result] : steps) EXPECT_EQ(Value(h, entry), result) << entry;
  }
  TSequenceData *Data() {
    TSequenceData *d = nullptr;
    h.RunOnCalc([&](CCalc &) { d = TSequenceData::Current(); });
    return d;
  }
  CCalcFolder folder;
  CCalcHarness h;
};

TEST_F(SequenceApp, TermsOfRecursiveAndExplicitSequences) {
  Steps({
      {L"U1:={\"U1(N-1)*2\",1}", L"{\"U1(N-1)*2\",1}"},
      {L"U1(5)", L"16"},
      {L"U2:={\"U2(N-1)+U2(N-2)\",1,1}", L"{\"U2(N-1)+U2(N-2)\",1,1}"},
      {L"U2(15)", L"610"},
      {L"U3:={\"N^2\"}", L"{\"N^2\"}"},
      {L"U3(7)", L"49"},
      {L"U1(0)", L"error 24"},
      {L"U1(1.5)", L"error 24"},
      {L"U1(32768)", L"error 24"},
      {L"U4(3)", L"error 64"},
      {L"U0:={\"U0(N-1)+1\",5}", L"{\"U0(N-1)+1\",5}"},
      {L"U0(3)", L"7"},
  });
}

TEST_F(SequenceApp, AForwardGeneralTermGivesTheNextTerm) {
  Steps({{L"U1:={\"U1(N)+1\",1,\"\",1,1}", L"{\"U1(N)+1\",1,\"\",1,1}"}, {L"U1(3)", L"3"}});
  h.RunOnCalc([&](CCalc &) {
    TSequenceData *d = TSequenceData::Current();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Sequence::ShiftOf(*d, 0), 1);
  });
}

TEST_F(SequenceApp, TheCacheAnswersAnEarlierTermWithoutAnEvaluation) {
  Steps({{L"U1:={\"U1(N-1)*2\",1}", L"{\"U1(N-1)*2\",1}"}, {L"U1(5)", L"16"}});
  h.RunOnCalc([&](CCalc &) {
    TSequenceData *d = TSequenceData::Current();
    ASSERT_NE(d, nullptr);
    zqreal v;
    ASSERT_TRUE(d->Cache()->Get(0, 4, &v));
    EXPECT_TRUE(zq::EQ(v, ZQLit("8")));
    // A term written into the cache is what the next request answers.
    const zqreal planted = ZQLit("99");
    d->Cache()->Set(0, 4, planted);
  });
  EXPECT_EQ(Value(h, L"U1(4)"), L"99");
}

TEST(SequenceCache, WindowsShareTheEntriesAndSlide) {
  TSequenceCache c;
  std::memset(static_cast<void *>(&c), 0, sizeof c);
  c.Clear();
  EXPECT_FALSE(c.Set(0, 0, ZQ_1));
  EXPECT_FALSE(c.Set(0, 32768, ZQ_1));
  for (long g = 0; g < 3; ++g)
    for (long i = 1; i <= 70; ++i) ASSERT_TRUE(c.Set(g, i, zq::FromLong(i + 100 * g)));
  EXPECT_EQ(c.capacity, 66);
  // The older windows kept their lowest 66 terms; the newest slid to its latest write.
  EXPECT_EQ(c.GetLargestNonNaN(0), 66);
  EXPECT_EQ(c.GetLargestNonNaN(1), 66);
  EXPECT_EQ(c.GetLargestNonNaN(2), 70);
  zqreal v;
  ASSERT_TRUE(c.Get(1, 1, &v));
  EXPECT_TRUE(zq::EQ(v, ZQLit("101")));
  EXPECT_FALSE(c.Get(2, 4, &v)) << "slid past";
  ASSERT_TRUE(c.Get(2, 5, &v));
  EXPECT_TRUE(zq::EQ(v, ZQLit("205")));
  // A write below the window moves it down.
  ASSERT_TRUE(c.Set(2, 2, ZQ_2));
  ASSERT_TRUE(c.Get(2, 2, &v));
  EXPECT_FALSE(c.Get(2, 3, &v));
  EXPECT_EQ(c.GetLargestNonNaN(2), 67);
  EXPECT_EQ(c.GetLargestNonNaN(5), 0);
}

TEST_F(SequenceApp, SameIndexCyclesAreInvalidAndCannotBeChecked) {
  Steps({
      {L"U1:={\"U1(N)\",1}", L"{\"U1(N)\",1}"},
      {L"CHECK(1)", L"error 64"},
      {L"U1:={\"U1(N)+U1(N-1)\",1}", L"{\"U1(N)+U1(N-1)\",1}"},
      {L"CHECK(1)", L"error 64"},
      {L"U1(3)", L"error 64"},
      {L"U1:={\"U2(N)\",1}", L"{\"U2(N)\",1}"},
      {L"U2:={\"U1(N)\",1}", L"{\"U1(N)\",1}"},
      {L"CHECK(1)", L"error 64"},
      {L"CHECK(2)", L"error 64"},
      {L"U2(4)", L"error 64"},
      {L"U3:={\"U1(N-1)\",1}", L"{\"U1(N-1)\",1}"},
      {L"CHECK(3)", L"error 64"},
      {L"CHECK(10)", L"error 18"},
      {L"CHECK(-1)", L"error 18"},
      {L"CHECK(1.5)", L"error 47"},
      {L"U4:={\"U4(N-1)+1\",1}", L"{\"U4(N-1)+1\",1}"},
      {L"CHECK(4)", L"1"},
      {L"ISCHECK(4)", L"1"},
      {L"U4:={\"U4(N)\",1}", L"{\"U4(N)\",1}"},
      {L"ISCHECK(4)", L"0"},
  });
}

TEST_F(SequenceApp, AFailedTermEndsTheWalkWithItsError) {
  Steps({{L"U1:={\"U1(N-1)+1/(N-3)\",0}", L"{\"U1(N-1)+1/(N-3)\",0}"}});
  const std::wstring e = Value(h, L"U1(5)");
  EXPECT_EQ(e.rfind(L"error", 0), 0u) << e;
  EXPECT_EQ(Value(h, L"U1(2)"), L"-1");
}

TEST_F(SequenceApp, StoresSetTheSlotsAndRefuseWhatTheyCannotHold) {
  Steps({
      {L"U1:={\"N\",1,2,5,1}", L"{\"N\",1,2,5,1}"},
      {L"U1:={\"2*N\",1}", L"{\"2*N\",1}"},
      {L"U1", L"{2*N,1,2,1,0}"},
      {L"U1:={1,2,3,4,5,6}", L"error 24"},
      {L"U1:={\"N\",1,2,1001}", L"error 24"},
      {L"U1:={\"N\",1,\"1+\"}", L"error 24"},
      {L"U1", L"{2*N,1,2,1,0}"},
      {L"U1:={\"2*N\",1,{}}", L"{\"2*N\",1,{}}"},
      {L"U1", L"{2*N,1,\"\",1,0}"},
      {L"U1(COLOR)", L"#FF:24h"},
  });
}

TEST_F(SequenceApp, SettingsOfAFreshApp) {
  Steps({
      {L"Nmin", L"0"},
      {L"Nmax", L"24"},
      {L"Xmin", L"-1.8"},
      {L"Ymax", L"20"},
      {L"Nmin:=5", L"5"},
      {L"Nmin:=0", L"0"},
      {L"Nmin:=-1", L"error 18"},
      {L"Nmin:=2.5", L"error 18"},
      {L"NumStart", L"1"},
  });
}

TEST_F(SequenceApp, RowLabelsNameTheIndexes) {
  Steps({{L"U1:={\"U1(N-1)+1\",1,2,3}", L"{\"U1(N-1)+1\",1,2,3}"}});
  h.RunOnCalc([&](CCalc &) {
    wchar_t buf[32];
    EXPECT_STREQ(Sequence::Symb::TermRowLabel(0, Sequence::Symb::CellFirstLabel, buf, 32), L"U1(3)=");
    EXPECT_STREQ(Sequence::Symb::TermRowLabel(0, Sequence::Symb::CellSecondLabel, buf, 32), L"U1(4)=");
    EXPECT_STREQ(Sequence::Symb::TermRowLabel(0, Sequence::Symb::CellGeneralLabel, buf, 32), L"U1(N)=");
  });
  Steps({{L"U1:={\"U1(N)+1\",1,2,3,1}", L"{\"U1(N)+1\",1,2,3,1}"}});
  h.RunOnCalc([&](CCalc &) {
    wchar_t buf[32];
    EXPECT_STREQ(Sequence::Symb::TermRowLabel(0, Sequence::Symb::CellGeneralLabel, buf, 32), L"U1(N+2)=");
  });
}

TEST_F(SequenceApp, AVersion28ImageLoadsWithStartIndexZeroAndACutOneKeepsItsDefaults) {
  h.RunOnCalc([](CCalc &) {
    std::vector<unsigned char> image(620, 0);
    const zqreal nmax = ZQLit("40");
    memcpy(image.data() + 448, &nmax, sizeof nmax);
    for (const long cut : {620L, 300L, 0L}) {
      TApp record = AppSequence;
      record.data = nullptr;
      ASSERT_TRUE(TSequenceData::Load(0, image.data(), cut, &record, TSequenceData::RawTag));
      auto *d = static_cast<TSequenceData *>(record.data);
      ASSERT_NE(d, nullptr);
      for (long g = 0; g < 10; ++g) EXPECT_EQ(d->StartIndex(g), 0) << g;
      const zqreal &want = cut >= 464 ? nmax : TSequenceData::defaults.plot.nN.upper;
      EXPECT_TRUE(fEQ(&d->plot.nN.upper, &want)) << cut;
      free(d);
    }
  });
}

TEST_F(SequenceApp, TheNumericViewStartsAtTheStartIndexAndDefinesTheCell) {
  Steps({{L"U1:={\"U1(N-1)+U1(N-2)\",1,1}", L"{\"U1(N-1)+U1(N-2)\",1,1}"}, {L"CHECK(1)", L"1"}});
  h.PostKey(K_Num);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    auto *view = dynamic_cast<Sequence::CSequenceNumView *>(BaseNum::Current());
    ASSERT_NE(view, nullptr);
    zqObj::CEvalAccel accel;
    ABCNumView::CVals vals{ZQLit("7"), ZQ_0, ZQ_0, 0};
    const zqreal u7 = view->DepColEval(0, vals, accel);
    EXPECT_TRUE(zq::EQ(u7, ZQLit("13")));
    wchar_t buffer[ABCNumView::kTextCapacity + 1];
    ABCNumView::CTextBundle b(buffer, 0, LONG_MAX, 0);
    b.x = ZQLit("7");
    view->DepColDefn(b);
    EXPECT_STREQ(buffer, L"1,\u20092,\u2009N: \u2026,\u2009\u2026,\u2009U1(N-1)+U1(N-2)");
  });
}

TEST_F(SequenceApp, TheStaircaseIsDrawnInTheSequencesColour) {
  Steps({{L"U1:={\"U1(N-1)*2\",1}", L"{\"U1(N-1)*2\",1}"}, {L"CHECK(1)", L"1"}});
  h.PostKey(K_Plot);
  h.WaitIdle();
  const TPixL p = graphingapp::PixelOf(h, ZQLit("5"), ZQLit("16"));
  ASSERT_GE(p.x, 0);
  EXPECT_EQ(h.Pixel(p.x, p.y) & 0xFFFFFF, 0x0000FFu);
}

}  // namespace
