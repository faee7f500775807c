// The busy indicator: a short animation in the top right corner of the screen while the firmware
// works. The emulator thread starts and stops it; the shell's frame tick advances it and draws it
// (platform_busy_draw.h) on the shell's thread while the firmware runs.
//
// Frame 0 shows for 500 ms, each further frame for 250 ms, at most one step per timer tick. The
// deadline of the frame shown, its index and the frame list are published through atomics, so
// the shell's thread never sees a frame index without its list.
#pragma once

#include <atomic>
#include <cstdint>

struct TBitmap;

class CBusyIndicator {
 public:
  static constexpr uint32_t kFirstFrameMs = 500;
  static constexpr uint32_t kFrameMs = 250;

  // Shows frames[0] from now until now + 500 ms. Without frames (a null list or a count below 1)
  // the indicator goes off instead.
  void Start(const TBitmap* const* frames, long count, uint32_t now);
  void Stop();

  // The screen timer's step: once the deadline lies before now, shows the next frame (after the
  // last one the first again) and moves the deadline 250 ms on.
  void Advance(uint32_t now);

  // The frame to draw at now, or null when the indicator is off or now has passed its deadline.
  const TBitmap* Frame(uint32_t now) const;

 private:
  // Copies the frame list as one consistent pair; false while the emulator thread replaces it.
  bool ReadFrames(const TBitmap* const** frames, long* count) const;

  // The deadline (BusyNext, 0 when off) in the low 32 bits, the frame index (busystate) above.
  std::atomic<uint64_t> deadlineAndFrame{0};
  // BusyBitmaps and NbBitmaps, written only by the emulator thread; framesVersion is odd while
  // they change.
  std::atomic<unsigned int> framesVersion{0};
  std::atomic<const TBitmap* const*> BusyBitmaps{nullptr};
  std::atomic<long> NbBitmaps{0};
};

// The screen's one busy indicator. The calculator's Busy call starts and stops it on the
// calculator's clock (unless the calculator's cancel flag is set); the screen timer calls
// PlatformBusyAdvance.
CBusyIndicator& PlatformBusyIndicator();

// The same indicator on the platform clock.
void PlatformBusy(bool on, const TBitmap* const* frames, long count);
void PlatformBusyAdvance();
const TBitmap* PlatformBusyFrame();
