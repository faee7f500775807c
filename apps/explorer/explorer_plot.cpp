// The Explorer's Plot view: its layout, its sidebar, its definition check and its popup.
#include "apps/explorer/explorer_plot.h"

#include "decimal/realtext.h"
#include "objects/eval/calc_state.h"
#include "kit/plot/recog/recog.h"
#include "kit/plot/view/autoscale.h"
#include "kit/plot/view/caption.h"
#include "kit/plot/view/split_layout.h"
#include "ui/events/key_codes.h"
#include "ui/windows/window_hooks.h"

namespace {

using TData = TExplorerData;
using TPlot = ExplorerConstantsAndTypes::Plot;

// One bit per form, so a family's set is an OR of bits; form 3 gives 8. A form number must stay
// below 64.
constexpr uint64_t FormBit(int32_t form) { return uint64_t(1) << form; }
// The forms each family accepts; the cubic family accepts any definition.
constexpr uint64_t AcceptedForms[TPlot::MethodCount] = {
    FormBit(CRecog::FormLine) | FormBit(CRecog::FormLineRoot),
    FormBit(CRecog::FormVertex) | FormBit(CRecog::FormStandard) | FormBit(CRecog::FormFactored),
    ~uint64_t(0),
    FormBit(CRecog::FormExpE) | FormBit(CRecog::FormExp10) | FormBit(CRecog::FormPower),
    FormBit(CRecog::FormLn) | FormBit(CRecog::FormLog),
    FormBit(CRecog::FormSin) | FormBit(CRecog::FormCos) | FormBit(CRecog::FormSinPeriod) |
        FormBit(CRecog::FormCosPeriod),
};

bool VariationTableClick(const TMenuItem *, long) {
  Explorer::ShowVariationTable();
  return true;
}
const TMenuItem mi_variation_table{nullptr, 0x613, VariationTableClick, nullptr};

}  // namespace

CExplorerPlotUI::CExplorerPlotUI(TExplorerData &data) : data(data) {}

// The sidebar holds a reference to this view, so it is deleted while the view is still whole. Both
// pointers are null until the subwindows are made, and deleting null does nothing.
CExplorerPlotUI::~CExplorerPlotUI() {
  delete sidebar;
  sidebar = nullptr;
  delete sideDivider;
  sideDivider = nullptr;
}

ABCAutoscale *CExplorerPlotUI::NewAutoscale() { return new ABCFXAutoscale(*this); }

ABCPopupDefn *CExplorerPlotUI::NewPopupDefn(bool forSculpting) { return new CExplorerPopupDefn(*this, forSculpting); }

bool CExplorerPlotUI::NewDefnIsOK(const TZQObj *object) const {
  const uint64_t accepted = AcceptedForms[data.Method()];
  // The full mask skips the recogniser altogether, so for the cubic family even a null object is
  // accepted. For the others null is refused with the warning.
  if (accepted == ~uint64_t(0)) return true;
  // One shared form is enough: a quadratic passes if it can be written in vertex form, even when
  // its other forms are not in the mask.
  if (object != nullptr && CRecog::CForms(object).IncludesAnyOf(accepted)) return true;
  CalcWarning();
  return false;
}

void CExplorerPlotUI::FormulaChanged(uint64_t n) {
  CFXPlotUI::FormulaChanged(n);
  if (sidebar != nullptr) {
    // Emptying the values forces a new computation even if the key compares equal, and the repaint
    // flag keeps Draw from skipping.
    sidebar->Forget();
    sidebar->flags |= Cwindow::kRepaint;
  }
}

void CExplorerPlotUI::Start_CreateSubwindows(uint32_t) {
  sketch = NewSketch(SketchPlan);
  // The columns meet without a gap: sketch 0 to 200, divider 201 to 203, sidebar 204 to 319. The
  // divider is 219 high, 48 more than its neighbours.
  sideDivider = NewDivWindow(DividerPlan, true);
  {
    Cbitmap::CPlan plan(SidebarPlan);
    sidebar = new CSidebar(plan, *this);
  }
  SetNewCaption();
  ShowCaption();
  min_menu.Set();
}

CExplorerPlotUI::CSidebar::CSidebar(const CPlan &plan, CExplorerPlotUI &view)
    : CTableEdit(plan, 0, 0, 0, 1, 3), view(view) {
  flags |= kReadOnly | kNoBottomLine | kEmbedded;
  // The keys stay with the sketch: no cursor shows in the sidebar.
  options |= kOptCursorOnlyFocused;
}

// Two rows for each value, its label and the value itself: the quadratic family has 4 values and
// so 8 rows.
long CExplorerPlotUI::CSidebar::MaxRows() const { return 2 * TPlot::GetTypeSize(view.Data().plot.method); }

// Gathers what the values and their printed form depend on. Anything new that can change a value
// belongs in this key, or the sidebar would keep showing the old one. The separators are compared
// as pointers, not as text.
CExplorerPlotUI::CSidebar::TValuesKey CExplorerPlotUI::CSidebar::CurrentKey() const {
  TValuesKey now;
  now.method = view.Data().plot.method;
  const wchar_t *text = view.Data().symb.FormulaText(0, 0, true);
  now.definition = text != nullptr ? text : L"";
  now.angle = long(CalcAngleMode());
  const TNumberModes modes = CurrentNumberModes();
  now.decimalSeparator = modes.decimalSeparator;
  now.argumentSeparator = modes.argumentSeparator;
  now.displayMode = modes.displayMode;
  now.displayPrecision = modes.displayPrecision;
  return now;
}

// Fills the whole family's cache at once when the key has changed or Forget has emptied it. The
// returned pointer belongs to the cache and holds only until the next clear.
const TZQObj *CExplorerPlotUI::CSidebar::Value(long item) const {
  TValuesKey now = CurrentKey();
  if (values.empty() || !(now == key)) {
    values.clear();
    key = std::move(now);
    const long count = TPlot::GetTypeSize(view.Data().plot.method);
    // SolveNumItem takes a sidebar row, not an item number, and values lie on odd rows: items 0,
    // 1, 2 are rows 1, 3, 5.
    for (long k = 0; k < count; ++k) values.emplace_back(Explorer::SolveNumItem(view, 2 * k + 1));
  }
  return item >= 0 && item < long(values.size()) ? values[size_t(item)].Get() : nullptr;
}

void CExplorerPlotUI::CSidebar::DoDraw() {
  // The flag is raised before the base class draws, so that the test in Draw can see it.
  if (coverWatch.Uncovered(*this)) flags |= kRepaint;
  CTableEdit::DoDraw();
}

bool CExplorerPlotUI::CSidebar::Draw() {
  // Skips painting only if it has painted before, no repaint is asked for and the cached values
  // still match. The test builds a key but never calls the CAS.
  if (painted && !(flags & kRepaint) && !values.empty() && CurrentKey() == key) return true;
  painted = true;
  return CTableEdit::Draw();
}

// Even rows are labels and odd rows values, so row 5 shows value 2. A row or column outside the
// table gives null.
CTableEdit::CItem *CExplorerPlotUI::CSidebar::GetCell(long row, long col) const {
  if (row < 0 || row >= MaxRows() || col != 0) return nullptr;
  if (row % 2 == 0) {
    const std::wstring label = Explorer::SolveNumLabel(view.Data(), row);
    return CItem::OfText(label.c_str());
  }
  const TZQObj *value = Value(row / 2);
  if (value == nullptr) return nullptr;
  CItem *item = CItem::OfObject(value);
  // "--" and the vertex show as text, without quotes.
  if (item != nullptr) item->flags |= kStringAsText;
  return item;
}

void CExplorerPlotUI::CExplorerPopupDefn::Reset() {
  // The data is reset before the view is set, so that the new Plot view starts from the restored
  // definition and window.
  if (TData *d = TData::Current()) d->ResetToMethodDefault();
  if (WindowHooks.calc.setAppView != nullptr) WindowHooks.calc.setAppView(kViewPlot, L"Plot", false);
}

bool CExplorerPlotUI::CExplorerPopupDefn::HandleDefnKey(long key) {
  if (key == K_Esc || key == K_On || key == KS_Esc) {
    // The Plot view starts again with a popup of its own: this one is gone with the old view.
    Reset();
    return true;
  }
  return CXPopupDefn::HandleDefnKey(key);
}

// The menu keeps the item's address, which is why the item is a constant at file level and not a
// local.
void CExplorerPlotUI::CExplorerPopupDefn::DefnMenuHook(TMenuStructure &menu) { menu.items[1] = &mi_variation_table; }

// The soft keys stay empty: the popup holds the view's work.
const ABCPlotUI::TMenus Explorer::PlotMenus = {{
    {{&MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull}, 0x8000, nullptr},
    {{&MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull}, 0x8000, nullptr},
}};
