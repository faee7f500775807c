// The partial derivative of a real subtree, as a new tree: built for the smooth operations only,
// the others (steps, signs, absolute values, minima, guards, logical operations) have none. A
// derivative that is 0 everywhere is returned as a null tree with ok kept set.
#include <cmath>

#include "apps/implicit/interval/node.h"

namespace {

using N = TInternalNode;

N *Op(uint16_t op, N *a) { return N::NewOp(op, a); }
N *Op(uint16_t op, N *a, N *b) { return N::NewOp(op, a, b); }
N *Num(double v) { return N::New(v); }

// Sums and products in which a null tree stands for 0.
N *Plus(N *a, N *b) {
  if (a == nullptr) return b;
  if (b == nullptr) return a;
  return Op(OpAdd, a, b);
}
N *Minus(N *a, N *b) {
  if (b == nullptr) return a;
  if (a == nullptr) return Op(OpNeg, b);
  return Op(OpSub, a, b);
}
// f times the derivative d (null: 0, and f is freed).
N *Times(N *f, N *d) {
  if (d == nullptr) {
    f->Free();
    return nullptr;
  }
  return Op(OpMul, f, d);
}

bool IsConstant(const N *n) {
  if (n->kind == N::TNum) return true;
  if (n->kind != N::TFCBO) return false;
  if (n->opcode == OpHull) return n->childCount == 2 && IsConstant(n->Child(0)) && IsConstant(n->Child(1));
  return false;
}

}  // namespace

TInternalNode *TInternalNode::Derivative(uint16_t variable, bool &ok) const {
  if (!ok) return nullptr;
  if (kind == TVar) return opcode == variable ? Num(1) : nullptr;
  if (IsConstant(this)) return nullptr;
  if (kind != TFCBO || childCount != (TINF_Prop::Of(opcode) & TINF_Prop::ClassMask)) {
    ok = false;
    return nullptr;
  }
  const N *a = childCount > 0 ? children[0] : nullptr;
  const N *b = childCount > 1 ? children[1] : nullptr;
  auto d = [&](const N *n) { return n->Derivative(variable, ok); };
  N *result = nullptr;
  switch (opcode) {
    case OpAdd:
      result = Plus(d(a), d(b));
      break;
    case OpSub:
      result = Minus(d(a), d(b));
      break;
    case OpNeg:
      result = Minus(nullptr, d(a));
      break;
    case OpMul:
      result = Plus(Times(b->Copy(), d(a)), Times(a->Copy(), d(b)));
      break;
    case OpDiv: {
      // (a' b - a b') / b^2, as a'/b - (a/b) b'/b.
      N *da = d(a), *db = d(b);
      N *first = da != nullptr ? Op(OpDiv, da, b->Copy()) : nullptr;
      N *second = db != nullptr ? Op(OpMul, Op(OpDiv, a->Copy(), b->Copy()), Op(OpDiv, db, b->Copy())) : nullptr;
      result = Minus(first, second);
      break;
    }
    case OpSquare:
      result = Times(Op(OpMul, Num(2), a->Copy()), d(a));
      break;
    case OpSqrt:
      result = Times(Op(OpDiv, Num(0.5), Copy()), d(a));
      break;
    case OpExp:
      result = Times(Copy(), d(a));
      break;
    case OpLn:
      result = Times(Op(OpDiv, Num(1), a->Copy()), d(a));
      break;
    case OpSin:
      result = Times(Op(OpCos, a->Copy()), d(a));
      break;
    case OpCos:
      result = Times(Op(OpNeg, Op(OpSin, a->Copy())), d(a));
      break;
    case OpAtan:
      result = Times(Op(OpDiv, Num(1), Op(OpAdd, Num(1), Op(OpSquare, a->Copy()))), d(a));
      break;
    case OpPow:
    case OpPowOddOdd:
    case OpPowEvenOdd:
    case OpPowOddEven: {
      if (b->kind == TNum && std::isfinite(b->value)) {
        const double n = b->value;
        if (n == 0) break;
        // An integer exponent: n a^(n-1) a', defined for every a; another constant exponent:
        // n (a^n / a) a', which is n |a|^(n-1) with the sign the power's rule gives.
        N *factor = std::floor(n) == n && std::fabs(n) <= 1e15 ? Op(OpMul, Num(n), Op(OpPow, a->Copy(), Num(n - 1)))
                                                               : Op(OpMul, Num(n), Op(OpDiv, Copy(), a->Copy()));
        result = Times(factor, d(a));
        break;
      }
      if (opcode != OpPow) {
        ok = false;
        break;
      }
      // a^b (b' ln a + b a'/a), for a > 0.
      N *db = d(b), *da = d(a);
      N *inner = Plus(db != nullptr ? Op(OpMul, db, Op(OpLn, a->Copy())) : nullptr,
                      da != nullptr ? Op(OpMul, b->Copy(), Op(OpDiv, da, a->Copy())) : nullptr);
      result = Times(Copy(), inner);
      break;
    }
    default:
      ok = false;
      break;
  }
  if (!ok && result != nullptr) {
    result->Free();
    result = nullptr;
  }
  return result;
}
