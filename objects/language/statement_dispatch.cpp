// The statement keywords and the words that shape the statements.
#include "objects/core/buildins.h"
#include "objects/language/statement_internal.h"

namespace {

enum TStatementKind {
  KindIf,
  KindCase,
  KindIfErr,
  KindFor,
  KindWhile,
  KindRepeat,
  KindReturn,
  KindBreak,
  KindContinue,
  KindKill,
  KindLocal
};

struct TStatementWord {
  const wchar_t *word;
  TStatementKind kind;
};
constexpr TStatementWord StatementWords[] = {
    {L"IF", KindIf},         {L"CASE", KindCase},   {L"IFERR", KindIfErr},
    {L"FOR", KindFor},       {L"WHILE", KindWhile}, {L"REPEAT", KindRepeat},
    {L"RETURN", KindReturn}, {L"BREAK", KindBreak}, {L"CONTINUE", KindContinue},
    {L"KILL", KindKill},     {L"LOCAL", KindLocal},
};

// Row places of the statement keywords.
constexpr long ReturnRow = 41;
constexpr long BreakRow = 42;
constexpr long ContinueRow = 43;
constexpr long LocalRow = 45;

Errors ParseOfKind(TParseData *pd, TStatementKind kind) {
  switch (kind) {
    case KindIf:
      return ParseIfStatement(pd, false);
    case KindIfErr:
      return ParseIfStatement(pd, true);
    case KindCase:
      return ParseCaseStatement(pd);
    case KindFor:
      return ParseForStatement(pd);
    case KindWhile:
      return ParseWhileStatement(pd);
    case KindRepeat:
      return ParseRepeatStatement(pd);
    case KindReturn:
      return ParseJumpStatement(pd, &BuildIns[ReturnRow], true);
    case KindBreak:
      return ParseJumpStatement(pd, &BuildIns[BreakRow], false);
    case KindContinue:
      return ParseJumpStatement(pd, &BuildIns[ContinueRow], false);
    case KindKill:
      return ParseKillStatement(pd);
    case KindLocal:
      return ParseDeclarationList(pd, &BuildIns[LocalRow], 0, false);
  }
  return ERSyntax;
}

}  // namespace

bool StatementAcceptWord(TParseData *pd, const wchar_t *word) {
  const long n = ParseStartsWith(pd->pos, word, false);
  // The word's letters all belong to the identifier at the text: it ends with the word when
  // the identifier measured from the word's last letter is that letter alone.
  if (n == 0 || ParseNameLength(pd->pos + n - 1) != 1) return false;
  pd->pos += n;
  return true;
}

Errors StatementExpectWord(TParseData *pd, const wchar_t *word) {
  SkipBlanks(pd);
  return StatementAcceptWord(pd, word) ? ERNone : ERSyntax;
}

Errors StatementPushSmallReal(TParseData *pd, int value) { return pd->PushObject(TZQObj::NewReal(value)); }

Errors ParseKeywordStatement(TParseData *pd, bool *taken) {
  *taken = false;
  // A keyword is a whole identifier: measure the identifier once and compare only the words of
  // its length.
  const long n = ParseNameLength(pd->pos);
  if (n < 2 || n > 8) return ERNone;
  for (const TStatementWord &w : StatementWords) {
    if (ParseStartsWith(pd->pos, w.word, false) != n) continue;
    pd->pos += n;
    *taken = true;
    const long locals = pd->localCount;
    const long height = pd->operandCount;
    const Errors e = ParseOfKind(pd, w.kind);
    if (e > ERInexact) {
      pd->DropOperands(height);
      pd->ForgetLocalsAbove(locals);
    }
    return e;
  }
  return ERNone;
}

void StatementSequenceEnd(TParseData *pd, long height) {
  for (long i = height; i < pd->operandCount; ++i) {
    const TZQObj *s = pd->operands[i];
    if (s->Kind() == ZQObjCall && s->Function()->row == &BuildIns[LocalRow] && pd->localCount > 0)
      pd->ForgetLocalsAbove(pd->localCount - 1);
  }
}
