// The engine's Home setting commands, the modes pushed into the engine, the engine's messages in
// the calculator's language, and CAS parsing with the error's position.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cas/parse_link.h"
#include "runtime/platform_language.h"
#include "tests/builtins/vars_test_util.h"
#include "tests/cas/state_fixture.h"
#include "tests/support/cas_values.h"

// The tests compare its answer in two ways: EXPECT_EQ compares pointers, so it passes only when
// the very argument comes back, while EXPECT_STREQ compares the characters of a translated text.
extern "C" char *gettext(const char *message);

namespace {

using CasModes = castest::WithCalc;

TEST_F(CasModes, SettingCommandsReadAndStore) {
  calc->calcData.displayPrecision = 6;
  EXPECT_EQ(CasResult("HDigits"), "6");
  EXPECT_EQ(calc->calcData.displayPrecision, 6u) << "the bare name only reads";
  EXPECT_EQ(CasResult("HDigits(3)"), "3");
  EXPECT_EQ(calc->calcData.displayPrecision, 3u);
  EXPECT_EQ(CasResult("HFormat(2)"), "2");
  EXPECT_EQ(calc->calcData.displayMode, 2u);
  EXPECT_EQ(CasResult("HLanguage(2)"), "2");
  EXPECT_EQ(GetCurrentLanguage(), 2);
  // Put back by hand, because the next test expects language 1 at its end without setting it.
  SetCurrentLanguage(1);
  // Both low bits start set to show that HComplex owns bit 0 alone: HComplex(0) turns 0x3 into
  // 0x2, and the bare name then reads 0 although the field is not zero.
  calc->calcData.ComplexBitField = 0x3;
  EXPECT_EQ(CasResult("HComplex(0)"), "0");
  EXPECT_EQ(calc->calcData.ComplexBitField, 0x2u);
  EXPECT_EQ(CasResult("HComplex"), "0");
  EXPECT_EQ(CasResult("HComplex(1)"), "1");
  EXPECT_EQ(CasResult("HComplex"), "1");
}

TEST_F(CasModes, OutOfRangeValuesAreRefusedAndChangeNothing) {
  calc->calcData.displayMode = 1;
  calc->calcData.displayPrecision = 4;
  calc->calcData.angleMode = 1;
  calc->calcData.ComplexBitField = 0;
  // Each command's own range first, then the setting's (HDigits(12) and HLanguage(0) pass the
  // first and fail the second).
  const struct {
    const char *text;
  } cases[] = {{"HFormat(99)"},    {"HFormat(-2)"},  {"HDigits(12)"},  {"HAngle(7)"},     {"HAngle(3)"},
               {"HLanguage(999)"}, {"HLanguage(0)"}, {"HLanguage(3)"}, {"HAngle(0.5)"},   {"HAngle(x)"},
               {"HComplex(2)"},    {"HDigits(-1)"},  {"HAngle(-1.5)"}, {"HDigits(1e300)"}};
  // The values are checked once, after the loop, so a single store by any case shows up there.
  // HAngle(0.5) cut down to 0, for example, would change the angleMode of 1.
  for (const auto &c : cases) EXPECT_EQ(CasResult(c.text), "error") << c.text;
  EXPECT_EQ(calc->calcData.displayMode, 1u);
  EXPECT_EQ(calc->calcData.displayPrecision, 4u);
  EXPECT_EQ(calc->calcData.angleMode, 1u);
  EXPECT_EQ(calc->calcData.ComplexBitField, 0u);
  EXPECT_EQ(GetCurrentLanguage(), 1);
}

TEST_F(CasModes, AngleModeReachesTheEngine) {
  EXPECT_EQ(CasResult("sin(pi/2)"), "1");
  EXPECT_EQ(CasResult("HAngle(1)"), "1");
  EXPECT_EQ(calc->calcData.angleMode, 1u);
  EXPECT_EQ(CasResult("sin(90)"), "1") << "the engine computes in degrees after the modes were pushed";
  calc->calcData.angleMode = 0;
  // The assignment above changes only the field; this call pushes it to the engine, a step that
  // HAngle(1) did not need.
  calc->UpdateModes();
  EXPECT_EQ(CasResult("sin(pi/2)"), "1");
  // The calculator's own setting row reaches the engine too.
  EXPECT_EQ(langtest::Run(L"2▶HAngle"), L"2");
  // 100 grads are a right angle, so the sine is 1 only in this mode.
  EXPECT_EQ(CasResult("sin(100)"), "1") << "grads";
  EXPECT_EQ(langtest::Run(L"0▶HAngle"), L"0");
}

// Restores the language for the tests that change it.
class CasMessages : public ::testing::Test {
 protected:
  void TearDown() override { SetCurrentLanguage(saved); }
  // Read when googletest constructs the fixture, which it does anew for each test, so it holds the
  // language from before the test body. TearDown also runs after a failed ASSERT.
  long saved = GetCurrentLanguage();
};

TEST_F(CasMessages, TextsByLanguage) {
  const char *key = " Error: Bad Argument Type";
  SetCurrentLanguage(1);
  EXPECT_EQ(gettext(key), key) << "no English text: the message itself";
  SetCurrentLanguage(3);
  EXPECT_STREQ(gettext(key), " Erreur: Type Argument Incorrect");
  SetCurrentLanguage(4);
  EXPECT_STREQ(gettext(key), " Erreur: Type Argument Incorrect") << "German reads the French texts";
  SetCurrentLanguage(2);
  EXPECT_STREQ(gettext(key), " 错误：参数类型错误");
  // A row without a Chinese text shows the message; one from the installed catalog translates.
  EXPECT_STREQ(gettext("Approx or exact mode"), "近似模式或精确模式");
  SetCurrentLanguage(3);
  EXPECT_STREQ(gettext("Apply"), "Appliquer");
  EXPECT_STREQ(gettext("\nParse error line "), "\nErreur grammaticale ligne ");
}

TEST_F(CasMessages, UnknownMessagesComeBackUnchanged) {
  SetCurrentLanguage(3);
  const char *unknown = "no such message here";
  EXPECT_EQ(gettext(unknown), unknown);
  const char *empty = "";
  EXPECT_EQ(gettext(empty), empty);
  const char *none = "Arg";
  EXPECT_EQ(gettext(none), none) << "a row without texts";
}

TEST_F(CasMessages, EngineErrorsInTheCalculatorsLanguage) {
  SetCurrentLanguage(3);
  CasVal v;
  // A failed evaluation still fills v, with an error value that CasIsError recognizes; the message
  // it hands out belongs to the caller, who frees it.
  EXPECT_FALSE(CasEvaluate("rref(5)", v.Out()));
  char *message = nullptr;
  ASSERT_TRUE(CasIsError(v.Get(), &message));
  EXPECT_NE(std::string(message).find("Erreur"), std::string::npos) << message;
  free(message);
}

TEST(CasParse, ErrorPositions) {
  const struct {
    const char *text;
    // Lines and columns count from 1, and columns count characters, not bytes: π takes two bytes
    // in UTF-8, yet the * after "π+" is at column 3. Where the text just ends, as in "1+", the
    // column is that of the last character and token is -1.
    long line, column, token;
  } cases[] = {
      {"1+*2", 1, 3, 1},
      {"1+", 2, 2, -1},
      {"x:=3;\ny:=*4", 2, 4, 1},
      {"π+*2", 1, 3, 1},
  };
  for (const auto &c : cases) {
    TCasValue v;
    long line = 0, column = 0, token = 0;
    EXPECT_FALSE(CasParseAt(c.text, &v, &line, &column, &token)) << c.text;
    EXPECT_EQ(line, c.line) << c.text;
    EXPECT_EQ(column, c.column) << c.text;
    EXPECT_EQ(token, c.token) << c.text;
    // Released after a failed parse too, so CasParseAt must leave v releasable on both paths.
    CasValueRelease(&v);
  }
  TCasValue v;
  long line = 0, column = 0, token = 0;
  // The sum is passed on as parsed, with no evaluation here, and still gives 0.5; x+1 below has no
  // number to give because x stays free.
  ASSERT_TRUE(CasParseAt("1/4+1/4", &v, &line, &column, &token));
  double d = 0;
  EXPECT_TRUE(CasApproximateNumber(&v, &d));
  EXPECT_DOUBLE_EQ(d, 0.5);
  CasValueRelease(&v);
  ASSERT_TRUE(CasParseAt("x+1", &v, &line, &column, &token));
  EXPECT_FALSE(CasApproximateNumber(&v, &d));
  CasValueRelease(&v);
}

}  // namespace
