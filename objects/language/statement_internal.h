// Helpers shared by the statement parsers.
#pragma once

#include "objects/language/statement.h"

// Whether the text at the position is the word (any case of ASCII letters) as a whole word; when
// it is, the position moves past it.
bool StatementAcceptWord(TParseData *pd, const wchar_t *word);
// Skips blanks and requires the word; 22 when it is not there.
Errors StatementExpectWord(TParseData *pd, const wchar_t *word);
// Pushes the shared real of a small integer.
Errors StatementPushSmallReal(TParseData *pd, int value);
// Appends the object to the parse's locals list, which grows by 10 entries at a time; 38 when it
// cannot grow. The list borrows the object: no reference is taken.
Errors StatementPushLocal(TParseData *pd, TZQObj *object);

Errors ParseIfStatement(TParseData *pd, bool tried);
Errors ParseCaseStatement(TParseData *pd);
Errors ParseForStatement(TParseData *pd);
Errors ParseWhileStatement(TParseData *pd);
Errors ParseRepeatStatement(TParseData *pd);
// RETURN (returnRules), BREAK or CONTINUE.
Errors ParseJumpStatement(TParseData *pd, const TZQVarFuncDef *row, bool returnRules);
Errors ParseKillStatement(TParseData *pd);
