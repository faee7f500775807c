// The menu machinery of the Plot view without a screen: the menu adapter's rows (also past 32),
// marks and priorities; the contextual census; the rows of the zoom chooser.
#include <gtest/gtest.h>

#include "objects/core/exam_restrict.h"
#include "kit/plot/xy/fx_plot_ui.h"
#include "kit/plot/view/plot_menus.h"
#include "kit/plot/view/zoom.h"

namespace {

// A view with no windows whose menu callbacks answer from its fields.
class CMenuView : public CFXPlotUI {
 public:
  const TGrapherData &GrapherData() const override { return data; }
  THelpID HelpID() const override { return 0; }
  void DrawPlots(CSketchPlotter &) override {}

  // True means visible here, so rows 2, 5, 8 and so on drop out; the name reads the other way
  // round.
  bool EveryThirdHidden(long row) { return row % 3 != 2; }
  long Forty() { return 40; }
  long None() { return 0; }
  bool MarkedRow(long row) { return row == marked; }
  void Record(long row) { acted = row; }
  void Hit() { ++hits; }
  void SubHit(long row) { acted = row; }

  // Rows count from 0, so -1 marks none, and in acted it shows that no action has run.
  long marked = -1;
  long acted = -1;
  int hits = 0;

 protected:
  CPlotSketch *NewSketch(const Cbitmap::TDesktopPlan &) override { return nullptr; }

 private:
  TGrapherData data{};
};

// The menu tables hold pointers to members of the base view, and the cast down to that type is
// explicit. Calling through the result is defined only on an object that really is a CMenuView.
// The branches must be constexpr, since a cast that doesn't fit F would not compile; any type but
// the first two is taken as an action on a row.
template <class F>
auto AsBase(F f) {
  if constexpr (std::is_same_v<F, bool (CMenuView::*)(long)>)
    return static_cast<bool (ABCPlotUI::*)(long)>(f);
  else if constexpr (std::is_same_v<F, long (CMenuView::*)()>)
    return static_cast<long (ABCPlotUI::*)()>(f);
  else
    return static_cast<void (ABCPlotUI::*)(long)>(f);
}

// The callbacks start out null, and each test sets just those it needs.
TMenuShown::TElement Element(uint8_t repeat, uint16_t feature = 0) {
  return {feature, repeat, 1, nullptr, nullptr, nullptr, nullptr, nullptr};
}

}  // namespace

TEST(MenuShown, RowsPastThirtyTwoAreShown) {
  CMenuView view;
  TMenuShown::TElement elements[3] = {Element(0), Element(0), Element(0)};
  // Forty rows of which every third is hidden, between two single rows.
  elements[1].count = AsBase(&CMenuView::Forty);
  elements[1].visible = AsBase(&CMenuView::EveryThirdHidden);
  elements[1].act = AsBase(&CMenuView::Record);
  const TMenuShown::TMenuProto proto{0, nullptr, {elements, 3}};
  const TMenuShown shown(view, proto);
  // Of rows 0 to 39 the thirteen rows 2, 5, ..., 38 are hidden, which leaves 27.
  ASSERT_EQ(shown.RowCount(), 1 + 27 + 1);
  // Shown row 0 is the first element, so shown rows 1 to 27 are the block, and the last of them is
  // the block's own row 39.
  EXPECT_EQ(shown.Row(27).row, 39);
  EXPECT_EQ(shown.Row(28).element, &elements[2]);
  // The action gets the row within its element, 39, not the shown index 27.
  shown.Act(27);
  EXPECT_EQ(view.acted, 39);
}

TEST(MenuShown, CountZeroSkipsTheElementAndRepeatCountsRows) {
  CMenuView view;
  TMenuShown::TElement elements[2] = {Element(5), Element(0)};
  elements[1].count = AsBase(&CMenuView::None);
  const TMenuShown shown(view, {0, nullptr, {elements, 2}});
  EXPECT_EQ(shown.RowCount(), 5);
}

TEST(MenuShown, InitialSelectionIsTheLastMarkedElseTheFirstOfHighestPriority) {
  CMenuView view;
  // The priority sits above the low five bits of the repeat byte, so these are 1, 2, 2 and 0; a
  // repeat of zero in the low bits still gives one row.
  TMenuShown::TElement elements[4] = {Element(1 << 5), Element(2 << 5), Element(2 << 5), Element(0)};
  for (auto &e : elements) e.marked = AsBase(&CMenuView::MarkedRow);
  const TMenuShown shown(view, {0, nullptr, {elements, 4}});
  uint8_t flags = 255;
  EXPECT_EQ(shown.InitialSelection(flags), 1);
  EXPECT_EQ(flags & 2, 0);
  // Each element has a single row, its own row 0, so this marks all four and the last wins. The
  // marks are asked for at each call, so the menu built earlier sees the change.
  view.marked = 0;
  flags = 255;
  EXPECT_EQ(shown.InitialSelection(flags), 3);
  EXPECT_EQ(flags, 255);
}

TEST(MenuShown, ExamGreysTheRowsOfItsFeature) {
  CMenuView view;
  TMenuShown::TElement elements[2] = {Element(0, 0x25), Element(0, 0x26)};
  const TMenuShown shown(view, {0, nullptr, {elements, 2}});
  // The restrictions are shared by the whole program, so the entry is put back for later tests.
  TExamRestriction saved = ExamRestrictions()[0];
  ExamRestrictions()[0].active = 1;
  ExamRestrictions()[0].Set(0x26, true);
  EXPECT_FALSE(shown.Greyed(0));
  EXPECT_TRUE(shown.Greyed(1));
  ExamRestrictions()[0] = saved;
}

TEST(Contextual, CensusFindsTheFirstOfTheHighestPriorityAndTheTarget) {
  CMenuView view;
  const TChoose2Obj items[3] = {{}, {}, {}};
  const auto hit = static_cast<void (ABCPlotUI::*)()>(&CMenuView::Hit);
  const auto sub = AsBase(&CMenuView::SubHit);
  // Target -1 matches no index, so the pass only counts and ranks.
  CContextual all(view, -1);
  all.Check(&items[0], 1, hit, nullptr);
  all.Check(&items[1], 2, hit, sub);
  all.Check(&items[2], 2, hit, nullptr);
  EXPECT_EQ(all.count, 3u);
  // With three fixed entries the menu opens on row 3 + 1.
  EXPECT_EQ(all.bestIndex, 1u);
  EXPECT_EQ(all.item, nullptr);

  CContextual second(view, 1);
  second.Check(&items[0], 1, hit, nullptr);
  second.Check(&items[1], 2, hit, sub);
  second.Check(&items[2], 2, hit, nullptr);
  EXPECT_EQ(second.item, &items[1]);
  EXPECT_EQ(second.subAction, sub);
}

TEST(ZoomChoices, RowsMapToKinds) {
  const uint32_t extra[] = {ZoomKindDecimal, ZoomKindInteger, ZoomKindTrig};
  struct TCase {
    uint8_t autoscale;
    uint16_t undo;
    long rows;
    long row;
    uint32_t kind;
  };
  // Rows 0 to 9 are fixed; autoscale, the three extra kinds and undo follow in that order. Without
  // autoscale the extras move up from row 11 to 10, and undo from 14 to 13.
  const TCase cases[] = {
      {1, 1, 15, 9, ZoomKindFactors}, {1, 1, 15, 10, ZoomKindAutoscale}, {1, 1, 15, 11, ZoomKindDecimal},
      {1, 1, 15, 13, ZoomKindTrig},   {1, 1, 15, 14, ZoomKindUndo},      {0, 1, 14, 10, ZoomKindDecimal},
      {0, 1, 14, 13, ZoomKindUndo},   {0, 0, 13, 12, ZoomKindTrig},      {1, 0, 14, 2, ZoomKindIn},
  };
  for (const TCase &c : cases) {
    TZoomChoices z{3, c.undo, c.autoscale, extra};
    EXPECT_EQ(z.NumItems(), c.rows);
    EXPECT_EQ(z.GetChoice(c.row), c.kind) << c.row;
  }
}
