// What the benchmarks of the Plot view share: the fonts of the build, and functions typed at Home
// into F1 to Fn, checked, with the Plot view opened on them.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "kit/plot/view/plot_ui.h"
#include "runtime/fontstream.h"
#include "tests/support/build_paths.h"
#include "tests/support/home_entries.h"

namespace plotbench {

inline void PointAtTheBuildFonts() {
  char const* folders[] = {buildpaths::kFontsBuildDir};
  FontSetSearchPaths(folders, 1);
}

// F1 to Fn (F0 tenth) hold the texts, checked.
inline void DefineFunctions(CCalcHarness& harness, const std::vector<std::wstring>& texts) {
  for (size_t i = 0; i < texts.size(); ++i) {
    const std::wstring n = std::to_wstring(i + 1 == 10 ? 0 : i + 1);
    homeentry::Enter(harness, L"F" + n + L":=\"" + texts[i] + L"\"");
    homeentry::Enter(harness, L"CHECK(" + n + L")");
  }
  harness.WaitIdle();
}

// The functions defined and the Plot view opened on them; false (the benchmark's error set) when
// it does not plot them all.
inline bool PlotFunctions(benchmark::State& state, CCalcHarness& harness, const std::vector<std::wstring>& texts) {
  DefineFunctions(harness, texts);
  harness.PostKey(K_Plot);
  harness.WaitIdle();
  uint64_t plotted = 0;
  harness.RunOnCalc([&](CCalc&) {
    if (ABCPlotUI* view = ABCPlotUI::BaseThis()) plotted = view->FormulaCount();
  });
  if (plotted == texts.size()) return true;
  state.SkipWithError("the functions were not all plotted");
  return false;
}

}  // namespace plotbench
