// The seams of the plot engine that other apps plug into: a Fcn tool row a view registers, the
// renderer a sketch draws through, and the hooks of tracing, Go To and the cooperative action.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "plot/view/plot_menus.h"
#include "plot/xy/fx_plot_ui.h"
#include "runtime/resfile.h"
#include "tests/support/harness.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"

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

}  // namespace
