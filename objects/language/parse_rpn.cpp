// RPN entry: items separated by blanks, each a literal or a command word that takes its
// arguments from the stack.
#include "objects/core/buildins.h"
#include "objects/eval/eval.h"
#include "objects/language/literal.h"
#include "objects/language/parse.h"
#include "objects/language/parse_names.h"

namespace {

// An RPN list literal is evaluated as soon as it is read: the stack receives its value.
Errors ParseRpnList(TParseData *pd) {
  Errors e = ParseList(pd);
  if (e > ERInexact) return e;
  TZQObj *literal = pd->PopObject();
  literal->IncRef();
  TZQObj *value = EvalObject(literal);
  // The value may share parts with the literal, so it is held while the literal is released.
  // DecRef then drops that hold without deleting the value, which is still read and pushed below.
  value->IncRef();
  TZQObj::Release(literal);
  value->DecRef();
  if (value->IsError()) {
    const Errors code = value->Error()->Code();
    value->Delete();
    return code;
  }
  return pd->PushObject(value);
}

constexpr wchar_t MinusSign = 0x2212;
constexpr long MaxRpnArgs = 16;

// The command row whose name is at the text, followed by a blank, the end or "(".
const TZQVarFuncDef *FindRpnCommand(const wchar_t *text, long *length) {
  for (long i = 0; i < BuildInsSegment1End; ++i) {
    if (i == BuildInsParenthesis || i == BuildInsBackQuote) continue;
    const TZQVarFuncDef *row = &BuildIns[i];
    const long n = ParseStartsWith(text, row->name, (row->flags & VarFuncCaseSensitive) != 0);
    if (n == 0) continue;
    const wchar_t after = text[n];
    // A row name that is only the start of a longer word is passed over and the search goes on: a
    // row named SIN does not take the text SINH. The first row in table order that passes wins.
    if (after != 0 && !IsParseBlank(after) && after != L'(') continue;
    *length = n;
    return i == BuildInsNthRoot ? &BuildIns[BuildInsNthRootSwapped] : row;
  }
  return nullptr;
}

// "(n)" after a command word: "()" keeps the minimum; one digit, or two of which the second is
// 0 to 5.
Errors ReadRpnArgCount(TParseData *pd, long *count) {
  const wchar_t *p = pd->pos;
  if (*p != L'(') return ERNone;
  ++p;
  if (*p != L')') {
    if (*p < L'0' || *p > L'9') return ERSyntax;
    long n = *p++ - L'0';
    // "(12)" gives 1 * 10 + 2 = 12, while "(16)" leaves the 6 unread and fails the test for ")"
    // below.
    if (*p >= L'0' && *p <= L'5') n = n * 10 + (*p++ - L'0');
    *count = n;
  }
  if (*p != L')') return ERSyntax;
  pd->pos = p + 1;
  return ERNone;
}

Errors ParseRpnItem(TParseData *pd) {
  long length = 0;
  // Commands are tried before literals, but need a blank, the end or "(" after them, so "-5" is
  // not taken by a row named "-" and goes on to ParseNumber.
  if (const TZQVarFuncDef *row = FindRpnCommand(pd->pos, &length)) {
    pd->pos += length;
    return ParseRpnCommand(pd, nullptr, row);
  }
  const TZQVarFuncDef *appRow = ParseAppName(pd, &length);
  if (length > 0) {
    TZQObj *id = TZQObj::NewIdnt(pd->pos, length, pd->decimalSeparator);
    if (id->IsError()) return id->Error()->Code();
    pd->pos += length;
    return ParseRpnCommand(pd, id, appRow);
  }
  const wchar_t c = *pd->pos;
  Errors e;
  if ((c >= L'0' && c <= L'9') || c == L'-' || c == MinusSign || c == pd->decimalSeparator) {
    e = ParseNumber(pd);
  } else if (c == L'"') {
    return ParseString(pd);
  } else {
    switch (c) {
      case L'[':
        e = ParseMatrix(pd);
        break;
      case L'`':
      case L'\'':
        e = ParseQuoted(pd);
        break;
      case L'{':
        e = ParseRpnList(pd);
        break;
      case L'#':
        e = ParseBasedInteger(pd);
        break;
      case L'(':
        e = ParseRpnComplex(pd);
        break;
      default:
        return ParseRpnCommand(pd, nullptr, nullptr);
    }
  }
  // A literal that was merely inexact still counts as read and may take a unit. Strings and
  // command words have returned by now, so they get no suffix.
  if (e <= ERInexact && *pd->pos == L'_') e = ParseUnitSuffix(pd, pd->PopObject());
  return e;
}

}  // namespace

// Three kinds of call arrive here: row alone for a built-in command, id with row for an app name,
// and neither for a name still to be read. An id given with a row is consumed on every path, and
// that row is freed once its limits are copied.
Errors ParseRpnCommand(TParseData *pd, TZQObj *id, const TZQVarFuncDef *row) {
  long minArgs = 0;
  long maxArgs = MaxRpnArgs;
  if (row == nullptr) {
    Errors e = ParseIdentifier(pd, true);
    if (e != ERNone) return e;
    id = pd->PopObject();
    TNameClass cls;
    const bool qualified = id->Idnt()->QualifierLength() > 0;
    // If the name is unknown but ParseOfferNewName creates it, cls stays unset and the starting
    // limits of 0 and 16 hold.
    if (ParseUserName(pd, id, &cls)) {
      minArgs = cls.minArgs;
      maxArgs = cls.maxArgs;
    } else if (qualified || pd->program != nullptr || pd->env != nullptr || !ParseOfferNewName(id->Idnt()->Name())) {
      id->Delete();
      return ERSyntax;
    }
  } else {
    minArgs = row->minArgs;
    maxArgs = row->maxArgs;
    // A row given with an identifier came from an app hook: the identifier is the callee.
    if (id != nullptr) {
      VarFuncDefFree(row);
      row = nullptr;
    }
  }
  long n = minArgs;
  Errors e = ReadRpnArgCount(pd, &n);
  // The test against MaxRpnArgs keeps n within the zeros array, whatever maximum the row allows.
  if (e == ERNone && (n < minArgs || n > maxArgs || n > MaxRpnArgs)) e = ERSyntax;
  if (e != ERNone) {
    if (id != nullptr) id->Delete();
    return e;
  }
  TZQObj *zeros[MaxRpnArgs];
  // The zeros are placeholders that give the call its argument count; the real arguments come from
  // the stack.
  for (long i = 0; i < n; ++i) zeros[i] = ZQObjZero();
  TZQObj *call = row != nullptr ? TZQObj::NewFuncVar(row, zeros, n) : TZQObj::NewFuncVar(id, zeros, n);
  if (id != nullptr) id->Delete();
  if (!call->IsError()) call->type |= ZQObjNoArgEval;
  return pd->PushObject(call);
}

Errors ParseRpnEntry(TParseData *pd) {
  const long height = pd->operandCount;
  for (;;) {
    SkipBlanksAndComments(pd);
    if (*pd->pos == 0) break;
    if (pd->operandCount - height >= ParseMaxItems) return ERInsufisantMemory;
    // ReturnError below runs even when PushPos or the item fails, and its result decides whether
    // the loop goes on.
    Errors e = pd->PushPos();
    if (e == ERNone) e = ParseRpnItem(pd);
    e = pd->ReturnError(e);
    if (e > ERInexact) return e;
  }
  return ParseMakeBlock(pd, height, nullptr);
}
