// Infix, word-operator and parenthesis forms of operator calls.
#include <cwchar>
#include <vector>

#include "builtins/oprint.h"
#include "builtins/oprint_internal.h"
#include "objects/core/buildins.h"

namespace {

constexpr long SubtractRow = BuildInsSubtract;
constexpr long DotSubtractRow = 10;
constexpr long MinusSignSubtractRow = 11;
constexpr long RightOperandFlagBelow = 4;
constexpr long LeftOperandFlagUpTo = 3;
constexpr wchar_t MinusSign = 0x2212;
constexpr wchar_t AngleSign = 0x2221;

bool IsSubtraction(const TZQVarFuncDef *row) {
  return row == &BuildIns[SubtractRow] || row == &BuildIns[DotSubtractRow] || row == &BuildIns[MinusSignSubtractRow];
}

bool EndsWithDigit(const TPrintStruct *out) {
  return out->Length() > 0 && out->end[-1] >= L'0' && out->end[-1] <= L'9';
}

// The operator, then its right operand b, with p the operator's precedence. The right operand is
// grouped when it binds as loosely as the operator or more, unless it is a one-argument operator
// call or a signed number, which reads back alone.
bool PrintRight(const TZQVarFuncDef *row, long p, const TZQObj *b, bool named, TPrintStruct *out) {
  const OperandPrecedence pb = PrecedenceOf(b, out);
  const bool groupB = pb.value != OperandPrecedence::None && pb.value >= p && !pb.unary;
  if (named) {
    if (!out->Add(L" ") || !out->Add(row->name) || !out->Add(L" ")) return false;
  } else {
    // "2 .+ 3", not "2.+3", which reads as 2. + 3.
    if (row->name[0] == L'.' && EndsWithDigit(out) && !out->Add(L" ")) return false;
    if (!out->Add(row->name)) return false;
  }
  return PrintOperand(b, groupB, p < RightOperandFlagBelow || IsSubtraction(row), out);
}

// Whether a, the left operand of an operator of that row and precedence p, is a call of the same
// operator printed without parentheses: a link of a chain a1 op a2 op ... op an.
bool ContinuesChain(const TZQVarFuncDef *row, long p, const TZQObj *a) {
  if (a == nullptr || a->Kind() != ZQObjCall || row->param < 0) return false;
  const TZQObj::SFunction *f = a->Function();
  return f->row == row && f->ArgCount() == 2 && CallPrecedence(a) == p;
}

// a, the operator, b, with p the operator's precedence. The left operand is grouped when it binds
// more loosely than the operator, or as loosely under a right-associative operator (so that
// (a^b)^c keeps its parentheses). A chain of the same operator nests in its left operands once
// per term (a sum of 100,000 terms nests as deep): its terms are printed in one loop.
bool PrintBinary(const TZQVarFuncDef *row, long p, const TZQObj *a, const TZQObj *b, bool named, TPrintStruct *out) {
  std::vector<const TZQObj *> rights;
  while (ContinuesChain(row, p, a)) {
    rights.push_back(b);
    b = a->Function()->Arg(1);
    a = a->Function()->Arg(0);
  }
  const OperandPrecedence pa = PrecedenceOf(a, out);
  const bool rightAssociative = row->param < 0;
  const bool groupA = pa.value > p || (rightAssociative && pa.value == p) || TakesInFollowingOperator(a);
  if (!PrintOperand(a, groupA, p <= LeftOperandFlagUpTo, out) || !PrintRight(row, p, b, named, out)) return false;
  for (auto right = rights.rbegin(); right != rights.rend(); ++right) {
    if (out->growable && out->avail <= PrintReserve && !out->Grow()) return false;
    if (!PrintRight(row, p, *right, named, out)) return false;
  }
  return true;
}

// Whether the text printed from start begins as a number does. The parser reads a polar angle that
// begins so as one number literal: "(2,∡1+X)" would end after the 1.
bool StartsLikeNumber(const TPrintStruct *out, long start) {
  if (out->Length() <= start) return false;
  const wchar_t c = out->begin[start];
  return (c >= L'0' && c <= L'9') || c == L'-' || c == MinusSign || c == out->printData->decimalMark;
}

// Puts the text printed from start in parentheses.
bool GroupFrom(long start, TPrintStruct *out) {
  if (!out->Add(L')') || !out->Add(L')')) return false;
  wchar_t *from = out->begin + start;
  wmemmove(from + 1, from, size_t(out->Length() - 2 - start));
  *from = L'(';
  return true;
}

// The name, then the arguments in parentheses.
bool PrintFunctionForm(const TZQObj *call, TPrintStruct *out) {
  return out->Add(call->Function()->row->name) && PrintParenthesis(call, out);
}

// The pair form (modulus,∡angle) of a polar call.
bool PrintPolarOperands(const TZQObj::SFunction *f, TPrintStruct *out) {
  if (!out->Add(L'(') || !SubPrint(f->Arg(0), out) || !out->Add(out->printData->argumentSeparator) ||
      !out->Add(AngleSign))
    return false;
  // The angle reads back whole: a real as one literal (a fraction in parentheses), anything else
  // that begins as a number does in parentheses.
  const TZQObj *angle = f->Arg(1);
  const bool real = angle->Kind() == ZQObjReal;
  if (real) out->printData->format |= PrintFractionParens;
  const long start = out->Length();
  if (!SubPrint(angle, out)) return false;
  if (!real && StartsLikeNumber(out, start) && !GroupFrom(start, out)) return false;
  return out->Add(L')');
}

}  // namespace

bool PrintInfix(const TZQObj *call, TPrintStruct *out) {
  const TZQObj::SFunction *f = call->Function();
  if (f->ArgCount() != 2) return PrintFunctionForm(call, out);
  return PrintBinary(f->row, CallPrecedence(call), f->Arg(0), f->Arg(1), false, out);
}

bool PrintNamedInfix(const TZQObj *call, TPrintStruct *out) {
  const TZQObj::SFunction *f = call->Function();
  if (f->ArgCount() != 2) return PrintFunctionForm(call, out);
  return PrintBinary(f->row, CallPrecedence(call), f->Arg(0), f->Arg(1), true, out);
}

bool PrintParenthesis(const TZQObj *call, TPrintStruct *out) {
  const TZQObj::SFunction *f = call->Function();
  if (!out->Add(L'(')) return false;
  for (long i = 0; i < f->ArgCount(); ++i) {
    if (i > 0 && !out->Add(out->printData->argumentSeparator)) return false;
    if (!SubPrint(f->Arg(i), out)) return false;
  }
  return out->Add(L')');
}

bool PrintPolarPair(const TZQObj *call, TPrintStruct *out) {
  const TZQObj::SFunction *f = call->Function();
  if (f->ArgCount() != 2) return PrintFunctionForm(call, out);
  // The parser evaluates the operands of the pair it reads: the call stays a call only while they
  // do not give numbers, so a complex in them must read back as a complex (its real part alone
  // would read back as a real, whose factorial, say, is a number where the complex's is refused).
  const uint8_t flags = out->flags;
  out->flags |= PrintComplexKind;
  const bool ok = PrintPolarOperands(f, out);
  out->flags = flags;
  return ok;
}

bool PrintNthRootSwapped(const TZQObj *call, TPrintStruct *out) {
  const TZQObj::SFunction *f = call->Function();
  if (f->ArgCount() != 2) return PrintFunctionForm(call, out);
  // Grouped as a whole: no operator around it can take an operand away from it, whatever
  // precedence the enclosing print handler gives this row.
  const TZQVarFuncDef *nthRoot = &BuildIns[BuildInsNthRoot];
  const long p = long(nthRoot->param);
  return out->Add(L'(') && PrintBinary(nthRoot, p, f->Arg(1), f->Arg(0), true, out) && out->Add(L')');
}
