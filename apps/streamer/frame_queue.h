// The frames of the sensor box on their way from the link's thread to the calculator thread: the
// port's sink copies each report with its receive time into a bounded queue, and the streamer's
// loop takes them out on the calculator thread, which alone touches the driver and the store.
// When the loop falls behind, the oldest frame goes and is counted.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace streamer {

inline constexpr long kFrameBytes = 66;
inline constexpr size_t kFrameQueueCapacity = 256;

struct TFrame {
  std::array<unsigned char, kFrameBytes> bytes;
  long length;  // the bytes received, at most kFrameBytes
  uint32_t receivedAt;
};

class CFrameQueue {
 public:
  // Copies at most kFrameBytes of the report.
  void Push(const unsigned char* report, long length, uint32_t receivedAt);
  // Moves every waiting frame into out (emptied first), oldest first.
  void TakeAll(std::vector<TFrame>& out);
  long Dropped() const;
  size_t Waiting() const;

 private:
  mutable std::mutex lock;
  std::deque<TFrame> frames;
  long dropped = 0;
};

}  // namespace streamer
