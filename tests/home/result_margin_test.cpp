// Right-aligned results keep a right margin at every font size: a result is drawn whole, its
// glyphs (the imaginary i, the last digit of a long decimal) never reaching the screen's last
// columns, in textbook and in plain display.
#include <gtest/gtest.h>

#include "calc/core/calc.h"
#include "eqw/edit/cache.h"
#include "home/home_list.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"

namespace {

constexpr uint32_t kTextbookDisplay = 4;

// The rightmost screen column holding ink in the rows of the newest result; -1 when none.
long RightmostInk(CCalcHarness &h, long &screenWidth) {
  long top = 0, bottom = 0, left = 0;
  h.RunOnCalc([&](CCalc &) {
    HomeScreen::CHomeList *list = HomeScreen::HomeWindow();
    ASSERT_NE(list, nullptr);
    const HomeScreen::TItemLayout &result = list->items[0];
    top = list->y + HomeScreen::TitleHeight + result.drawnTop;
    bottom = top + result.height;
    left = list->x + result.x;
    screenWidth = Desktop->width;
  });
  const unsigned background = h.Pixel(0, bottom - 1);
  long rightmost = -1;
  for (long y = top; y < bottom; ++y)
    for (long x = left; x < screenWidth; ++x)
      if (h.Pixel(x, y) != background && x > rightmost) rightmost = x;
  return rightmost;
}

TEST(ResultMargin, EveryFontSizeDrawsAResultWholeWithinTheScreen) {
  for (bool textbook : {true, false})
    for (long font : {2L, 3L, 4L})
      for (const wchar_t *entry : {L"5+\uE003", L"1.41421356237"}) {
        SCOPED_TRACE(testing::Message() << "font " << font << (textbook ? " textbook" : " plain") << " entry "
                                        << (entry[0] == L'5' ? "5+i" : "1.41421356237"));
        CCalcFolder folder;
        CCalcHarness h;
        h.RunOnCalc([&](CCalc &calc) {
          SharedEqwCache().reset();
          calc.calcData.SystemFont = int32_t(font);
          uint32_t &flags = calc.calcData.VariousFlagsBitField;
          flags = textbook ? flags | kTextbookDisplay : flags & ~kTextbookDisplay;
          calc.UpdateModes();
        });
        ASSERT_TRUE(h.PostText(entry));
        ASSERT_TRUE(h.PostKey(K_Enter));
        h.WaitIdle();
        long width = 0;
        const long rightmost = RightmostInk(h, width);
        EXPECT_GE(rightmost, width - 12) << "the result stands at the right";
        EXPECT_LE(rightmost, width - 2) << "the result ends before the screen's last column";
      }
}

}  // namespace
