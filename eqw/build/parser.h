// Calculator text to a line of nodes, and the measuring probes that text output asks.
//
// One grammar serves both: building, it turns fractions, powers, roots, units, matrices, strings
// and calls of known names into nodes and copies every other character into text nodes (blanks
// included, so nothing typed is lost); measuring, it builds nothing and records the lowest
// precedence level met at the top level, where the operand that ends the text begins, and the
// kinds of the first and last tokens. No text is refused.
#pragma once

class CEqw5NodeLine;

// Token kinds; the values are compared by the text output and the typed-text handlers.
enum EEqw5Token : int {
  TokEnd = 0,
  TokBlank = 1,
  TokStore = 2,
  TokRelation = 3,
  TokWhere = 4,
  TokOr = 5,
  TokAnd = 6,
  TokNot = 7,
  TokPlusMinus = 8,
  TokNegation = 9,
  TokProduct = 10,
  TokDivision = 11,
  TokApostrophe = 12,
  TokPower = 13,
  TokNthRoot = 14,
  TokElementPower = 15,
  TokSquareRoot = 16,
  TokPostfix = 17,
  TokSquare = 18,
  TokUnit = 19,
  TokArgumentSeparator = 20,
  TokOpenParenthesis = 21,
  TokCloseParenthesis = 22,
  TokOpenBracket = 23,
  TokCloseBracket = 24,
  TokOpenBrace = 25,
  TokCloseBrace = 26,
  TokNumber = 27,
  TokName = 28,
  TokKeyword = 29,
  TokStatementSeparator = 30,
  TokString = 31,
  TokOther = 32,
  TokNone = 33,
};

// The text as a new line (never null; a null text is the empty text). writable gives matrices
// their row and column accessories.
CEqw5NodeLine* ParseToLine(const wchar_t* text, bool writable);
// The lowest precedence level met outside bracket groups: 0 statement separator, 1 keyword, 2
// argument separator or items side by side, 3 store, 4 where, 5 OR/XOR, 6 AND, 7 NOT, 8 relation,
// 9 + and -, 10 * / MOD, 11 leading sign, 12 postfix apostrophe, 13 ^ and NTHROOT, 14 square
// root, 15 postfix operators, 16 an operand or group, 17 an empty or blank text.
int LowestTopLevelPrecedence(const wchar_t* text);
// Offset of the operand that ends the text, at the level of powers.
unsigned long LastOperandStart(const wchar_t* text);
// Kind of the last token (TokEnd for an empty or blank text).
int LastTokenKind(const wchar_t* text);
// Kind of the first token after blanks, its length stored through length when not null.
int FirstTokenKind(const wchar_t* text, unsigned long* length);
