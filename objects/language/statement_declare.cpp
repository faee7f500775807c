// LOCAL and EXPORT name lists.
#include <cwchar>

#include "objects/core/buildins.h"
#include "objects/language/parse_names.h"
#include "objects/language/statement_internal.h"

namespace {

// Parses a list of names with optional initial values into one call whose operands alternate name
// and value, starting at height. This layout lets the duplicate check step by two, and it compares
// only finished pairs, so a name never meets itself. A LOCAL call then joins the parse's locals,
// an EXPORT call its globals.
bool RepeatsEarlierName(const TParseData *pd, long height, long pairs, const wchar_t *name) {
  for (long k = 0; k < pairs; ++k)
    if (wcscmp(pd->operands[height + 2 * k]->Idnt()->Name(), name) == 0) return true;
  return false;
}

}  // namespace

Errors ParseDeclarationList(TParseData *pd, const TZQVarFuncDef *row, uint8_t flags, bool firstParsed) {
  const bool exported = row == &BuildIns[BuildInsExport];
  // A first name that is already parsed belongs to the list: with 5 operands stacked, height is 4
  // and pair 0 starts there.
  const long height = pd->operandCount - (firstParsed ? 1 : 0);
  long pairs = 0;
  for (bool first = true;; first = false) {
    if (!(first && firstParsed)) {
      SkipBlanks(pd);
      const Errors e = ParseIdentifier(pd, false);
      if (e != ERNone) return e;
    }
    if (pairs == DeclarationMaxNames) return ERSyntax;
    const wchar_t *name = pd->operands[pd->operandCount - 1]->Idnt()->Name();
    if (exported && !IsNameAvailable(pd, name, false, false)) return ERSyntax;
    if (RepeatsEarlierName(pd, height, pairs, name)) return ERSyntax;
    SkipBlanks(pd);
    Errors e = ERNone;
    if (pd->pos[0] == L':' && pd->pos[1] == L'=') {
      pd->pos += 2;
      e = ParseExpression(pd);
    } else if (pd->pos[0] == L'=') {
      pd->pos += 1;
      e = ParseExpression(pd);
    } else if (*pd->pos == pd->argumentSeparator || *pd->pos == pd->statementSeparator) {
      // A name without a value gets 0, which keeps the operands paired for the 2 * pairs
      // reduction.
      e = StatementPushSmallReal(pd, 0);
    } else {
      return ERSyntax;
    }
    if (e > ERInexact) return e;
    ++pairs;
    SkipBlanks(pd);
    if (*pd->pos == pd->statementSeparator) break;
    if (*pd->pos != pd->argumentSeparator) return ERSyntax;
    ++pd->pos;
  }
  Errors e = ParseReduce(pd, row, 2 * pairs);
  if (e != ERNone) return e;
  TZQObj *call = pd->operands[pd->operandCount - 1];
  // The flags go into the upper four bits of the type; the bits already set stay.
  call->type = uint8_t(call->type | (flags << 4));
  if (!exported) return StatementPushLocal(pd, call);
  // The globals list holds a reference, which the program-file parser gives up at its end.
  call->IncRef();
  e = pd->AddGlobal(call);
  if (e != ERNone) call->DecRef();
  return e;
}
