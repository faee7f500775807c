// The calculator's names inside the engine, sequence definitions prepared for term computation,
// their terms, and the test command that drives both. Compiled as C++17 with the engine's headers,
// like the bridge.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cas/calc_commands.h"
#include "tests/builtins/vars_test_util.h"
#include "tests/cas/state_fixture.h"
#include "tests/support/cas_values.h"

namespace {

using giac::gen;

// Checks sequence work in stages: engine text is parsed unevaluated, a prepare call replaces N and
// earlier terms by placeholder names and returns a code, and a compute call fills those
// placeholders to produce terms. The prepared expression and its placeholder list belong together,
// so the term tests assert the code before computing. Later tests run both stages through the
// tests command.
class CasSequences : public castest::WithCalc {
 protected:
  void SetUp() override {
    castest::WithCalc::SetUp();
    ctx = zqcas::CalculatorContext();
  }
  // Engine text parsed, not evaluated, in the calculator's context.
  gen Parse(const char *text) const { return gen(text, ctx); }
  std::string Print(const gen &g) const { return g.print(ctx); }
  std::string Print(const giac::vecteur &v) const { return gen(v).print(ctx); }
  // The numbers of a list of terms; NaN for undef.
  std::vector<double> Numbers(const giac::vecteur &v) const {
    std::vector<double> out;
    // The undef check comes first because _DOUBLE_val is meaningful only when evalf_double has
    // really produced a double.
    for (const gen &t : v) out.push_back(giac::is_undef(t) ? NAN : giac::evalf_double(t, 1, ctx)._DOUBLE_val);
    return out;
  }
  // Null until SetUp has run; Parse, Print and Numbers all depend on it.
  giac::context *ctx = nullptr;
};

TEST_F(CasSequences, HomeNames) {
  // The shape alone does not decide: Z9 and L0 are home names but X1 is not. "[" is the character
  // straight after Z in ASCII, so it tests the upper end of the letter range.
  const struct {
    const char *name;
    int expected;
  } cases[] = {{"A", 3},  {"Z", 3},   {"M0", 3}, {"Z9", 3}, {"θ", 3}, {"L0", 3}, {"a", 0},
               {"AB", 0}, {"L10", 0}, {"X1", 0}, {"", 0},   {"[", 0}, {"M", 3}};
  for (const auto &c : cases) EXPECT_EQ(zqcas::IsKnownNameHome(c.name), c.expected) << c.name;
  EXPECT_EQ(zqcas::IsKnownNameHome(nullptr, "A"), 3) << "a null name space is the one-argument form";
  EXPECT_EQ(zqcas::IsKnownNameHome("P", "A"), 0) << "a name space leaves even A to the hook";
}

TEST_F(CasSequences, TheKnownNameHookAnswersForOtherNames) {
  // The answers show which form reached the hook: 7 for a call with a name space, otherwise the
  // code of the first character, so "a" gives 97.
  CasNameHooks.knownName = [](const char *space, const char *name) { return space != nullptr ? 7 : int(name[0]); };
  EXPECT_EQ(zqcas::IsKnownNameHome("a"), 'a');
  EXPECT_EQ(zqcas::IsKnownNameHome("B"), 3) << "home names do not ask the hook";
  EXPECT_EQ(zqcas::IsKnownNameHome("P", "A"), 7);
  // The hook record is not a fixture member, so the test clears it itself. The checks above are
  // EXPECTs, so this line is reached even when one of them fails.
  CasNameHooks.knownName = nullptr;
}

TEST_F(CasSequences, FunctionAppIdentifiers) {
  for (const char *yes : {"F1", "R0", "X9", "Y5"}) EXPECT_TRUE(zqcas::IsFunctionAppIdentifier(Parse(yes))) << yes;
  // F1(X) is refused because it is an application, not a bare identifier; F10 has one digit too
  // many.
  for (const char *no : {"F10", "G1", "f1", "F1(X)", "F"})
    EXPECT_FALSE(zqcas::IsFunctionAppIdentifier(Parse(no))) << no;
  giac::vecteur list(1, gen(7));
  zqcas::FunctionAppIdentifiers(Parse("x+sin(y)"), list);
  EXPECT_EQ(Print(list), "[7]") << "nothing added";
  EXPECT_EQ(Print(zqcas::FunctionAppIdentifiers(Parse("F1+X2*G1+f2"))), "[F1,X2]");
}

TEST_F(CasSequences, Qualify) {
  gen e = Parse("V+1");
  // With an empty list of names nothing is qualified; the next call names V, and e itself is
  // rewritten in place.
  zqcas::Qualify(e, giac::vecteur(), Parse("P"), ctx);
  EXPECT_EQ(Print(e), "V+1");
  zqcas::Qualify(e, giac::vecteur(1, Parse("V")), Parse("P"), ctx);
  EXPECT_EQ(Print(e), "P::V +1");
  EXPECT_EQ(Print(zqcas::TestFunc(Parse("[1,x]"), ctx)), "[1,x]");
}

TEST_F(CasSequences, SingleDefinitions) {
  // A sequence of -1 lets the first reference choose the sequence. Code 1 means only N-1 is used,
  // 2 that N-2 occurs, 3 that there is no reference, and 0 an unsupported form. A reference to a
  // different sequence k gives -10-k: 2*U3(N-1) prepared for sequence 1 returns -13.
  const struct {
    const char *definition;
    int sequence;
    int code;
    const char *prepared;  // null: the outputs are not written
  } cases[] = {
      {"U1(N-1)+U1(N-2)", -1, 2, "uk_nm1+uk_nm2"},
      {"2*U3(N-1)", -1, 1, "2*uk_nm1"},
      {"2*U3(N-1)", 1, -13, nullptr},
      {"N^2", -1, 3, "nsymbolic^2"},
      {"U1+1", -1, 0, nullptr},
      {"U1(N-3)", -1, 0, nullptr},
      {"U1(N)", -1, 0, nullptr},
      {"U1(N+1)", -1, 0, nullptr},
      {"U1(1-N)", -1, 0, nullptr},
      {"U1(N-1)+U2(N-1)", 1, -12, nullptr},
      {"U1(U1(N-1))", -1, 0, nullptr},
      {"F1(U1(N-1))", -1, 1, "F1(uk_nm1)"},
  };
  for (const auto &c : cases) {
    // The 99 and 98 are markers: if they survive, a refused definition wrote to neither output.
    gen prepared = gen(99);
    giac::vecteur placeholders(1, gen(98));
    EXPECT_EQ(zqcas::PrepareSequence(Parse(c.definition), prepared, placeholders, ctx, c.sequence), c.code)
        << c.definition;
    if (c.prepared == nullptr) {
      EXPECT_EQ(Print(prepared), "99") << c.definition;
      EXPECT_EQ(Print(placeholders), "[98]") << c.definition;
      continue;
    }
    EXPECT_EQ(Print(prepared), c.prepared) << c.definition;
    EXPECT_EQ(Print(placeholders), "[nsymbolic,uk_nm1,uk_nm2]") << c.definition;
  }
  gen prepared;
  giac::vecteur placeholders;
  // If U1 is met first, U2 is the stranger and the code is -12; if U2 is met first, it is -11. The
  // order in which the engine holds the sum decides, so both are accepted.
  const int code = zqcas::PrepareSequence(Parse("U1(N-1)+U2(N-1)"), prepared, placeholders, ctx, -1);
  EXPECT_TRUE(code == -12 || code == -11) << "the first reference fixes the sequence: " << code;
}

TEST_F(CasSequences, ListsOfDefinitions) {
  // A definition's position in the list is its sequence number, so U2 in a one-entry list is out
  // of range and gives -12. The placeholders are N, then one N-1 name per definition, then one N-2
  // name per definition: five names for two definitions.
  const struct {
    const char *definitions;
    int code;
    const char *prepared;
    const char *placeholders;
  } cases[] = {
      {"[N,U0(N-1)]", 1, "[nsymbolic,u0_nm1]", "[nsymbolic,u0_nm1,u1_nm1,v0_nm2,v1_nm2]"},
      {"[undef,U0(N-1)]", -10, nullptr, nullptr},
      {"[U2(N-1)]", -12, nullptr, nullptr},
      {"[U0(N-1)+U1(N-2),1]", 2, "[u0_nm1+v1_nm2,1]", "[nsymbolic,u0_nm1,u1_nm1,v0_nm2,v1_nm2]"},
      {"[N^2]", 3, "[nsymbolic^2]", "[nsymbolic,u0_nm1,v0_nm2]"},
      {"[U0+1]", 0, nullptr, nullptr},
      {"[U0(N-5)]", 0, nullptr, nullptr},
  };
  for (const auto &c : cases) {
    giac::vecteur prepared(1, gen(99)), placeholders(1, gen(98));
    EXPECT_EQ(zqcas::PrepareSequences(*Parse(c.definitions)._VECTptr, prepared, placeholders, ctx), c.code)
        << c.definitions;
    EXPECT_EQ(Print(prepared), c.prepared != nullptr ? c.prepared : "[99]") << c.definitions;
    EXPECT_EQ(Print(placeholders), c.placeholders != nullptr ? c.placeholders : "[98]") << c.definitions;
  }
}

TEST_F(CasSequences, ArgumentForms) {
  EXPECT_EQ(zqcas::HasUn(Parse("U1(N-1)+2")), -1) << "a reference is not a plain use";
  EXPECT_EQ(zqcas::HasUn(Parse("U4*U1(N-1)")), 4);
  // N-1 and N-2 written as sums and as differences.
  const gen n = Parse("N");
  // These trees are built by hand so that each operator and operand order is exactly the one under
  // test.
  EXPECT_EQ(zqcas::IsNMinusOneOrTwo(giac::symbolic(giac::at_plus, giac::makesequence(n, gen(-1)))), 1);
  EXPECT_EQ(zqcas::IsNMinusOneOrTwo(giac::symbolic(giac::at_plus, giac::makesequence(n, gen(-2)))), 2);
  EXPECT_EQ(zqcas::IsNMinusOneOrTwo(giac::symbolic(giac::at_minus, giac::makesequence(n, gen(1)))), 1);
  EXPECT_EQ(zqcas::IsNMinusOneOrTwo(giac::symbolic(giac::at_minus, giac::makesequence(n, gen(2)))), 2);
  EXPECT_EQ(zqcas::IsNMinusOneOrTwo(giac::symbolic(giac::at_minus, giac::makesequence(gen(1), n))), 0);
  // The value equals N-1 but the answer is 0: the form is matched, without simplifying first.
  EXPECT_EQ(zqcas::IsNMinusOneOrTwo(Parse("N+1-1-1")), 0);
  EXPECT_EQ(zqcas::IsNMinusOneOrTwo(n), 0);
  giac::vecteur calls;
  zqcas::CollectSequenceCalls(Parse("F1(U1(N-1))+3"), calls);
  // An assertion, because front and back on an empty vector are undefined.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(Print(calls.front()), "U1(N-1)") << "the inner application first";
  EXPECT_EQ(Print(calls.back()), "F1(U1(N-1))");
}

TEST_F(CasSequences, SingleFormTerms) {
  gen prepared;
  giac::vecteur placeholders;
  ASSERT_EQ(zqcas::PrepareSequence(Parse("N^2"), prepared, placeholders, ctx, -1), 3);
  EXPECT_EQ(Numbers(zqcas::ComputeSequence(prepared, placeholders, giac::undef, giac::undef, 0, 5, ctx)),
            (std::vector<double>{0, 1, 4, 9, 16, 25}));
  // The end lies before the start, yet N=3 and N=4 are still computed, giving 9 and 16.
  EXPECT_EQ(Numbers(zqcas::ComputeSequence(prepared, placeholders, giac::undef, giac::undef, 3, 1, ctx)),
            (std::vector<double>{9, 16}))
      << "always the first two terms";
  ASSERT_EQ(zqcas::PrepareSequence(Parse("U1(N-1)+U1(N-2)"), prepared, placeholders, ctx, -1), 2);
  EXPECT_EQ(Numbers(zqcas::ComputeSequence(prepared, placeholders, gen(1), gen(1), 0, 6, ctx)),
            (std::vector<double>{1, 1, 2, 3, 5, 8, 13}));
  ASSERT_EQ(zqcas::PrepareSequence(Parse("U1(N-1)+N"), prepared, placeholders, ctx, -1), 1);
  // From 10 at N=0 come 10+1=11 and 11+2=13.
  EXPECT_EQ(Numbers(zqcas::ComputeSequence(prepared, placeholders, gen(10), giac::undef, 0, 2, ctx)),
            (std::vector<double>{10, 11, 13}))
      << "the second term uses the given first";
  ASSERT_EQ(zqcas::PrepareSequence(Parse("U1(N-1)+x"), prepared, placeholders, ctx, -1), 1);
  const std::vector<double> symbolic =
      Numbers(zqcas::ComputeSequence(prepared, placeholders, gen(1), giac::undef, 0, 2, ctx));
  ASSERT_EQ(symbolic.size(), 3u);
  // NaN never compares equal, even to itself, so this result is checked term by term instead of
  // against a whole vector.
  EXPECT_EQ(symbolic[0], 1);
  EXPECT_TRUE(std::isnan(symbolic[1]) && std::isnan(symbolic[2])) << "terms that are not numbers are undef";
}

TEST_F(CasSequences, ListFormTerms) {
  giac::vecteur prepared, placeholders;
  ASSERT_EQ(zqcas::PrepareSequences(*Parse("[U1(N-1)+U0(N-1),U0(N-1)]")._VECTptr, prepared, placeholders, ctx), 1);
  // Both sequences advance from the previous row: after (1,1) comes (1+1,1)=(2,1). Using the new
  // U0 for U1 would give (2,2) instead.
  const giac::vecteur rows =
      zqcas::ComputeSequences(prepared, placeholders, giac::makevecteur(1, 0), giac::vecteur(), 0, 4, ctx);
  EXPECT_EQ(Print(rows), "[[1.0,0.0],[1.0,1.0],[2.0,1.0],[3.0,2.0],[5.0,3.0]]");
  const giac::vecteur wrong =
      zqcas::ComputeSequences(prepared, placeholders, giac::makevecteur(1, 0, 4), giac::vecteur(), 0, 4, ctx);
  ASSERT_EQ(wrong.size(), 2u) << "one error per sequence";
  for (const gen &e : wrong) {
    EXPECT_TRUE(zqcas::IsErrorValue(e));
    EXPECT_EQ(*e._STRNGptr, "Error: Invalid dimension");
  }
}

TEST_F(CasSequences, AppFunctionsAreLookedUpOnce) {
  giac::vecteur prepared, placeholders;
  ASSERT_EQ(zqcas::PrepareSequences(*Parse("[F7(N)+U0(N-1)]")._VECTptr, prepared, placeholders, ctx), 1);
  // Unlike the single form, where a term that is not a number becomes undef, the list form carries
  // the symbolic F7(1) on into the next row.
  EXPECT_EQ(Print(zqcas::ComputeSequences(prepared, placeholders, giac::makevecteur(1), giac::vecteur(), 0, 2, ctx)),
            "[[1.0],[F7(1)+1.0],[F7(1)+1.0+F7(2)]]")
      << "an app function without value stays as it is";
}

TEST_F(CasSequences, TheTestsCommand) {
  // Each full list has 21 terms, N=0 to 20. In the N^2 case the first two are the starting values
  // 1 and 2, not 0 and 1 from the formula, which takes over at 4.
  const struct {
    const char *text;
    const char *expected;
  } cases[] = {
      {"tests(2*U1(N-1))",
       "[1.0,2.0,4.0,8.0,16.0,32.0,64.0,128.0,256.0,512.0,1024.0,2048.0,4096.0,8192.0,16384.0,32768.0,65536.0,"
       "131072.0,262144.0,524288.0,1048576.0]"},
      {"tests(N^2)",
       "[1.0,2.0,4.0,9.0,16.0,25.0,36.0,49.0,64.0,81.0,100.0,121.0,144.0,169.0,196.0,225.0,256.0,289.0,324.0,"
       "361.0,400.0]"},
      {"tests(U1+1)", "undef"},
      {"tests(U1(N-1)+U2(N-1))", "undef"},
      {"tests([U0+1])", "undef"},
      {"tests([U3(N-1)])", "error"},
      {"tests([N,N,N,N,N,N,N,N,N,N,N])", "undef"},  // more sequences than the static triples
  };
  for (const auto &c : cases) EXPECT_EQ(CasResult(c.text), c.expected) << c.text;
  // Definitions with their first and second terms; a wrong count of first terms.
  EXPECT_EQ(CasResult("tests([U0(N-1)+U0(N-2)],[0],[1])").substr(0, 40), "[[0.0],[1.0],[1.0],[2.0],[3.0],[5.0],[8.");
  // Two first terms for one definition give a list holding one error, not a failed command.
  EXPECT_EQ(CasResult("tests([U0(N-1)+1],[0,4],[1])"), "[\"Error: Invalid dimension\"]");
  // Without given first terms both sequences start at 1; the second then repeats the first one row
  // later.
  EXPECT_EQ(CasResult("tests([N,U0(N-1)])").substr(0, 31), "[[1.0,1.0],[1.0,1.0],[2.0,1.0],");
}

}  // namespace
