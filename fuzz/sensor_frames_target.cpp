// Frame sequences from the sensor box into the streamer's driver and loop, on a clock that moves
// 100 ms a frame: whatever the frames claim, nothing is read past what came, the store stays within
// its blocks, and a point never combines more than half a block.
//
// Input: a settings byte (bit 0 starts a run after the first frame, bit 1 the ring does not wrap,
// bits 2-3 the display filter), then frames, each a length byte (at most 66 kept) and its bytes.
#include <algorithm>

#include "apps/streamer/streamer.h"
#include "fuzz/support/fuzz_support.h"

namespace {

uint32_t Clock = 0;
uint32_t Now() { return Clock; }

void Check(const streamer::CStreamer& s) {
  if (s.samplesPerPoint < 1 || (s.pagesPerBlock > 0 && s.samplesPerPoint > s.pagesPerBlock * 1024 / 2))
    fuzz::Fail("samples per point outside 1 to half the block");
  if (s.GetCount() > s.bufferSize) fuzz::Fail("more points than the ring holds");
  for (long i = 0; i < s.blockCount; ++i)
    if (s.GetIthBlock(i)->writeIndex > s.bufferSize) fuzz::Fail("a write index past the ring");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Clock = 1000;
  AppClock.now = Now;
  streamer::CStreamer s(false);
  const uint8_t settings = data[0];
  s.MainStreamerLoop();
  s.command = streamer::kCommandRun;
  s.noWrap = settings >> 1 & 1;
  s.filterMethod = settings >> 2 & 3;
  size_t at = 1;
  bool first = true;
  while (at < size) {
    const size_t claimed = data[at++];
    const size_t length = std::min(claimed, size - at);
    s.frames.Push(data + at, long(length), Clock);
    at += length;
    Clock += 100;
    s.MainStreamerLoop();
    if (first && (settings & 1)) s.ToggleStreamer(true);
    first = false;
    Check(s);
  }
  s.SetStopped(true);
  s.MainStreamerLoop();
  Check(s);
  return 0;
}
