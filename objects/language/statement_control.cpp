// IF, IFERR, FOR, WHILE and REPEAT.
#include "objects/core/buildins.h"
#include "objects/language/parse_names.h"
#include "objects/language/statement_internal.h"

namespace {

// Each parser here starts after its keyword, which ParseKeywordStatement has consumed, and lets
// the sub-parsers stack their operands on pd. ParseReduce then folds those operands into one call
// of the statement's BuildIns row. On an error the operands stay stacked, and
// ParseKeywordStatement drops them back to the height it saved.
constexpr long WhileRow = 37;
constexpr long ForRow = 38;
constexpr long UntilRow = 39;
constexpr long IfErrRow = 40;

// Codes up to ERInexact count as success, so that the e == ERNone chains below carry on past them.
Errors Check(Errors e) { return e > ERInexact ? e : ERNone; }

}  // namespace

Errors ParseIfStatement(TParseData *pd, bool tried) {
  Errors e = Check(tried ? ParseStatements(pd) : ParseExpression(pd));
  if (e == ERNone) e = StatementExpectWord(pd, L"THEN");
  if (e == ERNone) e = Check(ParseStatements(pd));
  if (e != ERNone) return e;
  // The operands so far are the condition (or the tried statements) and the THEN branch; an ELSE
  // branch makes three.
  long count = 2;
  SkipBlanks(pd);
  if (StatementAcceptWord(pd, L"ELSE")) {
    e = Check(ParseStatements(pd));
    if (e != ERNone) return e;
    ++count;
  }
  e = StatementExpectWord(pd, L"END");
  if (e != ERNone) return e;
  return ParseReduce(pd, tried ? &BuildIns[IfErrRow] : &BuildIns[BuildInsIf], count);
}

Errors ParseForStatement(TParseData *pd) {
  SkipBlanks(pd);
  Errors e = Check(ParseNameOrCall(pd, nullptr));
  if (e != ERNone) return e;
  SkipBlanks(pd);
  if (pd->pos[0] == L':' && pd->pos[1] == L'=') {
    pd->pos += 2;
  } else if (!StatementAcceptWord(pd, L"FROM")) {
    return ERSyntax;
  }
  e = Check(ParseExpression(pd));
  if (e != ERNone) return e;
  SkipBlanks(pd);
  bool down = false;
  if (StatementAcceptWord(pd, L"DOWNTO")) {
    down = true;
  } else if (!StatementAcceptWord(pd, L"TO")) {
    return ERSyntax;
  }
  e = Check(ParseExpression(pd));
  if (e != ERNone) return e;
  SkipBlanks(pd);
  // A missing STEP still pushes 1, because the reduction below takes five operands: name, start,
  // end, step and body.
  e = StatementAcceptWord(pd, L"STEP") ? Check(ParseExpression(pd)) : StatementPushSmallReal(pd, 1);
  if (e == ERNone) e = StatementExpectWord(pd, L"DO");
  if (e == ERNone) e = Check(ParseStatements(pd));
  if (e == ERNone) e = StatementExpectWord(pd, L"END");
  if (e == ERNone) e = ParseReduce(pd, &BuildIns[ForRow], 5);
  if (e != ERNone) return e;
  // The direction is a flag on the call, not an operand, so it can be set only once ParseReduce
  // has left that call on top of the stack.
  if (down) pd->operands[pd->operandCount - 1]->type |= ZQObjForDownTo;
  return ERNone;
}

Errors ParseWhileStatement(TParseData *pd) {
  Errors e = Check(ParseExpression(pd));
  if (e == ERNone) e = StatementExpectWord(pd, L"DO");
  if (e == ERNone) e = Check(ParseStatements(pd));
  if (e == ERNone) e = StatementExpectWord(pd, L"END");
  if (e != ERNone) return e;
  return ParseReduce(pd, &BuildIns[WhileRow], 2);
}

Errors ParseRepeatStatement(TParseData *pd) {
  Errors e = Check(ParseStatements(pd));
  if (e == ERNone) e = StatementExpectWord(pd, L"UNTIL");
  if (e == ERNone) e = Check(ParseExpression(pd));
  if (e != ERNone) return e;
  // A separator right after the condition ends the statement; otherwise END closes it. The
  // expression parser has skipped the blanks after the condition, so look behind them.
  if (*pd->pos != pd->statementSeparator || IsParseBlank(pd->pos[-1])) {
    e = StatementExpectWord(pd, L"END");
    if (e != ERNone) return e;
  }
  return ParseReduce(pd, &BuildIns[UntilRow], 2);
}
