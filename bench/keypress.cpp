// The keypress road through the calculator's own loop on its firmware thread: a typed key from
// the moment it is posted to the frame that shows it, and Enter of an entry from the post to the
// history drawn with the entry and its result.
//
// A frame counts as drawn when the host sees it as the emulator's window does: the firmware
// presents each draw pass to the screen copy and wakes the host when the presented frame differs
// from the one before (the screen copy's version). The clock is the harness's fake one, so no cursor
// blink or clock tick draws a frame of its own; a key that draws nothing new ends the benchmark
// with an error rather than timing a wait for nothing.
// The firmware's headers come before Qt's, whose keyword macros (slots) would clash with them.
#include "calc/core/calc.h"
#include "runtime/fontstream.h"
#include "tests/support/build_paths.h"
#include "tests/support/harness_calc.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "ui/windows/screen_copy.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <condition_variable>
#include <mutex>

namespace {

constexpr long KeysPerLine = 16;

void PointAtTheBuildFonts() {
  char const* folders[] = {buildpaths::kFontsBuildDir};
  FontSetSearchPaths(folders, 1);
}

// The host's side of the screen hand-off, woken by the firmware as the emulator's window is.
class CFrameWatch {
 public:
  CFrameWatch() {
    watch = this;
    SharedScreenCopy().SetWake(Woken);
  }
  ~CFrameWatch() {
    SharedScreenCopy().SetWake(nullptr);
    watch = nullptr;
  }
  CFrameWatch(const CFrameWatch&) = delete;
  CFrameWatch& operator=(const CFrameWatch&) = delete;

  // Waits until a frame other than the one of version was presented; false when none came within
  // a second. Each wake-up is taken before the version is read, so none is folded away unseen.
  bool WaitPast(unsigned long version) {
    std::unique_lock<std::mutex> held(lock);
    for (;;) {
      SharedScreenCopy().TakeWake();
      if (SharedScreenCopy().Version() != version) return true;
      if (woken.wait_for(held, std::chrono::seconds(1)) == std::cv_status::timeout)
        return SharedScreenCopy().Version() != version;
    }
  }

 private:
  static void Woken() {
    std::lock_guard<std::mutex> held(watch->lock);
    watch->woken.notify_all();
  }

  static inline CFrameWatch* watch = nullptr;
  std::mutex lock;
  std::condition_variable woken;
};

// Posts key and waits for the frame it draws; false (the benchmark's error set) when none came.
bool KeyToFrame(benchmark::State& state, CCalcHarness& harness, CFrameWatch& frames, long key) {
  const unsigned long before = SharedScreenCopy().Version();
  harness.PostKey(key);
  if (frames.WaitPast(before)) return true;
  state.SkipWithError("the key drew no new frame");
  return false;
}

// The command line holds "1", so that the typed "+" does not start from Ans, and has the keys.
void StartLine(CCalcHarness& harness) {
  harness.RunOnCalc([](CCalc&) {
    CalcElements.commandLine->Clear();
    CalcElements.commandLine->SetText(L"1");
    Desktop->SetTarget(CalcElements.commandLine, nullptr, nullptr, 0, 0);
  });
}

// "+" typed at Home: the key is posted and the frame with it drawn.
void BM_TypedKeyToFrame(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  CFrameWatch frames;
  StartLine(harness);
  long typed = 0;
  for (auto _ : state) {
    if (!KeyToFrame(state, harness, frames, K_Plus)) break;
    state.PauseTiming();
    // The loop settles (its draw pass after the frame) before the next key.
    harness.WaitIdle();
    if (++typed % KeysPerLine == 0) StartLine(harness);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TypedKeyToFrame)->Unit(benchmark::kMicrosecond);

// Enter of "2+3": the key is posted and the history drawn with the entry and its result.
void BM_EnterToHistoryDrawn(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  CFrameWatch frames;
  for (auto _ : state) {
    state.PauseTiming();
    harness.RunOnCalc([](CCalc&) {
      CalcElements.commandLine->SetText(L"2+3");
      Desktop->SetTarget(CalcElements.commandLine, nullptr, nullptr, 0, 0);
    });
    state.ResumeTiming();
    if (!KeyToFrame(state, harness, frames, K_Enter)) break;
    state.PauseTiming();
    harness.WaitIdle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EnterToHistoryDrawn)->Unit(benchmark::kMicrosecond);

// A long text pasted at Home, from its post until the loop settled with the line drawn: the time
// grows with the text's length alone (100 KB well under a second). Ranges: the text (a sum of
// ones or one long name) and its length in characters.
void BM_PasteAtHome(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  std::wstring text;
  if (state.range(0) == 0) {
    text = L"1";
    while (text.size() < size_t(state.range(1))) text += L"+1";
  } else {
    text.assign(size_t(state.range(1)), L'x');
  }
  for (auto _ : state) {
    state.PauseTiming();
    harness.RunOnCalc([](CCalc&) {
      CalcElements.commandLine->Clear();
      Desktop->SetTarget(CalcElements.commandLine, nullptr, nullptr, 0, 0);
    });
    state.ResumeTiming();
    harness.PostText(text.c_str());
    harness.WaitIdle();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_PasteAtHome)->ArgsProduct({{0, 1}, {50000, 100000, 200000}})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
