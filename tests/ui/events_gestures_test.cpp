// Touch gesture recognition, driven by synthetic finger reports and an injected timer.
#include <gtest/gtest.h>

#include <climits>

#include "tests/ui/events_test_util.h"
#include "ui/windows/desktop.h"

namespace {

// The gesture timer as a test drives it: the last step armed, fired on demand.
struct TFakeTimer {
  static inline THWTimerCB step = nullptr;
  static inline unsigned armedFor = 0;
  static bool Arm(long& id, unsigned ms, THWTimerCB callback) {
    if (id == -1) id = 0;
    armedFor = ms;
    step = ms >= 2 ? callback : nullptr;
    return true;
  }
  // Runs the armed step; false when none is armed.
  static bool Fire() {
    THWTimerCB armed = step;
    if (!armed) return false;
    step = nullptr;
    unsigned due = 5;
    armed(due);
    return true;
  }
};

struct TSeen {
  Cwindow* target;
  TMouseEvent event;
};

class EventsGestures : public EventsFixture {
 protected:
  void SetUp() override {
    EventsFixture::SetUp();
    GestureRecognizer().SetTimerSource(TFakeTimer::Arm);
    TFakeTimer::step = nullptr;
    TFakeTimer::armedFor = 0;
  }
  void TearDown() override {
    GestureRecognizer().SetTimerSource(nullptr);
    EventsFixture::TearDown();
  }

  // Takes every pending message out of the queue, keeping those not erased.
  std::vector<TSeen> Drain() {
    std::vector<TSeen> seen;
    TMessage m;
    while (queue.Get(&m))
      if (m.event.type != msgErased) seen.push_back({m.target, m.event.mouse});
    return seen;
  }
  static std::vector<uint32_t> Types(const std::vector<TSeen>& seen) {
    std::vector<uint32_t> types;
    for (const TSeen& s : seen) types.push_back(s.event.type);
    return types;
  }

  void Press(long x, long y, long finger = 0) { MouseEvent(x, y, finger, time, nullptr); }
  void MoveTo(long x, long y, long finger = 0) { MouseEvent(x, y, finger, time, nullptr); }
  void Lift(long finger = 0) { MouseEvent(LONG_MAX, 0, finger, time, nullptr); }

  long time = 100000;
  // A window with its top-left corner at (10, 20) on the screen.
  TTestWindow w{&desktop, 10, 20, 300, 200};
};

using V = std::vector<uint32_t>;

TEST_F(EventsGestures, PressAndReleaseMakeDownUpAndTap) {
  Press(50, 60);
  EXPECT_EQ(TFakeTimer::armedFor, kLongPressDelay);
  time += 100;
  Lift();
  std::vector<TSeen> seen = Drain();
  ASSERT_EQ(Types(seen), (V{msgTouchDown, msgTouchUp, msgTap}));
  for (const TSeen& s : seen) {
    EXPECT_EQ(s.target, &w);
    EXPECT_EQ(s.event.x, 40);  // window coordinates
    EXPECT_EQ(s.event.y, 40);
    EXPECT_EQ(s.event.finger, 0);
    EXPECT_EQ(s.event.touch, &GestureRecognizer().Finger(0));
  }
  EXPECT_EQ(TFakeTimer::step, nullptr);  // the long press was called off
  EXPECT_EQ(GestureRecognizer().Finger(0).state, kFingerIdle);
}

TEST_F(EventsGestures, AHeldFingerMakesALongPressAndNoTap) {
  Press(50, 60);
  Drain();
  MoveTo(53, 62);  // three pixels: still a press
  time += kLongPressDelay;
  ASSERT_TRUE(TFakeTimer::Fire());
  time += 100;
  Lift();
  std::vector<TSeen> seen = Drain();
  ASSERT_EQ(Types(seen), (V{msgLongPress, msgTouchUp}));
  EXPECT_EQ(seen[0].event.x, 40);  // the touch-down point
  EXPECT_EQ(seen[1].event.x, 43);  // the last point
}

TEST_F(EventsGestures, ADragStartsAfterTenPixels) {
  Press(50, 60);
  Drain();
  MoveTo(58, 60);
  MoveTo(59, 64);  // too close to the last report: filtered
  EXPECT_EQ(Types(Drain()), V{});
  EXPECT_NE(TFakeTimer::step, nullptr);
  MoveTo(60, 60);
  std::vector<TSeen> seen = Drain();
  ASSERT_EQ(Types(seen), V{msgDrag});
  EXPECT_EQ(seen[0].event.x, 10);  // the whole movement since touch-down
  EXPECT_EQ(seen[0].event.extraX, 10);
  EXPECT_EQ(TFakeTimer::step, nullptr);  // no long press once dragging
  EXPECT_EQ(GestureRecognizer().Finger(0).state, kFingerDragging);

  // While a drag waits in the queue, further moves are dropped.
  MoveTo(65, 62);
  MoveTo(70, 64);
  EXPECT_EQ(Types(Drain()), V{msgDrag});
  MoveTo(75, 66);
  seen = Drain();
  ASSERT_EQ(Types(seen), V{msgDrag});
  EXPECT_EQ(seen[0].event.x, 10);  // from the last reported point, (65, 62)
  EXPECT_EQ(seen[0].event.y, 4);
  EXPECT_EQ(seen[0].event.extraX, 25);
  EXPECT_EQ(seen[0].event.extraY, 6);
  time += 1000;
  Lift();
  EXPECT_EQ(Types(Drain()), V{msgTouchUp});  // slow: no flick, and no tap after a drag
}

TEST_F(EventsGestures, WindowsAskingForClicksAndMoves) {
  w.flags |= Cwindow::kTouchClick;
  Press(50, 60);
  MoveTo(80, 60);
  Lift();
  EXPECT_EQ(Types(Drain()), V{msgTap});
  EXPECT_EQ(TFakeTimer::step, nullptr);

  w.flags = Cwindow::kTouchMoves;
  time += 100;
  Press(50, 60);
  MoveTo(54, 60);
  std::vector<TSeen> seen = Drain();
  ASSERT_EQ(Types(seen), (V{msgTouchDown, msgTouchMove}));
  EXPECT_EQ(seen[1].event.x, 44);
  EXPECT_EQ(seen[1].event.extraX, 40);
  Lift();
}

TEST_F(EventsGestures, ReportsThatFindNoWindowAreIgnored) {
  for (auto p : {std::pair{320L, 10L}, {10L, 240L}, {-1L, 10L}}) {
    Press(p.first, p.second);
    EXPECT_EQ(GestureRecognizer().Finger(0).state, kFingerIdle);
  }
  MouseEvent(50, 60, 2, time, nullptr);
  MouseEvent(50, 60, -1, time, nullptr);
  Lift();  // nothing to lift
  EXPECT_EQ(Types(Drain()), V{});

  Press(5, 5);  // outside the window: the desktop takes it
  std::vector<TSeen> seen = Drain();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].target, &desktop);
  Lift();
}

TEST_F(EventsGestures, APlainBitmapPassesItsTouchesToItsWindow) {
  Cbitmap canvas(&w, 100, 50, 40, 40);
  Press(115, 75);
  std::vector<TSeen> seen = Drain();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].target, &w);
  EXPECT_EQ(seen[0].event.x, 105);
  EXPECT_EQ(seen[0].event.y, 55);
  Lift();
}

TEST_F(EventsGestures, TwoFingersApartAlongTheirLinePinch) {
  Press(100, 100, 0);
  time += 20;
  Press(200, 100, 1);
  EXPECT_EQ(Types(Drain()), (V{msgTouchDown, msgTouchDown}));
  MoveTo(88, 100, 0);
  std::vector<TSeen> seen = Drain();
  ASSERT_EQ(Types(seen), V{msgPinch});
  EXPECT_EQ(GestureRecognizer().Finger(0).state, kFingerPinching);
  EXPECT_EQ(GestureRecognizer().Finger(1).state, kFingerCancelled);
  EXPECT_EQ(seen[0].event.x, 78);
  EXPECT_EQ(seen[0].event.extraX, 12);  // the fingers are 12 pixels further apart
  EXPECT_EQ(seen[0].event.extraY, 0);
  EXPECT_EQ(seen[0].event.touch, &GestureRecognizer().Finger(0));

  MoveTo(215, 104, 1);
  seen = Drain();
  ASSERT_EQ(Types(seen), V{msgPinch});
  EXPECT_EQ(seen[0].event.finger, 1);
  EXPECT_EQ(seen[0].event.extraX, 27);
  EXPECT_EQ(seen[0].event.extraY, 4);

  MoveTo(150, 100, 0);  // together again: negative growth
  seen = Drain();
  EXPECT_EQ(seen[0].event.extraX, -35);
  Lift(1);
  EXPECT_EQ(GestureRecognizer().Finger(0).state, kFingerCancelled);
  Lift(0);
  EXPECT_EQ(Types(Drain()), (V{msgTouchUp, msgTouchUp}));
}

TEST_F(EventsGestures, TwoFingersAcrossTheirLineRotate) {
  Press(100, 100, 0);
  time += 20;
  Press(200, 100, 1);
  Drain();
  MoveTo(100, 60, 0);
  std::vector<TSeen> seen = Drain();
  ASSERT_EQ(Types(seen), V{msgRotate});
  EXPECT_EQ(GestureRecognizer().Finger(0).state, kFingerRotating);
  EXPECT_EQ(seen[0].event.x, 16);  // finger 0 lay left of finger 1
  EXPECT_EQ(seen[0].event.y, AngleFromXY(-100, -40));
  EXPECT_EQ(seen[0].target, &w);
  Lift(0);
  Lift(1);
  Drain();

  // A window that prefers pinching reads any movement of two fingers as a pinch.
  w.prefersPinch = true;
  time += 100;
  Press(100, 100, 0);
  time += 20;
  Press(200, 100, 1);
  Drain();
  MoveTo(100, 60, 0);
  EXPECT_EQ(Types(Drain()), V{msgPinch});
  Lift(0);
  Lift(1);
}

TEST_F(EventsGestures, ASecondFingerDuringADragCancelsBoth) {
  Press(50, 60);
  MoveTo(70, 60);
  Drain();
  Press(150, 100, 1);
  EXPECT_EQ(GestureRecognizer().Finger(0).state, kFingerCancelled);
  EXPECT_EQ(GestureRecognizer().Finger(1).state, kFingerCancelled);
  Drain();
  MoveTo(90, 60);
  MoveTo(170, 100, 1);
  EXPECT_EQ(Types(Drain()), V{});
  Lift(0);
  Lift(1);
  EXPECT_EQ(Types(Drain()), (V{msgTouchUp, msgTouchUp}));

  time += 100;
  Press(50, 60);
  MoveTo(70, 60);
  EXPECT_EQ(Types(Drain()), (V{msgTouchDown, msgDrag}));
  Lift();
}

TEST_F(EventsGestures, AFastReleaseFlicksOnWithDecayingSteps) {
  Press(20, 100);
  long start = time;
  time = start + 100;
  MoveTo(120, 100);
  Drain();
  time = start + 200;
  MoveTo(220, 100);
  Drain();
  time = start + 300;
  Lift();
  // 200 pixels in 300 ms: 682/1024 pixel per ms; the first step runs at once.
  std::vector<TSeen> seen = Drain();
  ASSERT_EQ(Types(seen), V{msgDrag});
  EXPECT_EQ(seen[0].event.x, 59);
  EXPECT_EQ(seen[0].event.extraX, 259);
  EXPECT_EQ(GestureRecognizer().Finger(0).state, kFingerFlinging);
  EXPECT_EQ(TFakeTimer::armedFor, kFlickPeriod);

  long velocity = 682 - 59;
  const long decay[] = {75, 62, 52, 43, 36, 30, 25, 21, 17, 14, 12, 10, 8, 7, 6, 5, 4, 3, 2, 2, 2, 1, 1, 1};
  long steps = 0;
  for (long factor : decay) {
    long expected = velocity * factor / 1024;
    if (expected == 0) break;
    ASSERT_TRUE(TFakeTimer::Fire());
    seen = Drain();
    ASSERT_EQ(Types(seen), V{msgDrag});
    EXPECT_EQ(seen[0].event.x, expected) << factor;
    velocity -= expected;
    ++steps;
  }
  EXPECT_GT(steps, 5);
  ASSERT_TRUE(TFakeTimer::Fire());  // the step that finds no more movement
  EXPECT_EQ(Types(Drain()), V{});
  EXPECT_EQ(GestureRecognizer().Finger(0).state, kFingerIdle);
  EXPECT_FALSE(TFakeTimer::Fire());
}

TEST_F(EventsGestures, FlicksEndOnANewTouchOrWhenTheWindowRefuses) {
  Press(20, 100);
  time += 100;
  MoveTo(220, 100);
  Drain();
  time += 100;
  Lift();
  Drain();
  ASSERT_EQ(GestureRecognizer().Finger(0).state, kFingerFlinging);
  time += 200;
  Press(60, 60);
  EXPECT_EQ(Types(Drain()), V{msgTouchDown});
  EXPECT_EQ(GestureRecognizer().Finger(0).state, kFingerPressed);
  Lift();
  Drain();

  w.acceptsFlick = false;
  time += 100;
  Press(20, 100);
  time += 100;
  MoveTo(220, 100);
  Drain();
  time += 100;
  Lift();
  EXPECT_EQ(Types(Drain()), V{msgTouchUp});
}

TEST_F(EventsGestures, ALongDragTakesItsVelocityFromTheLastMoments) {
  // Fast at first, then almost still: the average since touch-down would make a flick, the last
  // 320 ms do not.
  Press(20, 100);
  long start = time;
  time = start + 100;
  MoveTo(320 - 20, 100);
  Drain();
  time = start + 600;
  MoveTo(302, 100);
  Drain();
  time = start + 690;
  MoveTo(300, 100);
  Drain();
  time = start + 700;
  Lift();
  EXPECT_EQ(Types(Drain()), V{msgTouchUp});

  // Moving steadily fast to the end flicks.
  time += 1000;
  Press(10, 100);
  start = time;
  for (long step = 1; step <= 6; ++step) {
    time = start + 100 * step;
    MoveTo(10 + 50 * step, 100);
    Drain();
  }
  time = start + 620;
  Lift();
  EXPECT_EQ(GestureRecognizer().Finger(0).state, kFingerFlinging);
  EXPECT_EQ(Types(Drain()), V{msgDrag});
}

TEST_F(EventsGestures, ASnappingFlickEndsExactlyOnItsPage) {
  Press(20, 100);
  time += 100;
  MoveTo(220, 100);
  Drain();
  time += 100;
  Lift();
  Drain();
  // The paging window asks to travel exactly 137 more pixels.
  GestureRecognizer().Finger(0).touchFlags |= kTouchSnapping;
  GestureRecognizer().Finger(0).snapRemainX = 137;
  long travelled = 0;
  int guard = 0;
  while (TFakeTimer::Fire() && ++guard < 100)
    for (const TSeen& s : Drain()) travelled += s.event.x;
  EXPECT_EQ(travelled, 137);
  EXPECT_EQ(GestureRecognizer().Finger(0).snapRemainX, 0);
  EXPECT_EQ(GestureRecognizer().Finger(0).state, kFingerIdle);
}

TEST_F(EventsGestures, TimesAreComparedAcrossTheWrapOfTheClock) {
  // A touch-down just after a release is a bounce, also when the clock wraps in between.
  time = 0xFFFFFFFCL;
  Press(50, 60);
  Lift();
  Drain();
  time = 0x3;
  Press(50, 60);
  EXPECT_EQ(GestureRecognizer().Finger(0).state, kFingerIdle);
  time = 0x10;
  Press(50, 60);
  EXPECT_EQ(GestureRecognizer().Finger(0).state, kFingerPressed);
  Lift();
  Drain();

  // A fast drag whose release time has wrapped still flicks.
  time = 0xFFFFFFF0L;
  Press(20, 100);
  time = 0xFFFFFFF0L + 40;
  MoveTo(120, 100);
  Drain();
  time = 0x20;  // 48 ms after the touch-down
  Lift();
  EXPECT_EQ(GestureRecognizer().Finger(0).state, kFingerFlinging);
  EXPECT_EQ(GestureRecognizer().Finger(0).velocityX, 100 * 1024 / 48 - 100 * 1024 / 48 * 90 / 1024);
}

TEST_F(EventsGestures, ADyingWindowLosesItsTouches) {
  auto* popup = new TTestWindow(&w, 90, 80, 50, 50);  // at (100, 100) on the screen
  Press(110, 110);
  Press(20, 20, 1);  // finger 0 is pressed: finger 1 joins its window
  ASSERT_EQ(GestureRecognizer().Finger(1).target, popup);
  delete popup;
  EXPECT_EQ(GestureRecognizer().Finger(0).state, kFingerIdle);
  EXPECT_EQ(GestureRecognizer().Finger(1).target, nullptr);
  EXPECT_EQ(Types(Drain()), V{});   // the queued downs were erased
  EXPECT_TRUE(TFakeTimer::Fire());  // the long-press step finds no finger
  Lift();
  Lift(1);
  EXPECT_EQ(Types(Drain()), V{});
}

TEST(EventsGestureGeometry, DirectionsAndDistances) {
  struct {
    long dx, dy, angle;
  } const angles[] = {
      {1, 0, 0},   {0, -1, 7}, {-1, 0, 16}, {0, 1, 25},  {0, 0, -1},   {1, -1, 3},        {-1, -1, 13},
      {-1, 1, 19}, {1, 1, 29}, {10, 1, 0},  {10, -3, 1}, {-10, 3, 17}, {LONG_MIN, 0, 16}, {0, LONG_MAX, 25},
  };
  for (auto a : angles) EXPECT_EQ(AngleFromXY(a.dx, a.dy), a.angle) << a.dx << "," << a.dy;

  struct {
    long dx, dy, distance;
  } const distances[] = {
      {3, 4, 5},
      {1, 1, 2},
      {0, 0, 0},
      {-3, -4, 5},
      {0, 7, 7},
      {5, 5, 8},
      {3037000499L, 3037000499L, 4294967295L},
      {LONG_MIN, LONG_MIN, LONG_MAX},
  };
  for (auto d : distances) EXPECT_EQ(MouseDistance(d.dx, d.dy), d.distance) << d.dx << "," << d.dy;
}

}  // namespace

namespace {

// The host's wheel, dispatched on the firmware thread: one quick drag of finger 0 for the key
// target, made right after the report; nothing while a finger is down.
TEST_F(EventsGestures, AWheelReportIsOneQuickDragOfTheKeyTarget) {
  keyTarget = &w;
  w.consumes = true;
  ASSERT_TRUE(queue.PostWheel(10, 20, 0, 30));
  queue.ProcessMessages(nullptr);
  std::vector<uint32_t> types;
  for (const TMessage& m : w.received) types.push_back(m.event.type);
  ASSERT_EQ(types, (V{msgTouchDown, msgDrag, msgTouchUp}));
  EXPECT_EQ(w.received[0].event.mouse.x, 10);
  EXPECT_EQ(w.received[0].event.mouse.y, 20);
  EXPECT_EQ(w.received[1].event.mouse.finger, kWheelFinger);
  EXPECT_EQ(w.received[1].event.mouse.y, 30);
  EXPECT_EQ(w.received[1].event.mouse.extraY, 30);
  EXPECT_EQ(GestureRecognizer().Finger(0).state, kFingerIdle);

  w.received.clear();
  GestureRecognizer().Finger(0).state = kFingerPressed;
  ASSERT_TRUE(queue.PostWheel(10, 20, 30, 0));
  queue.ProcessMessages(nullptr);
  EXPECT_TRUE(w.received.empty());
  GestureRecognizer().Finger(0).state = kFingerIdle;
  keyTarget = nullptr;
}

// A screen that goes takes the fingers on it with it: finger 1 left down on a window that
// outlives it would otherwise send every later touch-down of finger 0 to that window.
TEST_F(EventsGestures, AScreenThatGoesLeavesNoFingerDown) {
  TTestWindow corner(&desktop, 310, 220, 10, 20);  // outside w
  Press(50, 60, 1);
  ASSERT_EQ(GestureRecognizer().Finger(1).state, kFingerPressed);
  ASSERT_EQ(GestureRecognizer().Finger(1).target, &w);
  Drain();
  { CDesktop gone(320, 240); }
  EventHost.desktop = &desktop;
  EventHost.keyTarget = [] { return keyTarget; };
  EventHost.calcState = [] { return calcState; };
  EventHost.idleByte = &idle;
  EXPECT_EQ(GestureRecognizer().Finger(1).state, kFingerIdle);
  EXPECT_EQ(GestureRecognizer().Finger(1).target, nullptr);
  Press(315, 230);
  const std::vector<TSeen> seen = Drain();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].target, &corner);
  EXPECT_EQ(seen[0].event.type, msgTouchDown);
}

}  // namespace
