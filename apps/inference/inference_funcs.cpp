// The Inference app's functions: DoInference computes the app's current procedure on its own
// inputs; the others take every input as an argument and answer a list of results at the
// library's full precision, leaving the app's data alone.
#include "apps/inference/inference_funcs.h"

#include <cstdlib>

#include "kit/core/app_vars.h"
#include "apps/inference/inference_app.h"
#include "apps/inference/inference_calc.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "decimal/matrix.h"
#include "decimal/packed.h"
#include "decimal/value_ops.h"
#include "numlib/infer_anova.h"
#include "numlib/infer_chi2.h"
#include "numlib/infer_linreg.h"
#include "objects/eval/zqobj.h"

namespace Inference {

namespace {

// RunZT keeps its inputs and its results in stack arrays of this size, so a procedure row must
// keep both inputCount and answered within 10.
constexpr long MaxValues = 10;

TZQObj *Fail(Errors code) { return ZQStaticError(code); }

// The real of an argument; false for anything else.
bool RealOf(const TZQObj *o, zqreal *x) {
  unsigned long long packed = 0;
  if (o == nullptr || (o->Kind() != ZQObjReal && o->Kind() != ZQObjInt) || !o->GetReal(&packed)) return false;
  fUnpack(packed, x);
  // Infinities pass and only not-a-number is refused, so an infinite argument still reaches the
  // caller's own range checks or the library.
  return zqIsFinite(x) || zqIsInf(x);
}
// A whole real argument; false for anything else.
bool IntegerOf(const TZQObj *o, long *k) {
  zqreal x;
  // The order matters: x is set only once RealOf succeeds, and the conversion runs only on a value
  // known to be whole, so 2.5 fails before *k is touched.
  return RealOf(o, &x) && zqv::IsInteger(x) && fZQToInt(&x, *k);
}

// A list of the first n values.
TZQObj *ListOf(const zqreal *values, long n) {
  TZQObj *list = TZQObj::NewList(n);
  // A list that could not be made goes back as it is, null or error object, and the caller returns
  // it as its own answer.
  if (list == nullptr || list->IsError()) return list;
  for (long i = 0; i < n; ++i) list->List()->setVerify(i, TZQObj::NewReal(&values[i]));
  return list;
}

bool IsList(const TZQObj *o) { return o != nullptr && o->Kind() == ZQObjList; }

// Two lists of the same length: 24 when either is no list, 63 when their lengths differ.
Errors PairOfLists(const TZQObj *a, const TZQObj *b, long *n) {
  // *n is written only when both arguments are lists. Two empty lists pass with a length of 0,
  // which leaves the verdict on too little data to the library.
  if (!IsList(a) || !IsList(b)) return ERInvalidInput;
  *n = a->List()->Length();
  return b->List()->Length() == *n ? ERNone : ERStatDataNotEqual;
}

// Value i of both lists; not-a-number for both when either element is no real.
struct TListPair {
  const TZQObj *first, *second;
  // The callback answers a pointer into this array, so the record must outlive the library call,
  // and each value fetched overwrites the one before.
  zqreal pair[2];
};
const zqreal *GetDataEntryGOFUser(const void *, const void *context, unsigned, unsigned i) {
  // The context arrives as const, yet the callback writes its answer into it; this holds because
  // callers pass a local record that is not const.
  auto *c = static_cast<TListPair *>(const_cast<void *>(context));
  if (!RealOf(c->first->List()->Item(long(i)), &c->pair[0]) || !RealOf(c->second->List()->Item(long(i)), &c->pair[1]))
    c->pair[0] = c->pair[1] = ZQ_NaN;
  return c->pair;
}

// The element at row-major index i of a matrix.
struct TMatrixCell {
  const TZQMatrice *m;
  zqreal pair[2];
};
const zqreal *GetDataEntry2wayUser(const void *, const void *context, unsigned, unsigned i) {
  auto *c = static_cast<TMatrixCell *>(const_cast<void *>(context));
  fUnpack(c->m->Words()[i], &c->pair[0]);
  // A cell has a single value, so both halves of the pair carry it and neither is left unset.
  c->pair[1] = c->pair[0];
  return c->pair;
}

// Value j of list g; not-a-number past its end (ending the group), and error 24 for an element
// that is no real.
struct TGroups {
  const TZQObj **lists;
  zqreal value;
};
const zqreal *GetDataEntryAnovaOneWayUser(const void *, const void *context, unsigned j, unsigned g, Errors *err) {
  auto *c = static_cast<TGroups *>(const_cast<void *>(context));
  const TZQObj::SList *list = c->lists[g]->List();
  c->value = ZQ_NaN;
  // The length test comes first, so running off the end is no error. For a list of 3 values, j = 3
  // answers not-a-number and leaves *err alone, while a string at j = 1 answers not-a-number and
  // sets *err.
  if (long(j) < list->Length() && !RealOf(list->Item(long(j)), &c->value)) {
    c->value = ZQ_NaN;
    *err = ERInvalidInput;
  }
  return &c->value;
}

// A zeroed work array freed on every way out of its scope. The pointer is null for n of 0 or less
// as well as after a failed allocation. Copying is deleted because two owners would free the same
// block twice.
struct TScratch {
  explicit TScratch(long n) : values(n > 0 ? static_cast<zqreal *>(calloc(size_t(n), sizeof(zqreal))) : nullptr) {}
  ~TScratch() { free(values); }
  TScratch(const TScratch &) = delete;
  TScratch &operator=(const TScratch &) = delete;
  zqreal *values;
};

// Infinity counts as a number here; only not-a-number fails.
bool AllNumbers(std::initializer_list<const zqreal *> values) {
  for (const zqreal *v : values)
    if (zqIsNaN(v)) return false;
  return true;
}

// The arguments of a Z or T function: the procedure's inputs, then for the two-mean T procedures
// the pooled flag (its integer part not 0) and, for a test, the alternative (1 to 3).
TZQObj *RunZT(long type, bool test, const TZQObj **args, long n) {
  const TTestProc &proc = test ? HypTests[type] : ConfTests[type];
  const bool pooledArg = type == CAT::T2mean;
  // An exact count makes the later reads of args[inputCount] and args[n - 1] valid. With k inputs,
  // a two-mean T test takes k + 2 arguments, its interval k + 1, and a one-mean interval just k.
  if (n != proc.inputCount + (pooledArg ? 1 : 0) + (test ? 1 : 0)) return Fail(ERInvalidInput);
  zqreal inputs[MaxValues];
  for (long k = 0; k < proc.inputCount; ++k)
    if (!RealOf(args[k], &inputs[k])) return Fail(ERInvalidInput);
  zqreal pooled = ZQ_0;
  if (pooledArg && !RealOf(args[proc.inputCount], &pooled)) return Fail(ERInvalidInput);
  // Intervals take no alternative argument and pass this 1 on as alternative 0.
  long alternative = 1;
  if (test && (!IntegerOf(args[n - 1], &alternative) || alternative < 1 || alternative > 3))
    return Fail(ERInvalidInput);
  zqreal out[MaxValues] = {};
  // Only the integer part of the pooled argument counts: 0.5 means not pooled, 1.5 and -1 mean
  // pooled. The alternative is given as 1 to 3 and shifted to the 0 to 2 of the enumeration.
  const Errors e =
      RunProc(proc, inputs, !zqv::IsZero(zqv::IntPart(pooled)), InferAltHypoth(alternative - 1), test, out);
  // Codes up to ERInexact still come with usable results, so only higher ones become an error
  // object. The other functions here keep the same rule.
  if (e > ERInexact) return Fail(e);
  return ListOf(out, proc.answered);
}

// A param outside 0 to 5 falls back to 0, which keeps the result a valid index by the six Z and T
// types. The regression intervals use the same number to pick their kind.
long IndexOf(const TZQVarFuncDef *row) { return row->param >= 0 && row->param < 6 ? long(row->param) : 0; }

// The regression t test of two lists, with its Sxx.
struct TFit {
  zqreal slope, intercept, r, r2, t, P, df, s, seSlope, seInter, sxx;
};
// Answers null on success, with f filled, and an error object otherwise. Callers must return that
// object at once, since f is then not to be read.
TZQObj *FitLists(const TZQObj *x, const TZQObj *y, InferAltHypoth alt, TFit &f) {
  long n = 0;
  if (const Errors e = PairOfLists(x, y, &n); e != ERNone) return Fail(e);
  TListPair pair = {x, y, {}};
  const Errors e = sLinRegTTest(nullptr, &pair, unsigned(n), GetDataEntryGOFUser, nullptr, alt, &f.slope, &f.intercept,
                                &f.r, &f.r2, &f.t, &f.P, &f.df, &f.s, &f.seSlope, &f.seInter, &f.sxx);
  if (e > ERInexact) return Fail(e);
  // The library can finish without an error code and still leave these undefined, so not-a-number
  // in t, P or df is turned into an error here.
  if (!AllNumbers({&f.t, &f.P, &f.df})) return Fail(ERInvalidInput);
  return nullptr;
}

// A confidence level argument: a real strictly between 0 and 1.
bool LevelOf(const TZQObj *o, zqreal *c) { return RealOf(o, c) && fLT(&ZQ_0, c) && fLT(c, &ZQ_1); }

}  // namespace

TZQObj *DoInference(const TZQVarFuncDef *row, const TZQObj **, long) {
  CApp *app = AppOfRow(row);
  TInferData *d = app != nullptr ? InferDataOf(app) : nullptr;
  if (d == nullptr) return Fail(ERInvalidInput);
  // The app is marked before the computation, so it stays marked even when Compute fails.
  app->state |= AppStateSave | AppStatePlot;
  const Errors e = Compute(*d);
  // The results stay in the app's data; the caller only gets 1 as a sign of success.
  return e > ERInexact ? Fail(e) : TZQObj::NewReal(1);
}

TZQObj *DoHyp(const TZQVarFuncDef *row, const TZQObj **args, long n) { return RunZT(IndexOf(row), true, args, n); }

TZQObj *DoConf(const TZQVarFuncDef *row, const TZQObj **args, long n) { return RunZT(IndexOf(row), false, args, n); }

TZQObj *DoChi2GOF(const TZQVarFuncDef *, const TZQObj **args, long n) {
  long type = -1;
  if (n != 3 || !IntegerOf(args[2], &type) || type < 0 || type > 1) return Fail(ERInvalidInput);
  long count = 0;
  if (const Errors e = PairOfLists(args[0], args[1], &count); e != ERNone) return Fail(e);
  TScratch expected(count), contributions(count);
  // For empty lists both pointers are null by design, so null means lack of memory only when count
  // is above 0.
  if (count > 0 && (expected.values == nullptr || contributions.values == nullptr)) return Fail(ERInsufisantMemory);
  TListPair pair = {args[0], args[1], {}};
  zqreal out[3];
  // The expected values and contributions are needed by the call but not answered; they are freed
  // on return. The first of the three results goes to the end of the list, behind the other two.
  const Errors e = sChi2_GOF(nullptr, &pair, unsigned(count), GetDataEntryGOFUser, expected.values, type == 0,
                             contributions.values, &out[2], &out[0], &out[1]);
  if (e > ERInexact) return Fail(e);
  if (!AllNumbers({&out[0], &out[1], &out[2]})) return Fail(ERInvalidInput);
  return ListOf(out, 3);
}

TZQObj *DoChi2TwoWay(const TZQVarFuncDef *, const TZQObj **args, long n) {
  // The tests run from null to kind to complex, each making the next one valid: Matrix() is asked
  // only of a matrix.
  if (n != 1 || args[0] == nullptr || args[0]->Kind() != ZQObjMatrix || args[0]->Matrix()->IsComplex())
    return Fail(ERInvalidInput);
  const TZQMatrice *m = args[0]->Matrix();
  const long cells = m->Count();
  TScratch expected(cells), contributions(cells);
  if (expected.values == nullptr || contributions.values == nullptr) return Fail(ERInsufisantMemory);
  TMatrixCell cell = {m, {}};
  zqreal out[3];
  const Errors e = sChi2_2way(nullptr, &cell, unsigned(m->rows), unsigned(m->cols), GetDataEntry2wayUser,
                              expected.values, contributions.values, &out[2], &out[0], &out[1]);
  if (e > ERInexact) return Fail(e);
  return ListOf(out, 3);
}

TZQObj *DoLinRegrTTest(const TZQVarFuncDef *, const TZQObj **args, long n) {
  long alternative = -1;
  // The alternative counts from 0 here, 0 to 2, unlike the 1 to 3 of the Z and T functions, so it
  // is converted without a shift.
  if (n != 3 || !IntegerOf(args[2], &alternative) || alternative < 0 || alternative > 2) return Fail(ERInvalidInput);
  TFit f;
  if (TZQObj *e = FitLists(args[0], args[1], InferAltHypoth(alternative), f)) return e;
  const zqreal out[10] = {f.t, f.P, f.df, f.intercept, f.slope, f.s, f.seSlope, f.seInter, f.r, f.r2};
  return ListOf(out, 10);
}

TZQObj *DoLinRegrTConfSlope(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  zqreal c;
  if (n != 3 || !LevelOf(args[2], &c)) return Fail(ERInvalidInput);
  TFit f;
  // AltLess only fills the parameter: the alternative bears on P, and P is not among this
  // function's results.
  if (TZQObj *e = FitLists(args[0], args[1], AltLess, f)) return e;
  zqreal t, sLo, sHi, iLo, iHi;
  const Errors e =
      sLinRegTTestIntervals(&f.slope, &f.intercept, &f.seSlope, &f.seInter, &f.df, &c, &t, &sLo, &sHi, &iLo, &iHi);
  if (e > ERInexact) return Fail(e);
  // One library call gives both intervals; param 0 selects the slope's values and any other the
  // intercept's.
  const bool ofSlope = IndexOf(row) == 0;
  const zqreal out[7] = {c,
                         t,
                         f.df,
                         ofSlope ? f.slope : f.intercept,
                         ofSlope ? f.seSlope : f.seInter,
                         ofSlope ? sLo : iLo,
                         ofSlope ? sHi : iHi};
  return ListOf(out, 7);
}

TZQObj *DoLinRegrTMeanResp(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  zqreal x0, c;
  if (n != 4 || !RealOf(args[2], &x0) || !LevelOf(args[3], &c)) return Fail(ERInvalidInput);
  TFit f;
  if (TZQObj *e = FitLists(args[0], args[1], AltLess, f)) return e;
  // The library reads the data again besides taking the fit. FitLists has already proved the
  // lengths equal, so the length of the first list serves for both.
  TListPair pair = {args[0], args[1], {}};
  zqreal yHat, se, t, lo, hi;
  const Errors e =
      sLinRegTMeanResp(nullptr, &pair, unsigned(args[0]->List()->Length()), GetDataEntryGOFUser, nullptr,
                       IndexOf(row) == 1, &f.slope, &f.intercept, &f.s, &f.sxx, &x0, &c, &yHat, &se, &t, &lo, &hi);
  if (e > ERInexact) return Fail(e);
  const zqreal out[8] = {x0, c, t, f.df, yHat, se, lo, hi};
  return ListOf(out, 8);
}

TZQObj *DoAnovaOneWay(const TZQVarFuncDef *, const TZQObj **args, long n) {
  // Only the kind of each argument is checked here. Elements that are not real are found later by
  // the callback, and the number of groups is left to sAnovaOneWay, whose error code is answered.
  for (long k = 0; k < n; ++k)
    if (!IsList(args[k])) return Fail(ERInvalidInput);
  TGroups groups = {args, {}};
  zqreal out[8];
  const Errors e = sAnovaOneWay(nullptr, &groups, unsigned(n), GetDataEntryAnovaOneWayUser, &out[0], &out[1], &out[2],
                                &out[3], &out[4], &out[5], &out[6], &out[7]);
  if (e > ERInexact) return Fail(e);
  return ListOf(out, 8);
}

}  // namespace Inference
