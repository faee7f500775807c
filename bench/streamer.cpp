// The Data Streamer: the scope redrawn with four full channels while collecting (the loop runs
// every 50 ms), readings stored (the box makes about 4430 a second), and one value frame from the
// port's sink through the frame queue into the store; the export's reading of 999 points, the
// trigger's scan of a screen of new data and a zoom or pan key with its redraw.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "apps/streamer/scope.h"
#include "apps/streamer/streamer.h"
#include "runtime/fontstream.h"
#include "tests/support/build_paths.h"
#include "tests/support/harness.h"

namespace {

using streamer::CStreamer;

std::vector<unsigned char> Status(int ports) {
  std::vector<unsigned char> f(53, 0);
  f[0] = 0xBC;
  f[1] = 0x9E;
  f[2] = 52;
  f[3] = 4;
  for (int p = 0; p < ports; ++p) f[size_t(6 + 2 * p)] = 133;
  return f;
}

// A streamer with probe 0 in the first ports, laid out and collecting.
void Collecting(CStreamer& s, int ports) {
  s.StrmInit();
  const std::vector<unsigned char> status = Status(ports);
  s.driver->StatusHandler(status.data(), long(status.size()));
  s.driver->SendSetupCommand();
  s.ReInitStream(ports);
  s.collecting = 1;
  s.stopped = 0;
  s.command = streamer::kCommandRun;
}

// Four channels filled past the ring's size.
void FillFourChannels(CStreamer& s) {
  for (long i = 0; i < s.bufferSize + 10; ++i)
    for (long p = 0; p < 4; ++p) s.AddValue(p, uint32_t((i * (p + 3)) % 4096), 2000);
}

// Runs body on a firmware thread with a streamer that has its scope, the fonts found.
void WithScope(const std::function<void(CStreamer&)>& body) {
  const char* folders[] = {buildpaths::kFontsBuildDir};
  FontSetSearchPaths(folders, 1);
  CFirmwareHarness harness;
  harness.RunOnFirmware([&] {
    CStreamer s(false);
    s.plot = new CStreamerPlot(s);
    body(s);
  });
}

void BM_ScopeRedrawFourFullChannels(benchmark::State& state) {
  WithScope([&](CStreamer& s) {
    Collecting(s, 4);
    FillFourChannels(s);
    for (auto _ : state) s.plot->Draw();
  });
}
BENCHMARK(BM_ScopeRedrawFourFullChannels)->Unit(benchmark::kMillisecond);

void BM_AddValue(benchmark::State& state) {
  CStreamer s(false);
  Collecting(s, 1);
  uint32_t reading = 0;
  for (auto _ : state) {
    s.AddValue(0, reading, 2000);
    reading = (reading + 7) & 4095;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddValue);

void BM_FrameThroughTheQueue(benchmark::State& state) {
  CStreamer s(false);
  Collecting(s, 1);
  s.driver->linkState = streamer::Streaming;
  std::vector<unsigned char> frame(62, 0x08);
  frame[0] = 0xBC;
  frame[1] = 0x9E;
  frame[2] = 61;
  frame[3] = 9;
  for (auto _ : state) {
    s.frames.Push(frame.data(), long(frame.size()), 2000);
    s.TakeFrames();
  }
}
BENCHMARK(BM_FrameThroughTheQueue)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// A stopped run of four full channels with an export range over the whole run.
void Stopped(CStreamer& s) {
  Collecting(s, 4);
  FillFourChannels(s);
  s.collecting = 0;
  s.stopped = 1;
}

// The export's reading of 999 points of time and four channels (the lists the app stores).
void BM_Export999PointsOfFourChannels(benchmark::State& state) {
  CStreamer s(false);
  Stopped(s);
  s.exportLeft = 0;
  s.exportRight = s.GetCount();
  s.exportCount = 999;
  zqreal v{};
  for (auto _ : state) {
    for (long k = 1; k <= 999; ++k) {
      s.GetNthExportTime(k, v);
      for (long p = 0; p < 4; ++p) s.GetNthExportValue(p, k, v);
    }
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_Export999PointsOfFourChannels)->Unit(benchmark::kMillisecond);

// The trigger's scan of a whole screen of new data, the level never crossed.
void BM_ScanForTriggerOverAScreen(benchmark::State& state) {
  CStreamer s(false);
  Collecting(s, 1);
  for (long i = 0; i < 4 * 320; ++i) s.AddValue(0, 1000, 2000);
  s.SetWindow(320);
  s.triggerMode = 1;
  s.triggerLevel = 3000;
  s.triggerScreenX = 20;
  for (auto _ : state) {
    s.triggerMarkerX = 640;
    benchmark::DoNotOptimize(s.ScanForTrigger());
  }
}
BENCHMARK(BM_ScanForTriggerOverAScreen)->Unit(benchmark::kMicrosecond);

// A zoom key and a pan key with the redraw that follows, on a stopped run of four channels.
void BM_ZoomOrPanKeyRedraw(benchmark::State& state) {
  WithScope([&](CStreamer& s) {
    Stopped(s);
    s.UpdateArrowKeys(2);
    long step = 1;
    for (auto _ : state) {
      s.Zoom(step, 0);
      s.Pan(-step * 10, 0);
      step = -step;
      s.plot->flags |= Cwindow::kRepaint;
      s.plot->Draw();
    }
  });
}
BENCHMARK(BM_ZoomOrPanKeyRedraw)->Unit(benchmark::kMillisecond);
