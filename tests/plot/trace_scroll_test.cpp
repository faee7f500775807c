// The trace of a Function plot carried past the edges of the window: the arrow keys and Go To
// scroll the chart so that the traced point stays on it, the new window is the app's, and the
// columns it uncovers show the graph; a zoom places the trace on the window asked for instead.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/function/function_app.h"
#include "calc/core/calc.h"
#include "decimal/convert.h"
#include "decimal/zq.h"
#include "kit/plot/sketch/sketch.h"
#include "kit/plot/view/plot_ui.h"
#include "objects/core/object.h"
#include "objects/language/eval_text.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_entries.h"
#include "tests/support/plot_session.h"
#include "ui/events/key_codes.h"

namespace {

constexpr unsigned kF1Blue = 0x0000FF;

// All the digits, with a plain minus sign.
std::wstring Printed(const zqreal &v) {
  wchar_t *text = ExactlyStrung(v);
  std::wstring s = text ? text : L"";
  std::free(text);
  for (wchar_t &c : s)
    if (c == L'\u2212') c = L'-';
  return s;
}

struct TSeen {
  std::wstring value, xmin, xmax;
  long column = -1;
  // Columns of the sketch's edges whose pixels show no part of SIN(X) near its row.
  std::vector<long> missing;
};

// The trace, the app's window and, along both edges of the sketch, whether each column of the
// rendered chart (the picture under the cursor) shows the sine near the row the chart gives it.
TSeen See(CCalcHarness &h) {
  TSeen seen;
  plotsession::OnView(h, [&](CPlotUI &view, CPlotSketch &sketch) {
    seen.value = Printed(view.State().tracingValue);
    seen.column = sketch.Cursor().x;
    const TDRect &r = view.GrapherData().r;
    seen.xmin = Printed(r.xX.lower);
    seen.xmax = Printed(r.xX.upper);
    const Cbitmap &picture = sketch.Picture();
    for (long c : {0L, 1L, 2L, 3L, sketch.width - 4, sketch.width - 3, sketch.width - 2, sketch.width - 1}) {
      const zqreal x = sketch.ColumnValue(c);
      zqreal y;
      fDoubleToZQ(std::sin(ZQRealToDouble(&x)), &y);
      const long row = sketch.Mapping().MapToPix(x, y).y;
      bool found = false;
      for (long r = row - 2; r <= row + 2; ++r)
        if (r >= 0 && r < sketch.height && (picture.LowLevelGetPixel(c, r) & 0xFFFFFF) == kF1Blue) found = true;
      if (!found) seen.missing.push_back(c);
    }
  });
  return seen;
}

void Keys(CCalcHarness &h, long key, int count) {
  for (int i = 0; i < count; ++i) h.PostKey(key);
  h.WaitIdle();
}

}  // namespace

// From the default window (-15.9 to 15.9, 0.1 a column, the left column at -16) the trace runs
// past an edge: each step is one column more, the chart follows it by a column and the app's
// window with it.
TEST(TraceScroll, ArrowsPastAnEdgeScrollTheChartByTheStep) {
  struct Case {
    const char *name;
    zqreal start;
    long key, presses;
    long back;  // presses of the other arrow afterwards
    const wchar_t *value;
    long column;
    const wchar_t *xmin, *xmax;
  };
  const Case cases[] = {
      {"right past the edge", ZQLit("15.8"), K_Right, 6, 0, L"16.4", 319, L"-15.4", L"16.4"},
      {"left past the edge", ZQLit("-15.8"), K_Left, 6, 0, L"-16.4", 0, L"-16.3", L"15.5"},
      {"back from the right edge", ZQLit("15.8"), K_Right, 6, 2, L"16.2", 317, L"-15.4", L"16.4"},
      {"up to the edge only", ZQLit("15.8"), K_Right, 1, 0, L"15.9", 319, L"-15.9", L"15.9"},
  };
  for (const Case &c : cases) {
    CCalcFolder folder;
    CCalcHarness h;
    // The first entry starts the trace afresh; the value set at Home holds for the next one.
    plotsession::PlotF1(h, L"SIN(X)");
    h.PostKey(K_Home);
    h.WaitIdle();
    h.RunOnCalc([&](CCalc &calc) { calc.plotState.tracingValue = c.start; });
    h.PostKey(K_Plot);
    h.WaitIdle();
    Keys(h, c.key, int(c.presses));
    Keys(h, c.key == long(K_Right) ? long(K_Left) : long(K_Right), int(c.back));
    const TSeen seen = See(h);
    EXPECT_EQ(seen.value, c.value) << c.name;
    EXPECT_EQ(seen.column, c.column) << c.name;
    EXPECT_EQ(seen.xmin, c.xmin) << c.name;
    EXPECT_EQ(seen.xmax, c.xmax) << c.name;
    EXPECT_TRUE(seen.missing.empty()) << c.name << ": the sine is missing from column " << seen.missing.front();
    h.PostKey(K_Home);
    h.WaitIdle();
    EXPECT_EQ(homeentry::Eval(h, L"Xmax"), std::wstring(c.xmax)) << c.name;
  }
}

// Go To a value beyond the window brings the chart to it (the value at the edge of its side: the
// left column lies one step before Xmin); one inside leaves the chart where it is. The next step
// goes on from the value.
TEST(TraceScroll, GoToBeyondTheWindowScrollsToTheValue) {
  struct Case {
    zqreal typed;
    const wchar_t *value;
    long column;
    const wchar_t *xmin, *xmax;
    const wchar_t *next;  // the value after one Right
  };
  const Case cases[] = {
      {ZQLit("100"), L"100", 319, L"68.2", L"100", L"100.1"},
      {ZQLit("-100"), L"-100", 0, L"-99.9", L"-68.1", L"-99.9"},
      {ZQLit("2"), L"2", 180, L"-15.9", L"15.9", L"2.1"},
  };
  for (const Case &c : cases) {
    CCalcFolder folder;
    CCalcHarness h;
    plotsession::PlotF1(h, L"SIN(X)");
    // The value as the Go To dialog hands it over.
    plotsession::OnView(h, [&](CPlotUI &view, CPlotSketch &) { view.Goto(c.typed); });
    h.WaitIdle();
    const TSeen seen = See(h);
    EXPECT_EQ(seen.value, c.value) << c.value;
    EXPECT_EQ(seen.column, c.column) << c.value;
    EXPECT_EQ(seen.xmin, c.xmin) << c.value;
    EXPECT_EQ(seen.xmax, c.xmax) << c.value;
    EXPECT_TRUE(seen.missing.empty()) << c.value << ": the sine is missing from column " << seen.missing.front();
    Keys(h, K_Right, 1);
    EXPECT_EQ(See(h).value, c.next) << c.value;
  }
}
