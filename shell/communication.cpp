#include "shell/communication.h"

#include <algorithm>
#include <chrono>

#include "link/link.h"
#include "io/usb_hid.h"
#include "runtime/clock.h"
#include "runtime/companion.h"
#include "runtime/thread.h"

void ioupkeep(uint32_t now) {
  usbhid::UpKeep(now);
  LinkUpKeep(now);
}

std::optional<uint32_t> ioupkeepdue(uint32_t now) {
  const std::optional<uint32_t> scan = usbhid::NextScanDue(now);
  const std::optional<uint32_t> links = LinkNextUpKeepDue(now);
  if (scan && links) return std::min(*scan, *links);
  return scan ? scan : links;
}

// The device scan runs on this thread only, where the companion program's check belongs.
CCommunicationThread::CCommunicationThread() {
  usbhid::SetCompanionCheck(IsTethraOpen);
  usbhid::WatchHostDevices(true);
  LinkSetUpKeepWaker(Wake, this);
  thread = new CThread(Body, this);
}

CCommunicationThread::~CCommunicationThread() { Stop(); }

void CCommunicationThread::Stop() {
  LinkSetUpKeepWaker(nullptr, nullptr);
  {
    std::lock_guard<std::mutex> guard(lock);
    stop = true;
  }
  wake.notify_all();
  CThread::Delete(&thread);
  usbhid::WatchHostDevices(false);
}

void CCommunicationThread::Wake(void* argument) {
  auto* self = static_cast<CCommunicationThread*>(argument);
  {
    std::lock_guard<std::mutex> guard(self->lock);
    self->woken = true;
  }
  self->wake.notify_all();
}

void CCommunicationThread::Body(void* argument) {
  auto* self = static_cast<CCommunicationThread*>(argument);
  std::unique_lock<std::mutex> guard(self->lock);
  while (!self->stop) {
    self->woken = false;
    guard.unlock();
    ioupkeep(KeldaGetNow());
    // Asked after the work, without this thread's lock (the manager's is taken): a wake-up that
    // comes meanwhile is kept in woken.
    const std::optional<uint32_t> due = ioupkeepdue(KeldaGetNow());
    guard.lock();
    const auto ready = [self] { return self->stop || self->woken; };
    if (due)
      self->wake.wait_for(guard, std::chrono::milliseconds(*due), ready);
    else
      self->wake.wait(guard, ready);
  }
}
