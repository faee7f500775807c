// The pinch preview's transform and painter: the fixed-point scales and offsets, the rectangle the
// dilated picture covers, the fillers around it, the arrow badges and the slicing around them.
#include <gtest/gtest.h>

#include "kit/plot/framebuffer/dilation.h"
#include "decimal/zq.h"
#include "ui/gfx/bitmap.h"
#include "ui/gfx/color.h"
#include "ui/gfx/theme.h"

namespace {

constexpr unsigned kInk = 0x123456;

// Writes width * height entries in one run, so it counts on rows that follow each other without
// padding, as do the y * 320 + x lookups in the tests.
void FillAll(Cbitmap &b, unsigned colour) {
  for (long i = 0; i < b.width * b.height; ++i) b.pixels[i] = colour;
}

}  // namespace

// The scales and offsets carry 28 fraction bits, so 1 is 0x10000000. sx and ox take a source
// column to the output, while isx and iox take an output column back to the source.
TEST(Dilation, SetBuildsTheTransform) {
  TDilation d;
  d.Set(3, ZQ_1, {37, 91}, {37, 91});
  EXPECT_EQ(d.sx, TDilation::kOne);
  EXPECT_EQ(d.sy, TDilation::kOne);
  EXPECT_EQ(d.isx, TDilation::kOne);
  EXPECT_EQ(d.isy, TDilation::kOne);
  EXPECT_EQ(d.ox, 0);
  EXPECT_EQ(d.oy, 0);
  EXPECT_EQ(d.iox, 0);
  EXPECT_EQ(d.ioy, 0);

  // A factor of 2 halves the picture about its middle: sx is 0.5, ox is 160 - 0.5 * 160 = 80, oy
  // is 110 - 55 = 55, and the way back has iox = 160 - 2 * 160 = -160.
  d.Set(3, ZQ_2, {160, 110}, {160, 110});
  EXPECT_EQ(d.sx, 0x08000000u);
  EXPECT_EQ(d.isx, 0x20000000u);
  EXPECT_EQ(d.ox, int64_t(80) << 28);
  EXPECT_EQ(d.oy, int64_t(55) << 28);
  EXPECT_EQ(d.iox, -(int64_t(160) << 28));

  // One axis: the other keeps scale 1 and offset 0.
  d.Set(1, ZQ_2, {160, 110}, {150, 100});
  EXPECT_EQ(d.sx, 0x08000000u);
  EXPECT_EQ(d.sy, TDilation::kOne);
  // The axis mask 1 leaves y out, so the move from row 110 to row 100 is dropped as well as the
  // factor.
  EXPECT_EQ(d.oy, 0);
  EXPECT_EQ(d.ioy, 0);
  // Destination minus scaled source: 150 - 0.5 * 160 = 70 columns. The product needs 64 bits,
  // since 0x08000000 * 160 is beyond 32.
  EXPECT_EQ(d.ox, (int64_t(150) << 28) - int64_t(0x08000000) * 160);
}

TEST(Dilation, FactorsOfSixteenSaturateInsteadOfWrapping) {
  TDilation d;
  d.Set(3, zq::Div(ZQ_1, zq::FromLong(16)), {0, 0}, {0, 0});
  EXPECT_EQ(d.sx, 0xFFFFFFFFu) << "2^32 does not fit: the largest scale";
  EXPECT_EQ(d.isx, 0x01000000u);
  d.Set(3, zq::FromLong(16), {0, 0}, {0, 0});
  EXPECT_EQ(d.sx, 0x01000000u);
  EXPECT_EQ(d.isx, 0xFFFFFFFFu);
  // With a factor of 0 the inverse scale is 0, and the forward scale, which would be a division by
  // zero, takes the largest value instead.
  d.Set(3, ZQ_0, {0, 0}, {0, 0});
  EXPECT_EQ(d.isx, 0u);
  EXPECT_EQ(d.sx, 0xFFFFFFFFu);
}

TEST(Dilation, HalvingCoversTheMiddleAndFillsAround) {
  Cbitmap source(nullptr, 0, 0, 320, 220), out(nullptr, 0, 0, 320, 220);
  FillAll(source, kInk);
  TDilation d;
  d.Set(3, ZQ_2, {160, 110}, {160, 110});
  d.PaintDilatedImage(out, &source, 3);
  const unsigned background = GetColorBG() & 0xFFFFFF;
  // The halved picture covers [80, 240) x [55, 165), so the probes sit in pairs on both sides of
  // its edges: column 239 is still covered and column 240 is filler.
  struct Probe {
    long x, y;
    bool covered;
  } probes[] = {{80, 55, true},   {239, 164, true},  {79, 100, false}, {240, 100, false},
                {160, 54, false}, {160, 165, false}, {160, 110, true}, {0, 0, false}};
  for (const Probe &p : probes)
    EXPECT_EQ(out.pixels[p.y * 320 + p.x] & 0xFFFFFF, p.covered ? kInk : background) << p.x << "," << p.y;
}

TEST(Dilation, ShrinkingKeepsThinLinesOnALightBackground) {
  Cbitmap source(nullptr, 0, 0, 320, 220), out(nullptr, 0, 0, 320, 220);
  FillAll(source, 0xFFFFFF);
  for (long x = 0; x < 320; ++x) source.pixels[101 * 320 + x] = 0x0000FF;  // a one-pixel line
  TDilation d;
  d.Set(3, zq::FromLong(3), {160, 110}, {160, 110});
  d.PaintDilatedImage(out, &source, 3);
  // Row 101 maps into a block of three source rows; the darkest keeps the line.
  long blue = 0;
  // The line is horizontal, so walking down one column is enough to find it. A count of exactly 1
  // rules out both a lost line and a doubled one.
  for (long y = 0; y < 220; ++y)
    if ((out.pixels[y * 320 + 160] & 0xFFFFFF) == 0x0000FF) ++blue;
  const unsigned bg = GetColorBG();
  const long luminance = 76 * long((bg >> 16) & 0xFF) + 150 * long((bg >> 8) & 0xFF) + 29 * long(bg & 0xFF);
  // The weights add up to 255, so white gives 65025 and 0x8000 is about half of that. Under a dark
  // theme the test stops here, because its expectation holds for a light background.
  ASSERT_GE(luminance, 0x8000) << "the default theme is light";
  EXPECT_EQ(blue, 1);
}

TEST(Dilation, WithoutAPictureARedOutlineAndNoBadge) {
  Cbitmap out(nullptr, 0, 0, 320, 220);
  TDilation d;
  // Only x is halved, so the outline spans columns 80 to 239 and the full height.
  d.Set(1, ZQ_2, {160, 110}, {160, 110});
  d.PaintDilatedImage(out, nullptr, 1);
  EXPECT_EQ(out.pixels[0 * 320 + 100] & 0xFFFFFF, 0xFF0000u) << "top edge of [80, 240) x [0, 220)";
  EXPECT_EQ(out.pixels[50 * 320 + 80] & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(out.pixels[50 * 320 + 239] & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(out.pixels[110 * 320 + 160] & 0xFFFFFF, GetColorBG() & 0xFFFFFF) << "no arrows";
}

// Masks 1 and 2, one axis each, have a badge; 0 and 3 have none. Both hot spots are the middle
// pixel: 51 / 2 = 25 and 23 / 2 = 11.
TEST(Dilation, TheArrowBadges) {
  EXPECT_EQ(Arrows::For(3), nullptr);
  EXPECT_EQ(Arrows::For(0), nullptr);
  const Gesture::TDuotoneCursor *h = Arrows::For(1), *v = Arrows::For(2);
  ASSERT_NE(h, nullptr);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(h->width, 51);
  EXPECT_EQ(h->height, 23);
  EXPECT_EQ(h->hotX, 25);
  EXPECT_EQ(h->hotY, 11);
  EXPECT_EQ(v->width, 23);
  EXPECT_EQ(v->height, 51);
  EXPECT_EQ(v->hotX, 11);
  EXPECT_EQ(v->hotY, 25);
  // The same picture turned upright.
  for (long y = 0; y < 23; ++y)
    for (long x = 0; x < 51; ++x) EXPECT_EQ(h->pixels[y * 51 + x], v->pixels[x * 23 + y]);

  // A one-axis preview carries the badge at the bitmap's centre: blue plate, white arrow shaft.
  Cbitmap source(nullptr, 0, 0, 320, 220), out(nullptr, 0, 0, 320, 220);
  FillAll(source, kInk);
  TDilation d;
  // An identity transform leaves the ink where it was, so a pixel that differs from it comes from
  // the badge.
  d.Set(1, ZQ_1, {160, 110}, {160, 110});
  d.PaintDilatedImage(out, &source, 1);
  EXPECT_EQ(out.pixels[110 * 320 + 160] & 0xFFFFFF, 0xFFFFFFu);
  // Centred on row 110, the 23 rows of the badge run from 99 to 121: row 100 is plate, row 80 is
  // outside.
  EXPECT_EQ(out.pixels[100 * 320 + 160] & 0xFFFFFF, 0x0099D7u);
  EXPECT_EQ(out.pixels[80 * 320 + 160] & 0xFFFFFF, kInk);
  EXPECT_EQ(BlendDuotone(kInk, 0x00), kInk);
}

TEST(Dilation, SlicesAroundAnOverlayInside) {
  Cbitmap out(nullptr, 0, 0, 320, 220);
  CPaintDilatedImage painter(out, nullptr);
  painter.SetOverlay(Arrows::For(1), 100, 100);
  TDilation d;
  painter.PaintSlices(d, 0, 0, 319, 219, &CPaintDilatedImage::Fill);
  EXPECT_EQ(painter.calls, 5) << "above, left, inside, right, below";
  // The counter runs on from call to call, so it is cleared before the second region is measured.
  painter.calls = 0;
  painter.PaintSlices(d, 0, 0, 50, 50, &CPaintDilatedImage::Fill);
  EXPECT_EQ(painter.calls, 1) << "away from the overlay";
}

TEST(Dilation, CompositingShowsTheSavedPictureWhereTheImageIsClear) {
  Cbitmap saved(nullptr, 0, 0, 320, 220), image(nullptr, 0, 0, 320, 220), out(nullptr, 0, 0, 320, 220);
  FillAll(saved, kInk);
  FillAll(image, kTransparent);
  image.pixels[110 * 320 + 160] = 0x00FF00;
  TDilation d;
  d.Set(3, ZQ_1, {0, 0}, {20, 0});  // moved 20 columns right
  // Image column 160 lands on 180. Output column 160 looks back at image column 140, which is
  // clear, and column 5 at -15, which is off the image.
  d.CompositeDilatedImage(out, saved, image, 3);
  EXPECT_EQ(out.pixels[110 * 320 + 180] & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(out.pixels[110 * 320 + 160] & 0xFFFFFF, kInk);
  EXPECT_EQ(out.pixels[110 * 320 + 5] & 0xFFFFFF, kInk) << "the uncovered strip shows the saved picture";
}
