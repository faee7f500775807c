// Execution of the bytecode: one row per opcode, each a routine on reals and how its failures and
// rounding are treated.
#include <cstdint>

#include "kit/formula/bike.h"
#include "decimal/constants.h"
#include "decimal/factorial.h"
#include "decimal/transcendental.h"
#include "objects/core/buildins.h"
#include "objects/core/vardef.h"
#include "objects/eval/calc_state.h"
#include "objects/eval/numserv.h"

namespace {

using TOpFn = Errors (*)(const zqreal *a, const zqreal *b, zqreal *r, TAngleMode mode);

enum : uint8_t {
  OpNaNOnError = 1,  // a failure (after rounding) gives not-a-number
  OpNoRounding = 2,  // the result is taken as the routine gives it
};

struct TBikeOp {
  TOpFn fn;
  uint8_t flags;
};

Errors SetNaN(zqreal *r) {
  *r = ZQ_NaN;
  return ERNone;
}
Errors SetBool(zqreal *r, bool v) {
  *r = v ? ZQ_1 : ZQ_0;
  return ERNone;
}
bool NaN(const zqreal *x) { return zqIsNaN(x); }
bool Zero(const zqreal *x) { return zqIsFinite(x) && zqIsZero(x); }

Errors Recip(const zqreal *x, zqreal *r) { return fidiv(&ZQ_1, x, r); }
Errors Trig(const zqreal *x, zqreal *r, TTrigOp op, TAngleMode m) { return fitrig(x, r, op, m); }
Errors ATrig(const zqreal *x, zqreal *r, TTrigOp op, TAngleMode m) { return fiatrig(x, r, op, m); }
// A reciprocal of a trigonometric value, or an inverse function of a reciprocal; the inner value
// is rounded to 12 digits as the evaluator's own result of it is.
Errors RecipTrig(const zqreal *x, zqreal *r, TTrigOp op, TAngleMode m) {
  zqreal t;
  const Errors e = fNorm_L(fitrig(x, &t, op, m), &t);
  if (e > ERInexact) return e;
  return Recip(&t, r);
}
Errors ATrigRecip(const zqreal *x, zqreal *r, TTrigOp op, TAngleMode m) {
  zqreal t;
  const Errors e = fNorm_L(Recip(x, &t), &t);
  if (e > ERInexact) return e;
  return fiatrig(&t, r, op, m);
}

#define U(body)                                                            \
  [](const zqreal *x, const zqreal *, zqreal *r, TAngleMode m) -> Errors { \
    (void)m;                                                               \
    return body;                                                           \
  }
#define B(body) [](const zqreal *x, const zqreal *y, zqreal *r, TAngleMode) -> Errors { return body; }

constexpr TBikeOp Ops[BikeOpEndStage] = {
    {U(((*r = *x), ERNone)), OpNoRounding},           // 0 nothing
    {U(fichs2(x, r)), OpNoRounding},                  // 1 NEG
    {U(Recip(x, r)), OpNaNOnError},                   // 2 reciprocal
    {U(fimul(x, x, r)), 0},                           // 3 square
    {U(fisqrt(x, r)), 0},                             // 4 square root
    {U(fifact_L(x, r)), 0},                           // 5 factorial
    {U(Trig(x, r, TrigSin, m)), 0},                   // 6 SIN
    {U(ATrig(x, r, TrigSin, m)), 0},                  // 7 ASIN
    {U(fisincosh(x, r, nullptr)), 0},                 // 8 SINH
    {U(fiasinh(x, r)), 0},                            // 9 ASINH
    {U(Trig(x, r, TrigCos, m)), 0},                   // 10 COS
    {U(ATrig(x, r, TrigCos, m)), 0},                  // 11 ACOS
    {U(fisincosh(x, nullptr, r)), 0},                 // 12 COSH
    {U(fiacosh(x, r)), 0},                            // 13 ACOSH
    {U(Trig(x, r, TrigTan, m)), 0},                   // 14 TAN
    {U(ATrig(x, r, TrigTan, m)), 0},                  // 15 ATAN
    {U(fitanh(x, r)), 0},                             // 16 TANH
    {U(fiatanh(x, r)), OpNaNOnError},                 // 17 ATANH
    {U(RecipTrig(x, r, TrigSin, m)), OpNaNOnError},   // 18 CSC
    {U(ATrigRecip(x, r, TrigSin, m)), OpNaNOnError},  // 19 ACSC
    {U(RecipTrig(x, r, TrigCos, m)), OpNaNOnError},   // 20 SEC
    {U(ATrigRecip(x, r, TrigCos, m)), OpNaNOnError},  // 21 ASEC
    {U(Trig(x, r, TrigCot, m)), OpNaNOnError},        // 22 COT
    {U(ATrig(x, r, TrigCot, m)), 0},                  // 23 ACOT
    {U(fpow(&ZQ_10, x, r, PowSpecialValues)), 0},     // 24 ALOG
    {U(filog(x, r)), OpNaNOnError},                   // 25 LOG
    {U(filn(x, r)), OpNaNOnError},                    // 26 LN
    {U(fiexpm(x, r, nullptr)), 0},                    // 27 EXP
    {U(fiexpm(x, nullptr, r)), 0},                    // 28 EXPM1
    {U(filnp1(x, r)), OpNaNOnError},                  // 29 LNP1
    {U(fifloor(x, r)), OpNoRounding},                 // 30 FLOOR
    {U(ficeil(x, r)), OpNoRounding},                  // 31 CEILING
    {U(fiIP(x, r)), OpNoRounding},                    // 32 IP
    {U(fiFP(x, r)), OpNoRounding},                    // 33 FP
    {U(NaN(x)    ? SetNaN(r)
       : Zero(x) ? SetBool(r, false)
                 : ((*r = zqIsNeg(x) ? ZQ_N1 : ZQ_1), ERNone)),
     OpNoRounding},                                                                                 // 34 SIGN
    {U(NaN(x) ? SetNaN(r) : ((*r = *x), (zqIsFinite(x) ? r->exp = 0 : 0), ERNone)), OpNoRounding},  // 35 MANT
    {U(NaN(x)       ? SetNaN(r)
       : zqIsNeg(x) ? fichs2(x, r)
                    : ((*r = *x), ERNone)),
     OpNoRounding},                                                                      // 36 ABS
    {U(NaN(x) ? SetNaN(r) : SetBool(r, Zero(x))), OpNoRounding},                         // 37 NOT
    {B(firadd(x, y, r)), 0},                                                             // 38 +
    {B(firadd(x, y, r, true)), 0},                                                       // 39 -
    {B(fimul(x, y, r)), 0},                                                              // 40 *
    {B(fidiv(x, y, r)), OpNaNOnError},                                                   // 41 /
    {B(fEQ(x, &ZQ_E_L) ? fiexpm_L(y, r, nullptr) : fipow0p0_L(x, y, r)), OpNoRounding},  // 42 ^
    {B(finthroot(y, x, r)), 0},                                                          // 43 NTHROOT
    {B(fimod(x, y, r)), 0},                                                              // 44 MOD
    {B(Zero(x)   ? SetBool(r, false)
       : NaN(x)  ? SetNaN(r)
       : Zero(y) ? SetBool(r, false)
       : NaN(y)  ? SetNaN(r)
                 : SetBool(r, true)),
     OpNoRounding},  // 45 AND
    {B(!Zero(x) && !NaN(x) ? SetBool(r, true)
       : NaN(x)            ? SetNaN(r)
       : Zero(y)           ? SetBool(r, false)
       : NaN(y)            ? SetNaN(r)
                           : SetBool(r, true)),
     OpNoRounding},                                                                    // 46 OR
    {B(NaN(x) || NaN(y) ? SetNaN(r) : SetBool(r, Zero(x) != Zero(y))), OpNoRounding},  // 47 XOR
    {B(NaN(x) || NaN(y) ? SetNaN(r) : fimax(x, y, r)), 0},                             // 48 MAX
    {B(NaN(x) || NaN(y) ? SetNaN(r) : fimin(x, y, r)), 0},                             // 49 MIN
    {B(NaN(x) || NaN(y) ? SetNaN(r) : SetBool(r, fEQ(x, y))), OpNoRounding},           // 50 ==
    {B(NaN(x) || NaN(y) ? SetNaN(r) : SetBool(r, !fEQ(x, y))), OpNoRounding},          // 51 ≠
    {B(NaN(x) || NaN(y) ? SetNaN(r) : SetBool(r, fLT(x, y))), OpNoRounding},           // 52 <
    {B(NaN(x) || NaN(y) ? SetNaN(r) : SetBool(r, fLE(x, y))), OpNoRounding},           // 53 <=
};
#undef U
#undef B

// A random real from the RANDOM row.
zqreal Random() {
  static const TZQVarFuncDef *const row = FindBuildInAll(L"RANDOM");
  zqreal r = ZQ_NaN;
  if (row == nullptr) return r;
  TZQObj *value = evalGet(row, nullptr, 0);
  if (!NumservGetReal(value, &r)) r = ZQ_NaN;
  value->Delete();
  return r;
}

}  // namespace

void CFormulaBindery::CBike::Execute(int stage) {
  if (code == nullptr) return;
  const int64_t start = stage == 0 ? 0 : stages[stage - 1].code;
  // A stage the bike was not compiled for has no code.
  if (stage > 0 && start >= stages[3].code) return;
  const TAngleMode mode = CalcAngleMode();
  for (int64_t pc = start;;) {
    const uint16_t op = code[pc];
    if (op == BikeOpEndStage) return;
    if (op > BikeOpEndStage) {
      if (op == BikeOpRandom) registers[code[pc + 1]] = Random();
      pc += 2;
      continue;
    }
    const int args = NumArgs(op);
    zqreal *dst = &registers[code[pc + 1]];
    const zqreal *a = &registers[code[pc + 2]];
    const zqreal *b = args == 2 ? &registers[code[pc + 3]] : nullptr;
    const TBikeOp &row = Ops[op];
    zqreal r = ZQ_NaN;
    Errors e = row.fn(a, b, &r, mode);
    if ((row.flags & OpNoRounding) == 0) e = fNorm_L(e, &r);
    if ((row.flags & OpNaNOnError) != 0 && e > ERInexact) r = ZQ_NaN;
    *dst = r;
    pc += 2 + args;
  }
}
