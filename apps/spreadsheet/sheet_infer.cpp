/*
 * Computes the sheet's hypothesis tests and confidence intervals and writes their results as
 * blocks. Both callbacks go through InferBlock, which takes a selector from the function's row,
 * uses it as an index into a table of kinds and lets StartBlockCall split the arguments into data
 * sets. Each set of the right size goes through a numlib routine, its results are put in the order
 * of the block's codes, and Finish yields the object returned. Selector, table row and switch case
 * must therefore agree.
 */
#include "apps/spreadsheet/sheet_infer.h"

#include <iterator>

#include "apps/spreadsheet/sheet_block_writer.h"
#include "decimal/convert.h"
#include "numlib/infer_common.h"
#include "numlib/infer_intervals.h"
#include "numlib/infer_tests.h"

namespace spreadsheet {

namespace {

// A test or interval: its block, its value count and, for each code slot, the slot of the
// routine's result that it shows (negated for the intervals' lower quantiles).
struct TInferKind {
  TBlockKind block;
  // A set with any other number of values gets ERInvalidInput, so RunTest and RunInterval can
  // index v without checks of their own.
  int values;
  // Follows the codes after H and h, which take no slot: ConfZ1mean has Z, low and up, so {0, 2,
  // 1} shows result 2, the lower bound, under low. Entries left out are 0.
  int slots[10];
  // The quantile is slot 0 in the Z intervals but slot 1 in the T ones, after df, hence 0x1 and
  // 0x2. At C = 0.95 a Z of about 1.96 is shown as -1.96.
  unsigned negated;  // bit k: code slot k shows the negated result
};

const uint32_t HypZ1meanLabels[] = {5687, 3673, 3671, 3678, 3676, 5688, 5689};
const uint32_t HypZ2meanLabels[] = {5687, 3673, 3666, 3678, 3676, 5732, 5733};
const uint32_t HypZ1propLabels[] = {5687, 3673, 3667, 3678, 3676, 5690, 5691};
const uint32_t HypZ2propLabels[] = {5687, 3673, 3664, 3785, 3786, 3678, 3676, 5692, 5693};
const uint32_t HypT1meanLabels[] = {5687, 3669, 3671, 3680, 3706, 3675, 3646};
const uint32_t HypT2meanLabels[] = {5687, 3669, 3666, 3680, 3706, 3675, 3649};
const uint32_t ConfZLabels[] = {3686, 3647, 3648, 3785, 3786};
const uint32_t ConfTLabels[] = {3706, 3652, 3647, 3648};

const TInferKind HypKinds[] = {
    {{L"HypZ1mean", L"H h acc tZ tM prob cZ cx1 cx2", HypZ1meanLabels}, 6, {0, 1, 2, 3, 4, 5, 6}, 0},
    {{L"HypZ2mean", L"H h acc tZ tM prob cZ cx1 cx2", HypZ2meanLabels}, 8, {0, 1, 2, 3, 4, 5, 6}, 0},
    {{L"HypZ1prop", L"H h acc tZ tP prob cZ cp1 cp2", HypZ1propLabels}, 5, {0, 1, 2, 3, 4, 5, 6}, 0},
    {{L"HypZ2prop", L"H h acc tZ tP p1 p2 prob cZ cp1 cp2", HypZ2propLabels}, 6, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 0},
    {{L"HypT1mean", L"H h acc tT tM prob df cT cX", HypT1meanLabels}, 6, {0, 1, 2, 3, 4, 5, 6}, 0},
    {{L"HypT2mean", L"H h acc tT tM prob df cT cdx", HypT2meanLabels}, 9, {0, 1, 2, 3, 4, 5, 6}, 0},
};
// The interval routines give the critical value as a positive number, then the upper and the
// lower bound; the block shows the quantile at (1 - C)/2 and the bounds low first.
const TInferKind ConfKinds[] = {
    {{L"ConfZ1mean", L"H h Z low up", ConfZLabels}, 4, {0, 2, 1}, 0x1},
    {{L"ConfZ2mean", L"H h Z low up", ConfZLabels}, 7, {0, 2, 1}, 0x1},
    {{L"ConfZ1prop", L"H h Z low up p1", ConfZLabels}, 3, {0, 2, 1, 3}, 0x1},
    {{L"ConfZ2prop", L"H h Z low up p1 p2", ConfZLabels}, 5, {0, 2, 1, 3, 4}, 0x1},
    {{L"ConfT1mean", L"H h df T low up", ConfTLabels}, 4, {0, 1, 3, 2}, 0x2},
    {{L"ConfT2mean", L"H h df T low up", ConfTLabels}, 8, {0, 1, 3, 2}, 0x2},
};
// Only the counts are checked; the rows must also stand in selector order, since InferBlock
// indexes the tables directly.
static_assert(std::size(HypKinds) == InferT2mean + 1 && std::size(ConfKinds) == InferT2mean + 1,
              "one kind per selector");

// The alternative hypothesis of a test's last value (1 less, 2 greater, 3 different).
bool Alternative(const zqreal &v, InferAltHypoth &alt) {
  long n = 0;
  zqreal back;
  // Converting back and comparing refuses fractions, as 2.5 equals no integer n. The accepted 1 to
  // 3 then become enumerators 0 to 2.
  if (!fZQToInt(&v, n) || n < 1 || n > 3 || !fEQ(fi64ToZQ(n, &back), &v)) return false;
  alt = InferAltHypoth(n - 1);
  return true;
}

// Any value other than 0 asks for pooling, negative ones too.
bool Pooled(const zqreal &v) { return !fEQ(&v, &ZQ_0); }

// Runs the test of selector sel over the values v into result.
Errors RunTest(int64_t sel, const zqreal *v, zqreal *result) {
  InferAltHypoth alt;
  // The alternative is the last value of each test, so its place follows from the kind: HypZ1mean
  // has 6 values and reads it from v[5].
  const int last = HypKinds[sel].values - 1;
  if (!Alternative(v[last], alt)) return ERInvalidInput;
  switch (sel) {
    case InferZ1mean:
      return sInf_HypZ1mean(&v[0], &v[1], &v[2], &v[3], &v[4], alt, result);
    case InferZ2mean:
      return sInf_HypZ2mean(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], alt, result);
    case InferZ1prop:
      return sInf_HypZ1prop(&v[0], &v[1], &v[2], &v[3], alt, result);
    case InferZ2prop:
      return sInf_HypZ2prop(&v[0], &v[1], &v[2], &v[3], &v[4], alt, result);
    case InferT1mean:
      return sInf_HypT1mean(&v[0], &v[1], &v[2], &v[3], &v[4], alt, result);
    default:
      // v[6] is the pooling flag, yet the routine takes v[7] before it, so the two are passed in
      // swapped order; v[8] is the alternative.
      return sInf_HypT2mean(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[7], Pooled(v[6]), alt, result);
  }
}

// Runs the interval of selector sel over the values v into result.
Errors RunInterval(int64_t sel, const zqreal *v, zqreal *result) {
  switch (sel) {
    case InferZ1mean:
      return sInf_ConfZ1mean(&v[0], &v[1], &v[2], &v[3], result);
    case InferZ2mean:
      return sInf_ConfZ2mean(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], result);
    case InferZ1prop:
      return sInf_ConfZ1prop(&v[0], &v[1], &v[2], result);
    case InferZ2prop:
      return sInf_ConfZ2prop(&v[0], &v[1], &v[2], &v[3], &v[4], result);
    case InferT1mean:
      return sInf_ConfT1mean(&v[0], &v[1], &v[2], &v[3], result);
    default:
      return sInf_ConfT2mean(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[7], Pooled(v[6]), result);
  }
}

using TRunner = Errors (*)(int64_t sel, const zqreal *v, zqreal *result);

TZQObj *InferBlock(const TZQVarFuncDef *def, const TZQObj **args, long count, const TInferKind *kinds, TRunner run) {
  const int64_t sel = def != nullptr ? def->param : -1;
  // A null def gives -1 and is refused with the out-of-range selectors before the table is
  // indexed. This also leaves InferT2mean as the one selector that reaches default in the
  // switches.
  if (sel < InferZ1mean || sel > InferT2mean) return ZQStaticError(ERInvalidInput);
  const TInferKind &kind = kinds[sel];
  TBlockCall call;
  if (TZQObj *e = StartBlockCall(args, count, &kind.block, TDataForm::ListOrValues, call)) return e;
  const long sets = long(call.columns.size());
  call.block.Headers(BlockTitles(call.block.s, call.written, call.layout, sets, 1));
  for (long d = 0; d < sets; ++d) {
    const std::vector<zqreal> &v = call.columns[d];
    zqreal result[10] = {};
    zqreal shown[10] = {};
    // A wrong value count or a failed routine affects just this set; the loop goes on with the
    // others.
    Errors e = long(v.size()) == kind.values ? run(sel, v.data(), result) : ERInvalidInput;
    if (BlockSuccess(e)) e = RealArray_L(e, result, int(std::size(result)));
    for (int k = 0; k < int(std::size(shown)); ++k) {
      if (kind.negated & (1u << k))
        fichs2(&result[kind.slots[k]], &shown[k]);
      else
        shown[k] = result[kind.slots[k]];
    }
    call.block.Values(d, e, shown);
  }
  return call.block.Finish();
}

}  // namespace

TZQObj *HypTestCB(const TZQVarFuncDef *def, const TZQObj **args, long count) {
  // RunTest looks up HypKinds itself to find the alternative, so it must be paired with that
  // table.
  return InferBlock(def, args, count, HypKinds, RunTest);
}

TZQObj *ConfIntervalCB(const TZQVarFuncDef *def, const TZQObj **args, long count) {
  return InferBlock(def, args, count, ConfKinds, RunInterval);
}

}  // namespace spreadsheet
