// The expression trees of the interval evaluator: a relation of the Implicit app (a calculator
// object such as X^2+Y^2<4) translated into 16-byte nodes whose operations carry the opcodes of
// the interval machine, rewritten into native opcodes only, then compiled (compiled.h). Nodes come
// from the node pool, which gives its memory back when its last node does.
#pragma once

#include <cstdint>

#include "apps/implicit/interval/interval.h"

struct TZQObj;
class CRawMemoryPool;

// The opcodes: 0 to 66 are evaluated by the interpreter; 2000 to 2032 are macros expanded before
// compiling; 4000 to 4004 come out of the translation only (4004, a reference to another formula
// or a variable, stays in a tree that is then refused).
enum TOpcode : uint16_t {
  OpNone = 0,
  OpExit = 1,
  OpEq = 2,
  OpLt = 3,
  OpLe = 4,
  OpNot = 5,
  OpAdd = 6,
  OpSub = 7,
  OpAtn2 = 8,
  OpMul = 9,
  OpDiv = 10,
  OpNeg = 11,
  OpPlusMinus = 12,
  OpPow = 13,
  OpFact = 14,
  OpHull = 15,
  OpAbs = 16,
  OpOr = 17,
  OpGuard = 18,
  OpRoot = 19,
  OpSin = 20,
  OpCos = 21,
  OpLog = 22,
  OpFloor = 23,
  OpCeil = 24,
  OpAnd = 25,
  OpAtan = 26,
  OpMin = 27,
  OpMax = 28,
  OpLoad = 29,
  OpStor = 30,
  OpSign = 31,
  OpEflt = 32,
  OpTrunc = 33,
  OpIsct = 34,
  OpLn = 35,
  OpLg10 = 36,
  OpMod = 37,
  OpGcd = 38,
  OpLcm = 39,
  OpNTH = 40,
  OpInt = 41,
  OpSamp = 42,
  OpTest = 43,
  OpBmix = 44,
  OpExp = 45,
  OpSqrt = 47,
  OpSquare = 48,
  OpPowOddOdd = 61,
  OpPowEvenOdd = 62,
  OpPowOddEven = 63,
  OpLastNative = 66,
  MacroE = 2000,
  MacroPi = 2001,
  MacroParen = 2002,
  MacroNe = 2003,
  MacroGt = 2004,
  MacroGe = 2005,
  MacroLtGt = 2006,
  MacroRecip = 2007,
  MacroFP = 2008,
  MacroAsin = 2009,
  MacroCsc = 2010,
  MacroAcsc = 2011,
  MacroAcos = 2012,
  MacroSec = 2013,
  MacroAsec = 2014,
  MacroTan = 2015,
  MacroCot = 2016,
  MacroAcot = 2017,
  MacroSinh = 2018,
  MacroAsinh = 2019,
  MacroCosh = 2020,
  MacroAcosh = 2021,
  MacroTanh = 2022,
  MacroAtanh = 2023,
  MacroAlog = 2024,
  MacroScaledAlog = 2025,
  MacroExpm1 = 2026,
  MacroLnp1 = 2027,
  MacroLogBase = 2028,
  MacroPercent = 2029,
  MacroPercentChange = 2030,
  MacroPercentTotal = 2031,
  MacroTanhPart = 2032,
  MacroLast = 2032,
  CodeX = 4000,
  CodeY = 4001,
  CodePiecewise = 4002,
  CodeIfte = 4003,
  CodeReference = 4004,
};

// The property word of a native opcode: the operand class in bits 0-1 (0 none, 1 unary,
// 2 binary, 3 counted), the circumstance class in bits 2-3 (4 samplers, 8 branch-making), bit 4
// logical, bit 8 commutative and associative.
struct TINF_Prop {
  static constexpr uint16_t Unary = 1, Binary = 2, Counted = 3, ClassMask = 3;
  static constexpr uint16_t Sampler = 4, Branching = 8, CircMask = 12;
  static constexpr uint16_t Logical = 16, Commutative = 0x100;
  static const uint16_t known[OpLastNative + 1];
  // The four-character mnemonic of an opcode (the report window's).
  static const wchar_t *const mnemonic[OpLastNative + 1];
  static uint16_t Of(uint16_t op) { return op <= OpLastNative ? known[op] : 0; }
};

// The type a translation expects of a node: a relation or a real.
enum TOpReturnType : uint8_t { ReturnBool = 0, ReturnReal = 1 };

struct TInternalNode {
  enum TKind : uint8_t { THidden = 0, TNum = 1, TFCBO = 2, TVar = 3, TReg = 4 };

  uint8_t kind;
  uint8_t owned;
  uint16_t opcode;  // operation: the opcode; variable and register: the index
  uint16_t param;
  uint16_t childCount;
  union {
    TInternalNode **children;
    double value;
  };

  // The pool of every tree's nodes.
  static CRawMemoryPool &Pool();

  static TInternalNode *New(double value);
  static TInternalNode *New(const TInterval &range);
  static TInternalNode *New(int64_t value);
  static TInternalNode *New(const zqreal &value);
  // An operation with room for count children (null until filled), or with the given ones.
  static TInternalNode *NewOp(uint16_t op, uint16_t count);
  static TInternalNode *NewOp(uint16_t op, TInternalNode *a);
  static TInternalNode *NewOp(uint16_t op, TInternalNode *a, TInternalNode *b);
  static TInternalNode *NewVar(uint16_t index);
  static TInternalNode *NewReg(uint16_t index);
  // A number for an exact fraction: the integer, or the quotient as a [,] hull of the two doubles
  // around it when no double holds it.
  static TInternalNode *NewExact(const interval::TFraction &f);

  // The sentinel CanNew gives for an object of the wrong type (not an open sentence).
  static const TZQObj not_an_open_sentence;
  // Null when the object can be translated for the type; otherwise the part that cannot (or the
  // sentinel).
  static const TZQObj *CanNew(const TZQObj *object, TOpReturnType type);
  // The translation; the object must have passed CanNew.
  static TInternalNode *New(const TZQObj *object, TOpReturnType type);

  TInternalNode *Copy() const;
  // Frees the tree (children first); nodes that are not owned are left alone.
  void Free();
  TInternalNode *Child(int i) const { return children[i]; }
  // Whether two subtrees are the same, compared node by node.
  bool SameAs(const TInternalNode &other) const;

  // The partial derivative by variable (0 x, 1 y) of a real subtree, a new tree; null for a
  // derivative that is 0, and ok cleared when an operation has none (derivative.cpp).
  TInternalNode *Derivative(uint16_t variable, bool &ok) const;
  // The rewrites before compiling (rewrite.cpp).
  void ExpandMacros();
  void RewriteRatExp();
  void RewriteTrigForDegrees();
  // Quotients with a removable singularity (sin(a)/a, (1 - cos(a))/a^2, (exp(a) - 1)/a) meet their
  // Taylor bound, so that a cell holding the singular point gets a finite value (limits.cpp).
  void RewriteRemovableSingularities();
  // The operands of each gcd truncated toward 0 by floor and ceiling instructions, so that the gcd
  // takes the branches of a floor of the same operand (rewrite.cpp).
  void RewriteGcdSteps();
  bool ReferencesAnyNonNativeOpcodes() const;
  // The exact value of the subtree, unknown when it has none.
  interval::TFraction AsRat() const;
  // Replaces this node, in place, by other's contents (other's node goes back to the pool).
  void TakeOver(TInternalNode *other);
};
static_assert(sizeof(TInternalNode) == 16, "a node is one 16-byte item of the node pool");
