// The layouts of the Plot view's start flags and the inks of the divider and the waiting pattern.
#include <gtest/gtest.h>

#include "kit/plot/view/split_layout.h"

using namespace SplitLayout;

TEST(SplitLayout, TheStartFlagsChooseTheLayout) {
  struct Case {
    uint32_t flags;
    TLayout layout;
  } cases[] = {{0, LayoutFull}, {1, LayoutDetail},      {2, LayoutTable},
               {3, LayoutFull}, {0x4 | 2, LayoutTable}, {0x8 | 1, LayoutDetail}};
  for (const Case &c : cases) EXPECT_EQ(LayoutOf(c.flags), c.layout) << c.flags;
}

TEST(SplitLayout, TheFourthInkIsTheMeanRoundedUpWithoutAlpha) {
  struct Case {
    unsigned a, b, mean;
  } cases[] = {
      {0x000000, 0xC0C0C0, 0x606060},
      {0x000000, 0x010203, 0x010102},
      {0xFF00FF, 0xFFFF00, 0xFF8080},
      {0xFF123456, 0x00123457, 0x123457},
  };
  for (const Case &c : cases) EXPECT_EQ(MeanRoundedUp(c.a, c.b), c.mean) << std::hex << c.a << " " << c.b;
}
