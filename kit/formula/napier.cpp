/*
 * Evaluates a bound formula repeatedly for the root finder. FindRoot wraps the formula in a
 * CNapierFormula, and ZeroFinder gets it back as self in EvalCB, which writes a trial x into the
 * first cell, and in ZeroFinderUICB, which says whether to stop. The bit helpers at the end are
 * independent of this.
 */
#include "kit/formula/napier.h"

#include "decimal/constants.h"
#include "decimal/rootfind.h"
#include "runtime/calc_services.h"

namespace {

constexpr unsigned OnKeyCode = 46;

}  // namespace

CFormulaForEval::CFormulaForEval(const wchar_t *variableName, const zqObj &f) {
  var1 = zqObj::Variable(variableName);
  cell1.Set(ZQ_NaN);
  cell2.Set(ZQ_NaN);
  formula = Bound(f);
}

CNapierFormula::CNapierFormula(CFormulaBindery &b, const zqObj &f)
    : bindery(b), formula(f), onWasDown(OnKeyDown() ? 1 : 0) {}

bool CNapierFormula::OnKeyDown() {
  return (CalcEvalState.keyDownMask.load(std::memory_order_relaxed) >> OnKeyCode & 1) != 0;
}

void CNapierFormula::EvalCB(const zqreal *x, void *self, zqreal *out) {
  auto *n = static_cast<CNapierFormula *>(self);
  n->bindery.cell1.Set(*x);
  *out = n->accel.Eval(n->formula);
}

bool CNapierFormula::ZeroFinderUICB(const zqreal *, const zqreal *, const zqreal *, const zqreal *, void *self, int) {
  auto *n = static_cast<CNapierFormula *>(self);
  const bool down = OnKeyDown();
  // A key held since before the search does not count: onWasDown starts as the state at
  // construction, so ON has to be seen up before a press can stop the finder.
  const bool pressed = down && !n->onWasDown;
  n->onWasDown = down ? 1 : 0;
  return pressed;
}

long NumSetBits(uint32_t mask) { return long(__builtin_popcount(mask)); }

long LowestSetBitIndex(uint32_t mask) {
  mask &= 0xFFFF;
  return mask == 0 ? 0 : long(__builtin_ctz(mask));
}

long NthSetBitIndex(uint32_t mask, long n, long fallback) {
  // With mask 0b10110 and n 1, bit 1 lowers n to 0 and index 2 is returned.
  for (long i = 0; i < 32; ++i)
    if ((mask >> i & 1) != 0 && n-- == 0) return i;
  return fallback;
}

bool FindRoot(CFormulaBindery &bindery, const zqObj &f, const zqreal &g0, const zqreal &g1, zqreal *root) {
  CNapierFormula napier(bindery, f);
  zqreal a = ZQ_NaN, b = ZQ_NaN;
  if (ZeroFinder(&g0, &g1, CNapierFormula::EvalCB, CNapierFormula::ZeroFinderUICB, &napier, &a, &b) != ERNone)
    return false;
  if (zqIsNaN(&a)) return false;
  *root = a;
  return true;
}
