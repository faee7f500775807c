// RETURN, BREAK, CONTINUE and KILL.
#include "objects/core/buildins.h"
#include "objects/language/statement_internal.h"

namespace {
// Parses the statements that leave a block or program, reducing each to a call with no operand or
// one.
constexpr long KillRow = 44;
}

Errors ParseJumpStatement(TParseData *pd, const TZQVarFuncDef *row, bool returnRules) {
  SkipBlanks(pd);
  // RETURN may also stand bare at the end of the text or before a closing keyword; BREAK and
  // CONTINUE need the separator.
  const bool bare = *pd->pos == pd->statementSeparator || (returnRules && (*pd->pos == 0 || IsClosingKeyword(pd)));
  if (bare) return ParseReduce(pd, row, 0);
  const Errors e = ParseExpression(pd);
  if (e > ERInexact) return e;
  SkipBlanks(pd);
  if (*pd->pos != pd->statementSeparator) return ERSyntax;
  return ParseReduce(pd, row, 1);
}

Errors ParseKillStatement(TParseData *pd) {
  SkipBlanks(pd);
  if (*pd->pos != pd->statementSeparator) return ERSyntax;
  return ParseReduce(pd, &BuildIns[KillRow], 0);
}
