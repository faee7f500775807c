// The Implicit app's numeric settings and Numeric view driven through the harness: the two
// gratings and the pair list as variables, the mode word that a reload resets, and the tables
// whose cells the spinner fills: In/Out, boundary crossings, intercepts and intersections.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "kit/core/app_core.h"
#include "kit/curve/formula_access.h"
#include "kit/numview/base_num.h"
#include "apps/implicit/implicit_app.h"
#include "apps/implicit/interval/interval.h"
#include "apps/implicit/num/imp_num_view.h"
#include "decimal/constants.h"
#include "decimal/packed.h"
#include "runtime/resfile.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/plot_session.h"
#include "tests/support/soft_keys.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "widgets/dialog/dialog.h"

namespace {

using graphingapp::Value;
using Implicit::ABCImpNumView;
using CCache = ABCXYNumView::CCache;

// Fixture for the numeric tests: each one starts from a fresh app, sets relations and variables by
// typed entries, opens a table, and reads its cells back as doubles. View state is touched only
// inside RunOnCalc. An ASSERT in such a lambda leaves the lambda alone, so the calling test runs
// on.
class ImplicitNum : public ::testing::Test {
 protected:
  void SetUp() override { graphingapp::StartAppOfType(h, 17); }
  // The view goes before the desktop it lies on.
  void TearDown() override {
    h.RunOnCalc([](CCalc &) {
      if (BaseNum::Current() != nullptr) BaseNum::Exit(nullptr);
    });
  }

  // Opens the Numeric view in a mode and waits until its cache is complete (up to a minute).
  void OpenIn(uint32_t mode) {
    // An open view is kept and only changes its mode, so a test may call this twice, as the
    // extrema test does to go on to the inflections.
    h.RunOnCalc([&](CCalc &) {
      if (BaseNum::Current() == nullptr) Implicit::Num::Start(nullptr);
      ABCImpNumView::CAff::SetTracingMode(mode);
    });
    WaitFilled();
  }
  // Polls until the current table is laid out and its cache has nothing left to compute. A table
  // that uses no cache counts as done once it is laid out. Running out of turns records a failure
  // without stopping the test.
  void WaitFilled() {
    for (int i = 0; i < 6000; ++i) {
      bool done = false;
      h.RunOnCalc([&](CCalc &) {
        auto *v = dynamic_cast<ABCXYNumView *>(BaseNum::Current());
        if (v == nullptr) return;
        if (!v->IsLaidOut()) return;
        if (!v->UsesCache()) {
          done = true;
          return;
        }
        // The spinner is driven here as its timer would drive it.
        if (v->cache.rows > 0 && v->cache.Active()) v->cache.Spin();
        // Zero rows means the cache has not been sized yet, so an inactive cache counts as
        // complete only once it has rows.
        done = v->cache.rows > 0 && !v->cache.Active();
      });
      if (done) return;
      // Waiting outside RunOnCalc lets the calculator work through its pending events, such as the
      // layout the next turn looks for.
      h.WaitIdle();
    }
    ADD_FAILURE() << "the cache was not filled";
  }
  // The cells of table index row: a number for each result, NaN for a blank, -inf for the
  // no-value marker, +inf when not computed.
  std::vector<double> Row(int64_t index) {
    std::vector<double> out;
    h.RunOnCalc([&](CCalc &) {
      auto *v = dynamic_cast<ABCXYNumView *>(BaseNum::Current());
      ASSERT_NE(v, nullptr);
      for (long c = 0; c < v->cache.columns; ++c) {
        // Preset to the not-computed marker, so a cell that the call leaves unwritten reads as
        // +inf and not as a number.
        uint64_t cell = CCache::PZQ_NotYet;
        v->cache.Cell(index, c, cell);
        if (cell == CCache::PZQ_Blank) {
          out.push_back(NAN);
        } else if (cell == CCache::PZQ_NoValue) {
          out.push_back(-INFINITY);
        } else if (cell == CCache::PZQ_NotYet) {
          out.push_back(INFINITY);
        } else {
          zqreal r;
          fUnpack(cell, &r);
          // The decimal value becomes a double through an interval, whose lower end is taken. It
          // can differ from the decimal in the last bits, so the tests compare numbers with a
          // tolerance.
          TInterval enclosure;
          enclosure.SetTo(r);
          out.push_back(enclosure.lower);
        }
      }
    });
    return out;
  }
  uint32_t Mode() {
    uint32_t m = 0;
    h.RunOnCalc([&](CCalc &) { m = ImplicitDataOf(CurrentApp())->numb.mode; });
    return m;
  }
  // Declared before the harness, so it is built first and destroyed last: the harness never
  // outlives its folder.
  CCalcFolder folder;
  CCalcHarness h;
};

TEST_F(ImplicitNum, TheTwoGratingsAndThePairListAreVariablesAndTheModeIsNotKept) {
  // The order matters: defaults are read first, then refused and accepted values alternate. The
  // last entry reads NumIndep again to show that the two lists refused with error 24 left the
  // accepted pairs in place.
  const std::pair<const wchar_t *, const wchar_t *> steps[] = {
      {L"NumXStart", L"0"},
      {L"NumYStep", L"0.1"},
      {L"NumYZoom", L"2"},
      {L"NumXStep:=0", L"error 18"},
      {L"NumYZoom:=1", L"error 18"},
      {L"NumYStart:=-3", L"-3"},
      {L"NumXStep:=0.5", L"0.5"},
      {L"NumIndep:={[1,2],[3,4]}", L"{[1,2],[3,4]}"},
      {L"NumIndep:={1,2}", L"error 24"},
      {L"NumIndep:={[1,2,3]}", L"error 24"},
      {L"NumIndep", L"{[1,2],[3,4]}"},
  };
  for (const auto &[entry, result] : steps) EXPECT_EQ(Value(h, entry), result) << entry;
  EXPECT_EQ(Mode(), Implicit::ModeOff);
  Value(h, L"V1:=\"X<Y\"");
  Value(h, L"CHECK(1)");
  h.RunOnCalc([](CCalc &) {
    TImplicitData *d = ImplicitDataOf(CurrentApp());
    // Written straight into the app's data, so that a mode other than Off is in place when the app
    // is saved.
    d->numb.mode = Implicit::ModeXIntercepts;
    MarkCurrentAppChanged(AppStateSave | AppStatePlot);
    EXPECT_TRUE(CurrentApp()->Save());
    CurrentApp()->unload();
    // Fetched anew because unload ends the use of the earlier pointer.
    TImplicitData *back = ImplicitDataOf(CurrentApp());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->numb.mode, Implicit::ModeOff) << "every load starts Off";
  });
  // The other settings come back from the same save, so the reset above concerns the mode alone.
  EXPECT_EQ(Value(h, L"NumYStart"), L"-3");
  EXPECT_EQ(Value(h, L"NumXStep"), L"0.5");
  EXPECT_EQ(Value(h, L"NumIndep"), L"{[1,2],[3,4]}");
}

// The modes are in hex and most results in decimal. With three checked, 0x402 stays, while 0x403
// has a last digit past the indices 0 to 2 and becomes 1024, which is 0x400. 0x415 with two
// checked becomes 1040, or 0x410: only the last digit is cleared. 0x813 becomes 2049 (0x801) with
// three checked, but 512 (0x200) with one.
TEST_F(ImplicitNum, TheModeWordIsCorrectedForTheCheckedCount) {
  struct Case {
    uint32_t mode;
    long checked;
    uint32_t valid;
  } cases[] = {
      {0x600, 0, 512},   {0x402, 3, 0x402}, {0x403, 3, 1024}, {0x405, 2, 1024},  {0x415, 2, 1040},
      {0x812, 3, 0x812}, {0x813, 3, 2049},  {0x813, 1, 512},  {0xC00, 1, 0xC00}, {0x200, 4, 512},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ABCImpNumView::CAff::Valid(c.mode, c.checked), c.valid) << std::hex << c.mode << " " << c.checked;
}

TEST_F(ImplicitNum, TheInOutTableTellsWhereEachRelationHolds) {
  Value(h, L"V1:=\"X^2+Y^2<4\"");
  Value(h, L"CHECK(1)");
  Value(h, L"NumType:=1");
  // One pair on each side of the relation: 0+0<4 holds, 9+9<4 does not.
  Value(h, L"NumIndep:={[0,0],[3,3]}");
  h.PostKey(K_Num);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    auto *v = dynamic_cast<Implicit::CBYONumView *>(BaseNum::Current());
    ASSERT_NE(v, nullptr) << "a build-your-own table";
    // All three texts may be built in this buffer, so each is compared before the next call can
    // overwrite it.
    wchar_t buffer[ABCNumView::kTextCapacity + 1];
    const wchar_t *in = v->TextFor(v->RowOf(0), 2, ABCNumView::kForCell, 200, buffer);
    EXPECT_STREQ(in, CResourceFile::StringFromID(0x2E2C, 0));
    const wchar_t *out = v->TextFor(v->RowOf(1), 2, ABCNumView::kForCell, 200, buffer);
    EXPECT_STREQ(out, CResourceFile::StringFromID(0x2E2D, 0));
    const wchar_t *bottom = v->TextFor(v->RowOf(1), 2, ABCNumView::kForBottom, 300, buffer);
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(std::wstring(bottom), L"V1 does not hold at (3, 3)");
  });
}

TEST_F(ImplicitNum, BoundaryRowsListTheCrossingsOfTheLine) {
  Value(h, L"V1:=\"X^2+Y^2=4\"");
  Value(h, L"CHECK(1)");
  Value(h, L"NumXStep:=1");
  OpenIn(Implicit::ModeBoundaryX);
  EXPECT_EQ(Mode(), Implicit::ModeBoundaryX);
  // With a start of 0 and a step of 1, row i is the line x = i. At x = 0 the circle leaves Y^2=4,
  // so -2 and 2 fill the first two of ten cells, lower first.
  const std::vector<double> atZero = Row(0);
  ASSERT_EQ(atZero.size(), 10u);
  EXPECT_NEAR(atZero[0], -2, 1e-9);
  EXPECT_NEAR(atZero[1], 2, 1e-9);
  for (size_t c = 2; c < atZero.size(); ++c) EXPECT_TRUE(std::isnan(atZero[c])) << "blank after the crossings";
  // 9+Y^2=4 has no real solution, so even the first cell is blank.
  const std::vector<double> atThree = Row(3);
  EXPECT_TRUE(std::isnan(atThree[0])) << "x = 3 misses the circle";
}

// An inequality is tabulated by its edge: for Y<X the line x = i meets it once, at y = i.
TEST_F(ImplicitNum, BoundaryOfAHalfPlaneCrossesOncePerRow) {
  Value(h, L"V1:=\"Y<X\"");
  Value(h, L"CHECK(1)");
  Value(h, L"NumXStep:=1");
  OpenIn(Implicit::ModeBoundaryX);
  for (int64_t i : {0, 1, 4}) {
    const std::vector<double> row = Row(i);
    EXPECT_NEAR(row[0], double(i), 1e-9) << i;
    EXPECT_TRUE(std::isnan(row[1])) << i;
  }
}

TEST_F(ImplicitNum, IntersectionsOfTwoCirclesComeLowerFirst) {
  Value(h, L"V1:=\"X^2+Y^2=4\"");
  Value(h, L"V2:=\"(X-1)^2+Y^2=4\"");
  Value(h, L"CHECK(1)");
  Value(h, L"CHECK(2)");
  // The added 1 picks the first and second checked relations. Equating the circles gives
  // X^2=(X-1)^2, so X=0.5 and Y=±sqrt(3.75), about ±1.936492. Each point takes a row, x then y.
  OpenIn(Implicit::ModeIntersections + 1);
  const std::vector<double> first = Row(0), second = Row(1), third = Row(2);
  EXPECT_NEAR(first[0], 0.5, 1e-6);
  EXPECT_NEAR(first[1], -1.936492, 1e-6);
  EXPECT_NEAR(second[0], 0.5, 1e-6);
  EXPECT_NEAR(second[1], 1.936492, 1e-6);
  EXPECT_TRUE(std::isnan(third[0])) << "two points only";
}

// With three checked relations Intersections opens the two-relation dialog: the same relation
// twice is refused and the dialog stays, Cancel changes nothing, two different ones open their
// table.
TEST_F(ImplicitNum, ThreeCheckedRelationsPickTheirIntersectionsPairInTheDialog) {
  Value(h, L"V1:=\"X^2+Y^2=4\"");
  Value(h, L"V2:=\"(X-1)^2+Y^2=4\"");
  Value(h, L"V3:=\"(X+1)^2+Y^2=4\"");
  for (const wchar_t *check : {L"CHECK(1)", L"CHECK(2)", L"CHECK(3)"}) Value(h, check);
  OpenIn(Implicit::ModeOff);
  auto dialogOpen = [&] {
    bool open = false;
    h.RunOnCalc([&](CCalc &) {
      // The dialog is recognised by its definition, so another dialog in focus does not count as
      // this one.
      const Cdialog *d = Cdialog::GetFocusedDialog();
      open = d != nullptr && d->def == &ABCImpNumView::CAff::CIODialog::def;
    });
    return open;
  };
  auto press = [&](long key) {
    h.PostKey(key);
    h.WaitIdle();
  };
  // Trace, Points of Interest, Intersections of...
  auto openDialog = [&] {
    softkeys::Tap(h, 5);
    press(K_3);
    press(K_3);
  };
  openDialog();
  ASSERT_TRUE(dialogOpen()) << "the intersections item opens the dialog";
  EXPECT_EQ(h.KeyTargetText(), L"V1");
  press(K_Down);
  EXPECT_EQ(h.KeyTargetText(), L"V2") << "the second field starts on the second relation";
  // Minus steps the field back from V2 to V1, which makes both fields equal for the refusal below.
  press(K_Minus);
  EXPECT_EQ(h.KeyTargetText(), L"V1");
  softkeys::Tap(h, 6);
  EXPECT_EQ(h.KeyTargetText(), CResourceFile::StringFromID(0x2E36, 0)) << "the same relation twice";
  press(K_Enter);
  EXPECT_TRUE(dialogOpen()) << "the dialog stays open after the refusal";
  EXPECT_EQ(Mode(), Implicit::ModeOff);

  softkeys::Tap(h, 5);
  EXPECT_FALSE(dialogOpen());
  EXPECT_EQ(Mode(), Implicit::ModeOff) << "Cancel changes nothing";

  openDialog();
  ASSERT_TRUE(dialogOpen());
  // Cancel kept nothing, so the second field is on V2 again and one Plus takes it to V3.
  press(K_Down);
  press(K_Plus);
  EXPECT_EQ(h.KeyTargetText(), L"V3");
  softkeys::Tap(h, 6);
  EXPECT_FALSE(dialogOpen());
  EXPECT_EQ(Mode(), Implicit::ModeIntersections + 0x02) << "the first and the third checked relation";
  h.RunOnCalc(
      [](CCalc &) { EXPECT_NE(dynamic_cast<Implicit::CAffNumView_Intersections *>(BaseNum::Current()), nullptr); });
  WaitFilled();
  const std::vector<double> first = Row(0), second = Row(1);
  // X^2=(X+1)^2 gives X=-0.5; the pair V1 and V2 would give +0.5, so the sign tells which pair was
  // tabulated.
  EXPECT_NEAR(first[0], -0.5, 1e-6);
  EXPECT_NEAR(first[1], -1.936492, 1e-6);
  EXPECT_NEAR(second[0], -0.5, 1e-6);
  EXPECT_NEAR(second[1], 1.936492, 1e-6);

  // Opened again on the current pair.
  openDialog();
  ASSERT_TRUE(dialogOpen());
  EXPECT_EQ(h.KeyTargetText(), L"V1");
  press(K_Down);
  EXPECT_EQ(h.KeyTargetText(), L"V3");
  // In the open list a digit chooses the relation of that digit; one no checked relation has is
  // refused and the list stays open.
  Cdialog *dialog = nullptr;
  h.RunOnCalc([&](CCalc &) { dialog = Cdialog::GetFocusedDialog(); });
  ASSERT_NE(dialog, nullptr);
  auto secondValue = [&] {
    long v = -1;
    h.RunOnCalc([&](CCalc &) { v = dialog->GetChooseValue(ABCImpNumView::CAff::CIODialog::kSecond); });
    return v;
  };
  auto listOpen = [&] {
    bool open = false;
    h.RunOnCalc([&](CCalc &) { open = plotsession::OpenChooser() != nullptr; });
    return open;
  };
  press(K_Enter);
  ASSERT_TRUE(listOpen());
  press(K_1);
  EXPECT_FALSE(listOpen()) << "the digit chooses";
  // Choose values count from 0, so V1 is 0. The list accepts V1 although the first field has it
  // too; equal relations are refused when the dialog is confirmed.
  EXPECT_EQ(secondValue(), 0) << "1 is V1";
  press(K_Enter);
  press(K_2);
  EXPECT_EQ(secondValue(), 1) << "2 is V2";
  press(K_Enter);
  press(K_0);
  EXPECT_TRUE(listOpen()) << "no V0 is checked";
  EXPECT_EQ(secondValue(), 1);
  // Esc closes just the list; the dialog beneath still needs its own Cancel.
  press(K_Esc);
  EXPECT_FALSE(listOpen());
  softkeys::Tap(h, 5);
}

TEST_F(ImplicitNum, ALineOnTheAxisIsRecordedSkipBySkip) {
  Value(h, L"V1:=\"Y=0\"");
  Value(h, L"CHECK(1)");
  OpenIn(Implicit::ModeXIntercepts);
  // The range from -15.9 to 15.9 is 31.8 wide, and a skip is a ten-thousandth of it, 0.00318. Row
  // 1 is the middle of the second skip, -15.89523, and row 2 that of the third, -15.89205.
  const double skip = 31.8 * 1e-4;
  EXPECT_NEAR(Row(0)[0], 0, 1e-9) << "the whole range holds: its midpoint";
  EXPECT_NEAR(Row(1)[0], -15.9 + 1.5 * skip, 1e-9);
  EXPECT_NEAR(Row(2)[0], -15.9 + 2.5 * skip, 1e-9);
}

TEST_F(ImplicitNum, ExtremaAndInflectionsOfEachRelation) {
  Value(h, L"V1:=\"X^2+Y^2=4\"");
  Value(h, L"V2:=\"Y=X^3\"");
  Value(h, L"CHECK(1)");
  Value(h, L"CHECK(2)");
  OpenIn(Implicit::ModeExtremaX);
  // Where dG/dX = 0 on the circle: (0, -2) first, then (0, 2); on Y=X^3 only at the origin.
  const std::vector<double> first = Row(0), second = Row(1);
  // Two relations with an x and a y column each. Every relation fills its own pair downwards, so
  // row 1 can hold the circle's second point beside blanks for Y=X^3.
  ASSERT_EQ(first.size(), 4u);
  EXPECT_NEAR(first[0], 0, 1e-6);
  EXPECT_NEAR(first[1], -2, 1e-6);
  EXPECT_NEAR(second[0], 0, 1e-6);
  EXPECT_NEAR(second[1], 2, 1e-6);
  EXPECT_NEAR(first[2], 0, 1e-6);
  EXPECT_NEAR(first[3], 0, 1e-6);
  EXPECT_TRUE(std::isnan(second[2])) << "one point on Y=X^3";
  OpenIn(Implicit::ModeInflections);
  const std::vector<double> inflection = Row(0);
  EXPECT_NEAR(inflection[2], 0, 1e-6) << "Y=X^3 inflects at the origin";
  EXPECT_NEAR(inflection[3], 0, 1e-6);
  EXPECT_TRUE(std::isnan(Row(1)[2]));
  EXPECT_TRUE(std::isnan(inflection[0])) << "a circle has no inflection";
}

// SIN(X) is an expression without a relation. Row() turns the no-value marker into -inf and a
// blank into NaN, which keeps a refused relation apart from one that merely has no points.
TEST_F(ImplicitNum, ARefusedRelationShowsTheMarkerThenBlanks) {
  Value(h, L"V1:=\"SIN(X)\"");
  Value(h, L"CHECK(1)");
  OpenIn(Implicit::ModeYIntercepts);
  EXPECT_EQ(Row(0)[0], -INFINITY) << "no value";
  EXPECT_TRUE(std::isnan(Row(1)[0]));
}

}  // namespace
