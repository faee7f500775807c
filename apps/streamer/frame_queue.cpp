#include "apps/streamer/frame_queue.h"

#include <algorithm>
#include <cstring>

namespace streamer {

void CFrameQueue::Push(const unsigned char* report, long length, uint32_t receivedAt) {
  if (report == nullptr || length <= 0) return;
  TFrame f{};
  f.length = std::min(length, kFrameBytes);
  std::memcpy(f.bytes.data(), report, size_t(f.length));
  f.receivedAt = receivedAt;
  std::lock_guard<std::mutex> held(lock);
  if (frames.size() >= kFrameQueueCapacity) {
    frames.pop_front();
    ++dropped;
  }
  frames.push_back(f);
}

void CFrameQueue::TakeAll(std::vector<TFrame>& out) {
  out.clear();
  std::lock_guard<std::mutex> held(lock);
  out.assign(frames.begin(), frames.end());
  frames.clear();
}

long CFrameQueue::Dropped() const {
  std::lock_guard<std::mutex> held(lock);
  return dropped;
}

size_t CFrameQueue::Waiting() const {
  std::lock_guard<std::mutex> held(lock);
  return frames.size();
}

}  // namespace streamer
