// The Function app's table benchmark that other apps' tables are compared with: a full redraw of
// the numeric view of four functions SIN(X) .. SIN(4X) on a desktop of its own. A binary registers
// it (BENCHMARK of the name), so that a ratio divides two figures of the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "kit/numview/formula_table.h"
#include "decimal/convert.h"
#include "objects/core/object.h"
#include "runtime/clock.h"
#include "runtime/fontstream.h"
#include "tests/support/build_paths.h"
#include "tests/support/calc_state.h"
#include "ui/events/message_queue.h"
#include "ui/events/timers.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/window_hooks.h"

namespace numbench {

inline const wchar_t *const kDefinitions[4] = {L"SIN(X)", L"SIN(2*X)", L"SIN(3*X)", L"SIN(4*X)"};

inline void Name(long slot, long, wchar_t *text, long room) {
  if (room > 2) {
    text[0] = L'F';
    text[1] = wchar_t(L'1' + slot);
    text[2] = 0;
  }
}
inline const wchar_t *DefnText(long slot, long) { return kDefinitions[slot]; }
inline TZQObj *Defn(long slot, long) {
  return TZQObj::ParseO(kDefinitions[slot], nullptr, nullptr, nullptr, nullptr, false);
}
inline const CFormulaDorm::TAccess kAccess = {0, Name, DefnText, Defn, nullptr, nullptr, nullptr, nullptr, nullptr};

struct Screen {
  CTestCalcState state;
  CTimers timers{KeldaGetNow};
  CMessageQueue queue;
  CDesktop *desktop;
  Cmenu *bar;
  TNumView settings{};

  Screen() {
    char const *folders[] = {buildpaths::kFontsBuildDir};
    FontSetSearchPaths(folders, 1);
    Timerss = &timers;
    MessageQueue = &queue;
    desktop = new CDesktop(320, 240);
    bar = new Cmenu();
    WindowHooks.menuBar = bar;
    settings.grating = {ZQ_0, ZQLit("0.1"), ZQ_2, ZQ_NaN, ZQ_NaN};
  }
  ~Screen() {
    delete bar;
    WindowHooks.menuBar = nullptr;
    delete desktop;
    free(settings.table.data);
    MessageQueue = nullptr;
    Timerss = nullptr;
  }
  CNumView *Open(unsigned mask) {
    CNumView *view;
    {
      Cbitmap::CPlan plan(Cbitmap::on_desktop);
      plan.flags = ABCNumView::kZoomable;
      view = new CNumView(plan, ABCNumView::CRowSource{&settings.grating, &settings.table}, L"X", 0);
    }
    view->Set(&kAccess, mask);
    desktop->DoDraw();
    return view;
  }
};

inline void BM_FullRedraw(benchmark::State &state) {
  Screen screen;
  CNumView *view = screen.Open(0xF);
  for (auto _ : state) {
    view->flags |= Cwindow::kRepaint;
    view->Draw();
  }
  delete view;
}
}  // namespace numbench
