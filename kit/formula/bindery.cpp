#include "kit/formula/bindery.h"

#include <cwchar>

#include "kit/formula/napier.h"
#include "decimal/constants.h"
#include "decimal/rootfind.h"
#include "objects/core/buildins.h"
#include "objects/eval/calc_state.h"

namespace {

// How a row's notice is made from its arguments' notices.
enum TNoticeRule : uint8_t {
  RuleOther,     // 31
  RuleConstant,  // no argument: 0
  RuleDomain,    // one argument: n | 0x14 unless a finite constant
  RulePole,      // one argument: n | 0x04 unless a finite constant
  RuleStep,      // one argument: n, plus bit 1 when it varies
  RuleSmooth,    // one argument: n
  RuleSum,       // two arguments: a | b
  RuleDivide,    // a when the divisor is a finite non-zero constant
  RulePower,     // see NoticeFor
  RuleRoot,      // b when the index is a constant odd positive integer
  RuleCompare,   // a | b, plus bit 1 when that varies
  RuleMaxMin,    // any arity: the OR of the arguments
};

struct TNoticeRow {
  const wchar_t *name;
  TNoticeRule rule;
};

// By arity: the rows of no, one and two arguments that the notice knows.
constexpr TNoticeRow NoticeRows[] = {
    {L"MAXREAL", RuleConstant},
    {L"MINREAL", RuleConstant},
    {L"e", RuleConstant},
    {L"π", RuleConstant},
    {L"PI", RuleConstant},
    {L"√", RuleDomain},
    {L"SQRT", RuleDomain},
    {L"ASIN", RuleDomain},
    {L"ACOS", RuleDomain},
    {L"ACOSH", RuleDomain},
    {L"ATANH", RuleDomain},
    {L"LOG", RuleDomain},
    {L"LN", RuleDomain},
    {L"LNP1", RuleDomain},
    {L"!", RulePole},
    {L"\uE004", RulePole},
    {L"CSC", RulePole},
    {L"SEC", RulePole},
    {L"TAN", RulePole},
    {L"COT", RulePole},
    {L"NOT", RuleStep},
    {L"ACOT", RuleStep},
    {L"CEILING", RuleStep},
    {L"FLOOR", RuleStep},
    {L"FP", RuleStep},
    {L"IP", RuleStep},
    {L"MANT", RuleStep},
    {L"SIGN", RuleStep},
    {L"²", RuleSmooth},
    {L"NEG", RuleSmooth},
    {L"(", RuleSmooth},
    {L"SIN", RuleSmooth},
    {L"COS", RuleSmooth},
    {L"ATAN", RuleSmooth},
    {L"SINH", RuleSmooth},
    {L"ASINH", RuleSmooth},
    {L"COSH", RuleSmooth},
    {L"TANH", RuleSmooth},
    {L"ALOG", RuleSmooth},
    {L"EXP", RuleSmooth},
    {L"EXPM1", RuleSmooth},
    {L"ABS", RuleSmooth},
    {L"+", RuleSum},
    {L".+", RuleSum},
    {L"-", RuleSum},
    {L".-", RuleSum},
    {L"−", RuleSum},
    {L"*", RuleSum},
    {L".*", RuleSum},
    {L"/", RuleDivide},
    {L"./", RuleDivide},
    {L"^", RulePower},
    {L".^", RulePower},
    {L"NTHROOT", RuleRoot},
    {L"<>", RuleCompare},
    {L"<=", RuleCompare},
    {L"<", RuleCompare},
    {L"≤", RuleCompare},
    {L"==", RuleCompare},
    {L"=", RuleCompare},
    {L"≠", RuleCompare},
    {L">=", RuleCompare},
    {L">", RuleCompare},
    {L"≥", RuleCompare},
    {L"AND", RuleCompare},
    {L"OR", RuleCompare},
    {L"XOR", RuleCompare},
    {L"MOD", RuleCompare},
    {L"MAX", RuleMaxMin},
    {L"MIN", RuleMaxMin},
};

// The arity a rule serves (-1: any).
constexpr int RuleArity(TNoticeRule rule) {
  switch (rule) {
    case RuleConstant:
      return 0;
    case RuleDomain:
    case RulePole:
    case RuleStep:
    case RuleSmooth:
      return 1;
    case RuleMaxMin:
    case RuleOther:
      return -1;
    default:
      return 2;
  }
}

bool IsBuiltInRow(const TZQVarFuncDef *row) { return row >= BuildIns && row < BuildIns + BuildInsCount; }

TNoticeRule RuleOf(const TZQVarFuncDef *row, long arity) {
  if (row->name == nullptr) return RuleOther;
  for (const TNoticeRow &r : NoticeRows) {
    const int a = RuleArity(r.rule);
    if ((a == arity || a < 0) && wcscmp(r.name, row->name) == 0) return r.rule;
  }
  return RuleOther;
}

bool IsFinite(const zqreal &v) { return !zqIsNaN(&v) && zqIsFinite(&v); }

// An odd positive integer.
bool IsOddPositive(const zqreal &v) {
  if (!IsFinite(v) || !fiInteger(&v) || zqIsNeg(&v) || zqIsZero(&v)) return false;
  zqreal half, frac;
  fidiv2(&v, &half);
  fiFP(&half, &frac);
  return !zqIsZero(&frac);
}

bool IsPositiveInteger(const zqreal &v) { return IsFinite(v) && fiInteger(&v) && !zqIsNeg(&v) && !zqIsZero(&v); }

uint64_t WithJump(uint64_t n) { return (n & NoticeVaries) != 0 ? n | NoticeJumps : n; }

}  // namespace

zqObj CFormulaBindery::Bound(const zqObj &formula) const {
  const zqObj cellA(const_cast<TZQObj *>(cell1.Obj()));
  const zqObj cellB(const_cast<TZQObj *>(cell2.Obj()));
  zqObj replaced = formula;
  if (!var1.IsDefault() && !var2.IsDefault())
    replaced = formula.Replace(var1, cellA, var2, cellB);
  else if (!var1.IsDefault())
    replaced = formula.Replace(var1, cellA);
  return replaced.Expanded(var1.IsDefault());
}

zqObj CFormulaBindery::Rebound(const zqObj &bound) {
  cell1.Set(ZQ_Taboo);
  cell2.Set(ZQ_Taboo);
  const zqObj cellA(cell1.Obj());
  const zqObj cellB(cell2.Obj());
  zqObj back = bound;
  if (!var1.IsDefault() && !var2.IsDefault())
    back = bound.Replace(cellA, var1, cellB, var2);
  else if (!var1.IsDefault())
    back = bound.Replace(cellA, var1);
  cell1.Set(ZQ_NaN);
  cell2.Set(ZQ_NaN);
  return back;
}

zqObj CFormulaBindery::DerivativeOf(const zqObj &bound) { return Bound(Rebound(bound).DerivativeWRT(var1)); }

zqObj CFormulaBindery::PartialDerivativeOf(const zqObj &bound, const zqObj &cell) {
  const zqObj none;
  const zqObj &variable = cell.Get() == cell1.Obj() ? var1 : cell.Get() == cell2.Obj() ? var2 : none;
  return Bound(Rebound(bound).DerivativeWRT(variable));
}

zqreal CFormulaBindery::IntegrateToNumber(const zqObj &bound, const zqreal &low, const zqreal &high) {
  return Rebound(bound).IntegrateToNumber(var1, low, high);
}

TSoln CFormulaBindery::SolnOf(int designation, const zqObj &bound, const zqreal &guess) {
  const bool extremum = designation == 1;
  const zqObj function = extremum ? DerivativeOf(bound) : bound;
  CNapierFormula napier(*this, function);
  zqreal a = ZQ_0, b = ZQ_0;
  const Errors code =
      ZeroFinder(&guess, &guess, CNapierFormula::EvalCB, CNapierFormula::ZeroFinderUICB, &napier, &a, &b);
  const int32_t r = extremum ? 1 : 0;
  int32_t kind = 6;
  switch (code) {
    case ERNone:
      kind = r;
      break;
    case ERZeroFinderExtemumFound:
      kind = r + 1;
      break;
    case ERZeroFinderConstantFunction:
      kind = extremum ? 4 : 5;
      break;
    case ERZeroFinderPoleFound:
    case ERZeroFinderSolInBetween:
      kind = extremum ? 1 : 3;
      break;
    default:
      break;
  }
  return {kind, a};
}

zqreal CFormulaBindery::EvalToFiniteConstant(const TZQObj *obj, uint64_t notice) {
  if (!NoticeIsConstant(notice)) return ZQ_NaN;
  zqObj::CEvalAccel accel;
  const zqreal v = accel.Eval(obj);
  return IsFinite(v) ? v : ZQ_NaN;
}

uint64_t CFormulaBindery::NoticeForPiecewiseSmoothUnary(const TZQObj *call, uint64_t notice, uint64_t extra) const {
  if (!NoticeIsConstant(notice)) return notice | extra;
  return IsFinite(EvalToFiniteConstant(call, notice)) ? notice : notice | extra;
}

uint64_t CFormulaBindery::NoticeFor(const TZQObj *obj) const {
  if (obj->Kind() != ZQObjCall) {
    if (obj->Kind() == ZQObjInt) return 0;
    if (obj->Kind() == ZQObjReal) return IsCell(obj) ? NoticeVaries : 0;
    return NoticeUnknown;
  }
  const TZQObj::SFunction *f = obj->Function();
  if (f->row == nullptr || !IsBuiltInRow(f->row)) return NoticeUnknown;
  const long n = f->ArgCount();
  const TNoticeRule rule = RuleOf(f->row, n);
  if (rule == RuleMaxMin) {
    uint64_t all = 0;
    for (long i = 0; i < n; ++i) all |= NoticeFor(f->Arg(i));
    return all;
  }
  if (rule == RuleOther) return NoticeUnknown;
  if (n == 0) return 0;
  const uint64_t a = NoticeFor(f->Arg(0));
  if (n == 1) {
    switch (rule) {
      case RuleDomain:
        return NoticeForPiecewiseSmoothUnary(obj, a, 0x14);
      case RulePole:
        return NoticeForPiecewiseSmoothUnary(obj, a, 0x04);
      case RuleStep:
        return WithJump(a);
      default:
        return a;
    }
  }
  const uint64_t b = NoticeFor(f->Arg(1));
  switch (rule) {
    case RuleSum:
      return a | b;
    case RuleDivide: {
      const zqreal d = EvalToFiniteConstant(f->Arg(1), b);
      return IsFinite(d) && !zqIsZero(&d) ? a : a | b | 0x04;
    }
    case RulePower: {
      if (IsPositiveInteger(EvalToFiniteConstant(f->Arg(1), b))) return a | b;
      const zqreal base = EvalToFiniteConstant(f->Arg(0), a);
      if (IsFinite(base) && !zqIsNeg(&base) && !zqIsZero(&base)) return b;
      return a | b | 0x14;
    }
    case RuleRoot:
      return IsOddPositive(EvalToFiniteConstant(f->Arg(0), a)) ? b : a | b | 0x14;
    case RuleCompare:
      return WithJump(a | b);
    default:
      return NoticeUnknown;
  }
}

uint64_t CFormulaBindery::Arith() {
  return (CalcComplexMode() ? NoticeComplexMode : 0) | uint64_t(CalcAngleMode()) << NoticeAngleShift;
}
