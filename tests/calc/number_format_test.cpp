// Numbers shown with the calculator's modes: the current app's own notation and digits, and widths
// measured in pixels of the current font.
#include <gtest/gtest.h>

#include <string>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "calc/core/calc.h"
#include "calc/core/number_format.h"
#include "decimal/packed.h"
#include "objects/core/object.h"
#include "objects/eval/eval.h"
#include "objects/language/eval_text.h"
#include "tests/support/work_folder.h"
#include "ui/gfx/text_advance.h"

namespace {

// Evaluates the text and formats the result with the modes calc has at that moment. The number is
// copied out before the object is deleted, and the returned string is a copy, so it does not
// depend on the local buffer.
std::wstring Shown(CCalc &calc, const wchar_t *text) {
  TZQObj *o = EvalText(text);
  zqreal value{};
  unsigned long long packed = 0;
  o->GetReal(&packed);
  fUnpack(packed, &value);
  o->Delete();
  wchar_t out[DisplayTextCapacity];
  return calc.RealToString(&value, out);
}

class NumberFormat : public WorkFolderTest {};

TEST_F(NumberFormat, AppNotationOverridesHome) {
  CCalc calc;
  EXPECT_EQ(Shown(calc, L"123.456"), L"123.456");
  CApp *app = new CApp(0, nullptr);
  ASSERT_TRUE(AppCore.appendApp(app));
  app->record.displayMode = 1 + 2;  // scientific
  app->record.displayPrecision = 2;
  // The app's record is filled in before the start, which brings its modes into use. A later
  // change to the record is followed by UpdateModes.
  calc.StartApp(app, false, false, false);
  EXPECT_EQ(Shown(calc, L"123.456"), L"1.23\u1D072");
  app->record.displayMode = 0;  // Home's again
  calc.UpdateModes();
  EXPECT_EQ(Shown(calc, L"123.456"), L"123.456");
}

TEST_F(NumberFormat, WidthsArePixelsOfTheFont) {
  CCalc calc;
  CCalcScreenPrintData settings(false);
  // The font number is kept in bits 15 to 22 of the format word.
  const long font = long(settings.format >> 15 & 0xFF);
  EXPECT_EQ(font, 3);
  EXPECT_EQ(settings.CharWidth(L'8', false), TextCharAdvance(L'8', 3, 0, 0, 0));
  // A width counted in characters would be 1, so more than 1 shows that pixels are meant.
  EXPECT_GT(settings.CharWidth(L'8', false), 1);
}

}  // namespace
