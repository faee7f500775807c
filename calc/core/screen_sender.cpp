// The screen sender: one answer at a time, made on a thread of its own so that the transport that
// received the request is not held up. The picture is the frame the firmware presented last (a
// whole drawn frame, copied under the hand-off's lock), never the framebuffer being drawn.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "calc/core/screen_transfer.h"
#include "io/io_manager.h"
#include "io/screen_count.h"
#include "runtime/thread.h"
#include "ui/windows/screen_copy.h"

namespace {

struct TSendThreadData {
  std::atomic<bool> busy{false};
  bool stop = false;
  bool signalled = false;
  // The request, written by its asker after it took the busy flag.
  long mode = 0;
  uint32_t endPoint = 0;
  uint8_t version = 1;
  CThread *thread = nullptr;
  std::mutex mutex;
  std::condition_variable wake;
  // The sender's own buffers, reused between answers.
  TScreenEncoder encoder;
  std::vector<uint32_t> frame;
  std::vector<uint8_t> packet;

  ~TSendThreadData() {
    {
      std::lock_guard<std::mutex> held(mutex);
      stop = true;
    }
    wake.notify_all();
    CThread::Delete(&thread);
  }
};

TSendThreadData SendThread;

void SendScreenLoop(void *) {
  std::unique_lock<std::mutex> held(SendThread.mutex);
  while (!SendThread.stop) {
    SendThread.wake.wait(held, [] { return SendThread.signalled || SendThread.stop; });
    if (SendThread.stop) break;
    SendThread.signalled = false;
    held.unlock();
    if (SendThread.busy.load()) SendScreen();
    held.lock();
  }
}

}  // namespace

void SendScreen(long mode, bool synchronous, uint32_t endPointId, uint8_t version) {
  if (SendThread.busy.exchange(true)) return;
  {
    std::lock_guard<std::mutex> held(SendThread.mutex);
    SendThread.mode = mode;
    SendThread.endPoint = endPointId;
    SendThread.version = version;
    if (!synchronous) {
      if (SendThread.thread == nullptr) SendThread.thread = new CThread(SendScreenLoop, nullptr);
      SendThread.signalled = true;
    }
  }
  if (synchronous)
    SendScreen();
  else
    SendThread.wake.notify_one();
}

void SendScreen() {
  long mode;
  uint32_t endPoint;
  uint8_t version;
  {
    std::lock_guard<std::mutex> held(SendThread.mutex);
    mode = SendThread.mode;
    endPoint = SendThread.endPoint;
    version = SendThread.version;
  }
  const long width = ScreenCopy.Width(), height = ScreenCopy.Height();
  SendThread.frame.resize(size_t(width * height));
  const bool framed = width > 0 && height > 0 && ScreenCopy.CopyTo(SendThread.frame.data(), width, height);
  if (framed && SendThread.encoder.Answer(mode, version, SendThread.frame.data(), width, height, Difpngcount(),
                                          SendThread.packet)) {
    // The message holds its own copy: the next answer may reuse the buffer while this one is sent.
    if (TIOMessage *message = TIOMessage::Copy(SendThread.packet.data(), long(SendThread.packet.size()))) {
      message->flags |= kIOMessageNoProgress;
      IOManager.PostTo(endPoint, message);
    }
  }
  SendThread.busy.store(false);
}

bool ScreenSendBusy() { return SendThread.busy.load(); }
