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
#include "apps/framework/app.h"
#include "apps/framework/app_core.h"
#include "calc/core/calc.h"
#include "objects/core/object_hold.h"
#include "objects/language/eval_text.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"
#include "ui/windows/calc_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"

namespace quadsession {

using quadexpapp::CQuadExp;
using quadexpapp::TQuadExplorer;

inline constexpr const wchar_t *AppName = L"Parabolas";

// Writes an app of the type under the name into the calculator's work folder (a user's copy).
inline void WriteUserApp(long type, const wchar_t *name) { delete new CApp(type, name); }

// The app of that name on the calculator's list, or null.
inline CApp *FindApp(const wchar_t *name) {
  for (long i = 0; i < AppCount(); ++i)
    if (AppNamesMatch(AppAt(i)->name, name)) return AppAt(i);
  return nullptr;
}

// The printed value of an entry evaluated in the current app, or "error <code>".
inline std::wstring Value(const std::wstring &text) {
  TZQObjHolder v(EvalText(text.c_str()));
  if (v.get() == nullptr) return L"";
  if (v->IsError()) return L"error " + std::to_wstring(long(v->Error()->Code()));
  wchar_t *t = v->print(nullptr);
  std::wstring s = t != nullptr ? t : L"";
  free(t);
  for (wchar_t &c : s)
    if (c == L'\u2212') c = L'-';
  return s;
}

// The soft key's label (0-5).
inline std::wstring SoftKey(long k) {
  const wchar_t *t = MenuBar != nullptr ? MenuBar->GetMenuItemText(k) : nullptr;
  return t != nullptr ? t : L"";
}

class QuadExplorer : public ::testing::Test {
 protected:
  QuadExplorer() : h([](CCalc &) { WriteUserApp(quadexpapp::QuadType, AppName); }) {}

  void SetUp() override { Open(); }

  // Makes the app current with its Plot view.
  void Open() {
    h.RunOnCalc([](CCalc &calc) {
      CApp *app = FindApp(AppName);
      ASSERT_NE(app, nullptr) << "the user's copy is on the list";
      calc.StartApp(app, true, true, true);
    });
    h.WaitIdle();
  }

  // Runs f with the record and the window on the calculator's thread.
  void With(const std::function<void(TQuadExplorer &, CQuadExp &)> &f) {
    h.RunOnCalc([&](CCalc &) {
      TQuadExplorer *r = quadexpapp::Current();
      auto *w = dynamic_cast<CQuadExp *>(classroom::ExplorerWindow);
      ASSERT_NE(r, nullptr);
      ASSERT_NE(w, nullptr);
      f(*r, *w);
    });
  }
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
  TQuadExplorer Record() {
    TQuadExplorer copy{};
    With([&](TQuadExplorer &r, CQuadExp &) { copy = r; });
    return copy;
  }
  void Key(long code) {
    h.PostKey(code);
    h.WaitIdle();
  }
  // The number of refusals (beeps) while f runs.
  long Beeps(const std::function<void()> &f) {
    static long count;
    count = 0;
    void (*saved)() = nullptr;
    h.RunOnCalc([&](CCalc &) {
      saved = CalcHooks.warning;
      CalcHooks.warning = [] { ++count; };
    });
    f();
    h.RunOnCalc([&](CCalc &) { CalcHooks.warning = saved; });
    return count;
  }

  CCalcFolder folder;
  CCalcHarness h;
};

}  // namespace quadsession
