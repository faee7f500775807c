// Helpers shared by the statement parsers.
#pragma once

#include "objects/statement.h"

// Whether the text at the position is the word (any case of ASCII letters) as a whole word; when
// it is, the position moves past it.
bool StatementAcceptWord(TParseData *pd, const wchar_t *word);
// Skips blanks and requires the word; 22 when it is not there.
Errors StatementExpectWord(TParseData *pd, const wchar_t *word);
// Pushes the shared real of a small integer.
Errors StatementPushSmallReal(TParseData *pd, int value);

Errors ParseIfStatement(TParseData *pd, bool tried);
Errors ParseCaseStatement(TParseData *pd);
Errors ParseForStatement(TParseData *pd);
Errors ParseWhileStatement(TParseData *pd);
Errors ParseRepeatStatement(TParseData *pd);
// RETURN (returnRules), BREAK or CONTINUE.
Errors ParseJumpStatement(TParseData *pd, const TZQVarFuncDef *row, bool returnRules);
Errors ParseKillStatement(TParseData *pd);
