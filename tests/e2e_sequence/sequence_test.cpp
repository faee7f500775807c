// The Sequence app driven through the harness: terms from Home and programs, the term cache, the
// definition analysis and its refusals, stores into U1, the older files, and the Numeric and Plot
// views opened by their keys.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kit/numview/base_num.h"
#include "apps/sequence/sequence_app.h"
#include "apps/sequence/sequence_cache.h"
#include "apps/sequence/sequence_num.h"
#include "apps/sequence/sequence_plot.h"
#include "apps/sequence/sequence_symb.h"
#include "apps/sequence/sequence_terms.h"
#include "decimal/constants.h"
#include "decimal/zq.h"
#include "tests/e2e_sequence/sequence_fixture.h"
#include "tests/support/graphing_app_session.h"
#include "ui/events/key_codes.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"
#include "runtime/resfile.h"

namespace {

using graphingapp::Value;
using Sequence::TSequenceCache;
using sequencetest::SequenceApp;

// Covers both kinds of definition. A recursive U1 doubles from 1, so U1(5) is 1, 2, 4, 8, 16; U2
// needs two given terms to reach 610 at N = 15; U3 has no given term and is computed straight from
// N. The refusals show the limits on an index: below the start index 1, not whole, or as large as
// 32768 gives error 24, while U4, which has no definition, gives error 64.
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

// The fifth element of the list is the shift. With 1 there, "U1(N)+1" defines the term after N, so
// U1(3) comes out as 1, 2, 3. The same reference with a shift of 0 would be a term that asks for
// itself, which SameIndexCyclesAreInvalidAndCannotBeChecked expects to be refused.
TEST_F(SequenceApp, AForwardGeneralTermGivesTheNextTerm) {
  Steps({{L"U1:={\"U1(N)+1\",1,\"\",1,1}", L"{\"U1(N)+1\",1,\"\",1,1}"}, {L"U1(3)", L"3"}});
  h.RunOnCalc([&](CCalc &) {
    TSequenceData *d = TSequenceData::Current();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Sequence::ShiftOf(*d, 0), 1);
  });
}

// Evaluating U1(5) walks up from the first term and leaves the terms on the way in the cache, so
// U1(4) = 8 can be read there under group 0, the group of U1.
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
  // The definition would give 8; 99 can only have come from the planted entry.
  EXPECT_EQ(Value(h, L"U1(4)"), L"99");
}

// Works on a bare cache without the app. The windows of the sequences in use share a fixed store,
// so each further sequence leaves fewer entries for the others.
TEST(SequenceCache, WindowsShareTheEntriesAndSlide) {
  TSequenceCache c;
  // Zeroes the raw bytes first, so that Clear starts from a known state; the cast to void * tells
  // the compiler that overwriting a class object this way is intended.
  std::memset(static_cast<void *>(&c), 0, sizeof c);
  c.Clear();
  // An index that cannot be cached is refused with false instead of being clamped.
  EXPECT_FALSE(c.Set(0, 0, ZQ_1));
  EXPECT_FALSE(c.Set(0, 32768, ZQ_1));
  // Values are i + 100 * g, so a value read back names both its group and its index: 205 is group
  // 2, index 5. Seventy writes are more than the 66 entries a window has once three groups share
  // the store.
  for (long g = 0; g < 3; ++g)
    for (long i = 1; i <= 70; ++i) ASSERT_TRUE(c.Set(g, i, zq::FromLong(i + 100 * g)));
  EXPECT_EQ(c.capacity, 66);
  // The older windows kept their lowest 66 terms; the newest slid to its latest write.
  EXPECT_EQ(c.GetLargestNonNaN(0), 66);
  EXPECT_EQ(c.GetLargestNonNaN(1), 66);
  // Holding 66 terms up to index 70, this window begins at 70 - 66 + 1 = 5; that is why index 4 is
  // gone below and index 5 still answers.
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
  // The window now covers 2 to 2 + 66 - 1 = 67, so the terms 68 to 70 fell off its upper end.
  // Indexes 3 and 4 lie inside it again but hold no value until they are written.
  EXPECT_EQ(c.GetLargestNonNaN(2), 67);
  // A group that was never written answers 0, which is not a valid index here.
  EXPECT_EQ(c.GetLargestNonNaN(5), 0);
}

// A term that needs itself at the same N can never be computed, whether it asks directly, beside a
// proper earlier reference, or through another sequence as U1 and U2 do here. The fault also
// spreads: U3 refers back to U1(N-1) properly and is still refused, because U1 is invalid. CHECK
// separates a number outside the sequences (error 18) from one that is not whole (error 47). The
// last four steps show that storing an invalid definition takes the check mark off U4.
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

// U1(2) is 0 + 1/(2-3) = -1 and U1(3) divides by zero, so the walk to U1(5) cannot go past 3. Just
// the "error" prefix is compared, which leaves the error's number open. The second request shows
// that the failure does not spoil the terms before it.
TEST_F(SequenceApp, AFailedTermEndsTheWalkWithItsError) {
  Steps({{L"U1:={\"U1(N-1)+1/(N-3)\",0}", L"{\"U1(N-1)+1/(N-3)\",0}"}});
  const std::wstring e = Value(h, L"U1(5)");
  EXPECT_EQ(e.rfind(L"error", 0), 0u) << e;
  EXPECT_EQ(Value(h, L"U1(2)"), L"-1");
}

// The list's order is general term, first term, second term, start index, shift. A shorter list
// puts the start index and the shift back to 1 and 0 but keeps the second term: after
// {"N",1,2,5,1}, storing {"2*N",1} reads back as {2*N,1,2,1,0}. An empty list in a slot clears it.
// Six elements, a start index of 1001 and a text that does not parse are refused, and the
// definition read afterwards is the one from before the refused stores.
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

// The other tests rely on these values, for instance on Ymax = 20 to have U1(5) = 16 in view. Nmin
// takes 0 and 5 but refuses a negative or fractional number with error 18.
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

// The labels follow the definition: with a start index of 3 the two given terms are U1(3) and
// U1(4).
TEST_F(SequenceApp, RowLabelsNameTheIndexes) {
  Steps({{L"U1:={\"U1(N-1)+1\",1,2,3}", L"{\"U1(N-1)+1\",1,2,3}"}});
  h.RunOnCalc([&](CCalc &) {
    wchar_t buf[32];
    EXPECT_STREQ(Sequence::Symb::TermRowLabel(0, Sequence::Symb::CellFirstLabel, buf, 32), L"U1(3)=");
    EXPECT_STREQ(Sequence::Symb::TermRowLabel(0, Sequence::Symb::CellSecondLabel, buf, 32), L"U1(4)=");
    EXPECT_STREQ(Sequence::Symb::TermRowLabel(0, Sequence::Symb::CellGeneralLabel, buf, 32), L"U1(N)=");
  });
  // Now the shift is 1 and a second term is given, so the general term's label names the index it
  // defines, N+2.
  Steps({{L"U1:={\"U1(N)+1\",1,2,3,1}", L"{\"U1(N)+1\",1,2,3,1}"}});
  h.RunOnCalc([&](CCalc &) {
    wchar_t buf[32];
    EXPECT_STREQ(Sequence::Symb::TermRowLabel(0, Sequence::Symb::CellGeneralLabel, buf, 32), L"U1(N+2)=");
  });
}

// Loads a 620-byte image of zeros with just Nmax set, whole and cut short. Load has to accept each
// length, including 0, without reading past the cut. The start index comes out as 0 in each case,
// unlike the 1 of a definition stored today.
TEST_F(SequenceApp, AVersion28ImageLoadsWithStartIndexZeroAndACutOneKeepsItsDefaults) {
  h.RunOnCalc([](CCalc &) {
    std::vector<unsigned char> image(620, 0);
    const zqreal nmax = ZQLit("40");
    memcpy(image.data() + 448, &nmax, sizeof nmax);
    for (const long cut : {620L, 300L, 0L}) {
      // Load gets a copy of the app's record with its data pointer cleared, so the data it creates
      // hangs on the copy and the test frees it below.
      TApp record = AppSequence;
      record.data = nullptr;
      ASSERT_TRUE(TSequenceData::Load(0, image.data(), cut, &record, TSequenceData::RawTag));
      auto *d = static_cast<TSequenceData *>(record.data);
      ASSERT_NE(d, nullptr);
      for (long g = 0; g < 10; ++g) EXPECT_EQ(d->StartIndex(g), 0) << g;
      // The upper limit of N takes up bytes 448 to 463. An image of at least 464 bytes therefore
      // supplies 40, while the cuts at 300 and 0 end before it and must leave the default.
      const zqreal &want = cut >= 464 ? nmax : TSequenceData::defaults.plot.nN.upper;
      EXPECT_TRUE(fEQ(&d->plot.nN.upper, &want)) << cut;
      free(d);
    }
  });
}

// Column 0 is U1, and its seventh term is 1, 1, 2, 3, 5, 8, 13. The cast fails the test if the
// Numeric key opened some other view.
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
    // At x = 7 the general term applies, so the definition shows that formula in full and shortens
    // the two given terms, which play no part in this cell, to an ellipsis.
    view->DepColDefn(b);
    EXPECT_STREQ(buffer, L"1,\u20092,\u2009N: \u2026,\u2009\u2026,\u2009U1(N-1)+U1(N-2)");
  });
}

// The staircase passes through (N, U1(N)), here (5, 16), inside the fresh window. A negative x
// from PixelOf means that the point is not on the view, and it has to be ruled out before the
// pixel is read. The mask drops the top byte, leaving the colour to compare with U1's own.
TEST_F(SequenceApp, TheStaircaseIsDrawnInTheSequencesColour) {
  Steps({{L"U1:={\"U1(N-1)*2\",1}", L"{\"U1(N-1)*2\",1}"}, {L"CHECK(1)", L"1"}});
  h.PostKey(K_Plot);
  h.WaitIdle();
  const TPixL p = graphingapp::PixelOf(h, ZQLit("5"), ZQLit("16"));
  ASSERT_GE(p.x, 0);
  EXPECT_EQ(h.Pixel(p.x, p.y) & 0xFFFFFF, 0x0000FFu);
}

// The terms 0, 1, 1.5, 1.75 ... approach the solution of x = 0.5x + 1, which is 2. The window is
// set before the plot opens and holds the whole path with some room past the fixed point.
TEST_F(SequenceApp, ACobwebClimbsToItsFixedPoint) {
  Steps({{L"U1:={\"0.5*U1(N-1)+1\",0}", L"{\"0.5*U1(N-1)+1\",0}"}, {L"CHECK(1)", L"1"}});
  Steps({{L"Xmin:=-0.5", L"-0.5"}, {L"Xmax:=2.5", L"2.5"}, {L"Ymin:=-0.5", L"-0.5"}, {L"Ymax:=2.5", L"2.5"}});
  OpenPlot(true);
  // Up from (0, 0) to (0, 1), across to (1, 1), up to (1, 1.5), across to (1.5, 1.5) ...
  const std::pair<zqreal, zqreal> path[] = {{ZQLit("0"), ZQLit("0.5")},    {ZQLit("0"), ZQLit("1")},
                                            {ZQLit("0.5"), ZQLit("1")},    {ZQLit("1"), ZQLit("1.25")},
                                            {ZQLit("1.25"), ZQLit("1.5")}, {ZQLit("1.75"), ZQLit("1.8")},
                                            {ZQLit("2"), ZQLit("2")}};
  for (size_t i = 0; i < std::size(path); ++i)
    EXPECT_EQ(PixelAt(path[i].first, path[i].second), 0x0000FFu) << "corner or side " << i;
  // PixelAt answers 0xFFFFFFFF for a point off the view, and that would also differ from the
  // curve's colour. Both points are therefore chosen inside the window.
  EXPECT_NE(PixelAt(ZQLit("0.5"), ZQLit("1.8")), 0x0000FFu) << "off the path";
  EXPECT_NE(PixelAt(ZQLit("2.2"), ZQLit("2.4")), 0x0000FFu) << "past the fixed point";
}

// A step from n to n + 1 runs level at the height of term n and then turns vertical at x = n + 1.
// The points checked follow from this: (2, -0.5) is on the vertical part from 0 down to -1, and
// (4.5, 1) on the level part that leaves 4.
TEST_F(SequenceApp, ATermWithoutAValueBreaksTheStaircaseOnBothSides) {
  // U1(1) = 0, U1(2) = -1, U1(3) divides by zero, U1(4) = 1, U1(5) = 0.5.
  Steps({{L"U1:={\"1/(N-3)\",0}", L"{\"1/(N-3)\",0}"}, {L"CHECK(1)", L"1"}});
  Steps({{L"Xmin:=0", L"0"}, {L"Xmax:=6", L"6"}, {L"Ymin:=-2", L"-2"}, {L"Ymax:=2", L"2"}});
  OpenPlot(false);
  EXPECT_EQ(PixelAt(ZQLit("2"), ZQLit("-0.5")), 0x0000FFu) << "the step from 1 to 2";
  EXPECT_NE(PixelAt(ZQLit("2.5"), ZQLit("-1")), 0x0000FFu) << "no step into 3";
  EXPECT_NE(PixelAt(ZQLit("4"), ZQLit("0.5")), 0x0000FFu) << "no step out of 3";
  EXPECT_EQ(PixelAt(ZQLit("4.5"), ZQLit("1")), 0x0000FFu) << "the step from 4 to 5";
}

// Nmin and Nmax are stored one at a time and neither store is refused for crossing the other, so
// the empty range 5..4 is first noticed when the plot opens.
TEST_F(SequenceApp, AnEmptyNRangeShowsItsMessageInsteadOfAPlot) {
  Steps({{L"U1:={\"N\"}", L"{\"N\"}"}, {L"CHECK(1)", L"1"}, {L"Nmin:=5", L"5"}, {L"Nmax:=4", L"4"}});
  h.PostKey(K_Plot);
  h.WaitIdle();
  std::wstring text;
  h.RunOnCalc([&](CCalc &) {
    if (auto *box = dynamic_cast<CMessageBox *>(Desktop->keyTarget)) text = box->text;
  });
  // Compared with the resource itself, so a changed wording does not break the test. Without a
  // message box on top the text stays empty.
  EXPECT_EQ(text, CResourceFile::StringFromID(0x2610, 0));
}

// Walking or storing 1E13 indexes is out of the question, so the view cuts the upper end of its
// range to LargestPlottedIndex. With U1(N) = N the cobweb's corners lie on the diagonal, and (3,
// 3) shows that the path is still drawn in the curve's colour.
TEST_F(SequenceApp, AHugeNmaxIsDrawnUpToTheLastIndexWithATerm) {
  Steps({{L"U1:={\"U1(N-1)+1\",1}", L"{\"U1(N-1)+1\",1}"}, {L"CHECK(1)", L"1"}, {L"Nmax:=1E13", L"1\u1D0713"}});
  OpenPlot(true);
  plotsession::OnView(h, [&](CPlotUI &view, CPlotSketch &) {
    const TRange<zqreal> r = view.StoredVRange();
    EXPECT_TRUE(zq::EQ(r.upper, zq::FromLong(Sequence::LargestPlottedIndex)));
  });
  EXPECT_EQ(PixelAt(ZQLit("3"), ZQLit("3")), 0x0000FFu);
}

// At the first term a step left leaves the trace where it is and sounds one warning; a step right
// then goes to N = 2, whose term is 2.
TEST_F(SequenceApp, TracingStopsLeftOfTheFirstTermAndStepsRight) {
  Steps({{L"U1:={\"U1(N-1)*2\",1}", L"{\"U1(N-1)*2\",1}"}, {L"CHECK(1)", L"1"}});
  OpenPlot(false);
  // The hook is a plain function pointer, which a lambda with captures cannot become, so the
  // counter has to be static.
  static std::atomic<int> beeps{0};
  void (*saved)() = nullptr;
  h.RunOnCalc([&](CCalc &) {
    saved = WindowHooks.calc.warning;
    WindowHooks.calc.warning = [] { ++beeps; };
  });
  plotsession::OnView(h, [&](CPlotUI &view, CPlotSketch &sketch) {
    view.SetV(ZQ_1);
    sketch.Tracing_LeftRight(-1);
    EXPECT_EQ(beeps.load(), 1);
    EXPECT_TRUE(zq::EQ(view.State().tracingValue, ZQ_1));
    sketch.Tracing_LeftRight(1);
    EXPECT_TRUE(zq::EQ(view.State().tracingValue, ZQ_2));
    EXPECT_TRUE(zq::EQ(view.StrikeY(), ZQ_2));
  });
  // The hook is global to the process: left in place, it would swallow the warnings of later
  // tests. The checks above are EXPECTs, which let the test run on to this line when they fail.
  h.RunOnCalc([&](CCalc &) { WindowHooks.calc.warning = saved; });
}

// The two constants add up to 4294967294, which does not fit 32 bits. With no reference recorded,
// the sequence counts as explicit.
TEST_F(SequenceApp, AnIndexSumThatLeavesThirtyTwoBitsRecordsNoReference) {
  // Without the overflow check the constant wraps to -2 and the term reads as U1(N-2).
  Steps({{L"U1:={\"U1(N+2147483647+2147483647)\",1,1}", L"{\"U1(N+2147483647+2147483647)\",1,1}"}});
  h.RunOnCalc([&](CCalc &) {
    TSequenceData *d = TSequenceData::Current();
    ASSERT_NE(d, nullptr);
    EXPECT_NE(d->symb.group[0].extra.status & Sequence::StatusExplicit, 0);
    // Takes the index expression out of the stored call U1(...) and analyses it alone, to show
    // that the refusal comes from reading the index.
    const Sequence::CEvalNK nk(d->symb.group[0].Formula(Sequence::SlotGeneral).Obj()->Function()->Arg(0), 0);
    EXPECT_FALSE(nk.ok);
  });
}

// Goes the way of a user: the first term and the general term are typed in the Symbolic view, and
// the result is then read in Numeric, in the plot and at Home. CHECK is not called; ISCHECK(1) = 1
// shows that entering the general term turns the sequence on.
TEST_F(SequenceApp, TermsEnteredByKeysShowInTheNumericViewThePlotAndHome) {
  h.PostKey(K_Symb);
  h.WaitIdle();
  h.PostText(L"1");
  h.PostKey(K_Enter);
  h.WaitIdle();
  // Down from the second term to the general term, as many presses as the list needs.
  for (int presses = 0; presses < 6 && CurrentItem() != Sequence::Symb::CellGeneral; ++presses) {
    h.PostKey(K_Down);
    h.WaitIdle();
  }
  // The loop above gives up after a fixed number of presses, so a list that never reaches the cell
  // fails here instead of hanging the test.
  ASSERT_EQ(CurrentItem(), Sequence::Symb::CellGeneral);
  h.PostText(L"U1(N-1)*2");
  h.PostKey(K_Enter);
  h.WaitIdle();
  EXPECT_EQ(Value(h, L"U1"), L"{U1(N-1)*2,1,\"\",1,0}");
  EXPECT_EQ(Value(h, L"ISCHECK(1)"), L"1");
  h.PostKey(K_Num);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    auto *view = dynamic_cast<Sequence::CSequenceNumView *>(BaseNum::Current());
    ASSERT_NE(view, nullptr);
    zqObj::CEvalAccel accel;
    const zqreal u5 = view->DepColEval(0, ABCNumView::CVals{ZQLit("5"), ZQ_0, ZQ_0, 0}, accel);
    EXPECT_TRUE(zq::EQ(u5, ZQLit("16")));
  });
  h.PostKey(K_Plot);
  h.WaitIdle();
  EXPECT_EQ(PixelAt(ZQLit("5"), ZQLit("16")), 0x0000FFu);
  h.PostKey(K_Home);
  h.WaitIdle();
  EXPECT_EQ(Value(h, L"U1(5)"), L"16");
}

}  // namespace

namespace {

// CHECK refuses a sequence without a general term, yet the views must open on it in turn without
// failing. The first term needs no general term, so U1(1) still answers.
TEST_F(SequenceApp, ASequenceWithOnlyAFirstTermOpensEveryView) {
  Steps({{L"U1:={\"\",1}", L"{\"\",1}"}, {L"CHECK(1)", L"error 64"}});
  for (const long key : {K_Num, K_Plot, K_Symb, K_Num, K_Home}) {
    h.PostKey(key);
    h.WaitIdle();
  }
  EXPECT_EQ(Value(h, L"U1(1)"), L"1");
}

}  // namespace

namespace {

// The first entry changes the start index from 1 to 0. Since 0 is not the fresh value, finding it
// again after 1001, -1 and N-1 shows that each of those was refused and left the stored number
// alone.
TEST_F(SequenceApp, TheStartIndexCellTakesAnIntegerUpTo1000) {
  h.PostKey(K_Symb);
  h.WaitIdle();
  for (int presses = 0; presses < 8 && CurrentItem() != Sequence::Symb::CellStart; ++presses) {
    h.PostKey(K_Down);
    h.WaitIdle();
  }
  ASSERT_EQ(CurrentItem(), Sequence::Symb::CellStart);
  const std::pair<const wchar_t *, const wchar_t *> entries[] = {
      {L"0", L"0"}, {L"1001", L"0"}, {L"-1", L"0"}, {L"N-1", L"0"}};
  for (const auto &[text, n0] : entries) {
    h.PostText(text);
    h.PostKey(K_Enter);
    h.WaitIdle();
    // A refused entry leaves its editor or a message up: both close.
    while (CurrentItem() == Sequence::Symb::CellStart && !EditorClosed()) {
      h.PostKey(K_Esc);
      h.WaitIdle();
    }
    h.RunOnCalc([&](CCalc &) { EXPECT_EQ(std::to_wstring(TSequenceData::Current()->StartIndex(0)), n0) << text; });
  }
}

}  // namespace

namespace {

// The stored type is set before the page opens, to show that the page reads it. The page's handler
// is then called directly with the events that a choice and a reset would bring.
TEST_F(SequenceApp, PlotSetupChoosesTheStaircaseOrTheCobweb) {
  h.RunOnCalc([&](CCalc &) { TSequenceData::Current()->plot.nSeqPlotType = 1; });
  h.PostKey(KS_Plot);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    auto *d = dynamic_cast<Cdialog *>(Desktop->keyTarget);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->live, nullptr);
    EXPECT_EQ(d->live->chooseValues[0], 1) << "the page shows the stored type";
    TDialogEventCallBack cb{};
    cb.chooseValue = 0;
    // The last argument carries the field's number from bit 8 upwards, which is how the handler
    // knows which field changed.
    d->def->handler(d, kDlgEvValueChanged, &cb, long(kFieldChoose) << 8);
    EXPECT_EQ(TSequenceData::Current()->plot.nSeqPlotType, 0u);
    cb.chooseValue = 1;
    d->def->handler(d, kDlgEvValueChanged, &cb, long(kFieldChoose) << 8);
    EXPECT_EQ(TSequenceData::Current()->plot.nSeqPlotType, 1u);
    TDialogEventCallBack reset{};
    // The reset arrives while the type is 1, so the 0 that follows is its doing. It leaves Nmax at
    // the fresh 24.
    d->def->handler(d, kDlgEvUserReset, &reset, 0);
    EXPECT_EQ(TSequenceData::Current()->plot.nSeqPlotType, 0u);
  });
  EXPECT_EQ(Value(h, L"Nmax"), L"24");
}

}  // namespace

namespace {

// Error 68 comes from the limit on nested requests, which stops the chain before the stack runs
// out. The last two steps show that the count is unwound after the failure: an ordinary definition
// works again at once.
TEST_F(SequenceApp, ATermThatAsksForItselfOutOfSightEndsAtTheNestingLimit) {
  // The analysis cannot see the request inside the text: each term asks for U1(5) again.
  Steps({{L"N:=5", L"5"},
         {L"U1:={\"EXPR(\\\"U1(N)\\\")\",\"\",\"\",0}", L"{\"EXPR(\"\"U1(N)\"\")\",\"\",\"\",0}"},
         {L"U1(5)", L"error 68"},
         {L"U1:={\"N+1\"}", L"{\"N+1\"}"},
         {L"U1(5)", L"6"}});
}

}  // namespace

namespace {

// The keys offered while editing the general term fit the definition: with no shift they type the
// two terms before N.
TEST_F(SequenceApp, TheGeneralTermsKeysTypeTheNameAndTheEarlierIndexes) {
  h.PostKey(K_Symb);
  h.WaitIdle();
  for (int presses = 0; presses < 6 && CurrentItem() != Sequence::Symb::CellGeneral; ++presses) {
    h.PostKey(K_Down);
    h.WaitIdle();
  }
  ASSERT_EQ(CurrentItem(), Sequence::Symb::CellGeneral);
  std::vector<std::wstring> labels;
  h.RunOnCalc([&](CCalc &) {
    const TEQListItem *cell = Sequence::Symb::symb_list.GetEqListItem(0, Sequence::Symb::CellGeneral);
    ASSERT_NE(cell->menus, nullptr);
    for (int k = 0; k < 4; ++k) labels.emplace_back(cell->menus[k]->GetText());
  });
  EXPECT_EQ(labels, (std::vector<std::wstring>{L"N", L"U1", L"(N-2)", L"(N-1)"}));
  // With a shift of 1 the formula is written from N onwards, so the two index keys move along with
  // it. The first two labels are not read again.
  Value(h, L"U1:={\"U1(N)+1\",1,\"\",1,1}");
  labels.clear();
  h.RunOnCalc([&](CCalc &) {
    const TEQListItem *cell = Sequence::Symb::symb_list.GetEqListItem(0, Sequence::Symb::CellGeneral);
    for (int k = 2; k < 4; ++k) labels.emplace_back(cell->menus[k]->GetText());
  });
  EXPECT_EQ(labels, (std::vector<std::wstring>{L"(N)", L"(N+1)"}));
}

}  // namespace

namespace {

// With N0 = 3 the terms are U1(3) = 1, U1(4) = 2 and U1(5) = 4.
TEST_F(SequenceApp, ThePlotsTableShowsTheTermsFromTheStartIndex) {
  Steps({{L"U1:={\"U1(N-1)*2\",1,\"\",3}", L"{\"U1(N-1)*2\",1,\"\",3}"}, {L"CHECK(1)", L"1"}});
  h.RunOnCalc([](CCalc &) {
    // Starts the table through its row in the app's list of views, using the same app number 7
    // that the fixture starts.
    const TView &row = BaseApps[7]->views[ViewPlotTable];
    row.Start(&row);
  });
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    auto *view = dynamic_cast<Sequence::CSequencePlotUI *>(ABCPlotUI::BaseThis());
    ASSERT_NE(view, nullptr);
    auto *table = dynamic_cast<Sequence::CSequencePlotUI::CSequenceTable *>(view->Table());
    ASSERT_NE(table, nullptr);
    zqObj::CEvalAccel accel;
    // The start term itself (the general term alone would ask for U1(2), below N0).
    const zqreal u3 = table->DepColEval(0, ABCNumView::CVals{ZQLit("3"), ZQ_0, ZQ_0, 0}, accel);
    const zqreal u5 = table->DepColEval(0, ABCNumView::CVals{ZQLit("5"), ZQ_0, ZQ_0, 0}, accel);
    EXPECT_TRUE(zq::EQ(u3, ZQ_1));
    EXPECT_TRUE(zq::EQ(u5, ZQLit("4")));
    const zqreal between = table->DepColEval(0, ABCNumView::CVals{ZQLit("4.5"), ZQ_0, ZQ_0, 0}, accel);
    EXPECT_TRUE(zqIsNaN(&between)) << "no term between two indexes";
    wchar_t buffer[ABCNumView::kTextCapacity + 1];
    ABCNumView::CTextBundle b(buffer, 0, LONG_MAX, 0);
    b.x = ZQ_2;
    // The text is made from the value already in the bundle, so dep is filled first, as for a cell
    // of the table.
    b.dep = table->DepColEval(0, b, accel);
    table->DoDepColText(b, 0);
    EXPECT_STREQ(buffer, L"") << "N = 2 lies above N0";
  });
}

}  // namespace

namespace {

// The trace starts on the first term, which lies left of this window; a zoom sets the window as
// asked and leaves the trace at the edge instead of scrolling to it.
TEST_F(SequenceApp, AStaircaseNarrowedToTheWindowKeepsTheStepIntoIt) {
  // U1(N) = N makes the points easy to place, and Nmax = 900 gives far more indexes than the
  // window below shows, so drawing is narrowed to the visible ones.
  Steps({{L"U1:={\"N\"}", L"{\"N\"}"}, {L"CHECK(1)", L"1"}, {L"Nmax:=900", L"900"}});
  OpenPlot(false);
  plotsession::OnView(h, [](CPlotUI &view, CPlotSketch &sketch) {
    ASSERT_TRUE(view.IsTracing());
    sketch.ZoomTo({{ZQLit("10.5"), ZQLit("20")}, {ZQLit("0"), ZQLit("30")}}, 0);
  });
  h.WaitIdle();
  // The step into 11 belongs to index 10, which lies left of Xmin = 10.5. Its vertical part at x =
  // 11 is visible all the same, so the narrowed range has to begin one index before the window.
  EXPECT_EQ(PixelAt(ZQLit("11"), ZQLit("10.5")), 0x0000FFu) << "the step from 10 to 11";
  EXPECT_EQ(PixelAt(ZQLit("19.5"), ZQLit("19")), 0x0000FFu) << "the step from 19 to 20";
}

// The trace starts on the first term; when it lies outside the window the chart scrolls to show it
// three pixels inside the edges it lay beyond, and the app keeps the window so moved.
TEST_F(SequenceApp, AFirstTermOutsideTheWindowIsScrolledThreePixelsInside) {
  struct Case {
    const wchar_t *xmin, *xmax, *ymin, *ymax;
    long column, row;  // -1: not asked (the term lies inside on that axis)
  };
  // The first term is the point (1, 1). The windows put it beyond the left edge, beyond the right
  // edge, below the bottom and inside, in that order; inside, nothing may move.
  const Case cases[] = {
      {L"10.5", L"20", L"0", L"30", 3, -1},
      {L"-20", L"-10.5", L"0", L"30", 316, -1},
      {L"0", L"30", L"10.5", L"20", -1, 215},
      {L"0", L"30", L"0", L"30", -1, -1},
  };
  Steps({{L"U1:={\"N\"}", L"{\"N\"}"}, {L"CHECK(1)", L"1"}, {L"Nmax:=900", L"900"}});
  for (const Case &c : cases) {
    const std::wstring set[] = {std::wstring(L"Xmin:=") + c.xmin, std::wstring(L"Xmax:=") + c.xmax,
                                std::wstring(L"Ymin:=") + c.ymin, std::wstring(L"Ymax:=") + c.ymax};
    for (const std::wstring &entry : set) Value(h, entry.c_str());
    OpenPlot(false);
    // These start values cannot pass the checks on the strike point, so a body that never ran is
    // noticed.
    TPixL cursor{-1, -1};
    zqreal strikeX = ZQ_NaN, strikeY = ZQ_NaN;
    TPixL strikeAt{-1, -1};
    plotsession::OnView(h, [&](CPlotUI &view, CPlotSketch &sketch) {
      cursor = sketch.Cursor();
      strikeX = view.StrikeX();
      strikeY = view.StrikeY();
      strikeAt = sketch.Mapping().MapToPix(strikeX, strikeY);
    });
    EXPECT_TRUE(zq::EQ(strikeX, ZQ_1)) << c.xmin << " " << c.ymin;
    EXPECT_TRUE(zq::EQ(strikeY, ZQ_1)) << c.xmin << " " << c.ymin;
    EXPECT_EQ(strikeAt.x, cursor.x) << c.xmin << " " << c.ymin << ": the term is under the cursor";
    EXPECT_EQ(strikeAt.y, cursor.y) << c.xmin << " " << c.ymin << ": the term is under the cursor";
    if (c.column >= 0) {
      EXPECT_EQ(cursor.x, c.column) << c.xmin;
    }
    if (c.row >= 0) {
      EXPECT_EQ(cursor.y, c.row) << c.ymin;
    }
    // Leaving the plot and reading the variables at Home shows what the app kept, not just what
    // the chart displays. A moved window stays in the app, which is why each case stores all four
    // limits anew.
    h.PostKey(K_Home);
    h.WaitIdle();
    const bool moved = c.column >= 0 || c.row >= 0;
    EXPECT_EQ(Value(h, L"Xmin") != c.xmin || Value(h, L"Ymin") != c.ymin, moved) << c.xmin << " " << c.ymin;
  }
}

// Tracing on past the right edge scrolls the chart so that the term stays four pixels inside it.
TEST_F(SequenceApp, TracingPastTheRightEdgeKeepsTheTermInside) {
  Steps({{L"U1:={\"N\"}", L"{\"N\"}"}, {L"CHECK(1)", L"1"}, {L"Nmax:=900", L"900"}});
  Steps({{L"Xmin:=0", L"0"}, {L"Xmax:=10", L"10"}, {L"Ymin:=0", L"0"}, {L"Ymax:=30", L"30"}});
  OpenPlot(false);
  // From the first term, fourteen presses lead to N = 15, five beyond Xmax = 10. The presses are
  // queued together and handled before the wait below returns.
  for (int i = 0; i < 14; ++i) h.PostKey(K_Right);
  h.WaitIdle();
  plotsession::OnView(h, [](CPlotUI &view, CPlotSketch &sketch) {
    EXPECT_TRUE(zq::EQ(view.State().tracingValue, zq::FromLong(15)));
    const TPixL at = sketch.Mapping().MapToPix(view.StrikeX(), view.StrikeY());
    EXPECT_EQ(sketch.Cursor().x, sketch.width - 4);
    EXPECT_EQ(at.x, sketch.Cursor().x) << "the term is under the cursor";
    EXPECT_EQ(at.y, sketch.Cursor().y) << "the term is under the cursor";
    const TDRect &r = view.GrapherData().r;
    // Reads the stored window, which must have moved with the chart: its upper X may not be less
    // than the traced N.
    EXPECT_FALSE(fLT(&r.xX.upper, &view.StrikeX())) << "the window reaches past the term";
  });
}

}  // namespace
