// Statement sequences and the statement block they become.
#include <cstdlib>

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

// One statement. The statements led by a keyword (IF, CASE, FOR, ...) are read by their own
// parsers; every other statement is an expression.
Errors ParseStatement(TParseData *pd) {
  bool taken = false;
  const Errors e = ParseKeywordStatement(pd, &taken);
  if (taken) return e;
  return ParseExpression(pd);
}

}  // namespace

bool IsClosingKeyword(const TParseData *pd) {
  const wchar_t *p = pd->pos;
  if (*p == 0) return true;
  // Every closing word is in capitals and ParseStartsWith ignores the case of a-z: text that does
  // not start with a letter closes nothing.
  const wchar_t first = *p >= L'a' && *p <= L'z' ? wchar_t(*p - 32) : *p;
  if (first < L'A' || first > L'Z') return false;
  for (const TClosingWord &w : ClosingWords) {
    if (w.word[0] != first) continue;
    const long n = ParseStartsWith(p, w.word, false);
    if (n == 0) continue;
    if (uint32_t(p[n]) < 33 || (w.separatorCloses && p[n] == pd->statementSeparator)) return true;
  }
  return false;
}

Errors ParseMakeBlock(TParseData *pd, long height, int32_t *offsets) {
  const long n = pd->operandCount - height;
  const uint8_t extra = offsets != nullptr ? ZQObjOwnedBuffer : 0;
  TZQObj *block = ZQObjAllocate(uint8_t(ZQObjBlock | extra), 8 + 8 * size_t(n) + (extra ? 8 : 0));
  if (block == nullptr) {
    free(offsets);
    return ERInsufisantMemory;
  }
  block->length = uint32_t(n);
  TZQObj **items = block->List()->Items();
  for (long i = 0; i < n; ++i) {
    items[i] = pd->operands[height + i];
    items[i]->IncRef();
  }
  if (extra) items[n] = reinterpret_cast<TZQObj *>(offsets);
  pd->operandCount = height;
  return pd->PushObject(block);
}

Errors ParseStatements(TParseData *pd) {
  const long height = pd->operandCount;
  long capacity = 16;
  int32_t *offsets = static_cast<int32_t *>(malloc(sizeof(int32_t) * size_t(capacity)));
  if (offsets == nullptr) return ERInsufisantMemory;
  long n = 0;
  for (;;) {
    SkipBlanks(pd);
    if (IsClosingKeyword(pd)) break;
    if (pd->pos[0] == L'/' && pd->pos[1] == L'/') {
      SkipBlanksAndComments(pd);
      continue;
    }
    if (n >= ParseMaxStatements) {
      free(offsets);
      return ERInsufisantMemory;
    }
    if (n + 1 >= capacity) {
      capacity *= 2;
      int32_t *grown = static_cast<int32_t *>(realloc(offsets, sizeof(int32_t) * size_t(capacity)));
      if (grown == nullptr) {
        free(offsets);
        return ERInsufisantMemory;
      }
      offsets = grown;
    }
    offsets[n++] = int32_t(pd->pos - pd->start);
    Errors e = ParseStatement(pd);
    if (e > ERInexact) {
      free(offsets);
      return e;
    }
    SkipBlanks(pd);
    if (*pd->pos != pd->statementSeparator) break;
    ++pd->pos;
  }
  offsets[n] = int32_t(pd->pos - pd->start);
  StatementSequenceEnd(pd, height);
  return ParseMakeBlock(pd, height, offsets);
}
