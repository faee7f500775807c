// A quadratic explorer on a running calculator: a user's copy written to the work folder before
// the start, made current with its Plot view open, its record and window reached on the
// calculator's thread.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "apps/explorers/classroom/classroom.h"
#include "apps/explorers/quadratic/quad_app.h"
#include "apps/explorers/quadratic/quad_window.h"
#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "calc/core/calc.h"
#include "objects/eval/zqobj.h"
#include "objects/language/eval_text.h"
#include "tests/support/explorer_session.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"

namespace quadsession {

using quadexpapp::CQuadExp;
using quadexpapp::TQuadExplorer;

inline constexpr const wchar_t *AppName = L"Parabolas";

using namespace explorersession;

class QuadExplorer : public ExplorerSession<TQuadExplorer, CQuadExp, quadexpapp::Current> {
 protected:
  QuadExplorer() : ExplorerSession(quadexpapp::QuadType, AppName) {}

  // Sets a, h, v (tenths) and the mode, and redraws.
  void Set(int32_t a, int32_t hh, int32_t v, bool graph = true) {
    With([&](TQuadExplorer &r, CQuadExp &w) {
      r.a[0] = a;
      r.a[1] = hh;
      r.a[2] = v;
      r.blink[quadexpapp::BlinkGraph] = graph ? 1 : 0;
      w.Draw();
    });
  }
  // The number of refusals (beeps) while f runs.
  long Beeps(const std::function<void()> &f) {
    static long count;
    count = 0;
    void (*saved)() = nullptr;
    h.RunOnCalc([&](CCalc &) {
      saved = WindowHooks.calc.warning;
      WindowHooks.calc.warning = [] { ++count; };
    });
    f();
    h.RunOnCalc([&](CCalc &) { WindowHooks.calc.warning = saved; });
    return count;
  }
};

}  // namespace quadsession
