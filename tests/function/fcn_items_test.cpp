// The Fcn menu of the Function app's Plot view: which tools it offers for the number of plotted
// functions and the layout.
#include <gtest/gtest.h>

#include <vector>

#include "apps/function/function_plot.h"
#include "kit/plot/view/plot_ui.h"

namespace {

std::vector<int> Items(uint64_t count, bool split) {
  std::vector<int> items;
  for (const uint8_t *p = FunctionPlot::FcnItems(count, split); *p != FcnEnd; ++p) items.push_back(*p);
  return items;
}

TEST(FunctionFcnMenu, ItemsByFunctionCountAndLayout) {
  struct Case {
    uint64_t count;
    bool split;
    std::vector<int> items;
  };
  const Case cases[] = {
      {0, false, {2}},
      {0, true, {2}},
      {1, false, {2, 1, 3, 4, 6, 7, 8, 9}},
      {2, false, {2, 1, 3, 4, 5, 6, 7, 8, 9}},
      {10, false, {2, 1, 3, 4, 5, 6, 7, 8, 9}},
      {1, true, {2, 1, 4, 6, 7, 8, 9}},
      {3, true, {2, 1, 4, 5, 6, 7, 8, 9}},
  };
  for (const Case &c : cases) EXPECT_EQ(Items(c.count, c.split), c.items) << c.count << " split " << c.split;
}

}  // namespace
