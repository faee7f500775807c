/*
 * Carries reads and writes of the app's variables between expression objects and the Inference
 * data block. A handler finds the app through its row, takes the place from the row's param, and
 * answers with an object or an error. Setters of values, modes and matrices check first, store,
 * and then call Changed, which marks the app for saving and drops the computed results. Columns
 * take another path: after an index check here they go to StatColumnVars, which reaches the block
 * through the callbacks in Host.
 */
#include "apps/inference/inference_vars.h"

#include <cstddef>

#include "kit/core/app.h"
#include "kit/core/app_reels.h"
#include "kit/core/app_vars.h"
#include "apps/inference/inference_app.h"
#include "kit/data/stat_column_vars.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "decimal/matrix.h"
#include "decimal/packed.h"
#include "decimal/value_ops.h"
#include "objects/eval/access.h"
#include "objects/eval/zqobj.h"

namespace Inference {

namespace {

using CAT = InferenceConstantsAndTypes;

TZQObj *Fail(Errors code) { return ZQStaticError(code); }

// Fills in the caller's app pointer even when it returns null, and that pointer may itself be
// null, so callers use it only after testing the returned data.
TInferData *DataOfRow(const TZQVarFuncDef *row, CApp **app) {
  *app = AppOfRow(row);
  return *app != nullptr ? InferDataOf(*app) : nullptr;
}

// A stored value or selector: the app is saved and its results no longer belong to the inputs.
void Changed(CApp *app, TInferData &d) {
  app->state |= AppStateSave | AppStatePlot;
  d.Invalidate();
}

// The test is a template argument, so each input setter is this one routine with its own rule.
// SetIf stores the value only if the rule accepts it, and Changed runs only when the answer is
// neither null nor an error, so a refused value leaves the earlier results standing.
template <TRealPredicate Accept>
TZQObj *SetChecked(const TZQVarFuncDef *row, TZQObj *value) {
  TZQObj *r = RealReel<unsigned long long>::SetIf(Accept, row, value);
  CApp *app;
  if (r != nullptr && !r->IsError())
    if (TInferData *d = DataOfRow(row, &app)) Changed(app, *d);
  return r;
}

bool fAny(const zqreal *) { return true; }
// Both ends are excluded: 0.05 passes, while 0 and 1 are refused.
bool f0to1(const zqreal *x) { return fLT(&ZQ_0, x) && fLT(x, &ZQ_1); }
// Zero, positive values and plus infinity: the sign byte says positive.
bool fPos(const zqreal *x) { return x->kind == ZQKindPos || x->kind == ZQKindPInf; }

TStatDat *DataSetOf(CApp *app) {
  TInferData *d = InferDataOf(app);
  return d != nullptr ? &d->numb.dat : nullptr;
}
void ColumnWritten(CApp *app) {
  if (TInferData *d = InferDataOf(app)) d->Invalidate();
}
constexpr TStatColumnHost Host = {DataSetOf, ColumnWritten, true};

// The column of a row (by index, or by its own name for a row made at run time), or null.
const TStatColumn *ColumnOfRow(const TZQVarFuncDef *row) {
  CApp *app;
  TInferData *d = DataOfRow(row, &app);
  if (d == nullptr) return nullptr;
  return d->numb.dat.Column(row->param >= 0 ? long(row->param) : d->numb.dat.FindColumn(row->name));
}

// An integer index argument, when there is one.
bool IntegerIndex(const TZQObj **args, long n, long long *k) {
  // The order of the tests matters: args[0] is looked at only when there is exactly one argument
  // and it is not null. When this returns false the callers skip their own range check and leave
  // the arguments to the kit.
  return n == 1 && args[0] != nullptr && args[0]->IsAnInteger() && args[0]->GetInteger(k, true);
}

// The mode a row names: its selector field for the current method.
const CAT::TField *ModeField(const TInferData &d, long mode, uint32_t *largest) {
  // Mode 1 depends on the method, so a program has to set Method before InfType. The value 3, for
  // example, is allowed under Regression, where the largest is 4, but refused under Chi2, where it
  // is 1. An unknown mode gives null and leaves largest unwritten.
  switch (mode) {
    case 0:
      *largest = 4;
      return &CAT::MethodField;
    case 1:
      switch (d.Method()) {
        case CAT::Chi2:
          *largest = 1;
          return &CAT::Chi2TypeField;
        case CAT::Regression:
          *largest = 4;
          return &CAT::RegTypeField;
        case CAT::Anova:
          *largest = 0;
          return &CAT::AnovaTypeField;
        default:
          *largest = 5;
          return &CAT::TypeField;
      }
    case 2:
      *largest = 2;
      return &CAT::AltField;
    case 3:
      *largest = 1;
      return &CAT::DataTypeField;
    default:
      return nullptr;
  }
}

}  // namespace

// A packed real takes 8 bytes, or two words, so k = 3 lies 24 bytes, or six words, past the start
// of stats.
long VarLocator(long k) { return long((offsetof(TInferData, numb) + offsetof(CAT::Numb, stats) + 8 * size_t(k)) / 4); }

TZQObj *GetVar(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  return RealReel<unsigned long long>::Get(row, args, n);
}
TZQObj *SetAny(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **, long) { return SetChecked<fAny>(row, value); }
TZQObj *Set0to1(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **, long) {
  return SetChecked<f0to1>(row, value);
}
TZQObj *SetPos(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **, long) { return SetChecked<fPos>(row, value); }
TZQObj *SetCount(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **, long) {
  return SetChecked<fFinIntGE0>(row, value);
}

TZQObj *GetPooled(const TZQVarFuncDef *row, const TZQObj **, long) {
  CApp *app;
  TInferData *d = DataOfRow(row, &app);
  if (d == nullptr) return Fail(ERInvalidInput);
  return TZQObj::NewReal((d->numb.flags & CAT::Pooled) != 0 ? 1 : 0);
}
TZQObj *SetPooled(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **, long) {
  CApp *app;
  TInferData *d = DataOfRow(row, &app);
  if (d == nullptr) return Fail(ERInvalidInput);
  unsigned long long packed = 0;
  if (value == nullptr || (value->Kind() != ZQObjReal && value->Kind() != ZQObjInt) || !value->GetReal(&packed))
    return Fail(ERBadArguementType);
  zqreal x;
  fUnpack(packed, &x);
  // Any nonzero value sets the bit, so storing -2 reads back as 1.
  d->numb.flags = zqv::IsZero(x) ? d->numb.flags & ~CAT::Pooled : d->numb.flags | CAT::Pooled;
  Changed(app, *d);
  return value;
}

TZQObj *ModeVarGet(const TZQVarFuncDef *row, const TZQObj **, long) {
  CApp *app;
  TInferData *d = DataOfRow(row, &app);
  uint32_t largest = 0;
  const CAT::TField *field = d != nullptr ? ModeField(*d, long(row->param), &largest) : nullptr;
  if (field == nullptr) return Fail(ERInvalidInput);
  return TZQObj::NewReal(long(field->Of(d->numb.flags)));
}

TZQObj *ModeVarSet(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **, long) {
  CApp *app;
  TInferData *d = DataOfRow(row, &app);
  uint32_t largest = 0;
  const CAT::TField *field = d != nullptr ? ModeField(*d, long(row->param), &largest) : nullptr;
  if (field == nullptr) return Fail(ERInvalidInput);
  // A whole real from 0 to the field's largest value.
  unsigned long long packed = 0;
  zqreal x;
  if (value == nullptr || (value->Kind() != ZQObjReal && value->Kind() != ZQObjInt) || !value->GetReal(&packed))
    return Fail(ERInvalidInput);
  fUnpack(packed, &x);
  zqreal top;
  fu32ToZQ(largest, &top);
  // These tests come before the conversion, so the number is known to be whole and to fit the
  // field. With a largest value of 1, both 1.5 and 2 are refused.
  if (!zqv::IsInteger(x) || zqIsNeg(&x) || fLT(&top, &x)) return Fail(ERInvalidInput);
  long v = 0;
  fZQToInt(&x, v);
  d->numb.flags = field->With(d->numb.flags, uint32_t(v));
  Changed(app, *d);
  return TZQObj::NewReal(1);
}

TZQObj *GetColumnVar(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  long long k = 0;
  if (IntegerIndex(args, n, &k)) {
    // Only the values 1 to the count are read by index.
    const TStatColumn *c = ColumnOfRow(row);
    // With five values in the column, 0 and 6 are both refused here.
    if (c != nullptr && (k < 1 || k > c->count)) return Fail(ERInvalidInput);
  }
  return StatColumnVars::Get(Host, row, args, n);
}

TZQObj *SetColumnVar(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n) {
  long long k = 0;
  // Only negative indexes are stopped here; 0 and indexes past the count go on to the kit's
  // setter.
  if (IntegerIndex(args, n, &k) && k < 0 && ColumnOfRow(row) != nullptr) return Fail(ERInvalidInput);
  return StatColumnVars::Set(Host, row, value, args, n);
}

TZQObj *GetMatrixVar(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  CApp *app;
  TInferData *d = DataOfRow(row, &app);
  TZQObj *m = d != nullptr ? d->Matrix(long(row->param)) : nullptr;
  if (m == nullptr) return Fail(ERInvalidInput);
  if (n == 0) return m;
  return DoRclOnMatrix(m->Matrix(), args, n, ZQStaticError(ERInvalidInput));
}

TZQObj *SetMatrixVar(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n) {
  CApp *app;
  TInferData *d = DataOfRow(row, &app);
  if (d == nullptr || d->Matrix(long(row->param)) == nullptr || value == nullptr) return Fail(ERInvalidInput);
  // A reference to the block's own pointer, because the store is given its address and can put
  // another object there. The Matrix test above has already refused a param that names no matrix.
  TZQObj *&slot = d->numb.mat[row->param];
  TZQObj *r = DoStoOnMatrix(reinterpret_cast<TZQMatrice **>(&slot), value, args, n, 2);
  // A failed store returns before Changed, so the results are kept.
  if (r == nullptr || r->IsError()) return r;
  // The table stays a real matrix: anything else put there is replaced by a 1 x 1 one.
  d->SoundMatrices();
  Changed(app, *d);
  return r;
}

// Rows made for typed names get the same two column handlers as the fixed rows, so the index
// checks above hold for them as well.
long CanYouMakeSenseOf(const wchar_t *text, const TZQVarFuncDef **row, CApp *app) {
  return StatColumnVars::NameHook(Host, text, row, app, L'I', GetColumnVar, SetColumnVar);
}

}  // namespace Inference
