// Program statements: the control structures, jumps and declarations of the language.
//
// Every control structure becomes a call of its keyword row whose arguments are conditions and
// statement blocks: IF(condition, then, else), CASE(block of condition/block pairs and the default),
// IFERR(tried, then, else), FOR(variable, start, end, step, body) with ZQObjForDownTo for DOWNTO,
// WHILE(condition, body), UNTIL(body, condition), RETURN/BREAK/CONTINUE with an optional value,
// KILL, and LOCAL(name, value, ...). The statement-sequence parser hands every statement that
// starts with one of these keywords to ParseKeywordStatement.
#pragma once

#include "objects/language/parse.h"

// FOR call: counts down (DOWNTO).
inline constexpr uint8_t ZQObjForDownTo = 0x80;
// Declaration list of a program file: exported (flag ExportedListFlag, type bit 0x40).
inline constexpr uint8_t ExportedListFlag = 4;
// The most clauses a CASE may have (127, the count of a signed byte); longer ones are refused.
inline constexpr long CaseMaxClauses = 127;
// The most names of one declaration list.
inline constexpr long DeclarationMaxNames = 8;

// When the text at the position starts with a statement keyword (IF, CASE, IFERR, FOR, WHILE,
// REPEAT, RETURN, BREAK, CONTINUE, KILL, LOCAL; any case), parses that statement, pushes its call,
// sets *taken and returns the code. Otherwise reads nothing and clears *taken. On failure the
// locals declared inside the statement are forgotten.
Errors ParseKeywordStatement(TParseData *pd, bool *taken);

// Parses a LOCAL or EXPORT name list (row) and pushes its call, also onto the locals list (LOCAL)
// or the globals list (EXPORT; the list takes a reference, which the program-file parser gives up
// when it ends). flags go to bits 4 to 7 of the call's type byte. firstParsed: the
// first name is already on the operand stack.
Errors ParseDeclarationList(TParseData *pd, const TZQVarFuncDef *row, uint8_t flags, bool firstParsed);

// The end of a statement sequence whose statements are the operands above height: each LOCAL call
// among them is taken off the top of the locals list, so that its names are known only up to the
// end of their sequence.
void StatementSequenceEnd(TParseData *pd, long height);
