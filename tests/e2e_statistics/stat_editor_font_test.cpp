// The statistics data editor of both statistics apps lays its rows and its bottom line out in the
// calculator's font size, so that values, row numbers and the cue under the grid show whole.
#include <gtest/gtest.h>

#include "kit/data/stat_editor.h"
#include "calc/core/calc.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"

namespace {

struct TCase {
  long appType;
  long font;
};

constexpr TCase kCases[] = {{2, 1}, {2, 3}, {2, 7}, {3, 2}, {3, 3}, {3, 6}};

TEST(StatEditorFont, RowsAndTheBottomLineAreAsTallAsTheCalculatorsFont) {
  for (const TCase &c : kCases) {
    SCOPED_TRACE(testing::Message() << "app type " << c.appType << " font " << c.font);
    CCalcFolder folder;
    CCalcHarness h;
    h.RunOnCalc([&](CCalc &calc) {
      calc.calcData.SystemFont = int32_t(c.font);
      calc.UpdateModes();
    });
    graphingapp::StartAppOfType(h, c.appType);
    ASSERT_TRUE(h.PostKey(K_Num));
    h.WaitIdle();
    ASSERT_TRUE(h.PostText(L"12345"));
    ASSERT_TRUE(h.PostKey(K_Enter));
    h.WaitIdle();
    long lineHeight = 0, bottomLine = 0, valueRow = 0, headerRow = 0;
    h.RunOnCalc([&](CCalc &) {
      CStatEditor *e = CStatEditor::Current();
      ASSERT_NE(e, nullptr);
      lineHeight = FontGetHeight(CalcFontSizeIndex());
      bottomLine = e->BottomLineHeight();
      headerRow = e->Calcrow3(0, e->MaxCols());
      valueRow = e->Calcrow3(1, e->MaxCols());
    });
    EXPECT_EQ(bottomLine, lineHeight + 1) << "the line under the grid holds one line of the font";
    EXPECT_GE(headerRow, lineHeight) << "column names";
    EXPECT_GE(valueRow, lineHeight) << "a value and its row number";
  }
}

}  // namespace
