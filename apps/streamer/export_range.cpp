// The marks and the export range: the left and right marks, the bounds of the range and the 10 to
// 999 evenly spaced export points the app writes into its columns.
#include <algorithm>
#include <utility>

#include "apps/streamer/probes.h"
#include "apps/streamer/streamer.h"
#include "apps/streamer/streamer_app.h"
#include "decimal/zq.h"

namespace streamer {

namespace {

constexpr long kMinExportPoints = 10, kMaxExportPoints = 999, kMaxChangerCount = 320;

// The reading of the points first to last (logical indices) of a block by a filter: 1 the first,
// 2 the lowest, 3 the highest, else the mean.
long FilteredReading(const CStreamer& s, const CPort& b, long first, long last, long filter) {
  const long count = s.GetCount();
  if (count == 0 || s.bufferSize <= 0) return 0;
  last = std::clamp<long>(last, 0, count - 1);
  first = std::clamp<long>(first, 0, last);
  auto at = [&](long i) -> long {
    const long ring = b.wrapped ? (i + b.writeIndex) % s.bufferSize : i;
    return const_cast<CPort&>(b).GetSamplePos(ring)[0];
  };
  if (filter == 1) return at(first);
  int64_t sum = 0;
  long lo = 4095, hi = 0;
  for (long i = first; i <= last; ++i) {
    const long v = at(i);
    sum += v;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  if (filter == 2) return lo;
  if (filter == 3) return hi;
  return long(sum / (last - first + 1));
}

}  // namespace

void CStreamer::SetMoverIndex(long i) {
  if (i >= 0) *GetMoverIndexPtr() = i;
}

bool CStreamer::HasMover() const {
  if (exportMode) return exportCount != 0;
  if (!cursorMode && !zoomPanMode && !collecting) return false;
  return !driver->triggerArmed;
}

bool CStreamer::HasCursor() const {
  if (!collecting && !cursorMode && !zoomPanMode) return false;
  if (exportMode && markMode != 0) return false;
  return !driver->triggerArmed;
}

void CStreamer::UpdateMarkMode(long mode) {
  if (cursorMode) {
    if (exportCount != 0)
      cursorIndex = std::max<long>(GetMoverIndex(), 0);
    else if (markMode == 0)
      exportLeft = cursorIndex;
    else if (mode != 0)
      std::swap(cursorIndex, exportLeft);
  }
  markMode = uint8_t(mode);
  ScrollOnScreen(std::max<long>(GetMoverIndex(), 0));
}

void CStreamer::InitializeExport() {
  GetStartEndAndCenter(exportLeft, exportRight, cursorIndex);
  exportCount = 100;
}

long CStreamer::ExportCountChanger(long step) {
  exportCount = std::clamp<long>(exportCount + step, kMinExportPoints, kMaxChangerCount);
  return step == 1 || step == -1 ? 250 : 500;
}

long CStreamer::GetLeftExportBound() const { return std::min({exportLeft, exportRight, GetCount()}); }
long CStreamer::GetRightExportBound() const { return std::min(exportRight, GetCount()); }

long CStreamer::GetExportCount() const {
  const long span = GetRightExportBound() - GetLeftExportBound();
  return std::max(std::min({exportCount, kMaxExportPoints, span}), kMinExportPoints);
}

void CStreamer::SetExportCount(long count) {
  if (count == 0) {
    exportCount = 0;
    return;
  }
  if (exportCount == 0) {
    long center = 0;
    GetStartEndAndCenter(exportLeft, exportRight, center);
    cursorIndex = center;
  }
  const long span = GetRightExportBound() - GetLeftExportBound();
  exportCount = std::max(std::min({count, kMaxExportPoints, span}), kMinExportPoints);
}

void CStreamer::SetExportLeft(long ms) { SetExportBound(ms, 2); }

void CStreamer::SetExportRight(long ms) {
  exportRight = TimeToPoint(ms);
  OrderExportBounds();
}

void CStreamer::OrderExportBounds() {
  const long count = GetCount();
  exportLeft = std::clamp<long>(exportLeft, 0, count);
  exportRight = std::clamp<long>(exportRight, 0, count);
  if (exportLeft > exportRight) std::swap(exportLeft, exportRight);
}

void CStreamer::SetExportBound(long ms, long flags) {
  const long p = TimeToPoint(ms);
  if (flags & 1)
    exportRight = p;
  else
    exportLeft = p;
  OrderExportBounds();
  if (!(flags & 2)) return;
  if (exportCount != 0 && markMode != 1 && markMode != 2) markMode = 2;
  const long L = GetLeftExportBound(), R = GetRightExportBound();
  const long most = std::max<long>(bufferSize, kScreenWidth);
  const long o = std::clamp<long>(R - L, kScreenWidth, most);
  const long fitted = std::max<long>(long(int64_t(bufferSize) * kScreenWidth / o), kScreenWidth);
  const long margin = long(int64_t(bufferSize) * 20 / fitted);
  if (blockCount > 0) {
    windowPoints = std::clamp<long>(o + margin, kScreenWidth, most);
    virtualWidth = std::max<long>(long(int64_t(bufferSize) * kScreenWidth / windowPoints), kScreenWidth);
    windowTimeLabel = PointToTime(windowPoints);
  }
  screenOffset = std::clamp<long>(IndexToScreen(L - margin / 2), 0, std::max<long>(virtualWidth - kScreenWidth, 0));
  cursorIndex = std::max<long>(R - 2 * margin, 0);
}

void CStreamer::ExportBracketCheck() {
  if (exportCount == 0) return;
  const long count = GetCount();
  if (blockCount == 0 || count <= 9) {
    exportCount = 0;
    exportMode = 0;
    return;
  }
  const long n = std::min(GetExportCount(), count);
  const long L = GetLeftExportBound(), R = GetRightExportBound();
  if (R - L >= n) return;
  if (L + n > count) {
    exportLeft = count - n;
    exportRight = count;
  } else {
    exportLeft = L;
    exportRight = L + n;
  }
}

long CStreamer::SetFilterMethodForExport() {
  if (exportFilter != 4 && exportFilter != 5) filterMethod = exportFilter;
  return filterMethod;
}

long CStreamer::GetExportY(long i, long parts, long span, long first) {
  const CPort* b = GetActiveBlock();
  if (b == nullptr || parts <= 0) return 0;
  const long from = first + long(int64_t(span) * i / parts);
  const long to = first + long(int64_t(span) * (i + 1) / parts);
  if (exportFilter == 5) {
    const long middle = (from + to) / 2;
    return GetPointValue(*b, IndexToScreen(middle), virtualWidth, bufferSize, 0);
  }
  const long filter = exportFilter == 4 ? filterMethod : exportFilter;
  return FilteredReading(*this, *b, from, std::max(from, to - 1), filter);
}

bool CStreamer::GetNthExportTime(long i, zqreal& seconds) const {
  const long n = GetExportCount();
  if (exportCount == 0 || i < 1 || i > n) return false;
  const long L = GetLeftExportBound(), R = GetRightExportBound();
  const long index = std::min(L + long(int64_t(R - L) * (2 * i - 1) / (2 * n)), GetCount());
  seconds = zq::Round12(zq::Div(zq::FromLong(PointToExtendedTime(index)), zq::FromLong(10000)));
  return true;
}

bool CStreamer::GetNthExportValue(long port, long i, zqreal& value) {
  const long n = GetExportCount();
  if (exportCount == 0 || i < 1 || i > n || port < 0 || port >= kPorts) return false;
  const uint8_t active = activePort, plotted = plottedChannel;
  activePort = plottedChannel = uint8_t(port);
  const long L = GetLeftExportBound(), R = GetRightExportBound();
  const long raw = GetExportY(i - 1, n, R - L, L);
  activePort = active;
  plottedChannel = plotted;
  value = SelectedSampleToValue(port, raw);
  return true;
}

long CStreamer::ExportColCount() const {
  long n = 0;
  for (long c = 0; c < 5; ++c) n += DataStreamer::StreamerExportOn(c) ? 1 : 0;
  return n;
}

zqreal CStreamer::PointToTimeRealValueRPL(long index) const { return MsToSeconds(PointToTime(index)); }

}  // namespace streamer
