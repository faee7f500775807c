// The Implicit plot's interval work: one cell of a relation evaluated, and relations carved out of
// the default window (320 by 218 pixels) to level 40 (squares of two pixels decided) and to the end;
// the trace's search for the intersection of two circles; the boundary crossings of one table row;
// a gallery room of example 28 refined to level 40, and one slide step of the gallery drawn; a full
// redraw of the Numeric view's In/Out table of three relations, beside the Function table's.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "apps/implicit/carve/mine.h"
#include "apps/implicit/gallery/gallery.h"
#include "kit/numview/base_num.h"
#include "apps/implicit/interval/compiled.h"
#include "apps/implicit/interval/crest.h"
#include "apps/implicit/num/steppers.h"
#include "apps/implicit/num/imp_num_view.h"
#include "apps/implicit/trace/snap.h"
#include "bench/numview_peers.h"
#include "decimal/convert.h"
#include "decimal/zq.h"
#include "objects/core/object.h"
#include "runtime/clock.h"
#include "runtime/fontstream.h"
#include "tests/support/build_paths.h"
#include "tests/support/calc_state.h"
#include "tests/support/graphing_app_session.h"
#include "ui/events/key_codes.h"
#include "ui/events/message_queue.h"
#include "ui/events/timers.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/window_hooks.h"

namespace {

struct TRelation {
  explicit TRelation(const wchar_t *text)
      : object(TZQObj::Parse(text, nullptr, nullptr, nullptr, nullptr, false, true)),
        compiled((object->IncRef(), object), false),
        crest(compiled) {}
  ~TRelation() { TZQObj::Release(object); }
  TZQObj *object;
  CCompiled compiled;
  CCrest crest;
};

void BM_ImplicitCellEvaluation(benchmark::State &state) {
  TRelation r(L"X^2+Y^2<4");
  double x = -3;
  for (auto _ : state) {
    r.crest.SetX({x, x + 0.1});
    r.crest.SetY({0.5, 0.6});
    benchmark::DoNotOptimize(r.crest.Evaluate());
    x = x > 3 ? -3 : x + 0.01;
  }
  state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_ImplicitCellEvaluation);

// Carves the relation until the top level left is at most `until` (0: the end).
void Carve(benchmark::State &state, const wchar_t *text, int until) {
  TRelation r(text);
  TInterval xl, xh, yl, yh;
  xl.SetTo(ZQLit("-15.9"));
  xh.SetTo(ZQLit("15.9"));
  yl.SetTo(ZQLit("-10.9"));
  yh.SetTo(ZQLit("10.9"));
  CGrid grid;
  grid.x.InitLinear(xl, xh, 320, false);
  grid.y.InitLinear(yl, yh, 218, true);
  COnion onion;
  onion.Resize(320, 218, 1);
  for (auto _ : state) {
    CMine mine;
    mine.Start({&r.crest}, &onion, &grid);
    while (mine.TopLevel() > until) mine.Chisel(0);
    benchmark::DoNotOptimize(onion.Skin(0).SetCount());
  }
}
void BM_ImplicitCircleToLevel40(benchmark::State &state) { Carve(state, L"X^2+Y^2=100", 40); }
void BM_ImplicitCircleToEnd(benchmark::State &state) { Carve(state, L"X^2+Y^2=100", 0); }
void BM_ImplicitSinCosToEnd(benchmark::State &state) { Carve(state, L"SIN(X)=COS(Y)", 0); }
BENCHMARK(BM_ImplicitCircleToLevel40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImplicitCircleToEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImplicitSinCosToEnd)->Unit(benchmark::kMillisecond)->Iterations(1);

std::unique_ptr<CCompiled> Compiled(const wchar_t *text) {
  TZQObj *object = TZQObj::Parse(text, nullptr, nullptr, nullptr, nullptr, false, true);
  object->IncRef();
  auto compiled = std::make_unique<CCompiled>(object, false);
  TZQObj::Release(object);
  return compiled;
}

zqreal Real(double v) {
  zqreal r;
  fDoubleToZQ(v, &r);
  return r;
}

// The intersection of X^2+Y^2=4 and (X-1)^2+Y^2=4 nearest (0.4, 1.8) over the default window, the
// whole search as one idle call would run it.
void BM_ImplicitSnapToTwoCirclesMeeting(benchmark::State &state) {
  const TDRect window{{ZQLit("-15.9"), ZQLit("15.9")}, {ZQLit("-10.9"), ZQLit("10.9")}};
  const auto param = CImplicitPlotUI::CTracingParam::For(0x801, 0, CImplicitPlotUI::CTracingParam::Free);
  for (auto _ : state) {
    CImplicitPlotUI::CPlaneSnap snap(param, Compiled(L"X^2+Y^2=4"), Compiled(L"(X-1)^2+Y^2=4"));
    snap.target = {Real(0.4), Real(1.8)};
    snap.StartSnap(window, 320, 220);
    while (!snap.SnapOne()) {
    }
    TPix_ZQ_Real best;
    benchmark::DoNotOptimize(snap.BestPoint(best));
  }
}
BENCHMARK(BM_ImplicitSnapToTwoCirclesMeeting)->Unit(benchmark::kMillisecond);

// The boundary crossings of X^2+Y^2=4 along the row x = 0 across the default window's y range, by
// the table's rule: a cell the relation decides is passed, an undecided one halved down to the
// smallest step, where its midpoint is a crossing and the scan skips on.
void BM_ImplicitBoundaryRow(benchmark::State &state) {
  auto compiled = Compiled(L"X^2+Y^2=4");
  CCrest crest(*compiled);
  TInterval row;
  row.SetTo(ZQ_0);
  for (auto _ : state) {
    Implicit::CStepper stepper;
    stepper.StepAcross(ZQLit("-10.9"), ZQLit("10.9"));
    long crossings = 0;
    while (!stepper.Over() && crossings < 10) {
      crest.SetX(row);
      if (stepper.Evaluate(crest, true) != CCrest::Maybe) {
        stepper.Advance();
      } else if (!stepper.HalveStep()) {
        ++crossings;
        stepper.Skip();
      }
    }
    if (crossings != 2) state.SkipWithError("the row x = 0 crosses the circle twice");
    benchmark::DoNotOptimize(crossings);
  }
}
BENCHMARK(BM_ImplicitBoundaryRow)->Unit(benchmark::kMillisecond);

// A room of the gallery: example 28's ten layers read, compiled and refined to level 40.
void BM_ImplicitGalleryRoomToLevel40(benchmark::State &state) {
  CTestCalcState calc;
  for (auto _ : state) {
    Implicit::CGallery::CRoom::COnion onion(27, Implicit::CGallery::kRoomWidth, Implicit::CGallery::kRoomHeight);
    while (onion.Mine().TopLevel() > 40) onion.Mine().Chisel(0);
    benchmark::DoNotOptimize(onion.Skins().Skin(0).SetCount());
  }
}
BENCHMARK(BM_ImplicitGalleryRoomToLevel40)->Unit(benchmark::kMillisecond);

// One step of a slide: the strip scrolled 16 pixels and drawn (a room that comes into view is
// built then, as in a real slide).
void BM_ImplicitGallerySlideStep(benchmark::State &state) {
  CTestCalcState calc;
  char const *folders[] = {buildpaths::kFontsBuildDir};
  FontSetSearchPaths(folders, 1);
  CTimers timers{KeldaGetNow};
  CMessageQueue queue;
  Timerss = &timers;
  MessageQueue = &queue;
  auto *desktop = new CDesktop(320, 240);
  auto *bar = new Cmenu();
  WindowHooks.menuBar = bar;
  auto *gallery = new Implicit::CGallery();
  desktop->DoDraw();
  for (auto _ : state) {
    gallery->Pan(-16);
    desktop->DoDraw();
  }
  delete gallery;
  delete bar;
  WindowHooks.menuBar = nullptr;
  delete desktop;
  MessageQueue = nullptr;
  Timerss = nullptr;
}
BENCHMARK(BM_ImplicitGallerySlideStep)->Unit(benchmark::kMillisecond);

// The Numeric view of three checked relations in its In/Out form (the table of (x, y) rows telling
// where each relation holds), 30 rows of it redrawn in full, page by page, on the calculator's
// thread; "rows" counts the data rows drawn.
void BM_ImplicitInOutRedraw(benchmark::State &state) {
  char const *folders[] = {buildpaths::kFontsBuildDir};
  FontSetSearchPaths(folders, 1);
  CCalcFolder folder;
  CCalcHarness harness;
  graphingapp::StartAppOfType(harness, 17);
  const wchar_t *const relations[] = {L"X^2+Y^2<4", L"Y>SIN(X)", L"X*Y=1"};
  for (int n = 1; n <= 3; ++n) {
    graphingapp::Value(harness, L"V" + std::to_wstring(n) + L":=\"" + relations[n - 1] + L"\"");
    graphingapp::Value(harness, L"CHECK(" + std::to_wstring(n) + L")");
  }
  harness.PostKey(K_Num);
  harness.WaitIdle();
  harness.RunOnCalc([&](CCalc &) {
    auto *view = dynamic_cast<Implicit::CAffNumView_Off *>(BaseNum::Current());
    if (view == nullptr || view->NumDepCols() != 3) {
      state.SkipWithError("the In/Out table of three relations did not open");
      return;
    }
    // The data rows a page shows, the title row left out.
    long page = 0, last = -1;
    for (long y = 0; y < view->height; ++y) {
      long row = -1, col = -1;
      if (view->GetTablePosition(4, y, row, col) && row > 0 && row != last) ++page;
      if (row >= 0) last = row;
    }
    if (page <= 0) {
      state.SkipWithError("the table shows no rows");
      return;
    }
    // Pages drawn in full until 30 rows are: the cursor moved onto each page's last row, then back
    // to the first row.
    const long pages = (30 + page - 1) / page;
    for (auto _ : state) {
      for (long p = 1; p <= pages; ++p) {
        view->SetCursor(p == pages ? 1 : (p + 1) * page, 1, CTableEdit::kCollapse);
        view->flags |= Cwindow::kRepaint;
        view->Draw();
      }
    }
    state.counters["rows"] = double(pages * page);
  });
  // The view closed before the calculator goes, so that the next run opens its own.
  harness.PostKey(K_Home);
  harness.WaitIdle();
}
BENCHMARK(BM_ImplicitInOutRedraw)->Unit(benchmark::kMillisecond);

// The peer of the In/Out redraw.
BENCHMARK(numbench::BM_FullRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
