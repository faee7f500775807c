// Quotients whose numerator and denominator both vanish where the denominator does: over a cell
// that holds that point, interval division gives the whole line, at every depth, although the
// quotient tends to a finite limit there. Each such quotient is intersected with a bound that holds
// for every value of its argument, the quotient's Taylor bound:
//   sin(a)/a lies in [1 - a^2/6, 1],
//   (1 - cos(a))/a^2 lies in [1/2 - a^2/24, 1/2],
//   (exp(a) - 1)/a lies in [exp(min(a, 0)), exp(max(a, 0))] (the mean value of exp between 0 and a).
// The quotient itself is kept, so the point where the denominator is 0 stays outside the domain.
#include "apps/implicit/interval/node.h"

namespace {

using N = TInternalNode;

N *Op(uint16_t op, N *a) { return N::NewOp(op, a); }
N *Op(uint16_t op, N *a, N *b) { return N::NewOp(op, a, b); }
N *Num(double v) { return N::New(v); }

bool IsOp(const N *n, uint16_t op, int children) {
  return n->kind == N::TFCBO && n->opcode == op && n->childCount == children;
}
bool IsNumber(const N *n, double v) { return n->kind == N::TNum && n->value == v; }

// The argument a of a^2 written as a square, a power of 2 or a product a*a; null otherwise.
const N *SquaredArgument(const N *n) {
  if (IsOp(n, OpSquare, 1)) return n->Child(0);
  if ((IsOp(n, OpPowEvenOdd, 2) || IsOp(n, OpPow, 2)) && IsNumber(n->Child(1), 2)) return n->Child(0);
  if (IsOp(n, OpMul, 2) && n->Child(0)->SameAs(*n->Child(1))) return n->Child(0);
  return nullptr;
}

// 1 - a^2/k: the lower Taylor bound of the first two cases.
N *OneMinusSquareOver(double one, const N *a, double k) {
  return Op(OpSub, Num(one), Op(OpDiv, Op(OpSquare, a->Copy()), Num(k)));
}

// The bound of a quotient of numerator n and denominator d, null when it is none of the forms.
N *TaylorBound(const N *n, const N *d) {
  if (IsOp(n, OpSin, 1) && n->Child(0)->SameAs(*d)) return Op(OpHull, OneMinusSquareOver(1, d, 6), Num(1));
  if (IsOp(n, OpSub, 2) && IsNumber(n->Child(0), 1) && IsOp(n->Child(1), OpCos, 1)) {
    const N *a = SquaredArgument(d);
    if (a != nullptr && n->Child(1)->Child(0)->SameAs(*a)) return Op(OpHull, OneMinusSquareOver(0.5, a, 24), Num(0.5));
  }
  if (IsOp(n, OpSub, 2) && IsNumber(n->Child(1), 1) && IsOp(n->Child(0), OpExp, 1) && n->Child(0)->Child(0)->SameAs(*d))
    return Op(OpHull, Op(OpExp, Op(OpMin, d->Copy(), Num(0))), Op(OpExp, Op(OpMax, d->Copy(), Num(0))));
  return nullptr;
}

}  // namespace

void TInternalNode::RewriteRemovableSingularities() {
  if (kind != TFCBO) return;
  for (int i = childCount; i-- > 0;) children[i]->RewriteRemovableSingularities();
  if (opcode != OpDiv || childCount != 2) return;
  N *bound = TaylorBound(children[0], children[1]);
  if (bound == nullptr) return;
  // The node becomes isct(its own quotient, the bound); TakeOver frees the old child array.
  TakeOver(Op(OpIsct, Op(OpDiv, children[0], children[1]), bound));
}
