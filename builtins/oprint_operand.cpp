// Operand precedence and grouping for the operator print handlers.
#include "builtins/oprint_internal.h"
#include "decimal/constants.h"
#include "objects/core/buildins.h"

namespace {

constexpr long NegationPrecedence = 3;
constexpr long ProductPrecedence = 3;
constexpr long SumPrecedence = 4;

// A row index of BuildIns, or -1 for rows of other tables.
long RowIndex(const TZQVarFuncDef *row) {
  if (row < BuildIns || row >= BuildIns + BuildInsCount) return -1;
  return long(row - BuildIns);
}

bool MagnitudeIsOne(const zqreal *x) { return zqIsFinite(x) && x->exp == ZQ_1.exp && x->mant == ZQ_1.mant; }

OperandPrecedence Negation() {
  OperandPrecedence p;
  p.value = NegationPrecedence;
  p.unary = true;
  return p;
}

OperandPrecedence Plain(long value) {
  OperandPrecedence p;
  p.value = value;
  return p;
}

// A complex with a zero imaginary part printed as a pair to keep its kind, in its own parentheses.
bool KeptAsPair(const TZQObj *o, const TPrintStruct *out) {
  return (out->flags & PrintComplexKind) != 0 && (o->type & ZQObjPolar) == 0 && zqIsZero(&o->Complex()->Value()->im);
}

// A complex constant as the number printer shows it: a+b*i, b*i, i, a real part alone, or
// modulus∡angle.
OperandPrecedence ComplexPrecedence(const TZQObj *o, const TPrintStruct *out) {
  // Ordered pairs carry their own parentheses.
  if ((out->flags & PrintComplexPairs) != 0) return Plain(OperandPrecedence::None);
  if (KeptAsPair(o, out)) return Plain(OperandPrecedence::None);
  const ZQ_Complex *z = o->Complex()->Value();
  if ((o->type & ZQObjPolar) != 0) {
    const bool noAngle = zqIsZero(&z->im) && !zqIsNeg(&z->re);
    return Plain(noAngle ? OperandPrecedence::None : OperandPrecedence::Always);
  }
  if (zqIsZero(&z->im)) return zqIsNeg(&z->re) ? Negation() : Plain(OperandPrecedence::None);
  if (!zqIsZero(&z->re)) return Plain(SumPrecedence);
  if (!MagnitudeIsOne(&z->im)) return Plain(ProductPrecedence);
  return zqIsNeg(&z->im) ? Negation() : Plain(OperandPrecedence::None);
}

}  // namespace

long CallPrecedence(const TZQObj *call) {
  const long i = RowIndex(call->Function()->row);
  if (i < 0 || i >= BuildInsNumberOfOperators) return OperandPrecedence::None;
  const int64_t p = call->Function()->row->param;
  return long(p < 0 ? -p : p);
}

OperandPrecedence PrecedenceOf(const TZQObj *o, const TPrintStruct *out) {
  if (o == nullptr) return Plain(OperandPrecedence::None);
  switch (o->Kind()) {
    case ZQObjCall: {
      const TZQObj::SFunction *f = o->Function();
      OperandPrecedence p = Plain(CallPrecedence(o));
      p.unary = p.value != OperandPrecedence::None && f->ArgCount() == 1 && f->row->evalMask == 0x0001;
      return p;
    }
    case ZQObjReal: {
      // A negative number is printed with its sign in front and reads back as a negation.
      const zqreal *v = o->Real()->Value();
      return zqIsNeg(v) && !zqIsNaN(v) ? Negation() : Plain(OperandPrecedence::None);
    }
    case ZQObjComplex:
      return ComplexPrecedence(o, out);
    default:
      return Plain(OperandPrecedence::None);
  }
}

bool TakesInFollowingOperator(const TZQObj *o) { return o != nullptr && o->Kind() == ZQObjUnit; }

bool UnaryOperandGrouped(const TZQObj *o, const TPrintStruct *out) {
  if (o == nullptr) return false;
  if (o->Kind() == ZQObjComplex) return !KeptAsPair(o, out);
  if (o->Kind() != ZQObjCall) return false;
  const long i = RowIndex(o->Function()->row);
  return i >= BuildInsNthRoot && i <= BuildInsWhere;
}

bool PrintOperand(const TZQObj *o, bool grouped, bool operandFlag, TPrintStruct *out) {
  if (grouped && !out->Add(L'(')) return false;
  // The number formatter clears the flag once it has printed the number.
  if (operandFlag && o != nullptr && o->Kind() == ZQObjReal) out->printData->format |= PrintFractionParens;
  if (!SubPrint(o, out)) return false;
  return !grouped || out->Add(L')');
}
