// The sample store: the blocks over the page pool, storing readings, reading points back.
#include <algorithm>

#include "apps/streamer/streamer.h"

namespace streamer {

// Each block gets an equal run of consecutive pages: with three blocks, 40 pages or 40960 points
// each, block 1 starting at page 40. The page tables only borrow the memory, which the pool keeps
// owning, so the pool must be filled first.
void CStreamer::ComputeBlockSizes() {
  if (driver->ports == nullptr) {
    driver->ports = new CPort*[kPorts];
    for (long i = 0; i < kPorts; ++i) driver->ports[i] = new CPort();
  }
  blockCount = uint8_t(driver->SafePortCount());
  pagesPerBlock = kPages / blockCount;
  bufferSize = pagesPerBlock * kPageSamples;
  for (long i = 0; i < blockCount; ++i) {
    CPort& b = *driver->ports[i];
    b.pageTable.clear();
    for (long k = 0; k < pagesPerBlock; ++k) b.pageTable.push_back(pages[size_t(i * pagesPerBlock + k)].get());
    b.port = 0;
  }
}

// Relies on the block count and the blocks set by ComputeBlockSizes. Both port maps are emptied
// first, so a port that lost its probe keeps no stale block; "none" is 0 in one map and kNoProbe
// in the other.
void CStreamer::InitBlocks() {
  for (long p = 0; p < kPorts; ++p) {
    blockOfPortPlusOne[p] = 0;
    blockOfPort[p] = kNoProbe;
  }
  bool mapped = false;
  for (long j = 0; j < blockCount; ++j) {
    CPort& b = *driver->ports[j];
    long port = 0;
    if (driver->GetIthUsedPort(j, port)) {
      blockOfPortPlusOne[port] = uint8_t(j + 1);
      blockOfPort[port] = uint8_t(j);
      b.port = int32_t(port);
      b.probe = driver->detectedProbe[port];
      mapped = true;
    }
    b.inverted = 0;
    b.panPixels = 0;
    b.wrapped = 0;
    b.writeIndex = 0;
    b.stagingCount = 0;
    Talvo::SetDefaultYRange(b);
    Talvo::SetBlockScaleDirection(b);
  }
  samplesPerPoint = 1;
  // Without a used port, block 0 is still mapped, to port 0 by default, so the plotted channel has
  // a block behind it.
  if (!mapped && blockCount > 0) {
    long port = 0;
    if (!driver->GetIthUsedPort(0, port)) port = 0;
    CPort& b = *driver->ports[0];
    blockOfPortPlusOne[port] = 1;
    blockOfPort[port] = 0;
    b.port = int32_t(port);
    b.probe = driver->detectedProbe[port];
  }
  plottedChannel = uint8_t(blockCount > 0 ? driver->ports[0]->port : 0);
  driver->SetActivePort(plottedChannel);
  ResetAverages(meterPeriod);
  SetDefaultWindow();
  for (long j = 0; j < blockCount; ++j) Talvo::SetBlockScaleDirection(*driver->ports[j]);
}

void CStreamer::CreateBlocks(long) {
  ComputeBlockSizes();
  InitBlocks();
  if (!overlay) driver->StackStreams();
}

void CStreamer::ResetAverages(uint32_t periodMs) {
  // The counter starts about half a period in, not at 0: if 1000 ms hold 200 samples and 500 ms
  // hold 100, it starts at 100, and AddValue counts on from there.
  averageCounter = SamplesIn(periodMs) - SamplesIn(periodMs / 2);
  for (long p = 0; p < kPorts; ++p) {
    InitRunningWordAverage(driver->average[p], 5, 4095);
    portAverage[p] = 4095;
  }
}

void CStreamer::ChangeRunningTime(uint32_t periodMs) { ResetAverages(periodMs < 62 ? 1000 : periodMs); }

void CStreamer::AddValue(long port, uint32_t reading, uint32_t now) {
  if (port < 0 || port >= kPorts) return;
  // The average and the counter come before the checks below, so they keep running while nothing
  // is recorded.
  streamer::Add(driver->average[port], reading);
  ++averageCounter;
  CPort* b = driver->GetBlockForPort(port);
  if (b == nullptr || b->probe == kNoProbe || loopStatus != 0 || !collecting) return;
  // With the ring not wrapping, a full ring stores nothing more (the run ends in the loop).
  if (b->writeIndex >= bufferSize) return;
  // Only the first reading of a run sets the clock. The index is also 0 just after a wrap, and
  // stays 0 while the first point is being staged, hence the other two tests.
  if (!b->wrapped && b->writeIndex == 0 && b->stagingCount == 0) {
    runStartTime = now;
    if (experimentOn) experimentEndTime = now + experimentLength + 100;
  }
  const uint16_t v = uint16_t(std::min<uint32_t>(reading, 4095));
  uint16_t point = v;
  if (samplesPerPoint > 1) {
    *b->GetSamplingPos(b->stagingCount, samplesPerPoint) = v;
    // With 4 samples per point, three readings end here and the fourth goes on to form the point.
    if (++b->stagingCount < samplesPerPoint) return;
    // The staging slots may span pages: each is read through its own address.
    const long n = samplesPerPoint;
    uint64_t sum = 0;
    uint16_t lo = 4095, hi = 0;
    for (long k = 0; k < n; ++k) {
      const uint16_t staged = *b->GetSamplingPos(k, n);
      sum += staged;
      lo = std::min(lo, staged);
      hi = std::max(hi, staged);
    }
    // Staged readings 20, 10, 60, 31 give 20 for method 1, 10 for 2, 60 for 3, and otherwise the
    // mean 121 / 4, cut to 30.
    switch (filterMethod) {
      case 1:
        point = *b->GetSamplingPos(0, n);
        break;
      case 2:
        point = lo;
        break;
      case 3:
        point = hi;
        break;
      default:
        point = uint16_t(sum / uint64_t(n));
        break;
    }
    b->stagingCount = 0;
  }
  b->WriteSample(b->writeIndex, point);
  // After a wrap the write index marks the oldest point, the next one overwritten. With noWrap it
  // stays at bufferSize, the value EndRunWhenFull looks for.
  if (++b->writeIndex >= bufferSize && !noWrap) {
    b->wrapped = 1;
    b->writeIndex = 0;
  }
}

void CStreamer::EndRunWhenFull() {
  if (!noWrap || !collecting) return;
  for (long i = 0; i < blockCount; ++i)
    if (driver->ports[i]->writeIndex >= bufferSize) {
      SetStopped(true);
      UpdateCollectingData(true);
      return;
    }
}

// Column x covers the points from size * x / width to the start of the next column: at width 320,
// size 640 and offset 0, column 10 gives 20 to 22. The modulo can leave last below first, which
// GetPointValue undoes.
void CStreamer::GetPointIndices(const CPort& b, long x, long width, long size, long offset, long& first,
                                long& last) const {
  if (width <= 0) {
    first = last = 0;
    return;
  }
  if (x < 0) x += width;
  if (x >= width) x %= width;
  const long count = GetCount();
  if (count == 0) {
    first = last = 0;
    return;
  }
  if (b.wrapped && size != 0) {
    // In a wrapped ring the columns are shifted past the write position, so the oldest points come
    // first: with size 640, width 320 and write index 320, w is 160 and column 0 starts at 322.
    const long w = long(int64_t(width) * b.writeIndex / size);
    first = long((offset + int64_t(size) * (x + w + 1) / width) % count);
    last = long((offset + int64_t(size) * (x + w + 2) / width) % count);
  } else {
    first = long((offset + int64_t(size) * x / width) % count);
    last = long((offset + int64_t(size) * (x + 1) / width) % count);
  }
}

long CStreamer::GetPointValue(const CPort& b, long x, long width, long size, long offset) const {
  const long count = GetCount();
  if (blockCount == 0 || count == 0) return 0;
  long first = 0, last = 0;
  GetPointIndices(b, x, width, size, offset, first, last);
  long e = b.writeIndex;
  // A range crossing the ring's end is unrolled by size, and the write index with it, so that the
  // loop's comparisons hold; the lambda folds the indices back.
  if (last < first) {
    last += size;
    if (e < first) e += size;
  }
  // While collecting, wide columns are sampled to bound the work: a span of 200 gives step 4, so
  // at most 51 reads.
  const long step = collecting ? (last - first) / 64 + 1 : 1;
  auto at = [&](long i) -> uint16_t {
    const long k = i % std::max<long>(size, 1);
    return k < count && k < bufferSize ? const_cast<CPort&>(b).GetSamplePos(k)[0]
                                       : const_cast<CPort&>(b).GetSamplePos(0)[0];
  };
  if (filterMethod == 1) return at(first);
  uint64_t sum = 0;
  long n = 0, lo = 4095, hi = 0;
  for (long i = first; i <= last; i += step) {
    const long v = at(i);
    sum += uint64_t(v);
    ++n;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    // The newest point ends the scan, since beyond it lie older or unwritten slots.
    if (i >= e - step && i < e) break;
  }
  if (filterMethod == 2) return lo;
  if (filterMethod == 3) return hi;
  return n > 0 ? long(sum / uint64_t(n)) : 0;
}

// Block 0 stands for all blocks here.
long CStreamer::GetCount() const {
  if (blockCount == 0 || driver->ports == nullptr) return 0;
  const CPort& b = *driver->ports[0];
  return b.wrapped ? bufferSize : std::min<long>(b.writeIndex, bufferSize);
}

CPort* CStreamer::GetIthBlock(long i) const {
  if (i < 0 || i >= blockCount || driver->ports == nullptr) return nullptr;
  return driver->ports[i];
}

CPort* CStreamer::GetSelectedBlock() const { return driver->GetBlockForPort(plottedChannel); }
CPort* CStreamer::GetActiveBlock() const { return driver->GetBlockForPort(activePort); }

long CStreamer::GetEndIndex() const {
  const CPort* b = GetSelectedBlock();
  if (b == nullptr) return 0;
  if (b->writeIndex == 0) return b->wrapped ? bufferSize : 0;
  return std::min<long>(b->writeIndex, bufferSize) - 1;
}

// Turns an index counted from the oldest point into a ring slot: with 1000 points and write index
// 300, 0 becomes 300 and 800 becomes 100. UnWrapIndex reverses this.
long CStreamer::WrapIndex(long i) const {
  const CPort* b = GetSelectedBlock();
  if (b == nullptr || !b->wrapped) return i;
  long r = i + b->writeIndex;
  if (r >= bufferSize) r -= bufferSize;
  return r;
}

long CStreamer::UnWrapIndex(long i) const {
  const CPort* b = GetSelectedBlock();
  if (b == nullptr || !b->wrapped) return i;
  long l = i - b->writeIndex;
  if (l < 0) l += bufferSize;
  return l;
}

void CStreamer::ValidateWriteIndex() {
  for (long i = 0; i < blockCount; ++i)
    if (driver->ports[i]->writeIndex >= bufferSize)
      driver->ports[i]->writeIndex = int32_t(std::max<long>(bufferSize - 1, 0));
}

void CStreamer::SetScaleDirection() {
  for (long i = 0; i < blockCount; ++i) Talvo::SetBlockScaleDirection(*driver->ports[i]);
}

// The samples stay in the pages; resetting the index and wrap flag is what hides them, and lets
// the next stored reading set the start time again. Blocks keep their port and probe.
void CStreamer::ClearRun(long points) {
  runStartTime = lastSampleTime = 0;
  triggerMarkerX = kScreenWidth;
  cursorIndex = 0;
  virtualWidth = kScreenWidth;
  exportCount = exportLeft = exportRight = screenOffset = 0;
  exportMode = 0;
  windowPoints = bufferSize = points;
  for (long i = 0; i < blockCount; ++i) {
    CPort& b = *driver->ports[i];
    b.stagingCount = 0;
    b.wrapped = 0;
    b.writeIndex = 0;
  }
}

}  // namespace streamer
