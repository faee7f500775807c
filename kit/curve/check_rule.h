// How a formula group of a graphing block TData gets checked and unchecked, for the Symbolic view
// and for CHECK and UNCHECK alike. An app that keeps state tied to its checks gives its own
// TData::CheckGroup(g) (false: the group cannot be checked) and TData::UncheckGroup(g); the others
// check a group whose formulas are all defined and uncheck it by its flag alone.
#pragma once

#include "kit/formula/formula.h"

template <class TData>
struct TGroupCheckRule {
  using TGroup = typename TData::THomeType::TGroup;

  // Whether every formula of the group holds an object (the group may be checked then).
  static bool Complete(TGroup &g) {
    for (long b = 0; b < TData::THomeType::Formulas; ++b)
      if (g.Formula(b).Obj() == nullptr) return false;
    return true;
  }
  static bool Check(TData &d, long g) {
    if constexpr (requires { d.CheckGroup(g); }) {
      return d.CheckGroup(g);
    } else {
      if (!Complete(d.symb.group[g])) return false;
      d.symb.group[g].flags |= FormulaChecked;
      return true;
    }
  }
  static void Uncheck(TData &d, long g) {
    if constexpr (requires { d.UncheckGroup(g); })
      d.UncheckGroup(g);
    else
      d.symb.group[g].flags &= ~FormulaChecked;
  }
  // Checks a complete group, unchecks one that is not.
  static void CheckIfComplete(TData &d, long g) {
    if (!Complete(d.symb.group[g]) || !Check(d, g)) Uncheck(d, g);
  }
};
