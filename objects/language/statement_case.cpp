// CASE: clauses of a condition and a block, and an optional default block.
#include "objects/core/buildins.h"
#include "objects/language/statement_internal.h"

namespace {

Errors Check(Errors e) { return e > ERInexact ? e : ERNone; }

// One clause after its IF: the condition, THEN, the block and END.
Errors ParseClause(TParseData *pd) {
  Errors e = Check(ParseExpression(pd));
  if (e != ERNone) return e;
  SkipBlanksAndComments(pd);
  if (!StatementAcceptWord(pd, L"THEN")) return ERSyntax;
  e = Check(ParseStatements(pd));
  if (e != ERNone) return e;
  SkipBlanksAndComments(pd);
  if (!StatementAcceptWord(pd, L"END")) return ERSyntax;
  SkipBlanksAndComments(pd);
  if (*pd->pos == pd->statementSeparator) ++pd->pos;
  return ERNone;
}

}  // namespace

Errors ParseCaseStatement(TParseData *pd) {
  const long height = pd->operandCount;
  long clauses = 0;
  for (;;) {
    SkipBlanksAndComments(pd);
    if (!StatementAcceptWord(pd, L"IF")) break;
    // The evaluation counts clauses in one signed byte; refuse what it could not count.
    if (++clauses > CaseMaxClauses) return ERSyntax;
    const Errors e = ParseClause(pd);
    if (e != ERNone) return e;
  }
  if (clauses == 0) return ERSyntax;
  SkipBlanksAndComments(pd);
  StatementAcceptWord(pd, L"DEFAULT");
  SkipBlanksAndComments(pd);
  if (!StatementAcceptWord(pd, L"END")) {
    Errors e = Check(ParseStatements(pd));
    if (e != ERNone) return e;
    SkipBlanksAndComments(pd);
    if (!StatementAcceptWord(pd, L"END")) return ERSyntax;
  }
  const Errors e = ParseMakeBlock(pd, height, nullptr);
  if (e != ERNone) return e;
  return ParseReduce(pd, &BuildIns[BuildInsCase], 1);
}
