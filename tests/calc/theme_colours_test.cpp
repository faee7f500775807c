// The theme's colours on the running calculator: after the dark theme is chosen the soft keys'
// labels and the title bar's line are drawn in the dark theme's colours, which the window library
// reads from the calculator's theme (no copy of them is kept).
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "calc/core/calc.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_entries.h"
#include "ui/events/key_codes.h"

namespace {

constexpr long kWidth = 320, kTitleLine = 19;
// The label of the notes catalog's second soft key (New): its key from x 54 to 105.
constexpr long kLabelLeft = 56, kLabelRight = 103, kLabelTop = 222, kLabelBottom = 236;

// How far the label's pixel nearest to the colour is from it: the largest channel difference.
long Nearest(const std::vector<unsigned> &screen, unsigned colour) {
  long best = 255;
  for (long y = kLabelTop; y <= kLabelBottom; ++y)
    for (long x = kLabelLeft; x <= kLabelRight; ++x) {
      const unsigned p = screen[size_t(y * kWidth + x)];
      long d = 0;
      for (int shift = 0; shift <= 16; shift += 8)
        d = std::max(d, std::labs(long(p >> shift & 0xFF) - long(colour >> shift & 0xFF)));
      best = std::min(best, d);
    }
  return best;
}

struct TLook {
  unsigned label, line;
};

// The notes catalog (its soft keys are plain labels) with the colours the theme gives the labels
// and the line under the title bar.
TLook OpenCatalog(CCalcHarness &firmware, std::vector<unsigned> &screen) {
  firmware.PostKey(K_Home);
  firmware.PostKey(KS_0);
  firmware.WaitIdle();
  TLook look{};
  firmware.RunOnCalc([&](CCalc &calc) { look = {calc.services.themeColors[1], calc.services.themeColors[6]}; });
  screen = firmware.Framebuffer();
  return look;
}

TEST(ThemeColours, TheSoftKeysAndTheTitleLineFollowTheDarkTheme) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.WaitIdle();
  std::vector<unsigned> screen;
  const TLook light = OpenCatalog(firmware, screen);
  EXPECT_LE(Nearest(screen, light.label), 8) << "the label in the light theme's menu-text colour";
  EXPECT_EQ(screen[size_t(kTitleLine * kWidth + 160)] & 0xFFFFFF, light.line);

  firmware.PostKey(K_Home);
  homeentry::Enter(firmware, L"Theme:={2,5}");
  firmware.WaitIdle();
  bool dark = false;
  firmware.RunOnCalc([&](CCalc &calc) { dark = (calc.services.themeFlags & 1) != 0; });
  ASSERT_TRUE(dark);
  const TLook night = OpenCatalog(firmware, screen);
  ASSERT_NE(night.label, light.label);
  ASSERT_NE(night.line, light.line);
  EXPECT_LE(Nearest(screen, night.label), 8) << "the label in the dark theme's menu-text colour";
  EXPECT_EQ(screen[size_t(kTitleLine * kWidth + 160)] & 0xFFFFFF, night.line) << "the title bar's line";
}

}  // namespace
