#include "runtime/platform_busy.h"

#include "runtime/clock.h"

namespace {

uint64_t Pack(uint32_t deadline, uint32_t frame) { return uint64_t(frame) << 32 | deadline; }
uint32_t DeadlineOf(uint64_t word) { return uint32_t(word); }
uint32_t FrameOf(uint64_t word) { return uint32_t(word >> 32); }

// 0 marks the indicator as off, so a deadline that wraps onto it moves a millisecond on.
uint32_t Deadline(uint32_t at) { return at ? at : 1; }

}  // namespace

CBusyIndicator& PlatformBusyIndicator() {
  static CBusyIndicator indicator;
  return indicator;
}

void CBusyIndicator::Start(const TBitmap* const* frames, long count, uint32_t now) {
  if (!frames || count < 1) {
    Stop();
    return;
  }
  unsigned int version = framesVersion.load(std::memory_order_relaxed);
  framesVersion.store(version + 1, std::memory_order_relaxed);
  // Release stores: a reader that sees a new frame list also sees the odd version before it.
  BusyBitmaps.store(frames, std::memory_order_release);
  NbBitmaps.store(count, std::memory_order_release);
  framesVersion.store(version + 2, std::memory_order_release);
  deadlineAndFrame.store(Pack(Deadline(now + kFirstFrameMs), 0), std::memory_order_release);
}

void CBusyIndicator::Stop() { deadlineAndFrame.store(0, std::memory_order_release); }

bool CBusyIndicator::ReadFrames(const TBitmap* const** frames, long* count) const {
  unsigned int before = framesVersion.load(std::memory_order_acquire);
  // Acquire loads keep the second version read after them (no fence, which the thread checker
  // cannot follow).
  *frames = BusyBitmaps.load(std::memory_order_acquire);
  *count = NbBitmaps.load(std::memory_order_acquire);
  unsigned int after = framesVersion.load(std::memory_order_relaxed);
  return before == after && !(before & 1) && *frames && *count > 0;
}

void CBusyIndicator::Advance(uint32_t now) {
  uint64_t word = deadlineAndFrame.load(std::memory_order_acquire);
  uint32_t deadline = DeadlineOf(word);
  if (!deadline || KeldaMsUntil(deadline, now) >= 0) return;
  const TBitmap* const* frames;
  long count;
  if (!ReadFrames(&frames, &count)) return;
  uint32_t next = uint32_t((FrameOf(word) + 1) % uint64_t(count));
  // Fails, and so changes nothing, when the emulator thread started or stopped it meanwhile.
  deadlineAndFrame.compare_exchange_strong(word, Pack(Deadline(deadline + kFrameMs), next), std::memory_order_acq_rel);
}

const TBitmap* CBusyIndicator::Frame(uint32_t now) const {
  uint64_t word = deadlineAndFrame.load(std::memory_order_acquire);
  uint32_t deadline = DeadlineOf(word);
  if (!deadline || KeldaMsUntil(deadline, now) < 0) return nullptr;
  const TBitmap* const* frames;
  long count;
  if (!ReadFrames(&frames, &count) || FrameOf(word) >= uint64_t(count)) return nullptr;
  return frames[FrameOf(word)];
}

void PlatformBusy(bool on, const TBitmap* const* frames, long count) {
  if (on)
    PlatformBusyIndicator().Start(frames, count, KeldaGetNow());
  else
    PlatformBusyIndicator().Stop();
}

void PlatformBusyAdvance() { PlatformBusyIndicator().Advance(KeldaGetNow()); }

const TBitmap* PlatformBusyFrame() { return PlatformBusyIndicator().Frame(KeldaGetNow()); }
