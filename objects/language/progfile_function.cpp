// Function definitions, forward declarations and variable declarations of a program file.
#include <cwchar>

#include "objects/core/buildins.h"
#include "objects/eval/names_host.h"
#include "objects/language/parse_names.h"
#include "objects/language/progfile_internal.h"
#include "objects/language/statement_internal.h"

namespace {

constexpr long MaxParameters = 16;
constexpr long MaxTitleLength = 30;

// What the words before a name asked for, collected before it is known whether a function or a
// variable list follows. The title has a meaning only when view is set.
struct TEntryFlags {
  bool exported;
  bool key;
  bool view;
  wchar_t title[MaxTitleLength + 1];
};

// A quoted title of at most 30 characters.
Errors ParseTitle(TParseData *pd, TEntryFlags *flags) {
  SkipBlanksAndComments(pd);
  if (*pd->pos != L'"') return ERSyntax;
  const wchar_t *p = pd->pos + 1;
  long n = 0;
  for (; *p != 0 && *p != L'"'; ++p, ++n) {
    // The test comes before the store: thirty characters fill places 0 to 29, a thirty-first is
    // refused, and place 30 stays free for the terminator.
    if (n == MaxTitleLength) return ERSyntax;
    flags->title[n] = *p;
  }
  if (*p != L'"') return ERSyntax;
  flags->title[n] = 0;
  pd->pos = p + 1;
  SkipBlanksAndComments(pd);
  if (*pd->pos == pd->argumentSeparator) ++pd->pos;
  return ERNone;
}

// EXPORT, LOCAL, KEY, then VIEW or VIEWS with its title: each at most once, in that order.
Errors ParseEntryFlags(TParseData *pd, TEntryFlags *flags) {
  *flags = {};
  SkipBlanksAndComments(pd);
  if (StatementAcceptWord(pd, L"EXPORT")) flags->exported = true;
  SkipBlanksAndComments(pd);
  // LOCAL takes back an EXPORT just read, so "EXPORT LOCAL" leaves the entry not exported.
  if (StatementAcceptWord(pd, L"LOCAL")) flags->exported = false;
  SkipBlanksAndComments(pd);
  if (StatementAcceptWord(pd, L"KEY")) flags->key = true;
  SkipBlanksAndComments(pd);
  if (StatementAcceptWord(pd, L"VIEW") || StatementAcceptWord(pd, L"VIEWS")) {
    flags->view = true;
    return ParseTitle(pd, flags);
  }
  return ERNone;
}

bool NameRepeated(TZQObj *const *names, long count, const wchar_t *name) {
  for (long i = 0; i < count; ++i)
    if (wcscmp(names[i]->Idnt()->Name(), name) == 0) return true;
  return false;
}

// "(" parameters ")": pushes the parameter identifiers and sets *count.
Errors ParseParameters(TParseData *pd, long *count) {
  ++pd->pos;
  const long height = pd->operandCount;
  SkipBlanksAndComments(pd);
  if (*pd->pos == L')') {
    ++pd->pos;
    *count = 0;
    return ERNone;
  }
  for (;;) {
    SkipBlanksAndComments(pd);
    const wchar_t *at = pd->pos;
    Errors e = ParseIdentifier(pd, false);
    if (e != ERNone) return e;
    const long n = pd->operandCount - height;
    const TZQObj::SIdnt *id = pd->operands[pd->operandCount - 1]->Idnt();
    // n already includes the new identifier, so the seventeenth is the first one refused, and the
    // search for a repeated name covers only the n - 1 before it. A refusal moves the position
    // back to the start of the offending name.
    if (n > MaxParameters || id->QualifierLength() > 0 || !IsNameAvailable(pd, id->Name(), true, false) ||
        NameRepeated(pd->operands + height, n - 1, id->Name())) {
      pd->pos = at;
      return ERSyntax;
    }
    SkipBlanksAndComments(pd);
    const wchar_t c = *pd->pos;
    if (c == L')') break;
    if (c != pd->argumentSeparator) return ERSyntax;
    ++pd->pos;
  }
  ++pd->pos;
  *count = pd->operandCount - height;
  return ERNone;
}

// Enters the function into the globals list, in place of its forward declaration when there is
// one. The list holds one reference.
Errors EnterGlobal(TParseData *pd, TZQObj *function) {
  // The list's reference is counted before the list is touched. A replaced forward declaration
  // gives up its own reference, and if AddGlobal fails the count is taken back, leaving the
  // function to the operand stack alone.
  function->IncRef();
  if (TZQObj **g = pd->FindInGlobals(function->UserFunction()->String(0))) {
    TZQObj::Release(*g);
    *g = function;
    pd->NoteScopeChange();
    return ERNone;
  }
  const Errors e = pd->AddGlobal(function);
  if (e != ERNone) function->DecRef();
  return e;
}

// After BEGIN: the user function from the name and parameters on the stack, its body and END.
Errors ParseDefinition(TParseData *pd, const TEntryFlags &flags, long paramCount, const wchar_t *nameAt) {
  // The name lies below its parameters: with two parameters and an operand count of 5, height is
  // 2, the name is operand 2 and the parameters are operands 3 and 4.
  const long height = pd->operandCount - paramCount - 1;
  const TZQObj::SIdnt *id = pd->operands[height]->Idnt();
  if (!IsNameAvailable(pd, id->Name(), false, true)) {
    pd->pos = nameAt;
    return ERSyntax;
  }
  // A real 0 stands in for the body, which cannot be parsed until the function object exists. It
  // is released once the real body takes its place.
  Errors e = pd->PushObject(TZQObj::NewReal(0));
  if (e != ERNone) return e;
  TZQObj *function = TZQObj::NewUserFunction(pd->operands + height, paramCount, flags.view ? flags.title : nullptr);
  // The name, the parameters and the placeholder leave the stack together, and the function is
  // pushed into the slot the name had.
  pd->operandCount = height;
  e = pd->PushObject(function);
  if (e != ERNone) return e;
  function->type |= uint8_t((flags.exported ? UserFunctionExported : 0) | (flags.key ? UserFunctionKey : 0));
  // Both lists receive the function before its body is parsed, so the body is read with the
  // function already entered, as a call to itself needs.
  e = EnterGlobal(pd, function);
  if (e == ERNone) e = StatementPushLocal(pd, function);
  if (e != ERNone) return e;
  e = ParseStatements(pd);
  // Takes off the entry StatementPushLocal added. It stands before the error test so that a failed
  // body does not leave the function on the locals list.
  pd->ForgetLocalsAbove(pd->localCount - 1);
  if (e > ERInexact) return e;
  TZQObj *body = pd->PopObject();
  TZQObj::Release(function->UserFunction()->body);
  function->UserFunction()->body = body;
  body->IncRef();
  SkipBlanksAndComments(pd);
  if (!StatementAcceptWord(pd, L"END")) return ERSyntax;
  SkipBlanks(pd);
  if (*pd->pos != pd->statementSeparator) return ERSyntax;
  ++pd->pos;
  return ERNone;
}

// After "(...)" and the separator: the name joins the globals list as an identifier.
Errors ParseForward(TParseData *pd, const TEntryFlags &flags, long paramCount, const wchar_t *nameAt) {
  // Dropping the parameters leaves the name on top to be popped. From then on it belongs to this
  // function, so each refusal has to delete it.
  pd->DropOperands(pd->operandCount - paramCount);
  TZQObj *id = pd->PopObject();
  if (flags.exported || flags.key || flags.view) {
    id->Delete();
    return ERSyntax;
  }
  if (!IsNameAvailable(pd, id->Idnt()->Name(), false, false)) {
    id->Delete();
    pd->pos = nameAt;
    return ERSyntax;
  }
  id->IncRef();
  const Errors e = pd->AddGlobal(id);
  if (e != ERNone) {
    TZQObj::Release(id);
    return e;
  }
  ++pd->pos;
  return ERNone;
}

}  // namespace

// What follows the name decides the kind of entry: "(" or BEGIN starts a function, while "=", ":="
// or a separator starts a variable list. After "(...)", BEGIN makes a definition and a statement
// separator a forward declaration, which leaves items unchanged.
Errors ParseProgramDeclaration(TParseData *pd, long *items) {
  TEntryFlags flags;
  Errors e = ParseEntryFlags(pd, &flags);
  if (e != ERNone) return e;
  SkipBlanksAndComments(pd);
  const wchar_t *nameAt = pd->pos;
  e = ParseIdentifier(pd, false);
  if (e != ERNone) return e;
  if (pd->operands[pd->operandCount - 1]->Idnt()->QualifierLength() > 0) return ERSyntax;
  SkipBlanksAndComments(pd);
  const wchar_t c = *pd->pos;
  if (c == L'(') {
    long paramCount = 0;
    e = ParseParameters(pd, &paramCount);
    if (e != ERNone) return e;
    if (flags.view && paramCount > 0) return ERSyntax;
    SkipBlanksAndComments(pd);
    if (StatementAcceptWord(pd, L"BEGIN")) {
      e = ParseDefinition(pd, flags, paramCount, nameAt);
      if (e == ERNone) ++*items;
      return e;
    }
    if (*pd->pos != pd->statementSeparator) return ERSyntax;
    return ParseForward(pd, flags, paramCount, nameAt);
  }
  if (StatementAcceptWord(pd, L"BEGIN")) {
    e = ParseDefinition(pd, flags, 0, nameAt);
    if (e == ERNone) ++*items;
    return e;
  }
  const bool declaration =
      c == L'=' || (c == L':' && pd->pos[1] == L'=') || c == pd->argumentSeparator || c == pd->statementSeparator;
  if (!declaration || flags.view) return ERSyntax;
  // The first name is already on the operand stack, hence the final true. However many names the
  // list holds, it becomes one call and counts as one item.
  e = ParseDeclarationList(pd, &BuildIns[BuildInsExport], flags.exported ? ExportedListFlag : 0, true);
  if (e > ERInexact) return e;
  ++pd->pos;  // the list ends at the statement separator
  ++*items;
  return ERNone;
}
