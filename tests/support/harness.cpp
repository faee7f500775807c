#include "tests/support/harness.h"

#include <chrono>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <mutex>
#include <utility>

#include "runtime/calc_services.h"
#include "ui/events/event_records.h"
#include "ui/events/gestures.h"
#include "ui/events/message_queue.h"
#include "ui/events/timers.h"
#include "ui/windows/calc_state_words.h"
#include "ui/windows/desktop.h"
#include "ui/windows/screen_copy.h"

std::atomic<uint32_t> CFirmwareHarness::fakeNow{1000};

namespace {

// The recogniser's long-press and flick steps on the fake clock: a step armed for a due time runs
// when Advance passes it, so that a touch held while the firmware is slow to handle it never
// turns into a long press by the wall clock.
class CFakeGestureTimer {
 public:
  static bool Arm(long&, unsigned ms, THWTimerCB callback) {
    const std::lock_guard<std::mutex> hold(guard);
    step = ms >= 2 ? callback : nullptr;
    due = (firing ? firingAt : CFirmwareHarness::Now()) + ms;
    return true;
  }

  static void Clear() {
    const std::lock_guard<std::mutex> hold(guard);
    step = nullptr;
  }

  // Runs every step due by now, outside the guard, in the order of their due times: a step that
  // re-arms through Arm counts from its own due time, so that a flick takes the steps the clock's
  // move spans. A step that finds the recogniser busy leaves its word alone and runs again, as
  // on the hardware timer.
  static void FireDue() {
    for (;;) {
      THWTimerCB callback;
      unsigned word;
      {
        const std::lock_guard<std::mutex> hold(guard);
        if (!step || static_cast<int32_t>(CFirmwareHarness::Now() - due) < 0) return;
        callback = std::exchange(step, nullptr);
        word = due;
        firing = true;
        firingAt = due;
      }
      const unsigned before = word;
      callback(word);
      const std::lock_guard<std::mutex> hold(guard);
      firing = false;
      if (word == before && !step) step = callback;
    }
  }

 private:
  static inline std::mutex guard;
  static inline THWTimerCB step = nullptr;
  static inline uint32_t due = 0;
  static inline bool firing = false;  // a step runs from FireDue, due at firingAt
  static inline uint32_t firingAt = 0;
};

}  // namespace

// A hidden window that takes the harness's own messages and runs the queued jobs when one comes.
class CFirmwareHarness::CMailbox : public Cwindow {
 public:
  CMailbox(Cbitmap* desktop, CFirmwareHarness* h) : Cwindow(desktop, 0, 0, 1, 1), harness(h) {
    flags |= kBypassPreDispatch | kHidden;
  }
  // Each message is a barrier whose key field carries its number: every message posted before it
  // has been dispatched when it arrives.
  bool ProcessMessage(TMessage* m) override {
    std::vector<std::function<void()>> pending;
    {
      std::lock_guard<std::mutex> guard(harness->lock);
      pending.swap(harness->jobs);
      if (m->event.key.key > harness->reached) harness->reached = m->event.key.key;
    }
    for (const std::function<void()>& job : pending) job();
    if (harness->body) {
      // Another loop runs the firmware: the screen is drawn here, before the barrier counts.
      if (Desktop) Desktop->DoDraw();
      std::lock_guard<std::mutex> guard(harness->lock);
      harness->drawn = harness->reached;
      harness->changed.notify_all();
      return true;
    }
    // A message that only woke the loop leaves nothing to redraw.
    if (pending.empty() && Desktop) Desktop->SetNothingToRedraw(true);
    return true;
  }

 private:
  CFirmwareHarness* harness;
};

uint32_t CFirmwareHarness::Now() { return fakeNow.load(); }

CFirmwareHarness::CFirmwareHarness(bool fakeClock) {
  fakeNow = 1000;
  if (fakeClock) GestureRecognizer().SetTimerSource(CFakeGestureTimer::Arm);
  firmware = std::thread([this, fakeClock] { Run(fakeClock); });
  std::unique_lock<std::mutex> guard(lock);
  changed.wait(guard, [this] { return ready; });
}

CFirmwareHarness::CFirmwareHarness(bool fakeClock, std::function<void()> body, std::function<void()> stopper)
    : body(std::move(body)), stopper(std::move(stopper)) {
  fakeNow = 1000;
  if (fakeClock) GestureRecognizer().SetTimerSource(CFakeGestureTimer::Arm);
  firmware = std::thread([this, fakeClock] { Run(fakeClock); });
  std::unique_lock<std::mutex> guard(lock);
  changed.wait(guard, [this] { return ready; });
}

CFirmwareHarness::~CFirmwareHarness() {
  RunOnFirmware([this] {
    stop = true;
    if (stopper) stopper();
  });
  firmware.join();
  GestureRecognizer().SetTimerSource(nullptr);
  CFakeGestureTimer::Clear();
}

void CFirmwareHarness::Run(bool fakeClock) {
  CTimers* savedTimers = Timerss;
  CMessageQueue* savedQueue = MessageQueue;
  timers = new CTimers(fakeClock ? Now : KeldaGetNow);
  Timerss = timers;
  auto* desktop = new CDesktop(320, 240);
  queue = new CMessageQueue();
  MessageQueue = queue;
  mailbox = new CMailbox(desktop, this);
  desktop->DoDraw();
  if (body)
    body();
  else
    MarkReady();
  while (!stop) {
    queue->Wait(timers->FindNext());
    timers->ExecuteAllTimers();
    queue->ProcessMessages(fallback);
    desktop->DoDraw();
    {
      std::lock_guard<std::mutex> guard(lock);
      drawn = reached;
    }
    changed.notify_all();
  }

  delete mailbox;
  delete desktop;
  MessageQueue = savedQueue;
  delete queue;
  Timerss = savedTimers;
  delete timers;
}

void CFirmwareHarness::MarkReady() {
  {
    std::lock_guard<std::mutex> guard(lock);
    ready = true;
  }
  changed.notify_all();
}

void CFirmwareHarness::WaitIdle() {
  // A command that empties the message queue (a message box, a chooser, the terminal coming up)
  // may drop the barrier with the keys before it; a new one then goes after it.
  constexpr auto kRepost = std::chrono::milliseconds(500);
  for (;;) {
    long barrier;
    {
      std::lock_guard<std::mutex> guard(lock);
      barrier = ++barriers;
    }
    TKeyEvent event{msgKey, barrier};
    while (!queue->Post(mailbox, &event, true, nullptr)) std::this_thread::yield();
    std::unique_lock<std::mutex> guard(lock);
    if (changed.wait_for(guard, kRepost, [&] { return drawn >= barrier; })) return;
  }
}

void CFirmwareHarness::RunOnFirmware(const std::function<void()>& job) {
  {
    std::lock_guard<std::mutex> guard(lock);
    jobs.push_back(job);
  }
  WaitIdle();
}

bool CFirmwareHarness::PostKey(long code) {
  TKeyEvent event{msgKey, code};
  return queue->Post(nullptr, &event, true, nullptr);
}

bool CFirmwareHarness::PostText(const wchar_t* text) { return PostText(text, 0); }

bool CFirmwareHarness::PostTestSystemText(const wchar_t* text) { return PostText(text, kTextFromTestSystem); }

bool CFirmwareHarness::PostText(const wchar_t* text, uint32_t flags) {
  size_t size = (std::wcslen(text) + 1) * sizeof(wchar_t);
  auto* copy = static_cast<wchar_t*>(std::malloc(size));
  if (!copy) return false;
  std::memcpy(copy, text, size);
  TTextEvent event{};
  event.type = msgText;
  event.text = copy;
  event.flags = flags;
  event.ownership = kTextOwned;
  return queue->Post(nullptr, &event, true);
}

// A finger report finds no room in a full ring (it does not wait, as a key does): the test's
// finger stays on the glass until the firmware has read enough to take it.
void CFirmwareHarness::Touch(long x, long y, long finger) {
  while (!queue->PostFinger(x, y, finger, long(Now()))) std::this_thread::yield();
}

void CFirmwareHarness::Release(long finger) {
  while (!queue->PostFinger(kFingerLifted, 0, finger, long(Now()))) std::this_thread::yield();
}

void CFirmwareHarness::SetFallback(CMessageQueue::TFallback f) {
  RunOnFirmware([this, f] { fallback = f; });
}

void CFirmwareHarness::SetKeysDown(unsigned long long mask) { CalcEvalState.keyDownMask = mask; }

void CFirmwareHarness::Advance(uint32_t ms) {
  fakeNow += ms;
  CFakeGestureTimer::FireDue();
  WaitIdle();
}

unsigned CFirmwareHarness::Pixel(long x, long y) const { return Framebuffer()[y * 320 + x]; }

std::vector<unsigned> CFirmwareHarness::Framebuffer() const {
  std::vector<unsigned> frame(320 * 240);
  SharedScreenCopy().CopyTo(frame.data(), 320, 240);
  return frame;
}

std::wstring CFirmwareHarness::KeyTargetText() {
  std::wstring result;
  RunOnFirmware([&result] {
    Cwindow* target = Desktop->keyTarget;
    if (!target) return;
    wchar_t* buffer = nullptr;
    long length = 0, capacity = 0;
    target->DoGetTestSystemText(buffer, length, capacity, 0);
    if (buffer) result.assign(buffer, length);
    std::free(buffer);
  });
  return result;
}
