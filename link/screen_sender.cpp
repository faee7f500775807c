// The screen sender: one answer at a time, made on a thread of its own so that the transport that
// received the request is not held up. The picture is the frame the firmware presented last (a
// whole drawn frame, copied under the hand-off's lock), never the framebuffer being drawn.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "link/screen_transfer.h"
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

TSendThreadData SendThreadData;

void SendScreenLoop(void *) {
  std::unique_lock<std::mutex> held(SendThreadData.mutex);
  while (!SendThreadData.stop) {
    SendThreadData.wake.wait(held, [] { return SendThreadData.signalled || SendThreadData.stop; });
    if (SendThreadData.stop) break;
    SendThreadData.signalled = false;
    held.unlock();
    if (SendThreadData.busy.load()) SendScreen();
    held.lock();
  }
}

}  // namespace

void SendScreen(long mode, bool synchronous, uint32_t endPointId, uint8_t version) {
  if (SendThreadData.busy.exchange(true)) return;
  {
    std::lock_guard<std::mutex> held(SendThreadData.mutex);
    SendThreadData.mode = mode;
    SendThreadData.endPoint = endPointId;
    SendThreadData.version = version;
    if (!synchronous) {
      if (SendThreadData.thread == nullptr) SendThreadData.thread = new CThread(SendScreenLoop, nullptr);
      SendThreadData.signalled = true;
    }
  }
  if (synchronous)
    SendScreen();
  else
    SendThreadData.wake.notify_one();
}

void SendScreen() {
  long mode;
  uint32_t endPoint;
  uint8_t version;
  {
    std::lock_guard<std::mutex> held(SendThreadData.mutex);
    mode = SendThreadData.mode;
    endPoint = SendThreadData.endPoint;
    version = SendThreadData.version;
  }
  const long width = SharedScreenCopy().Width(), height = SharedScreenCopy().Height();
  SendThreadData.frame.resize(size_t(width * height));
  const bool framed = width > 0 && height > 0 && SharedScreenCopy().CopyTo(SendThreadData.frame.data(), width, height);
  if (framed && SendThreadData.encoder.Answer(mode, version, SendThreadData.frame.data(), width, height, Difpngcount(),
                                              SendThreadData.packet)) {
    // The message holds its own copy: the next answer may reuse the buffer while this one is sent.
    // Posting marks a screen answer as one that shows no progress.
    if (TIOMessage *message = TIOMessage::Copy(SendThreadData.packet.data(), long(SendThreadData.packet.size())))
      IOManager().PostTo(endPoint, message);
  }
  SendThreadData.busy.store(false);
}

bool ScreenSendBusy() { return SendThreadData.busy.load(); }

bool ScreenImageOfPresented(long scale, TScreenImage &out) {
  const long width = SharedScreenCopy().Width(), height = SharedScreenCopy().Height();
  if (width <= 0 || height <= 0) return false;
  std::vector<uint32_t> frame(size_t(width * height));
  if (!SharedScreenCopy().CopyTo(frame.data(), width, height)) return false;
  ScreenImageOf(frame.data(), width, height, scale, out);
  return true;
}
