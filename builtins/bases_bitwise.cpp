// BITAND, BITOR, BITXOR, BITNOT, BITSR and BITSL.
//
// The three combining commands have a second, hidden row each that carries the list-mapping flag.
// A call with several arguments among which there are lists is handed to that row through an
// evaluation request, so the evaluator maps it over the lists; a single list argument instead
// supplies the operands itself.
#include "builtins/bases.h"
#include "builtins/compare.h"
#include "builtins/request.h"
#include "builtins/strbits.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "objects/core/buildins.h"

namespace {

enum class BitOp { And, Or, Xor };

// BITNOT of a real works within this many bits.
constexpr uint64_t RealComplementMask = (uint64_t(1) << 39) - 1;

struct TBitCommand {
  BitOp op;
  long mappedRow;
  TZQObj *(*strings)(const TZQObj **strings, long count);
};

constexpr TBitCommand BitCommands[] = {
    {BitOp::And, BuildInsBitAndMapped, StringBitAnd},
    {BitOp::Or, BuildInsBitOrMapped, StringBitOr},
    {BitOp::Xor, BuildInsBitXorMapped, StringBitXor},
};

uint64_t Combine(BitOp op, uint64_t a, uint64_t b) {
  switch (op) {
    case BitOp::And:
      return a & b;
    case BitOp::Or:
      return a | b;
    case BitOp::Xor:
      return a ^ b;
  }
  return a;
}

// The result of a bitwise command: an integer in the word and base of the integer operand first,
// else a real of the 64-bit value read as unsigned.
TZQObj *BitResult(uint64_t value, const TZQObj *first) {
  if (first->Kind() == ZQObjInt) {
    return BasesNewInt(int64_t(value), first->Int()->Bits(), first->Int()->Base());
  }
  zqreal r = ZQ_0;
  fu64ToZQ(value, &r);
  return TZQObj::NewReal(&r);
}

TZQObj *CombineCommand(const TBitCommand &cmd, const TZQObj **args, long n) {
  EvalTeller t(args, n);
  if (t.Reentered()) return *t.Result();
  if (n > 1) {
    for (long i = 0; i < n; ++i) {
      if (args[i]->Kind() != ZQObjList) continue;
      TZQObj *mapped = TZQObj::NewFuncVar(&BuildIns[cmd.mappedRow], const_cast<TZQObj *const *>(args), n);
      if (mapped->IsError()) return mapped;
      return EvalReqNew(t, mapped);
    }
  }
  if (args[0]->Kind() == ZQObjString) return cmd.strings(args, n);
  const TZQObj *const *operands = args;
  long count = n;
  if (n == 1 && args[0]->Kind() == ZQObjList) {
    operands = args[0]->List()->Items();
    count = args[0]->List()->Length();
  }
  // An empty list has no first operand to take the result's form from.
  if (count == 0) return ZQStaticError(ERBadArguementType);
  uint64_t value = 0;
  for (long i = 0; i < count; ++i) {
    unsigned long long v;
    if (!operands[i]->GetInteger(&v)) return ZQStaticError(ERBadArguementType);
    value = i == 0 ? v : Combine(cmd.op, value, v);
  }
  return BitResult(value, operands[0]);
}

// x shifted right by k places (left for a negative k). A signed integer shifts arithmetically to
// the right by at most 63 places; everything else shifts in zeros and gives 0 from 64 places on.
TZQObj *Shift(const TZQObj **args, long n, bool left) {
  long long x, k = 1;
  if (!args[0]->GetInteger(&x)) return ZQStaticError(ERBadArguementType);
  if (n > 1 && !args[1]->GetInteger(&k)) return ZQStaticError(ERBadArguementType);
  const TZQObj *a = args[0];
  const bool signedWord = a->Kind() == ZQObjInt && a->Int()->Bits() < 0;
  const uint64_t word = a->Kind() == ZQObjInt ? a->Int()->word : uint64_t(x);
  if (k < 0) left = !left;
  const uint64_t places = k < 0 ? uint64_t(0) - uint64_t(k) : uint64_t(k);
  uint64_t r;
  if (left) {
    r = places >= 64 ? 0 : word << places;
  } else if (signedWord) {
    r = uint64_t(int64_t(word) >> (places > 63 ? 63 : places));
  } else {
    r = places >= 64 ? 0 : word >> places;
  }
  return BitResult(r, a);
}

}  // namespace

TZQObj *CallBITAND(const TZQVarFuncDef *, const TZQObj **args, long n) {
  return CombineCommand(BitCommands[0], args, n);
}

TZQObj *CallBITOR(const TZQVarFuncDef *, const TZQObj **args, long n) {
  return CombineCommand(BitCommands[1], args, n);
}

TZQObj *CallBITXOR(const TZQVarFuncDef *, const TZQObj **args, long n) {
  return CombineCommand(BitCommands[2], args, n);
}

TZQObj *CallBITNOT(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  const TZQObj *x = args[0];
  if (x->Kind() == ZQObjString) return CallNOT(row, args, n);
  unsigned long long v;
  if (!x->GetInteger(&v)) return ZQStaticError(ERBadArguementType);
  if (x->Kind() == ZQObjInt) return BitResult(~v, x);
  return BitResult(~v & RealComplementMask, x);
}

TZQObj *CallBITSR(const TZQVarFuncDef *, const TZQObj **args, long n) { return Shift(args, n, false); }

TZQObj *CallBITSL(const TZQVarFuncDef *, const TZQObj **args, long n) { return Shift(args, n, true); }
