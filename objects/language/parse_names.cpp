// Identifiers, the classification of names and argument lists.
#include <cstring>
#include <cwchar>

#include "objects/core/buildins.h"
#include "objects/eval/names.h"
#include "objects/language/parse_names.h"
#include "runtime/calc_services.h"

namespace {

constexpr wchar_t Theta = 0x03B8;
constexpr long FirstInfixRow = BuildInsNthRoot;
constexpr long LastInfixRow = BuildInsWhere;
constexpr long AnyArgs = 16;
constexpr long LocalMaxArgs = 15;

// The ASCII characters that start the name of an infix operator row, found once from the table:
// most names start with another one and need no search.
struct TInfixStarts {
  bool ascii[128] = {};
  TInfixStarts() {
    for (long i = FirstInfixRow; i <= LastInfixRow; ++i) {
      const wchar_t *name = BuildIns[i].name;
      if (name != nullptr && uint32_t(name[0]) < 128) ascii[name[0]] = true;
    }
  }
};

// An infix operator word used as a name.
bool IsInfixName(const wchar_t *name) {
  static const TInfixStarts starts;
  if (uint32_t(name[0]) < 128 && !starts.ascii[name[0]]) return false;
  return FindBuildInExact(name, FirstInfixRow, LastInfixRow, VarFuncFunctionForm) != nullptr;
}

// The operator row of the function form of a word operator: the infix row of the same name, which
// every function form has.
const TZQVarFuncDef *OperatorOfFunctionForm(const TZQVarFuncDef *row) {
  return FindBuildInExact(row->name, FirstInfixRow, LastInfixRow, VarFuncFunctionForm);
}

bool IsCapitalsOnly(const wchar_t *name) {
  for (; *name != 0; ++name)
    if (!((*name >= L'A' && *name <= L'Z') || *name == Theta)) return false;
  return true;
}

// The character after the separator keeps an element-wise operator after a name.
bool StartsOperator(wchar_t c) { return c == L'*' || c == L'+' || c == L'-' || c == L'/' || c == L'^'; }

// Rules 1 to 3 and 6 apply to names without a qualifier. *local tells a local name of the text.
bool ClassifyLocal(TParseData *pd, const TZQObj::SIdnt *id, TNameClass *cls, bool *local) {
  const wchar_t *name = id->Name();
  if (pd->nameCallback != nullptr) {
    const long r = pd->nameCallback(name, id->NameLength(), pd->env);
    if (r != -1) {
      *cls = {r & 0xFF, (r >> 8) & 0xFF, nullptr};
      return true;
    }
  }
  if (TZQObj **g = pd->FindInGlobals(name)) {
    const long n = (*g)->Kind() == ZQObjUserFunction ? (*g)->UserFunction()->ParamCount() : -1;
    *cls = n >= 0 ? TNameClass{n, n, nullptr} : TNameClass{0, AnyArgs, nullptr};
    return true;
  }
  if (pd->FindInLocals(name)) {
    *cls = {0, LocalMaxArgs, nullptr};
    *local = true;
    return true;
  }
  if (const TZQVarFuncDef *row = FindBuildIn(id)) {
    // A word operator in other letters than its capitals (and, Or) finds the operator's function
    // form, whose call prints in the capitals, which read only as the operator. The name is read
    // as the operator itself: and(A,B) is A AND B, and any other number of arguments is refused,
    // as AND(A) is, so that no tree is built whose text would not read back.
    if ((row->flags & VarFuncFunctionForm) != 0) row = OperatorOfFunctionForm(row);
    *cls = {row->minArgs, row->maxArgs, row};
    return true;
  }
  return false;
}

// The name ABC read as the product A*B, with the position set back to C for the expression
// parser to multiply.
Errors ImplicitLetterProduct(TParseData *pd, const TZQObj::SIdnt *id, const wchar_t *nameStart) {
  const long n = id->NameLength();
  if (n < 2) return ERSyntax;
  for (long i = 0; i + 1 < n; ++i) {
    const wchar_t letter[2] = {id->Name()[i], 0};
    Errors e = pd->PushObject(TZQObj::NewFuncVar(FindBuildInAll(letter)));
    if (e == ERNone && i > 0) e = ParseReduce(pd, &BuildIns[BuildInsMultiply], 2);
    if (e != ERNone) return e;
  }
  pd->pos = nameStart + n - 1;
  return ERNone;
}

// The number of characters after the separator that the first app named by the qualifier (apps
// scanned from the last) recognises as one of its own names; 0 when none does.
long AppNameAfterQualifier(const wchar_t *text, long qualifierLength, const wchar_t *after) {
  const TCalcServices *calc = CalcServices;
  if (calc == nullptr || NameHost == nullptr) return 0;
  wchar_t qualifier[ParseMaxNameLength + 1];
  wmemcpy(qualifier, text, size_t(qualifierLength));
  qualifier[qualifierLength] = 0;
  for (long i = calc->appCount - 1; i >= 0; --i) {
    CApp *app = calc->apps[i];
    if (!NameHost->appIsNameFor(app, qualifier)) continue;
    const TAppTypeInfo *type = NameHost->appType(app);
    if (type == nullptr || type->nameHook == nullptr) return 0;
    return type->nameHook(after, nullptr, app);
  }
  return 0;
}

// Whether ":=" follows the name (blanks allowed).
bool AssignmentFollows(const TParseData *pd) {
  const wchar_t *p = pd->pos;
  while (*p != 0 && IsParseBlank(*p)) ++p;
  return p[0] == L':' && p[1] == L'=';
}

}  // namespace

namespace {

// The length of the identifier at the position and the separator its qualifier ends at (see
// TZQObj::NewIdnt); first receives the length of its first part.
Errors MeasureIdentifier(const TParseData *pd, bool consultApps, long *total, long *first, wchar_t *separator) {
  const wchar_t *text = pd->pos;
  *first = ParseNameLength(text);
  if (*first == 0 || *first > ParseMaxNameLength) return ERSyntax;
  *total = *first;
  *separator = pd->decimalSeparator;
  if (text[*first] == *separator && !StartsOperator(text[*first + 1])) {
    const wchar_t *after = text + *first + 1;
    const long rest = ParseNameLength(after);
    if (rest > ParseMaxNameLength) return ERSyntax;
    *total = *first + 1 + rest;
    const long appLength = consultApps && rest > 0 ? AppNameAfterQualifier(text, *first, after) : 0;
    if (appLength > 0) {
      *total = *first + 1 + appLength;
      *separator = 0;
    } else if (rest == 0) {
      // "NAME." with nothing after: the separator belongs to the name.
      *separator = 1;
    }
  }
  return ERNone;
}

// The identifier of a name without a qualifier in a buffer of the parser's own, off the heap (no
// reference is ever taken or dropped on it): a name is classified on it, and most names, calls of
// built-in commands, need no identifier in the tree after that.
class CScratchIdnt {
 public:
  TZQObj *Make(const wchar_t *text, long length) {
    TZQObj *o = reinterpret_cast<TZQObj *>(bytes);
    o->refCount = 0;
    o->type = ZQObjIdnt;
    o->count = 0;
    o->length = uint32_t(length);
    // An empty qualifier, then the name, each ended by a zero.
    wchar_t *out = reinterpret_cast<wchar_t *>(o + 1);
    *out++ = 0;
    for (long i = 0; i < length; ++i) *out++ = text[i];
    *out = 0;
    return o;
  }

 private:
  alignas(TZQObj) unsigned char bytes[sizeof(TZQObj) + sizeof(wchar_t) * (ParseMaxNameLength + 2)];
};

}  // namespace

Errors ParseIdentifier(TParseData *pd, bool consultApps) {
  long total, first;
  wchar_t separator;
  const Errors e = MeasureIdentifier(pd, consultApps, &total, &first, &separator);
  if (e != ERNone) return e;
  const wchar_t *text = pd->pos;
  pd->pos = text + total;
  return pd->PushObject(TZQObj::NewIdnt(text, total, separator));
}

Errors ParseCallArguments(TParseData *pd, TZQObj *id, const TNameClass &cls) {
  const long height = pd->operandCount;
  const wchar_t *afterName = pd->pos;
  SkipBlanks(pd);
  const wchar_t open = *pd->pos;
  long n = 0;
  Errors e = ERNone;
  if (open == L'(' || open == L'[') {
    const wchar_t close = open == L'(' ? L')' : L']';
    ++pd->pos;
    SkipBlanks(pd);
    if (*pd->pos == close) {
      ++pd->pos;
    } else if (cls.maxArgs <= 0) {
      e = ERSyntax;
    } else {
      for (;;) {
        e = ParseExpression(pd);
        if (e > ERInexact) break;
        e = ERNone;
        ++n;
        SkipBlanks(pd);
        const wchar_t c = *pd->pos;
        if (n > cls.maxArgs) {
          e = ERSyntax;
          if (pd->tolerant) SkipToMatchingClose(pd, open, close);
          break;
        }
        ++pd->pos;
        if (c == close) break;
        if (c != pd->argumentSeparator) {
          --pd->pos;
          e = ERSyntax;
          break;
        }
      }
    }
  } else {
    pd->pos = afterName;
  }
  if (e == ERNone && n < cls.minArgs) e = ERSyntax;
  if (e == ERNone && cls.row == nullptr && n > ParseMaxCallArgs) e = ERBadArguementCount;
  TZQObj *call = nullptr;
  if (e == ERNone) {
    TZQObj **args = pd->operands + height;
    call = cls.row != nullptr ? TZQObj::NewFuncVar(cls.row, args, n) : TZQObj::NewFuncVar(id, args, n);
    if (call->IsError()) e = call->Error()->Code();
  }
  if (e != ERNone) {
    pd->DropOperands(height);
    id->Delete();
    return e;
  }
  // The call holds the arguments and the callee now.
  pd->operandCount = height;
  id->Delete();
  return pd->PushObject(call);
}

Errors ParseNameOrCall(TParseData *pd, const TZQVarFuncDef *row) {
  const wchar_t *nameStart = pd->pos;
  TZQObj *id = nullptr;
  CScratchIdnt scratch;
  bool scratchId = false;
  long place = -1;
  long total = 0, first = 0;
  wchar_t separator = 0;
  if (row == nullptr) {
    Errors e = MeasureIdentifier(pd, true, &total, &first, &separator);
    if (e != ERNone) return e;
    // A name without a qualifier that names a local already met takes the local's shared
    // identifier straight away instead of a new one that the table would drop again.
    if (total == first) id = pd->FindInterned(nameStart, total, &place);
    pd->pos = nameStart + total;
    if (id == nullptr && total == first) {
      id = scratch.Make(nameStart, total);
      scratchId = true;
    } else if (id == nullptr) {
      e = pd->PushObject(TZQObj::NewIdnt(nameStart, total, separator));
      if (e != ERNone) return e;
    }
  }
  const bool shared = place >= 0;
  if (id == nullptr) id = pd->PopObject();
  const TZQObj::SIdnt *idnt = id->Idnt();
  if (IsInfixName(idnt->Name())) {
    id->Delete();
    return ERSyntax;
  }
  const bool qualified = idnt->QualifierLength() > 0;
  TNameClass cls{0, 0, nullptr};
  bool known = false;
  if (row != nullptr) {
    cls = {row->minArgs, row->maxArgs, nullptr};
    VarFuncDefFree(row);
    known = true;
  }
  bool local = false;
  if (!known && !qualified) {
    // A local met before whose lists have not changed since needs no search of them. The name
    // callback is asked every time: its answers are not the parse's own.
    if (shared && pd->nameCallback == nullptr && pd->KnownLocalAt(place)) {
      cls = {0, LocalMaxArgs, nullptr};
      local = known = true;
    } else {
      known = ClassifyLocal(pd, idnt, &cls, &local);
      if (local && shared) pd->NoteLocalAt(place);
    }
  }
  // A call of a built-in row leaves the identifier behind; every other name keeps one in the tree.
  if (scratchId && cls.row == nullptr) {
    id = TZQObj::NewIdnt(nameStart, total, separator);
    if (id->IsError()) return id->Error()->Code();
    idnt = id->Idnt();
  }
  if (local) {
    // The shared identifier found above is the one the table would give.
    if (!shared) {
      id = pd->InternLocal(id);
      idnt = id->Idnt();
    }
    // A plain use (no argument list follows) is the local's one shared call.
    const wchar_t *after = pd->pos;
    while (*after != 0 && IsParseBlank(*after)) ++after;
    if (*after != L'(' && *after != L'[') {
      if (TZQObj *use = shared ? pd->LocalUseAt(place) : pd->LocalUse(id)) {
        id->Delete();
        return pd->PushObject(use);
      }
    }
  } else if (shared) {
    // The name means something else here than the local of the shared identifier.
    id = TZQObj::NewIdnt(nameStart, total, separator);
    if (id->IsError()) return id->Error()->Code();
    idnt = id->Idnt();
  }
  if (!known) known = ParseUserName(pd, id, &cls);
  if (!known && !qualified && pd->program == nullptr && pd->env == nullptr &&
      ((pd->operatorCount > 0 && pd->operators[pd->operatorCount - 1] == &BuildIns[BuildInsStore]) ||
       AssignmentFollows(pd)) &&
      ParseOfferNewName(idnt->Name())) {
    cls = {0, AnyArgs, nullptr};
    known = true;
  }
  if (!known) {
    Errors e = ERSyntax;
    if (pd->program == nullptr && !qualified && IsCapitalsOnly(idnt->Name()))
      e = ImplicitLetterProduct(pd, idnt, nameStart);
    id->Delete();
    return e;
  }
  return ParseCallArguments(pd, id, cls);
}

const TZQVarFuncDef *ParseAppName(TParseData *pd, long *length) {
  *length = 0;
  const TCalcServices *calc = CalcServices;
  if (calc == nullptr || calc->currentApp == nullptr || NameHost == nullptr) return nullptr;
  const TAppTypeInfo *type = NameHost->appType(calc->currentApp);
  if (type == nullptr || type->nameHook == nullptr) return nullptr;
  const TZQVarFuncDef *row = nullptr;
  const long n = type->nameHook(pd->pos, &row, calc->currentApp);
  if (n <= 0 || row == nullptr) {
    VarFuncDefFree(row);
    return nullptr;
  }
  *length = n;
  return row;
}

Errors ParseAppNameOrCall(TParseData *pd, long length, const TZQVarFuncDef *row) {
  Errors e = pd->PushObject(TZQObj::NewIdnt(pd->pos, length, pd->decimalSeparator));
  if (e != ERNone) return e;
  pd->pos += length;
  return ParseNameOrCall(pd, row);
}

bool ParseUserName(TParseData *pd, const TZQObj *id, TNameClass *cls) {
  const TZQVarFuncDef *row = nullptr;
  if (!GetUserObject(pd->env, id->Idnt(), &row, false, false)) return false;
  *cls = {row->minArgs, row->maxArgs, nullptr};
  VarFuncDefFree(row);
  return true;
}
