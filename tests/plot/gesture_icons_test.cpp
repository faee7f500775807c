// The gesture cursor's row of icons: pushes of conducts, the glide of a new icon and the closing
// up of older ones, and the composed picture with its fainter older plates.
#include <gtest/gtest.h>

#include "kit/plot/tools/gesture_icons.h"
#include "ui/gfx/easing.h"

using Gesture::CButleredIcons;
using Gesture::conductIcons;

namespace {

// Ticks until the animation stops, at most limit.
int TicksToRest(CButleredIcons &icons, int limit = 100) {
  int ticks = 0;
  while (icons.Phase() != 0 && ticks < limit) {
    icons.Butler();
    ++ticks;
  }
  return ticks;
}

}  // namespace

TEST(GestureIcons, TheRestCursorComposesWithAFainterPlate) {
  CButleredIcons icons;
  const Gesture::TDuotoneCursor &rest = Gesture::restCursor;
  EXPECT_EQ(rest.width, 55);
  EXPECT_EQ(rest.height, 44);
  const Gesture::TDuotoneCursor *c = icons.Current();
  ASSERT_EQ(c->width, 55);
  EXPECT_EQ(c->hotX, 27);
  EXPECT_EQ(c->hotY, 22);
  long plates = 0, glyphs = 0;
  for (long i = 0; i < 55 * 44; ++i) {
    const uint8_t in = rest.pixels[i], out = c->pixels[i];
    EXPECT_EQ(out & 0xF0, in & 0xF0) << "the hand unchanged";
    EXPECT_EQ(out & 0xF, (in & 0xF) * 26 / 32);
    if ((in & 0xF) == 11) {
      EXPECT_EQ(out & 0xF, 8);
      ++plates;
    }
    if ((in & 0xF0) == 0xF0) ++glyphs;
  }
  EXPECT_GT(plates, 100);
  EXPECT_GT(glyphs, 50);
}

TEST(GestureIcons, PushesOfOneConduct) {
  CButleredIcons icons;
  icons.Push(1, conductIcons[0], -1);
  ASSERT_EQ(icons.Count(), 1);
  EXPECT_EQ(icons.Item(0).x, -27);
  const long composed = icons.Compositions();
  icons.Push(1, conductIcons[0], -1);
  EXPECT_EQ(icons.Compositions(), composed) << "the same push twice composes nothing";
  // Another direction swaps the icon in place, keeping the hot spot.
  icons.Push(1, conductIcons[0], 1);
  EXPECT_EQ(icons.Count(), 1);
  EXPECT_EQ(icons.Item(0).icon, conductIcons[0].main[2]);
  EXPECT_EQ(icons.Item(0).x, -27);
  EXPECT_EQ(icons.Compositions(), composed + 1);
  EXPECT_EQ(icons.Phase(), 0);
}

TEST(GestureIcons, ANewConductGlidesInAndTheRowClosesUp) {
  CButleredIcons icons;
  icons.Push(1, conductIcons[0], -1);
  icons.Push(2, conductIcons[1], 1);
  ASSERT_EQ(icons.Count(), 2);
  EXPECT_EQ(icons.Phase(), 1);
  // The old icon became its trailing arrow, its hot spot kept; the new one starts 4 pixels right
  // of where the old main icon ended.
  const CButleredIcons::TItem old = icons.Item(0);
  EXPECT_EQ(old.icon, conductIcons[0].trailing[0]);
  EXPECT_EQ(old.x, -27 + 27 - 14);
  EXPECT_EQ(icons.Item(1).x, -27 + 55 + 4);
  int ticks = 0;
  while (icons.Phase() == 1) {
    icons.Butler();
    ++ticks;
    EXPECT_GE(icons.Item(1).x - icons.Item(0).x - long(icons.Item(0).icon->width), 4) << "tick " << ticks;
  }
  EXPECT_EQ(ticks, 15) << "750 ms of 50 ms ticks";
  EXPECT_EQ(ticks * long(CButleredIcons::kTickMs), 750);
  EXPECT_EQ(icons.Item(1).x, -27) << "the new icon arrived at the hot spot";
  TicksToRest(icons);
  EXPECT_EQ(icons.Item(0).x + long(icons.Item(0).icon->width) + 4, icons.Item(1).x) << "packed";
  EXPECT_EQ(icons.Current()->hotX, -icons.Item(0).x);
  EXPECT_EQ(icons.Current()->width, icons.RenderWidth());
}

TEST(GestureIcons, AFifthConductDropsTheOldest) {
  CButleredIcons icons;
  // Conducts 1 to 4, then 1 again: each with a direction, so each leaves a trailing arrow.
  const long kinds[] = {1, 2, 3, 4, 1};
  for (long k : kinds) {
    icons.Push(k, conductIcons[(k - 1) % 4], 1);
    TicksToRest(icons);
  }
  ASSERT_EQ(icons.Count(), 4);
  // The oldest conduct 1 was removed by the new conduct 1.
  EXPECT_EQ(icons.Item(0).kind, 2);
  EXPECT_EQ(icons.Item(3).kind, 1);
  // A conduct pushed after a direction-0 push replaces the top icon.
  CButleredIcons row;
  row.Push(1, conductIcons[0], 0);
  row.Push(2, conductIcons[1], 1);
  EXPECT_EQ(row.Count(), 1);
  EXPECT_EQ(row.Item(0).kind, 2);
}

TEST(GestureIcons, TheOlderPlatesAreFainter) {
  CButleredIcons icons;
  icons.Push(1, conductIcons[0], 1);
  icons.Push(2, conductIcons[1], 1);
  TicksToRest(icons);
  const Gesture::TDuotoneCursor *c = icons.Current();
  const CButleredIcons::TItem &older = icons.Item(0), &top = icons.Item(1);
  bool olderSeen = false, topSeen = false;
  for (long y = 0; y < c->height; ++y) {
    for (long x = 0; x < older.icon->width; ++x) {
      const uint8_t in = older.icon->pixels[y * older.icon->width + x];
      EXPECT_EQ(c->pixels[y * c->width + x], uint8_t(((in & 0xF) * 12 / 32) | (in & 0xF0)));
      olderSeen = true;
    }
    const long at = top.x - older.x;
    for (long x = 0; x < top.icon->width; ++x) {
      const uint8_t in = top.icon->pixels[y * top.icon->width + x];
      EXPECT_EQ(c->pixels[y * c->width + at + x], uint8_t(((in & 0xF) * 26 / 32) | (in & 0xF0)));
      topSeen = true;
    }
  }
  EXPECT_TRUE(olderSeen && topSeen);
}

TEST(GestureIcons, TheDuotonePlane) {
  Gesture::CDuotoneCursor plane;
  plane.SetSize(10, 4);
  const std::size_t capacity = plane.Capacity();
  plane.SetSize(4, 4);
  EXPECT_EQ(plane.Capacity(), capacity) << "the buffer only grows";
  const uint8_t dots[] = {0xFF, 0x8B};
  const Gesture::TDuotone picture{2, 1, dots};
  plane.Paint(1, 1, picture, 8, 16);
  EXPECT_EQ(plane.pixels[1 * 4 + 1], 0x7F);
  EXPECT_EQ(plane.pixels[1 * 4 + 2], 0x4B);
  EXPECT_EQ(plane.pixels[0], 0);
}

TEST(Easing, AGlideTakesFifteenTicksAndSettlesOnTheTarget) {
  long step = 0, position = 0, previous = 0, ticks = 0;
  while (step < Easing::kSteps) {
    position = Easing::Glide(step, 0, 1000);
    EXPECT_GE(position, previous);
    previous = position;
    ++ticks;
  }
  EXPECT_EQ(ticks, Easing::kTicks);
  EXPECT_EQ(position, 1000);
  EXPECT_EQ(Easing::Weight(0), 65536);
  EXPECT_EQ(Easing::Weight(10), 32768);
}
