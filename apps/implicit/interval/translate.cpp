// Calculator objects into trees: the translation table by built-in name, the check of what can be
// translated (CanNew) and the construction (New), with comparison chains, IFTE and PIECEWISE.
#include <cstdlib>
#include <cwchar>

#include "apps/implicit/interval/node.h"
#include "decimal/zqreal.h"
#include "objects/core/buildins.h"
#include "objects/core/object.h"

// Recognized by its address, not its content: the checks return it when the expression has the
// wrong form, as opposed to returning the particular object that cannot be translated.
const TZQObj TInternalNode::not_an_open_sentence{};

namespace {

// One row of the translation table: a built-in's name, its argument count (-1: any), and the
// code it has where a real and where a relation is expected (0: none); a comparison takes real
// operands, the logical operations boolean ones.
struct TTranslation {
  const wchar_t *name;
  int args;
  uint16_t realCode;
  uint16_t boolCode;
  TOpReturnType operands;
};

// Searched from the top by name, argument count and expected type together, so a name may have
// several rows: LOG with one argument is OpLg10, with two MacroLogBase. A count of -1 leaves the
// check of the count to CanNewAs.
constexpr TTranslation kTable[] = {
    {L"e", 0, MacroE, 0, ReturnReal},
    {L"π", 0, MacroPi, 0, ReturnReal},
    {L"PI", 0, MacroPi, 0, ReturnReal},
    {L"X", 0, CodeX, 0, ReturnReal},
    {L"Y", 0, CodeY, 0, ReturnReal},
    {L"√", 1, OpSqrt, 0, ReturnReal},
    {L"SQRT", 1, OpSqrt, 0, ReturnReal},
    {L"\uE004", 1, MacroRecip, 0, ReturnReal},
    {L"²", 1, OpSquare, 0, ReturnReal},
    {L"NEG", 1, OpNeg, 0, ReturnReal},
    {L"(", 1, MacroParen, MacroParen, ReturnReal},
    {L"SIN", 1, OpSin, 0, ReturnReal},
    {L"ASIN", 1, MacroAsin, 0, ReturnReal},
    {L"CSC", 1, MacroCsc, 0, ReturnReal},
    {L"ACSC", 1, MacroAcsc, 0, ReturnReal},
    {L"COS", 1, OpCos, 0, ReturnReal},
    {L"ACOS", 1, MacroAcos, 0, ReturnReal},
    {L"SEC", 1, MacroSec, 0, ReturnReal},
    {L"ASEC", 1, MacroAsec, 0, ReturnReal},
    {L"TAN", 1, MacroTan, 0, ReturnReal},
    {L"ATAN", 1, OpAtan, 0, ReturnReal},
    {L"COT", 1, MacroCot, 0, ReturnReal},
    {L"ACOT", 1, MacroAcot, 0, ReturnReal},
    {L"SINH", 1, MacroSinh, 0, ReturnReal},
    {L"ASINH", 1, MacroAsinh, 0, ReturnReal},
    {L"COSH", 1, MacroCosh, 0, ReturnReal},
    {L"ACOSH", 1, MacroAcosh, 0, ReturnReal},
    {L"TANH", 1, MacroTanh, 0, ReturnReal},
    {L"ATANH", 1, MacroAtanh, 0, ReturnReal},
    {L"ALOG", 1, MacroAlog, 0, ReturnReal},
    {L"LOG", 1, OpLg10, 0, ReturnReal},
    {L"LN", 1, OpLn, 0, ReturnReal},
    {L"EXP", 1, OpExp, 0, ReturnReal},
    {L"e^", 1, OpExp, 0, ReturnReal},
    {L"EXPM1", 1, MacroExpm1, 0, ReturnReal},
    {L"LNP1", 1, MacroLnp1, 0, ReturnReal},
    {L"CEILING", 1, OpCeil, 0, ReturnReal},
    {L"FLOOR", 1, OpFloor, 0, ReturnReal},
    {L"FP", 1, MacroFP, 0, ReturnReal},
    {L"IP", 1, OpTrunc, 0, ReturnReal},
    {L"SIGN", 1, OpSign, 0, ReturnReal},
    {L"ABS", 1, OpAbs, 0, ReturnReal},
    {L"NTHROOT", 2, OpRoot, 0, ReturnReal},
    {L"+", 2, OpAdd, 0, ReturnReal},
    {L"-", 2, OpSub, 0, ReturnReal},
    {L"−", 2, OpSub, 0, ReturnReal},
    {L"*", 2, OpMul, 0, ReturnReal},
    {L"/", 2, OpDiv, 0, ReturnReal},
    {L"^", 2, OpPow, 0, ReturnReal},
    {L"MOD", 2, OpMod, 0, ReturnReal},
    {L"LOG", 2, MacroLogBase, 0, ReturnReal},
    {L"%", 2, MacroPercent, 0, ReturnReal},
    {L"%CHANGE", 2, MacroPercentChange, 0, ReturnReal},
    {L"%TOTAL", 2, MacroPercentTotal, 0, ReturnReal},
    {L"MAX", -1, OpMax, 0, ReturnReal},
    {L"MIN", -1, OpMin, 0, ReturnReal},
    {L"IFTE", -1, CodeIfte, 0, ReturnReal},
    {L"PIECEWISE", -1, CodePiecewise, 0, ReturnReal},
    {L"NOT", 1, 0, OpNot, ReturnBool},
    {L"AND", 2, 0, OpAnd, ReturnBool},
    {L"OR", 2, 0, OpOr, ReturnBool},
    {L"<>", 2, 0, MacroLtGt, ReturnReal},
    {L"<=", 2, 0, OpLe, ReturnReal},
    {L"≤", 2, 0, OpLe, ReturnReal},
    {L"<", 2, 0, OpLt, ReturnReal},
    {L"==", 2, 0, OpEq, ReturnReal},
    {L"=", 2, 0, OpEq, ReturnReal},
    {L"≠", 2, 0, MacroNe, ReturnReal},
    {L">=", 2, 0, MacroGe, ReturnReal},
    {L"≥", 2, 0, MacroGe, ReturnReal},
    {L">", 2, 0, MacroGt, ReturnReal},
};

const TZQObj *const Sentence = &TInternalNode::not_an_open_sentence;

// The built-in row of a call, or null for a call of another row or of an object.
const TZQVarFuncDef *BuiltInRow(const TZQObj::SFunction *call) {
  // Null as well for a row that lies outside the BuildIns array, which is how calls of other rows
  // are told apart.
  if (call->callee != nullptr || call->row == nullptr) return nullptr;
  const long row = long(call->row - BuildIns);
  return row >= 0 && row < BuildInsCount ? call->row : nullptr;
}

// The single-letter home variables other than X and Y: references.
bool IsHomeLetter(const wchar_t *name) {
  return name[0] != 0 && name[1] == 0 &&
         ((name[0] >= L'A' && name[0] <= L'Z' && name[0] != L'X' && name[0] != L'Y') || name[0] == L'θ');
}

// The name of a called row or object, null when it has none.
const wchar_t *CalledName(const TZQObj::SFunction *call) {
  if (call->callee == nullptr) return call->row != nullptr ? call->row->name : nullptr;
  if (call->callee->Kind() == ZQObjIdnt) return call->callee->Idnt()->Name();
  return nullptr;
}

// Whether a call's built-in appears in the table at all.
bool IsRecognizable(const TZQObj::SFunction *call) {
  // Looks at the name only, not at the argument count or type. That lets CanNewAs tell a known
  // function in the wrong place, such as a sum where a condition is expected, from a call it does
  // not know.
  const TZQVarFuncDef *row = BuiltInRow(call);
  if (row == nullptr) return false;
  for (const TTranslation &t : kTable)
    if (wcscmp(t.name, row->name) == 0) return true;
  return IsHomeLetter(row->name);
}

// The code of a call where the given type is expected (0: none); type becomes the operands'.
// The engine's two-argument logarithm and greatest common divisor, by their own names: codes
// where a real is expected (0: none).
uint16_t EngineFunctionType(const TZQObj::SFunction *call, TOpReturnType type) {
  // The type needs no change on success, because it is already ReturnReal and both operands are
  // real as well.
  const wchar_t *name = CalledName(call);
  if (type != ReturnReal || call->ArgCount() != 2 || name == nullptr) return 0;
  if (wcscmp(name, L"logb") == 0) return MacroLogBase;
  if (wcscmp(name, L"gcd") == 0 || wcscmp(name, L"igcd") == 0) return OpGcd;
  return 0;
}

// type goes in as what the caller expects and comes out as what the arguments must be: for X < 3
// asked as ReturnBool the result is OpLt and type becomes ReturnReal. Where the result is 0, type
// is unchanged.
uint16_t FunctionType(const TZQObj::SFunction *call, TOpReturnType &type) {
  const long n = call->ArgCount();
  if (const uint16_t code = EngineFunctionType(call, type)) return code;
  if (const TZQVarFuncDef *row = BuiltInRow(call)) {
    if (n == 0 && type == ReturnReal && IsHomeLetter(row->name)) return CodeReference;
    for (const TTranslation &t : kTable) {
      // A row with another argument count, or without a code for the expected type, is passed over
      // rather than ending the search, since a later row of the same name may fit.
      if (t.args >= 0 && t.args != n) continue;
      if (wcscmp(t.name, row->name) != 0) continue;
      const uint16_t code = type == ReturnReal ? t.realCode : t.boolCode;
      if (code == 0) continue;
      // Parentheses keep the type they are asked for.
      if (code != MacroParen) type = t.operands;
      return code;
    }
    return 0;
  }
  // Calls of other rows (app variables, user functions), by name.
  const wchar_t *name = CalledName(call);
  if (name == nullptr) return 0;
  const size_t length = wcslen(name);
  if (type == ReturnReal) {
    // Only the first character and the length are tested, so a second character may be anything.
    // The length test also keeps out an empty name, whose terminating null wcschr would find.
    if (length >= 1 && length <= 2 && n == 1 && wcschr(L"FRXY", name[0]) != nullptr) return CodeReference;
    if (length >= 1 && length <= 2 && n == 2 && name[0] == L'z') return CodeReference;
    return 0;
  }
  // A reference that yields a truth value but takes two real arguments, hence the change of type.
  if (length >= 1 && length <= 2 && n == 2 && name[0] == L'V') {
    type = ReturnReal;
    return CodeReference;
  }
  return 0;
}

bool IsComparison(uint16_t code) {
  return code == OpEq || code == OpLt || code == OpLe || code == MacroNe || code == MacroGt || code == MacroGe ||
         code == MacroLtGt;
}
// The comparisons that may be chained; the equalities and inequalities are left out, so a == b ==
// c is refused.
bool IsOrdering(uint16_t code) { return code == OpLt || code == OpLe || code == MacroGt || code == MacroGe; }
bool RunsUp(uint16_t code) { return code == OpLt || code == OpLe; }

// The boolean code of a two-argument call, 0 when it has none.
uint16_t BoolCodeOf(const TZQObj *o) {
  // Asks with a local type, so the caller's is not disturbed. AND, OR and two-argument references
  // also give a nonzero code, so a caller wanting a comparison must test for one.
  if (o == nullptr || o->Kind() != ZQObjCall || o->Function()->ArgCount() != 2) return 0;
  TOpReturnType t = ReturnBool;
  return FunctionType(o->Function(), t);
}

const TZQObj *CanNewAs(const TZQObj *o, TOpReturnType type, int depth);

const TZQObj *CanNewComparisonChain(const TZQObj *o, int depth) {
  const uint16_t code = BoolCodeOf(o);
  // a < b < c arrives as (a < b) < c: the right operand is checked first, then the left one,
  // either as a plain real or as a further link of the chain.
  if (!IsComparison(code)) return Sentence;
  const TZQObj::SFunction *call = o->Function();
  if (const TZQObj *bad = CanNewAs(call->Arg(1), ReturnReal, depth + 1)) return bad;
  const TZQObj *left = call->Arg(0);
  const uint16_t leftCode = BoolCodeOf(left);
  // A comparison in parentheses is a one-argument call and has no code here, so it is checked as a
  // real and refused: only a bare comparison continues a chain.
  if (leftCode == 0) return CanNewAs(left, ReturnReal, depth + 1);
  // All links must be orderings that run the same way: a < b <= c passes, a < b > c does not.
  if (!IsOrdering(code) || !IsOrdering(leftCode) || RunsUp(code) != RunsUp(leftCode)) return Sentence;
  if (const TZQObj *bad = CanNewAs(left->Function()->Arg(1), ReturnReal, depth + 1)) return bad;
  return CanNewComparisonChain(left, depth + 1);
}

// Trees nested deeper than this are refused: the recursion of the translation stays bounded.
constexpr int kMaxDepth = 400;

// Returns null when the object can be translated, Sentence when its form is wrong, and otherwise
// the object that stands in the way. Arguments are checked from the last to the first, so with
// several bad ones the rightmost is reported.
const TZQObj *CanNewAs(const TZQObj *o, TOpReturnType type, int depth) {
  if (o == nullptr || depth > kMaxDepth) return Sentence;
  const uint8_t kind = o->Kind();
  // A number cannot serve as a condition.
  if (kind == ZQObjReal || kind == ZQObjInt) return type == ReturnReal ? nullptr : Sentence;
  if (kind != ZQObjCall) return o;
  const TZQObj::SFunction *call = o->Function();
  TOpReturnType operands = type;
  const uint16_t code = FunctionType(call, operands);
  const long n = call->ArgCount();
  if (IsOrdering(code) && n == 2) return CanNewComparisonChain(o, depth);
  if (code == CodePiecewise) {
    if (n == 0) return Sentence;
    for (long i = n; i-- > 0;) {
      // Conditions stand at even positions and values at odd ones, except that the last argument
      // is always a value. With 5 arguments, 0 and 2 are conditions, 1 and 3 their values and 4
      // the default; with 4 there is no default.
      const TOpReturnType t = i == n - 1 || i % 2 == 1 ? ReturnReal : ReturnBool;
      if (const TZQObj *bad = CanNewAs(call->Arg(i), t, depth + 1)) return bad;
    }
    return nullptr;
  }
  if (code == CodeIfte) {
    if (n != 2 && n != 3) return Sentence;
    for (long i = n; i-- > 0;)
      if (const TZQObj *bad = CanNewAs(call->Arg(i), i == 0 ? ReturnBool : ReturnReal, depth + 1)) return bad;
    return nullptr;
  }
  if (code != 0) {
    // NewAs begins its nesting with the last argument, so there must be at least one.
    if ((code == OpMax || code == OpMin) && n == 0) return Sentence;
    for (long i = n; i-- > 0;)
      if (const TZQObj *bad = CanNewAs(call->Arg(i), operands, depth + 1)) return bad;
    return nullptr;
  }
  // A known function used with the wrong type or argument count makes the form wrong; an unknown
  // call is reported itself.
  return IsRecognizable(call) ? Sentence : o;
}

TInternalNode *NewAs(const TZQObj *o, TOpReturnType type);

// Turns a < b < c into and(a < b, b < c). The middle operand is translated here for the right-hand
// link and again by the recursive call, so each link owns its own tree.
TInternalNode *NewComparisonChain(const TZQObj *o) {
  const uint16_t code = BoolCodeOf(o);
  const TZQObj::SFunction *call = o->Function();
  const TZQObj *left = call->Arg(0);
  if (BoolCodeOf(left) != 0) {
    TInternalNode *middle = NewAs(left->Function()->Arg(1), ReturnReal);
    TInternalNode *right = NewAs(call->Arg(1), ReturnReal);
    return TInternalNode::NewOp(OpAnd, NewComparisonChain(left), TInternalNode::NewOp(code, middle, right));
  }
  TInternalNode *r = NewAs(call->Arg(1), ReturnReal);
  return TInternalNode::NewOp(code, NewAs(left, ReturnReal), r);
}

// or(?:(cond, a), ?:(not(cond), b)).
TInternalNode *NewIfThenElse(const TZQObj::SFunction *call) {
  // Without a third argument the value is 0 where the condition fails: IFTE(X>0,5) is 5 for
  // positive X and 0 elsewhere.
  TInternalNode *otherwise = call->ArgCount() == 3 ? NewAs(call->Arg(2), ReturnReal) : TInternalNode::New(0.0);
  TInternalNode *then = NewAs(call->Arg(1), ReturnReal);
  TInternalNode *cond = NewAs(call->Arg(0), ReturnBool);
  // Both guards need the condition, so the negated one gets a copy and the other takes the
  // original.
  TInternalNode *notCond = TInternalNode::NewOp(OpNot, cond->Copy());
  return TInternalNode::NewOp(OpOr, TInternalNode::NewOp(OpGuard, cond, then),
                              TInternalNode::NewOp(OpGuard, notCond, otherwise));
}

// The guard "none of the first k conditions": not(or(copies)).
TInternalNode *NoneOf(TInternalNode *const *conds, long k) {
  // Copies are used because each condition itself belongs to the guard of its own branch.
  TInternalNode *any = TInternalNode::NewOp(OpOr, uint16_t(k));
  for (long i = k; i-- > 0;) any->children[i] = conds[i]->Copy();
  return TInternalNode::NewOp(OpNot, any);
}

TInternalNode *NewPiecewise(const TZQObj::SFunction *call) {
  const long n = call->ArgCount();
  // A lone argument is the default value, with no condition to guard it.
  if (n == 1) return TInternalNode::NewOp(OpOr, NewAs(call->Arg(0), ReturnReal));
  // With 5 arguments there are 3 branches and 2 conditions; with 4, 2 branches and 2 conditions,
  // and no branch covers the points where both fail.
  const long branches = (n + 1) / 2;
  TInternalNode *result = TInternalNode::NewOp(OpOr, uint16_t(branches));
  TInternalNode **conds = static_cast<TInternalNode **>(calloc(size_t(branches), sizeof(TInternalNode *)));
  for (long i = 0; i < n / 2; ++i) conds[i] = NewAs(call->Arg(2 * i), ReturnBool);
  // The first true condition wins, because each guard also demands that all earlier ones fail.
  // PIECEWISE(X<0,1,X<5,2,3) gives the guards X<0, then not(or(X<0)) and X<5, then
  // not(or(X<0,X<5)), so X = -1 yields 1 although X<5 holds too.
  for (long i = 0; i < branches; ++i) {
    TInternalNode *guard;
    if (i < n / 2)
      guard = i == 0 ? conds[0] : TInternalNode::NewOp(OpAnd, NoneOf(conds, i), conds[i]);
    else
      guard = NoneOf(conds, n / 2);
    TInternalNode *value = NewAs(call->Arg(i < n / 2 ? 2 * i + 1 : n - 1), ReturnReal);
    result->children[i] = TInternalNode::NewOp(OpGuard, guard, value);
  }
  // Only the array is freed: every condition in it now belongs to a guard in the result, which is
  // also why later branches could still copy them.
  free(conds);
  return result;
}

// Carries out what CanNewAs has approved and repeats none of its checks: neither null, depth nor
// argument counts are tested here. Both choose codes through FunctionType, so a new case in one
// needs its counterpart in the other.
TInternalNode *NewAs(const TZQObj *o, TOpReturnType type) {
  if (o->Kind() == ZQObjReal) {
    // Works on a copy whose header fields are cleared; the calculator object stays as it was.
    zqreal v = *reinterpret_cast<const zqreal *>(o);
    v.refCount = 0;
    v.type = 0;
    return TInternalNode::New(v);
  }
  if (o->Kind() != ZQObjCall) {
    long long v = 0;
    o->GetInteger(&v);
    return TInternalNode::New(int64_t(v));
  }
  const TZQObj::SFunction *call = o->Function();
  TOpReturnType operands = type;
  const uint16_t code = FunctionType(call, operands);
  const long n = call->ArgCount();
  if (IsOrdering(code) && n == 2) return NewComparisonChain(o);
  if (code == CodeX || code == CodeY) return TInternalNode::NewVar(code - CodeX);
  if (code == CodePiecewise) return NewPiecewise(call);
  if (code == CodeIfte) return NewIfThenElse(call);
  // MIN and MAX of many arguments nest pairwise.
  if ((code == OpMax || code == OpMin) && n != 2) {
    TInternalNode *acc = NewAs(call->Arg(n - 1), ReturnReal);
    // MAX(a,b,c) becomes max(a, max(b, c)), and a single argument is returned as it is.
    for (long i = n - 1; i-- > 0;) acc = TInternalNode::NewOp(code, NewAs(call->Arg(i), ReturnReal), acc);
    return acc;
  }
  // Macro codes and references become ordinary nodes here too; the macros are replaced later by
  // ExpandMacros.
  TInternalNode *node = TInternalNode::NewOp(code, uint16_t(n));
  for (long i = n; i-- > 0;) node->children[i] = NewAs(call->Arg(i), operands);
  return node;
}

}  // namespace

const TZQObj *TInternalNode::CanNew(const TZQObj *object, TOpReturnType type) { return CanNewAs(object, type, 0); }

// Call only after CanNew has returned null for the same object and the same type.
TInternalNode *TInternalNode::New(const TZQObj *object, TOpReturnType type) { return NewAs(object, type); }
