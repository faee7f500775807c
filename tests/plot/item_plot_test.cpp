// The item Plot view without a screen: its slots and traced item, the order in which it draws the
// items, the menu it chooses, and the shared rules of its items (stepping, widening, shades).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "decimal/zq.h"
#include "decimal/zqreal.h"
#include "kit/plot/framebuffer/sketch_plotter.h"
#include "kit/plot/items/item_plot.h"
#include "ui/gfx/bitmap.h"

namespace {

using zq::EQ;

// An item that records its draws into a shared log.
class CLoggingItem : public CItemPlotUI::PlotData {
 public:
  // The log is kept by reference, so it has to outlive the items; the tests declare it before the
  // view that owns them.
  CLoggingItem(int id, std::vector<int> &log) : id(id), log(log) {}
  void Draw(CSketchPlotter &) override { log.push_back(id); }
  int id;
  std::vector<int> &log;
};

// A concrete view with zeroed grapher data and a preparation that reports no error, so what the
// tests observe is the base class's own handling of slots, tracing and menus.
class CItemView : public CItemPlotUI {
 public:
  explicit CItemView(long n) : CItemPlotUI(n) {}
  const TGrapherData &GrapherData() const override { return data; }
  THelpID HelpID() const override { return 0; }
  Errors Prepare(uint32_t, long &failed) override {
    failed = -1;
    return ERNone;
  }
  wchar_t SlotLetter() const override { return L'S'; }
  void RunPreparatoryNote() { PreparatoryNote(0); }

 private:
  TGrapherData data{};
};

TEST(ItemPlot, SlotsHoldOwnedItemsAndTheTracedOneIsNamedByTheState) {
  std::vector<int> log;
  CItemView view(5);
  EXPECT_EQ(view.ItemCount(), 5);
  EXPECT_EQ(view.FirstItem(), CItemPlotUI::NoItem);
  view.SetItem(2, std::make_unique<CLoggingItem>(2, log));
  view.SetItem(4, std::make_unique<CLoggingItem>(4, log));
  view.SetItem(7, std::make_unique<CLoggingItem>(7, log));  // no such slot: dropped
  EXPECT_EQ(view.FirstItem(), 2u);
  EXPECT_EQ(view.Item(7), nullptr);
  EXPECT_EQ(view.Item(-1), nullptr);

  // None traced, a slot out of range or an empty slot: no traced item.
  for (uint32_t n : {CItemPlotUI::NoItem, 15u, 5u, 0u}) {
    // Slots run from 0 to 4: 5 is the first index past the end, 15 lies farther out, and 0 is in
    // range but was never filled.
    view.setTracedIndex(n);
    EXPECT_EQ(view.TracedItem(), nullptr) << n;
  }
  view.setTracedIndex(4);
  view.setTracedDataIndex(9);
  EXPECT_EQ(view.TracedItem(), view.Item(4));
  EXPECT_EQ(view.State().tracedFormula, 4u);
  EXPECT_EQ(view.State().dataIndex, 9u);

  view.ResetTrace(false);
  EXPECT_EQ(view.getTracedIndex(), CItemPlotUI::NoItem);
  EXPECT_EQ(view.getTracedDataIndex(), 0u);
  EXPECT_FALSE(view.IsTracing());

  // A start's check puts the trace on the first item and turns tracing on; with no item, off.
  view.CheckItemTracing(false);
  // Slots 0 and 1 are empty, so the first item is the one in slot 2.
  EXPECT_EQ(view.getTracedIndex(), 2u);
  EXPECT_TRUE(view.IsTracing());
  view.DeleteItems();
  view.CheckItemTracing(false);
  EXPECT_EQ(view.getTracedIndex(), CItemPlotUI::NoItem);
  EXPECT_FALSE(view.IsTracing());
}

TEST(ItemPlot, ItemsAreDrawnFromTheLastSlotWithTheTracedOneOnTop) {
  std::vector<int> log;
  CItemView view(5);
  for (int i : {0, 1, 3}) view.SetItem(i, std::make_unique<CLoggingItem>(i, log));
  Mapper mapper{};
  mapper.SetDomain({{ZQLit("-10"), ZQLit("10")}, {ZQLit("-10"), ZQLit("10")}});
  Cbitmap target{nullptr, 0, 0, 320, 220};
  // The logging items ignore the plotter, so a bitmap with null pixels is enough here. An item
  // that really draws would need a pixel buffer.
  CSketchPlotter plotter(mapper, target, nullptr, {ZQ_0, ZQ_1}, ZQ_1);

  view.setTracedIndex(1);
  view.DrawPlots(plotter);
  // Slots 2 and 4 are empty and skipped. The traced slot 1 is held back from the descending pass
  // 3, 0 and drawn last, so nothing covers it.
  EXPECT_EQ(log, (std::vector<int>{3, 0, 1}));
  log.clear();
  view.setTracedIndex(CItemPlotUI::NoItem);
  view.DrawPlots(plotter);
  // With no trace the order is plainly descending, which leaves the lowest slot on top.
  EXPECT_EQ(log, (std::vector<int>{3, 1, 0}));
}

TEST(ItemPlot, TheMenuFollowsTracingAfterThePreparationNotTheFormulaCount) {
  // Only the addresses of a and b matter: they tell which of the two menus was taken. The view is
  // given a pointer to the table, so the table must live as long as the view uses it.
  static const TMenuItem a{}, b{};
  static const ABCPlotUI::TMenus menus = {{
      {{&a, &MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull}, 0x8000, nullptr},
      {{&b, &MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull}, 0x8000, nullptr},
  }};
  CItemView view(5);
  view.SetMenus(&menus);
  view.ResetTrace(true);
  // The preparation has to run after each change of tracing, since the menu is read only
  // afterwards. No item is ever set, so tracing alone makes the two results differ.
  view.RunPreparatoryNote();
  EXPECT_EQ(view.FullMenu().items[0], &a);
  view.ResetTrace(false);
  view.RunPreparatoryNote();
  EXPECT_EQ(view.FullMenu().items[0], &b);
}

TEST(ItemPlot, SteppingRefusesLeftOfTheFirstPointAndClampsToTheLast) {
  struct Case {
    uint32_t from;
    long d;
    uint32_t last;
    uint32_t to;
  };
  // Worked cases: 8 + 5 = 13 is cut to the last point 9, and 2 - 15 ends at 0 instead of wrapping
  // round as an unsigned index would. A start beyond the last point is pulled back to 9 even by a
  // step of 0.
  const Case cases[] = {
      {0, -1, 9, 0}, {3, -1, 9, 2}, {3, 2, 9, 5}, {8, 5, 9, 9}, {UINT32_MAX, 0, 9, 9}, {2, -15, 9, 0}, {4, 0, 9, 4},
  };
  CItemView view(1);
  for (const Case &c : cases) {
    view.setTracedDataIndex(c.from);
    EXPECT_EQ(PlotItems::Step(view, c.d, c.last), c.to) << c.from << " by " << c.d;
    // Step both returns the new index and stores it in the view, and the two must agree.
    EXPECT_EQ(view.getTracedDataIndex(), c.to);
  }
}

TEST(ItemPlot, MergingWidensOnlyAndSkipsWhatIsNotANumber) {
  TDRect r{{ZQLit("0"), ZQLit("10")}, {ZQLit("0"), ZQLit("5")}};
  PlotItems::Merge(r, ZQLit("4"), ZQLit("7"));
  EXPECT_TRUE(EQ(r.xX.lower, ZQ_0) && EQ(r.xX.upper, ZQ_10) && EQ(r.yY.upper, ZQLit("7")));
  // Merge treats the coordinates separately: x still widens to -2 although y is not a number.
  PlotItems::Merge(r, ZQLit("-2"), ZQ_NaN);
  EXPECT_TRUE(EQ(r.xX.lower, ZQLit("-2")) && EQ(r.yY.upper, ZQLit("7")));
  // MergeWhole takes a point only if both coordinates are numbers, so here the 20 is ignored as
  // well.
  PlotItems::MergeWhole(r, ZQLit("20"), ZQ_NaN);
  EXPECT_TRUE(EQ(r.xX.upper, ZQ_10));
  PlotItems::MergeWhole(r, ZQLit("20"), ZQLit("-1"));
  EXPECT_TRUE(EQ(r.xX.upper, ZQLit("20")) && EQ(r.yY.lower, ZQLit("-1")));

  TRange<zqreal> range{ZQLit("2"), ZQLit("12")};
  // The share is of the range's width and goes on at each end: 12 - 2 = 10, a tenth is 1, giving 1
  // to 13.
  PlotItems::Pad(range, ZQLit("0.1"));
  EXPECT_TRUE(EQ(range.lower, ZQ_1) && EQ(range.upper, ZQLit("13")));
}

TEST(ItemPlot, ShadesDarkenByATenthAndRestartAfterFour) {
  // Each channel loses its fraction at every step, not once at the end: 0xC0 is 192, then 172
  // (0xAC), then 154 (0x9A), where 192 * 0.81 would give 155. The top byte 0x11 does not reach the
  // result.
  const unsigned expected[] = {0x80C0FF, 0x73ACE5, 0x679ACE, 0x5C8AB9, 0x80C0FF};
  for (uint64_t k = 0; k < 5; ++k) EXPECT_EQ(PlotItems::Shade(0x1180C0FFu, k), expected[k]) << k;
  // Fill replaces the top byte with 0xAA and leaves the colour alone.
  EXPECT_EQ(PlotItems::Fill(0x1180C0FFu), 0xAA80C0FFu);
}

}  // namespace
