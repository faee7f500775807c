// The sketch-to-fit window of the Function app's Plot view: what a stroke leaves in the trail,
// when fitting starts, the refusals at the start, the walk between candidates, the conferral to
// the next free slot, and the threads that read the window's state.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "kit/plot/fit/fingerpaint.h"
#include "apps/function/function_fingerpaint.h"
#include "apps/function/function_app.h"
#include "calc/core/calc.h"
#include "objects/core/exam_restrict.h"
#include "kit/plot/view/fingerpaint_factory.h"
#include "kit/plot/view/plot_ui.h"
#include "runtime/resfile.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_entries.h"
#include "ui/events/gestures.h"
#include "ui/events/key_codes.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "widgets/chooser/choose2.h"

namespace {

using homeentry::Enter;

std::atomic<int> Warnings{0};

// Moves the fake clock on. The pause lets the main loop find the queue empty and go on to its
// timers, as it does between a user's presses.
void Tick(CCalcHarness &h, uint32_t ms) {
  h.Advance(ms);
  std::this_thread::sleep_for(std::chrono::milliseconds(3));
  for (int i = 0; i < 3; ++i) h.WaitIdle();
}

// A calculator in the Function app's Plot view with the given texts in F1..F9, F0 ("" empty),
// beeps counted.
struct CPlot {
  CCalcFolder folder;
  CCalcHarness h;
  void (*savedWarning)() = nullptr;

  explicit CPlot(const std::vector<std::wstring> &slots) {
    static const wchar_t *names[] = {L"F1", L"F2", L"F3", L"F4", L"F5", L"F6", L"F7", L"F8", L"F9", L"F0"};
    for (int n = 0; n < 10; ++n) Enter(h, (std::wstring(names[n]) + L":=\"\"").c_str());
    h.WaitIdle();
    h.RunOnCalc([&](CCalc &) {
      TFunctionData *data = TFunctionData::Current();
      for (int n = 0; n < long(slots.size()); ++n)
        if (!slots[n].empty()) data->symb.group[n].formula.Set(slots[n].c_str());
    });
    h.PostKey(K_Plot);
    h.WaitIdle();
    bool note = false;
    h.RunOnCalc([&](CCalc &) { note = dynamic_cast<CMessageBox *>(Desktop->keyTarget) != nullptr; });
    if (note) {
      h.PostKey(K_Enter);  // the note that nothing is plotted
      h.WaitIdle();
    }
    h.RunOnCalc([&](CCalc &) {
      savedWarning = WindowHooks.calc.warning;
      WindowHooks.calc.warning = [] { ++Warnings; };
    });
    Warnings = 0;
  }
  ~CPlot() {
    h.RunOnCalc([&](CCalc &) {
      WindowHooks.calc.warning = savedWarning;
      for (TExamRestriction &set : ExamRestrictions()) set = TExamRestriction{};
    });
  }

  void StartTool() {
    h.RunOnCalc([&](CCalc &) {
      if (auto *view = dynamic_cast<CPlotUI *>(ABCPlotUI::BaseThis())) ABCFingerpaintingFactory::TryToStart(*view);
    });
  }

  template <class F>
  void OnTool(F f) {
    h.RunOnCalc([&](CCalc &) {
      ABCFingerpainting *tool = ABCFingerpainting::Current();
      ASSERT_NE(tool, nullptr);
      f(*tool);
    });
  }

  bool ToolOpen() {
    bool open = false;
    h.RunOnCalc([&](CCalc &) { open = ABCFingerpainting::Current() != nullptr; });
    return open;
  }

  // Whether slot n holds a formula, and its colour.
  bool Filled(int n) {
    bool filled = false;
    h.RunOnCalc([&](CCalc &) {
      TFunctionData *data = TFunctionData::Current();
      filled = data && data->symb.group[n].formula.obj.f != nullptr;
    });
    return filled;
  }
  uint32_t Colour(int n) {
    uint32_t colour = 0;
    h.RunOnCalc([&](CCalc &) { colour = TFunctionData::Current()->symb.group[n].brush.AsRGB(); });
    return colour;
  }

  // A stroke of finger 0 through the points, lifted at the end.
  void Stroke(const std::vector<std::pair<long, long>> &points, bool lift = true) {
    for (auto [x, y] : points) {
      h.Touch(x, y, 0);
      h.WaitIdle();
    }
    if (lift) {
      h.Release(0);
      h.WaitIdle();
    }
  }

  static std::vector<std::pair<long, long>> Line(long x0, long y0, long x1, long y1, long step = 4) {
    std::vector<std::pair<long, long>> points;
    for (long x = x0; x <= x1; x += step) points.push_back({x, y0 + (y1 - y0) * (x - x0) / (x1 - x0)});
    return points;
  }

  static std::vector<std::pair<long, long>> Parabola() {
    std::vector<std::pair<long, long>> points;
    for (long x = 60; x <= 260; x += 4) points.push_back({x, 40 + (x - 160) * (x - 160) / 80});
    return points;
  }
};

TMouseEvent Finger(TMessageType type, long x, long y, unsigned char finger) {
  TMouseEvent e{};
  e.type = type;
  e.x = x;
  e.y = y;
  e.finger = finger;
  return e;
}

}  // namespace

TEST(SketchFitTool, FingersPaintTheTrailAndTheLastOneLiftedFits) {
  CPlot p({});
  p.StartTool();
  p.OnTool([](ABCFingerpainting &t) {
    TMouseEvent e = Finger(msgTouchDown, 100, 100, 0);
    t.MouseEvent(&e, false);
    e = Finger(msgTouchMove, 100, 110, 0);  // 10 rows down in the same column: replaced
    t.MouseEvent(&e, false);
    EXPECT_EQ(t.trail.column[101].lo, 112);
    EXPECT_EQ(t.trail.column[101].hi, 112);
    e = Finger(msgTouchMove, 100, 114, 0);  // within 5 rows: joined
    t.MouseEvent(&e, false);
    EXPECT_EQ(t.trail.column[101].lo, 112);
    EXPECT_EQ(t.trail.column[101].hi, 116);
    // A third finger changes nothing.
    const TDustTrail before = t.trail;
    e = Finger(msgTouchDown, 200, 50, 2);
    EXPECT_TRUE(t.MouseEvent(&e, false));
    EXPECT_EQ(std::memcmp(&before, &t.trail, sizeof before), 0);
    // A preview is not consumed.
    EXPECT_FALSE(t.MouseEvent(&e, true));
    // Two fingers paint; lifting one does not fit, lifting the second does.
    e = Finger(msgTouchDown, 20, 150, 1);
    t.MouseEvent(&e, false);
    for (long x = 24; x <= 300; x += 4) {
      e = Finger(msgTouchMove, x, 150 - x / 4, 1);
      t.MouseEvent(&e, false);
    }
    e = Finger(msgTouchUp, 100, 114, 0);
    t.MouseEvent(&e, false);
    EXPECT_TRUE(t.state & ABCFingerpainting::Sketching);
    EXPECT_EQ(t.fits.Count(), 0);
    e = Finger(msgTouchUp, 300, 75, 1);
    t.MouseEvent(&e, false);
    EXPECT_FALSE(t.state & ABCFingerpainting::Sketching);
    EXPECT_GE(t.fits.Count(), 1);
  });
}

TEST(SketchFitTool, TooLittlePaintGivesNoCandidate) {
  CPlot p({});
  p.StartTool();
  p.Stroke(CPlot::Line(100, 100, 120, 100));
  EXPECT_TRUE(p.ToolOpen());
  const std::wstring text = p.h.KeyTargetText();
  EXPECT_NE(text.find(L"FIT:0 "), std::wstring::npos) << text;
  p.OnTool([](ABCFingerpainting &t) {
    EXPECT_EQ(t.caption->textId, 0x201Cu);
    EXPECT_LT(NumPixelsPainted(t.trail.column, 0, 321), ABCFingerpainting::kMinPixels);
    // The trail stays until the next finger-down.
    EXPECT_GT(NumPixelsPainted(t.trail.column, 0, 321), 0);
  });
  p.Stroke({{50, 50}}, false);
  p.OnTool([](ABCFingerpainting &t) { EXPECT_EQ(NumPixelsPainted(t.trail.column, 0, 321), 1); });
}

TEST(SketchFitTool, RefusedWithoutAFreeSlotOrUnderAnExamThatBlocksIt) {
  {
    CPlot p({L"X", L"X+1", L"X+2", L"X+3", L"X+4", L"X+5", L"X+6", L"X+7", L"X+8", L"X+9"});
    p.StartTool();
    EXPECT_FALSE(p.ToolOpen());
    p.h.RunOnCalc([](CCalc &) { EXPECT_NE(dynamic_cast<CMessageBox *>(Desktop->keyTarget), nullptr); });
  }
  CPlot p({});
  p.h.RunOnCalc([](CCalc &) {
    ExamRestrictions()[1].active = 1;
    ExamRestrictions()[1].Set(kFunctionSketchFeature, true);
    auto *view = dynamic_cast<CPlotUI *>(ABCPlotUI::BaseThis());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(ABCFingerpaintingFactory::IsDisabledFor(*view));
  });
  p.StartTool();
  EXPECT_FALSE(p.ToolOpen());
  EXPECT_EQ(Warnings, 1);
  p.h.RunOnCalc([](CCalc &) {
    ExamRestrictions()[1].active = 0;
    auto *view = dynamic_cast<CPlotUI *>(ABCPlotUI::BaseThis());
    EXPECT_FALSE(ABCFingerpaintingFactory::IsDisabledFor(*view));
  });
  p.StartTool();
  EXPECT_TRUE(p.ToolOpen());
  // Esc right after opening changes no formula.
  p.h.PostKey(K_Esc);
  p.h.WaitIdle();
  EXPECT_FALSE(p.ToolOpen());
  EXPECT_FALSE(p.Filled(0));
}

TEST(SketchFitTool, KeysWalkBetweenCandidates) {
  CPlot p({});
  p.StartTool();
  p.Stroke(CPlot::Line(40, 150, 280, 60));
  // One candidate: Up and Down beep.
  p.h.PostKey(K_Up);
  p.h.PostKey(K_Down);
  p.h.PostKey(K_Sin);
  p.h.WaitIdle();
  EXPECT_EQ(Warnings, 3);

  p.Stroke(CPlot::Parabola());
  long count = 0, walking = -1;
  p.OnTool([&](ABCFingerpainting &t) {
    // Two more candidates over the same stroke, so that there is a choice to walk through.
    const TPlotFrame frame = TPlotFrame::Of(t.stage);
    t.fits.fits.push_back(std::make_unique<CCubicFit>(t.stage));
    t.fits.fits.push_back(
        std::make_unique<CLinLeaSquaFit>(t.stage, CLinLeaSquaFit::IntegerLand, CLinLeaSquaFit::IntegerLand));
    for (auto &fit : t.fits.fits) fit->ToPlotCoefficients(frame);
    count = t.fits.Count();
    walking = t.fits.walking;
    // The walk takes 15 fitter ticks.
    EXPECT_EQ(t.walkStep, 0);
  });
  ASSERT_GE(count, 3) << p.h.KeyTargetText();
  // Close the chooser the choice opened, so that the keys reach the window.
  p.h.RunOnCalc([](CCalc &) {
    if (auto *c = dynamic_cast<CChoose2 *>(Desktop->keyTarget)) c->CloseAll();
  });
  p.h.PostKey(K_Down);
  p.h.PostKey(K_Down);
  p.h.WaitIdle();
  p.OnTool([&](ABCFingerpainting &t) {
    EXPECT_EQ(t.fits.walking, walking);
    EXPECT_EQ(t.fits.queued, (walking + 2) % count);
  });
  int ticks = 0;
  bool arrived = false;
  while (ticks < 40 && !arrived) {
    Tick(p.h, 50);
    ++ticks;
    p.OnTool([&](ABCFingerpainting &t) { arrived = t.fits.walking == (walking + 2) % count; });
  }
  EXPECT_EQ(ticks, 15);
  // Up on the first candidate walks to the last; Down on the last to the first.
  for (int i = 0; i < 40; ++i) Tick(p.h, 50);
  p.h.PostKey(KS_Up);
  p.h.WaitIdle();
  for (int i = 0; i < 20; ++i) Tick(p.h, 50);
  p.OnTool([&](ABCFingerpainting &t) { EXPECT_EQ(t.fits.settled, 0); });
  p.h.PostKey(K_Up);
  p.h.WaitIdle();
  p.OnTool([&](ABCFingerpainting &t) { EXPECT_EQ(t.fits.walking, count - 1); });
  for (int i = 0; i < 20; ++i) Tick(p.h, 50);
  p.h.PostKey(K_Down);
  p.h.WaitIdle();
  p.OnTool([&](ABCFingerpainting &t) { EXPECT_EQ(t.fits.walking, 0); });
  // OK during the walk accepts on arrival.
  p.h.PostKey(K_Enter);
  p.h.WaitIdle();
  EXPECT_FALSE(p.Filled(0));
  for (int i = 0; i < 20; ++i) Tick(p.h, 50);
  EXPECT_TRUE(p.Filled(0));
}

TEST(SketchFitTool, EachFitGoesToTheNextEmptySlotUntilNoneIsLeft) {
  CPlot p({L"X", L"", L"X+2", L"X+3", L"X+4", L"X+5", L"X+6", L"X+7", L"X+8", L""});
  p.StartTool();
  uint32_t colour = 0, f2 = 0, f0 = 0;
  p.h.RunOnCalc([&](CCalc &) {
    TFunctionData *data = TFunctionData::Current();
    f2 = data->symb.group[1].brush.AsRGB();
    f0 = data->symb.group[9].brush.AsRGB();
  });
  p.OnTool([&](ABCFingerpainting &t) {
    EXPECT_EQ(t.conferree, 1);
    colour = t.trailColor;
  });
  EXPECT_EQ(colour, f2);
  p.Stroke(CPlot::Line(40, 150, 280, 60));
  p.h.PostKey(K_Enter);
  for (int i = 0; i < 20; ++i) Tick(p.h, 50);
  EXPECT_TRUE(p.Filled(1));
  p.OnTool([&](ABCFingerpainting &t) {
    EXPECT_EQ(t.conferree, 9);
    EXPECT_EQ(t.trailColor, f0);
  });
  p.Stroke(CPlot::Line(40, 60, 280, 150));
  p.h.PostKey(K_Enter);
  for (int i = 0; i < 20; ++i) Tick(p.h, 50);
  EXPECT_TRUE(p.Filled(9));
  // The last slot filled: the tool closed, tracing on F0 (plotted after F2, the two checked).
  EXPECT_FALSE(p.ToolOpen());
  TPlotState state;
  p.h.RunOnCalc([&](CCalc &calc) { state = calc.plotState; });
  EXPECT_TRUE(state.IsTracing());
  EXPECT_EQ(state.tracedFormula, 1u);
}

TEST(SketchFitTool, TheJanitorFitsWhenTheFingerIsNoLongerDown) {
  CPlot p({});
  p.StartTool();
  p.Stroke(CPlot::Line(40, 150, 280, 60), false);
  // Held: the janitor sweeps and waits, reading the recogniser's fingers under its lock while
  // the recogniser's long-press step, which the clock's move runs on the test's thread, writes
  // them.
  for (int i = 0; i < 5; ++i) Tick(p.h, 50);
  Tick(p.h, 900);
  p.OnTool([](ABCFingerpainting &t) { EXPECT_TRUE(t.state & ABCFingerpainting::Sketching); });
  // A lift that never reached the window: the janitor notices it.
  p.OnTool([](ABCFingerpainting &t) { t.fingerDown = [](long) { return false; }; });
  Tick(p.h, 50);
  p.OnTool([](ABCFingerpainting &t) {
    EXPECT_FALSE(t.state & ABCFingerpainting::Sketching);
    EXPECT_EQ(t.fits.Count(), 1);
    EXPECT_EQ(t.janitorTimer, 0);
  });
  p.h.Release(0);
  p.h.WaitIdle();
}

TEST(SketchFitTool, TheAcceptedCurveIsBakedWhileTheHostCopiesFrames) {
  CPlot p({});
  p.StartTool();
  p.Stroke(CPlot::Line(40, 150, 280, 60));
  std::atomic<bool> stop{false};
  std::thread host([&] {
    while (!stop) (void)p.h.Framebuffer();
  });
  p.h.PostKey(K_Enter);
  for (int i = 0; i < 20; ++i) Tick(p.h, 50);
  stop = true;
  host.join();
  EXPECT_TRUE(p.Filled(0));
  // The snapshot now holds the thin curve in F1's colour along the stroke.
  const uint32_t colour = p.Colour(0);
  bool found = false;
  p.OnTool([&](ABCFingerpainting &) {
    for (long y = 0; y < 219 && !found; ++y) found = (Desktop->backBuffer[y * 320 + 160] & 0xFFFFFF) == colour;
  });
  EXPECT_TRUE(found);
  // And the window shows it once the trail is gone.
  int shown = 0;
  for (long y = 90; y < 130; ++y)
    if ((p.h.Pixel(160, y) & 0xFFFFFF) == colour) ++shown;
  EXPECT_GT(shown, 0);
}

// The warning without a free slot is the sketch's own text; under an exam that blocks the tool the
// Sketch key of the full menu is drawn disabled, and as before once the exam ends.
TEST(SketchFitTool, TheSketchKeyShowsTheRefusals) {
  {
    CPlot p({L"X", L"X+1", L"X+2", L"X+3", L"X+4", L"X+5", L"X+6", L"X+7", L"X+8", L"X+9"});
    p.StartTool();
    p.h.RunOnCalc([](CCalc &) {
      auto *box = dynamic_cast<CMessageBox *>(Desktop->keyTarget);
      ASSERT_NE(box, nullptr);
      const wchar_t *expected = CResourceFile::StringFromID(0x201D, 0);
      ASSERT_NE(expected, nullptr);
      EXPECT_EQ(std::wstring(box->text), std::wstring(expected));
    });
  }
  CPlot p({});
  p.h.PostKey(-6);  // the full menu, Sketch on its fourth key
  p.h.WaitIdle();
  auto key = [&] {
    std::vector<unsigned> pixels;
    for (long y = 220; y < 240; ++y)
      for (long x = 160; x < 211; ++x) pixels.push_back(p.h.Pixel(x, y));
    return pixels;
  };
  auto exam = [&](bool on) {
    p.h.RunOnCalc([on](CCalc &) {
      ExamRestrictions()[1].active = on ? 1 : 0;
      ExamRestrictions()[1].Set(kFunctionSketchFeature, on);
      WindowHooks.menuBar->flags |= Cwindow::kRepaint;
    });
    p.h.WaitIdle();
  };
  const std::vector<unsigned> enabled = key();
  exam(true);
  EXPECT_NE(key(), enabled);
  exam(false);
  EXPECT_EQ(key(), enabled);
}

// The caption draws its text on the screen, not only in the test text: the cue while sketching,
// the candidate's formula once a stroke is fitted.
TEST(SketchFitTool, TheCaptionIsDrawn) {
  CPlot p({});
  p.StartTool();
  auto inked = [&] {
    long n = 0;
    long x0 = 0, x1 = 0;
    p.OnTool([&](ABCFingerpainting &t) {
      x0 = t.caption->x;
      x1 = t.caption->x + t.caption->width;
    });
    const unsigned background = p.h.Pixel(x0 + 1, 220);
    for (long y = 221; y < 239; ++y)
      for (long x = x0; x < x1; ++x) n += p.h.Pixel(x, y) != background;
    return n;
  };
  p.h.WaitIdle();
  EXPECT_GT(inked(), 50) << "the cue";
  p.Stroke(CPlot::Line(40, 150, 280, 60));
  for (int i = 0; i < 20; ++i) Tick(p.h, 50);
  EXPECT_GT(inked(), 20) << "the formula";
}
