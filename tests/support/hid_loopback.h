// Two ends of a HID link joined back to back, for the tests and benchmarks of the calculator's USB
// link: what one end writes, the other receives as an input report. Reports wait in the receiving
// end's inbox until they are pumped: by the caller (Pump, under the receiving side's IO lock, so a
// test steps both sides on its own thread), or by a pump thread that delivers both directions as
// they come. An end can be the link of a transport (which deletes it), or stand for a device the
// test plays itself (Write what the device sends, Take what it was sent).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "io/io_manager.h"
#include "io/usb_hid.h"

class CHidLoopbackEnd : public CusbHid {
 public:
  using TReport = std::vector<unsigned char>;

  // The end whose reports reach the manager's listeners (null: the global manager).
  explicit CHidLoopbackEnd(CIOManager* manager = nullptr) : manager(manager != nullptr ? manager : &IOManager()) {}

  bool write(const unsigned char* data, long length) override {
    if (closing.load() || peer == nullptr) return false;
    if (failFrom >= 0 && writes.load() >= failFrom) {
      closing = true;
      return false;
    }
    ++writes;
    peer->Push(TReport(data, data + length));
    return true;
  }

  // Delivers the reports waiting for this end, in order, each under the manager's lock; returns how
  // many were delivered.
  long Pump() {
    long n = 0;
    for (TReport report; Pop(report); ++n) {
      std::lock_guard<CCriticalSection> io(manager->Lock());
      Deliver(report.data(), long(report.size()));
    }
    return n;
  }
  // Takes the reports waiting for this end without delivering them (the test plays this end).
  std::vector<TReport> Take() {
    std::lock_guard<std::mutex> held(lock);
    std::vector<TReport> out(inbox.begin(), inbox.end());
    inbox.clear();
    return out;
  }
  // Sends a report from this end as its device would (padded to the report size).
  void Write(std::vector<unsigned char> report) {
    report.resize(outputReportSize, 0);
    write(report.data(), long(report.size()));
  }
  long Waiting() const {
    std::lock_guard<std::mutex> held(lock);
    return long(inbox.size());
  }
  // Waits up to the time for a report to arrive (pump threads).
  bool AwaitReport(std::chrono::milliseconds wait) {
    std::unique_lock<std::mutex> held(lock);
    return arrived.wait_for(held, wait, [this] { return !inbox.empty() || stopped; });
  }
  void StopWaiting() {
    {
      std::lock_guard<std::mutex> held(lock);
      stopped = true;
    }
    arrived.notify_all();
  }

  CHidLoopbackEnd* peer = nullptr;
  CIOManager* const manager;
  // The write from which writes fail (-1: none), and the writes made.
  long failFrom = -1;
  std::atomic<long> writes{0};

 private:
  void Push(TReport report) {
    {
      std::lock_guard<std::mutex> held(lock);
      inbox.push_back(std::move(report));
    }
    arrived.notify_all();
  }
  bool Pop(TReport& report) {
    std::lock_guard<std::mutex> held(lock);
    if (inbox.empty()) return false;
    report = std::move(inbox.front());
    inbox.pop_front();
    return true;
  }

  mutable std::mutex lock;
  std::condition_variable arrived;
  std::deque<TReport> inbox;
  bool stopped = false;
};

// Joins two new ends (owned by whoever takes them: a transport deletes its link).
inline void JoinLoopback(CHidLoopbackEnd* a, CHidLoopbackEnd* b) {
  a->peer = b;
  b->peer = a;
}

// A thread per end delivering its reports as they arrive, until Stop (which must come before
// either end is deleted).
class CHidLoopbackPump {
 public:
  CHidLoopbackPump(CHidLoopbackEnd* a, CHidLoopbackEnd* b) : ends{a, b} {
    for (CHidLoopbackEnd* end : ends)
      threads.emplace_back([this, end] {
        while (!stop.load()) {
          end->AwaitReport(std::chrono::milliseconds(50));
          end->Pump();
        }
      });
  }
  ~CHidLoopbackPump() { Stop(); }
  void Stop() {
    stop = true;
    for (CHidLoopbackEnd* end : ends) end->StopWaiting();
    for (std::thread& t : threads)
      if (t.joinable()) t.join();
  }

 private:
  CHidLoopbackEnd* ends[2];
  std::atomic<bool> stop{false};
  std::vector<std::thread> threads;
};
