// Dying windows: no pointer to a window may be used after it is deleted (the address sanitizer
// reports any use of one).
#include <vector>

#include "tests/ui/windows_test_util.h"
#include "ui/windows/calc_state_words.h"

namespace {

using WindowLifetime = WindowsFixture;

// Two keys are posted to one window, and the first one's handler deletes it. The second is dropped
// with its target, so keys ends at 1 for both answers, and the handler's answer must still reach
// the queue after the window is gone.
TEST_F(WindowLifetime, AWindowMayDeleteItselfInItsOwnHandler) {
  for (bool consumes : {true, false}) {
    auto* w = new TScriptWindow(desktop, 0, 0, 10, 10);
    int keys = 0;
    w->onKey = [&, consumes](TKeyEvent*) {
      // The handler itself dies with the window: nothing of it is read after the delete.
      bool answer = consumes;
      // Counted before the delete, because the reference to keys is stored in the closure, which
      // goes with the window.
      ++keys;
      delete w;
      return answer;
    };
    ASSERT_TRUE(desktop->SetTarget(w, nullptr, nullptr, 0, 0));
    // Static so that the lambda below can reach it without a capture; it keeps its value between
    // loop rounds, hence the reset.
    static int fallbacks;
    fallbacks = 0;
    TKeyEvent key{msgKey, K_1};
    ASSERT_TRUE(queue.Post(w, &key, false, nullptr));
    ASSERT_TRUE(queue.Post(w, &key, false, nullptr));  // erased when its target dies
    queue.ProcessMessages([](TMessage*, bool&) { return ++fallbacks, false; });
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(desktop->keyTarget, nullptr);
    // An untaken first key still goes to the fallback although its window is gone. The erased
    // second key adds nothing, so the count is 1 and not 2.
    EXPECT_EQ(fallbacks, consumes ? 0 : 1);
  }
}

// Each FocusAndRaise makes the previous key target the new window's returnFocus, which gives the
// chain top, middle, first. Deleting middle must splice it out, so top inherits middle's own link.
TEST_F(WindowLifetime, DeletingAnotherWindowsReturnFocusHandsItOn) {
  Cwindow first(desktop, 0, 0, 10, 10);
  first.FocusAndRaise();
  auto* middle = new Cwindow(desktop, 0, 0, 10, 10);
  middle->FocusAndRaise();
  Cwindow top(desktop, 0, 0, 10, 10);
  top.FocusAndRaise();
  ASSERT_EQ(top.returnFocus, middle);
  delete middle;
  EXPECT_EQ(top.returnFocus, &first);
  ASSERT_TRUE(desktop->SetTarget(top.returnFocus, nullptr, nullptr, 0, 0));
  EXPECT_EQ(desktop->keyTarget, &first);
}

// The windows that name the target sit in different places, so a walk of the desktop's children
// alone would miss two of them. The target's own returnFocus is before, and all three must inherit
// it.
TEST_F(WindowLifetime, DeletingTheKeyTargetAlsoRelinksTheWindowsThatNameIt) {
  Cwindow before(desktop, 0, 0, 10, 10);
  before.FocusAndRaise();
  auto* target = new Cwindow(desktop, 0, 0, 10, 10);
  target->FocusAndRaise();
  // A window that will hand the focus back to the target, one detached from the tree and one
  // under another root.
  Cwindow waiting(desktop, 0, 0, 10, 10);
  Cwindow detached(desktop, 0, 0, 10, 10);
  desktop->RemoveChild(&detached, true);
  Cwindow otherRoot(40, 40);
  Cwindow underOtherRoot(&otherRoot, 0, 0, 10, 10);
  waiting.returnFocus = detached.returnFocus = underOtherRoot.returnFocus = target;
  delete target;
  // The focus itself is not passed on: the key target becomes null even though before could have
  // taken it.
  EXPECT_EQ(desktop->keyTarget, nullptr);
  EXPECT_EQ(waiting.returnFocus, &before);
  EXPECT_EQ(detached.returnFocus, &before);
  EXPECT_EQ(underOtherRoot.returnFocus, &before);
}

TEST_F(WindowLifetime, AKeyTargetThatRefusesToLetGoIsStillDroppedWhenDeleted) {
  auto* w = new Cwindow(desktop, 0, 0, 10, 10);
  ASSERT_TRUE(desktop->SetTarget(w, nullptr, nullptr, 0, 0));
  // The watcher returns its own argument: it agrees to gaining the focus and refuses to lose it.
  w->focusWatcher = [](Cwindow*, bool focused) { return focused; };
  desktop->SetCursor(1, 1, 5, false);
  // Proves that the refusal works, so the delete below really meets an unwilling window.
  EXPECT_FALSE(desktop->SetTarget(nullptr, nullptr, nullptr, 0, 0));
  delete w;
  EXPECT_EQ(desktop->keyTarget, nullptr);
  EXPECT_EQ(desktop->cursorTimer, 0);
  Advance(1000);  // no timer may reach the dead window
  desktop->SetNothingToRedraw(false);
  desktop->DoDraw();
}

TEST_F(WindowLifetime, DeletingAWindowOnTheCaptureStackRemovesItWherever) {
  TScriptWindow target(desktop, 0, 0, 100, 100);
  int targetTouches = 0;
  target.onMouse = [&](TMouseEvent*, bool) { return ++targetTouches, true; };
  auto* lower = new TScriptWindow(desktop, 0, 0, 10, 10);
  TScriptWindow upper(desktop, 0, 0, 10, 10);
  int upperCaptured = 0;
  upper.onMouse = [&](TMouseEvent*, bool captured) {
    upperCaptured += captured;
    // Leaving the tap untaken lets it travel on to the target, which is why both counters end at
    // 1.
    return false;
  };
  ASSERT_TRUE(queue.PushCapture(lower));
  ASSERT_TRUE(queue.PushCapture(&upper));
  delete lower;  // not the last entry
  EXPECT_EQ(queue.ActiveCapture(), &upper);
  ASSERT_TRUE(queue.Post(&target, msgTap, false));
  queue.ProcessMessages(nullptr);
  queue.RemoveCapture(&upper);
  EXPECT_EQ(queue.ActiveCapture(), nullptr);  // the dead window did not come back
  EXPECT_EQ(upperCaptured, 1);
  EXPECT_EQ(targetTouches, 1);
}

TEST_F(WindowLifetime, ACaptureWindowMayDeleteItselfWhileCapturing) {
  TScriptWindow target(desktop, 0, 0, 100, 100);
  int targetTouches = 0;
  target.onMouse = [&](TMouseEvent*, bool) { return ++targetTouches, true; };
  auto* popup = new TScriptWindow(desktop, 0, 0, 10, 10);
  // After the delete the handler returns a constant, so it reads nothing from its destroyed
  // closure. The untaken tap still reaches the target, and the second tap goes there directly,
  // which makes 2.
  popup->onMouse = [&](TMouseEvent*, bool) {
    delete popup;  // a tap elsewhere closes the pop-up
    return false;
  };
  ASSERT_TRUE(queue.PushCapture(popup));
  ASSERT_TRUE(queue.Post(&target, msgTap, false));
  queue.ProcessMessages(nullptr);
  EXPECT_EQ(queue.ActiveCapture(), nullptr);
  ASSERT_TRUE(queue.Post(&target, msgTap, false));
  queue.ProcessMessages(nullptr);
  EXPECT_EQ(targetTouches, 2);
}

// Both timers have a period of 100, so both would fire in Advance(100) if the dead window's timer
// survived. Timer ids count from 1, hence the id - 1 index, and a released slot has period 0.
TEST_F(WindowLifetime, TimersGoWithTheWindow) {
  auto* w = new Cwindow(desktop, 0, 0, 10, 10);
  static int fired;
  fired = 0;
  long id = timers.GetTimer(
      100, [](long, Cwindow*) { return ++fired, 1u; }, w);
  long kept = timers.GetTimer(
      100, [](long, Cwindow*) { return ++fired, 1u; }, nullptr);
  delete w;
  EXPECT_EQ(timers.slots[id - 1].period, 0u);
  EXPECT_NE(timers.slots[kept - 1].period, 0u);
  Advance(100);
  EXPECT_EQ(fired, 1);
}

}  // namespace
