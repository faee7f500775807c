// A calculator showing the Function app's Plot view of F1, as the tests of the definition popup
// and of sculpting share it: soft keys and Fcn rows picked as a user would, the app's formula
// texts read back, beeps counted, and jobs run on the popup and its sculpting window.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "apps/function/function_app.h"
#include "objects/core/object.h"
#include "kit/plot/view/plot_ui.h"
#include "kit/plot/tools/popup_defn.h"
#include "kit/plot/tools/sculptwin.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_entries.h"
#include "tests/support/soft_keys.h"
#include "ui/events/key_codes.h"
#include "ui/events/message_queue.h"
#include "ui/windows/window_hooks.h"
#include "widgets/chooser/choose2.h"

namespace plotsession {

// The rows of the Fcn chooser with one formula: sketch, definition, sculpt, ...
inline constexpr long kRowDefinition = 1, kRowSculpt = 2;

inline std::atomic<int> &Warnings() {
  static std::atomic<int> count{0};
  return count;
}

inline ABCPopupDefn *Popup() {
  ABCPlotUI *view = ABCPlotUI::BaseThis();
  return view ? view->Popup() : nullptr;
}

inline CChoose2 *OpenChooser() {
  return MessageQueue ? dynamic_cast<CChoose2 *>(MessageQueue->ActiveCapture()) : nullptr;
}

class CSession {
 public:
  // Home entries run first (the window, F2 ...), then F1 is defined, checked and plotted.
  explicit CSession(const std::wstring &f1, const std::vector<std::wstring> &before = {}) {
    for (const std::wstring &entry : before) homeentry::Enter(h, entry);
    homeentry::Enter(h, L"F1:=\"" + f1 + L"\"");
    homeentry::Enter(h, L"CHECK(1)");
    h.PostKey(K_Plot);
    h.WaitIdle();
    h.RunOnCalc([&](CCalc &) {
      savedWarning = WindowHooks.calc.warning;
      WindowHooks.calc.warning = [] { ++Warnings(); };
    });
    Warnings() = 0;
  }
  ~CSession() {
    h.RunOnCalc([&](CCalc &) { WindowHooks.calc.warning = savedWarning; });
  }

  // Taps soft key n (1 to 6).
  void TapSoftKey(long n) { softkeys::Tap(h, n); }

  // Moves the fake clock on; the pause lets the main loop find the queue empty and run its timers.
  void Tick(uint32_t ms) {
    h.Advance(ms);
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    for (int i = 0; i < 3; ++i) h.WaitIdle();
  }

  void Tap(long x, long y) {
    h.Touch(x, y, 0);
    h.Release(0);
    h.WaitIdle();
  }

  // Opens the Fcn chooser from the full menu and picks a row.
  void ChooseFcn(long row) {
    h.WaitIdle();
    if (h.KeyTargetText().find(L"/CAP/") != std::wstring::npos) TapSoftKey(6);
    TapSoftKey(5);
    bool open = false;
    h.RunOnCalc([&](CCalc &) { open = OpenChooser() != nullptr; });
    ASSERT_TRUE(open);
    for (long i = 0; i < row; ++i) h.PostKey(K_Down);
    h.PostKey(K_Enter);
    h.WaitIdle();
  }

  // The printed definition in slot n of the Function app, with '-' for the minus sign.
  std::wstring Formula(int n) {
    std::wstring text;
    h.RunOnCalc([&](CCalc &) {
      TFunctionData *data = TFunctionData::Current();
      TZQObj *f = data ? data->symb.group[n].formula.obj.f : nullptr;
      if (!f) return;
      wchar_t *printed = f->print();
      if (printed) text = printed;
      std::free(printed);
    });
    for (wchar_t &c : text)
      if (c == L'\u2212') c = L'-';
    return text;
  }

  uint32_t Colour(int n) {
    uint32_t colour = 0;
    h.RunOnCalc([&](CCalc &) { colour = TFunctionData::Current()->symb.group[n].brush.AsRGB(); });
    return colour;
  }

  // Runs job on the popup (failing when none is open).
  void OnPopup(const std::function<void(ABCPopupDefn &)> &job) {
    h.RunOnCalc([&](CCalc &) {
      ABCPopupDefn *p = Popup();
      ASSERT_NE(p, nullptr);
      job(*p);
    });
  }

  // Runs job on the sculpting window (failing when none is open).
  void OnSculptwin(const std::function<void(ABCPlotSculptwin &)> &job) {
    OnPopup([&](ABCPopupDefn &p) {
      auto *w = dynamic_cast<ABCPlotSculptwin *>(p.Sculptwin());
      ASSERT_NE(w, nullptr);
      job(*w);
    });
  }

  int Mode() {
    int mode = -1;
    h.RunOnCalc([&](CCalc &) {
      if (ABCPopupDefn *p = Popup()) mode = p->Mode();
    });
    return mode;
  }

  CCalcFolder folder;
  CCalcHarness h;

 private:
  void (*savedWarning)() = nullptr;
};

// A drag step of finger 0 by (dx, dy) and the finger's lift, as the recogniser posts them.
inline TMouseEvent Drag(long dx, long dy) {
  TMouseEvent e{};
  e.type = msgDrag;
  e.x = dx;
  e.y = dy;
  return e;
}

inline TMouseEvent Lift() {
  TMouseEvent e{};
  e.type = msgTouchUp;
  return e;
}

}  // namespace plotsession
