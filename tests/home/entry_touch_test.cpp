// Touches on the Home command line reach its entry tree: a tap puts the cursor where it lands.
#include <gtest/gtest.h>

#include <string>

#include "calc/calc.h"
#include "eqw/nodes/text.h"
#include "eqw/tree.h"
#include "tests/support/harness_calc.h"
#include "ui/cmdline/command_line.h"
#include "ui/events/key_codes.h"

namespace {

class HomeEntryTouch : public ::testing::Test {
 protected:
  void SetUp() override {
    // Warnings wait for a key, which would take the harness's own messages.
    harness.RunOnCalc([](CCalc &calc) { calc.calcData.VariousFlagsBitField |= 0x20; });
  }

  void Type(std::initializer_list<long> keys) {
    for (long key : keys) ASSERT_TRUE(harness.PostKey(key));
    harness.WaitIdle();
  }

  std::wstring Line() {
    std::wstring line;
    harness.RunOnCalc([&](CCalc &) {
      const wchar_t *text = CalcCommandLine->GetText(false, false);
      line = text != nullptr ? text : L"";
    });
    return line;
  }

  // The screen point of offset in the entry's first text, as last laid out.
  void ScreenPointOf(long offset, long &x, long &y) {
    harness.RunOnCalc([&](CCalc &) {
      CCommandLine *line = CalcCommandLine;
      ASSERT_NE(line->eq, nullptr);
      CEqw5NodeText *text = CEqw5NodeText::FindFirstTextNode(line->eq->root);
      ASSERT_NE(text, nullptr);
      int ax = 0, ay = 0;
      text->CalculateAbsolutePositionInTop(ax, ay);
      x = line->x + line->eq->GetX() + ax + text->CalculateOffsetToPosition(offset);
      y = line->y + line->eq->GetY() + ay + text->height / 2;
    });
  }

  long CursorOffset() {
    long offset = -1;
    harness.RunOnCalc([&](CCalc &) { offset = CalcCommandLine->eq->cursor.offset; });
    return offset;
  }

  CCalcFolder folder;
  CCalcHarness harness;
};

TEST_F(HomeEntryTouch, TapBetweenTwoAndPlusPutsTheCursorThere) {
  Type({K_2, K_Plus, K_3});
  ASSERT_EQ(Line(), L"2+3");
  EXPECT_EQ(CursorOffset(), 3);
  long x = 0, y = 0;
  ScreenPointOf(1, x, y);
  harness.Touch(x, y, 0);
  harness.Release(0);
  harness.WaitIdle();
  EXPECT_EQ(CursorOffset(), 1);
  Type({K_5});
  EXPECT_EQ(Line(), L"25+3");
}

}  // namespace
