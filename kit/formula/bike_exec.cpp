// Execution of the bytecode: one row per opcode, each a routine on reals and how its failures and
// rounding are treated.
#include <cstdint>

#include "kit/formula/bike.h"
#include "decimal/constants.h"
#include "decimal/factorial.h"
#include "decimal/normalise_inline.h"
#include "decimal/transcendental.h"
#include "objects/core/buildins.h"
#include "objects/core/vardef.h"
#include "objects/eval/calc_state.h"
#include "objects/eval/numserv.h"

namespace {

using TOpFn = Errors (*)(const zqreal *a, const zqreal *b, zqreal *r, TAngleMode mode);

// A row without OpNoRounding has its result rounded by RunFrom. Without OpNaNOnError, a failure
// leaves in the register whatever the routine and the rounding made of it.
enum : uint8_t {
  OpNaNOnError = 1,  // a failure (after rounding) gives not-a-number
  OpNoRounding = 2,  // the result is taken as the routine gives it
  OpTrig = 4,        // fitrig of the row's trig, rounded and nothing else: the bikes of a pair take it together
};

struct TBikeOp {
  TOpFn fn;
  uint8_t flags;
  // Rows without OpTrig keep the default here, so the field means something only after the flag
  // has been tested.
  TTrigOp trig = TrigTan;  // the function of an OpTrig row
};

// Reports no error: not-a-number is an ordinary result here, which later instructions take as
// their operand.
Errors SetNaN(zqreal *r) {
  *r = ZQ_NaN;
  return ERNone;
}
Errors SetBool(zqreal *r, bool v) {
  *r = v ? ZQ_1 : ZQ_0;
  return ERNone;
}
bool NaN(const zqreal *x) { return zqIsNaN(x); }
// The finite test comes first, so infinities and not-a-number do not count as zero.
bool Zero(const zqreal *x) { return zqIsFinite(x) && zqIsZero(x); }

Errors Recip(const zqreal *x, zqreal *r) { return fidiv(&ZQ_1, x, r); }
Errors Trig(const zqreal *x, zqreal *r, TTrigOp op, TAngleMode m) { return fitrig(x, r, op, m); }
Errors ATrig(const zqreal *x, zqreal *r, TTrigOp op, TAngleMode m) { return fiatrig(x, r, op, m); }
// A reciprocal of a trigonometric value, or an inverse function of a reciprocal; the inner value
// is rounded to 12 digits as the evaluator's own result of it is.
Errors RecipTrig(const zqreal *x, zqreal *r, TTrigOp op, TAngleMode m) {
  zqreal t;
  const Errors e = fNorm_L(fitrig(x, &t, op, m), &t);
  // Codes up to ERInexact count as success, so an inexact inner value goes on to the reciprocal.
  // On a real failure r is left as it came, which in RunFrom is not-a-number.
  if (e > ERInexact) return e;
  return Recip(&t, r);
}
// The reciprocal comes first here: ASEC(2) is computed as ACOS(0.5).
Errors ATrigRecip(const zqreal *x, zqreal *r, TTrigOp op, TAngleMode m) {
  zqreal t;
  const Errors e = fNorm_L(Recip(x, &t), &t);
  if (e > ERInexact) return e;
  return fiatrig(&t, r, op, m);
}

// The lambdas capture nothing, so they convert to plain function pointers and the table can be
// constexpr. Unary bodies may use the angle mode m; the binary macro leaves it unnamed, so no
// binary row can depend on it.
#define U(body)                                                            \
  [](const zqreal *x, const zqreal *, zqreal *r, TAngleMode m) -> Errors { \
    (void)m;                                                               \
    return body;                                                           \
  }
#define B(body) [](const zqreal *x, const zqreal *y, zqreal *r, TAngleMode) -> Errors { return body; }

// The index is the opcode, so the order must agree with the numbers in UnaryRows and BinaryRows,
// and with NumArgs, which takes everything below 38 as unary. The table stops before the end
// marker and the random draw, so those must be handled before it is indexed.
constexpr TBikeOp Ops[BikeOpEndStage] = {
    {U(((*r = *x), ERNone)), OpNoRounding},           // 0 nothing
    {U(fichs2(x, r)), OpNoRounding},                  // 1 NEG
    {U(Recip(x, r)), OpNaNOnError},                   // 2 reciprocal
    {U(fimul_L(x, x, r)), OpNoRounding},              // 3 square
    {U(fisqrt(x, r)), 0},                             // 4 square root
    {U(fifact_L(x, r)), 0},                           // 5 factorial
    {U(Trig(x, r, TrigSin, m)), OpTrig, TrigSin},     // 6 SIN
    {U(ATrig(x, r, TrigSin, m)), 0},                  // 7 ASIN
    {U(fisincosh(x, r, nullptr)), 0},                 // 8 SINH
    {U(fiasinh(x, r)), 0},                            // 9 ASINH
    {U(Trig(x, r, TrigCos, m)), OpTrig, TrigCos},     // 10 COS
    {U(ATrig(x, r, TrigCos, m)), 0},                  // 11 ACOS
    {U(fisincosh(x, nullptr, r)), 0},                 // 12 COSH
    {U(fiacosh(x, r)), 0},                            // 13 ACOSH
    {U(Trig(x, r, TrigTan, m)), OpTrig, TrigTan},     // 14 TAN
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
    {B(fimul_L(x, y, r)), OpNoRounding},                                                 // 40 *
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
  // The row is looked up at the first draw and kept for the rest of the run.
  static const TZQVarFuncDef *const row = FindBuildInAll(L"RANDOM");
  zqreal r = ZQ_NaN;
  if (row == nullptr) return r;
  TZQObj *value = evalGet(row, nullptr, 0);
  if (!NumservGetReal(value, &r)) r = ZQ_NaN;
  // The object from evalGet is released here after its real has been read into r; if it held no
  // real, r is not-a-number.
  value->Delete();
  return r;
}

}  // namespace

namespace {

using CBike = CFormulaBindery::CBike;

// The first instruction of a stage, -1 when the bike was not compiled for it.
int64_t StageStart(const CBike &bike, int stage) {
  if (bike.code == nullptr) return -1;
  const int64_t start = stage == 0 ? 0 : bike.stages[stage - 1].code;
  // For a bike with one variable, stages[1].code equals stages[3].code, so stages 2 and 3 give -1
  // and running them does nothing.
  return stage > 0 && start >= bike.stages[3].code ? -1 : start;
}

// Runs the instructions from pc (none when pc is -1) to the end of the stage, -1; with Pause, to
// the first trigonometric instruction a pair takes together, whose pc it returns unexecuted.
template <bool Pause>
int64_t RunFrom(CBike &bike, int64_t pc, TAngleMode mode) {
  // Accepting -1 lets callers pass on the result of an earlier run without asking whether that
  // bike had already finished.
  if (pc < 0) return -1;
  for (;;) {
    const uint16_t op = bike.code[pc];
    if (op == BikeOpEndStage) return -1;
    // Must precede any use of Ops, which has no row for these words. Such an instruction takes two
    // words.
    if (op > BikeOpEndStage) {
      if (op == BikeOpRandom) bike.registers[bike.code[pc + 1]] = Random();
      pc += 2;
      continue;
    }
    // The destination is still unwritten at this point. The caller has to compute the value, round
    // it, store it, and resume at pc + 3, the width of a unary instruction.
    if (Pause && (Ops[op].flags & OpTrig) != 0) return pc;
    const int args = CBike::NumArgs(op);
    zqreal *dst = &bike.registers[bike.code[pc + 1]];
    const zqreal *a = &bike.registers[bike.code[pc + 2]];
    const zqreal *b = args == 2 ? &bike.registers[bike.code[pc + 3]] : nullptr;
    const TBikeOp &row = Ops[op];
    // Starting from not-a-number means that a routine which fails without writing a result does
    // not leave a stray value.
    zqreal r = ZQ_NaN;
    Errors e = row.fn(a, b, &r, mode);
    // Rounding comes before the error test because it can change the error code: a result that
    // fails only when rounded must still become not-a-number in the rows that ask for it.
    if ((row.flags & OpNoRounding) == 0) e = zqnorm::User(e, &r, false);
    if ((row.flags & OpNaNOnError) != 0 && e > ERInexact) r = ZQ_NaN;
    *dst = r;
    pc += 2 + args;
  }
}

}  // namespace

// The angle mode is read once per call and holds for the whole stage.
void CFormulaBindery::CBike::Execute(int stage) { RunFrom<false>(*this, StageStart(*this, stage), CalcAngleMode()); }

bool CFormulaBindery::CBike::DrawsRandom(int stage) const {
  // Goes instruction by instruction instead of searching the words, because an operand can also be
  // 55 when it names register 55. A stage that is absent draws nothing.
  for (int64_t pc = StageStart(*this, stage); pc >= 0 && code[pc] != BikeOpEndStage;) {
    const uint16_t op = code[pc];
    if (op == BikeOpRandom) return true;
    pc += op > BikeOpEndStage ? 2 : 2 + NumArgs(op);
  }
  return false;
}

zqreal CFormulaBindery::CBike::EvalBesideSinCos(const zqreal &x, TAngleMode mode, zqreal *sine, zqreal *cosine) {
  if (var1Register != NoRegister) registers[var1Register] = x;
  // The bike's own functions follow the calculator's mode, while the sine and cosine of x follow
  // the mode passed in. The joint computation takes a single mode, so it is used just when the two
  // agree.
  const TAngleMode own = CalcAngleMode();
  const int64_t pc = RunFrom<true>(*this, StageStart(*this, 1), own);
  if (pc < 0 || own != mode) {
    // Reached when stage 1 has no sine, cosine or tangent, or the modes differ. The bike is
    // finished from where it paused, with nothing to do when pc is -1, and the sine and cosine are
    // computed separately.
    RunFrom<false>(*this, pc, own);
    fisincos(&x, sine, cosine, mode);
    return registers[result];
  }
  zqreal r = ZQ_NaN;
  Errors e;
  fitrigsincos(&registers[code[pc + 2]], &r, Ops[code[pc]].trig, &e, &x, sine, cosine, mode);
  // The same rounding as RunFrom gives these rows. Their only flag is OpTrig, so an error needs no
  // further treatment and its code is dropped.
  zqnorm::User(e, &r, false);
  registers[code[pc + 1]] = r;
  // Any further trigonometric instructions are computed one at a time, as only the first is paired
  // with x.
  RunFrom<false>(*this, pc + 3, own);
  return registers[result];
}

void CFormulaBindery::CBike::EvalTwo(CBike &a, CBike &b, const zqreal &x, zqreal &ra, zqreal &rb) {
  if (a.var1Register != NoRegister) a.registers[a.var1Register] = x;
  if (b.var1Register != NoRegister) b.registers[b.var1Register] = x;
  const TAngleMode mode = CalcAngleMode();
  int64_t pa = RunFrom<true>(a, StageStart(a, 1), mode), pb = RunFrom<true>(b, StageStart(b, 1), mode);
  // The instructions are paired in the order each bike reaches them, and the two functions may
  // differ, a sine beside a tangent for example.
  while (pa >= 0 && pb >= 0) {
    const zqreal *const in[2] = {&a.registers[a.code[pa + 2]], &b.registers[b.code[pb + 2]]};
    const TTrigOp ops[2] = {Ops[a.code[pa]].trig, Ops[b.code[pb]].trig};
    zqreal r[2] = {ZQ_NaN, ZQ_NaN};
    Errors e[2];
    fitrig2(in, ops, mode, r, e);
    for (int i = 0; i < 2; ++i) zqnorm::User(e[i], &r[i], false);
    // Both results must be stored before the bikes resume, since the following instructions may
    // read them.
    a.registers[a.code[pa + 1]] = r[0];
    b.registers[b.code[pb + 1]] = r[1];
    pa = RunFrom<true>(a, pa + 3, mode);
    pb = RunFrom<true>(b, pb + 3, mode);
  }
  // At most one bike is still paused here; the other is at -1 and its call does nothing. If a has
  // three trigonometric instructions and b has one, the first of a is paired and this call
  // computes the other two.
  RunFrom<false>(a, pa, mode);
  RunFrom<false>(b, pb, mode);
  ra = a.registers[a.result];
  rb = b.registers[b.result];
}
