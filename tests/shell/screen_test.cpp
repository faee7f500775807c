#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "shell/screen.h"
#include "tests/shell/shell_test_util.h"
#include "ui/events/gestures.h"
#include "ui/gfx/bitmap.h"
#include "ui/gfx/color.h"
#include "ui/windows/screen_copy.h"

namespace {

int HandOffWakes = 0;

// The firmware's wake-ups of the host: a frame only when it differs, folded until the host takes
// them, the end of a wait by a message always, and the rest only while the host watches.
TEST(ScreenHandOff, TheFirmwareWakesTheHostForNewFramesAndMessagesAndWhileWatchedForItsWaits) {
  CScreenCopy copy;
  HandOffWakes = 0;
  copy.SetWake([] { ++HandOffWakes; });
  std::vector<unsigned> frame(320 * 240, 0x00123456u);
  copy.Present(frame.data(), 320, 240);
  EXPECT_EQ(HandOffWakes, 1);
  EXPECT_EQ(copy.Version(), 1u);
  frame[7] = 1;
  copy.Present(frame.data(), 320, 240);  // new, but the first wake-up is not taken yet
  EXPECT_EQ(HandOffWakes, 1);
  EXPECT_EQ(copy.Version(), 2u);
  copy.TakeWake();
  copy.Present(frame.data(), 320, 240);  // the same frame again
  copy.WentIdle();
  copy.WaitEnded(false);
  EXPECT_EQ(HandOffWakes, 1);
  EXPECT_EQ(copy.Version(), 2u);
  copy.WaitEnded(true);
  EXPECT_EQ(HandOffWakes, 2);
  copy.TakeWake();
  copy.Watch(true);
  copy.WentIdle();
  copy.TakeWake();
  copy.WaitEnded(false);
  EXPECT_EQ(HandOffWakes, 4);
  // The presented frame is the last one that differed.
  std::vector<unsigned> out(320 * 240);
  ASSERT_TRUE(copy.CopyTo(out.data(), 320, 240));
  EXPECT_EQ(out, frame);
  // A firmware started anew wakes the host with a frame equal to the last one before.
  copy.TakeWake();
  copy.Clear();
  EXPECT_FALSE(copy.CopyTo(out.data(), 320, 240));
  copy.Present(frame.data(), 320, 240);
  EXPECT_EQ(HandOffWakes, 5);
  copy.TakeWake();
  copy.SetWake(nullptr);
  copy.WaitEnded(true);
  EXPECT_EQ(HandOffWakes, 5);
}

TEST(ScreenCopy, EveryCopiedPixelIsOpaque) {
  std::vector<unsigned> frame(320 * 240, 0x00123456u);
  frame[5] = 0x80FF0000u;
  QImage image(320, 240, QImage::Format_ARGB32_Premultiplied);
  ASSERT_TRUE(CopyFramebuffer(frame.data(), 320, 240, image));
  EXPECT_EQ(image.pixel(0, 0), 0xFF123456u);
  EXPECT_EQ(image.pixel(5, 0), 0xFFFF0000u);
  EXPECT_EQ(qAlpha(image.pixel(319, 239)), 255);
}

TEST(ScreenCopy, TheBusyFrameSitsOnePixelFromTheTopAndRightEdges) {
  std::vector<unsigned> frame(320 * 240, 0x00FFFFFFu);
  std::vector<unsigned> busyPixels(4 * 3, 0x00000000u);
  busyPixels[1] = kTransparent;  // a transparent pixel leaves the screen's
  TBitmap busy{};
  busy.width = 4;
  busy.height = 3;
  busy.pixels = busyPixels.data();
  QImage image(320, 240, QImage::Format_ARGB32_Premultiplied);
  ASSERT_TRUE(CopyFramebuffer(frame.data(), 320, 240, image, &busy));
  EXPECT_EQ(image.pixel(315, 1), 0xFF000000u);
  EXPECT_EQ(image.pixel(316, 1), 0xFFFFFFFFu);
  EXPECT_EQ(image.pixel(318, 3), 0xFF000000u);
  EXPECT_EQ(image.pixel(319, 1), 0xFFFFFFFFu);
  EXPECT_EQ(image.pixel(315, 0), 0xFFFFFFFFu);
  EXPECT_EQ(image.pixel(315, 4), 0xFFFFFFFFu);
}

TEST(ScreenCopy, ADifferentSizeIsRefusedWithoutTouchingEitherBuffer) {
  std::vector<unsigned> frame(320 * 240, 0xFFFFFFFFu);
  for (QSize size : {QSize(640, 480), QSize(320, 239), QSize(160, 240)}) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    EXPECT_FALSE(CopyFramebuffer(frame.data(), 320, 240, image)) << size.width();
    EXPECT_EQ(image.pixel(0, 0), 0u);
  }
}

// The window takes only what changed since its last take: the changed rows, and the rectangle of
// the changed pixels, whatever number of frames came between.
TEST(ScreenHandOff, TheWindowTakesTheRowsAndRectangleThatChangedSinceItsLastTake) {
  CScreenCopy copy;
  std::vector<unsigned> frame(320 * 240, 0x00123456u), out(320 * 240, 0u);
  TScreenRect changed;
  EXPECT_FALSE(copy.TakeChanged(out.data(), 320, 240, false, changed)) << "no frame yet";
  copy.Present(frame.data(), 320, 240);
  ASSERT_TRUE(copy.TakeChanged(out.data(), 320, 240, false, changed));
  EXPECT_EQ(std::vector<long>({changed.left, changed.top, changed.right, changed.bottom}),
            std::vector<long>({0, 0, 320, 240}))
      << "the first frame is new everywhere";
  EXPECT_EQ(out, frame);
  // Two frames between two takes: their changes join.
  frame[10 * 320 + 5] = 1;
  copy.Present(frame.data(), 320, 240);
  frame[12 * 320 + 300] = 2;
  frame[12 * 320 + 7] = 3;
  copy.Present(frame.data(), 320, 240);
  std::fill(out.begin(), out.end(), 0u);
  ASSERT_TRUE(copy.TakeChanged(out.data(), 320, 240, false, changed));
  EXPECT_EQ(std::vector<long>({changed.left, changed.top, changed.right, changed.bottom}),
            std::vector<long>({5, 10, 301, 13}));
  for (long y = 0; y < 240; ++y) {
    const bool copied = y >= 10 && y < 13;
    EXPECT_EQ(out[size_t(y) * 320 + 100], copied ? 0x00123456u : 0u) << "row " << y;
  }
  EXPECT_EQ(out[12 * 320 + 300], 2u);
  // Nothing new: an empty rectangle, nothing copied; whole asks for every row all the same.
  ASSERT_TRUE(copy.TakeChanged(out.data(), 320, 240, false, changed));
  EXPECT_TRUE(changed.Empty());
  ASSERT_TRUE(copy.TakeChanged(out.data(), 320, 240, true, changed));
  EXPECT_EQ(changed.bottom - changed.top, 240);
  EXPECT_EQ(out, frame);
  // Another size is refused and keeps the changes for the right one.
  frame[0] = 4;
  copy.Present(frame.data(), 320, 240);
  EXPECT_FALSE(copy.TakeChanged(out.data(), 160, 240, false, changed));
  ASSERT_TRUE(copy.TakeChanged(out.data(), 320, 240, false, changed));
  EXPECT_EQ(std::vector<long>({changed.left, changed.top, changed.right, changed.bottom}),
            std::vector<long>({0, 0, 1, 1}));
  // A firmware started anew: its first frame is new everywhere again.
  copy.Clear();
  copy.Present(frame.data(), 320, 240);
  ASSERT_TRUE(copy.TakeChanged(out.data(), 320, 240, false, changed));
  EXPECT_EQ(changed.right - changed.left, 320);
  EXPECT_EQ(changed.bottom - changed.top, 240);
}

TEST(ScreenCopy, ACopyOfSomeRowsLeavesTheOthersAndReachesTheBusyFramesRows) {
  std::vector<unsigned> frame(320 * 240, 0x00123456u);
  std::vector<unsigned> busyPixels(4 * 3, 0x00000000u);
  TBitmap busy{};
  busy.width = 4;
  busy.height = 3;
  busy.pixels = busyPixels.data();
  EXPECT_EQ(BusyFrameRect(&busy, 320, 240), QRect(315, 1, 4, 3));
  EXPECT_TRUE(BusyFrameRect(nullptr, 320, 240).isNull());
  QImage image(320, 240, QImage::Format_ARGB32_Premultiplied);
  image.fill(0u);
  ASSERT_TRUE(CopyFramebufferRows(frame.data(), 320, 240, image, &busy, 100, 102));
  // Rows 100 and 101, and on up to the busy frame's rows 1 to 3.
  for (int y : {0, 102, 239}) EXPECT_EQ(image.pixel(0, y), 0u) << "row " << y;
  for (int y : {1, 3, 50, 100, 101}) EXPECT_EQ(image.pixel(0, y), 0xFF123456u) << "row " << y;
  EXPECT_EQ(image.pixel(315, 1), 0xFF000000u);
}

// The screen repaints the part of itself that shows what changed: scaled, with a pixel of margin
// for the smoothing; with the busy frame's place as it comes and goes.
TEST(ScreenRepaint, TheAreaToRepaintIsWhatChangedWhereTheScreenShowsIt) {
  EnsureApplication();
  SharedScreenCopy().Clear();
  std::vector<unsigned> frame(320 * 240, 0x00123456u);
  SharedScreenCopy().Present(frame.data(), 320, 240);
  CEmuScreen screen;
  screen.Init(QSize(320, 240), QSize(320, 240));
  EXPECT_EQ(screen.setImageFromInternal(nullptr), QRect(0, 0, 320, 240)) << "a new screen takes everything";
  EXPECT_EQ(screen.Image().pixel(319, 239), 0xFF123456u);
  EXPECT_TRUE(screen.setImageFromInternal(nullptr).isEmpty()) << "nothing new";
  frame[50 * 320 + 20] = 0x00FF0000u;
  SharedScreenCopy().Present(frame.data(), 320, 240);
  EXPECT_EQ(screen.setImageFromInternal(nullptr), QRect(20, 50, 1, 1));
  EXPECT_EQ(screen.Image().pixel(20, 50), 0xFFFF0000u);
  std::vector<unsigned> busyPixels(4 * 3, 0x00000000u);
  TBitmap busy{};
  busy.width = 4;
  busy.height = 3;
  busy.pixels = busyPixels.data();
  EXPECT_EQ(screen.setImageFromInternal(&busy), QRect(315, 1, 4, 3));
  EXPECT_EQ(screen.Image().pixel(316, 2), 0xFF000000u);
  EXPECT_EQ(screen.setImageFromInternal(nullptr), QRect(315, 1, 4, 3)) << "the busy frame goes";
  EXPECT_EQ(screen.Image().pixel(316, 2), 0xFF123456u);
  // Twice the size: each changed pixel and its neighbours, doubled.
  screen.Init(QSize(320, 240), QSize(640, 480));
  screen.setImageFromInternal(nullptr);
  frame[50 * 320 + 20] = 0x0000FF00u;
  SharedScreenCopy().Present(frame.data(), 320, 240);
  EXPECT_EQ(screen.setImageFromInternal(nullptr), QRect(38, 98, 6, 6));
  frame[0] = 0x0000FF00u;
  SharedScreenCopy().Present(frame.data(), 320, 240);
  EXPECT_EQ(screen.setImageFromInternal(nullptr), QRect(0, 0, 4, 4)) << "cut to the screen";
  SharedScreenCopy().Clear();
}

class ScreenTouch : public ::testing::Test {
 protected:
  void SetUp() override { EnsureApplication(); }
};

TEST_F(ScreenTouch, PointsScaleDownToTheMatrix) {
  CEmuScreen screen;
  screen.Init(QSize(320, 240), QSize(640, 480));
  EXPECT_TRUE(screen.Scaled());
  EXPECT_EQ(screen.ToCalc(QPoint(101, 51)), QPoint(50, 25));
  screen.Init(QSize(320, 240), QSize(320, 240));
  EXPECT_FALSE(screen.Scaled());
  EXPECT_EQ(screen.ToCalc(QPoint(101, 51)), QPoint(101, 51));
}

// The wheel is posted as a finger report of the wheel's finger: the firmware thread turns it into
// a quick drag of the key target.
TEST_F(ScreenTouch, AWheelNotchIsPostedAsTheDragOfItsNotch) {
  PostedMessages posted;
  CEmuScreen screen;
  screen.Init(QSize(320, 240), QSize(640, 480));
  screen.Wheel(QPoint(20, 40), 120, false);
  screen.Wheel(QPoint(20, 40), -240, true);
  const std::vector<TPosted> messages = posted.Take();
  ASSERT_EQ(messages.size(), 2u);
  for (const TPosted& m : messages) {
    EXPECT_EQ(m.type, msgFinger);
    EXPECT_EQ(m.finger, kWheelFinger);
    EXPECT_EQ(QPoint(m.x, m.y), QPoint(10, 20));
  }
  EXPECT_EQ(QPoint(messages[0].extraX, messages[0].extraY), QPoint(0, 30));
  EXPECT_EQ(QPoint(messages[1].extraX, messages[1].extraY), QPoint(-60, 0));
}

}  // namespace
