// Statement sequences and the statement block they become.
#include <cstring>

#include "objects/core/object_internal.h"
#include "objects/language/parse.h"
#include "objects/language/statement.h"

namespace {

// Words that close a construct when a blank (or, for some, the statement separator) follows.
struct TClosingWord {
  const wchar_t *word;
  bool separatorCloses;
};
constexpr TClosingWord ClosingWords[] = {
    {L"DO", false},  {L"TO", false},  {L"STEP", false}, {L"END", true},
    {L"THEN", true}, {L"ELSE", true}, {L"UNTIL", true}, {L"DOWNTO", true},
};
constexpr long ClosingWordCount = long(sizeof ClosingWords / sizeof ClosingWords[0]);
static_assert(ClosingWordCount <= 8, "a letter's closing words fit a byte of bits");

// For each capital letter, a bit for each closing word it starts: the text after every operand
// is asked whether it closes a construct, and most letters start no closing word.
struct TClosingStarts {
  uint8_t words[26] = {};
  constexpr TClosingStarts() {
    for (long i = 0; i < ClosingWordCount; ++i) words[ClosingWords[i].word[0] - L'A'] |= uint8_t(1u << i);
  }
};
constexpr TClosingStarts ClosingStarts;

// One statement. The statements led by a keyword (IF, CASE, FOR, ...) are read by their own
// parsers; every other statement is an expression.
Errors ParseStatement(TParseData *pd) {
  bool taken = false;
  const Errors e = ParseKeywordStatement(pd, &taken);
  if (taken) return e;
  return ParseExpression(pd);
}

constexpr bool EveryClosingWordStartsSo() {
  for (const TClosingWord &w : ClosingWords)
    if (!MayStartClosingWord(w.word[0])) return false;
  return true;
}
static_assert(EveryClosingWordStartsSo(), "the inline first-letter test lets every closing word through");

}  // namespace

bool IsClosingWord(const TParseData *pd) {
  const wchar_t *p = pd->pos;
  if (*p == 0) return true;
  // Every closing word is in capitals and ParseStartsWith ignores the case of a-z: text that does
  // not start with a letter closes nothing.
  const wchar_t first = *p >= L'a' && *p <= L'z' ? wchar_t(*p - 32) : *p;
  if (first < L'A' || first > L'Z') return false;
  for (unsigned bits = ClosingStarts.words[first - L'A']; bits != 0; bits &= bits - 1) {
    const TClosingWord &w = ClosingWords[__builtin_ctz(bits)];
    const long n = ParseStartsWith(p, w.word, false);
    if (n == 0) continue;
    if (uint32_t(p[n]) < 33 || (w.separatorCloses && p[n] == pd->statementSeparator)) return true;
  }
  return false;
}

Errors ParseMakeBlock(TParseData *pd, long height, const int32_t *offsets) {
  const long n = pd->operandCount - height;
  const uint8_t extra = offsets != nullptr ? ZQObjOwnedBuffer : 0;
  void *buffer = nullptr;
  if (extra) {
    buffer = ZQObjTakeBlock(ZQObjOffsetsBytes(size_t(n)));
    if (buffer == nullptr) return ERInsufisantMemory;
    memcpy(buffer, offsets, ZQObjOffsetsBytes(size_t(n)));
  }
  TZQObj *block = ZQObjAllocate(uint8_t(ZQObjBlock | extra), 8 + 8 * size_t(n) + (extra ? 8 : 0));
  if (block == nullptr) {
    if (buffer != nullptr) ZQObjGiveBlock(buffer, ZQObjOffsetsBytes(size_t(n)));
    return ERInsufisantMemory;
  }
  block->length = uint32_t(n);
  TZQObj **items = block->List()->Items();
  for (long i = 0; i < n; ++i) {
    items[i] = pd->operands[height + i];
    items[i]->IncRef();
  }
  if (extra) items[n] = static_cast<TZQObj *>(buffer);
  pd->operandCount = height;
  return pd->PushObject(block);
}

namespace {

// The statements of a sequence, each on the operand stack, with their start offsets on the
// offset stack above first.
Errors ReadSequence(TParseData *pd) {
  long n = 0;
  for (;;) {
    SkipBlanks(pd);
    if (IsClosingKeyword(pd)) return ERNone;
    if (pd->pos[0] == L'/' && pd->pos[1] == L'/') {
      SkipBlanksAndComments(pd);
      continue;
    }
    if (n++ >= ParseMaxStatements) return ERInsufisantMemory;
    Errors e = pd->PushOffset(int32_t(pd->pos - pd->start));
    if (e != ERNone) return e;
    e = ParseStatement(pd);
    if (e > ERInexact) return e;
    SkipBlanks(pd);
    if (*pd->pos != pd->statementSeparator) return ERNone;
    ++pd->pos;
  }
}

}  // namespace

Errors ParseStatements(TParseData *pd) {
  const long height = pd->operandCount;
  const long first = pd->offsetCount;
  Errors e = ReadSequence(pd);
  if (e == ERNone) e = pd->PushOffset(int32_t(pd->pos - pd->start));
  if (e == ERNone) {
    StatementSequenceEnd(pd, height);
    e = ParseMakeBlock(pd, height, pd->offsets + first);
  }
  pd->offsetCount = first;
  return e;
}
