/*
 * Feeds a numeric table from the view's formulas and keeps its cursor and the view's trace in
 * step. The table holds its own grating and row store and asks the owning view for names,
 * definitions and values. Control runs both ways: a cursor move passes through
 * CPlotUI::CTable::DoSetCursor, which sets the trace value and then moves the sketch, while the
 * Reposition methods place the rows about a value that comes from the tracing. The clipboard area
 * at the end narrows a selection to its two outer columns.
 */
#include "kit/plot/view/split_table.h"

#include <algorithm>

#include "kit/plot/view/sketch_2d.h"
#include "ui/gfx/theme.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"

namespace {

constexpr TStringID kStrMore = 0x657;
// Theme colours: the selection, and theme shade 2 (the caption's background).
constexpr int kColorSEL = 4, kColorShade2 = 3;

// MoreClicked gets the key first, and the chooser opens only when it returns false. The click
// counts as handled even without a table, where the warning is the only effect.
bool MoreClick(const TMenuItem *, long) {
  ABCPlotUI *view = ABCPlotUI::BaseThis();
  ABCPlotUI::ABCTable *table = view ? view->Table() : nullptr;
  if (!table) {
    CalcWarning();
    return true;
  }
  if (!table->MoreClicked() && !table->moreChoose.NewMenu(1, table)) CalcWarning();
  return true;
}

}  // namespace

const TGrating ABCPlotUI::ABCTable::stock_num_view{ZQ_0, ZQLit("0.1"), ZQ_2, ZQ_NaN, ZQ_NaN};
const TMenuItem ABCPlotUI::ABCTable::mi_more{nullptr, kStrMore, MoreClick, ChooserMenuItem};

Cbitmap::TDesktopPlan ABCPlotUI::ABCTable::PlanFor(const Cbitmap::TDesktopPlan &plan) {
  return {plan.x, plan.y, plan.width, plan.height, plan.flags | kPlanFlags};
}

ABCPlotUI::ABCTable::ABCTable(const CPlan &plan, ABCPlotUI &owner, const wchar_t *title)
    : ABCUnboundedNumView(plan, CRowSource{nullptr, nullptr}, title, 0),
      owner(owner),
      ownGrating(stock_num_view),
      ownTable{0, {}, nullptr, 0} {
  // The base constructor runs before ownGrating and ownTable exist, so it gets null pointers and
  // the real row source is set here, once both members are built.
  SetRowSource(CRowSource{&ownGrating, &ownTable});
  anchor = ownGrating.start;
}

void ABCPlotUI::ABCTable::DepColTitle(CTextBundle &b, long col) const {
  wchar_t name[16] = {};
  // The buffer starts zeroed and the search stops at its 16 characters, so a name without a
  // parenthesis stays whole. "Y1(X)" becomes "Y1".
  owner.EQLHS(name, 16, uint64_t(col), L"");
  // The name alone, without the parameters.
  if (wchar_t *open = std::find(name, name + 16, L'('); open < name + 16) *open = 0;
  b.scaffold.Paste(name);
}

void ABCPlotUI::ABCTable::DepColDefn(CTextBundle &b) const {
  const CFormulaDorm::TAccess *a = owner.Access();
  const CFormulaDorm &dorm = owner.Formulas();
  const long col = DepOf(cursorCol);
  // DepOf can give a column that is no formula's, such as the variable column, so the range is
  // checked before the dorm is asked.
  if (!a || !a->GetDefnText || col < 0 || uint64_t(col) >= dorm.MainCount()) return;
  // Paired formulas take two columns per group: column 5 is group 2, part 1. Unpaired ones have
  // one column per group and part 0.
  const bool paired = dorm.Paired();
  if (const wchar_t *text = a->GetDefnText(dorm.GroupSlot(paired ? col / 2 : col), paired ? col % 2 : 0))
    b.scaffold.Paste(text);
}

zqreal ABCPlotUI::ABCTable::DepColEval(long col, const CVals &vals, zqObj::CEvalAccel &accel) const {
  // A column outside the formulas gives NaN instead of reaching the evaluator.
  if (col < 0 || uint64_t(col) >= owner.FormulaCount()) return ZQ_NaN;
  return owner.Formulas().Eval(uint64_t(col), vals.x, accel);
}

void ABCPlotUI::ABCTable::BottomText(CTextBundle &b) const {
  const auto *view = dynamic_cast<const CPlotUI *>(&owner);
  // With a variable column, or an owner that is not a CPlotUI, the base class's line is used.
  if (HasVariableColumn() || !view) return ABCUnboundedNumView::BottomText(b);
  b.scaffold.Paste(view->GetVariableName());
  b.scaffold.Paste(L": ");
  b.WithAppendedStrung(b.x);
}

bool ABCPlotUI::ABCTable::BeginEditingBottom() {
  auto *view = dynamic_cast<CPlotUI *>(&owner);
  if (!view) return false;
  view->ShowGoto();
  return true;
}

CTableEdit::CClipboardArea *ABCPlotUI::ABCTable::GetClipboardArea() {
  auto *area = new CGiraffeClipboardArea(this);
  // An empty area has its ends crossed and must stay so: clamping top 0 and bottom -1 would turn
  // it into row 0. Only a real selection is cut to the rows and columns that exist.
  if (area->top <= area->bottom && area->left <= area->right) {
    const long lastRow = MaxRows() - 1, lastCol = MaxCols() - 1;
    area->top = std::clamp(area->top, 0L, lastRow);
    area->bottom = std::clamp(area->bottom, 0L, lastRow);
    area->left = std::clamp(area->left, 0L, lastCol);
    area->right = std::clamp(area->right, 0L, lastCol);
  }
  return area;
}

CTableEdit::CCellPresentation ABCPlotUI::ABCTable::PresentationFor(const CItem *item, long row, long col) const {
  CCellPresentation p = ABCUnboundedNumView::PresentationFor(item, row, col);
  // The mark is added only outside selection mode; while selecting, the base class's background
  // stands.
  if (!Selecting() && IsInCursor(row, col)) p.background = ThemeColour(kColorSEL);
  return p;
}

void ABCPlotUI::ABCTable::EraseArea(long x, long y, long w, long h) {
  if (w > 0 && h > 0) SetPixels(x, y, w, h, ThemeColour(kColorShade2));
}

void ABCPlotUI::ABCTable::FormulaChanged(uint64_t) {
  // The formula's number is not used: a change to one formula drops the widths and the layout of
  // the whole table.
  state &= ~(kStateWidthsSet | kStateLayoutValid);
  flags |= kRepaint;
}

void ABCPlotUI::ABCTable::ShowTracedEQ() {
  SetCursor(cursorRow, TracedColumn(), kFirstColumn | kCollapse);
  flags |= kRepaint;
}

bool ABCPlotUI::ABCTable::MoveCursorRows(long step) {
  const long row = cursorRow + step;
  // Rows below fixedRows are the header, so the cursor stops under it. A refused move leaves the
  // cursor where it was.
  if (row < fixedRows || row >= MaxRows()) return false;
  SetCursor(row, cursorCol, kCollapse);
  return true;
}

void ABCPlotUI::ABCTable::RepositionAround(const zqreal &value, bool atEnd) {
  const auto *view = dynamic_cast<const CPlotUI *>(&owner);
  const CPlotUI::CSketch *s = view ? view->Sketch2D() : nullptr;
  // The rows follow the sketch's step when there is a 2D sketch, so that one row matches one
  // tracing move; otherwise the table's own step is used.
  const zqreal step = s ? s->VStep() : ownGrating.step;
  ABCUnboundedNumView::RepositionAround(value, atEnd ? kAtBottom : kAtTop, step, TracedColumn());
}

// ---- CPlotUI::CTable ---------------------------------------------------------------------------

CPlotUI::CTable::CTable(const CPlan &plan, CPlotUI &owner) : ABCTable(plan, owner, owner.GetVariableName()) {}

void CPlotUI::CTable::Start() {
  CPlotUI &view = View();
  // With tracing off and no formulas there is nothing to trace, and the table keeps its starting
  // rows.
  if (!view.IsTracing()) {
    if (view.FormulaCount() == 0) return;
    view.State().flags |= TPlotState::Tracing;
  }
  ShowTracedEQ();
  RepositionAroundTracingValue(false);
}

void CPlotUI::CTable::RepositionAroundTracingValue(bool keep) {
  if (keep) return;
  CPlotUI &view = View();
  // Without a 2D sketch the step comes from the view's stored value, not from ownGrating as in
  // ABCTable::RepositionAround.
  const zqreal step = view.Sketch2D() ? view.Sketch2D()->VStep() : view.StoredVStep();
  ABCUnboundedNumView::RepositionAround(view.State().tracingValue, 0, step, TracedColumn());
}

bool CPlotUI::CTable::DoSetCursor(long row, long col, unsigned f) {
  // The base class moves the cursor first, because CurrentRowValue reads the row the cursor is on
  // now.
  const bool moved = ABCTable::DoSetCursor(row, col, f);
  CPlotUI &view = View();
  if (view.FormulaCount() == 0) return moved;
  const zqreal value = CurrentRowValue();
  // A move within the row, or onto the row of the traced value, ends here and leaves trace and
  // sketch alone.
  if (fEQ(&value, &view.State().tracingValue)) return moved;
  // A value the trace cannot take gives a warning, but the cursor stays on its new row. The result
  // reports the table's move, not the trace's.
  if (!view.CanSetTraceTo(value)) {
    CalcWarning();
    return moved;
  }
  // The value has to be set before the sketch jumps, since the jump goes to the trace.
  view.SetV(value);
  if (CPlotUI::CSketch *s = view.Sketch2D()) s->JumpToTrace();
  return moved;
}

// ---- The clipboard area -------------------------------------------------------------------------

bool ABCPlotUI::ABCTable::CGiraffeClipboardArea::Contains(long row, long col) const {
  // With left 1 and right 4, columns 2 and 3 are not part of the area.
  if (col != left && col != right) return false;
  if (row < view->fixedRows) return headerLeft <= headerRight && col >= headerLeft && col <= headerRight;
  return row >= top && row <= bottom && col >= left && col <= right;
}

bool ABCPlotUI::ABCTable::CGiraffeClipboardArea::ToTable(long &row, long &col) const {
  // Turns a position in the copy into one in the table, changing both arguments in place. With a
  // header and top 5, row 0 stays 0 and row 1 becomes 5; without a header row 0 becomes 5.
  col = col == 0 ? left : right;
  if (headerLeft <= headerRight) {
    if (row == 0) return Contains(0, col);
    row -= 1;
  }
  row += top;
  return Contains(row, col);
}

long ABCPlotUI::ABCTable::CGiraffeClipboardArea::ColCount() const {
  // Left 1 and right 4 give 2, a single column gives 1 and crossed ends give 0.
  return right < left ? 0 : std::min(right - left + 1, 2L);
}
