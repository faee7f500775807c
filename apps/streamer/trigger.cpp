// The software trigger: the new data of the active port is scanned for a crossing of the level in
// the chosen direction, and the scope's view is locked so that the crossing sits at the trigger's
// screen column.
#include <algorithm>

#include "apps/streamer/streamer.h"

namespace streamer {

namespace {

// The column of the write position plus one: how far ring order is ahead of screen order.
long WrapShift(const CStreamer& s) {
  const CPort* b = s.GetSelectedBlock();
  if (b == nullptr || !b->wrapped) return 0;
  return s.IndexToScreen(b->writeIndex) + 1;
}

}  // namespace

long CStreamer::WrapScreenX(long x) const {
  const long shift = WrapShift(*this);
  if (shift == 0 || virtualWidth <= 0) return x;
  x += shift;
  if (x >= virtualWidth) x -= virtualWidth;
  return x;
}

long CStreamer::UnWrapScreenX(long x) const {
  const long shift = WrapShift(*this);
  if (shift == 0 || virtualWidth <= 0) return x;
  x -= shift;
  if (x < 0) x += virtualWidth;
  return x;
}

void CStreamer::UpdateTrigger() {
  driver->triggerArmed = driver->triggerArmed ? 0 : 1;
  driver->triggerFound = 0;
  if (!driver->triggerArmed) return;
  const CPort* active = GetActiveBlock();
  long b = 0;
  if (active == nullptr || active->wrapped || screenOffset != 0) {
    b = GetEndScreenX();
    screenOffset = std::max<long>(b - kScreenWidth, 0);
  }
  // The scan starts with the recorded data (the first column a crossing can be shown at), so that
  // the view locks at once on the latest crossing with a screen of data after it, not only once a
  // screen of new data has come.
  triggerMarkerX = int32_t(WrapScreenX(triggerScreenX));
  triggerIndex = int32_t(WrapIndex(ScreenToIndexMedian(b + triggerScreenX)));
}

void CStreamer::MoveTrigger(long dx, long dy) {
  MoveTriggerOffset(dx, dy);
  driver->triggerFound = 0;
}

long CStreamer::MoveTriggerOffset(long dx, long dy) {
  if (dx != 0) triggerScreenX = int32_t(std::clamp<long>(triggerScreenX + dx, 0, kScreenWidth - 1));
  if (dy != 0) {
    if (const CPort* b = GetActiveBlock()) {
      const long range = b->viewHigh - b->viewLow;
      triggerLevel = int32_t(std::clamp<long>(triggerLevel + dy * range / 218, b->viewLow, b->viewHigh));
    }
  }
  triggerMarkerX = int32_t(WrapScreenX(screenOffset));
  if (triggerMarkerX > WrapScreenX(GetEndScreenX())) triggerMarkerX -= int32_t(virtualWidth);
  return triggerMarkerX;
}

void CStreamer::SetTriggerScreenX(long x) { triggerIndex = int32_t(WrapIndex(ScreenToIndexMedian(x))); }

long CStreamer::GetTriggerScreenX() const { return IndexToScreen(UnWrapIndex(triggerIndex)); }

bool CStreamer::ScanForTrigger() {
  const CPort* b = GetActiveBlock();
  if (triggerMode == 0 || b == nullptr || virtualWidth <= 0) return false;
  const long s = UnWrapScreenX(triggerMarkerX);
  const long g = GetEndScreenX();
  const long k = kScreenWidth - 1 - triggerScreenX;
  if (g <= s + 10 && g <= s + k) return false;
  // The part after the trigger has to fit on the screen.
  const long end = g - k;
  if (end <= s) return false;
  triggerMarkerX = int32_t(WrapScreenX(end));
  // Readings are compared where they are drawn.
  const long pan = -long(int64_t(b->viewHigh - b->viewLow) * b->panPixels / 219);
  auto reading = [&](long column) {
    long v = GetPointValue(*b, column, virtualWidth, bufferSize, 0);
    if (b->inverted) v = 4095 - v;
    return v + pan;
  };
  long previous = reading(s), fired = -1;
  for (long column = s + 1; column <= end; ++column) {
    const long v = reading(column);
    const bool rising = triggerMode == 1 && v >= triggerLevel && previous < triggerLevel;
    const bool falling = triggerMode == 2 && v <= triggerLevel && previous > triggerLevel;
    if (rising || falling) fired = column;
    previous = v;
  }
  if (fired < 0) return false;
  fired = std::clamp<long>(fired, 0, virtualWidth);
  triggerIndex = int32_t(WrapIndex(ScreenToIndexMedian(fired)));
  screenOffset = std::max<long>(fired - triggerScreenX, 0);
  triggerMarkerX = int32_t(WrapScreenX(fired + kScreenWidth));
  driver->triggerFound = 1;
  return true;
}

}  // namespace streamer
