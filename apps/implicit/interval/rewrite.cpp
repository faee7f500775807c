// The rewrites of a translated tree before it is compiled: macros into native opcodes, exact
// exponents into the powers that know the sign rule of negative bases, and the degree mode.
#include <cmath>
#include <cstdlib>

#include "apps/implicit/interval/node.h"

using interval::TFraction;

namespace {

using N = TInternalNode;

N *Op(uint16_t op, N *a) { return N::NewOp(op, a); }
N *Op(uint16_t op, N *a, N *b) { return N::NewOp(op, a, b); }
N *Num(double v) { return N::New(v); }
N *Hull(double lo, double hi) { return N::New(TInterval{lo, hi}); }

// The doubles either side of e and of pi.
N *E() { return Hull(2.718281828459045, 2.7182818284590455); }
N *Pi() { return Hull(NI_Pi_lower, NI_Pi_upper); }

// One macro: what it becomes, given its arguments (a and b, owned; a copy where one is used twice).
using TExpand = N *(*)(N *a, N *b);

// asin a = atan(a / sqrt(1 - a^2)); for a = 0.6 that is atan(0.6 / 0.8). Going through OpAtan lets
// RewriteTrigForDegrees convert the result too.
N *Asin(N *a) { return Op(OpAtan, Op(OpDiv, a->Copy(), Op(OpSqrt, Op(OpSub, Num(1), Op(OpSquare, a))))); }
// acos a = 2 atan(sqrt((1 - a) / (1 + a))); for a = 0.6 the root is sqrt(0.4 / 1.6) = 0.5. The
// root is never negative, so the result runs from 0 to pi and negative a needs no separate case.
N *Acos(N *a) {
  return Op(OpMul, Num(2), Op(OpAtan, Op(OpSqrt, Op(OpDiv, Op(OpSub, Num(1), a->Copy()), Op(OpAdd, Num(1), a)))));
}
N *Alog(N *a) { return Op(OpPow, Num(10), a); }
N *TanhPart(N *a, N *b) { return Op(OpDiv, Op(OpSub, a->Copy(), b->Copy()), Op(OpAdd, a, b)); }

// Indexed by opcode - MacroE, so the rows must stand in the order of the macro opcodes; the
// assertion below checks only their number.
const TExpand kMacros[MacroLast - MacroE + 1] = {
    [](N *, N *) { return E(); },
    [](N *, N *) { return Pi(); },
    [](N *a, N *) { return a; },
    [](N *a, N *b) { return Op(OpNot, Op(OpEq, a, b)); },
    [](N *a, N *b) { return Op(OpLt, b, a); },
    [](N *a, N *b) { return Op(OpLe, b, a); },
    [](N *a, N *b) { return Op(OpOr, Op(OpLt, a->Copy(), b->Copy()), Op(OpLt, b, a)); },
    [](N *a, N *) { return Op(OpDiv, Num(1), a); },
    [](N *a, N *) { return Op(OpSub, a->Copy(), Op(OpTrunc, a)); },
    [](N *a, N *) { return Asin(a); },
    [](N *a, N *) { return Op(OpDiv, Num(1), Op(OpSin, a)); },
    [](N *a, N *) { return Op(OpGuard, Op(OpLe, Num(1), Op(OpAbs, a->Copy())), Asin(Op(OpDiv, Num(1), a))); },
    [](N *a, N *) { return Acos(a); },
    [](N *a, N *) { return Op(OpDiv, Num(1), Op(OpCos, a)); },
    [](N *a, N *) { return Op(OpGuard, Op(OpLe, Num(1), Op(OpAbs, a->Copy())), Acos(Op(OpDiv, Num(1), a))); },
    [](N *a, N *) { return Op(OpDiv, Op(OpSin, a->Copy()), Op(OpCos, a)); },
    [](N *a, N *) { return Op(OpDiv, Op(OpCos, a->Copy()), Op(OpSin, a)); },
    [](N *a, N *) { return Op(OpAtan, Op(OpDiv, Num(1), a)); },
    [](N *a, N *) { return Op(OpMul, Num(0.5), Op(OpSub, Op(OpExp, a->Copy()), Op(OpExp, Op(OpNeg, a)))); },
    [](N *a, N *) {
      // Two guarded branches, so that the root and |a| are added and never cancel: ln(sqrt(1 +
      // a^2) + a) for a >= 0, and -ln(sqrt(1 + a^2) - a) for a <= 0. At a = 0 both hold and both
      // give 0.
      N *up = Op(OpGuard, Op(OpLe, Num(0), a->Copy()),
                 Op(OpLn, Op(OpAdd, Op(OpSqrt, Op(OpAdd, Num(1), Op(OpSquare, a->Copy()))), a->Copy())));
      N *down = Op(OpGuard, Op(OpLe, a->Copy(), Num(0)),
                   Op(OpNeg, Op(OpLn, Op(OpSub, Op(OpSqrt, Op(OpAdd, Num(1), Op(OpSquare, a->Copy()))), a->Copy()))));
      // Every use above took a copy, so the original argument belongs to no branch and is freed
      // here.
      a->Free();
      return Op(OpOr, up, down);
    },
    [](N *a, N *) { return Op(OpMul, Num(0.5), Op(OpAdd, Op(OpExp, a->Copy()), Op(OpExp, Op(OpNeg, a)))); },
    [](N *a, N *) {
      // a^2 - 1 is positive for a <= -1 as well, so the sign of a is tested on its own.
      return Op(OpGuard, Op(OpLe, Num(0), a->Copy()),
                Op(OpLn, Op(OpAdd, Op(OpSqrt, Op(OpSub, Op(OpSquare, a->Copy()), Num(1))), a)));
    },
    [](N *a, N *) {
      // Two forms of the same value, intersected: (e^2a - 1) / (e^2a + 1) and (1 - e^-2a) / (1 +
      // e^-2a). For large positive a the first has a huge numerator and denominator while the
      // second tends to 1 / 1; for large negative a the roles swap.
      N *first = TanhPart(Op(OpExp, Op(OpMul, Num(2), a->Copy())), Num(1));
      N *second = TanhPart(Num(1), Op(OpExp, Op(OpMul, Num(-2), a)));
      return Op(OpIsct, first, second);
    },
    [](N *a, N *) {
      return Op(OpMul, Num(0.5), Op(OpLn, Op(OpDiv, Op(OpAdd, Num(1), a->Copy()), Op(OpSub, Num(1), a))));
    },
    [](N *a, N *) { return Alog(a); },
    [](N *a, N *b) { return Op(OpMul, a, Alog(b)); },
    [](N *a, N *) { return Op(OpSub, Op(OpExp, a), Num(1)); },
    [](N *a, N *) { return Op(OpLn, Op(OpAdd, Num(1), a)); },
    [](N *a, N *b) { return Op(OpLog, b, a); },
    [](N *a, N *b) { return Op(OpDiv, Op(OpMul, a, b), Num(100)); },
    [](N *a, N *b) { return Op(OpDiv, Op(OpMul, Num(100), Op(OpSub, b, a->Copy())), a); },
    [](N *a, N *b) { return Op(OpDiv, Op(OpMul, Num(100), b), a); },
    [](N *a, N *b) { return TanhPart(a, b); },
};
static_assert(sizeof(kMacros) / sizeof(kMacros[0]) == 33, "one expansion per macro opcode");

// The macros of two arguments.
bool UsesSecondArgument(uint16_t op) {
  // Must agree with kMacros: ExpandMacros frees b for every opcode not listed here, so a row that
  // puts b in its tree without being listed would leave a dangling child.
  switch (op) {
    case MacroNe:
    case MacroGt:
    case MacroGe:
    case MacroLtGt:
    case MacroScaledAlog:
    case MacroLogBase:
    case MacroPercent:
    case MacroPercentChange:
    case MacroPercentTotal:
    case MacroTanhPart:
      return true;
    default:
      return false;
  }
}

bool IsMacro(const N &n) { return n.kind == N::TFCBO && n.opcode >= MacroE && n.opcode <= MacroLast; }

// The parity rule of an exact exponent p/q in lowest terms.
uint16_t PowerFor(const TFraction &f) {
  // The sign is held apart from the numerator, so only magnitudes count here: 1/3 is odd/odd, 2/3
  // even/odd and 1/2 odd/even.
  const bool oddP = f.numerator % 2 == 1, oddQ = f.denominator % 2 == 1;
  if (oddP && oddQ) return OpPowOddOdd;
  if (!oddP && oddQ) return OpPowEvenOdd;
  if (oddP && !oddQ) return OpPowOddEven;
  return OpPow;
}

}  // namespace

void TInternalNode::ExpandMacros() {
  // A loop, since an expansion can itself be a macro at its root: parentheses become their
  // argument, so ((X)) takes two rounds. Only then are the children visited, including those the
  // expansion has just created.
  while (IsMacro(*this)) {
    N *a = childCount > 0 ? children[0] : nullptr;
    N *b = childCount > 1 ? children[1] : nullptr;
    for (int i = 2; i < childCount; ++i) children[i]->Free();
    free(children);
    // The children array is gone and its nodes are held in a and b, so the node is made a
    // childless number before it takes over the expansion.
    kind = TNum;
    childCount = 0;
    // Missing arguments (a malformed call) count as 0.
    if (a == nullptr) a = Num(0);
    if (b == nullptr) b = Num(0);
    N *expanded = kMacros[opcode - MacroE](a, b);
    // Arguments the expansion does not use are freed.
    if (opcode == MacroE || opcode == MacroPi) a->Free();
    if (!UsesSecondArgument(opcode)) b->Free();
    TakeOver(expanded);
  }
  if (kind == TFCBO)
    for (int i = childCount; i-- > 0;) children[i]->ExpandMacros();
}

bool TInternalNode::ReferencesAnyNonNativeOpcodes() const {
  if (kind != TFCBO) return false;
  if (opcode > OpLastNative) return true;
  for (int i = 0; i < childCount; ++i)
    if (children[i]->ReferencesAnyNonNativeOpcodes()) return true;
  return false;
}

// Evaluates a constant subtree exactly, as a fraction with a 32-bit numerator and denominator;
// what does not fit, or is not built from the operations below, is unknown.
TFraction TInternalNode::AsRat() const {
  if (kind == TNum) {
    const double v = value;
    if (v == 0) return TFraction::zero;
    if (!std::isfinite(v) || std::fabs(v) >= 4294967296.0) return TFraction::unknown;
    int e = 0;
    // For 0.75, m is 0.75 and e is 0, so d starts as 3 x 2^51 and s as -53; 51 halvings leave d =
    // 3 and s = -2, the fraction 3/4. Zero was returned earlier, so the halving loop ends.
    const double m = std::frexp(std::fabs(v), &e);
    // |v| = d x 2^s with d odd.
    uint64_t d = uint64_t(std::ldexp(m, 53));
    int s = e - 53;
    while (d % 2 == 0) {
      d /= 2;
      ++s;
    }
    const uint8_t positive = v > 0;
    // A whole number below 2^32, so the shift cannot overflow: 6 arrives as d = 3, s = 1.
    if (s >= 0) return {positive, uint32_t(d << s), 1};
    // The denominator 2^-s must fit 32 bits. The double nearest 0.1 fails this and stays unknown.
    if (s < -31 || d >= 4294967296ull) return TFraction::unknown;
    return {positive, uint32_t(d), uint32_t(1u << -s)};
  }
  if (kind != TFCBO) return TFraction::unknown;
  switch (opcode) {
    case OpAdd:
    case OpMul: {
      TFraction f = children[childCount - 1]->AsRat();
      for (int i = childCount - 1; i-- > 0;)
        f = opcode == OpAdd ? TFraction::Add(children[i]->AsRat(), f) : TFraction::Mul(children[i]->AsRat(), f);
      return f;
    }
    case OpSub:
      return TFraction::Add(children[0]->AsRat(), -children[1]->AsRat());
    case OpDiv:
      return TFraction::Mul(children[0]->AsRat(), children[1]->AsRat().Recip());
    case OpNeg:
      return -children[0]->AsRat();
    case OpPow:
    case OpPowOddOdd:
    case OpPowEvenOdd: {
      const TFraction p = children[1]->AsRat();
      // Only whole exponents are evaluated; a fractional one would usually leave the rationals.
      if (p.denominator != 1 || p.numerator > 0x7FFFFFFF) return TFraction::unknown;
      return children[0]->AsRat().Pow(p.positive ? int64_t(p.numerator) : -int64_t(p.numerator));
    }
    case OpSquare:
      return TFraction::Squ(children[0]->AsRat());
    default:
      return TFraction::unknown;
  }
}

// Works from the leaves up, so a power inside an exponent already carries its parity opcode when
// AsRat reads it; hence the odd/odd and even/odd cases there.
void TInternalNode::RewriteRatExp() {
  if (kind != TFCBO) return;
  for (int i = childCount; i-- > 0;)
    if (children[i]->kind == TFCBO) children[i]->RewriteRatExp();
  // The root's index is child 0 and its radicand child 1, while a power has its base first: the
  // radicand moves to the front and the reciprocal index becomes the exponent. An index of 3 gives
  // 1/3 and OpPowOddOdd. An index that is 0 or unknown leaves the root as it is.
  if (opcode == OpRoot && childCount == 2) {
    const TFraction n = children[0]->AsRat();
    if (n.IsUnknown() || n.numerator == 0) return;
    const TFraction exponent = n.Recip();
    children[0]->Free();
    children[0] = children[1];
    children[1] = NewExact(exponent);
    opcode = PowerFor(exponent);
  } else if (opcode == OpPow && childCount == 2) {
    const TFraction p = children[1]->AsRat();
    if (p.IsUnknown()) return;
    children[1]->Free();
    children[1] = NewExact(p);
    opcode = PowerFor(p);
  }
}

// Knows only sin, cos and atan, so ExpandMacros must have reduced the other trigonometric
// functions to these first. It must run once per tree: a second pass would scale again.
void TInternalNode::RewriteTrigForDegrees() {
  if (kind != TFCBO) return;
  for (int i = childCount; i-- > 0;)
    if (children[i]->kind == TFCBO) children[i]->RewriteTrigForDegrees();
  if ((opcode == OpSin || opcode == OpCos) && childCount == 1) {
    children[0] = Op(OpMul, Hull(NI_Pi_d180_lower, NI_Pi_d180_upper), children[0]);
  } else if (opcode == OpAtan && childCount == 1) {
    // The node itself turns into the product, so its parent's pointer stays valid; the old
    // argument moves under a new atan node, and the array grows to two children.
    N *inner = Op(OpAtan, children[0]);
    children[0] = Hull(NI_180_dPi_lower, NI_180_dPi_upper);
    children = static_cast<N **>(realloc(children, 2 * sizeof(N *)));
    childCount = 2;
    children[1] = inner;
    opcode = OpMul;
  }
}

void TInternalNode::RewriteGcdSteps() {
  if (kind != TFCBO) return;
  for (int i = childCount; i-- > 0;) children[i]->RewriteGcdSteps();
  if (opcode != OpGcd) return;
  // The truncation of a toward 0, as the floor where a >= 0 and the ceiling where a < 0: the same
  // floor of the same operand elsewhere in the relation is then the same instruction, whose
  // branches the gcd shares.
  for (int i = childCount; i-- > 0;) {
    // For 2.7 the first guard holds and gives 2; for -2.7 the second gives -2. The two guards
    // exclude each other, and the last use takes a itself after three copies.
    N *a = children[i];
    children[i] = Op(OpOr, Op(OpGuard, Op(OpLe, Num(0), a->Copy()), Op(OpFloor, a->Copy())),
                     Op(OpGuard, Op(OpLt, a->Copy(), Num(0)), Op(OpCeil, a)));
  }
}
