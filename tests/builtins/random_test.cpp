// The random commands: repeatable seeding, ranges, list forms, refusals and the shared spare
// normal value.
#include <gtest/gtest.h>

#include <string>

#include "builtins/random.h"
#include "decimal/constants.h"
#include "objects/language/eval_text.h"
#include "tests/builtins/vars_test_util.h"

namespace {

using arithtest::Obj;

class Random : public varstest::WithCalc {
 protected:
  TRandomState &state() { return calc->randomState; }
};

// Evaluates the text to a real.
zqreal Value(const wchar_t *text) {
  Obj r(EvalText(text));
  EXPECT_EQ(r->Kind(), ZQObjReal) << langtest::Shown(TZQObj::New(r));
  return r->Kind() == ZQObjReal ? *r->Real()->Value() : ZQ_NaN;
}

bool Within(const zqreal &x, const zqreal &lo, const zqreal &hi) { return fLE(&lo, &x) && fLT(&x, &hi); }

TEST_F(Random, SeedingRepeatsTheSequence) {
  const std::wstring first = langtest::Run(L"RANDSEED(5);{RANDOM(),RANDOM()}");
  const std::wstring second = langtest::Run(L"RANDSEED(5);{RANDOM(),RANDOM()}");
  EXPECT_EQ(first, second);
  EXPECT_NE(first, langtest::Run(L"RANDSEED(6);{RANDOM(),RANDOM()}"));
  // 0 restarts the default sequence, which an unseeded state also starts with.
  const std::wstring fromZero = langtest::Run(L"RANDSEED(0);RANDOM()");
  state().RandomSeed = 0;
  EXPECT_EQ(langtest::Run(L"RANDOM()"), fromZero);
  EXPECT_EQ(langtest::Run(L"RANDSEED()"), L"1");
  EXPECT_NE(state().RandomSeed, 0u);
}

TEST_F(Random, ValuesStayInTheirRanges) {
  const zqreal zero = ZQ_0, one = ZQ_1, two = ZQ_2, five = ZQ_5, ten = ZQ_10, seven = ZQ_7;
  const zqreal minusOne = ZQ_N1;
  for (int i = 0; i < 200; ++i) {
    EXPECT_TRUE(Within(Value(L"RANDOM()"), zero, one));
    EXPECT_TRUE(Within(Value(L"RANDOM(10)"), zero, ten));
    EXPECT_TRUE(Within(Value(L"RANDOM(5,2)"), two, five));
    const zqreal die = Value(L"RANDINT(6)");
    EXPECT_TRUE(Within(die, zero, seven) && fiInteger(&die));
    const zqreal span = Value(L"RANDINT(10,1)");
    EXPECT_TRUE(Within(span, one, ZQ_11) && fiInteger(&span));
    const zqreal bit = Value(L"RANDINT()");
    EXPECT_TRUE(Within(bit, zero, two) && fiInteger(&bit));
    const zqreal negative = Value(L"RANDINT(-1,0)");
    EXPECT_TRUE(Within(negative, minusOne, one) && fiInteger(&negative));
  }
}

TEST_F(Random, ListFormsAndRefusals) {
  const struct {
    const wchar_t *text;
    const wchar_t *printed;
  } cases[] = {
      {L"SIZE(RANDOM(3,0,1))", L"3"},
      {L"SIZE(RANDINT(4,1,6))", L"4"},
      {L"RANDOM(0,0,1)", L"ERInvalidInput"},
      {L"RANDOM(10001,0,1)", L"ERInvalidInput"},
      {L"RANDOM(2.5,0,1)", L"ERBadArguementType"},
      {L"RANDOM(#4h)", L"ERBadArguementType"},
      {L"RANDOM(1+2*i)", L"ERBadArguementType"},
      {L"RANDOM(\"a\",1)", L"ERBadArguementType"},
      {L"RANDINT(2.5)", L"ERBadArguementType"},
      {L"RANDINT(3,0.5,2)", L"ERBadArguementType"},
      {L"RANDNORM(0,0)", L"ERInvalidInput"},
      {L"RANDNORM(0,-1)", L"ERInvalidInput"},
      {L"RANDNORM(\"a\")", L"ERInvalidInput"},
      {L"RANDNORM(3,0,0)", L"{0,0,0}"},
      {L"RANDNORM(2.5,0,1)", L"ERBadArguementType"},
      {L"RANDNORM(2,\"a\",1)", L"ERBadArguementType"},
      {L"RANDSEED(\"a\")", L"ERBadArguementType"},
  };
  for (const auto &c : cases) EXPECT_EQ(langtest::Run(c.text), c.printed) << c.text;
  // An integer object is a real number for the two-bound form.
  const zqreal r = Value(L"RANDOM(0,#4h)");
  const zqreal zero = ZQ_0, four = ZQ_4;
  EXPECT_TRUE(Within(r, zero, four));
}

TEST_F(Random, TwoNormalValuesComeFromOnePair) {
  langtest::Run(L"RANDSEED(7)");
  const unsigned long long before = state().RandomSeed;
  const zqreal first = Value(L"RANDNORM()");
  const unsigned long long afterFirst = state().RandomSeed;
  EXPECT_NE(afterFirst, before);
  EXPECT_TRUE(zqIsFinite(&state().gaussSpare));
  zqreal spare = state().gaussSpare;
  fNorm_L(ERNone, &spare);
  const zqreal second = Value(L"RANDNORM()");
  // The second value is the spare of the first call: no draw, and it is used up.
  EXPECT_EQ(state().RandomSeed, afterFirst);
  EXPECT_TRUE(fEQ(&second, &spare));
  EXPECT_FALSE(zqIsFinite(&state().gaussSpare));
  EXPECT_FALSE(fEQ(&first, &second));
  // Mean and deviation scale the spare.
  Value(L"RANDNORM()");
  const zqreal z = state().gaussSpare;
  zqreal expected = ZQ_0, scaled = ZQ_0;
  fimul(&z, &ZQ_2, &scaled);
  firadd(&scaled, &ZQ_10, &expected);
  fNorm_L(ERNone, &expected);
  const zqreal shifted = Value(L"RANDNORM(10,2)");
  EXPECT_TRUE(fEQ(&shifted, &expected));
}

// The spare belongs to the record it was drawn from: a calculator published after another draws
// its own first pair.
TEST_F(Random, TheSpareBelongsToItsRecord) {
  langtest::Run(L"RANDSEED(7)");
  Value(L"RANDNORM()");
  ASSERT_TRUE(zqIsFinite(&state().gaussSpare));
  {
    CTestCalcState next;  // published over the first
    langtest::Run(L"RANDSEED(7)");
    const unsigned long long seeded = next.randomState.RandomSeed;
    Value(L"RANDNORM()");
    EXPECT_NE(next.randomState.RandomSeed, seeded) << "a pair drawn, not the other record's spare";
  }
  EXPECT_TRUE(zqIsFinite(&state().gaussSpare)) << "the first record keeps its spare";
}

TEST_F(Random, TheCommandsDrawFromThePublishedState) {
  state().RandomSeed = 0;
  const std::wstring a = langtest::Run(L"RANDOM()");
  const unsigned long long advanced = state().RandomSeed;
  EXPECT_NE(advanced, 0u);
  // RANDOM(k, a, b) advances the state k times: the same values as k single draws.
  state().RandomSeed = advanced;
  const std::wstring three = langtest::Run(L"RANDOM(3,0,1)");
  state().RandomSeed = advanced;
  const std::wstring singles = langtest::Run(L"{RANDOM(),RANDOM(),RANDOM()}");
  EXPECT_EQ(three, singles);
  EXPECT_NE(a, L"");
}

}  // namespace
