// CHECK, UNCHECK and ISCHECK of a graphing app: the argument names a formula group by its digit (1
// to 9 groups 0 to 8, 0 the tenth group), of the app whose row is called.
#pragma once

#include "apps/framework/app_vars.h"
#include "apps/framework/graphing/graphing_kit.h"
#include "objects/core/vardef.h"

// The group an argument names among groups; null on success, else the error object (a wrong kind,
// ERooBounds for a digit outside 0 to 9 or with no group, negative ones too).
TZQObj *GroupOf(const TZQObj *arg, long groups, long *index);

template <class TData>
struct TGroupChecks {
  using THome = typename TData::THomeType;
  using TGroup = typename THome::TGroup;

  static TZQObj *Find(const TZQVarFuncDef *row, const TZQObj *arg, TGroup **group) {
    long index = 0;
    if (TZQObj *e = GroupOf(arg, THome::Groups, &index)) return e;
    TData *d = TGraphingKit<TData>::DataOf(AppOfRow(row));
    if (d == nullptr) return ZQStaticError(ERInvalidInput);
    *group = &d->symb.group[index];
    return nullptr;
  }
  static void MarkChanged(const TZQVarFuncDef *row) {
    if (CApp *app = AppOfRow(row)) app->state |= AppStateSave | AppStatePlot;
  }
  // Checks a group whose formulas are all defined.
  static TZQObj *Check(const TZQVarFuncDef *row, const TZQObj **args, long) {
    TGroup *g = nullptr;
    if (TZQObj *e = Find(row, args[0], &g)) return e;
    MarkChanged(row);
    for (long b = 0; b < THome::Formulas; ++b)
      if (g->Formula(b).Obj() == nullptr) return ZQStaticError(ERInvalidEq);
    g->flags |= FormulaChecked;
    return ZQStaticReal(&ZQ_1);
  }
  static TZQObj *Uncheck(const TZQVarFuncDef *row, const TZQObj **args, long) {
    TGroup *g = nullptr;
    if (TZQObj *e = Find(row, args[0], &g)) return e;
    MarkChanged(row);
    g->flags &= ~FormulaChecked;
    return ZQStaticReal(&ZQ_1);
  }
  static TZQObj *IsCheck(const TZQVarFuncDef *row, const TZQObj **args, long) {
    TGroup *g = nullptr;
    if (TZQObj *e = Find(row, args[0], &g)) return e;
    return ZQStaticReal((g->flags & FormulaChecked) != 0 ? &ZQ_1 : &ZQ_0);
  }
};
