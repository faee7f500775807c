// Parenthesised expressions, complex pairs and polar pairs.
#include "objects/core/buildins.h"
#include "objects/eval/eval.h"
#include "objects/language/literal.h"

namespace {

constexpr wchar_t AngleSign = 0x2221;

const TZQVarFuncDef *ImaginaryRow() { return FindBuildInAll(L"i"); }

// ")" or the end of the text closes a pair.
Errors ClosePair(TParseData *pd) {
  SkipBlanks(pd);
  if (*pd->pos == L')') {
    ++pd->pos;
    return ERNone;
  }
  return *pd->pos == 0 ? ERNone : ERSyntax;
}

// The two operands on top of the stack: a complex object for two reals, else x + y * i.
Errors ReducePair(TParseData *pd) {
  TZQObj *y = pd->operands[pd->operandCount - 1];
  TZQObj *x = pd->operands[pd->operandCount - 2];
  if (x->Kind() == ZQObjReal && y->Kind() == ZQObjReal) {
    TZQObj *z = TZQObj::NewComplex(x->Real()->Value(), y->Real()->Value());
    if (z->IsError()) return z->Error()->Code();
    pd->DropOperands(pd->operandCount - 2);
    return pd->PushObject(z);
  }
  Errors e = pd->PushObject(TZQObj::NewFuncVar(ImaginaryRow()));
  if (e == ERNone) e = ParseReduce(pd, &BuildIns[BuildInsMultiply], 2);
  if (e == ERNone) e = ParseReduce(pd, &BuildIns[BuildInsAdd], 2);
  return e;
}

// The number value of an operand (a real, an integer or a complex with a zero imaginary part).
bool NumberValue(const TZQObj *o, zqreal *out) {
  unsigned long long packed;
  if (!o->GetReal(&packed)) return false;
  fUnpack(packed, out);
  return true;
}

// The number value of an operand once evaluated; the operand itself is left as it is.
bool EvaluatedNumber(const TZQObj *o, zqreal *out) {
  if (NumberValue(o, out)) return true;
  // The evaluation releases what it evaluates: hold the operand meanwhile.
  o->IncRef();
  TZQObj *value = EvalObject(o);
  const bool ok = NumberValue(value, out);
  if (value != o) value->Delete();
  o->DecRef();
  return ok;
}

// The operand on top of the stack, evaluated at once, as a number; the operand is dropped.
bool PopEvaluatedNumber(TParseData *pd, zqreal *out) {
  const bool ok = EvaluatedNumber(pd->operands[pd->operandCount - 1], out);
  pd->DropOperands(pd->operandCount - 1);
  return ok;
}

// After "first, ∡": outside program files a first that evaluates to a number is the modulus of
// a polar number; anything else gives PolarToCartesian(first, angle).
Errors ParsePolarPair(TParseData *pd) {
  zqreal modulus;
  TZQObj *first = pd->operands[pd->operandCount - 1];
  if (!pd->program && EvaluatedNumber(first, &modulus)) {
    pd->DropOperands(pd->operandCount - 1);
    return ParsePolarAngle(pd, &modulus);
  }
  Errors e = ParseExpression(pd);
  if (e > ERInexact) return e;
  return ParseReduce(pd, &BuildIns[BuildInsPolarToCartesian], 2);
}

}  // namespace

Errors ParseParenthesis(TParseData *pd) {
  ++pd->pos;
  Errors e = ParseExpression(pd);
  if (e > ERInexact) return e;
  SkipBlanks(pd);
  const wchar_t c = *pd->pos;
  if (c == L')' || c == 0) {
    if (c == L')') ++pd->pos;
    return ParseReduce(pd, &BuildIns[BuildInsParenthesis], 1);
  }
  if (c != pd->argumentSeparator) return ERSyntax;
  ++pd->pos;
  SkipBlanks(pd);
  if (*pd->pos == AngleSign) {
    ++pd->pos;
    e = ParsePolarPair(pd);
    return e > ERInexact ? e : ClosePair(pd);
  }
  e = ParseExpression(pd);
  if (e > ERInexact) return e;
  e = ClosePair(pd);
  return e != ERNone ? e : ReducePair(pd);
}

Errors ParseRpnComplex(TParseData *pd) {
  ++pd->pos;
  ZQ_Complex z;
  Errors e = ParseExpression(pd);
  if (e > ERInexact) return e;
  if (!PopEvaluatedNumber(pd, &z.re)) return ERSyntax;
  SkipBlanks(pd);
  if (*pd->pos != pd->argumentSeparator) return ERSyntax;
  ++pd->pos;
  SkipBlanks(pd);
  if (*pd->pos == AngleSign) {
    ++pd->pos;
    e = ParsePolarAngle(pd, &z.re);
    return e > ERInexact ? e : ClosePair(pd);
  }
  e = ParseExpression(pd);
  if (e > ERInexact) return e;
  if (!PopEvaluatedNumber(pd, &z.im)) return ERSyntax;
  e = ClosePair(pd);
  if (e != ERNone) return e;
  return pd->PushObject(TZQObj::NewComplex(&z.re, &z.im));
}
