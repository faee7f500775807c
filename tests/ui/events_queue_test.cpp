// The message queue on one thread: the ring, posting rules, reading, erasing and dispatch.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "tests/ui/events_test_util.h"

namespace {

using EventsQueue = EventsFixture;

long KeyOf(const TMessage& m) { return m.event.key.key; }

TEST_F(EventsQueue, RingHoldsSevenMessagesInOrder) {
  TTestWindow w(&desktop, 0, 0, 10, 10);
  for (long code = 0; code < 7; ++code) {
    TKeyEvent key = Key(code);
    EXPECT_TRUE(queue.Post(&w, &key, false, nullptr)) << code;
  }
  TKeyEvent eighth = Key(7);
  EXPECT_FALSE(queue.Post(&w, &eighth, false, nullptr));
  EXPECT_FALSE(queue.Post(&w, msgTap, false));
  TMouseEvent down = Touch(msgTouchDown);
  EXPECT_FALSE(queue.Post(&w, &down, true, nullptr));

  for (long n = 0; n < 7; ++n) ASSERT_NE(queue.Peek(n), nullptr) << n;
  EXPECT_EQ(queue.Peek(7), nullptr);
  EXPECT_EQ(queue.Peek(-1), nullptr);
  EXPECT_EQ(KeyOf(*queue.Peek(3)), 3);

  TMessage out{};
  for (long code = 0; code < 7; ++code) {
    ASSERT_TRUE(queue.Get(&out));
    EXPECT_EQ(out.target, &w);
    EXPECT_EQ(out.event.type, msgKey);
    EXPECT_EQ(KeyOf(out), code);
  }
  EXPECT_FALSE(queue.Get(&out));
  EXPECT_EQ(queue.Peek(), nullptr);
}

TEST_F(EventsQueue, TheFirmwareThreadNeverWaitsForRoom) {
  queue.roomWait = 60000;      // a wait here would hold the test up for a minute
  EXPECT_TRUE(queue.Wait(0));  // this thread now reads the queue
  for (long code = 0; code < 7; ++code) {
    TKeyEvent key = Key(code);
    ASSERT_TRUE(queue.Post(nullptr, &key, true, nullptr));
  }
  TKeyEvent key = Key(7);
  EXPECT_FALSE(queue.Post(nullptr, &key, true, nullptr));
  TTextEvent text = OwnedText(L"lost");  // refused: the queue frees it
  EXPECT_FALSE(queue.Post(nullptr, &text, true));
}

TEST_F(EventsQueue, AHostPostGivesUpWhenTheRingStaysFull) {
  queue.roomWait = 1;
  for (long code = 0; code < 7; ++code) {
    TKeyEvent key = Key(code);
    ASSERT_TRUE(queue.Post(nullptr, &key, true, nullptr));
  }
  TKeyEvent key = Key(7);
  EXPECT_FALSE(queue.Post(nullptr, &key, true, nullptr));
  TTextEvent text = OwnedText(L"dropped after the wait");
  EXPECT_FALSE(queue.Post(nullptr, &text, true));
  EXPECT_EQ(queue.roomWaiters, 0);
  queue.ClearQueue();
}

TEST_F(EventsQueue, PostsKeepTheirKindAndRefuseForeignTouchTypes) {
  TKeyEvent odd{msgText, K_Enter};  // a key record is a key whatever its first word says
  EXPECT_TRUE(queue.Post(nullptr, &odd, false, nullptr));
  EXPECT_EQ(queue.Peek()->event.type, msgKey);
  for (TMessageType type : {msgErased, msgKey, msgText, static_cast<TMessageType>(11)}) {
    TMouseEvent touch = Touch(type);
    EXPECT_FALSE(queue.Post(nullptr, &touch, false, nullptr)) << type;
  }
  EXPECT_FALSE(queue.Post(nullptr, msgErased, false));
  EXPECT_EQ(queue.Peek(1), nullptr);
  EXPECT_FALSE(queue.Post(nullptr, static_cast<const TKeyEvent*>(nullptr), false, nullptr));

  int notified = 0;
  static int* counter;
  counter = &notified;
  TMouseEvent drag = Touch(msgDrag, 3, 4);
  EXPECT_TRUE(queue.Post(nullptr, &drag, false, [](CEvent*) { ++*counter; }));
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(queue.Peek(1)->event.mouse.x, 3);
}

TEST_F(EventsQueue, TypeOnlyMessagesReplaceTheirPendingTwinAndCarryNothingElse) {
  TTestWindow a(&desktop, 0, 0, 10, 10), b(&desktop, 0, 0, 10, 10);
  // Leave a stale owned text record in every slot of the ring.
  for (int i = 0; i < 8; ++i) {
    TTextEvent text = OwnedText(L"stale");
    ASSERT_TRUE(queue.Post(&a, &text, false));
    ASSERT_TRUE(queue.Get(nullptr));
  }
  EXPECT_TRUE(queue.Post(&a, msgText, false));
  EXPECT_TRUE(b.PostMessage(msgText));
  EXPECT_TRUE(queue.Post(&a, msgTap, false));
  EXPECT_TRUE(a.PostMessage(msgText));
  TMessageType expected[] = {msgErased, msgText, msgTap, msgText};
  for (long n = 0; n < 4; ++n) EXPECT_EQ(queue.Peek(n)->event.type, expected[n]) << n;
  EXPECT_EQ(queue.Peek(3)->event.text.text, nullptr);
  EXPECT_EQ(queue.Peek(3)->event.text.ownership, 0);
  EXPECT_EQ(queue.Peek(1)->target, &b);

  queue.ProcessMessages(nullptr);
  ASSERT_EQ(a.received.size(), 2u);
  EXPECT_EQ(a.received[0].event.type, msgTap);
  EXPECT_EQ(a.received[1].event.text.text, nullptr);
  EXPECT_EQ(b.received.size(), 1u);
}

// A key posted once is pending at most once: a stream of wake-ups from the link threads takes one
// slot, and a finger still finds room in the ring. Another key, or the same one after it was
// read, is queued as before.
TEST_F(EventsQueue, AKeyPostedOnceIsPendingOnlyOnce) {
  TKeyEvent wake = Key(218), other = Key(5);
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(queue.PostOnce(&wake)) << i;
  ASSERT_TRUE(queue.Post(nullptr, &other, false, nullptr));
  ASSERT_TRUE(queue.PostOnce(&wake));
  EXPECT_TRUE(queue.PostFinger(5, 5, 0, 0));
  ASSERT_NE(queue.Peek(2), nullptr);
  EXPECT_EQ(queue.Peek(3), nullptr);
  EXPECT_EQ(KeyOf(*queue.Peek(0)), 218);
  EXPECT_EQ(KeyOf(*queue.Peek(1)), 5);
  EXPECT_EQ(queue.Peek(2)->event.type, msgFinger);

  ASSERT_TRUE(queue.Get(nullptr));
  ASSERT_TRUE(queue.PostOnce(&wake));
  ASSERT_NE(queue.Peek(2), nullptr);
  EXPECT_EQ(KeyOf(*queue.Peek(2)), 218);
}

// The host hears of the firmware's going idle with the idle byte already set, and of the end of
// its wait with whether a message ended it (here one posted as the second sleep begins).
TEST_F(EventsQueue, ASleepTellsTheHostItWentIdleAndWhatEndedTheWait) {
  static std::atomic<unsigned char>* byte;
  static CMessageQueue* posting;
  static std::vector<int> told;  // the idle byte at going idle; then 1 posted, 0 timed out
  byte = &idle;
  posting = &queue;
  told.clear();
  EventHost.wentIdle = [] {
    told.push_back(byte->load());
    TKeyEvent key = Key(K_1);
    if (told.size() == 3) posting->Post(nullptr, &key, false, nullptr);
  };
  EventHost.waitEnded = [](bool posted) { told.push_back(posted ? 1 : 0); };
  EXPECT_TRUE(queue.Wait(1));
  EXPECT_FALSE(queue.Wait(0xFFFFFFFFu));
  const std::vector<int> expected{kIdleWaiting | kIdleScreenStale, 0, kIdleWaiting | kIdleScreenStale, 1};
  EXPECT_EQ(told, expected);
}

TEST_F(EventsQueue, WaitReturnsAtOnceUnlessTheQueueIsEmpty) {
  EXPECT_TRUE(queue.Wait(0));
  EXPECT_EQ(idle.load(), 0);
  EXPECT_TRUE(queue.Wait(1));  // ran out
  EXPECT_EQ(idle.load(), kIdleScreenStale);
  idle = 0;
  TKeyEvent key = Key(K_1);
  queue.Post(nullptr, &key, false, nullptr);
  EXPECT_FALSE(queue.Wait(0));
  EXPECT_FALSE(queue.Wait(1000));
  EXPECT_FALSE(queue.Wait(0xFFFFFFFFu));
  EXPECT_EQ(idle.load(), 0);
}

TEST_F(EventsQueue, LookingForAKeyTakesOutWhatComesBeforeIt) {
  struct Case {
    bool touchToo, dropOthers;
    bool found;
    TMessageType outType;
    long left;  // entries still pending
  } const cases[] = {
      {false, false, true, msgKey, 1},  // the tap before the key goes, the drag after it stays
      {true, false, true, msgTap, 2},
  };
  for (const Case& c : cases) {
    TTestWindow w(&desktop, 0, 0, 10, 10);
    TMouseEvent tap = Touch(msgTap), drag = Touch(msgDrag);
    TKeyEvent key = Key(K_Enter);
    TTextEvent text = OwnedText(L"skipped");
    queue.Post(&w, &text, false);
    queue.Post(&w, &tap, false, nullptr);
    queue.Post(&w, &key, false, nullptr);
    queue.Post(&w, &drag, false, nullptr);
    TMessage out{};
    EXPECT_EQ(queue.IsThereAKeyInTheQueue(0, out, c.touchToo, c.dropOthers), c.found);
    EXPECT_EQ(out.event.type, c.outType);
    long left = 0;
    while (queue.Peek(left)) ++left;
    EXPECT_EQ(left, c.left);
    queue.ClearQueue();
    EXPECT_EQ(queue.Peek(), nullptr);
  }

  // No key: the pending entries stay, or are all dropped.
  TMouseEvent tap = Touch(msgTap);
  TTextEvent text = OwnedText(L"dropped unread");
  queue.Post(nullptr, &tap, false, nullptr);
  queue.Post(nullptr, &text, false);
  TMessage out{};
  EXPECT_FALSE(queue.IsThereAKeyInTheQueue(0, out, false, false));
  EXPECT_NE(queue.Peek(1), nullptr);
  EXPECT_FALSE(queue.IsThereAKeyInTheQueue(0, out, false, true));
  EXPECT_EQ(queue.Peek(), nullptr);
  EXPECT_EQ(out.event.type, msgText);
  EXPECT_EQ(out.event.text.text, nullptr);  // freed with the entry, never handed out
}

TEST_F(EventsQueue, EraseAndClear) {
  TTestWindow w(&desktop, 0, 0, 10, 10);
  for (long code : {K_Up, K_Down, K_Up}) {
    TKeyEvent key = Key(code);
    queue.Post(&w, &key, false, nullptr);
  }
  TTextEvent text = OwnedText(L"cleared");
  queue.Post(&w, &text, false);
  queue.EraseKeyMessage(K_Up);
  EXPECT_EQ(queue.Peek(0)->event.type, msgErased);
  EXPECT_EQ(queue.Peek(1)->event.type, msgKey);
  EXPECT_EQ(queue.Peek(2)->event.type, msgErased);
  queue.ProcessMessages(nullptr);
  ASSERT_EQ(w.received.size(), 2u);
  EXPECT_EQ(KeyOf(w.received[0]), K_Down);
  EXPECT_EQ(w.received[1].event.type, msgText);

  TTextEvent again = OwnedText(L"cleared");
  queue.Post(&w, &again, false);
  queue.ClearQueue();
  EXPECT_EQ(queue.Peek(), nullptr);
  EXPECT_FALSE(queue.ProcessMessages(nullptr));
  EXPECT_EQ(w.received.size(), 2u);
}

TEST_F(EventsQueue, MessagesWithoutTargetGoToTheKeyTargetOrTheDesktop) {
  TTestWindow w(&desktop, 0, 0, 10, 10);
  TKeyEvent key = Key(K_Enter);
  queue.Post(nullptr, &key, false, nullptr);
  queue.ProcessMessages(nullptr);
  ASSERT_EQ(desktop.received.size(), 1u);
  EXPECT_EQ(desktop.received[0].target, &desktop);

  keyTarget = &w;
  queue.Post(nullptr, &key, false, nullptr);
  EXPECT_TRUE(queue.ProcessMessages(nullptr));
  EXPECT_EQ(w.received.size(), 1u);
  EXPECT_EQ(desktop.received.size(), 1u);
}

struct THookLog {
  static inline int calls = 0;
  static inline bool consume = false;
  static bool Hook(TMessage*) {
    ++calls;
    return consume;
  }
};

TEST_F(EventsQueue, ThePreDispatchHookComesFirstUnlessTheWindowBypassesIt) {
  TTestWindow plain(&desktop, 0, 0, 10, 10), bypass(&desktop, 0, 0, 10, 10);
  bypass.flags |= Cwindow::kBypassPreDispatch;
  queue.preDispatchHook = THookLog::Hook;
  THookLog::calls = 0;
  THookLog::consume = true;
  TKeyEvent key = Key(K_1);
  queue.Post(&plain, &key, false, nullptr);
  queue.Post(&bypass, &key, false, nullptr);
  EXPECT_TRUE(queue.ProcessMessages(nullptr));
  EXPECT_EQ(THookLog::calls, 1);
  EXPECT_TRUE(plain.received.empty());
  EXPECT_EQ(bypass.received.size(), 1u);

  THookLog::consume = false;
  queue.Post(&plain, &key, false, nullptr);
  queue.ProcessMessages(nullptr);
  EXPECT_EQ(THookLog::calls, 2);
  EXPECT_EQ(plain.received.size(), 1u);
}

TEST_F(EventsQueue, TheCaptureWindowSeesTouchesFirst) {
  TTestWindow target(&desktop, 0, 0, 10, 10), popup(&desktop, 0, 0, 10, 10), older(&desktop, 0, 0, 10, 10);
  ASSERT_TRUE(queue.PushCapture(&older));
  ASSERT_TRUE(queue.PushCapture(&popup));
  EXPECT_EQ(queue.ActiveCapture(), &popup);
  popup.onCapture = [](TMouseEvent* e) { return e->type == msgTap; };
  TMouseEvent tap = Touch(msgTap), down = Touch(msgTouchDown);
  TKeyEvent key = Key(K_1);
  queue.Post(&target, &tap, false, nullptr);
  queue.Post(&target, &down, false, nullptr);
  queue.Post(&target, &key, false, nullptr);
  queue.ProcessMessages(nullptr);
  EXPECT_EQ(popup.capturedTouches.size(), 2u);
  EXPECT_TRUE(older.capturedTouches.empty());
  ASSERT_EQ(target.received.size(), 2u);  // the tap was taken by the pop-up
  EXPECT_EQ(target.received[0].event.type, msgTouchDown);
  EXPECT_EQ(target.received[1].event.type, msgKey);

  // A capture handler that erases the message ends its dispatch.
  popup.onCapture = [](TMouseEvent* e) {
    e->type = msgErased;
    return false;
  };
  queue.Post(&target, &down, false, nullptr);
  queue.ProcessMessages(nullptr);
  EXPECT_EQ(target.received.size(), 2u);

  // Removing a window from the middle of the stack leaves no dangling entry.
  queue.RemoveCapture(&older);
  queue.RemoveCapture(&popup);
  EXPECT_EQ(queue.ActiveCapture(), nullptr);
}

TEST_F(EventsQueue, AFallbackMayRewriteTheMessageForAnotherRound) {
  TTestWindow w(&desktop, 0, 0, 10, 10);
  w.consumes = false;
  static long fallbackCalls;
  fallbackCalls = 0;
  auto fallback = [](TMessage* m, bool& handled) {
    ++fallbackCalls;
    if (m->event.type != msgKey) return false;
    m->event.text = OwnedText(L"7");  // the key becomes its text; the queue frees it
    return true;
  };
  TKeyEvent key = Key(K_7);
  queue.Post(&w, &key, false, nullptr);
  EXPECT_TRUE(queue.ProcessMessages(fallback));  // nothing consumed, but a redraw was left
  ASSERT_EQ(w.received.size(), 2u);
  EXPECT_EQ(w.received[0].event.type, msgKey);
  EXPECT_EQ(w.received[1].event.type, msgText);
  EXPECT_EQ(fallbackCalls, 2);
}

TEST_F(EventsQueue, AWindowDestroyedInItsHandlerGetsNothingMore) {
  auto* w = new TTestWindow(&desktop, 0, 0, 10, 10);
  TTestWindow other(&desktop, 0, 0, 10, 10);
  w->onMessage = [w](TMessage*) {
    delete w;
    return false;
  };
  static long fallbackCalls;
  static TMessageType seen;
  fallbackCalls = 0;
  auto fallback = [](TMessage* m, bool&) {
    ++fallbackCalls;
    seen = m->event.type;
    return true;  // asks for another round, which an erased message never gets
  };
  TKeyEvent key = Key(K_1);
  TTextEvent text = OwnedText(L"for the dead");
  queue.Post(w, &key, false, nullptr);
  queue.Post(w, &text, false);
  queue.Post(&other, &key, false, nullptr);
  queue.ProcessMessages(fallback);
  EXPECT_EQ(fallbackCalls, 1);
  EXPECT_EQ(seen, msgErased);
  EXPECT_EQ(other.received.size(), 1u);
}

TEST_F(EventsQueue, NestedDispatchErasesTheOuterMessageOfADyingWindow) {
  TTestWindow* outer = new TTestWindow(&desktop, 0, 0, 10, 10);
  TTestWindow killer(&desktop, 0, 0, 10, 10);
  outer->consumes = false;
  CMessageQueue* q = &queue;
  outer->onMessage = [q](TMessage*) {
    q->ProcessMessages(nullptr);  // a modal loop inside the handler
    return false;
  };
  killer.onMessage = [&outer](TMessage*) {
    delete outer;
    outer = nullptr;
    return true;
  };
  static long fallbackCalls;
  fallbackCalls = 0;
  auto fallback = [](TMessage* m, bool&) {
    ++fallbackCalls;
    return m->event.type != msgErased;
  };
  TTextEvent text = OwnedText(L"outer");
  TKeyEvent key = Key(K_2);
  queue.Post(outer, &text, false);
  queue.Post(&killer, &key, false, nullptr);
  queue.ProcessMessages(fallback);
  EXPECT_EQ(outer, nullptr);
  EXPECT_EQ(killer.received.size(), 1u);
  EXPECT_EQ(fallbackCalls, 1);  // called once with the erased message, no further round
}

TEST_F(EventsQueue, TheRedrawFlagReportsWhatTheMessagesLeft) {
  TTestWindow w(&desktop, 0, 0, 10, 10);
  w.consumes = false;
  bool drawsItself = true;
  std::atomic<unsigned>* flags = &desktop.flags;
  w.onMessage = [&](TMessage*) {
    if (drawsItself) *flags |= kDesktopNothingToRedraw;
    return false;
  };
  TKeyEvent key = Key(K_1);

  struct Case {
    bool flagBefore, drawsItself;
    unsigned long stateAfter;
    bool result, flagAfter;
  } const cases[] = {
      {true, true, 0, false, true},    // drawn straight onto the screen: nothing to redraw
      {true, false, 0, true, false},   // the handler left a redraw to do
      {true, true, 0x8, true, false},  // alpha changed: the indicators need the draw pass
      {true, true, 0x1, false, true},  // other state bits do not count
      {false, true, 0, false, false},  // a redraw asked for before the pass stays asked for
  };
  for (const Case& c : cases) {
    calcState = 0;
    desktop.flags = c.flagBefore ? kDesktopNothingToRedraw : 0;
    drawsItself = c.drawsItself;
    unsigned long after = c.stateAfter;
    w.onMessage = [&, after](TMessage*) {
      if (drawsItself) *flags |= kDesktopNothingToRedraw;
      calcState = after;
      return false;
    };
    queue.Post(&w, &key, false, nullptr);
    EXPECT_EQ(queue.ProcessMessages(nullptr), c.result);
    EXPECT_EQ((desktop.flags & kDesktopNothingToRedraw) != 0, c.flagAfter);
  }

  // With nothing pending the flag stays as it is.
  for (unsigned before : {0u, kDesktopNothingToRedraw}) {
    desktop.flags = before;
    EXPECT_FALSE(queue.ProcessMessages(nullptr));
    EXPECT_EQ(desktop.flags, before);
  }
}

TEST_F(EventsQueue, RemovingTargetsErasesQueuedMessagesAndReleasesTouches) {
  TTestWindow w(&desktop, 0, 0, 10, 10), other(&desktop, 0, 0, 10, 10);
  TKeyEvent key = Key(K_1);
  TTextEvent text = OwnedText(L"erased");
  queue.Post(&w, &key, false, nullptr);
  queue.Post(&other, &key, false, nullptr);
  queue.Post(&w, &text, false);
  GestureRecognizer().Finger(1).target = &w;
  GestureRecognizer().Finger(1).state = kFingerDragging;
  GestureRecognizer().Finger(0).target = &other;
  GestureRecognizer().Finger(0).state = kFingerPressed;
  queue.RemoveTargets(&w);
  EXPECT_EQ(GestureRecognizer().Finger(1).target, nullptr);
  EXPECT_EQ(GestureRecognizer().Finger(1).state, kFingerIdle);
  EXPECT_EQ(GestureRecognizer().Finger(0).state, kFingerPressed);
  queue.ProcessMessages(nullptr);
  EXPECT_TRUE(w.received.empty());
  EXPECT_EQ(other.received.size(), 1u);
}

}  // namespace
