// Drawing the busy indicator's frame into the desktop's frame buffer.
#include "ui/gfx/busy_draw.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Draws a small frame into a full-size screen buffer, checks its position, then checks the calls
// that must draw nothing.
TEST(BusyDraw, FrameSitsOnePixelFromTheTopRightCorner) {
  constexpr long w = 10, h = 6;
  std::vector<unsigned> pixels(w * h, 0x00123456u);
  TBitmap frame{};
  frame.width = w;
  frame.height = h;
  frame.pixels = pixels.data();
  std::vector<unsigned> buffer(kBusyScreenWidth * kBusyScreenHeight, 0x00FFFFFFu);
  auto at = [&](long x, long y) { return buffer[y * kBusyScreenWidth + x]; };

  DrawBusyFrame(reinterpret_cast<unsigned char*>(buffer.data()), &frame);
  // The frame ends one column short of the right edge: 10 wide, it starts 11 columns from the end.
  const long left = kBusyScreenWidth - w - 1;
  for (long y = 1; y <= h; ++y)
    for (long x = left; x < left + w; ++x) ASSERT_EQ(at(x, y), 0x00123456u) << x << "," << y;
  // These four probes lie just outside the right, left, top and bottom sides.
  EXPECT_EQ(at(kBusyScreenWidth - 1, 1), 0x00FFFFFFu);
  EXPECT_EQ(at(left - 1, 1), 0x00FFFFFFu);
  EXPECT_EQ(at(left, 0), 0x00FFFFFFu);
  EXPECT_EQ(at(left, h + 1), 0x00FFFFFFu);

  std::vector<unsigned> untouched(buffer);
  DrawBusyFrame(reinterpret_cast<unsigned char*>(buffer.data()), nullptr);
  DrawBusyFrame(nullptr, &frame);
  // The indicator must be switched off before DrawBusy, which takes no frame of its own.
  PlatformBusy(false, nullptr, 0);
  DrawBusy(reinterpret_cast<unsigned char*>(buffer.data()));  // off: draws nothing
  EXPECT_EQ(buffer, untouched);
}

}  // namespace
