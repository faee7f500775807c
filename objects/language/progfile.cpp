// The top level of a program file.
#include "objects/language/progfile_internal.h"
#include "objects/language/statement.h"
#include "runtime/identifier.h"

namespace {

// After "#": "cas" or "pragma".
Errors ParseHashItem(TParseData *pd, long *items) {
  ++pd->pos;
  SkipBlanksAndComments(pd);
  // The length of the whole word is compared as well as its start, so a longer word such as
  // "#cast", with length 4, ends in ERSyntax.
  const long n = FindEndOfValidIdentifier(pd->pos, 0);
  if (n == 3 && ParseStartsWith(pd->pos, L"cas", false) == 3) {
    pd->pos += 3;
    return ParseProgramCasSection(pd, items);
  }
  if (n == 6 && ParseStartsWith(pd->pos, L"pragma", false) == 6) {
    pd->pos += 6;
    return ParseProgramPragma(pd);
  }
  return ERSyntax;
}

// Every entry of the globals list holds one reference while the file is parsed.
void ReleaseGlobals(TParseData *pd) {
  for (long i = 0; i < pd->globalCount; ++i) TZQObj::Release(pd->globals[i]);
  pd->globalCount = 0;
  pd->NoteScopeChange();
}

Errors ParseItems(TParseData *pd, long height) {
  long items = 0;
  for (;;) {
    SkipBlanksAndComments(pd);
    if (*pd->pos == 0) break;
    Errors e;
    if (*pd->pos == L'#') {
      e = ParseHashItem(pd, &items);
    } else if (FindEndOfValidIdentifier(pd->pos, 0) == 4 && ParseStartsWith(pd->pos, L"ICON", false)) {
      pd->pos += 4;
      e = ParseProgramIcon(pd, &items);
    } else {
      e = ParseProgramDeclaration(pd, &items);
    }
    if (e > ERInexact) return e;
    if (items > ParseMaxItems) return ERInsufisantMemory;
  }
  return ParseMakeBlock(pd, height, nullptr);
}

}  // namespace

Errors ParseProgramFile(TParseData *pd) {
  const long height = pd->operandCount;
  const long locals = pd->localCount;
  const Errors e = ParseItems(pd, height);
  if (e > ERInexact) {
    pd->DropOperands(height);
    pd->ForgetLocalsAbove(locals);
  }
  // Needed on success as well as on failure: the entries' references last only as long as the
  // parse, and the count must return to zero.
  ReleaseGlobals(pd);
  return e;
}
