// The seams of the plot engine that other apps plug into: a Fcn tool row a view registers, the
// renderer a sketch draws through, and the hooks of tracing, Go To and the cooperative action.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>

#include "kit/plot/sketch/sketch_renderer.h"
#include "kit/plot/view/plot_menus.h"
#include "kit/plot/xy/fx_plot_ui.h"
#include "decimal/zq.h"
#include "runtime/resfile.h"
#include "tests/support/harness.h"
#include "ui/events/key_codes.h"
#include "ui/events/timers.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/choose2_obj.h"

namespace {

// A view of graphs over X on the bare desktop: the window -10..10 by -5..5.
class CSeamView : public CFXPlotUI {
 public:
  CSeamView() {
    data.r = {{ZQLit("-10"), ZQLit("10")}, {ZQLit("-5"), ZQLit("5")}};
    data.zoom[0] = data.zoom[1] = ZQ_2;
    data.tick[0] = data.tick[1] = ZQ_1;
    data.flags = 1;
  }
  const TGrapherData &GrapherData() const override { return data; }
  TGrapherData *WritableGrapherData() override { return &data; }
  THelpID HelpID() const override { return 0; }
  void DrawPlots(CSketchPlotter &) override {}

  TGrapherData data{};

 protected:
  CPlotSketch *NewSketch(const Cbitmap::TDesktopPlan &plan) override { return new CFXSketch(*this, plan); }
};

// ---- A tool row ---------------------------------------------------------------------------------

constexpr uint8_t kCountCode = 40, kHiddenCode = 41;
int runs = 0;
ABCPlotUI *ranOn = nullptr;

void CountRun(ABCPlotUI &view) {
  ++runs;
  ranOn = &view;
}
bool Never(const ABCPlotUI &) { return false; }

const TFcnTool kTestTools[] = {
    {kCountCode, 0x2014, 0, nullptr, CountRun},
    {kHiddenCode, 0x2015, 0, Never, CountRun},
};

// A test app's view that registers two rows of its own over the x-y views' tools.
class CToolView : public CSeamView {
 public:
  const TFcnTools &FcnTools() const override {
    static const TFcnTools tools{kTestTools, std::size(kTestTools), &CFXPlotUI::FcnTools()};
    return tools;
  }
};

TEST(PlotSeams, AToolRowAViewRegistersShowsInItsFcnMenuAndRuns) {
  CFirmwareHarness h;
  long rows = -1;
  std::wstring first, expected;
  bool hiddenListed = true, rootListed = false;
  ABCPlotUI *view = nullptr;
  h.RunOnFirmware([&] {
    runs = 0;
    ranOn = nullptr;
    auto *v = new CToolView;
    view = v;
    v->Start(ABCPlotUI::StartSkipNote);
    const wchar_t *label = CResourceFile::StringFromID(0x2014, 0);
    expected = label ? label : L"";
    hiddenListed = false;
    for (const uint8_t *code = v->Fcn_CurrentlyAvailable(); *code != FcnEnd; ++code) {
      hiddenListed |= *code == kHiddenCode;
      rootListed |= *code == FcnRoot;
    }
    if (CChoose2 *c = v->ShowChooser(ChooserFcn, 4)) {
      rows = c->GetNbObjs();
      first = c->GetNthItemText(0);
      c->DispatchEvent(kChooseEvChoose, reinterpret_cast<void *>(0L));
    }
  });
  ASSERT_FALSE(expected.empty());
  EXPECT_GT(rows, 1);
  EXPECT_EQ(first, expected) << "the row's own label, first";
  EXPECT_FALSE(hiddenListed) << "a row that is not available is not offered";
  EXPECT_TRUE(rootListed) << "the rows of the class below follow";
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(ranOn, view);
  h.RunOnFirmware([&] { view->Delete(); });
}

TEST(PlotSeams, ACodeWithoutARowIsRefused) {
  CFirmwareHarness h;
  int ran = -1;
  h.RunOnFirmware([&] {
    runs = 0;
    auto *v = new CSeamView;
    v->Start(ABCPlotUI::StartSkipNote);
    v->Fcn_Do(kCountCode);
    ran = runs;
    v->Delete();
  });
  EXPECT_EQ(ran, 0) << "the x-y view has no row of the test app's code";
}

// ---- Go To of a point while tracing --------------------------------------------------------------

// A sketch whose trace's variable is half the point's x (say, a parameter t with x = 2t).
class CHalfSketch : public CFXSketch {
 public:
  using CFXSketch::CFXSketch;
  zqreal TableValueFor(const TPix_ZQ_Real &point) const override {
    return zqIsNaN(&point.x) ? ZQ_NaN : zq::Div(point.x, ZQ_2);
  }
};

// One that cannot tell the variable of a point.
class CBlindSketch : public CFXSketch {
 public:
  using CFXSketch::CFXSketch;
  zqreal TableValueFor(const TPix_ZQ_Real &) const override { return ZQ_NaN; }
};

template <class TSketch>
class CGotoView : public CSeamView {
 protected:
  CPlotSketch *NewSketch(const Cbitmap::TDesktopPlan &plan) override { return new TSketch(*this, plan); }
};

TEST(PlotSeams, GoToAPointWhileTracingFindsItsParameterThroughTheSketch) {
  CFirmwareHarness h;
  zqreal half = ZQ_NaN, blind = ZQ_NaN;
  h.RunOnFirmware([&] {
    auto *v = new CGotoView<CHalfSketch>;
    v->Start(ABCPlotUI::StartSkipNote);
    v->SetTracing(true, false);
    v->Gotoxy(ZQLit("4"), ZQLit("1"));
    half = v->State().tracingValue;
    v->Delete();
    auto *b = new CGotoView<CBlindSketch>;
    b->Start(ABCPlotUI::StartSkipNote);
    b->SetTracing(true, false);
    b->State().tracingValue = ZQLit("3");
    b->Gotoxy(ZQLit("4"), ZQLit("1"));
    blind = b->State().tracingValue;
    b->Delete();
  });
  const zqreal two = ZQ_2, three = ZQLit("3");
  EXPECT_TRUE(fEQ(&half, &two)) << "the point (4, 1) traces at t = 2";
  EXPECT_TRUE(fEQ(&blind, &three)) << "a point without a parameter leaves the trace";
}

// ---- The cooperative action --------------------------------------------------------------------

// A view that computes in the background: one step every 10 ms while its cooperative action is on.
class CBackgroundView : public CSeamView {
 public:
  bool UsesBackgroundPlotting() const override { return true; }
  void CooperativeActionToggled() override {
    CSeamView::CooperativeActionToggled();
    if (CooperativeActionOn() && timer == 0) {
      timer = Timerss->GetTimer(10, Step, nullptr);
    } else if (!CooperativeActionOn() && timer != 0) {
      Timerss->DeleteTimer(timer);
      timer = 0;
    }
  }
  ~CBackgroundView() override {
    if (timer != 0) Timerss->DeleteTimer(timer);
  }
  static unsigned Step(long, Cwindow *) {
    auto *v = dynamic_cast<CBackgroundView *>(ABCPlotUI::BaseThis());
    if (!v) return 0;
    ++v->steps;
    return 10;
  }
  long timer = 0;
  int steps = 0;
};

TEST(PlotSeams, ABackgroundActionAdvancesBetweenKeysAndStopsOnTheCooperativeToggle) {
  CFirmwareHarness h;
  CBackgroundView *view = nullptr;
  int before = 0, between = 0, covered = 0, coveredLater = 0, back = 0;
  CChoose2 *chooser = nullptr;
  h.RunOnFirmware([&] {
    view = new CBackgroundView;
    view->Start(ABCPlotUI::StartSkipNote);
    before = view->steps;
  });
  h.PostKey(K_Right);
  h.WaitIdle();
  for (int i = 0; i < 5; ++i) h.Advance(10);
  h.RunOnFirmware([&] { between = view->steps; });
  h.PostKey(K_Right);
  h.WaitIdle();
  for (int i = 0; i < 3; ++i) h.Advance(10);
  // A chooser takes the keys: the view loses its focus and the action stops.
  h.RunOnFirmware([&] {
    chooser = view->ShowChooser(ChooserFormula, 4);
    covered = view->steps;
  });
  for (int i = 0; i < 5; ++i) h.Advance(10);
  h.RunOnFirmware([&] { coveredLater = view->steps; });
  ASSERT_NE(chooser, nullptr);
  h.RunOnFirmware([&] { chooser->CloseAll(); });
  for (int i = 0; i < 5; ++i) h.Advance(10);
  h.RunOnFirmware([&] {
    back = view->steps;
    view->Delete();
  });
  EXPECT_EQ(before, 0);
  EXPECT_GE(between, 4) << "steps run while the view waits for the next key";
  EXPECT_GT(covered, between);
  EXPECT_EQ(coveredLater, covered) << "no step while the chooser has the keys";
  EXPECT_GT(back, coveredLater) << "the action resumes with the keys";
}

// A view without background work keeps its action off the timers.
TEST(PlotSeams, TheCooperativeActionFollowsTheFocusUnlessLocked) {
  CFirmwareHarness h;
  bool started = false, coveredLocked = true, afterLock = false;
  h.RunOnFirmware([&] {
    auto *v = new CSeamView;
    v->Start(ABCPlotUI::StartSkipNote);
    started = v->CooperativeActionOn();
    v->LockCooperativeAction(true);
    v->ShowChooser(ChooserFormula, 4);
    coveredLocked = v->CooperativeActionOn();
    v->LockCooperativeAction(false);
    afterLock = v->UsesBackgroundPlotting();
    v->Delete();
  });
  EXPECT_TRUE(started);
  EXPECT_TRUE(coveredLocked) << "a locked action stays as it was";
  EXPECT_FALSE(afterLock);
}

// ---- A sketch with a renderer of its own --------------------------------------------------------

// What a sketch asked of its renderer.
struct TRenderLog {
  int underlays = 0, plots = 0, overlays = 0, removals = 0, bands = 0;
  CRange<long> lastBand{-1, -1};
};

// A renderer that records the sketch's requests and paints only a plain background.
class CRecordingRenderer : public ABCSketchRenderer {
 public:
  explicit CRecordingRenderer(TRenderLog &log) : log(log) {}
  void DrawUnderlay(CPlotSketch &, Cbitmap &picture) override {
    ++log.underlays;
    picture.SetPixels(0, 0, picture.width, picture.height, 0x00123456);
  }
  bool DrawPlots(CPlotSketch &, Cbitmap &) override {
    ++log.plots;
    return true;
  }
  void DrawOverlay(CPlotSketch &, Cbitmap &) override { ++log.overlays; }
  void RemoveOverlay(CPlotSketch &, Cbitmap &) override { ++log.removals; }
  void DrawBand(CPlotSketch &, Cbitmap &band, CRange<long> columns) override {
    ++log.bands;
    log.lastBand = columns;
    band.SetPixels(0, 0, band.width, band.height, 0x00123456);
  }

 private:
  TRenderLog &log;
};

TRenderLog renderLog;

class CRecordingSketch : public CFXSketch {
 public:
  CRecordingSketch(CPlotUI &view, const Cbitmap::TDesktopPlan &plan) : CFXSketch(view, plan) {
    SetRenderer(std::make_unique<CRecordingRenderer>(renderLog));
  }
};

TEST(PlotSeams, ASketchWithARendererOfItsOwnIsDrawnScrolledAndPinchedByTheView) {
  CFirmwareHarness h;
  CGotoView<CRecordingSketch> *view = nullptr;
  h.RunOnFirmware([&] {
    renderLog = TRenderLog{};
    view = new CGotoView<CRecordingSketch>;
    view->Start(ABCPlotUI::StartSkipNote);
  });
  h.WaitIdle();
  TRenderLog drawn{};
  long width = 0;
  unsigned pixel = 0;
  h.RunOnFirmware([&] {
    drawn = renderLog;
    width = view->Sketch()->width;
  });
  pixel = h.Pixel(160, 100) & 0xFFFFFF;
  EXPECT_EQ(drawn.underlays, 1);
  EXPECT_EQ(drawn.plots, 1);
  EXPECT_EQ(drawn.overlays, 1);
  EXPECT_EQ(pixel, 0x123456u) << "the renderer's picture is on the screen";

  // A scroll ten columns to the left: the overlay comes off, the uncovered band is drawn, the
  // overlay goes on again.
  TRenderLog scrolled{};
  h.RunOnFirmware([&] {
    CPlotSketch *s = view->Sketch();
    s->PerformScroll({-10, 0}, s->Cursor());
    scrolled = renderLog;
  });
  EXPECT_EQ(scrolled.removals, drawn.removals + 1);
  EXPECT_EQ(scrolled.bands, 1);
  EXPECT_EQ(scrolled.lastBand.upper, width - 1);
  EXPECT_GE(scrolled.lastBand.lower, width - 12);
  EXPECT_EQ(scrolled.overlays, drawn.overlays + 1);
  EXPECT_EQ(scrolled.underlays, drawn.underlays) << "a scroll draws only the band";

  // Two fingers spread apart: the window shrinks and the sketch renders it again.
  TDRect before{}, after{};
  h.RunOnFirmware([&] { before = view->Sketch()->Chart(); });
  h.Touch(100, 110, 0);
  h.Touch(220, 110, 1);
  h.WaitIdle();
  h.Touch(40, 110, 0);
  h.WaitIdle();
  h.Touch(280, 110, 1);
  h.WaitIdle();
  h.Release(1);
  h.Release(0);
  h.WaitIdle();
  h.WaitIdle();
  TRenderLog pinched{};
  h.RunOnFirmware([&] {
    after = view->Sketch()->Chart();
    pinched = renderLog;
    view->Delete();
  });
  const zqreal wBefore = zq::Sub(before.xX.upper, before.xX.lower), wAfter = zq::Sub(after.xX.upper, after.xX.lower);
  EXPECT_TRUE(fLT(&wAfter, &wBefore)) << "spread fingers zoom in";
  EXPECT_GT(pinched.underlays, scrolled.underlays) << "the pinched window is rendered";
}

}  // namespace
