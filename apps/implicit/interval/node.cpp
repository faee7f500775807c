/*
 * Builds, copies, compares and frees the nodes of expression trees, and holds the tables of native
 * opcode properties and mnemonics. Nodes come from one shared pool, while the child arrays come
 * from the C heap, so the two are released separately. A parent owns its children, so a subtree
 * needed in two places must be copied. Constants that no double holds become a hull or an
 * operation on exact integers.
 */
#include "apps/implicit/interval/node.h"

#include <cstdlib>
#include <cstring>

#include "apps/implicit/interval/raw_pool.h"

using interval::TFraction;

namespace {
constexpr uint16_t U = TINF_Prop::Unary, B = TINF_Prop::Binary, N = TINF_Prop::Counted;
constexpr uint16_t Br = TINF_Prop::Branching, Sm = TINF_Prop::Sampler, L = TINF_Prop::Logical,
                   C = TINF_Prop::Commutative;
}  // namespace

// Indexed by opcode, so the position of an entry is its meaning: entry 6, OpAdd, is B | C, or
// 0x102.
const uint16_t TINF_Prop::known[OpLastNative + 1] = {
    0,      0,      B,          B,          B,          U | L,     B | C,  B,         B | Br,     B | C,
    B | Br, U,      U | Br,     B,          U,          B,         U,      B | L | C, B,          B,
    U,      U,      B,          U | Br,     U | Br,     B | L | C, U,      B | C,     B | C,      0,
    0,      U | Br, U | Br,     U | Br,     B | C,      U,         U,      B | Br,    B | Br | C, B | Br | C,
    N,      U | Br, U | Sm | L, U | Sm | L, B | Sm | L, U,         0,      U,         U,          0,
    B,      B,      U,          U,          U,          U,         B,      B,         B,          U,
    U | Br, B,      B,          B,          N,          N,         U | Br,
};

const wchar_t *const TINF_Prop::mnemonic[OpLastNative + 1] = {
    L":-( ", L"exit", L"=   ", L"<   ", L"<=  ", L"not ", L"+   ", L"-   ", L"atn2", L"*   ", L"/   ", L"-   ",
    L"+-  ", L"^   ", L"!   ", L"[,] ", L"||  ", L"or  ", L"?:  ", L"root", L"sin ", L"cos ", L"log ", L"flor",
    L"ceil", L"and ", L"atan", L"min ", L"max ", L"load", L"stor", L"+0-#", L"eflt", L"trnc", L"isct", L"ln  ",
    L"lg10", L"mod ", L"gcdt", L"lcm ", L"NTH ", L"int ", L"samp", L"test", L"bmix", L"exp ", L"    ", L"sqrt",
    L"^2  ", L"????", L">   ", L"<=  ", L"sind", L"cosd", L"sinq", L"cosq", L":   ", L"><  ", L"><= ", L"gama",
    L"clif", L"^o/o", L"^e/o", L"^o/e", L"nth ", L"med ", L"+-# ",
};
// The declared bound fixes the array's size, so this fails when OpLastNative changes, not when an
// entry is left out; a list that is too short ends in zeros.
static_assert(sizeof(TINF_Prop::known) / sizeof(uint16_t) == 67, "one property word per native opcode");

// The pool is built on first use, so it exists for whichever caller comes first.
CRawMemoryPool &TInternalNode::Pool() {
  static CRawMemoryPool pool(sizeof(TInternalNode));
  return pool;
}

namespace {
// Clearing the node leaves param, childCount and the union at zero. Running out of memory aborts,
// so callers need no null check.
TInternalNode *Blank(uint8_t kind) {
  auto *n = static_cast<TInternalNode *>(TInternalNode::Pool().Alloc());
  if (n == nullptr) abort();
  memset(static_cast<void *>(n), 0, sizeof *n);
  n->kind = kind;
  n->owned = 1;
  return n;
}
}  // namespace

TInternalNode *TInternalNode::New(double v) {
  TInternalNode *n = Blank(TNum);
  n->value = v;
  return n;
}

TInternalNode *TInternalNode::New(const TInterval &r) {
  if (r.lower == r.upper) return New(r.lower);
  return NewOp(OpHull, New(r.lower), New(r.upper));
}

TInternalNode *TInternalNode::New(int64_t v) {
  TInterval r;
  r.SetTo(v);
  return New(r);
}

// A decimal that no double holds is kept, where possible, as an exact integer times the reciprocal
// of a power of ten: 0.1 gives M = 1 and k = -1, hence 1 * recip(10). Other values fall back to
// their enclosure. The reciprocal is a macro, so the tree must go through ExpandMacros before
// compiling.
TInternalNode *TInternalNode::New(const zqreal &z) {
  TInterval r;
  r.SetTo(z);
  if (r.lower == r.upper || !zqIsFinite(&z) || z.exp >= 10) return New(r);
  // z = M x 10^k with M the digits up to the last non-zero one.
  uint64_t m = 0;
  int last = 0;
  // Zero has already returned as a point, so a non-zero digit is found.
  for (int i = 0; i < 16; ++i)
    if ((z.mant >> (4 * i)) & 0xF) {
      last = i;
      break;
    }
  for (int i = 15; i >= last; --i) m = m * 10 + ((z.mant >> (4 * i)) & 0xF);
  const long k = long(z.exp) - 14 + last;
  // Below 2^53 the conversion of m to double is exact, and 21 digits are the most that 10^18 times
  // 1000 covers.
  if (k < -21 || m >= (uint64_t(1) << 53)) return New(r);
  const double signedM = z.kind < 0 ? -double(m) : double(m);
  if (k >= 0) return New(r);
  // 10^-k as an integer; past 10^18 (beyond a signed 64-bit integer) as a product with 1000.
  const long digits = -k <= 18 ? -k : -k - 3;
  uint64_t ten = 1;
  for (long i = 0; i < digits; ++i) ten *= 10;
  // Powers of ten this small are exact doubles, so each divisor is a plain number. For k = -20 it
  // is 10^17 * 1000.
  TInternalNode *divisor = New(int64_t(ten));
  if (digits != -k) divisor = NewOp(OpMul, divisor, New(int64_t(1000)));
  return NewOp(OpMul, New(signedM), NewOp(MacroRecip, divisor));
}

// Free accepts children that are still null, but Copy and SameAs follow each pointer, so fill them
// all first.
TInternalNode *TInternalNode::NewOp(uint16_t op, uint16_t count) {
  TInternalNode *n = Blank(TFCBO);
  n->opcode = op;
  n->childCount = count;
  n->children = count ? static_cast<TInternalNode **>(calloc(count, sizeof(TInternalNode *))) : nullptr;
  if (count && n->children == nullptr) abort();
  return n;
}

TInternalNode *TInternalNode::NewOp(uint16_t op, TInternalNode *a) {
  TInternalNode *n = NewOp(op, 1);
  n->children[0] = a;
  return n;
}

// The new node takes ownership of a and b. They must be different nodes, or Free would release the
// same one twice.
TInternalNode *TInternalNode::NewOp(uint16_t op, TInternalNode *a, TInternalNode *b) {
  TInternalNode *n = NewOp(op, 2);
  n->children[0] = a;
  n->children[1] = b;
  return n;
}

TInternalNode *TInternalNode::NewVar(uint16_t index) {
  TInternalNode *n = Blank(TVar);
  n->opcode = index;
  return n;
}

TInternalNode *TInternalNode::NewReg(uint16_t index) {
  TInternalNode *n = Blank(TReg);
  n->opcode = index;
  return n;
}

// The fraction must be known, since the denominator is divided by. The magnitude is rounded both
// ways and the sign applied afterwards, which swaps the bounds. 1/4 gives 0.25 in both modes and
// so becomes a plain number; 1/3 becomes a hull.
TInternalNode *TInternalNode::NewExact(const TFraction &f) {
  const double sign = f.positive ? 1.0 : -1.0;
  if (f.denominator == 1) return New(sign * double(f.numerator));
  TInterval q;
  {
    CRoundingMode down(FE_DOWNWARD);
    q.lower = double(f.numerator) / double(f.denominator);
  }
  {
    CRoundingMode up(FE_UPWARD);
    q.upper = double(f.numerator) / double(f.denominator);
  }
  if (!f.positive) q = {-q.upper, -q.lower};
  return New(q);
}

TInternalNode *TInternalNode::Copy() const {
  switch (kind) {
    case TNum:
      return New(value);
    case TVar:
      return NewVar(opcode);
    case TFCBO: {
      TInternalNode *n = NewOp(opcode, childCount);
      // NewOp leaves param at 0, and SameAs compares it, so it has to be carried over. The copy is
      // owned even when the original is not.
      n->param = param;
      for (int i = childCount; i-- > 0;) n->children[i] = children[i]->Copy();
      return n;
    }
    default:
      return NewReg(opcode);
  }
}

void TInternalNode::Free() {
  // Returning here also leaves everything below an unowned node in place.
  if (!owned) return;
  if (kind == TFCBO) {
    for (int i = childCount; i-- > 0;)
      if (children[i]) children[i]->Free();
    free(children);
  }
  Pool().Free(this);
}

void TInternalNode::TakeOver(TInternalNode *other) {
  // Only the array is freed, not the children in it: the caller must have moved them into other's
  // tree or freed them before. This node keeps its own owned flag.
  if (kind == TFCBO) free(children);
  kind = other->kind;
  opcode = other->opcode;
  param = other->param;
  childCount = other->childCount;
  if (other->kind == TFCBO)
    children = other->children;
  else
    value = other->value;
  // The child array now belongs to this node, so only other's own item goes back to the pool;
  // calling other->Free() would release children still in use.
  other->kind = TNum;
  Pool().Free(other);
}

// The comparison is structural and keeps operand order, so x+y and y+x differ although addition is
// marked commutative.
bool TInternalNode::SameAs(const TInternalNode &o) const {
  if (kind != o.kind) return false;
  switch (kind) {
    case TNum:
      return value == o.value;
    case TVar:
    case TReg:
      return opcode == o.opcode;
    case TFCBO:
      if (opcode != o.opcode || param != o.param || childCount != o.childCount) return false;
      for (int i = 0; i < childCount; ++i)
        if (!children[i]->SameAs(*o.children[i])) return false;
      return true;
    default:
      return false;
  }
}
