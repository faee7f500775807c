// Moving about the data with the arrow keys: zoom, pan, trace (the cursor), the trigger and the
// channel choice, and the columns the scope draws.
#include <algorithm>

#include "apps/streamer/streamer.h"

namespace streamer {

long* CStreamer::GetMoverIndexPtr() {
  if (exportMode) {
    if (markMode == 2) return &exportRight;
    if (markMode == 1) return &exportLeft;
  }
  return &cursorIndex;
}

void CStreamer::GetStartEndAndCenter(long& start, long& end, long& center) const {
  start = ScreenToIndex(screenOffset + 1);
  end = std::min(bufferSize, ScreenToIndex(screenOffset + kScreenWidth));
  center = (start + end) / 2;
}

void CStreamer::UpdateArrowKeys(long mode) {
  if (mode == 2 && ((driver->triggerArmed && collecting) || (!cursorMode && !zoomPanMode && !collecting) ||
                    (markMode != 0 && exportMode))) {
    long start, end;
    GetStartEndAndCenter(start, end, cursorIndex);
  }
  if (mode < 2 && exportCount != 0 && markMode != 0) {
    markMode = 0;
    cursorIndex = std::max<long>(cursorIndex, 0);
  }
  cursorMode = mode == 2 ? 1 : 0;
  zoomPanMode = mode < 2 ? 1 : 0;
  arrowMode = uint8_t(mode);
}

long CStreamer::MoveCursor(long steps) {
  long* mover = GetMoverIndexPtr();
  const long c = std::max<long>(*mover, 0);
  const long x = steps + (bufferSize > 0 ? UnsignedMultDivRound(c, virtualWidth, bufferSize) : 0);
  if (x < 0) return x;
  const long count = GetCount();
  const long newest = windowPoints > 0 ? long(int64_t(count) * kScreenWidth / windowPoints) : 0;
  long target;
  if (x > newest) {
    target = std::max<long>(count - 1, 0);
  } else {
    target = ScreenToIndexMedian(x);
    if (target == c) target = ScreenToIndexMedian(x + steps);
  }
  *mover = std::clamp<long>(target, 0, std::max<long>(count - 1, 0));
  return x;
}

void CStreamer::MoveCursorAndCheck(long steps) {
  const long x = MoveCursor(steps);
  if (x < screenOffset)
    Pan(-10, 0);
  else if (x >= screenOffset + kScreenWidth)
    Pan(10, 0);
}

long CStreamer::MoveLeftRight(long steps) {
  switch (arrowMode) {
    case 0:
      Zoom(-steps, 0);
      break;
    case 2:
      MoveCursorAndCheck(steps);
      break;
    case 3:
      MoveTriggerOffset(steps, 0);
      driver->triggerFound = 0;
      break;
    default:
      Pan(-steps, 0);
      break;
  }
  return 50;
}

long CStreamer::MoveUpDown(long steps) {
  switch (arrowMode) {
    case 0:
      Zoom(0, -steps);
      return 50;
    case 2:
      ChangeActiveChannel(steps);
      return 500;
    case 3:
      MoveTriggerOffset(0, steps);
      driver->triggerFound = 0;
      return 50;
    default:
      if (CPort* b = GetActiveBlock()) b->panPixels -= steps;
      if (driver->triggerArmed && collecting && driver->triggerFound) MoveTriggerOffset(0, steps);
      return 50;
  }
}

bool CStreamer::NoCursorToFollow() const {
  if (driver->triggerArmed && collecting) return true;
  if (!exportMode) return !cursorMode && !zoomPanMode && (driver->triggerArmed || !collecting);
  return exportCount == 0;
}

void CStreamer::Zoom(long dx, long dy) {
  long left = 0, right = 0;
  const long c = GetPlotBounds(left, right);
  const bool noCursor = NoCursorToFollow();
  const long f = noCursor ? right - left : c;
  if (dx != 0 && bufferSize > 0) {
    long r = ScreenToIndexMedian(f);
    if (!collecting && triggerMode == 0) r = ScreenToIndexMedian(right);
    const long u = IndexToScreen(r) - screenOffset;
    const long w = std::clamp<long>(windowPoints + dx * TimeToPoint(PointToTime(windowPoints) / 12), kScreenWidth,
                                    std::max<long>(bufferSize, kScreenWidth));
    windowPoints = w;
    windowTimeLabel = PointToTime(w);
    virtualWidth = long(int64_t(bufferSize) * kScreenWidth / w);
    if (virtualWidth >= kScreenWidth)
      screenOffset = std::clamp<long>(IndexToScreen(r) - u, 0, virtualWidth - kScreenWidth);
    else
      virtualWidth = kScreenWidth;
  }
  CPort* b = GetActiveBlock();
  if (dy == 0 || b == nullptr) return;
  const int64_t lo = b->viewLow, hi = b->viewHigh;
  const int64_t h = (hi - lo) + dy * (hi - lo) / 12;
  if (h <= 217) return;
  int64_t v = (hi - lo) / 2 + lo, y = 109;
  if (!noCursor) {
    v = GetPointValue(*b, f, virtualWidth, bufferSize, 0);
    y = b->panPixels + 218 - (hi != lo ? (v - lo) * 218 / (hi - lo) : 0);
  }
  const int64_t t = h * (y + (v - lo) * 218 / h - b->panPixels - 218) / 218;
  b->viewLow = int32_t(lo + t);
  b->viewHigh = int32_t(lo + h + t);
}

void CStreamer::ChangeActiveChannel(long step) {
  long port = activePort;
  for (long tries = 0; tries < kPorts; ++tries) {
    port -= step > 0 ? 1 : -1;
    if (port < 0) port = kPorts - 1;
    if (port >= kPorts) port = 0;
    if (driver->IsValidPort(port)) {
      driver->SetSafeActivePort(port);
      return;
    }
  }
}

void CStreamer::Pan(long dx, long dy) {
  if (dy != 0)
    if (CPort* b = GetActiveBlock()) b->panPixels -= dy;
  const bool triggerHeld = driver->triggerArmed && collecting && driver->triggerFound;
  if (dx != 0) {
    screenOffset = std::clamp<long>(screenOffset + dx, 0, std::max<long>(virtualWidth - kScreenWidth, 0));
    if (driver->triggerArmed) {
      if (triggerHeld) MoveTriggerOffset(-dx, 0);
    } else if (exportMode ? exportCount != 0 : (cursorMode || zoomPanMode || collecting)) {
      // The mover is dragged along when it leaves the screen.
      const long column = IndexToScreen(UnWrapIndex(std::max<long>(*GetMoverIndexPtr(), 0)));
      if (column < screenOffset || column >= screenOffset + kScreenWidth) MoveCursor(dx);
    }
  }
  if (dy != 0 && triggerHeld) MoveTriggerOffset(0, dy);
}

void CStreamer::ScrollOnScreen(long index) {
  if (blockCount == 0 || GetCount() < 2) return;
  const long e = IndexToScreen(UnWrapIndex(index));
  const long end = std::min<long>(windowPoints > 0 ? long(int64_t(GetCount()) * kScreenWidth / windowPoints) : 0,
                                  screenOffset + kScreenWidth - 1);
  if (e < screenOffset)
    screenOffset = e;
  else if (e > end)
    screenOffset += e - end;
}

void CStreamer::ResetZoomOffset() {
  if (CPort* b = GetActiveBlock()) ResetChannelView(*b);
}

void CStreamer::ResetAllHorizontalZoomOffset() {
  for (long i = 0; i < blockCount; ++i) {
    CPort& b = *GetIthBlock(i);
    ResetChannelView(b);
    if (overlay) {
      b.viewLow = 0;
      b.viewHigh = 4095;
    }
  }
}

void CStreamer::ResetChannelView(CPort& b) {
  b.panPixels = 0;
  if (overlay) {
    Talvo::SetDefaultYRange(b);
  } else {
    driver->StackPort(b.port);
  }
}

long CStreamer::GetEndScreenX() const { return IndexToScreen(UnWrapIndex(GetEndIndex())); }

long CStreamer::GetPlotBounds(long& left, long& right) {
  const long count = GetCount();
  if (blockCount == 0 || count < 2 || windowPoints <= 0) {
    left = right = 0;
    return 0;
  }
  const long b = long(int64_t(count) * kScreenWidth / windowPoints);
  long current;
  if (driver->triggerArmed && collecting && triggerMode != 0) ScanForTrigger();
  if (driver->triggerArmed && collecting && triggerMode != 0 && driver->triggerFound) {
    // The view locked on the trigger: its point at the trigger's screen column.
    const long t = GetTriggerScreenX();
    left = t - triggerScreenX;
    right = left + kScreenWidth - 1;
    if (left < 0) left += b;
    if (right < left) right += b;
    if (left > b) {
      left -= b;
      right -= b;
    }
    current = t;
    if (current < left) current += b;
    if (current > right && current - b >= left) current -= b;
    left = std::max<long>(left, 0);
    screenOffset = left;
    return current;
  }
  if (collecting) {
    const long e = GetEndScreenX();
    right = e - 1;
    left = e - kScreenWidth;
    current = e - 1;
  } else {
    left = screenOffset;
    right = left + kScreenWidth - 1;
    if (exportMode && exportCount != 0)
      current = IndexToScreen(UnWrapIndex(*GetMoverIndexPtr()));
    else if (cursorMode || zoomPanMode)
      current = IndexToScreen(UnWrapIndex(cursorIndex));
    else
      current = screenOffset;
  }
  if (current < left) {
    left = current - (kScreenWidth - 1);
    right = current;
  } else if (current > right) {
    left = current;
    right = current + kScreenWidth - 1;
  }
  if (right > b) {
    right = b;
    left = std::max<long>(b - (kScreenWidth - 1), 0);
    current = std::min(current, b);
  }
  left = std::max<long>(left, 0);
  screenOffset = left;
  return current;
}

}  // namespace streamer
