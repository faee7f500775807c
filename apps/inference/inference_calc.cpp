/*
 * Turns the inputs held in a TInferData block into statistical results and writes them back to the
 * same block. Compute picks the calculation from the block's method and type. The Z and T
 * procedures share one path: a TTestProc entry names the input fields, the wrapper to run and the
 * field for each result, and ComputeTest follows it. The chi-square, regression and ANOVA routines
 * instead give the library an accessor and a scratch context through which it fetches data one
 * item at a time. Result codes up to ERInexact count as success throughout, so an inexact result
 * is still stored.
 */
#include "apps/inference/inference_calc.h"

#include <cstdlib>
#include <iterator>

#include "decimal/constants.h"
#include "decimal/matrix.h"
#include "decimal/packed.h"
#include "decimal/realtext.h"
#include "decimal/value_ops.h"
#include "numlib/infer_anova.h"
#include "numlib/infer_chi2.h"
#include "numlib/infer_common.h"
#include "numlib/infer_intervals.h"
#include "numlib/infer_linreg.h"
#include "numlib/infer_tests.h"
#include "objects/core/object.h"
#include "objects/eval/zqobj.h"

namespace Inference {

namespace {

using V = CAT::TVar;
// Size of the input and result arrays in ComputeTest. The two-proportion Z test uses all ten
// places: the decision plus nine results.
constexpr long MaxResults = 10;

InferAltHypoth Alt(const TInferData &d) { return InferAltHypoth(d.Alt()); }
bool PooledOf(const TInferData &d) { return (d.numb.flags & CAT::Pooled) != 0; }

// The library gives an interval's critical value as a positive number and the upper bound first:
// the critical score becomes the lower-tail one and the bounds go lower first.
Errors AsInterval(Errors e, zqreal *out, long critical) {
  // On failure the values are left as the library left them, so nothing is negated or swapped.
  if (e > ERInexact) return e;
  // With critical 0, values 2.5, 10, 4 become -2.5, 4, 10. The T intervals pass 1 because their
  // first value is the degrees of freedom, which has to stay in place.
  out[critical] = zqv::Neg(out[critical]);
  const zqreal upper = out[critical + 1];
  out[critical + 1] = out[critical + 2];
  out[critical + 2] = upper;
  return e;
}

// The library routines over their inputs in the library's order.
Errors HypZ1mean(const zqreal *i, bool, InferAltHypoth alt, zqreal *o) {
  return sInf_HypZ1mean(&i[0], &i[1], &i[2], &i[3], &i[4], alt, o);
}
// The wrappers share one signature so that they fit TTestProc::run; the parameters left unnamed
// are those the procedure has no use for. Each index must match the procedure's In table below.
// The compiler cannot catch a swap, since every input has the same type.
Errors HypZ2mean(const zqreal *i, bool, InferAltHypoth alt, zqreal *o) {
  return sInf_HypZ2mean(&i[0], &i[1], &i[2], &i[3], &i[4], &i[5], &i[6], alt, o);
}
Errors HypZ1prop(const zqreal *i, bool, InferAltHypoth alt, zqreal *o) {
  return sInf_HypZ1prop(&i[0], &i[1], &i[2], &i[3], alt, o);
}
Errors HypZ2prop(const zqreal *i, bool, InferAltHypoth alt, zqreal *o) {
  return sInf_HypZ2prop(&i[0], &i[1], &i[2], &i[3], &i[4], alt, o);
}
Errors HypT1mean(const zqreal *i, bool, InferAltHypoth alt, zqreal *o) {
  return sInf_HypT1mean(&i[0], &i[1], &i[2], &i[3], &i[4], alt, o);
}
// Of the tests, only this one passes pooled on; its interval counterpart ConfT2mean does the same.
Errors HypT2mean(const zqreal *i, bool pooled, InferAltHypoth alt, zqreal *o) {
  return sInf_HypT2mean(&i[0], &i[1], &i[2], &i[3], &i[4], &i[5], &i[6], pooled, alt, o);
}
// An interval has no alternative hypothesis, so that argument is dropped, and AsInterval reorders
// the result before the caller sees it.
Errors ConfZ1mean(const zqreal *i, bool, InferAltHypoth, zqreal *o) {
  return AsInterval(sInf_ConfZ1mean(&i[0], &i[1], &i[2], &i[3], o), o, 0);
}
Errors ConfZ2mean(const zqreal *i, bool, InferAltHypoth, zqreal *o) {
  return AsInterval(sInf_ConfZ2mean(&i[0], &i[1], &i[2], &i[3], &i[4], &i[5], &i[6], o), o, 0);
}
Errors ConfZ1prop(const zqreal *i, bool, InferAltHypoth, zqreal *o) {
  return AsInterval(sInf_ConfZ1prop(&i[0], &i[1], &i[2], o), o, 0);
}
Errors ConfZ2prop(const zqreal *i, bool, InferAltHypoth, zqreal *o) {
  return AsInterval(sInf_ConfZ2prop(&i[0], &i[1], &i[2], &i[3], &i[4], o), o, 0);
}
// The critical score is at index 1 here, after the degrees of freedom, and the bounds follow at 2
// and 3.
Errors ConfT1mean(const zqreal *i, bool, InferAltHypoth, zqreal *o) {
  return AsInterval(sInf_ConfT1mean(&i[0], &i[1], &i[2], &i[3], o), o, 1);
}
Errors ConfT2mean(const zqreal *i, bool pooled, InferAltHypoth, zqreal *o) {
  return AsInterval(sInf_ConfT2mean(&i[0], &i[1], &i[2], &i[3], &i[4], &i[5], &i[6], pooled, o), o, 1);
}

// The inputs of each procedure in the library's order.
constexpr uint8_t HypZ1meanIn[] = {V::sampMean, V::n, V::mu0, V::popStdDev, V::alpha};
// The order differs between procedures: position 1 is n for the one-sample Z test, the second mean
// here, and the sample standard deviation for the one-sample T test.
constexpr uint8_t HypZ2meanIn[] = {V::sampMean, V::sampMean2, V::n, V::n2, V::popStdDev, V::popStdDev2, V::alpha};
constexpr uint8_t HypZ1propIn[] = {V::p, V::n, V::prop0, V::alpha};
constexpr uint8_t HypZ2propIn[] = {V::p, V::p2, V::n, V::n2, V::alpha};
constexpr uint8_t HypT1meanIn[] = {V::sampMean, V::sampStdDev, V::n, V::mu0, V::alpha};
constexpr uint8_t HypT2meanIn[] = {V::sampMean, V::sampMean2, V::sampStdDev, V::sampStdDev2, V::n, V::n2, V::alpha};
// Intervals end with the confidence level C where the tests end with alpha.
constexpr uint8_t ConfZ1meanIn[] = {V::sampMean, V::n, V::popStdDev, V::C};
constexpr uint8_t ConfZ2meanIn[] = {V::sampMean, V::sampMean2, V::n, V::n2, V::popStdDev, V::popStdDev2, V::C};
constexpr uint8_t ConfZ1propIn[] = {V::p, V::n, V::C};
constexpr uint8_t ConfZ2propIn[] = {V::p, V::p2, V::n, V::n2, V::C};
constexpr uint8_t ConfT1meanIn[] = {V::sampMean, V::sampStdDev, V::n, V::C};
constexpr uint8_t ConfT2meanIn[] = {V::sampMean, V::sampMean2, V::sampStdDev, V::sampStdDev2, V::n, V::n2, V::C};

using R = TTestResultRow;
// Narrows a variable index to the byte that TTestResultRow::field holds.
constexpr uint8_t F(V v) { return uint8_t(v); }
// Row 0 of each test table. Its field is an input, so ComputeTest starts storing at row 1 and the
// decision in out[0] goes to reject instead.
constexpr R Alpha = {2568, 2569, F(V::alpha), 0, 3644, 2570};
constexpr R ZScore = {3673, 2605, F(V::TestScore), 0, 0, 0};
constexpr R TScore = {3669, 3780, F(V::TestScore), 0, 0, 0};
constexpr R Prob = {4608, 3747, F(V::TestProb), 0, 0, 0};
constexpr R ZCrit = {3645, 2572, F(V::CritScore), 1, 0, 0};
constexpr R TCrit = {3652, 3748, F(V::CritScore), 1, 0, 0};
constexpr R DF = {3706, 3779, F(V::plotDF), 0, 0, 0};
// The zero labels mark a value that is stored in the block but has no text of its own.
constexpr R StdDev = {0, 0, F(V::plotStdDev), 0, 0, 0};
constexpr R Prop1 = {3785, 3783, F(V::prop1), 0, 0, 0};
constexpr R Prop2 = {3786, 3784, F(V::prop2), 0, 0, 0};
constexpr R Value(TStringID l, TStringID h) { return {l, h, F(V::TestValue), 0, 0, 0}; }
// The second pair of labels serves the two-sided case, where this row holds one of two critical
// values; Crit2 holds the other.
constexpr R Crit1(TStringID l, TStringID h, TStringID l2, TStringID h2) { return {l, h, F(V::CritVal1), 2, l2, h2}; }
constexpr R Crit2(TStringID l, TStringID h) { return {l, h, F(V::CritVal2), 4, 0, 0}; }

// Row order is part of the calculation: for a test, row k receives out[k]. Moving, adding or
// removing a row sends the library's values to the wrong fields, so a table may change only
// together with the order in which its routine delivers.
const R HypZ1meanRows[] = {
    Alpha, ZScore, Value(3671, 2604), Prob, ZCrit, Crit1(3646, 2573, 3647, 2574), Crit2(3648, 2575), StdDev};
const R HypZ2meanRows[] = {
    Alpha, ZScore, Value(3666, 2601), Prob, ZCrit, Crit1(3691, 2612, 2613, 2614), Crit2(3692, 2615), StdDev};
const R HypZ1propRows[] = {
    Alpha, ZScore, Value(3667, 2602), Prob, ZCrit, Crit1(3693, 2616, 2617, 2618), Crit2(3694, 2619), StdDev};
const R HypZ2propRows[] = {
    Alpha, ZScore, Value(3664, 2600), Prop1, Prop2, Prob, ZCrit, Crit1(3695, 2621, 2622, 2623), Crit2(3696, 2624),
    StdDev};
const R HypT1meanRows[] = {
    Alpha, TScore, Value(3671, 2604), Prob, DF, TCrit, Crit1(3646, 2573, 3647, 2574), Crit2(3648, 2575), StdDev};
const R HypT2meanRows[] = {
    Alpha, TScore, Value(3666, 2601), Prob, DF, TCrit, Crit1(3649, 2576, 2577, 2578), Crit2(3650, 2579), StdDev};

// Row 0 of each interval table. The library returns nothing for it, so row k of an interval
// receives out[k - 1].
constexpr R Level = {3689, 2608, F(V::C), 0, 0, 0};
// Stands first of the two bounds because AsInterval has already put the lower one first.
constexpr R Lower(TStringID l, TStringID h) { return {l, h, F(V::CritVal1), 2, 0, 0}; }
// A row without labels that only directs a value to a field. The two-sample mean intervals use it
// to put a value in TestScore, a field that holds the test statistic when a test is run.
constexpr R Estimate(V v) { return {0, 0, F(v), 0, 0, 0}; }
const R ConfZ1meanRows[] = {Level, ZCrit, Lower(3647, 2574), Crit2(3648, 2575), StdDev};
const R ConfZ2meanRows[] = {Level, ZCrit, Lower(2577, 2578), Crit2(3650, 2579), Estimate(V::TestScore), StdDev};
const R ConfZ1propRows[] = {Level, ZCrit, Lower(2617, 2618), Crit2(3694, 2619), Value(3684, 3782), StdDev};
const R ConfZ2propRows[] = {Level, ZCrit, Lower(2622, 2623),      Crit2(3696, 2624),
                            Prop1, Prop2, Estimate(V::TestValue), StdDev};
const R ConfT1meanRows[] = {Level, DF, TCrit, Lower(3647, 2574), Crit2(3648, 2575), StdDev};
const R ConfT2meanRows[] = {Level, DF, TCrit, Lower(2577, 2578), Crit2(3650, 2579), Estimate(V::TestScore), StdDev};

template <const auto &Rows>
constexpr uint8_t CountOf() {
  // Checked while compiling, because ComputeTest indexes fixed arrays of MaxResults by the row
  // count without a check at run time.
  static_assert(std::size(Rows) <= MaxResults, "a procedure gives at most ten results");
  return uint8_t(std::size(Rows));
}

// The accessor of the goodness-of-fit test: the observed count and the second list's value.
struct TPairScratch {
  // The accessor gets this as its context. The regressions use it too, with the x column first and
  // the y column second.
  const TStatColumn *first;
  const TStatColumn *second;
  zqreal pair[2];
};
const zqreal *GOFEntry(const void *, const void *context, unsigned, unsigned i) {
  // The cast drops a const that only the callback signature adds; the callers pass a local object
  // that is not const.
  auto *s = static_cast<TPairScratch *>(const_cast<void *>(context));
  s->pair[0] = s->first->Value(i);
  s->pair[1] = s->second->Value(i);
  // There is one buffer per context, so the returned pointer holds this pair only until the next
  // call.
  return s->pair;
}

// Element i of the observed matrix, row after row.
struct TMatScratch {
  const TZQMatrice *m;
  zqreal pair[2];
};
const zqreal *Entry2way(const void *, const void *context, unsigned, unsigned i) {
  auto *s = static_cast<TMatScratch *>(const_cast<void *>(context));
  // The index is linear over the packed words, the same order in which MatrixOf writes the
  // expected values and contributions, so cell i means the same cell in all three matrices.
  fUnpack(s->m->Words()[i], &s->pair[0]);
  s->pair[1] = s->pair[0];
  return s->pair;
}

// Value j of ANOVA group i (the columns from I1), not-a-number past its last.
struct TAnovaScratch {
  const TStatDat *dat;
  zqreal value;
};
const zqreal *AnovaEntry(const void *, const void *context, unsigned j, unsigned i, Errors *) {
  auto *s = static_cast<TAnovaScratch *>(const_cast<void *>(context));
  // Groups are consecutive columns, so group 0 is I1 and group 2 is the second column after it.
  const TStatColumn *c = s->dat->Column(long(CAT::I1) + long(i));
  // Groups may differ in length. With 5 values in a group, j = 4 gives the last one and j = 5
  // gives not-a-number; a column that does not exist gives it as well.
  s->value = c != nullptr && int64_t(j) < c->count ? c->Value(j) : ZQ_NaN;
  return &s->value;
}

// A new array of n working reals (none for 0), or null without memory.
struct TScratch {
  // Zero elements also leave a null pointer. A caller that takes null for lack of memory must
  // therefore deal with an empty input first, as Calc_Chi2GOF does.
  explicit TScratch(long n) : values(n > 0 ? static_cast<zqreal *>(calloc(size_t(n), sizeof(zqreal))) : nullptr) {}
  ~TScratch() { free(values); }
  // Not copyable, because two owners would free the same array.
  TScratch(const TScratch &) = delete;
  TScratch &operator=(const TScratch &) = delete;
  zqreal *values;
};

// The value arrives as a copy, so only the stored number is rounded and the caller keeps its own
// at working precision for further steps.
void Store(TInferData &d, long k, zqreal v) {
  fNorm_L(ERNone, &v);
  d.SetReal(k, v);
}

// The values of a column replaced by n reals.
Errors StoreColumn(TStatColumn &c, const zqreal *values, long n) {
  uint64_t *packed = n > 0 ? static_cast<uint64_t *>(malloc(size_t(n) * sizeof(uint64_t))) : nullptr;
  // Tested before the column is touched, so running out of memory here keeps its old values. With
  // n = 0 the pointer is null by design and the column is given no values.
  if (n > 0 && packed == nullptr) return ERInsufisantMemory;
  for (long i = 0; i < n; ++i) {
    zqreal v = values[i];
    fNorm_L(ERNone, &v);
    packed[i] = fPack(&v);
  }
  const Errors e = c.SetValues(packed, n);
  // Released whether or not SetValues succeeded.
  free(packed);
  return e;
}

// A new rows x columns real matrix of the values, or null without memory.
TZQObj *MatrixOf(const zqreal *values, long rows, long cols) {
  TZQMatrice *m = MatNew(2, rows, cols, 0, false);
  if (m == nullptr) return nullptr;
  for (long i = 0; i < rows * cols; ++i) {
    // Rounds a copy, as the source array is const.
    zqreal v = values[i];
    fNorm_L(ERNone, &v);
    m->Words()[i] = fPack(&v);
  }
  TZQObj *o = TZQObj::FromMatrix(m);
  return o->IsError() ? nullptr : o;
}

}  // namespace

// Deduces the count from the table itself, so inputCount cannot drift from the list that
// ComputeTest reads.
template <const auto &Inputs>
constexpr uint8_t InputCount() {
  return uint8_t(std::size(Inputs));
}
// Indexed by the procedure type, so both arrays must keep the same order: Z one mean, Z two means,
// Z one proportion, Z two proportions, T one mean, T two means. The first number is smaller than
// the row count in each entry, since some rows only store a value.
const TTestProc HypTests[6] = {
    {6, CountOf<HypZ1meanRows>(), HypZ1meanRows, HypZ1meanIn, InputCount<HypZ1meanIn>(), HypZ1mean, 7},
    {6, CountOf<HypZ2meanRows>(), HypZ2meanRows, HypZ2meanIn, InputCount<HypZ2meanIn>(), HypZ2mean, 7},
    {6, CountOf<HypZ1propRows>(), HypZ1propRows, HypZ1propIn, InputCount<HypZ1propIn>(), HypZ1prop, 7},
    {8, CountOf<HypZ2propRows>(), HypZ2propRows, HypZ2propIn, InputCount<HypZ2propIn>(), HypZ2prop, 9},
    {7, CountOf<HypT1meanRows>(), HypT1meanRows, HypT1meanIn, InputCount<HypT1meanIn>(), HypT1mean, 8},
    {7, CountOf<HypT2meanRows>(), HypT2meanRows, HypT2meanIn, InputCount<HypT2meanIn>(), HypT2mean, 8},
};
const TTestProc ConfTests[6] = {
    {4, CountOf<ConfZ1meanRows>(), ConfZ1meanRows, ConfZ1meanIn, InputCount<ConfZ1meanIn>(), ConfZ1mean, 3},
    {4, CountOf<ConfZ2meanRows>(), ConfZ2meanRows, ConfZ2meanIn, InputCount<ConfZ2meanIn>(), ConfZ2mean, 3},
    {5, CountOf<ConfZ1propRows>(), ConfZ1propRows, ConfZ1propIn, InputCount<ConfZ1propIn>(), ConfZ1prop, 4},
    {6, CountOf<ConfZ2propRows>(), ConfZ2propRows, ConfZ2propIn, InputCount<ConfZ2propIn>(), ConfZ2prop, 5},
    {5, CountOf<ConfT1meanRows>(), ConfT1meanRows, ConfT1meanIn, InputCount<ConfT1meanIn>(), ConfT1mean, 4},
    {5, CountOf<ConfT2meanRows>(), ConfT2meanRows, ConfT2meanIn, InputCount<ConfT2meanIn>(), ConfT2mean, 5},
};

const TTestProc &CurrentProc(const TInferData &d) {
  // A type outside 0 to 5 falls back to the one-sample Z procedure, which keeps the index inside
  // the tables.
  const uint32_t type = d.Type() < 6 ? d.Type() : 0;
  return d.IsTest() ? HypTests[type] : ConfTests[type];
}

// Works only on the arrays it is given, so it can run without a data block. The out array needs
// room for every value the procedure delivers, up to MaxResults.
Errors RunProc(const TTestProc &proc, const zqreal *inputs, bool pooled, InferAltHypoth alt, bool test, zqreal *out) {
  const Errors e = proc.run(inputs, pooled, alt, out);
  // Leaves before the decision is flipped, as out[0] means nothing after a failure.
  if (e > ERInexact) return e;
  // The library's first value is 1 when H0 is kept; the app's is 1 when it is rejected.
  if (test) out[0] = zqv::IsZero(out[0]) ? ZQ_1 : ZQ_0;
  return e;
}

Errors ComputeTest(TInferData &d) {
  const TTestProc &proc = CurrentProc(d);
  zqreal inputs[MaxResults], out[MaxResults] = {};
  // Gathers the inputs in the library's order; the wrapper relies on position alone.
  for (long k = 0; k < proc.inputCount; ++k) inputs[k] = d.Real(proc.inputs[k]);
  const bool test = d.IsTest();
  Errors e = RunProc(proc, inputs, PooledOf(d), Alt(d), test, out);
  if (e > ERInexact) return e;
  // Every delivered value is stored rounded: for a test the decision and the results, for an
  // interval the results from row 1.
  const long delivered = test ? proc.count : proc.count - 1;
  // The one-sample Z test has 8 rows and delivers 8 values, out[0] to out[7]. Its interval has 5
  // rows but delivers 4, because the level is an input.
  e = RealArray_L(e, out, int(delivered));
  if (test) {
    d.SetReal(CAT::reject, out[0]);
    for (long k = 1; k < proc.count; ++k) d.SetReal(proc.rows[k].field, out[k]);
  } else {
    // For the one-sample Z interval, out[0] goes to CritScore, out[1] and out[2] to the lower and
    // upper bounds, and out[3] to plotStdDev.
    for (long k = 1; k < proc.count; ++k) d.SetReal(proc.rows[k].field, out[k - 1]);
  }
  return e;
}

Errors Calc_Chi2GOF(TInferData &d) {
  TStatColumn &observed = d.numb.dat.data[CAT::ObsList];
  // Data type 0 means that the second list holds probabilities; otherwise it holds the expected
  // counts themselves.
  const bool probabilities = CAT::DataTypeField.Of(d.numb.flags) == 0;
  TStatColumn &second = d.numb.dat.data[probabilities ? CAT::ProbList : CAT::ExpList];
  const long n = long(observed.count);
  // Must come before the scratch arrays are made: for n = 0 they would be null and the error would
  // be reported as lack of memory.
  if (n == 0) return ERInvalidInput;
  if (n != long(second.count)) return ERStatDataNotEqual;
  TScratch expected(n), contributions(n);
  if (expected.values == nullptr || contributions.values == nullptr) return ERInsufisantMemory;
  TPairScratch scratch = {&observed, &second, {}};
  zqreal df, chi2, P;
  const Errors e = sChi2_GOF(&d.numb.dat, &scratch, unsigned(n), GOFEntry, expected.values, probabilities,
                             contributions.values, &df, &chi2, &P);
  if (e > ERInexact) return e;
  Store(d, CAT::TestScore, chi2);
  Store(d, CAT::TestProb, P);
  Store(d, CAT::plotDF, df);
  // The expected counts are written back only when they were derived from probabilities. In the
  // other case ExpList is the user's input and stays as it is.
  if (probabilities)
    if (const Errors s = StoreColumn(d.numb.dat.data[CAT::ExpList], expected.values, n); s != ERNone) return s;
  if (const Errors s = StoreColumn(d.numb.dat.data[CAT::ContribList], contributions.values, n); s != ERNone) return s;
  return e;
}

Errors Calc_Chi2way(TInferData &d) {
  const TZQObj *obs = d.Matrix(CAT::ObsMat);
  // Matrix replaces an unusable slot by a 1 x 1 real matrix, so null is left for the case where
  // that could not be made.
  if (obs == nullptr) return ERInsufisantMemory;
  const TZQMatrice *m = obs->Matrix();
  const long rows = m->rows, cols = m->cols;
  TScratch expected(rows * cols), contributions(rows * cols);
  if (expected.values == nullptr || contributions.values == nullptr) return ERInsufisantMemory;
  TMatScratch scratch = {m, {}};
  zqreal df, chi2, P;
  const Errors e = sChi2_2way(m, &scratch, unsigned(rows), unsigned(cols), Entry2way, expected.values,
                              contributions.values, &df, &chi2, &P);
  if (e > ERInexact) return e;
  TZQObj *exp = MatrixOf(expected.values, rows, cols);
  TZQObj *contrib = MatrixOf(contributions.values, rows, cols);
  // Both matrices must exist before anything is stored, so the block never gets new scores beside
  // an old matrix.
  if (exp == nullptr || contrib == nullptr) {
    zqObj::Discard(exp);
    zqObj::Discard(contrib);
    return ERInsufisantMemory;
  }
  Store(d, CAT::TestScore, chi2);
  Store(d, CAT::TestProb, P);
  Store(d, CAT::plotDF, df);
  zqObj::Store(d.numb.mat[CAT::ExpMat], exp);
  zqObj::Store(d.numb.mat[CAT::ContribMat], contrib);
  return e;
}

std::wstring LineText(const zqreal &slope, const zqreal &intercept) {
  // Prints one number in full; the separate buffer per call lets both numbers be formatted in one
  // expression.
  auto printed = [](const zqreal &v) {
    wchar_t buffer[DisplayTextCapacity];
    const CCalcPrintData print(true);
    RealToDisplayText(&v, buffer, DisplayTextCapacity, &print);
    return std::wstring(buffer);
  };
  // The plus is fixed text, so a negative intercept follows it with its own sign.
  return printed(slope) + L"*X+" + printed(intercept);
}

namespace {

// The regression t test at working precision; its rounded results are stored.
struct TLinReg {
  zqreal slope, intercept, r, r2, t, P, df, s, seSlope, seInter, sxx;
};
Errors LinReg(TInferData &d, TLinReg &f) {
  const TStatColumn &x = d.numb.dat.data[CAT::Xlist], &y = d.numb.dat.data[CAT::Ylist];
  const long n = long(x.count);
  // The accessor reads both columns with one index, so they must be equally long.
  if (n != long(y.count)) return ERStatDataNotEqual;
  TPairScratch scratch = {&x, &y, {}};
  // The fields of f are filled directly and stay unrounded, because the slope interval and the
  // mean response calculate on from them. Sxx is handed over only this way and is not stored in
  // the block.
  const Errors e = sLinRegTTest(&d.numb.dat, &scratch, unsigned(n), GOFEntry, nullptr, Alt(d), &f.slope, &f.intercept,
                                &f.r, &f.r2, &f.t, &f.P, &f.df, &f.s, &f.seSlope, &f.seInter, &f.sxx);
  if (e > ERInexact) return e;
  Store(d, CAT::slope, f.slope);
  Store(d, CAT::intercept, f.intercept);
  Store(d, CAT::corr, f.r);
  Store(d, CAT::coefDet, f.r2);
  Store(d, CAT::TestScore, f.t);
  Store(d, CAT::TestProb, f.P);
  Store(d, CAT::plotDF, f.df);
  Store(d, CAT::seLine, f.s);
  Store(d, CAT::seSlope, f.seSlope);
  Store(d, CAT::seInter, f.seInter);
  return e;
}

}  // namespace

Errors Calc_LinReg(TInferData &d, zqreal *aux, std::wstring *text) {
  TLinReg f;
  const Errors e = LinReg(d, f);
  if (e > ERInexact) return e;
  if (aux != nullptr) *aux = f.sxx;
  // Reads the slope and intercept back from the block, so the text shows the rounded values that
  // LinReg has just stored; aux above gets the unrounded Sxx.
  if (text != nullptr) *text = LineText(d.Real(CAT::slope), d.Real(CAT::intercept));
  return e;
}

// The bounds are the estimate plus and minus the critical t, rounded as it is shown, times its
// standard error.
Errors Calc_LinRegSlope(TInferData &d) {
  TLinReg f;
  if (const Errors e = LinReg(d, f); e > ERInexact) return e;
  const zqreal c = d.Real(CAT::C);
  zqreal t;
  // Only the critical t is asked for; the null arguments skip the library's own bounds, which are
  // worked out below from the rounded t.
  const Errors e = sLinRegTTestIntervals(&f.slope, &f.intercept, &f.seSlope, &f.seInter, &f.df, &c, &t, nullptr,
                                         nullptr, nullptr, nullptr);
  if (e > ERInexact) return e;
  const bool ofSlope = CAT::RegTypeField.Of(d.numb.flags) == 1;
  // Has to precede the margin. With t = 2, an estimate of 5 and a standard error of 0.5 the margin
  // is 1 and the bounds are 4 and 6.
  fNorm_L(ERNone, &t);
  Errors ignored = ERNone;
  const zqreal estimate = ofSlope ? f.slope : f.intercept;
  const zqreal margin = zqv::Mul(t, ofSlope ? f.seSlope : f.seInter, ignored);
  Store(d, CAT::CritScore, t);
  Store(d, CAT::CritVal1, zqv::Sub(estimate, margin, ignored));
  Store(d, CAT::CritVal2, zqv::Add(estimate, margin, ignored));
  return e;
}

Errors Calc_LinRegMeanResp(TInferData &d) {
  TLinReg f;
  // The fit must run first: it supplies the coefficients, the line's standard error and Sxx, and
  // it has checked that the two columns match in length.
  if (const Errors e = LinReg(d, f); e > ERInexact) return e;
  const TStatColumn &x = d.numb.dat.data[CAT::Xlist], &y = d.numb.dat.data[CAT::Ylist];
  TPairScratch scratch = {&x, &y, {}};
  const zqreal x0 = d.Real(CAT::Xval), c = d.Real(CAT::C);
  zqreal yHat, se, t, lo, hi;
  // Type 4 asks for the interval of a single predicted value; the other types that Compute sends
  // here ask for the mean response.
  const bool prediction = CAT::RegTypeField.Of(d.numb.flags) == 4;
  const Errors e = sLinRegTMeanResp(&d.numb.dat, &scratch, unsigned(x.count), GOFEntry, nullptr, prediction, &f.slope,
                                    &f.intercept, &f.s, &f.sxx, &x0, &c, &yHat, &se, &t, &lo, &hi);
  if (e > ERInexact) return e;
  Store(d, CAT::Yval, yHat);
  Store(d, CAT::serrY, se);
  Store(d, CAT::CritScore, t);
  Store(d, CAT::CritVal1, lo);
  Store(d, CAT::CritVal2, hi);
  return e;
}

long AnovaGroupCount(const TInferData &d) {
  long k = 0;
  // Stops at the first empty or absent column. If the first two columns hold data, the third is
  // empty and the fourth is filled, the answer is 2 and the fourth is ignored.
  for (const TStatColumn *c = d.numb.dat.Column(CAT::I1); c != nullptr && c->count > 0;
       c = d.numb.dat.Column(CAT::I1 + ++k)) {
  }
  return k;
}

Errors Calc_Anova1Way(TInferData &d) {
  TAnovaScratch scratch = {&d.numb.dat, {}};
  // The local F hides the helper F(V) inside this function.
  zqreal F, P, df, ss, ms, dfErr, ssErr, msErr;
  const Errors e = sAnovaOneWay(&d.numb.dat, &scratch, unsigned(AnovaGroupCount(d)), AnovaEntry, &F, &P, &df, &ss, &ms,
                                &dfErr, &ssErr, &msErr);
  if (e > ERInexact) return e;
  Store(d, CAT::Fval, F);
  Store(d, CAT::TestProb, P);
  Store(d, CAT::plotDF, df);
  Store(d, CAT::SS, ss);
  Store(d, CAT::MS, ms);
  Store(d, CAT::DFerror, dfErr);
  Store(d, CAT::SSerror, ssErr);
  Store(d, CAT::MSerror, msErr);
  return e;
}

Errors Compute(TInferData &d) {
  // Comes before any calculation, so the results of an earlier run do not pass for those of a run
  // that fails.
  d.Invalidate();
  Errors e;
  switch (d.Method()) {
    case CAT::HypTest:
    case CAT::ConfInt:
      e = ComputeTest(d);
      break;
    case CAT::Chi2:
      e = CAT::Chi2TypeField.Of(d.numb.flags) == 1 ? Calc_Chi2way(d) : Calc_Chi2GOF(d);
      break;
    case CAT::Regression: {
      const uint32_t type = CAT::RegTypeField.Of(d.numb.flags);
      // Type 0 is the plain t test, 1 and 2 are the intervals for slope and intercept, and higher
      // types go to the response at a given x.
      e = type == 0 ? Calc_LinReg(d, nullptr, nullptr) : type <= 2 ? Calc_LinRegSlope(d) : Calc_LinRegMeanResp(d);
      break;
    }
    default:
      e = Calc_Anova1Way(d);
      break;
  }
  // The only place here that sets the bit. After an error it is not set, even if a routine had
  // already stored part of its results.
  if (e <= ERInexact) d.numb.flags |= CAT::Computed;
  return e;
}

}  // namespace Inference
