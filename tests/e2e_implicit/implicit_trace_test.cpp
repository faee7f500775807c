// The Implicit Plot view's tracing by search through the harness: the searches of each mode run
// to their end, a cursor already on a possible point stays, no point beeps, a stale partner beeps,
// and the Trace chooser reached by keys snaps to an intercept whose value Home sees. A snap asked
// for while a chooser has the keys waits for them; a colour change snaps again at once, a changed
// relation is the one searched, and a search ending in an idle pass is drawn before the loop sleeps.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cwchar>
#include <functional>
#include <utility>
#include <thread>

#include "apps/implicit/implicit_app.h"
#include "apps/implicit/implicit_plot_ui.h"
#include "apps/implicit/interval/interval.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "objects/core/object.h"
#include "kit/plot/tools/popup_defn.h"
#include "kit/plot/view/caption.h"
#include "runtime/calc_services.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/plot_session.h"
#include "tests/support/soft_keys.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "ui/windows/window_hooks.h"

namespace {

using graphingapp::Value;

double D(const zqreal &v) {
  TInterval i;
  i.SetTo(v);
  return i.lower;
}

class ImplicitTrace : public ::testing::Test {
 protected:
  void SetUp() override { graphingapp::StartAppOfType(h, 17); }
  void Relations(std::initializer_list<const wchar_t *> relations) {
    int n = 1;
    for (const wchar_t *r : relations) {
      Value(h, L"V" + std::to_wstring(n) + L":=\"" + r + L"\"");
      Value(h, L"CHECK(" + std::to_wstring(n) + L")");
      ++n;
    }
    h.PostKey(K_Plot);
    h.WaitIdle();
  }
  // Runs the view's search to its end on the calculator's thread.
  void Finish(CImplicitPlotUI *view) {
    for (int i = 0; i < 2000 && view->Snapping(); ++i) view->SnapFor(50);
  }
  // Searches the visible window for the point nearest the target in a mode, tracing formula
  // traced; the strike point after, and the warnings given meanwhile.
  struct TResult {
    double x, y;
    long warnings;
    bool started;
  };
  TResult Snap(uint32_t mode, double x, double y, uint32_t traced = 0) {
    TResult r{NAN, NAN, 0, false};
    h.RunOnCalc([&](CCalc &) {
      auto *view = dynamic_cast<CImplicitPlotUI *>(ABCPlotUI::BaseThis());
      ASSERT_NE(view, nullptr);
      static long warnings;
      warnings = 0;
      const auto saved = WindowHooks.calc.warning;
      WindowHooks.calc.warning = [] { ++warnings; };
      view->SetLastTracedEQ(traced);
      view->State().tracingMode = mode;
      const TDRect window = view->GrapherData().r;
      zqreal tx, ty;
      fDoubleToZQ(x, &tx);
      fDoubleToZQ(y, &ty);
      r.started = view->SnapTo(window, {tx, ty}, 320, 220, 0);
      Finish(view);
      r.x = D(view->StrikeX());
      r.y = D(view->StrikeY());
      r.warnings = warnings;
      WindowHooks.calc.warning = saved;
    });
    return r;
  }
  CCalcFolder folder;
  CCalcHarness h;
};

TEST_F(ImplicitTrace, AnInterceptSearchFindsTheRootNearestTheTarget) {
  Relations({L"Y=X^2-2"});
  const TResult r = Snap(0x600, 1, 0);
  EXPECT_TRUE(r.started);
  EXPECT_NEAR(r.x, 1.41421356237, 1e-9);
  EXPECT_EQ(r.y, 0);
  const TResult left = Snap(0x600, -3, 0);
  EXPECT_NEAR(left.x, -1.41421356237, 1e-9);
}

// The search's last box lies within a step of its grid of the root, far below a pixel: an
// intercept at the origin is 0 itself, from either side and in a window that is not centred on it.
TEST_F(ImplicitTrace, AnInterceptAtTheOriginIsZero) {
  Relations({L"Y=X"});
  for (const wchar_t *entry : {L"Xmin:=-15.9", L"Xmin:=-10"}) {
    Value(h, entry);
    for (const double target : {1.0, -0.5}) {
      const TResult x = Snap(0x600, target, 0), y = Snap(0x700, 0, target);
      EXPECT_EQ(x.x, 0) << entry << ", target " << target;
      EXPECT_EQ(x.y, 0);
      EXPECT_EQ(y.x, 0);
      EXPECT_EQ(y.y, 0) << entry << ", target " << target;
    }
  }
}

TEST_F(ImplicitTrace, TwoCirclesMeetNearTheTarget) {
  Relations({L"X^2+Y^2=4", L"(X-1)^2+Y^2=4"});
  const TResult r = Snap(0x801, 0.4, 1.8);
  EXPECT_NEAR(r.x, 0.5, 1e-9);
  EXPECT_NEAR(r.y, 1.93649167310, 1e-9);
  EXPECT_EQ(r.warnings, 0);
}

TEST_F(ImplicitTrace, WithoutAPointTheSearchBeepsAndTheTraceStaysAtTheTarget) {
  Relations({L"Y=X^2+5"});
  const TResult r = Snap(0x600, 1, 0);
  EXPECT_EQ(r.warnings, 1);
  EXPECT_NEAR(r.x, 1, 1e-12);
  EXPECT_NEAR(r.y, 0, 1e-12);
}

TEST_F(ImplicitTrace, InsideMayStopInTheDiscTheBoundaryOnlyOnItsEdge) {
  Relations({L"X^2+Y^2<4"});
  const TResult inside = Snap(0, 0.5, 0.5);
  EXPECT_NEAR(inside.x, 0.5, 1e-12) << "a possible point is kept, no search";
  EXPECT_NEAR(inside.y, 0.5, 1e-12);
  const TResult edge = Snap(0x400, 0.5, 0.5);
  EXPECT_NEAR(edge.x * edge.x + edge.y * edge.y, 4, 0.05) << "the nearest undecided point lies on the circle";
  EXPECT_NEAR(edge.x, edge.y, 0.05) << "nearest to (0.5, 0.5): along the diagonal";
}

TEST_F(ImplicitTrace, AnExtremumOfTheCircleNearTheTarget) {
  Relations({L"X^2+Y^2=4"});
  const TResult top = Snap(0xB00, 0.3, 1.5);
  EXPECT_NEAR(top.x, 0, 1e-9);
  EXPECT_NEAR(top.y, 2, 1e-9);
  const TResult side = Snap(0xA00, -1.5, 0.3);
  EXPECT_NEAR(side.x, -2, 1e-9);
  EXPECT_NEAR(side.y, 0, 1e-9);
}

TEST_F(ImplicitTrace, AStalePartnerBeeps) {
  Relations({L"X^2+Y^2=4", L"(X-1)^2+Y^2=4"});
  const TResult stale = Snap(0x805, 0.4, 1.8);
  EXPECT_FALSE(stale.started);
  EXPECT_EQ(stale.warnings, 1);
  const TResult self = Snap(0x800, 0.4, 1.8);
  EXPECT_FALSE(self.started) << "a formula is no partner of itself";
}

TEST_F(ImplicitTrace, ShiftArrowsSearchTowardTheEdgesAndAPointAskedForIsSearchedFrom) {
  Relations({L"X^2+Y^2=4"});
  // The boundary mode from (0.3, 0.4) on: Shift with an arrow, or a point asked for (inside the
  // view and outside it), each search ending on the circle on that side.
  const struct {
    long key;
    double x, y;  // a point asked for when key is 0
    bool (*side)(double x, double y);
    const char *name;
  } cases[] = {
      {KS_Right, 0, 0, [](double x, double) { return x > 1.9; }, "Shift Right"},
      {KS_Left, 0, 0, [](double x, double) { return x < -1.9; }, "Shift Left"},
      {KS_Up, 0, 0, [](double, double y) { return y > 1.9; }, "Shift Up"},
      {KS_Down, 0, 0, [](double, double y) { return y < -1.9; }, "Shift Down"},
      {0, 0.5, -3, [](double x, double y) { return y < -1.8 && x > 0; }, "a point inside the view"},
      {0, -40, 0.1, [](double x, double) { return x < -1.99; }, "a point outside the view"},
  };
  for (const auto &c : cases) {
    h.RunOnCalc([&](CCalc &) {
      auto *view = dynamic_cast<CImplicitPlotUI *>(ABCPlotUI::BaseThis());
      ASSERT_NE(view, nullptr);
      view->SetTracing(true, false);
      view->State().tracingMode = 0x400;
      view->SetStrike(ZQLit("0.3"), ZQLit("0.4"), false);
    });
    if (c.key != 0) {
      h.PostKey(c.key);
      h.WaitIdle();
    }
    h.RunOnCalc([&](CCalc &) {
      auto *view = dynamic_cast<CImplicitPlotUI *>(ABCPlotUI::BaseThis());
      auto *sketch = dynamic_cast<CImplicitPlotUI::CImplicitSketch *>(view->Sketch());
      ASSERT_NE(sketch, nullptr);
      if (c.key == 0) {
        zqreal x, y;
        fDoubleToZQ(c.x, &x);
        fDoubleToZQ(c.y, &y);
        sketch->Tracing_Gotoxy({0, 0}, {x, y});
      }
      Finish(view);
      const double x = D(view->StrikeX()), y = D(view->StrikeY());
      EXPECT_NEAR(x * x + y * y, 4, 0.05) << c.name;
      EXPECT_TRUE(c.side(x, y)) << c.name << ": " << x << ", " << y;
    });
  }
}

// Right and Left near the circle's vertical tangents: the curve leaves a few pixels' window of the
// next column at once, and the trace follows it there rather than stepping off it.
TEST_F(ImplicitTrace, LeftAndRightFollowTheCurveAtAVerticalTangent) {
  Value(h, L"Xmin:=-3.19");
  Value(h, L"Xmax:=3.19");
  Value(h, L"Ymin:=-2.19");
  Value(h, L"Ymax:=2.19");
  Relations({L"X^2+Y^2=4"});
  const struct {
    const char *start;
    double x, y;
    long key;
  } cases[] = {{"left tangent", -1.997, -0.107, K_Right},
               {"right tangent", 1.997, 0.107, K_Left},
               {"to the left end", -1.95, -0.44, K_Left}};
  for (const auto &c : cases) {
    h.RunOnCalc([&](CCalc &) {
      auto *view = dynamic_cast<CImplicitPlotUI *>(ABCPlotUI::BaseThis());
      ASSERT_NE(view, nullptr);
      view->SetTracing(true, false);
      view->State().tracingMode = 0x400;
      Finish(view);
      zqreal x, y;
      fDoubleToZQ(c.x, &x);
      fDoubleToZQ(c.y, &y);
      view->SetStrike(x, y, false);
    });
    // Three steps along the curve, then two more past its end, where the trace stays on it.
    for (int step = 0; step < 5; ++step) {
      h.PostKey(c.key);
      h.WaitIdle();
      h.RunOnCalc([&](CCalc &) {
        auto *view = dynamic_cast<CImplicitPlotUI *>(ABCPlotUI::BaseThis());
        Finish(view);
        const double x = D(view->StrikeX()), y = D(view->StrikeY());
        EXPECT_NEAR(x * x + y * y, 4, 0.05) << c.start << " step " << step << ": " << x << ", " << y;
      });
    }
  }
}

TEST_F(ImplicitTrace, ALongPressTracesTheOneRelationDrawnNearIt) {
  Relations({L"X^2+Y^2=4", L"Y=5"});
  bool finished = false;
  for (int i = 0; i < 3000 && !finished; ++i) {
    h.RunOnCalc([&](CCalc &) {
      auto *view = dynamic_cast<CImplicitPlotUI *>(ABCPlotUI::BaseThis());
      finished = view != nullptr && view->Mine() != nullptr && view->Mine()->Finished();
    });
    if (!finished) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(finished);
  auto press = [&](double x, double y) {
    h.RunOnCalc([&](CCalc &) {
      auto *view = dynamic_cast<CImplicitPlotUI *>(ABCPlotUI::BaseThis());
      auto *sketch = dynamic_cast<CImplicitPlotUI::CImplicitSketch *>(view->Sketch());
      ASSERT_NE(sketch, nullptr);
      zqreal zx, zy;
      fDoubleToZQ(x, &zx);
      fDoubleToZQ(y, &zy);
      const TPixL p = sketch->Mapping().MapToPix(zx, zy);
      TMouseEvent event{msgLongPress, p.x, p.y, 0, 0, 0, nullptr};
      sketch->MouseEvent(&event, false);
    });
    h.WaitIdle();
  };
  auto traced = [&] {
    long n = -1;
    h.RunOnCalc([&](CCalc &) { n = long(ABCPlotUI::BaseThis()->LastTracedEQ()); });
    return n;
  };
  press(0.2, 5.3);
  EXPECT_EQ(traced(), 1) << "only Y=5 is drawn near (0.2, 5.3)";
  h.RunOnCalc([&](CCalc &) {
    auto *view = dynamic_cast<CImplicitPlotUI *>(ABCPlotUI::BaseThis());
    EXPECT_NEAR(D(view->StrikeX()), 0.2, 0.1) << "the trace on the line by the pressed point";
    EXPECT_NEAR(D(view->StrikeY()), 5, 0.05);
    EXPECT_EQ(plotsession::OpenChooser(), nullptr);
  });
  press(-2.1, 0);
  EXPECT_EQ(traced(), 0) << "only the circle is drawn near (-2.1, 0)";
  press(9, -8);
  h.RunOnCalc([&](CCalc &) { EXPECT_NE(plotsession::OpenChooser(), nullptr) << "nothing near: the chooser"; });
}

// The boundary trace moved off the circle to (0.3, 0.4) while something else has the keys, then
// the view's own snap asked for: whether a search runs, and where the trace is.
class ImplicitRetrace : public ImplicitTrace {
 protected:
  void SetUp() override {
    ImplicitTrace::SetUp();
    Relations({L"X^2+Y^2=4"});
    OnView([](CImplicitPlotUI &view, CImplicitPlotUI::CImplicitSketch &) { view.SetTracingMode(0x400, true); });
    h.WaitIdle();
  }
  void OnView(const std::function<void(CImplicitPlotUI &, CImplicitPlotUI::CImplicitSketch &)> &job) {
    h.RunOnCalc([&](CCalc &) {
      auto *view = dynamic_cast<CImplicitPlotUI *>(ABCPlotUI::BaseThis());
      ASSERT_NE(view, nullptr);
      auto *sketch = dynamic_cast<CImplicitPlotUI::CImplicitSketch *>(view->Sketch());
      ASSERT_NE(sketch, nullptr);
      job(*view, *sketch);
    });
  }
  void MoveOffTheCircle(CImplicitPlotUI &view) {
    Finish(&view);
    zqreal x, y;
    fDoubleToZQ(0.3, &x);
    fDoubleToZQ(0.4, &y);
    view.SetStrike(x, y, false);
  }
  // The trace point once the search has ended (the calculator's loop runs it).
  std::pair<double, double> SettledTrace() {
    bool searching = true;
    for (int i = 0; i < 500 && searching; ++i) {
      OnView([&](CImplicitPlotUI &view, CImplicitPlotUI::CImplicitSketch &) { searching = view.Snapping(); });
      if (searching) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(searching);
    std::pair<double, double> p{NAN, NAN};
    OnView([&](CImplicitPlotUI &view, CImplicitPlotUI::CImplicitSketch &) {
      p = {D(view.StrikeX()), D(view.StrikeY())};
    });
    return p;
  }
};

TEST_F(ImplicitRetrace, WithoutTheKeysTheSnapWaitsUntilTheyComeBack) {
  OnView([&](CImplicitPlotUI &view, CImplicitPlotUI::CImplicitSketch &sketch) {
    view.ShowChooser(CImplicitPlotUI::ChooserTrace, 1);
    ASSERT_NE(plotsession::OpenChooser(), nullptr);
    MoveOffTheCircle(view);
    sketch.SnapToTrace();
    EXPECT_FALSE(view.Snapping()) << "no search while the chooser has the keys";
    EXPECT_NEAR(D(view.StrikeX()), 0.3, 1e-12);
    EXPECT_NEAR(D(view.StrikeY()), 0.4, 1e-12);
  });
  h.PostKey(K_Esc);
  h.WaitIdle();
  const auto [x, y] = SettledTrace();
  EXPECT_NEAR(x * x + y * y, 4, 0.05) << "the keys back: the trace snapped onto the boundary";
  EXPECT_NEAR(x / y, 0.75, 0.05) << "nearest to (0.3, 0.4)";
}

TEST_F(ImplicitRetrace, AColourChangedInTheDefinitionPopupSnapsTheTraceAgain) {
  OnView([&](CImplicitPlotUI &view, CImplicitPlotUI::CImplicitSketch &) {
    view.ShowPopup(false);
    ABCPopupDefn *popup = ABCPopupDefn::This();
    ASSERT_NE(popup, nullptr);
    MoveOffTheCircle(view);
    popup->SetColorForPotBeingSwirled(0x00FF00);
    EXPECT_TRUE(view.Snapping()) << "the popup has the keys, yet the trace is searched again";
  });
  const auto [x, y] = SettledTrace();
  EXPECT_NEAR(x * x + y * y, 4, 0.05);
  EXPECT_NEAR(x / y, 0.75, 0.05);
}

TEST_F(ImplicitRetrace, AChangedRelationIsSearchedNotTheOneBefore) {
  OnView([&](CImplicitPlotUI &view, CImplicitPlotUI::CImplicitSketch &sketch) {
    Finish(&view);
    TZQObj *moved = TZQObj::Parse(L"(X-6)^2+Y^2=4", nullptr, nullptr, nullptr, nullptr, false, true);
    ASSERT_NE(moved, nullptr);
    moved->IncRef();
    view.SetFormula(0, moved);
    TZQObj::Release(moved);
    zqreal x, y;
    fDoubleToZQ(6.3, &x);
    fDoubleToZQ(0.4, &y);
    view.SetStrike(x, y, false);
    sketch.Resnap({x, y});
    Finish(&view);
    const double sx = D(view.StrikeX()) - 6, sy = D(view.StrikeY());
    EXPECT_NEAR(sx * sx + sy * sy, 4, 0.05) << "on the moved circle";
  });
}

TEST_F(ImplicitTrace, TheTraceChooserSnapsToAnInterceptThatHomeSees) {
  Relations({L"X^2+Y^2=4"});
  // Menu (the trace's caption covers the keys), Trace, Points of Interest, X-Intercepts.
  softkeys::Tap(h, 6);
  softkeys::Tap(h, 2);
  for (long key : {K_4, K_1}) {
    h.PostKey(key);
    h.WaitIdle();
  }
  bool searching = true;
  for (int i = 0; i < 500 && searching; ++i) {
    h.RunOnCalc([&](CCalc &) {
      auto *view = dynamic_cast<CImplicitPlotUI *>(ABCPlotUI::BaseThis());
      searching = view != nullptr && view->Snapping();
    });
    if (searching) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(searching);
  h.RunOnCalc([&](CCalc &) {
    auto *view = dynamic_cast<CImplicitPlotUI *>(ABCPlotUI::BaseThis());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->TracingMode(), 0x600u);
  });
  EXPECT_NEAR(std::fabs(std::wcstod(Value(h, L"ABS(X)").c_str(), nullptr)), 2, 1e-6);
  EXPECT_EQ(Value(h, L"Y"), L"0");
  // Leaving the view keeps them.
  h.PostKey(K_Home);
  h.WaitIdle();
  EXPECT_NEAR(std::fabs(std::wcstod(Value(h, L"ABS(X)").c_str(), nullptr)), 2, 1e-6) << "X after the view closed";
  EXPECT_EQ(Value(h, L"Y"), L"0");
}

// The passes of the calculator's loop while the view keeps it awake: each draws what is marked,
// then runs the idle hook, and the loop sleeps once the hook has gone. A search started on a plot
// already refined ends in such a pass: the caption shows its point before the loop sleeps.
TEST_F(ImplicitTrace, TheLoopSleepsOnlyOnceTheCaptionShowsThePointASearchFound) {
  Relations({L"X^2+Y^2=4"});
  h.RunOnCalc([&](CCalc &) {
    auto *view = dynamic_cast<CImplicitPlotUI *>(ABCPlotUI::BaseThis());
    ASSERT_NE(view, nullptr);
    ABCCaption *caption = view->Caption();
    ASSERT_NE(caption, nullptr);
    const auto passes = [] {
      for (int pass = 0; pass < 1000 && CalcServices->idleHook != nullptr; ++pass) {
        Desktop->ClearDeskFlags(kDeskNothingToRedraw);
        Desktop->DoDraw();
        CalcServices->idleHook(CalcServices->idleArgument);
      }
      return CalcServices->idleHook == nullptr;
    };
    ASSERT_TRUE(passes()) << "the plot refined to its end";
    view->SetTracingMode(0x700, true);
    ASSERT_TRUE(view->Snapping());
    EXPECT_TRUE(passes()) << "the search ends";
    EXPECT_EQ(caption->flags & Cwindow::kRepaint, 0u) << "nothing left undrawn when the loop sleeps";
    EXPECT_TRUE(zqIsZero(&view->StrikeX())) << "the y-intercept";
  });
}

}  // namespace
