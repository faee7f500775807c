// The sample store and the time base: block sizes, filters, clamping, averages, the measured rate,
// the window limits and the samples per point of long spans.
#include <gtest/gtest.h>

#include "tests/streamer/streamer_fixture.h"

namespace {

using namespace streamer;
using streamertest::CStreamerFixture;
using streamertest::StatusFrame;

class Store : public CStreamerFixture {
 protected:
  // A box of the auto-ids (probe 0 for 133) and an empty run collecting.
  void Probes(std::initializer_list<uint16_t> autoIds) {
    s->StrmInit();
    s->driver->StatusHandler(StatusFrame(autoIds).data(), 53);
    s->driver->SendSetupCommand();
    s->ReInitStream(0);
    s->collecting = 1;
  }
};

TEST_F(Store, BlockSizesByPorts) {
  struct {
    std::initializer_list<uint16_t> ids;
    long pages;
  } const cases[] = {{{133}, 120}, {{133, 133}, 60}, {{133, 133, 133}, 40}, {{133, 133, 133, 133}, 30}};
  for (const auto& c : cases) {
    s = std::make_unique<CStreamer>(false);
    Probes(c.ids);
    EXPECT_EQ(s->pagesPerBlock, c.pages);
    EXPECT_EQ(s->MaxBufferCount(), c.pages * 1024 - s->samplesPerPoint);
    EXPECT_EQ(s->blockCount, long(c.ids.size()));
  }
}

TEST_F(Store, FiltersAndClamp) {
  Probes({133});
  s->samplesPerPoint = 4;
  const struct {
    uint8_t filter;
    uint16_t expected;
  } cases[] = {{0, 25}, {1, 30}, {2, 10}, {3, 40}};
  for (const auto& c : cases) {
    s->filterMethod = c.filter;
    const long at = s->driver->GetBlockForPort(0)->writeIndex;
    for (uint32_t v : {30u, 10u, 40u, 20u}) s->AddValue(0, v, 5000);
    EXPECT_EQ(s->driver->GetBlockForPort(0)->GetSamplePos(at)[0], c.expected) << int(c.filter);
  }
  s->samplesPerPoint = 1;
  s->AddValue(0, 5000, 5000);
  CPort& b = *s->driver->GetBlockForPort(0);
  EXPECT_EQ(b.GetSamplePos(b.writeIndex - 1)[0], 4095);
}

TEST(RunningAverage, Hysteresis) {
  RunningWordAverage a;
  InitRunningWordAverage(a, 5, 100);
  a.accumulator = uint32_t(100.7 * 65536);
  EXPECT_EQ(GetCurrentAverage(a), 100u);
  a.accumulator = uint32_t(100.8 * 65536);
  EXPECT_EQ(GetCurrentAverage(a), 101u);
}

TEST_F(Store, MeasuredRateAfterTenSeconds) {
  Probes({133});
  CPort& b = *s->driver->GetBlockForPort(0);
  b.writeIndex = 5000;
  s->runStartTime = 1000;
  s->lastSampleTime = 12000;
  EXPECT_EQ(s->PointToTime(2500), 5500);
  s->lastSampleTime = 9000;
  EXPECT_EQ(s->PointToTime(2500), s->HardPointToTime(2500));
}

TEST_F(Store, WindowLimits) {
  Probes({133});
  s->SetWindowTime(10, false);
  EXPECT_EQ(s->windowPoints, 320);
  s->SetWindowTime(1000000000, false);
  EXPECT_EQ(s->windowPoints, s->bufferSize);
  EXPECT_EQ(s->virtualWidth, 320);
}

// However long the span, a point combines at most half the block's samples: the ring and the
// staging slots stay inside the block.
TEST_F(Store, LongSpansKeepSamplesPerPointWithinTheBlock) {
  Probes({133});
  for (long t : {0L, 1L, 100L, 1000000000000L}) {
    s->SetSamplesPerPoint(t);
    EXPECT_GE(s->samplesPerPoint, 1) << t;
    EXPECT_LE(s->samplesPerPoint, s->pagesPerBlock * 1024 / 2) << t;
    EXPECT_GT(s->bufferSize, 0) << t;
  }
  s->SetHistoryTime(1000000000000L);
  for (long i = 0; i < 3 * s->samplesPerPoint; ++i) s->AddValue(0, 7, 2000);
  EXPECT_EQ(s->driver->GetBlockForPort(0)->GetSamplePos(0)[0], 7);
}

// With the ring not wrapping, storing stops once it is full and the loop ends the run.
TEST_F(Store, NoWrapStopsWhenFull) {
  Probes({133});
  s->noWrap = 1;
  s->stopped = 0;
  s->command = kCommandRun;
  const long size = s->bufferSize;
  for (long i = 0; i < size + 100; ++i) s->AddValue(0, 1, 2000);
  CPort& b = *s->driver->GetBlockForPort(0);
  EXPECT_EQ(b.writeIndex, size);
  EXPECT_FALSE(b.wrapped);
  s->MainStreamerLoop();
  EXPECT_FALSE(s->collecting);
  EXPECT_TRUE(s->stopped);
}

// A box without probe lays out one block of probe 255: its window reads the list's first entry.
TEST_F(Store, NoProbeDefaultWindow) {
  s->StrmInit();
  ASSERT_EQ(s->blockCount, 1);
  EXPECT_EQ(s->GetIthBlock(0)->probe, kNoProbe);
  s->SetDefaultWindow();
  EXPECT_EQ(long(s->experimentLength), long(GetProbeWindowTime(0)));
}

TEST_F(Store, PointIndicesAndValues) {
  Probes({133});
  s->filterMethod = 0;
  for (long i = 0; i < 640; ++i) s->AddValue(0, uint32_t(i), 2000);
  const CPort& b = *s->driver->GetBlockForPort(0);
  long first = 0, last = 0;
  s->GetPointIndices(b, 1, 320, 640, 0, first, last);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(last, 4);
  s->collecting = 0;
  EXPECT_EQ(s->GetPointValue(b, 1, 320, 640, 0), 3);
}

}  // namespace
