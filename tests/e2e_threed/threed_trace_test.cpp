// The 3D Plot view's cursor driven through the harness: a tap puts it on the surface and Home gets
// X, Y and Z; Go To by keys while tracing; the Zoom menu per axis and its other rows; the keyboard
// zoom while tracing; the checks that refuse a bad setup before the view opens; the surface
// chooser of a long press; the copy of a coordinate and the surface style of the contextual menu;
// the definition popup from the Fcn menu; the setup pages that the view sends the user to.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "apps/threed/app/threed_app.h"
#include "apps/threed/app/threed_plot.h"
#include "apps/threed/app/threed_setup.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "objects/core/object.h"
#include "kit/plot/plot_state.h"
#include "kit/plot/view/caption.h"
#include "runtime/resfile.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/plot_session.h"
#include "ui/events/key_codes.h"
#include "ui/windows/window_hooks.h"
#include "widgets/chooser/choose2.h"
#include "widgets/dialog/dialog.h"
#include "calc/core/calc.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/desktop.h"

namespace {

using graphingapp::Value;

std::atomic<int> &Warnings() {
  static std::atomic<int> count{0};
  return count;
}

class ThreeDTrace : public ::testing::Test {
 protected:
  void SetUp() override {
    graphingapp::StartAppOfType(h, 18);
    h.RunOnCalc([this](CCalc &) {
      savedWarning = WindowHooks.calc.warning;
      WindowHooks.calc.warning = [] { ++Warnings(); };
    });
    Warnings() = 0;
  }
  void TearDown() override {
    h.RunOnCalc([this](CCalc &) { WindowHooks.calc.warning = savedWarning; });
  }
  static C3PlotUI *View() { return dynamic_cast<C3PlotUI *>(ABCPlotUI::BaseThis()); }
  // Plots the definitions (FZ1 first) and waits for the walk to end.
  void Plot(std::initializer_list<const wchar_t *> defns) {
    int n = 1;
    for (const wchar_t *d : defns) {
      Value(h, L"FZ" + std::to_wstring(n) + L":=\"" + d + L"\"");
      Value(h, L"CHECK(" + std::to_wstring(n++) + L")");
    }
    h.PostKey(K_Plot);
    h.WaitIdle();
    ASSERT_TRUE(WaitForTheWalk());
  }
  bool WaitForTheWalk() {
    for (int i = 0; i < 6000; ++i) {
      bool done = false;
      h.RunOnCalc([&](CCalc &) { done = View() && View()->Sketch3() && !View()->WantsAction(); });
      if (done) {
        h.WaitIdle();
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  void Tap(long x, long y) {
    h.Touch(x, y, 0);
    h.Release(0);
    h.WaitIdle();
  }
  Pix SketchCentre() {
    Pix c{0, 0};
    h.RunOnCalc([&](CCalc &) {
      if (View() && View()->Sketch3()) c = {View()->Sketch3()->width / 2, View()->Sketch3()->height / 2};
    });
    return c;
  }
  // The soft keys of the full menu.
  void SoftKey(long n) {
    h.WaitIdle();
    bool caption = false;
    h.RunOnCalc([&](CCalc &) { caption = View() && View()->Caption() && !View()->Caption()->IsHidden(); });
    if (caption) h.PostKey(-6);
    h.PostKey(-n);
    h.WaitIdle();
  }
  void ZoomRow(long row) {
    SoftKey(1);
    for (long i = 0; i < row; ++i) h.PostKey(K_Down);
    h.PostKey(K_Enter);
    h.WaitIdle();
  }
  // A real as Home shows it, its exponent sign read too.
  double Real(const wchar_t *name) {
    std::wstring text = Value(h, name);
    for (wchar_t &c : text)
      if (c == L'\u1D07') c = L'e';
    return std::stod(text);
  }
  template <class Fn>
  void OnView(Fn job) {
    h.RunOnCalc([&](CCalc &) {
      ASSERT_NE(View(), nullptr);
      ASSERT_NE(View()->Sketch3(), nullptr);
      job(*View(), *View()->Sketch3());
    });
  }

  CCalcFolder folder;
  CCalcHarness h;
  void (*savedWarning)() = nullptr;
};

// The scenario: a tap at the centre, Go To 1 and 2 by keys, then "zoom in x".
TEST_F(ThreeDTrace, ATapGoToAndZoomInXAsAUserDoesThem) {
  Plot({L"X*Y/4"});
  const Pix c = SketchCentre();
  Tap(c.x, c.y);
  EXPECT_EQ(Warnings(), 0);
  EXPECT_LT(std::fabs(Real(L"X")), 0.5);
  EXPECT_LT(std::fabs(Real(L"Y")), 0.5);
  EXPECT_EQ(Value(h, L"Z-X*Y/4"), L"0") << "Z is the surface's value at X and Y";

  // Tracing: Go To has two fields.
  SoftKey(3);
  long fields = 0;
  h.RunOnCalc([&](CCalc &) {
    if (auto *d = Desktop ? dynamic_cast<Cdialog *>(Desktop->keyTarget) : nullptr) fields = d->def->editCount;
  });
  EXPECT_EQ(fields, 2);
  h.PostText(L"1");
  h.PostKey(K_Enter);
  h.PostText(L"2");
  h.PostKey(K_Enter);
  h.PostKey(K_Enter);
  h.WaitIdle();
  EXPECT_EQ(Value(h, L"X"), L"1");
  EXPECT_EQ(Value(h, L"Y"), L"2");
  EXPECT_EQ(Value(h, L"Z"), L"0.5");

  ZoomRow(3);  // zoom in x, centred on the strike (Recenter is on by default)
  EXPECT_EQ(Value(h, L"Xmin"), L"-1");
  EXPECT_EQ(Value(h, L"Xmax"), L"3");
  EXPECT_EQ(Value(h, L"Ymin"), L"-2") << "y recentred on the strike, as wide as before";
  EXPECT_EQ(Value(h, L"Ymax"), L"6");
}

// The trace kept by the calculator is brought within the view: a formula index past the formulas
// resets tracing to the first, and a saved point outside the window moves to its centre.
TEST_F(ThreeDTrace, TheSavedTraceIsBroughtWithinTheFormulasAndTheWindow) {
  Plot({L"X*Y/4"});
  struct {
    uint32_t traced;
    double x, y, z;
    double expectX, expectY, expectZ;
  } const cases[] = {
      {5, 100, 100, 100, 0, 0, 0},  // past the formulas: formula 0 and no saved point, so the centre
      {0, 7, 1, 1, 0, 0, 0},        // x outside: the centre
      {0, 1, 1, 4, 1, 1, 4},        // inside, the upper bound included: kept
  };
  for (const auto &c : cases)
    OnView([&](C3PlotUI &v, C3PlotUI::C3Sketch &s) {
      TPlotState &st = v.State();
      st.tracedFormula = c.traced;
      st.flags &= ~TPlotState::Tracing;
      zqreal x, y, z;
      fDoubleToZQ(c.x, &x);
      fDoubleToZQ(c.y, &y);
      fDoubleToZQ(c.z, &z);
      v.SetSavedPoint({x, y, z});
      s.CheckTracing(false);
      EXPECT_EQ(st.tracedFormula, 0u) << c.traced;
      EXPECT_TRUE(v.IsTracing() || c.traced == 0) << "tracing comes on with the reset";
      const TVector3<zqreal> p = v.SavedPoint();
      EXPECT_EQ(ZQRealToDouble(&p.x), c.expectX) << c.x;
      EXPECT_EQ(ZQRealToDouble(&p.y), c.expectY) << c.y;
      EXPECT_EQ(ZQRealToDouble(&p.z), c.expectZ) << c.z;
    });
}

TEST_F(ThreeDTrace, TapsOnEmptySpaceAndOnAnotherSurfaceThanTheTracedOneWarn) {
  Plot({L"X*Y/4"});
  Tap(5, 5);
  EXPECT_EQ(Warnings(), 1) << "nothing under the corner";
  // Not tracing, a tap takes whichever surface is there.
  OnView([](C3PlotUI &v, C3PlotUI::C3Sketch &) { v.SetTracing(false, false); });
  const Pix c = SketchCentre();
  Tap(c.x + 10, c.y);
  EXPECT_EQ(Warnings(), 1);
  EXPECT_EQ(Value(h, L"Z-X*Y/4"), L"0");
}

TEST_F(ThreeDTrace, TheZoomRowsWindowsAndThePreviousWindow) {
  Plot({L"X+Y"});
  Value(h, L"Recenter:=0");
  // Strike at x = 1 on a window [-5, 5] with Xzoom 2.
  Value(h, L"Xmin:=-5");
  Value(h, L"Xmax:=5");
  h.PostKey(K_Symb);
  h.PostKey(K_Plot);
  ASSERT_TRUE(WaitForTheWalk());
  OnView([](C3PlotUI &v, C3PlotUI::C3Sketch &s) { s.TraceAt(ZQ_1, ZQ_0); });
  struct {
    unsigned long flags;
    double lo, hi;
  } const cases[] = {{C3PlotUI::ZoomX | C3PlotUI::ZoomIn, -2.5, 2.5},
                     {C3PlotUI::ZoomX | C3PlotUI::ZoomIn | C3PlotUI::ZoomCentre, -1.5, 3.5},
                     {C3PlotUI::ZoomX | C3PlotUI::ZoomOut, -10, 10}};
  for (const auto &c : cases)
    OnView([&](C3PlotUI &, C3PlotUI::C3Sketch &s) {
      T3Rect r;
      s.CalcZoomRect(r, c.flags);
      EXPECT_DOUBLE_EQ(ZQRealToDouble(&r.xX.lower), c.lo) << c.flags;
      EXPECT_DOUBLE_EQ(ZQRealToDouble(&r.xX.upper), c.hi) << c.flags;
      // z takes no part but, recentring, moves to the strike's z (1) keeping its width.
      EXPECT_TRUE(zq::EQ(r.zZ.upper, (c.flags & C3PlotUI::ZoomCentre) ? ZQLit("5") : ZQLit("4"))) << c.flags;
    });

  // Item 9 on [-10, 10] x [-2, 2] x [-1, 1]: y as wide as x about its middle, z unchanged.
  Value(h, L"Xmin:=-10");
  Value(h, L"Xmax:=10");
  Value(h, L"Ymin:=-2");
  Value(h, L"Ymax:=2");
  Value(h, L"Zmin:=-1");
  Value(h, L"Zmax:=1");
  h.PostKey(K_Symb);
  h.PostKey(K_Plot);
  ASSERT_TRUE(WaitForTheWalk());
  ZoomRow(9);
  EXPECT_EQ(Value(h, L"Ymin"), L"-10");
  EXPECT_EQ(Value(h, L"Ymax"), L"10");
  EXPECT_EQ(Value(h, L"Zmax"), L"1");
  // The previous window is the menu's last row now; it brings y back.
  long rows = 0;
  OnView([&](C3PlotUI &v, C3PlotUI::C3Sketch &) { rows = v.Zoom_NumChoices(); });
  EXPECT_EQ(rows, 15);
  ZoomRow(14);
  EXPECT_EQ(Value(h, L"Ymax"), L"2");

  // The decimal window keeps zooms and ticks.
  Value(h, L"Xzoom:=3");
  Value(h, L"Ztick:=0.5");
  ZoomRow(13);
  for (const wchar_t *end : {L"Xmin", L"Ymin", L"Zmin"}) EXPECT_EQ(Value(h, end), L"-4") << end;
  for (const wchar_t *end : {L"Xmax", L"Ymax", L"Zmax"}) EXPECT_EQ(Value(h, end), L"4") << end;
  EXPECT_EQ(Value(h, L"Xzoom"), L"3");
  EXPECT_EQ(Value(h, L"Ztick"), L"0.5");

  // Row 12 is refused with a warning only.
  ZoomRow(12);
  EXPECT_EQ(Warnings(), 1);
  EXPECT_EQ(Value(h, L"Xmax"), L"4");
}

TEST_F(ThreeDTrace, PlusWhileTracingZoomsAllThreeAxesAndTheFactorsDialogRefusesOne) {
  Plot({L"X*Y/4"});
  bool tracing = false;
  OnView([&](C3PlotUI &v, C3PlotUI::C3Sketch &) { tracing = v.IsTracing(); });
  ASSERT_TRUE(tracing);
  h.PostKey(K_Plus);
  h.WaitIdle();
  EXPECT_EQ(Value(h, L"Xmax"), L"2");
  EXPECT_EQ(Value(h, L"Ymax"), L"2");
  EXPECT_EQ(Value(h, L"Zmax"), L"2");

  // The factors dialog: 1 is refused for each field with its own message, 3 is stored.
  ZoomRow(11);
  struct {
    long field;
    TStringID refusal;
  } const refusals[] = {{0, 7217}, {1, 7219}, {2, 15895}};
  for (const auto &r : refusals) {
    h.RunOnCalc([&](CCalc &) {
      auto *d = Desktop ? dynamic_cast<Cdialog *>(Desktop->keyTarget) : nullptr;
      ASSERT_NE(d, nullptr);
      TDialogEventCallBack cb{};
      cb.real = ZQ_1;
      d->error = 0;
      d->def->handler(d, kDlgEvAcceptEdit, &cb, (kFieldEdit << 8) | r.field);
      EXPECT_EQ(d->error, r.refusal);
      cb.real = ZQLit("3");
      d->error = 0;
      d->def->handler(d, kDlgEvAcceptEdit, &cb, (kFieldEdit << 8) | r.field);
      EXPECT_EQ(d->error, 0u);
    });
  }
  h.PostKey(K_Esc);
  h.WaitIdle();
  EXPECT_EQ(Value(h, L"Zzoom"), L"2") << "nothing stored without OK";
}

TEST_F(ThreeDTrace, ABadSetupIsRefusedBeforeTheViewOpens) {
  Value(h, L"FZ1:=\"X\"");
  Value(h, L"CHECK(1)");
  struct {
    const wchar_t *setup;
    uint32_t id;
  } const cases[] = {
      {L"Zmin:=1;Zmax:=1.00000000001", 15891},
      {L"Zmin:=0;Zmax:=1E-400", 0},
      {L"Xmin:=5;Xmax:=5", 7252},
      {L"Ymin:=3;Ymax:=-3", 7254},
      {L"Zmin:=2;Zmax:=-2", 15890},
      {L"PoseXaxis:=0;PoseYaxis:=0;PoseZaxis:=0", 15908},
  };
  for (const auto &c : cases) {
    Value(h, L"Xmin:=-4;Xmax:=4;Ymin:=-4;Ymax:=4;Zmin:=-4;Zmax:=4;PoseXaxis:=3;PoseYaxis:=1;PoseZaxis:=1");
    Value(h, c.setup);
    uint32_t id = 99;
    h.RunOnCalc([&](CCalc &) {
      TThreeDData *d = ThreeDDataOf(CurrentApp());
      ASSERT_NE(d, nullptr);
      C3PlotUI probe(*d);
      id = probe.PlotSetupErrMessage(0).id;
    });
    EXPECT_EQ(id, c.id) << std::string(c.setup, c.setup + wcslen(c.setup));
  }
  // Opening the view with the zero axis shows the message, not the plot.
  h.PostKey(K_Plot);
  h.WaitIdle();
  bool opened = true;
  h.RunOnCalc([&](CCalc &) { opened = View() && View()->Sketch3(); });
  EXPECT_FALSE(opened);
}

TEST_F(ThreeDTrace, ALongPressPicksAmongTheSurfacesNearIt) {
  // Two planes that cross at the box's centre: both lie within reach there.
  Plot({L"X", L"-X"});
  const Pix c = SketchCentre();
  h.RunOnCalc([&](CCalc &) { View()->Sketch3()->SelectAt(c); });
  h.WaitIdle();
  bool chooser = false, pending = false;
  h.RunOnCalc([&](CCalc &) {
    chooser = plotsession::OpenChooser() != nullptr;
    pending = View()->HasPending();
  });
  EXPECT_TRUE(chooser) << "two surfaces under the press: the chooser";
  EXPECT_TRUE(pending);
  // Choosing FZ2 traces it, at a point of it by the press.
  h.PostKey(K_Down);
  h.PostKey(K_Enter);
  h.WaitIdle();
  uint32_t traced = 9;
  h.RunOnCalc([&](CCalc &) {
    traced = View()->LastTracedEQ();
    pending = View()->HasPending();
  });
  EXPECT_EQ(traced, 1u);
  EXPECT_FALSE(pending);
  EXPECT_EQ(Value(h, L"Z+X"), L"0") << "the strike lies on FZ2";
  EXPECT_LT(std::fabs(Real(L"X")), 0.5);

  // Nothing near the press: the chooser offers every surface; closing it keeps the trace.
  h.RunOnCalc([&](CCalc &) { View()->Sketch3()->SelectAt({3, 3}); });
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) { chooser = plotsession::OpenChooser() != nullptr; });
  EXPECT_TRUE(chooser);
  h.PostKey(K_Esc);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    traced = View()->LastTracedEQ();
    pending = View()->HasPending();
  });
  EXPECT_EQ(traced, 1u);
  EXPECT_FALSE(pending) << "the pick map goes with the chooser";
}

TEST_F(ThreeDTrace, CopyPutsACoordinateOnTheClipboardAndTheStyleRedraws) {
  Plot({L"X*Y/4"});
  OnView([](C3PlotUI &v, C3PlotUI::C3Sketch &s) { s.TraceAt(ZQLit("0.125"), ZQLit("3")); });
  std::wstring text;
  h.RunOnCalc([&](CCalc &calc) {
    ASSERT_NE(View(), nullptr);
    EXPECT_STREQ(View()->Copy_Strike_ItemText(1), L"Y");
    View()->Copy_Strike_OK(1);
    TClipboard *c = calc.Clipboard();
    ASSERT_NE(c, nullptr);
    bool owned = false;
    wchar_t *t = c->GetText(owned);
    text = t ? t : L"";
    if (owned) std::free(t);
  });
  EXPECT_EQ(text, L"3");

  std::vector<unsigned> before = h.Framebuffer();
  OnView([](C3PlotUI &v, C3PlotUI::C3Sketch &s) {
    v.SetSurfaceStyle(2);
    for (auto &surf : s.Fabric().surfaces) EXPECT_EQ(surf->coloursStyle, -1) << "its colour table to fill again";
  });
  h.WaitIdle();
  EXPECT_EQ(Value(h, L"Surface"), L"{2}");
  OnView([](C3PlotUI &, C3PlotUI::C3Sketch &s) {
    for (auto &surf : s.Fabric().surfaces) EXPECT_EQ(surf->coloursStyle, 2);
  });
  long changed = 0;
  const std::vector<unsigned> after = h.Framebuffer();
  for (size_t i = 0; i < 219 * 320; ++i) changed += before[i] != after[i];
  EXPECT_GT(changed, 1000) << "the surface in the colours of its height";
}

// The Fcn menu's one row opens the definition popup; an edit there becomes FZ1 and the surface is
// sampled again; closing it gives the keys back to the sketch.
TEST_F(ThreeDTrace, TheFcnMenuOpensTheDefinitionPopupWhoseEditBecomesTheSurface) {
  h.PostKey(K_Plot);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(View()->Fcn_CurrentlyAvailable()[0], FcnEnd) << "nothing to offer without surfaces";
  });
  h.PostKey(K_Home);
  h.WaitIdle();
  Plot({L"X"});
  SoftKey(5);
  h.PostKey(K_Enter);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    ASSERT_NE(View(), nullptr);
    const uint8_t *items = View()->Fcn_CurrentlyAvailable();
    ASSERT_EQ(items[0], FcnDefinition);
    EXPECT_EQ(items[1], FcnEnd);
    auto *popup = dynamic_cast<C3PlotUI::C3PopupDefn *>(View()->Popup());
    ASSERT_NE(popup, nullptr) << "the Fcn menu's row opened the popup";
    const TMenuStructure edit = popup->CustomizedEditMenu();
    EXPECT_STREQ(edit.items[0]->GetText(), L"FZ");
    EXPECT_STREQ(edit.items[2]->GetText(), L"X");
    EXPECT_STREQ(edit.items[3]->GetText(), L"Y");
    zqObj y;
    ASSERT_TRUE(y.Parse(L"Y+1"));
    EXPECT_TRUE(popup->SetDefn(y, true));
  });
  h.WaitIdle();
  EXPECT_EQ(Value(h, L"FZ1"), L"Y+1");
  EXPECT_EQ(Value(h, L"Z-Y"), L"1") << "the traced point's height is the new surface's";
  bool resampled = false;
  h.RunOnCalc([&](CCalc &) { resampled = View() && View()->WantsAction(); });
  ASSERT_TRUE(WaitForTheWalk());
  EXPECT_TRUE(resampled) << "the new definition's samples are taken";
  OnView([](C3PlotUI &v, C3PlotUI::C3Sketch &s) {
    zqObj::CEvalAccel accel;
    const zqreal z = v.Formulas().DoEval(0, ZQ_1, ZQ_2, accel);
    const zqreal three = ZQLit("3");
    EXPECT_TRUE(fEQ(&z, &three)) << "the view plots Y+1 now";
    v.ExitPopupDefn();
    EXPECT_EQ(v.Popup(), nullptr);
    EXPECT_EQ(Desktop->keyTarget, &s) << "the sketch has the keys again";
  });
}

// The Menu key opens the view's contextual menu on its surface-style entry, whose submenu sets the
// style.
TEST_F(ThreeDTrace, TheMenuKeyOpensTheViewsContextualMenu) {
  Plot({L"X"});
  h.PostKey(K_Menu);
  h.WaitIdle();
  h.PostKey(K_Enter);
  h.WaitIdle();
  h.PostKey(K_Down);
  h.PostKey(K_Enter);
  h.WaitIdle();
  EXPECT_EQ(Value(h, L"Surface"), L"{1,5,5}");
}

// A menu or chooser closed over the sketch leaves the picture as it was before it opened, not its
// own pixels.
TEST_F(ThreeDTrace, AClosedMenuLeavesNoPixelsOnTheSketch) {
  Plot({L"SIN(X)*COS(Y)"});
  const std::vector<unsigned> before = h.Framebuffer();
  const auto changed = [&] {
    const std::vector<unsigned> now = h.Framebuffer();
    long n = 0;
    for (size_t i = 0; i < now.size() && i < before.size(); ++i) n += now[i] != before[i] ? 1 : 0;
    return n;
  };
  h.PostKey(K_Menu);
  h.WaitIdle();
  EXPECT_GT(changed(), 0) << "the menu shows";
  h.PostKey(K_Esc);
  h.WaitIdle();
  EXPECT_EQ(changed(), 0) << "pixels differ from the picture before the menu";
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(Desktop->keyTarget, View()->Sketch3()); });
}

// The contextual menu's image entry opens the page that holds the image, and a pose axis of zero
// length is told on the view's curtain and sends the user to the pose's page, its axis field
// current.
TEST_F(ThreeDTrace, TheImageEntryAndAZeroPoseAxisLandOnTheirOwnSetupPages) {
  Plot({L"X"});
  TDialogHandler handler = nullptr;
  h.RunOnCalc([&](CCalc &) {
    ASSERT_NE(View(), nullptr);
    View()->BackgroundImage();
  });
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    auto *d = Desktop ? dynamic_cast<Cdialog *>(Desktop->keyTarget) : nullptr;
    ASSERT_NE(d, nullptr);
    handler = d->def->handler;
  });
  EXPECT_EQ(handler, &ThreeD::PlotSetup::HandleBackgroundImageDialogEvent);

  Value(h, L"PoseXaxis:=0;PoseYaxis:=0;PoseZaxis:=0");
  h.PostKey(K_Plot);
  h.WaitIdle();
  // The message stands on the 3D view's curtain: black and a dark grey between the theme's inks.
  long black = 0, grey = 0;
  for (unsigned p : h.Framebuffer()) {
    black += (p & 0xFFFFFF) == 0;
    grey += (p & 0xFFFFFF) == 0x606060;
  }
  EXPECT_GT(black, 500);
  EXPECT_GT(grey, 500);
  h.PostKey(K_Enter);  // the message box's OK
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    auto *d = Desktop ? dynamic_cast<Cdialog *>(Desktop->keyTarget) : nullptr;
    ASSERT_NE(d, nullptr);
    handler = d->def->handler;
  });
  EXPECT_EQ(handler, &ThreeD::PlotSetup::Page4::HandleDialogEvent);
}

// An autoscale asked for as the view opens takes nothing from the surfaces: the view opens on its
// window, with no note.
TEST_F(ThreeDTrace, APendingAutoscaleOpensTheViewOnItsWindow) {
  Value(h, L"FZ1:=\"X*Y\"");
  Value(h, L"CHECK(1)");
  h.RunOnCalc([&](CCalc &) { PlotState->flags |= TPlotState::AutoscalePending; });
  h.PostKey(K_Plot);
  h.WaitIdle();
  bool opened = false, pending = true;
  h.RunOnCalc([&](CCalc &) {
    opened = View() && View()->Sketch3();
    pending = (PlotState->flags & TPlotState::AutoscalePending) != 0;
  });
  EXPECT_TRUE(opened);
  EXPECT_FALSE(pending);
  EXPECT_EQ(Value(h, L"Xmin"), L"-4");
  EXPECT_EQ(Value(h, L"Zmax"), L"4");
  EXPECT_EQ(Warnings(), 0);
}

}  // namespace

namespace {

// The arrows move the cursor one cell of the grid (0.2 here: 8 units over 40 cells): Left and
// Right in x, Down and Up in y, over the traced surface while tracing (z its value there), keeping
// z when not tracing.
TEST_F(ThreeDTrace, TheArrowsMoveTheCursorOverTheSurface) {
  for (const wchar_t *setting : {L"Xmin:=-4", L"Xmax:=4", L"Ymin:=-4", L"Ymax:=4", L"GridX:=40", L"GridY:=40"})
    Value(h, setting);
  Plot({L"X*Y/4"});
  const double step = 0.2;
  OnView([&](C3PlotUI &v, C3PlotUI::C3Sketch &s) {
    ASSERT_TRUE(v.IsTracing());
    v.SetSavedPoint({ZQ_0, ZQ_0, ZQ_0});
    s.Retrace();
  });
  const struct {
    long key;
    double dx, dy;
  } moves[] = {{K_Right, 1, 0}, {K_Up, 1, 1}, {K_Left, 0, 1}, {K_Down, 0, 0}, {K_Left, -1, 0}};
  for (const auto &m : moves) {
    h.PostKey(m.key);
    h.WaitIdle();
    OnView([&](C3PlotUI &v, C3PlotUI::C3Sketch &) {
      const TVector3<zqreal> p = v.Strike();
      const double x = ZQRealToDouble(&p.x), y = ZQRealToDouble(&p.y), z = ZQRealToDouble(&p.z);
      EXPECT_NEAR(x, m.dx * step, 1e-9) << m.key;
      EXPECT_NEAR(y, m.dy * step, 1e-9) << m.key;
      EXPECT_NEAR(z, x * y / 4, 1e-9) << "on the surface";
    });
  }
  OnView([&](C3PlotUI &v, C3PlotUI::C3Sketch &) { v.SetTracing(false, false); });
  h.PostKey(K_Up);
  h.WaitIdle();
  OnView([&](C3PlotUI &v, C3PlotUI::C3Sketch &) {
    const TVector3<zqreal> p = v.Strike();
    EXPECT_NEAR(ZQRealToDouble(&p.x), -step, 1e-9);
    EXPECT_NEAR(ZQRealToDouble(&p.y), step, 1e-9) << "not tracing: the cursor moves too";
    EXPECT_NEAR(ZQRealToDouble(&p.z), 0, 1e-9) << "z as it was, off the surface";
  });
  // Ten presses from X=1 end at 3, one cell each.
  OnView([&](C3PlotUI &v, C3PlotUI::C3Sketch &s) {
    v.SetSavedPoint({ZQ_1, ZQ_0, ZQ_0});
    s.Retrace();
  });
  for (int i = 0; i < 10; ++i) h.PostKey(K_Right);
  h.WaitIdle();
  EXPECT_EQ(Value(h, L"X"), L"3");
}

// A held arrow repeats, after the first delay and then at the repeat period, until it is let go.
TEST_F(ThreeDTrace, AHeldArrowRepeats) {
  for (const wchar_t *setting : {L"Xmin:=-4", L"Xmax:=4", L"GridX:=40"}) Value(h, setting);
  Plot({L"X*Y/4"});
  OnView([&](C3PlotUI &v, C3PlotUI::C3Sketch &s) {
    v.SetSavedPoint({ZQ_0, ZQ_0, ZQ_0});
    s.Retrace();
  });
  h.SetKeysDown(1ull << K_Right);
  h.PostKey(K_Right);
  h.WaitIdle();
  EXPECT_EQ(Value(h, L"X"), L"0.2") << "the press";
  h.Advance(CDesktop::kFirstRepeatDelay);
  EXPECT_EQ(Value(h, L"X"), L"0.4") << "the first repeat";
  h.Advance(CDesktop::kRepeatPeriod);
  h.Advance(CDesktop::kRepeatPeriod);
  EXPECT_EQ(Value(h, L"X"), L"0.8") << "two more";
  h.SetKeysDown(0);
  h.Advance(CDesktop::kRepeatPeriod);
  h.Advance(CDesktop::kRepeatPeriod);
  EXPECT_EQ(Value(h, L"X"), L"0.8") << "let go: no more steps";
}

}  // namespace
