/*
 * Parses single keyword statements with ParseKeywordStatement and compares the printed shape of
 * the pushed call, the error code and the stop position. ParseKeyword sets up the parser state,
 * lets a callback inspect the call while it is still alive, then cleans up and returns plain
 * copies. Offsets reads the character positions that a statement block carries behind its items.
 * The last test drives TParseData itself, because it looks at the locals between the steps.
 */
#include <gtest/gtest.h>

#include <string>

#include "objects/language/statement.h"
#include "tests/objects/names_test_world.h"
#include "tests/objects/parse_test_printer.h"

namespace {

// shape stays empty unless the statement was both taken and parsed. Nothing here points into the
// parser state, so the result stays valid after cleanup.
struct TStatementResult {
  bool taken;
  long code;          // 0 when the statement parsed
  std::string shape;  // of the pushed call
  long stop;          // position after the statement (or where it failed)
};

// Parses one keyword statement at the start of text; check, when given, sees the call.
template <typename F>
TStatementResult ParseKeyword(const wchar_t *text, F check) {
  TParseData pd;
  pd.Init(text);
  bool taken = false;
  const Errors e = ParseKeywordStatement(&pd, &taken);
  TStatementResult r{taken, e > ERInexact ? long(e) : 0, "", long(pd.pos - text)};
  if (r.code == 0 && taken) {
    EXPECT_EQ(pd.operandCount, 1) << parsetest::Narrow(text);
    // EXPECT_EQ reports a wrong count but goes on, so this guards the access to operands[0].
    if (pd.operandCount == 1) {
      r.shape = parsetest::Shape(pd.operands[0]);
      // The call stays on the operand stack and goes with cleanup, so check must neither delete it
      // nor keep the pointer.
      check(pd, pd.operands[0]);
    }
  }
  pd.cleanup();
  return r;
}

TStatementResult ParseKeyword(const wchar_t *text) {
  return ParseKeyword(text, [](TParseData &, const TZQObj *) {});
}

// The character offsets a statement block carries: its statements' starts and its end.
std::vector<int32_t> Offsets(const TZQObj *block) {
  EXPECT_EQ(block->Kind(), ZQObjBlock);
  EXPECT_TRUE(block->type & ZQObjOwnedBuffer);
  const long n = block->List()->Length();
  // The slot after the last item holds the offset table. A block of n statements has n + 1
  // entries: two statements give Items()[2] and three numbers.
  const int32_t *o = reinterpret_cast<const int32_t *>(block->List()->Items()[n]);
  return std::vector<int32_t>(o, o + n + 1);
}

TEST(Statement, IfWithTwoStatementThenAndElse) {
  NamesWorld world;
  const wchar_t *text = L"IF X THEN 1; 2 ELSE 3 END";
  const TStatementResult r = ParseKeyword(text, [](TParseData &, const TZQObj *call) {
    ASSERT_EQ(call->Function()->ArgCount(), 3);
    // In this text 1 stands at offset 10, 2 at 13 and ELSE at 15. So a block's end is the position
    // of the word that closes it, as END at 22 closes the other block.
    EXPECT_EQ(Offsets(call->Function()->Arg(1)), (std::vector<int32_t>{10, 13, 15}));
    EXPECT_EQ(Offsets(call->Function()->Arg(2)), (std::vector<int32_t>{20, 22}));
  });
  EXPECT_TRUE(r.taken);
  EXPECT_EQ(r.code, ERNone);
  EXPECT_EQ(r.shape, "IF(X,BLOCK(1;2),BLOCK(3))");
  EXPECT_EQ(r.stop, long(wcslen(text)));
}

TEST(Statement, ForDownToWithoutStepTakesTheSharedOne) {
  NamesWorld world;
  const TStatementResult r = ParseKeyword(L"for I from 5 downto 1 do I end", [](TParseData &, const TZQObj *call) {
    EXPECT_TRUE(call->type & ZQObjForDownTo);
    ASSERT_EQ(call->Function()->ArgCount(), 5);
    // Argument 3 is the step, between the limit and the body. It stays positive when counting
    // down; the direction is held only by the ZQObjForDownTo flag.
    EXPECT_EQ(call->Function()->Arg(3), TZQObj::NewReal(1)) << "the shared real 1";
  });
  EXPECT_EQ(r.code, ERNone);
  EXPECT_EQ(r.shape, "FOR(I,5,1,1,BLOCK(I))");
  const TStatementResult up = ParseKeyword(L"FOR I:=1 TO 9 STEP 2 DO I END", [](TParseData &, const TZQObj *call) {
    EXPECT_FALSE(call->type & ZQObjForDownTo);
  });
  EXPECT_EQ(up.shape, "FOR(I,1,9,2,BLOCK(I))");
}

struct TStatementCase {
  const wchar_t *text;
  const char *shape;  // null: fails with 22
};

TEST(Statement, ShapesAndSyntaxErrors) {
  NamesWorld world;
  // CASE packs its clauses into one block: a condition and a body for each, then the default body
  // alone at the end, with or without the word DEFAULT. One clause thus gives two items, or three
  // with a default. LOCAL takes eight names and fails at nine. RETURN may end the text without a
  // separator, but RETURN X and BREAK may not.
  const TStatementCase cases[] = {
      {L"REPEAT X UNTIL X>3;", "UNTIL(BLOCK(X),>(X,3))"},
      {L"REPEAT X UNTIL X>3 END", "UNTIL(BLOCK(X),>(X,3))"},
      {L"REPEAT X UNTIL X>3 ;", nullptr},  // a blank before the separator needs END
      {L"REPEAT X UNTIL X>3", nullptr},
      {L"REPEAT X END", nullptr},
      {L"WHILE X DO Y END", "WHILE(X,BLOCK(Y))"},
      {L"WHILE X Y END", nullptr},
      // A closing word in any case, and only as a whole word: a name that starts with it is a name.
      {L"WHILE X DO Y end", "WHILE(X,BLOCK(Y))"},
      {L"WHILE X DO Y ENDZ", nullptr},
      {L"WHILE X DO Y END2", nullptr},
      {L"WHILE X DO Y END_", nullptr},
      {L"WHILE X DOY END", nullptr},
      {L"FOR I FROM 1 TOTAL 2 DO I END", nullptr},
      {L"IFERR X THEN Y END", "IFERR(BLOCK(X),BLOCK(Y))"},
      {L"IF X THEN Y", nullptr},
      {L"IF X Y END", nullptr},
      {L"FOR I IN 1 TO 2 DO I END", nullptr},
      {L"FOR I FROM 1 TO 2 I END", nullptr},
      {L"RETURN", "RETURN"},
      {L"RETURN;", "RETURN"},
      {L"RETURN X;", "RETURN(X)"},
      {L"RETURN X", nullptr},  // the last statement of an entry needs its separator
      {L"BREAK;", "BREAK"},
      {L"BREAK", nullptr},
      {L"CONTINUE 2;", "CONTINUE(2)"},
      {L"KILL;", "KILL"},
      {L"KILL X;", nullptr},
      {L"LOCAL a:=1, b, c=X;", "LOCAL(a,1,b,0,c,X)"},
      {L"LOCAL a b;", nullptr},
      {L"LOCAL a, a;", nullptr},
      {L"LOCAL a,b,c,d,e,f,g,h;", "LOCAL(a,0,b,0,c,0,d,0,e,0,f,0,g,0,h,0)"},
      {L"LOCAL a,b,c,d,e,f,g,h,i;", nullptr},
      {L"CASE IF X THEN 1 END; IF Y THEN 2 END DEFAULT 3 END", "CASE(BLOCK(X;BLOCK(1);Y;BLOCK(2);BLOCK(3)))"},
      {L"CASE IF X THEN 1 END 3 END", "CASE(BLOCK(X;BLOCK(1);BLOCK(3)))"},
      {L"CASE IF X THEN 1 END END", "CASE(BLOCK(X;BLOCK(1)))"},
      {L"CASE // no clauses\n END", nullptr},
      {L"CASE DEFAULT 3 END", nullptr},
  };
  for (const TStatementCase &c : cases) {
    const TStatementResult r = ParseKeyword(c.text);
    // A failing row must be taken too: the keyword has claimed the text, so the error is the
    // statement's own.
    EXPECT_TRUE(r.taken) << parsetest::Narrow(c.text);
    if (c.shape == nullptr) {
      EXPECT_EQ(r.code, ERSyntax) << parsetest::Narrow(c.text);
    } else {
      EXPECT_EQ(r.code, ERNone) << parsetest::Narrow(c.text);
      EXPECT_EQ(r.shape, c.shape) << parsetest::Narrow(c.text);
    }
  }
}

TEST(Statement, ExpressionsAreNotTaken) {
  // IFX and LOCALS only begin like keywords. The position must stay at 0, so that the caller can
  // read the same text as an expression.
  const wchar_t *texts[] = {L"IFX", L"X", L"LOCALS", L"1+2"};
  for (const wchar_t *t : texts) {
    const TStatementResult r = ParseKeyword(t);
    EXPECT_FALSE(r.taken) << parsetest::Narrow(t);
    EXPECT_EQ(r.stop, 0) << "nothing read";
  }
}

TEST(Statement, CaseClausesUpToWhatItsCounterHolds) {
  NamesWorld world;
  auto caseText = [](long clauses) {
    std::wstring s = L"CASE ";
    for (long i = 0; i < clauses; ++i) s += L"IF X THEN 1 END ";
    return s + L"END";
  };
  const std::wstring most = caseText(CaseMaxClauses);
  const TStatementResult ok = ParseKeyword(most.c_str(), [](TParseData &, const TZQObj *call) {
    // Without a default, each clause adds exactly two items, its condition and its body.
    EXPECT_EQ(call->Function()->Arg(0)->List()->Length(), 2 * CaseMaxClauses);
  });
  EXPECT_EQ(ok.code, ERNone);
  const std::wstring tooMany = caseText(CaseMaxClauses + 1);
  EXPECT_EQ(ParseKeyword(tooMany.c_str()).code, ERSyntax);
}

TEST(Statement, LocalNamesJoinTheLocalsAndLeaveWithTheirSequence) {
  NamesWorld world;
  TParseData pd;
  pd.Init(L"LOCAL speed:=2;");
  bool taken = false;
  ASSERT_EQ(ParseKeywordStatement(&pd, &taken), ERNone);
  // The name outlives its own statement so that later ones can use it; only the end of the
  // sequence takes it away.
  EXPECT_TRUE(pd.FindInLocals(L"speed"));
  StatementSequenceEnd(&pd, 0);
  EXPECT_FALSE(pd.FindInLocals(L"speed"));
  pd.cleanup();

  // A failing statement forgets the locals it declared.
  pd.Init(L"IF X THEN LOCAL q:=1; q ELSE 1+ END");
  ASSERT_EQ(ParseKeywordStatement(&pd, &taken), ERSyntax);
  // Checked before cleanup, so it is the failed parse itself that must have dropped q, declared in
  // the THEN part before the error in the ELSE part.
  EXPECT_EQ(pd.localCount, 0);
  pd.cleanup();
}

}  // namespace
