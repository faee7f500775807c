// The layouts of a Plot view: the full sketch, or a split of the screen into a half-width sketch
// and, beyond a patterned divider, a detail sketch (Plot-Detail) or a table of the formulas
// (Plot-Table).
#include "kit/plot/view/caption.h"
#include "kit/plot/view/plot_ui.h"
#include "kit/plot/view/sketch_base.h"
#include "kit/plot/view/split_layout.h"
#include "kit/plot/view/split_table.h"
#include "ui/windows/window_hooks.h"

using namespace SplitLayout;

namespace {

constexpr TStringID kStrCopy = 0xE;

// Takes the plot from the detail sketch. With no view, or a view without a detail sketch, it warns
// instead, and it returns true either way.
bool CopyPlotClick(const TMenuItem *, long) {
  ABCPlotUI *view = ABCPlotUI::BaseThis();
  if (ABCPlotUI::ABCSketch *d = view ? view->BaseDetail() : nullptr)
    d->CopyPlot();
  else
    CalcWarning();
  return true;
}

}  // namespace

const TMenuItem mi_copy_plot{nullptr, kStrCopy, CopyPlotClick, nullptr};

CPatWindow *ABCPlotUI::NewDivWindow(const Cbitmap::TDesktopPlan &plan, bool forTable) {
  return NewDivider(plan, forTable);
}

// Builds the windows of the layout found in the start flags. The members a layout doesn't need
// stay null, and later code tests them for null to tell the layouts apart.
void ABCPlotUI::Start_CreateSubwindows(uint32_t startFlags) {
  const TLayout layout = LayoutOf(startFlags);
  switch (layout) {
    case LayoutDetail:
      divider = NewDivWindow(MyPlotDetailDivPlan, false);
      sketch = NewSketch(MyPanoramicSketchPlan);
      detail = NewSketch(MyDetailSketchPlan);
      break;
    case LayoutTable:
      divider = NewDivWindow(MyPlotTableDivPlan, true);
      sketch = NewSketch(MyPlotTableSketchPlan);
      table = NewTable(MyTablePlan);
      break;
    case LayoutFull:
      sketch = NewSketch(MySketchPlan);
      break;
  }
  // The caption has to exist before the branches below: ShowCaption returns at once when it is
  // null.
  SetNewCaption();
  // The table layout opens with the full menu, which hides the new caption; the others open with
  // the caption and the minimal menu.
  if (layout == LayoutTable) {
    if (caption) caption->flags &= ~ABCCaption::ShowDefinition;
    MaximizeMenu();
  } else {
    ShowCaption();
    min_menu.Set();
  }
}

// In Plot-Detail each sketch gives the other; without a detail sketch the main one gives null.
ABCPlotUI::ABCSketch *ABCPlotUI::OtherSketch(const ABCSketch *s) const {
  if (s == sketch) return detail;
  return s == detail ? sketch : nullptr;
}

void ABCPlotUI::CopyTableSelection() {
  if (table)
    table->CopyCurrentAreaToClipboard();
  else
    CalcWarning();
}

void CPlotUI::UpdateTable(bool keep) {
  if (table) table->RepositionAroundTracingValue(keep);
}
