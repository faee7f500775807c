#include "shell/communication.h"

#include <chrono>

#include "io/io_manager.h"
#include "io/usb_hid.h"
#include "runtime/clock.h"
#include "runtime/companion.h"
#include "runtime/thread.h"

void ioupkeep() {
  usbhid::UpKeep(KeldaGetNow());
  IOManager.UpKeep();
}

// The device scan runs on this thread only, where the companion program's check belongs.
CCommunicationThread::CCommunicationThread() {
  usbhid::SetCompanionCheck(IsTethraOpen);
  thread = new CThread(Body, this);
}

CCommunicationThread::~CCommunicationThread() { Stop(); }

void CCommunicationThread::Stop() {
  {
    std::lock_guard<std::mutex> guard(lock);
    stop = true;
  }
  wake.notify_all();
  CThread::Delete(&thread);
}

void CCommunicationThread::Body(void* argument) {
  auto* self = static_cast<CCommunicationThread*>(argument);
  std::unique_lock<std::mutex> guard(self->lock);
  auto next = std::chrono::steady_clock::now();
  while (!self->stop) {
    guard.unlock();
    ioupkeep();
    guard.lock();
    // The next deadline follows the last one, so the period does not drift with the work.
    next += std::chrono::milliseconds(kPeriodMs);
    self->wake.wait_until(guard, next, [self] { return self->stop; });
  }
}
