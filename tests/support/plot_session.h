// A Function app Plot view driven through the calculator harness as a user drives it: the soft keys
// tapped, the chooser open over the plot, the view and its sketch read on the calculator's thread.
#pragma once

#include <functional>

#include "kit/plot/view/plot_ui.h"
#include "kit/plot/sketch/sketch.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_entries.h"
#include "tests/support/soft_keys.h"
#include "ui/events/key_codes.h"
#include "ui/events/message_queue.h"
#include "ui/events/timers.h"
#include "widgets/chooser/choose2.h"

namespace plotsession {

// F1 := the formula, checked, then the Plot key.
inline void PlotF1(CCalcHarness &h, const wchar_t *formula) {
  homeentry::Enter(h, std::wstring(L"F1:=\"") + formula + L"\"");
  homeentry::Enter(h, L"CHECK(1)");
  h.PostKey(K_Plot);
  h.WaitIdle();
}

// Moves the fake clock on and runs the timers that came due. The main loop runs them only between
// two batches of messages, and a batch lasts while messages keep arriving, so they are run here
// from a job, as the loop would.
inline void Tick(CCalcHarness &h, uint32_t ms) {
  h.Advance(ms);
  h.RunOnCalc([](CCalc &) {
    if (Timerss) Timerss->ExecuteAllTimers();
  });
  h.WaitIdle();
}

// The chooser that captures the keys now (calculator thread only), or null.
inline CChoose2 *OpenChooser() {
  return MessageQueue ? dynamic_cast<CChoose2 *>(MessageQueue->ActiveCapture()) : nullptr;
}

// Runs job with the current Plot view and its sketch when there are both.
inline void OnView(CCalcHarness &h, const std::function<void(CPlotUI &, CPlotSketch &)> &job) {
  h.RunOnCalc([&](CCalc &) {
    auto *view = dynamic_cast<CPlotUI *>(ABCPlotUI::BaseThis());
    if (view && view->Sketch()) job(*view, *view->Sketch());
  });
}

}  // namespace plotsession
