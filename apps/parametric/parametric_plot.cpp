/*
 * Handles plots of curves given as pairs of formulas, X at an even index and Y at the odd one
 * after it, both evaluated at T. A point on the screen goes through the sketch's TableValueFor to
 * ParameterNear, which searches for the T whose curve point is closest in pixels; SnapToTrace goes
 * the other way, from T to the strike point. The search overwrites the bindery's first cell as it
 * evaluates. The table code widens a one-cell copy to its whole pair and can put T in front.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cwchar>

#include "kit/formula/napier.h"
#include "kit/curve/graphing_views.h"
#include "apps/parametric/parametric_plot_ui.h"
#include "decimal/constants.h"
#include "decimal/strscaff.h"
#include "decimal/zq.h"
#include "objects/core/buildins.h"
#include "kit/plot/view/split_layout.h"
#include "kit/plot/view/split_table.h"

namespace {

// A search ends once it holds a point within 0.1 pixel of the target.
constexpr zqreal kCloseEnough = ZQLit("0.01");
constexpr zqreal kSlowRound = ZQLit("0.8");
constexpr long kRounds = 4;

zqreal EvalAt(CFormulaBindery &bindery, zqObj::CEvalAccel &accel, const zqObj &f, const zqreal &t) {
  bindery.cell1.Set(t);
  return accel.Eval(f);
}

// The state of the nearest-parameter search: the best squared pixel distance and its T, the
// centre and the half width of the bracket.
struct TNearSearch {
  CFormulaBindery &bindery;
  const zqObj &distance;
  zqObj::CEvalAccel accel;
  zqreal best, bestT = ZQ_NaN, centre, half;

  // A root r of f becomes the best when its value (given, else D(r)) is at most the best.
  void Consider(const zqreal &r, const zqreal *given) {
    // A given value spares the evaluation: a root of D - 2 has D = 2 by construction.
    const zqreal v = given != nullptr ? *given : EvalAt(bindery, accel, distance, r);
    // Equality passes, so a root exactly as near as the strike point still supplies a T. A value
    // that is not a number never replaces the best.
    if (zqIsNaN(&v) || !fLE(&v, &best)) return;
    best = v;
    bestT = r;
  }
  bool Done() const { return fLE(&best, &kCloseEnough); }
  // A root of f from the centre, then from both ends of the bracket; whether the search is done.
  bool Attempt(const zqObj &f, const zqreal *given) {
    zqreal r;
    if (FindRoot(bindery, f, centre, centre, &r)) {
      Consider(r, given);
      if (Done()) return true;
    }
    // The bracket is tried even after the centre gave a root, since it may lead to a different,
    // nearer one.
    if (FindRoot(bindery, f, zq::Sub(centre, half), zq::Add(centre, half), &r)) Consider(r, given);
    return Done();
  }
};

zqreal Square(const zqreal &v) { return zq::Mul(v, v); }

}  // namespace

// ---- The view -----------------------------------------------------------------------------------

CPlotSketch *CParametricPlotUI::NewSketch(const Cbitmap::TDesktopPlan &plan) {
  return new CParametricSketch(*this, plan);
}

ABCPlotUI::ABCTable *CParametricPlotUI::NewTable(const Cbitmap::TDesktopPlan &plan) {
  Cbitmap::TDesktopPlan own = ABCTable::PlanFor(plan);
  own.flags = (own.flags | ABCTable::kNoVariableColumn) & ~CTableEdit::kNoBottomLine;
  Cbitmap::CPlan p(own);
  return new CParametricTable(p, *this);
}

ABCCaption *CParametricPlotUI::NewCaption() {
  return new CParametricCaption(*this, ABCCaption::kX, ABCCaption::kY, ABCCaption::kWidth, ABCCaption::kHeight);
}

ABCPlotUI::CPlotSetupErr CParametricPlotUI::PlotSetupErrMessage(uint32_t startFlags) {
  if (!ParameterRangeIsInterval(data.plot.range)) return {0x3C07, {}};
  return CPopaPlotUI::PlotSetupErrMessage(startFlags);
}

zqreal CParametricPlotUI::ParameterNear(CFormulaBindery &bindery, const zqObj &x, const zqObj &y,
                                        const TPix_ZQ_Real &point, const Mapper &mapper, const TPix_ZQ_Real &strike,
                                        const zqreal &from, const zqreal &step) {
  // The mapper's axes count in 1/128 pixel; the y axis runs downwards.
  const zqreal sx = zq::Div(mapper.horiz.scale, ZQLit("128"));
  // The minus sign turns the axis but drops out of the distance, as sy enters d only squared. With
  // a horizontal scale of 256, sx is 2, and a gap of 3 units in X adds 36 to d.
  const zqreal sy = zq::Div(mapper.vert.scale, ZQLit("-128"));
  const zqObj u = x.Binary(BuildInsSubtract, zqObj(point.x));
  const zqObj v = y.Binary(BuildInsSubtract, zqObj(point.y));
  const zqObj su = u.Binary(BuildInsMultiply, zqObj(sx)), sv = v.Binary(BuildInsMultiply, zqObj(sy));
  const zqObj d = su.Binary(BuildInsMultiply, su).Binary(BuildInsAdd, sv.Binary(BuildInsMultiply, sv));
  const zqObj dd = bindery.DerivativeOf(d);

  TNearSearch s{bindery, d, {}, {}, ZQ_NaN, {}, {}};
  s.best = zq::Round12(
      zq::Add(Square(zq::Mul(zq::Sub(strike.x, point.x), sx)), Square(zq::Mul(zq::Sub(strike.y, point.y), sy))));
  if (zqIsNaN(&s.best)) s.best = ZQ_PInf;
  s.half = zq::Round12(zq::Div(step, ZQ_2));
  s.centre = from;
  for (long round = 0; round < kRounds; ++round) {
    const zqreal start = s.best;
    // Tried in order: where the distance is stationary, where the curve has the point's X, and
    // where it has the point's Y. Roots accepted here move the best but not the centre, so the
    // searches of one round share one bracket.
    if (s.Attempt(dd, nullptr) || s.Attempt(u, nullptr) || s.Attempt(v, nullptr)) break;
    const zqreal half = zq::Round12(zq::Mul(s.best, ZQ_p5));
    // Asks outright for a T at half the best squared distance: from 4 it looks for d = 2, and a
    // hit lowers the best to 2.
    if (fLE(&half, &s.best) && s.Attempt(d.Binary(BuildInsSubtract, zqObj(half)), &half)) break;
    const zqreal slow = zq::Mul(kSlowRound, start);
    // The first round is exempt. A later one that starts at 10 and still ends at 8 or more stops
    // the search.
    if (round > 0 && fLE(&slow, &s.best)) break;
    // Without an accepted root there is no T to centre the next round on.
    if (zqIsNaN(&s.bestT)) break;
    s.centre = s.bestT;
    // With a step of 0.2 the four rounds use half widths of 0.1, 0.05, 0.025 and 0.0125.
    s.half = zq::Round12(zq::Div(s.half, ZQ_2));
  }
  return s.bestT;
}

// ---- The sketch ---------------------------------------------------------------------------------

void CParametricPlotUI::CParametricSketch::CheckTracing(bool force) {
  // Pairs start at even indexes, so an odd one, such as 3, is the Y of a pair and forces the
  // check.
  CPopaSketch::CheckTracing(force || (view.LastTracedEQ() & 1) != 0);
}

void CParametricPlotUI::CParametricSketch::SnapToTrace() {
  const uint64_t n = view.LastTracedEQ();
  if (n + 1 >= view.FormulaCount()) return;
  const zqreal t = view.State().tracingValue;
  zqObj::CEvalAccel ax, ay;
  const zqreal x = view.Formulas().Eval(n, t, ax);
  const zqreal y = view.Formulas().Eval(n + 1, t, ay);
  SetStrikeAndMoveCursors(x, y);
}

zqreal CParametricPlotUI::CParametricSketch::TableValueFor(const TPix_ZQ_Real &point) const {
  const uint64_t n = view.LastTracedEQ();
  CFormulaDorm &dorm = view.Formulas();
  if (n + 1 >= dorm.MainCount()) return ZQ_NaN;
  return ParameterNear(dorm, dorm.Bed(n).obj, dorm.Bed(n + 1).obj, point, mapper, {view.StrikeX(), view.StrikeY()},
                       view.State().tracingValue, view.StoredVStep());
}

// ---- The table ----------------------------------------------------------------------------------

const TEasyChooser CParametricPlotUI::CParametricTable::DefaultMores =
    ABCNumView::DefaultMoresWith(kMoreTColumn, kStrIncludeT);

CParametricPlotUI::CParametricTable::CParametricTable(const CPlan &plan, CPlotUI &owner) : CTable(plan, owner) {
  moreChoose = DefaultMores;
}

CTableEdit::CClipboardArea *CParametricPlotUI::CParametricTable::GetClipboardArea() {
  CNClipboardArea *area = ShowsTColumn() ? new CTClipboardArea(this) : new CNClipboardArea(this);
  if (!Selecting() && area->left <= area->right) {
    // The cursor's cell alone: the copy takes X and Y of its pair together.
    const long last = MaxCols() - 1;
    // Clearing bit 0 gives the pair's X column and setting it gives the Y column, so a cursor in
    // column 2 or 3 copies 2 to 3. The minimum keeps the range inside the table.
    area->left = std::min(area->left & ~1L, last);
    area->right = std::min(area->right | 1L, last);
    if (area->headerLeft <= area->headerRight) {
      area->headerLeft = area->left;
      area->headerRight = area->right;
    }
  }
  return area;
}

wchar_t *CParametricPlotUI::CParametricTable::GetCellClipboardText(long row, long col, bool &owned) const {
  if (col >= 0 || !ShowsTColumn()) return CTable::GetCellClipboardText(row, col, owned);
  owned = true;
  if (row < fixedRows) return wcsdup((flags & kCopyHeadings) ? L"\"T\"" : L"");
  wchar_t *text = ExactlyStrung(Aff_RowValue(IndexOf(row), 0));
  return text != nullptr ? text : wcsdup(L"");
}

bool CParametricPlotUI::CParametricTable::MoreVisibleFunc(long code, TStringID &text, THelpID &help, bool &checked) {
  if (code != kMoreTColumn) return CTable::MoreVisibleFunc(code, text, help, checked);
  checked = ShowsTColumn();
  return true;
}

void CParametricPlotUI::CParametricTable::MoreClickFunc(long code) {
  if (code != kMoreTColumn) return CTable::MoreClickFunc(code);
  flags ^= kTColumn;
  flags |= kRepaint;
}

bool CParametricPlotUI::CParametricTable::CTClipboardArea::ToTable(long &row, long &col) const {
  // Copy column 0 is T, so copy column 1 is column 0 of the base area.
  if (col > 0) {
    --col;
    return CNClipboardArea::ToTable(row, col);
  }
  // The T column: the row as the copied columns map it, taken where their first column is.
  long first = 0;
  // The mapped column lands in first and is dropped; col becomes -1 whether or not the cell is
  // taken.
  const bool taken = CNClipboardArea::ToTable(row, first);
  col = -1;
  return taken;
}
