// The operator-precedence expression parser and the operand parser.
#include "objects/core/buildins.h"
#include "objects/language/literal.h"
#include "objects/language/parse.h"
#include "objects/language/parse_names.h"

namespace {

constexpr long FirstInfixRow = BuildInsNthRoot;
constexpr long LastInfixRow = BuildInsWhere;
constexpr long NotRow = 1;
constexpr long FactorialRow = 2;
constexpr long InverseRow = 3;
constexpr long SquareRow = 4;
constexpr long NegRow = 5;
constexpr long ConvertRow = 245;
constexpr wchar_t MinusSign = 0x2212;
constexpr wchar_t SqrtSign = 0x221A;
constexpr wchar_t StoreSign = 0x25B6;
constexpr wchar_t PowerMinusOne = 0xE004;
constexpr wchar_t Squared = 0x00B2;

long Magnitude(long p) { return p < 0 ? -p : p; }

// The arguments a row takes from the operand stack when it is reduced.
long ReduceCount(const TZQVarFuncDef *row) { return row->minArgs == 1 && row->maxArgs == 1 ? 1 : 2; }

wchar_t FoldCase(wchar_t c) { return c >= L'a' && c <= L'z' ? wchar_t(c - 32) : c; }

// For each ASCII character (a-z as A-Z), the first and last operator rows whose names start with
// it (first above last when none does): the search at every operator looks at those rows only.
struct TInfixRange {
  long first[128];
  long last[128];
  TInfixRange() {
    for (long c = 0; c < 128; ++c) {
      first[c] = LastInfixRow + 1;
      last[c] = FirstInfixRow;
    }
    for (long i = FirstInfixRow; i <= LastInfixRow; ++i) {
      const wchar_t c = FoldCase(BuildIns[i].name[0]);
      if (uint32_t(c) >= 128) continue;
      if (first[c] > i) first[c] = i;
      last[c] = i;
    }
  }
};

// The infix operator at the text, the first of the operator rows whose name starts it.
const TZQVarFuncDef *FindInfixOperator(const wchar_t *text, long *length) {
  static const TInfixRange ranges;
  const wchar_t first = FoldCase(text[0]);
  const bool ascii = uint32_t(first) < 128;
  const long from = ascii ? ranges.first[first] : FirstInfixRow;
  const long to = ascii ? ranges.last[first] : LastInfixRow;
  for (long i = from; i <= to; ++i) {
    // Only rows whose first character matches, as ParseStartsWith compares it, can start the text.
    if (FoldCase(BuildIns[i].name[0]) != first) continue;
    const long n = ParseStartsWith(text, BuildIns[i].name, false);
    if (n > 0) {
      *length = n;
      return &BuildIns[i];
    }
  }
  return nullptr;
}

bool ExpressionStops(const TParseData *pd) {
  const wchar_t c = *pd->pos;
  return c == 0 || c == L')' || c == pd->argumentSeparator || c == pd->statementSeparator || c == L']' || c == L'`' ||
         c == L'}' || c == L'\'' || IsClosingKeyword(pd);
}

// Reduces the operators on the stack that bind at least as tightly as row.
Errors ReduceFor(TParseData *pd, const TZQVarFuncDef *row) {
  const long p = long(row->param);
  while (pd->operatorCount > 0) {
    const TZQVarFuncDef *top = pd->operators[pd->operatorCount - 1];
    if (top == ParseMarker) break;
    const long q = long(top->param);
    if (Magnitude(p) < Magnitude(q) || (q < 0 && q == p)) break;
    --pd->operatorCount;
    Errors e = ParseReduce(pd, top, ReduceCount(top));
    if (e != ERNone) return e;
  }
  return ERNone;
}

// No operator between two operands: a multiplication, unless a newline separates them or the
// text is a program file.
Errors ImplicitProduct(TParseData *pd) {
  if (pd->program != nullptr) return ERSyntax;
  const wchar_t *back = pd->pos;
  while (back > pd->start && uint32_t(back[-1]) < 33) --back;
  for (; back < pd->pos; ++back) {
    if (*back == L'\n') {
      pd->pos = back;
      return ERSyntax;
    }
  }
  return ERNone;
}

// Pops n prefix operators and applies each to the operand.
Errors ApplyPrefixes(TParseData *pd, long n) {
  for (; n > 0 && pd->operatorCount > 0; --n) {
    const TZQVarFuncDef *row = pd->operators[--pd->operatorCount];
    if (row == ParseMarker) return ERSyntax;
    Errors e = ParseReduce(pd, row, 1);
    if (e != ERNone) return e;
  }
  return ERNone;
}

// "▶_unit" after an operand: CONVERT(operand, the unit over the shared zero).
Errors ParseConversion(TParseData *pd) {
  ++pd->pos;
  Errors e = ParseUnitSuffix(pd, ZQObjZero());
  return e != ERNone ? e : ParseReduce(pd, &BuildIns[ConvertRow], 2);
}

// The form selected by the first character of an operand.
Errors ParseOperandForm(TParseData *pd, bool *isString) {
  const wchar_t c = *pd->pos;
  *isString = c == L'"';
  if ((c >= L'0' && c <= L'9') || c == pd->decimalSeparator) return ParseNumber(pd);
  switch (c) {
    case L'"':
      return ParseString(pd);
    case L'#':
      return ParseBasedInteger(pd);
    case L'\'':
      return ParseQuoted(pd);
    case L'(':
      return ParseParenthesis(pd);
    case L'[':
      return ParseMatrix(pd);
    case L'{':
      return ParseList(pd);
    default:
      return ParseNameOrCall(pd, nullptr);
  }
}

}  // namespace

Errors ParseReduce(TParseData *pd, const TZQVarFuncDef *row, long count) {
  if (pd->operandCount < count) return ERSyntax;
  TZQObj **args = pd->operands + pd->operandCount - count;
  TZQObj *call = TZQObj::NewFuncVar(row, args, count);
  if (call->IsError()) {
    pd->DropOperands(pd->operandCount - count);
    return call->Error()->Code();
  }
  // The call holds the arguments now.
  pd->operandCount -= count;
  return pd->PushObject(call);
}

namespace {

// Counts the sub-expression open while it is parsed.
class CNestingLevel {
 public:
  explicit CNestingLevel(TParseData *pd) : pd(pd) { ++pd->nesting; }
  ~CNestingLevel() { --pd->nesting; }
  CNestingLevel(const CNestingLevel &) = delete;
  CNestingLevel &operator=(const CNestingLevel &) = delete;

 private:
  TParseData *pd;
};

}  // namespace

Errors ParseExpression(TParseData *pd) {
  const CNestingLevel level(pd);
  if (pd->nesting > ParseMaxNesting) return ERRecursionLimit;
  Errors e = pd->PushOperator(ParseMarker);
  if (e != ERNone) return e;
  SkipBlanks(pd);
  e = ParseOperand(pd);
  if (e > ERInexact) return e;
  for (;;) {
    SkipBlanks(pd);
    if (ExpressionStops(pd)) break;
    long length = 0;
    const TZQVarFuncDef *row = FindInfixOperator(pd->pos, &length);
    if (row == nullptr) {
      e = ImplicitProduct(pd);
      if (e != ERNone) return e;
      row = &BuildIns[BuildInsMultiply];
    }
    pd->pos += length;
    e = ReduceFor(pd, row);
    if (e == ERNone) e = pd->PushOperator(row);
    if (e != ERNone) return e;
    SkipBlanks(pd);
    e = ParseOperand(pd);
    if (e > ERInexact) return e;
  }
  while (pd->operatorCount > 0 && pd->operators[pd->operatorCount - 1] != ParseMarker) {
    const TZQVarFuncDef *top = pd->operators[--pd->operatorCount];
    e = ParseReduce(pd, top, ReduceCount(top));
    if (e != ERNone) return e;
  }
  if (pd->operatorCount == 0) return ERSyntax;
  --pd->operatorCount;
  return ERNone;
}

Errors ParseOperand(TParseData *pd) {
  long prefixes = 0;
  long tight = 0;
  for (;; SkipBlanks(pd)) {
    const wchar_t c = *pd->pos;
    const TZQVarFuncDef *row = nullptr;
    long length = 1;
    if (c == L'-' || c == MinusSign) {
      row = &BuildIns[NegRow];
    } else if (c == SqrtSign) {
      row = &BuildIns[BuildInsSqrtSymbol];
    } else if (ParseStartsWith(pd->pos, L"NOT", true) != 0) {
      const wchar_t after = pd->pos[3];
      const bool letter = (after >= L'A' && after <= L'Z') || (after >= L'a' && after <= L'z');
      if (letter || after > 127) break;
      row = &BuildIns[NotRow];
      length = 3;
    } else {
      break;
    }
    Errors e = pd->PushOperator(row);
    if (e != ERNone) return e;
    pd->pos += length;
    ++prefixes;
    if (row != &BuildIns[NegRow]) ++tight;
  }
  Errors e = pd->PushPos();
  if (e != ERNone) return e;
  bool isString = false;
  long appLength = 0;
  const TZQVarFuncDef *appRow = ParseAppName(pd, &appLength);
  e = appLength > 0 ? ParseAppNameOrCall(pd, appLength, appRow) : ParseOperandForm(pd, &isString);
  if (e <= ERInexact && !isString && *pd->pos == L'_') e = ParseUnitSuffix(pd, pd->PopObject());
  e = pd->ReturnError(e);
  if (e > ERInexact) return e;
  for (;;) {
    SkipBlanks(pd);
    const wchar_t c = *pd->pos;
    long row = -1;
    if (c == L'!') row = FactorialRow;
    if (c == Squared) row = SquareRow;
    if (c == PowerMinusOne) row = InverseRow;
    if (row >= 0) {
      ++pd->pos;
      e = ParseReduce(pd, &BuildIns[row], 1);
    } else if (c == StoreSign && pd->pos[1] == L'_') {
      e = ApplyPrefixes(pd, prefixes);
      prefixes = tight = 0;
      if (e == ERNone) e = ParseConversion(pd);
    } else {
      break;
    }
    if (e != ERNone) return e;
  }
  return ApplyPrefixes(pd, tight);
}
