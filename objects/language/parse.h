// The parser of the calculator language: text to a tree of calculator objects.
//
// A hand-written scanner over wide characters joined to an operator-precedence parser. There is
// no token stream: every sub-parser reads the text at the current position of the shared parse
// state, advances it and leaves its result on the operand stack. Each returns an Errors code
// (0 or 1 success).
#pragma once

#include <cstdint>

#include "objects/core/object.h"
#include "objects/core/vardef.h"
#include "runtime/identifier.h"

struct TEvaluationEnvironment;
// The program editor's record for a program-file parse; the parser only tests its presence.
struct TProgramParserInput;

// Name callback: (name, its length, environment) -> -1 for an unknown name, else the argument
// limits (low byte minimum, next byte maximum).
using TParseNameCallback = long (*)(const wchar_t *name, long length, TEvaluationEnvironment *env);
// Finds the end of the raw text captured by tolerant recovery.
using TParseEndFinder = const wchar_t *(*)(const wchar_t *from, const wchar_t *to, void *context);

// Sub-expressions (brackets, arguments) nest at most this deep: the parser, the printer and the
// entry tree's builder recurse once per level, so a deeper text gives ERRecursionLimit instead of
// exhausting the stack.
inline constexpr long ParseMaxNesting = 8000;

// A saved place: the text position and the heights of both stacks.
struct TParsePos {
  const wchar_t *pos;
  uint16_t operandHeight;
  uint16_t operatorHeight;
};

// The state of one parse; lives on the stack of TZQObj::Parse.
struct TParseData {
  const wchar_t *start;  // the whole text; statement offsets count from here
  const wchar_t *pos;    // next unread character
  TZQObj **operands;     // operand stack, owned; capacity doubles from 16
  long operandCount;
  long operandCapacity;
  const TZQVarFuncDef **operators;  // operator stack; ParseMarker opens a sub-expression
  long operatorCount;
  long operatorCapacity;
  TZQObj **globals;  // program functions, forward names, declaration lists (grows by 10)
  long globalCount;
  long globalCapacity;
  TZQObj **locals;  // LOCAL calls and the user function being parsed (grows by 10)
  long localCount;
  long localCapacity;
  // Moves on whenever the globals or the locals list changes (NoteScopeChange): what a name was
  // classified as stays true while it stands still.
  unsigned long scopeVersion;
  TProgramParserInput *program;
  TParseNameCallback nameCallback;
  TEvaluationEnvironment *env;
  bool tolerant;
  TParsePos *positions;  // grows by 16
  long positionCount;
  long positionCapacity;
  // Start offsets of the statements of the open statement sequences, innermost last (doubles from
  // 64): one array for the whole parse, so that a sequence takes a buffer only at its exact size.
  int32_t *offsets;
  long offsetCount;
  long offsetCapacity;
  bool rpn;
  wchar_t decimalSeparator;
  wchar_t argumentSeparator;
  wchar_t statementSeparator;
  uint8_t integerBase;     // default base of "#" integers: 0 binary, 1 octal, 2 decimal, 3 hex
  int8_t integerWordSize;  // default size of "#" integers: negative signed, 0 none
  long nesting;            // sub-expressions open around the current position

  // An empty state over text with the separators and integer defaults of the current modes.
  void Init(const wchar_t *text);
  // Frees every array; operands still on the stack are deleted.
  void cleanup();

  // Saves the current place for tolerant recovery (nothing is saved without tolerance). Inline:
  // every operand asks, and only a tolerant parse saves anything.
  Errors PushPos() { return tolerant ? SavePos() : ERNone; }
  Errors SavePos();
  // Drops the newest saved place (false when there is none); with restore also moves back to it,
  // deleting the operands and cutting the operators above its heights.
  bool PopPos(bool restore);
  // After each operand: returns the code, in tolerant mode dropping the newest saved place, where
  // an error instead turns the text from the saved place to the current position into a
  // raw-text string operand and parsing goes on (0).
  Errors ReturnError(Errors code, TParseEndFinder finder = nullptr, void *context = nullptr) {
    return tolerant ? RecoverError(code, finder, context) : code;
  }
  Errors RecoverError(Errors code, TParseEndFinder finder, void *context);

  // Pushes an operand: null gives 38 and an error object its code (neither is pushed). The common
  // case, a real object and room on the stack, is inline: the parser pushes every node it makes.
  Errors PushObject(TZQObj *obj) {
    if (obj == nullptr || obj->IsError() || operandCount == operandCapacity) return PushObjectSlow(obj);
    operands[operandCount++] = obj;
    return ERNone;
  }
  // PushObject when the object is null or an error or the stack must grow.
  Errors PushObjectSlow(TZQObj *obj);
  // Takes the top operand off the stack; the caller owns it.
  TZQObj *PopObject();
  // Deletes the operands above height.
  void DropOperands(long height);
  Errors PushOperator(const TZQVarFuncDef *row) {
    if (operatorCount == operatorCapacity) return PushOperatorSlow(row);
    operators[operatorCount++] = row;
    return ERNone;
  }
  // PushOperator when the stack must grow.
  Errors PushOperatorSlow(const TZQVarFuncDef *row);
  Errors PushOffset(int32_t offset);

  Errors AddGlobal(TZQObj *obj);
  // Every change of the globals or locals list (an entry added, replaced or dropped) calls this.
  void NoteScopeChange() { ++scopeVersion; }
  // Drops the locals above count.
  void ForgetLocalsAbove(long count) {
    if (localCount <= count) return;
    localCount = count;
    NoteScopeChange();
  }
  // The matching entry of the globals list, or null.
  TZQObj **FindInGlobals(const wchar_t *name);
  bool FindInLocals(const wchar_t *name);

  // The identifiers of local names met so far, one per name, shared by every use of the name in
  // the tree (the table holds one reference on each): open addressing by a hash of the name.
  static constexpr long InternSlots = 64;
  TZQObj *interned[InternSlots];
  // Beside each shared identifier, the call without arguments that every plain use of the local
  // becomes (the table holds one reference on each), so that such a use makes no new object.
  TZQObj *internedUses[InternSlots];
  // Shared calls that gave way to fresh ones at the share limit: a use may still wait on the
  // operand stack, which holds no reference of its own, so they are released only by cleanup.
  TZQObj **retiredUses;
  long retiredCount;
  long retiredCapacity;
  // The identifier a use of a local name refers to: the shared identifier of its name (id, of no
  // reference yet, is then deleted), or id itself, which becomes the shared one when there is room.
  TZQObj *InternLocal(TZQObj *id);
  // The shared identifier of the name text[0, length) when the table holds one that may take
  // another use (InternLocal would return it, and *place receives its slot), else null.
  TZQObj *FindInterned(const wchar_t *text, long length, long *place) const;
  // The shared call without arguments of the shared identifier id, made when there is none or the
  // one there may take no more uses; null when id is not in the table or memory runs out.
  TZQObj *LocalUse(const TZQObj *id);
  // LocalUse of the shared identifier in the given slot of the table.
  TZQObj *LocalUseAt(long place);
  // Beside each shared identifier, the scope version (plus one; 0 for none) at which its name was
  // last classified as a local of the text: while the globals and locals lists are unchanged since,
  // a use of the name is that local again without looking through the lists.
  unsigned long internedLocalAt[InternSlots];
  bool KnownLocalAt(long place) const { return internedLocalAt[place] == scopeVersion + 1; }
  void NoteLocalAt(long place) { internedLocalAt[place] = scopeVersion + 1; }
};

// Opens a sub-expression on the operator stack.
inline const TZQVarFuncDef *const ParseMarker = reinterpret_cast<const TZQVarFuncDef *>(~uintptr_t(0));

// Hard limits of a parse.
inline constexpr long ParseMaxStatements = 9999;
inline constexpr long ParseMaxItems = 10000;
// The evaluator walks a call's arguments with a 5-bit cursor; a call with more arguments could
// never be evaluated, so the parser refuses it (ERBadArguementCount).
inline constexpr long ParseMaxCallArgs = 31;

// Blanks: characters below 33 and from 127 to 160.
constexpr bool IsParseBlank(wchar_t c) { return uint32_t(c) < 33 || (c >= 127 && c <= 160); }
// Skips blanks (not the terminator); inline, as the parser calls it before and after nearly
// every token.
inline void SkipBlanks(TParseData *pd) {
  while (*pd->pos != 0 && IsParseBlank(*pd->pos)) ++pd->pos;
}
// Skips blanks and "//" comments to the end of their lines.
void SkipBlanksAndComments(TParseData *pd);
// The length of word when the text starts with it (ASCII letters without case unless
// caseSensitive), else 0. Inline: the expression parser asks it at every operand.
inline long ParseStartsWith(const wchar_t *text, const wchar_t *word, bool caseSensitive) {
  long i = 0;
  for (; word[i] != 0; ++i) {
    wchar_t a = text[i];
    wchar_t b = word[i];
    if (!caseSensitive) {
      if (a >= L'a' && a <= L'z') a = wchar_t(a - 32);
      if (b >= L'a' && b <= L'z') b = wchar_t(b - 32);
    }
    if (a != b || text[i] == 0) return 0;
  }
  return i;
}

// FindEndOfValidIdentifier of the text. A name of ASCII letters, digits and "_" is measured
// inline, as the parser measures every name and keyword; a name meeting any character from 0x80
// up, or starting with anything but a letter, is measured by the full rule.
inline long ParseNameLength(const wchar_t *text) {
  const auto letter = [](wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); };
  if (!letter(text[0])) return FindEndOfValidIdentifier(text, 0);
  for (long n = 1;; ++n) {
    const wchar_t c = text[n];
    if (letter(c) || (c >= L'0' && c <= L'9') || c == L'_') continue;
    if (uint32_t(c) >= 0x80) return FindEndOfValidIdentifier(text, 0);
    return n;
  }
}

// One expression, pushed as one operand.
Errors ParseExpression(TParseData *pd);
// One operand with its prefix and postfix operators.
Errors ParseOperand(TParseData *pd);
// A statement sequence, pushed as one statement block.
Errors ParseStatements(TParseData *pd);
// Whether the text ends here or continues with a word that closes a construct. Inline up to the
// first letter: the expression parser asks after every operand, and every closing word starts
// with D, E, S, T or U (parse_statements.cpp checks its table against this).
bool IsClosingWord(const TParseData *pd);
constexpr bool MayStartClosingWord(wchar_t c) {
  const wchar_t up = c >= L'a' && c <= L'z' ? wchar_t(c - 32) : c;
  return up == L'D' || up == L'E' || up == L'S' || up == L'T' || up == L'U';
}
inline bool IsClosingKeyword(const TParseData *pd) {
  const wchar_t c = *pd->pos;
  return c == 0 || (MayStartClosingWord(c) && IsClosingWord(pd));
}
// An RPN entry: a block of the items.
Errors ParseRpnEntry(TParseData *pd);
// One RPN command word: a call with stack placeholders. id (an identifier already read, owned) or
// row may be null.
Errors ParseRpnCommand(TParseData *pd, TZQObj *id, const TZQVarFuncDef *row);
// Replaces the top count operands by one call of row; ERBadArguementCount when the row refuses the count.
Errors ParseReduce(TParseData *pd, const TZQVarFuncDef *row, long count);
// Moves the position past the bracket that closes an open one (nesting counted); used by tolerant
// recovery.
void SkipToMatchingClose(TParseData *pd, wchar_t open, wchar_t close);
// A statement block of the operands above height (each referenced; the stack gives them up).
// offsets, when not null, holds the statements' start offsets and the end offset, which the block
// keeps a copy of in a buffer it owns; without it the block is a plain one.
Errors ParseMakeBlock(TParseData *pd, long height, const int32_t *offsets);
