// The pictures a program carries: a program file's ICON pictures drawn by name with the drawing
// commands while the program runs, read back from the screen; a name that no running program
// carries is refused.
#include <gtest/gtest.h>

#include <string>

#include "calc/core/calc.h"
#include "objects/core/object.h"
#include "objects/language/eval_text.h"
#include "tests/support/calc_programs.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_entries.h"
#include "tests/support/png_hex.h"
#include "ui/gfx/theme.h"
#include "ui/windows/menu.h"

namespace {

constexpr unsigned kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kYellow = 0xFFFF00;

// A 2 by 2 picture: red, green, then an invisible pixel and blue. The alpha byte of an ICON's PNG is
// the picture's transparency, 0 opaque and 255 invisible.
std::wstring MarkIcon() {
  const uint32_t rows[2][2] = {{kRed << 8, kGreen << 8}, {0x000000FF, kBlue << 8}};
  return L"ICON mark " + PngHexOf(2, 2, [&rows](uint32_t x, uint32_t y) { return rows[y][x]; }) + L";\n";
}

std::wstring Source() {
  return MarkIcon() +
         L"EXPORT Show()\n"
         L"BEGIN\n"
         L"  RECT_P();\n"
         L"  BLIT_P(100, 50, \"mark\");\n"
         L"  BLIT_P(G0, 200, 50, 204, 54, \"mark\");\n"
         L"  DIMGROB_P(G1, 2, 2);\n"
         L"  BLIT_P(G1, \"mark\");\n"
         L"  PIXON_P(\"mark\", 0, 0, #FFFF00h);\n"
         L"  BLIT_P(150, 50, \"mark\");\n"
         L"  FREEZE;\n"
         L"END;\n"
         L"EXPORT PicSize() BEGIN RETURN GROBW_P(\"mark\") * 10 + GROBH_P(\"mark\"); END;\n"
         L"EXPORT Copied() BEGIN SUBGROB_P(\"mark\", 1, 0, 2, 2, G2); RETURN GETPIX_P(G2, 0, 1); END;\n"
         L"EXPORT Missing() BEGIN BLIT_P(\"nomark\"); END;\n"
         L"EXPORT Menu() BEGIN DRAWMENU(\"mark\", \"nomark\"); FREEZE; END;\n";
}

// The value of an entry evaluated on the calculator's thread: its printed form, or its error code.
std::wstring Value(CCalcHarness &h, const wchar_t *entry, long *error = nullptr) {
  std::wstring text;
  h.RunOnCalc([&](CCalc &) {
    TZQObj *value = EvalText(entry);
    ASSERT_NE(value, nullptr);
    if (value->IsError() && error != nullptr) *error = long(value->Error()->Code());
    wchar_t *printed = value->IsError() ? nullptr : value->print(nullptr);
    if (printed != nullptr) text = printed;
    free(printed);
    if (value->refCount == 0) value->Delete();
  });
  return text;
}

class ProgramPictures : public ::testing::Test {
 protected:
  CCalcFolder folder;
  CCalcHarness h{[](CCalc &calc) { AddProgram(calc, L"Pictures", Source()); }};
};

TEST_F(ProgramPictures, APictureIsDrawnByItsName) {
  homeentry::Enter(h, L"Show()");
  h.WaitIdle();
  const unsigned paper = GetColorBG() & 0xFFFFFF;
  struct {
    long x, y;
    unsigned colour;
    const char *what;
  } const cases[] = {
      {100, 50, kRed, "copied at its size"},
      {101, 50, kGreen, "copied at its size"},
      {100, 51, paper, "an invisible pixel is not copied"},
      {101, 51, kBlue, "copied at its size"},
      {201, 51, kRed, "stretched to 4 by 4"},
      {203, 53, kBlue, "stretched to 4 by 4"},
      {150, 50, kYellow, "drawn into by PIXON before the copy"},
      {151, 51, kBlue, "the rest kept"},
  };
  for (const auto &c : cases) EXPECT_EQ(h.Pixel(c.x, c.y) & 0xFFFFFF, c.colour) << c.x << "," << c.y << ": " << c.what;
  EXPECT_EQ(homeentry::Eval(h, L"GETPIX_P(G1, 1, 1)"), L"#FFh") << "G1 took the copy";
}

// A soft key shows a carried picture from its top-left corner; a string that names none is a label.
TEST_F(ProgramPictures, ASoftKeyShowsAPictureByItsName) {
  homeentry::Enter(h, L"Menu()");
  h.WaitIdle();
  const long top = 240 - Cmenu::kKeyHeight;
  EXPECT_EQ(h.Pixel(0, top) & 0xFFFFFF, kRed);
  EXPECT_EQ(h.Pixel(1, top) & 0xFFFFFF, kGreen);
  EXPECT_EQ(h.Pixel(1, top + 1) & 0xFFFFFF, kBlue);
  // The second key against the empty third: they differ where the label is written.
  long label = 0;
  for (long x = 0; x < Cmenu::kKeyStride - 1; ++x)
    for (long y = top; y < 240; ++y)
      label += h.Pixel(Cmenu::kKeyStride + x, y) != h.Pixel(2 * Cmenu::kKeyStride + x, y);
  EXPECT_GT(label, 10) << "the second key is labelled";
}

TEST_F(ProgramPictures, TheCommandsThatReadAPictureTakeItByName) {
  EXPECT_EQ(Value(h, L"PicSize()"), L"22");
  EXPECT_EQ(Value(h, L"Copied()"), L"#FFh") << "the right column copied into G2";
}

TEST_F(ProgramPictures, ANameNoRunningProgramCarriesIsRefused) {
  long error = 0;
  Value(h, L"Missing()", &error);
  EXPECT_EQ(error, ERInvalidInput);
  error = 0;
  Value(h, L"BLIT_P(\"mark\")", &error);
  EXPECT_EQ(error, ERInvalidInput) << "outside the program its pictures are not found";
}

}  // namespace
