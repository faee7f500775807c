/*
 * Splits a checked equation at its equals sign so that the plot can draw each side, and supplies
 * the matching menus, caption and axis name. CSolvePlotUI::SetFormulas makes the choice: it passes
 * the base class split_access for an equation and the caller's own access for an expression. The
 * callbacks behind split_access keep no state and split the formula afresh on each call. The axis
 * name follows from the formula count that results, while the caption looks up the checked flags
 * in the app data itself.
 */
#include "apps/solve/solve_plot.h"

#include <bit>
#include <cwchar>

#include "kit/curve/formula_access.h"
#include "objects/eval/numserv.h"
#include "kit/plot/view/autoscale.h"
#include "decimal/constants.h"

namespace {

using TData = TSolveData;
using TAccess = TFormulaAccess<TData>;

// Both sides are named after their equation ("E1").
void SideNameCB(long a, long, wchar_t *text, long room) {
  // The name goes after what text already holds, so only the remaining room is passed on: 3
  // characters in a room of 24 leave 21.
  const long have = long(wcslen(text));
  FormulaNameOf<TData>(a, 0, text + have, room - have);
}

TZQObj *SideDefnCB(long a, long b) {
  TZQObj *left = nullptr, *right = nullptr;
  // The group may have stopped being an equation since SetFormulas looked at it, so the split is
  // tested here again.
  if (!SplitOnEqual(TAccess::GetDefnCB(a, 0), &left, &right)) return ZQStaticReal(&ZQ_NaN);
  return b == 0 ? left : right;
}

}  // namespace

const ABCPlotUI::TMenus SolvePlotMenus = {{
    {{&mi_zoom, &mi_trace, &mi_goto, &MenuItemNull, &mi_defn_caption, &mi_min_menu}, 0x8000, nullptr},
    {{&mi_zoom, &MenuItemNull, &mi_goto, &MenuItemNull, &MenuItemNull, &mi_min_menu}, 0x8000, nullptr},
}};
const ABCPlotUI::TMenus SolveDetailMenus = {{
    {{&mi_zoom, &mi_trace, &mi_copy_plot, &MenuItemNull, &mi_defn_caption, &mi_min_menu}, 0x8000, nullptr},
    {{&mi_zoom, &MenuItemNull, &mi_copy_plot, &MenuItemNull, &MenuItemNull, &mi_min_menu}, 0x8000, nullptr},
}};

const CFormulaDorm::TAccess CSolvePlotUI::split_access = {CFormulaDorm::AccessPaired,
                                                          SideNameCB,
                                                          CFormulaDorm::TAccess::NoDefnTextCB,
                                                          SideDefnCB,
                                                          nullptr,
                                                          CFormulaDorm::TAccess::ImmutableDefnCB,
                                                          CFormulaDorm::TAccess::OneBrushCB,
                                                          TAccess::GetBrushCB,
                                                          TAccess::SetBrushCB};

void CSolvePlotUI::SetFormulas(const CFormulaDorm::TAccess *a, uint32_t mask) {
  // Bits beyond the groups are dropped before the count; ten groups keep 0x3FF.
  mask &= (1u << TFormulaHome::Groups) - 1;
  // An empty mask has no single bit either, so none and several checked formulas take the same way
  // out.
  if (a == nullptr || !std::has_single_bit(mask)) return CPlotUI::SetFormulas(a, 0);
  TZQObj *left = nullptr, *right = nullptr;
  // The one set bit gives the group: mask 0x004 is group 2.
  const bool equation = SplitOnEqual(a->GetDefn(std::countr_zero(mask), 0), &left, &right);
  CPlotUI::SetFormulas(equation ? &split_access : a, mask);
}

ABCAutoscale *CSolvePlotUI::NewAutoscale() { return new ABCFXAutoscale(*this); }

ABCCaption *CSolvePlotUI::NewCaption() {
  return new CSolveCaption(*this, ABCCaption::kX, ABCCaption::kY, ABCCaption::kWidth, ABCCaption::kHeight);
}

const wchar_t *CSolvePlotUI::YAxisName() const {
  if (FormulaCount() == 0) return L"Y";
  // The name is rebuilt in a member buffer, so the returned pointer stays valid after the call but
  // its text changes with the next one. "E1" with the suffix takes 12 of the 24 places, terminator
  // included.
  yName[0] = 0;
  FormulaNameOf<TData>(formulas.GroupSlot(0), 0, yName, long(std::size(yName)));
  if (FormulaCount() == 2) wcscat(yName, L" LHS, RHS");
  return yName;
}

void CSolveCaption::Drat_Defn(const CStrScaff_NC *s) {
  TData *d = TData::Current();
  if (d == nullptr) return;
  long g = 0;
  while (g < TFormulaHome::Groups && !(d->symb.group[g].flags & FormulaChecked)) ++g;
  wchar_t label[8] = L"E?: ";
  // Group 0 is labelled 1, group 8 is 9, and the last group is 0.
  label[1] = g < TFormulaHome::Groups - 1 ? wchar_t(L'1' + g) : L'0';
  // The label's end is where the formula starts, and it also shortens the width left for it.
  const long end = DratText(s, label, 0);
  if (g >= TFormulaHome::Groups) return;
  if (const wchar_t *text = d->symb.FormulaText(g, 0, false)) DratText(s, text, end, true, width - end);
}
