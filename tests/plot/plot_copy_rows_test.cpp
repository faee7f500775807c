// The Plot view's services without a screen: the animation's phases and periods for each set of
// flags, the stripe masks of the crosshair marks, and the rows of the copy chooser for views with
// and without a trace row or a split table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/plot/xy/fx_plot_ui.h"
#include "kit/plot/view/plot_menus.h"
#include "kit/plot/sketch/sketch.h"

namespace {

// A 2D view with no windows; the trace row, the split table and the copies are recorded.
class CRowsView : public CPlotUI {
 public:
  const TGrapherData &GrapherData() const override { return data; }
  THelpID HelpID() const override { return 0; }
  void DrawPlots(CSketchPlotter &) override {}
  const wchar_t *GetVariableName() const override { return L"T"; }
  const wchar_t *TracedVariableName() const override { return GetVariableName(); }
  TRange<zqreal> StoredVRange() const override { return {ZQ_0, ZQ_1}; }
  zqreal StoredVStep() const override { return ZQ_1; }
  bool HasSplitTable() const override { return table; }
  void CopyTableSelection() override { copied.push_back(L"table"); }
  void Copy_Trace_OK(long i) override { copied.push_back(L"trace " + std::to_wstring(i)); }
  void Copy_Strike_OK(long i) override { copied.push_back(L"strike " + std::to_wstring(i)); }

  TGrapherData data{};
  bool table = false;
  std::vector<std::wstring> copied;

 protected:
  CPlotSketch *NewSketch(const Cbitmap::TDesktopPlan &) override { return nullptr; }
};

class CFXRowsView : public CFXPlotUI {
 public:
  const TGrapherData &GrapherData() const override { return data; }
  THelpID HelpID() const override { return 0; }
  void DrawPlots(CSketchPlotter &) override {}
  TGrapherData data{};

 protected:
  CPlotSketch *NewSketch(const Cbitmap::TDesktopPlan &) override { return nullptr; }
};

}  // namespace

TEST(PlotAnimation, FlagsChooseThePeriodAndThePhaseStep) {
  struct TCase {
    uint64_t flags;
    unsigned period;
    std::vector<uint64_t> phases;  // after each of the first steps
  };
  const TCase cases[] = {
      // The first step only sets the pace; the marks and the caption go one phase at a time.
      {ABCPlotUI::CAnim::Crosshair, 166, {0, 1, 2, 3, 4, 5, 0, 1}},
      {ABCPlotUI::CAnim::CaptionSteps, 166, {0, 1, 2, 3, 4, 5, 0}},
      // The blinking cursor alternates between phases 0 and 3.
      {ABCPlotUI::CAnim::Blink, 498, {0, 3, 0, 3}},
      // The marks win over the blink.
      {ABCPlotUI::CAnim::Blink | ABCPlotUI::CAnim::Crosshair, 166, {0, 1, 2, 3}},
      {0, 0, {0, 0}},
  };
  for (const TCase &c : cases) {
    CFXRowsView view;
    view.Anim().flags = c.flags;
    for (size_t i = 0; i < c.phases.size(); ++i) {
      EXPECT_EQ(view.ABCPlotUI::Animate(), c.period) << c.flags << " step " << i;
      EXPECT_EQ(view.Anim().phase, c.phases[i]) << c.flags << " step " << i;
    }
    // Without a sketch that has the keys the 2D view does not animate.
    EXPECT_EQ(view.Animate(), 0u);
  }
}

TEST(PlotAnimation, StripesMoveOneStepAPhase) {
  const unsigned long masks[6] = {07, 016, 034, 070, 0161, 0343};
  for (uint64_t p = 0; p < 6; ++p) {
    EXPECT_EQ(CPlotSketch::BarberpoleMask(p), masks[p]) << p;
    // Three stripes of six on, turned by one diagonal each phase.
    const unsigned long m = CPlotSketch::BarberpoleMask(p) & 63;
    EXPECT_EQ(__builtin_popcountl(m), 3) << p;
    EXPECT_EQ(((m << 1) | (m >> 5)) & 63, CPlotSketch::BarberpoleMask((p + 1) % 6) & 63) << p;
  }
}

TEST(PlotCopyRows, RowsFollowTheTraceRowTheStrikeRowsAndTheTable) {
  struct TCase {
    bool fx, table;
    long rows;
    std::vector<std::wstring> texts;  // rows 9 on
  };
  const TCase cases[] = {
      // A view whose trace variable is the strike x has no trace row.
      {true, false, 11, {L"X", L"Y"}},
      {false, false, 12, {L"T", L"X", L"Y"}},
      {false, true, 13, {L"T", L"X", L"Y", L"<selection>"}},
  };
  for (const TCase &c : cases) {
    CRowsView rows;
    CFXRowsView fx;
    rows.table = c.table;
    ABCPlotUI &view = c.fx ? static_cast<ABCPlotUI &>(fx) : rows;
    ASSERT_EQ(view.Copy_NumItems(), c.rows);
    for (size_t i = 0; i < c.texts.size(); ++i) {
      const std::wstring text = view.Copy_ItemText(long(9 + i));
      // The table's row takes its text from the string table.
      if (c.texts[i] != L"<selection>") {
        EXPECT_EQ(text, c.texts[i]) << i;
      }
    }
    EXPECT_EQ(std::wstring(view.Copy_ItemText(c.rows)), L"") << "past the rows";
  }
  CRowsView view;
  view.table = true;
  for (long row = 9; row <= 13; ++row) view.Copy_OK(row);
  const std::vector<std::wstring> copied = {L"trace 0", L"strike 0", L"strike 1", L"table"};
  EXPECT_EQ(view.copied, copied) << "a row past the last does nothing";
}
