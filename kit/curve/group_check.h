// CHECK, UNCHECK and ISCHECK of a graphing app: the argument names a formula group by its digit (1
// to 9 groups 0 to 8, 0 the tenth group), of the app whose row is called.
#pragma once

#include "kit/core/app_vars.h"
#include "kit/curve/check_rule.h"
#include "kit/curve/graphing_kit.h"
#include "objects/core/vardef.h"

// The group an argument names among groups; null on success, else the error object (a wrong kind,
// ERooBounds for a digit outside 0 to 9 or with no group, negative ones too).
TZQObj *GroupOf(const TZQObj *arg, long groups, long *index);

template <class TData>
struct TGroupChecks {
  using THome = typename TData::THomeType;
  using TRule = TGroupCheckRule<TData>;

  // The block of the row's app and the group the argument names; null on success, else the error.
  static TZQObj *Find(const TZQVarFuncDef *row, const TZQObj *arg, TData **data, long *index) {
    if (TZQObj *e = GroupOf(arg, THome::Groups, index)) return e;
    *data = TGraphingKit<TData>::DataOf(AppOfRow(row));
    return *data == nullptr ? ZQStaticError(ERInvalidInput) : nullptr;
  }
  static void MarkChanged(const TZQVarFuncDef *row) {
    if (CApp *app = AppOfRow(row)) app->state |= AppStateSave | AppStatePlot;
  }
  // Checks a group that may be checked (by default one whose formulas are all defined).
  static TZQObj *Check(const TZQVarFuncDef *row, const TZQObj **args, long) {
    TData *d = nullptr;
    long g = 0;
    if (TZQObj *e = Find(row, args[0], &d, &g)) return e;
    MarkChanged(row);
    if (!TRule::Check(*d, g)) return ZQStaticError(ERInvalidEq);
    return ZQStaticReal(&ZQ_1);
  }
  static TZQObj *Uncheck(const TZQVarFuncDef *row, const TZQObj **args, long) {
    TData *d = nullptr;
    long g = 0;
    if (TZQObj *e = Find(row, args[0], &d, &g)) return e;
    MarkChanged(row);
    TRule::Uncheck(*d, g);
    return ZQStaticReal(&ZQ_1);
  }
  static TZQObj *IsCheck(const TZQVarFuncDef *row, const TZQObj **args, long) {
    TData *d = nullptr;
    long g = 0;
    if (TZQObj *e = Find(row, args[0], &d, &g)) return e;
    return ZQStaticReal((d->symb.group[g].flags & FormulaChecked) != 0 ? &ZQ_1 : &ZQ_0);
  }
};
