// The time base: points, samples and milliseconds, the history the ring spans and the window the
// 320 columns show.
#include <algorithm>

#include "apps/streamer/streamer.h"

namespace streamer {

namespace {

int64_t Magnitude(int64_t v) { return v < 0 ? -v : v; }

// a / b rounded to nearest, halves up (away from zero for negative a); b > 0.
int64_t RoundDiv(int64_t a, int64_t b) {
  if (b == 0) return 0;
  // Works on the magnitude so that both signs round alike: 7 / 2 gives (14 + 2) / 4 = 4, and -7 /
  // 2 gives -4.
  const int64_t m = (Magnitude(a) * 2 + b) / (2 * b);
  return a < 0 ? -m : m;
}

}  // namespace

// Truncates toward zero, so -7 * 1 / 2 gives -3 where UnsignedMultDivRound gives -4. A zero
// divisor yields 0 in both.
long CStreamer::UnsignedMultDiv(int64_t a, int64_t b, int64_t c) {
  if (c == 0) return 0;
  const int64_t m = Magnitude(a) * b / c;
  return long(a < 0 ? -m : m);
}

long CStreamer::UnsignedMultDivRound(int64_t a, int64_t b, int64_t c) { return long(RoundDiv(a * b, c)); }

// Uses the nominal rate, numerator over denominator in samples per millisecond. A point covers
// samplesPerPoint * interleave samples: at rate 1/2 with 4 samples a point and 2 ports, point 10
// is 10 * 4 * 2 * 2 = 160 ms.
long CStreamer::HardPointToTime(long p) const {
  return long(RoundDiv(int64_t(p) * samplesPerPoint * interleave * rateDenominator, rateNumerator));
}

long CStreamer::HardPointToExtendedTime(long p) const {
  return long(RoundDiv(int64_t(p) * samplesPerPoint * interleave * rateDenominator * 10, rateNumerator));
}

// Measured length of the run, given only above 10000 ms. For shorter runs 0 tells the callers to
// use the nominal rate.
long CStreamer::RunTime() const {
  const uint32_t span = lastSampleTime - runStartTime;
  return span > 10000 ? long(span) : 0;
}

// Spreads the measured time evenly over the points: with 200 points in 20000 ms, point 50 lies at
// 5000 ms. TimeToPoint makes the same choice, so the two stay inverse up to rounding.
long CStreamer::PointToTime(long p) const {
  const long count = GetCount();
  if (count > 0 && RunTime() != 0) return long(RoundDiv(int64_t(p) * RunTime(), count));
  return HardPointToTime(p);
}

long CStreamer::PointToExtendedTime(long p) const {
  const long count = GetCount();
  if (count > 0 && RunTime() != 0) return long(RoundDiv(int64_t(p) * RunTime() * 10, count));
  return HardPointToExtendedTime(p);
}

long CStreamer::HardTimeToPoint(long t) const {
  const int64_t d = int64_t(rateDenominator) * samplesPerPoint * interleave;
  if (d == 0) return 1;
  return long(RoundDiv(int64_t(t) * rateNumerator, d));
}

long CStreamer::TimeToPoint(long t) const {
  const long count = GetCount();
  if (count > 0 && RunTime() != 0) return long(RoundDiv(int64_t(t) * count, RunTime()));
  return HardTimeToPoint(t);
}

long CStreamer::HardTimeToSample(long t) const {
  return rateDenominator != 0 ? long(RoundDiv(int64_t(t) * rateNumerator, rateDenominator)) : 0;
}

long CStreamer::SamplesIn(long ms) const { return HardTimeToSample(ms); }

long CStreamer::GetBufferTime() const {
  if (GetCount() > 0 && RunTime() != 0) return RunTime();
  return HardPointToTime(GetCount());
}

long CStreamer::GetWindowOffsetTime() const {
  if (virtualWidth == 0) return 0;
  return HardPointToTime(long(int64_t(screenOffset) * bufferSize / virtualWidth));
}

// An offset at or beyond the window or the ring is ignored, leaving cursor and scroll position as
// they were. With 1000 points on a virtual width of 640, point 100 scrolls to column 64.
void CStreamer::SetWindowOffsetTime(long t) {
  const long p = HardTimeToPoint(t);
  if (p < bufferSize && p < windowPoints && bufferSize > 0) {
    cursorIndex = p;
    screenOffset = long(int64_t(p) * virtualWidth / bufferSize);
  }
}

long CStreamer::IndexToScreen(long i) const {
  return bufferSize > 0 ? long(int64_t(i) * virtualWidth / bufferSize) : 0;
}

long CStreamer::ScreenToIndex(long x) const {
  return virtualWidth > 0 ? long(int64_t(x) * bufferSize / virtualWidth) : 0;
}

// Adds half a column's points to reach its middle: 6400 points over 320 columns are 20 a column,
// so 10 are added.
long CStreamer::ScreenToIndexMedian(long x) const {
  return ScreenToIndex(x) + (virtualWidth > 0 ? bufferSize / (2 * virtualWidth) : 0);
}

long CStreamer::RingTime() const {
  return rateNumerator != 0
             ? long(RoundDiv(int64_t(samplesPerPoint) * bufferSize * interleave * rateDenominator, rateNumerator))
             : 0;
}

void CStreamer::SetSamplesPerPoint(long t) {
  const long P = pagesPerBlock * kPageSamples;
  // One point's worth of slots is held back from the block, and the count is kept at 1 or more
  // because it divides below.
  const uint64_t C = uint64_t(std::max<long>(P - samplesPerPoint, 1));
  const uint64_t q = uint64_t(std::max<long>(interleave, 1)) * uint64_t(std::max<long>(rateDenominator, 1));
  const uint64_t span = uint64_t(std::max<long>(t, 0)) * uint64_t(std::max<long>(rateNumerator, 0));
  // A span shorter than one sample is one sample a point; at most half the block, so that the ring
  // and the staging slots after it stay inside the block.
  const uint64_t spp = span > q ? (span - q) / (C * q) + 1 : 1;
  samplesPerPoint = long(std::clamp<uint64_t>(spp, 1, uint64_t(std::max<long>(P / 2, 1))));
  ClearRun(P - samplesPerPoint);
}

// Settles the samples per point first, since the number of points depends on it, then cuts the
// ring to the time asked for. If that comes to 0 points, the ring keeps the size
// SetSamplesPerPoint gave it.
void CStreamer::SetHistoryTime(long t) {
  SetSamplesPerPoint(t);
  const long P = pagesPerBlock * kPageSamples;
  const int64_t d = int64_t(rateDenominator) * samplesPerPoint * interleave;
  const long points = d == 0 ? 1 : long(RoundDiv(int64_t(t) * rateNumerator, d));
  if (points == 0) return;
  ClearRun(std::min(points, P - samplesPerPoint));
}

// Returns whether the request had to be changed. virtualWidth is the whole ring's width at this
// zoom: 1000 points with a window of 500 make 1000 * 320 / 500 = 640 columns.
bool CStreamer::SetWindow(long points) {
  const bool clamped = points < kScreenWidth || points > bufferSize;
  windowPoints = points > bufferSize ? bufferSize : points < kScreenWidth ? kScreenWidth : points;
  virtualWidth =
      std::max<long>(windowPoints > 0 ? long(int64_t(bufferSize) * kScreenWidth / windowPoints) : 0, kScreenWidth);
  return clamped;
}

void CStreamer::SetWindowTime(long t, bool fromTimeBase) {
  const long points = fromTimeBase ? TimeToPoint(t) : HardTimeToPoint(t);
  // Without blocks there is no ring to fit, so the time is only remembered. Otherwise a clamped
  // window is labelled with the time it really shows.
  if (blockCount == 0) {
    windowTimeLabel = t;
    return;
  }
  const bool clamped = SetWindow(points);
  windowTimeLabel = clamped ? PointToTime(windowPoints) : t;
}

void CStreamer::SetInterleave(long ports) {
  const uint8_t n = uint8_t(std::clamp<long>(ports, 1, kPorts));
  if (n == interleave) return;
  const bool rated = rateNumerator != 0 && rateDenominator != 0;
  // Both times are read before interleave changes, because RingTime depends on it. They are then
  // applied again, so that ring and window cover the same time with the new number of ports.
  const long history = rated ? RingTime() : 0, window = windowTimeLabel;
  interleave = n;
  if (history != 0) SetHistoryTime(history);
  if (window != 0) SetWindowTime(window, false);
  if (experimentOn && experimentExportCount != 0) SetExperimentWindow(long(experimentLength));
}

// Takes the longest window any probe asks for, at least 100 ms, and stretches the ring if it is
// shorter, unless noWrap is set.
void CStreamer::SetDefaultWindow() {
  long a = 100;
  for (long i = 0; i < blockCount; ++i) a = std::max<long>(a, GetProbeWindowTime(long(driver->ports[i]->probe) + 1));
  if (RingTime() < a && !noWrap) SetSamplesPerPoint(a);
  SetWindowTime(a, false);
  experimentLength = uint32_t(a);
  experimentExportCount = experimentOn ? 100 : 0;
}

}  // namespace streamer
