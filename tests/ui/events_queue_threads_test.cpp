// The message queue and the touch recogniser between threads: posters on host threads, the
// firmware thread reading. Threads meet only through condition waits; nothing is timed.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <mutex>
#include <thread>

#include "tests/ui/events_test_util.h"
#include "ui/events/gesture_internal.h"

namespace {

using EventsQueueThreads = EventsFixture;

constexpr long kPosters = 4;
constexpr long kPostsEach = 300;

TEST_F(EventsQueueThreads, ConcurrentPostersLoseNothingAndKeepTheirOrder) {
  queue.roomWait = 60000;  // only a stuck firmware thread could make a poster give up
  TTestWindow w(&desktop, 0, 0, 10, 10);
  std::atomic<long> failures{0};
  std::atomic<long> finished{0};
  std::vector<std::thread> posters;
  for (long p = 0; p < kPosters; ++p)
    posters.emplace_back([&, p] {
      for (long i = 0; i < kPostsEach; ++i) {
        bool posted;
        if (i % 3 == 2) {
          TTextEvent text = OwnedText(L"t");
          text.flags = static_cast<uint32_t>(p * 100000 + i);
          posted = queue.Post(&w, &text, true);
        } else {
          TKeyEvent key = Key(p * 100000 + i);
          posted = queue.Post(&w, &key, true, nullptr);
        }
        if (!posted) ++failures;
      }
      ++finished;
      queue.Post(&w, msgRotate, true);  // wakes the reader after the last post
    });

  // The firmware side: wait, dispatch, until every poster is done and the ring is empty.
  while (finished.load() < kPosters || queue.Peek() != nullptr) {
    queue.Wait(50);
    queue.ProcessMessages(nullptr);
  }
  for (std::thread& t : posters) t.join();
  queue.ProcessMessages(nullptr);

  EXPECT_EQ(failures.load(), 0);
  std::map<long, long> nextOf;
  long delivered = 0;
  for (const TMessage& m : w.received) {
    long tag;
    if (m.event.type == msgKey)
      tag = m.event.key.key;
    else if (m.event.type == msgText)
      tag = m.event.text.flags;
    else
      continue;
    long poster = tag / 100000, index = tag % 100000;
    EXPECT_EQ(index, nextOf[poster]) << "poster " << poster;
    nextOf[poster] = index + 1;
    ++delivered;
  }
  EXPECT_EQ(delivered, kPosters * kPostsEach);
}

TEST_F(EventsQueueThreads, AFullRingMakesTheHostWaitUntilTheFirmwareTakesAMessage) {
  queue.roomWait = 60000;
  for (long code = 0; code < 7; ++code) {
    TKeyEvent key = Key(code);
    ASSERT_TRUE(queue.Post(nullptr, &key, true, nullptr));
  }
  std::atomic<bool> result{false};
  std::thread host([&] {
    TTextEvent text = OwnedText(L"eighth");
    result = queue.Post(nullptr, &text, true);
  });

  // Wait, on the queue's own condition, until the host is waiting for room.
  {
    std::unique_lock<std::mutex> held(queue.wakeUp.mutex);
    queue.wakeUp.condition.wait(held, [this] { return queue.roomWaiters != 0; });
  }
  EXPECT_EQ(queue.Peek(6)->event.type, msgKey);  // still full: the text is not in yet

  TMessage first{};
  ASSERT_TRUE(queue.Get(&first));
  host.join();
  EXPECT_TRUE(result.load());
  EXPECT_EQ(first.event.key.key, 0);
  ASSERT_NE(queue.Peek(6), nullptr);
  EXPECT_EQ(queue.Peek(6)->event.type, msgText);
  EXPECT_EQ(queue.roomWaiters, 0);
  queue.ClearQueue();
}

TEST_F(EventsQueueThreads, APostWakesTheWaitingFirmware) {
  TTestWindow w(&desktop, 0, 0, 10, 10);
  for (int round = 0; round < 50; ++round) {
    std::thread host([&] {
      TKeyEvent key = Key(round);
      queue.Post(&w, &key, true, nullptr);
    });
    // Without limit: a lost wake-up would hang here.
    while (queue.Peek() == nullptr) queue.Wait(0xFFFFFFFFu);
    host.join();
    queue.ProcessMessages(nullptr);
  }
  ASSERT_EQ(w.received.size(), 50u);
  EXPECT_EQ(w.received.back().event.key.key, 49);
}

// The host reports touches while the timer thread runs long-press and flick steps and the
// firmware dispatches: every message that arrives is a well-formed touch for the window.
TEST_F(EventsQueueThreads, TouchesFromTheHostAndTheTimerThreadTogether) {
  TTestWindow w(&desktop, 0, 0, 320, 240);
  GestureRecognizer().SetTimerSource([](long& id, unsigned, THWTimerCB) {
    id = 0;
    return true;
  });
  std::atomic<bool> hostDone{false};
  std::thread host([&] {
    long time = 100000;
    for (int round = 0; round < 200; ++round) {
      long x = 20 + round % 100;
      queue.PostFinger(x, 50, 0, time += 20);
      queue.PostFinger(x + 12, 50, 0, time += 500);
      queue.PostFinger(x + 40, 60, 0, time += 500);
      queue.PostFinger(kFingerLifted, 0, 0, time += 800);
    }
    hostDone = true;
    queue.Post(&w, msgRotate, true);
  });
  std::thread timer([&] {
    unsigned due = 0;
    while (!hostDone.load()) {
      LongPressStep(due);
      FlickStep(due);
    }
  });
  while (!hostDone.load() || queue.Peek() != nullptr) {
    queue.Wait(50);
    queue.ProcessMessages(nullptr);
  }
  host.join();
  timer.join();
  queue.ProcessMessages(nullptr);
  GestureRecognizer().SetTimerSource(nullptr);

  long touches = 0;
  for (const TMessage& m : w.received) {
    if (m.event.type == msgRotate) continue;
    ASSERT_TRUE(IsMouseType(m.event.type)) << m.event.type;
    EXPECT_EQ(m.event.mouse.finger, 0);
    EXPECT_EQ(m.event.mouse.touch, &GestureRecognizer().Finger(0));
    ++touches;
  }
  EXPECT_GT(touches, 0);
  EXPECT_EQ(GestureRecognizer().Finger(0).state, kFingerIdle);
}

}  // namespace
