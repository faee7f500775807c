// A headless firmware for tests: the timer table, the 320 by 240 desktop and the message queue,
// built and driven by a main loop on a firmware thread of their own, as the emulator runs them.
//
// The test thread plays the host: it posts keys, text and touches, waits until the firmware has
// handled them and drawn, then reads the framebuffer and the key target's test-system text.
// Windows belong to the firmware thread, so tests build, change and delete them in RunOnFirmware.
// One harness at a time: it publishes the firmware's globals (Timerss, Desktop, MessageQueue).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ui/events/message_queue.h"

class CTimers;
class Cwindow;

class CFirmwareHarness {
 public:
  // With fakeClock the timers run on a clock that only Advance moves, starting at 1000 ms.
  explicit CFirmwareHarness(bool fakeClock = true);
  ~CFirmwareHarness();
  CFirmwareHarness(const CFirmwareHarness&) = delete;
  CFirmwareHarness& operator=(const CFirmwareHarness&) = delete;

  // Runs job on the firmware thread between two messages, then waits until the screen is drawn.
  void RunOnFirmware(const std::function<void()>& job);

  // As the host does: a key or a text for the key target, a finger pressed or moved at a screen
  // point, and a finger lifted. False when the queue did not take the message.
  bool PostKey(long code);
  bool PostText(const wchar_t* text);
  // Text as the automated test system sends it: marked with kTextFromTestSystem.
  bool PostTestSystemText(const wchar_t* text);
  void Touch(long x, long y, long finger);
  void Release(long finger);
  // The physical keys held down (the bits the host sets while keys are pressed).
  void SetKeysDown(unsigned long long mask);
  // What the main loop does with a message that no window takes, as the calculator's fallback
  // would (null: nothing).
  void SetFallback(CMessageQueue::TFallback fallback);

  // Moves the fake clock on and waits until the timers that came due have run and been drawn.
  void Advance(uint32_t ms);
  // Waits until every message posted so far (by any thread) has been handled and drawn: a
  // barrier message goes through the queue behind them.
  void WaitIdle();

  // The screen as the host copies it: the frame the firmware presented last.
  unsigned Pixel(long x, long y) const;
  std::vector<unsigned> Framebuffer() const;
  // The key target's test-system text; empty without a key target.
  std::wstring KeyTargetText();

  // The fake clock.
  static uint32_t Now();

 protected:
  // A firmware thread that runs body in place of the harness's own loop, once the timers, the
  // desktop and the message queue exist; stopper, run on the firmware thread, makes body return.
  // The body's loop dispatches the harness's messages; each job batch is followed by a draw. The
  // constructor returns once the body, from its loop, has called MarkReady.
  CFirmwareHarness(bool fakeClock, std::function<void()> body, std::function<void()> stopper);
  void MarkReady();

 private:
  class CMailbox;

  void Run(bool fakeClock);
  bool PostText(const wchar_t* text, uint32_t flags);

  std::thread firmware;
  mutable std::mutex lock;
  std::condition_variable changed;
  bool ready = false;
  long barriers = 0;  // barrier messages posted
  long reached = 0;   // the newest barrier dispatched
  long drawn = 0;     // the newest barrier dispatched before a finished draw pass
  std::vector<std::function<void()>> jobs;
  bool stop = false;  // read and written on the firmware thread only
  std::function<void()> body;
  std::function<void()> stopper;
  CTimers* timers = nullptr;
  CMessageQueue* queue = nullptr;
  CMailbox* mailbox = nullptr;
  CMessageQueue::TFallback fallback = nullptr;  // read and written on the firmware thread only
  static std::atomic<uint32_t> fakeNow;
};
