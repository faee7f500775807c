// The drawing commands and the pictures G0-G9 through the language, pixels read at a few places.
#include <gtest/gtest.h>

#include <cstring>

#include "objects/eval/eval.h"
#include "objects/language/eval_text.h"
#include "tests/builtins/graphics_test_util.h"
#include "ui/gfx/theme.h"

namespace {

using gfxtest::WithScreen;
// Gives the printed value, or the error code's name when parsing or evaluation fails, so one
// string comparison covers both outcomes.
std::wstring Shown(const wchar_t *text) { return langtest::Run(text); }

using Pictures = WithScreen;

// The fixture frees G1-G9 after each test, so G1 starts without a size here. Drawing into it still
// gives 1, and its width stays 0 until DIMGROB_P.
TEST_F(Pictures, UnusedPictureIsEmptyUntilSized) {
  EXPECT_EQ(Shown(L"PIXON_P(G1,0,0)"), L"1");
  EXPECT_EQ(Shown(L"GROBW_P(G1)"), L"0");
  EXPECT_EQ(Shown(L"DIMGROB_P(G1,10,5)"), L"1");
  EXPECT_EQ(Shown(L"GROBW_P(G1)"), L"10");
  EXPECT_EQ(Shown(L"GROBH_P(G1)"), L"5");
  const Cbitmap *g1 = GraphicsBitmap(1);
  EXPECT_EQ(g1->pixels[0] & 0xFFFFFF, GetColorBG() & 0xFFFFFF);
  // Index 49 is the last of the 10 x 5 pixels, so the fill must reach the end. The mask leaves the
  // top byte out of the comparison.
  EXPECT_EQ(g1->pixels[49] & 0xFFFFFF, GetColorBG() & 0xFFFFFF);
}

TEST_F(Pictures, SizesAreCheckedBeforeAnyAllocation) {
  // This valid size gives the refused calls below something to damage: the width must still be 10
  // at the end.
  EXPECT_EQ(Shown(L"DIMGROB_P(G1,10,5)"), L"1");
  struct {
    const wchar_t *text, *shown;
  } cases[] = {
      {L"DIMGROB_P(G0,10,10)", L"ERInvalidInput"},
      {L"DIMGROB_P(G1,-1,5)", L"ERInvalidInput"},
      {L"DIMGROB_P(G1,5,-1)", L"ERInvalidInput"},
      {L"DIMGROB_P(G1,100000,5)", L"ERInsufisantMemory"},
      {L"DIMGROB_P(G1,4000,4000)", L"ERInsufisantMemory"},
      {L"SUBGROB_P(G0,10,10,-100,0,G3)", L"ERInvalidInput"},
      {L"SUBGROB_P(G0,0,0,1E9,10,G3)", L"ERInsufisantMemory"},
      {L"SUBGROB_P(G3,G0)", L"ERInvalidInput"},
  };
  // A target of G0, a negative side or a right edge left of the left one gives ERInvalidInput.
  // Sizes that are merely too large, such as 4000 x 4000 = 16,000,000 pixels, give
  // ERInsufisantMemory.
  for (const auto &c : cases) EXPECT_EQ(Shown(c.text), c.shown) << c.text;
  EXPECT_EQ(Shown(L"GROBW_P(G1)"), L"10") << "a refused size leaves the picture as it was";
}

// The integer is 0x801F7C00 and is read 16 bits at a time from the low end; its upper half is
// zero, which makes the last two pixels black.
TEST_F(Pictures, DataListGivesFourPixelsPerInteger) {
  // Groups, lowest first: opaque red 0x7C00, a transparent one 0x801F, then two opaque blacks.
  EXPECT_EQ(Shown(L"DIMGROB_P(G2,4,1,{2149547008})"), L"1");
  const Cbitmap *g2 = GraphicsBitmap(2);
  // Stops the test on a wrong width, since the pixel reads below would otherwise run past the row.
  ASSERT_EQ(g2->width, 4);
  EXPECT_EQ(g2->pixels[0], 0x00FF0000u);
  EXPECT_EQ(g2->pixels[1] & 0xFFFFFF, GetColorBG() & 0xFFFFFF) << "a transparent pixel keeps the fill";
  EXPECT_EQ(g2->pixels[2], 0x00000000u);
  EXPECT_EQ(Shown(L"DIMGROB_P(G2,4,1,{\"x\"})"), L"ERInvalidInput");
}

TEST_F(Pictures, RotateSwapsSidesAndRefusesTheScreen) {
  // ROTATE takes its angle in the current mode, so degrees must be set and applied before 90 can
  // mean a quarter turn.
  calc->calcData.angleMode = AngleDegrees;
  calc->UpdateModes();
  EXPECT_EQ(Shown(L"DIMGROB_P(G1,10,4)"), L"1");
  EXPECT_EQ(Shown(L"ROTATE(G1,90)"), L"1");
  EXPECT_EQ(Shown(L"{GROBW_P(G1),GROBH_P(G1)}"), L"{4,10}");
  EXPECT_EQ(Shown(L"ROTATE(G0,90)"), L"ERInvalidInput");
  EXPECT_EQ(Shown(L"ROTATE(\"abcdef\",2)"), L"\"cdefab\"") << "strings keep their own form";
}

TEST_F(Pictures, StoreTakesOnlyPictureStrings) {
  EXPECT_EQ(Shown(L"G1:=5"), L"ERInvalidInput");
  EXPECT_EQ(Shown(L"G1:=\"abc\""), L"ERInvalidObject");
  EXPECT_EQ(Shown(L"G1:=CHAR({80,78,71,0,1,2})"), L"ERInvalidObject") << "no decoder takes it";
}

TEST_F(Pictures, SubgrobCopiesTheScreenCorner) {
  EXPECT_EQ(Shown(L"PIXON_P(3,4,#FF0000h)"), L"1");
  EXPECT_EQ(Shown(L"SUBGROB_P(G0,0,0,10,10,G3)"), L"1");
  const Cbitmap *g3 = GraphicsBitmap(3);
  ASSERT_EQ(g3->width, 10);
  ASSERT_EQ(g3->height, 10);
  // Pixels are stored row by row, y * width + x, so (3,4) in a picture 10 wide is index 43. The
  // size assertions above keep that index in range.
  EXPECT_EQ(g3->pixels[4 * 10 + 3] & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(g3->pixels[0] & 0xFFFFFF, 0xFFFFFFu);
}

using Drawing = WithScreen;

// Both corners belong to the rectangle: 5 to 10 is six columns, so 4 and 11 must stay white.
// Giving the corners in either order must cover the same square.
TEST_F(Drawing, RectanglePutsItsCornersInOrder) {
  EXPECT_EQ(Shown(L"RECT_P(10,10,5,5,#FF0000h)"), L"1");
  EXPECT_EQ(Pixel(5, 5), 0x00FF0000u);
  EXPECT_EQ(Pixel(10, 10), 0x00FF0000u);
  EXPECT_EQ(Pixel(4, 5), kWhite);
  EXPECT_EQ(Pixel(11, 10), kWhite);
  EXPECT_EQ(Shown(L"RECT_P(5,5,10,10,#FFh)"), L"1");
  EXPECT_EQ(Pixel(10, 10), 0x000000FFu) << "the same 6 x 6 square";
  EXPECT_EQ(Pixel(11, 11), kWhite);
}

TEST_F(Drawing, PixelsAndLines) {
  EXPECT_EQ(Shown(L"PIXON_P(7,8,#FF00h)"), L"1");
  EXPECT_EQ(Pixel(7, 8), 0x0000FF00u);
  EXPECT_EQ(Shown(L"GETPIX_P(7,8)"), L"#FF00h");
  // Column 400 is off the 320 x 240 screen, and the answer has its top byte set, unlike the
  // colours read from the screen here.
  EXPECT_EQ(Shown(L"GETPIX_P(400,400)"), L"#FF000000h");
  EXPECT_EQ(Shown(L"PIXOFF_P(7,8)"), L"1");
  EXPECT_EQ(Pixel(7, 8), kWhite);
  EXPECT_EQ(Shown(L"LINE_P(0,20,50,20,#FFh)"), L"1");
  EXPECT_EQ(Pixel(25, 20), 0x000000FFu);
  EXPECT_EQ(Shown(L"LINE_P(0,20,50)"), L"ERInvalidInput");
  EXPECT_EQ(Shown(L"PIXON_P(1,2,3,4)"), L"ERInvalidInput") << "arguments left over";
  EXPECT_EQ(Shown(L"PIXON_P(COLOR,1,2)"), L"ERInvalidInput");
}

TEST_F(Drawing, ArcAnglesFollowTheAngleMode) {
  // The quarter arc below is written as π/2, so radians must be in force before it is drawn.
  calc->calcData.angleMode = AngleRadians;
  calc->UpdateModes();
  EXPECT_EQ(Shown(L"ARC_P(100,100,20,0,π/2,#FF0000h)"), L"1");
  EXPECT_EQ(Pixel(120, 100), 0x00FF0000u);
  EXPECT_EQ(Pixel(80, 100), kWhite) << "a quarter arc only";
  // Angle 0 lies at (120,100). The point at larger y stays white, so the quarter runs toward
  // smaller y.
  EXPECT_EQ(Pixel(100, 120), kWhite);
  EXPECT_EQ(Shown(L"ARC_P(200,100,20,#FFh)"), L"1");
  EXPECT_EQ(Pixel(180, 100), 0x000000FFu) << "one argument after the radius is the colour: a full circle";
}

TEST_F(Drawing, TextAndDepthBuffers) {
  EXPECT_EQ(Shown(L"TEXTOUT_P(\"abc\",0,0,8)"), L"ERInvalidInput");
  EXPECT_EQ(Shown(L"TEXTOUT_P(\"abc\",0,0,1,0,512)"), L"ERInvalidInput");
  // The result is kept as an object here because Shown would free it after printing, and its bytes
  // are needed.
  TZQObj *buffer = EvalText(L"TRIANGLE_P()");
  ASSERT_EQ(buffer->Kind(), ZQObjString);
  EXPECT_EQ(long(buffer->length), 38400);
  const auto *bytes = reinterpret_cast<const unsigned char *>(buffer->String()->Text());
  EXPECT_EQ(bytes[0], 255);
  EXPECT_EQ(bytes[320 * 240 - 1], 255);
  // The bytes pointer leads into this object's text, so the object can go only after the last
  // read.
  buffer->Delete();
  EXPECT_EQ(Shown(L"TRIANGLE_P(0,0,100,0,0,100,#FF0000h)"), L"1");
  EXPECT_EQ(Pixel(10, 10), 0x00FF0000u);
  // The slanted side joins (100,0) and (0,100), where x + y = 100. The sum is 20 at (10,10),
  // inside, and 180 here, outside.
  EXPECT_EQ(Pixel(90, 90), kWhite);
  EXPECT_EQ(Shown(L"FILLPOLY_P({{200,0},{300,0},{250,80}},#FFh)"), L"1");
  EXPECT_EQ(Pixel(250, 20), 0x000000FFu);
}

// Under an app's accelerated evaluation the drawing commands draw nothing and give 1.
TEST_F(Drawing, AcceleratedEvaluationDrawsNothing) {
  TEvaluationEnvironment env{};
  ASSERT_TRUE(env.init());
  env.flags |= EvalFlagAccelerated;
  TZQObj *zero = TZQObj::NewReal(0), *ten = TZQObj::NewReal(10);
  // The environment sits in the slot after the four coordinates, while the count passed stays 4.
  const TZQObj *args[] = {zero, zero, ten, ten, reinterpret_cast<const TZQObj *>(&env)};
  const TZQVarFuncDef *line = varstest::Row(L"LINE_P");
  EXPECT_EQ(langtest::Shown(line->evaluate(line, args, 4)), L"1");
  EXPECT_EQ(Pixel(5, 5), kWhite);
  // The same arguments with the flag cleared must now draw. The line from (0,0) to (10,10) passes
  // through (5,5), which shows that the white pixel above was due to the flag.
  env.flags = 0;
  EXPECT_EQ(langtest::Shown(line->evaluate(line, args, 4)), L"1");
  EXPECT_NE(Pixel(5, 5), kWhite);
  ten->Delete();
  env.Delete();
}

}  // namespace
