// Thread objects.
#include "runtime/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

using namespace std::chrono_literals;

// A flag one thread raises and another waits for, with a generous limit so a fault fails the
// test instead of hanging it.
class Signal {
 public:
  // Changing the flag under the mutex keeps a waiter from testing it, missing the change and
  // sleeping through the notification. Notifying before the lock is released keeps that waiter
  // from returning, and perhaps destroying the Signal, while notify_all still runs.
  void Raise() {
    std::lock_guard<std::mutex> hold(mutex);
    raised = true;
    changed.notify_all();
  }
  // Returns at once if the flag is already up, so raising before waiting works too. A false result
  // means the limit passed.
  bool WaitRaised() {
    std::unique_lock<std::mutex> hold(mutex);
    return changed.wait_for(hold, 30s, [this] { return raised; });
  }
  bool Raised() {
    std::lock_guard<std::mutex> hold(mutex);
    return raised;
  }

 private:
  std::mutex mutex;
  std::condition_variable changed;
  bool raised = false;
};

TEST(CThread, DeleteOnAnEmptySlotReturnsFalse) {
  CThread* slot = nullptr;
  EXPECT_FALSE(CThread::Delete(&slot));
  EXPECT_FALSE(CThread::Delete(nullptr));
}

void Increment(void* context) { static_cast<std::atomic<int>*>(context)->fetch_add(1); }

// The counter can be read right after Delete because Delete has waited for Increment to return.
TEST(CThread, DeleteWaitsForAFunctionThatReturnsAndEmptiesTheSlot) {
  std::atomic<int> calls{0};
  CThread* slot = new CThread(Increment, &calls);
  EXPECT_TRUE(CThread::Delete(&slot));
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(calls.load(), 1);  // the function ran to its end, nothing cut it short
  EXPECT_FALSE(CThread::Delete(&slot));
}

TEST(CThread, RacingDeletesDestroyTheThreadOnce) {
  for (int round = 0; round < 20; ++round) {
    std::atomic<int> calls{0};
    CThread* shared = new CThread(Increment, &calls);
    struct TRacer {
      CThread** slot;
      std::atomic<int> deleted{0};
      Signal done[2];
    } racer;
    racer.slot = &shared;
    struct TLeg {
      TRacer* racer;
      int index;
    } legs[2] = {{&racer, 0}, {&racer, 1}};
    // The lambda captures nothing, so it converts to the plain function pointer CThread takes; its
    // state arrives through context.
    auto leg = [](void* context) {
      TLeg* l = static_cast<TLeg*>(context);
      if (CThread::Delete(l->racer->slot)) l->racer->deleted.fetch_add(1);
      l->racer->done[l->index].Raise();
    };
    CThread* first = new CThread(leg, &legs[0]);
    CThread* second = new CThread(leg, &legs[1]);
    // Both legs must report before they are deleted: Delete gives up on a running function after
    // about a second, and a leg still running would use locals of a finished round.
    ASSERT_TRUE(racer.done[0].WaitRaised());
    ASSERT_TRUE(racer.done[1].WaitRaised());
    CThread::Delete(&first);
    CThread::Delete(&second);
    EXPECT_EQ(racer.deleted.load(), 1);
    EXPECT_EQ(calls.load(), 1);
  }
}

struct TBlockedJob {
  Signal started;
  Signal release;
  Signal finished;
};

void BlockUntilReleased(void* context) {
  TBlockedJob* job = static_cast<TBlockedJob*>(context);
  job->started.Raise();
  job->release.WaitRaised();
  job->finished.Raise();
}

TEST(CThread, AFunctionStillRunningIsAbandonedNotKilled) {
  TBlockedJob job;
  CThread* slot = new CThread(BlockUntilReleased, &job);
  // Makes sure Delete meets a function that is already running.
  ASSERT_TRUE(job.started.WaitRaised());
  EXPECT_TRUE(CThread::Delete(&slot));  // gives up after its second of waiting
  EXPECT_FALSE(job.finished.Raised());
  job.release.Raise();
  // Also keeps job, a local, alive until the function has raised its last signal.
  EXPECT_TRUE(job.finished.WaitRaised());  // the abandoned function was left to finish
}

struct TSelfDeleteJob {
  CThread* self = nullptr;
  Signal go;
  Signal finished;
  // Needs no atomic: it is written before finished is raised and read after the wait, and the
  // mutex in Signal orders the two.
  bool deleted = false;
};

void DeleteOwnThreadObject(void* context) {
  TSelfDeleteJob* job = static_cast<TSelfDeleteJob*>(context);
  // The thread may start before the constructor's result is stored in self, so it waits until the
  // creator has filled the slot.
  job->go.WaitRaised();
  job->deleted = CThread::Delete(&job->self);
  job->finished.Raise();
}

TEST(CThread, AThreadMayDeleteItsOwnThreadObject) {
  TSelfDeleteJob job;
  job.self = new CThread(DeleteOwnThreadObject, &job);
  job.go.Raise();
  ASSERT_TRUE(job.finished.WaitRaised());
  EXPECT_TRUE(job.deleted);
  EXPECT_EQ(job.self, nullptr);
}

}  // namespace
