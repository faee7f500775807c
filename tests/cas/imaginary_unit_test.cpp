// The imaginary unit that the calculator's i key types (a character of its own font) in CAS
// entries: in the CAS view, in a CAS call from Home, and in a result copied back to the command line.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "cas/cas.h"
#include "cas/parse_link.h"
#include "tests/cas/state_fixture.h"
#include "tests/support/cas_values.h"

namespace {

class CasImaginaryUnit : public castest::WithCalc {};

// The CAS view's result of a wide entry as its text, "syntax error" when it does not parse.
std::string ViewResult(const std::wstring &entry) {
  CasVal parsed, result;
  if (CasParseWide(CasParseAt, entry.c_str(), parsed.Out(), LONG_MAX) != nullptr) return "syntax error";
  CasEvaluateValue(parsed.Get(), result.Out());
  const CCasPrintScope printing(CasPrintCasView);
  return CalcText(result);
}

struct TCase {
  const wchar_t *entry;
  const char *shown;
};

const TCase kCases[] = {
    {L"3*\uE003", "3*\uE003"},   {L"\uE003^2", "-1"},       {L"(1+\uE003)*(1-\uE003)", "2"},
    {L"2\uE003x", "2*\uE003*x"}, {L"abs(3+4*\uE003)", "5"}, {L"\"\uE003\"", "\"\uE003\""},
    {L"\uE003\uE003", "-1"},
};

TEST_F(CasImaginaryUnit, TheCasViewReadsTheUnitOfTheIKey) {
  for (const TCase &c : kCases) EXPECT_EQ(ViewResult(c.entry), c.shown) << c.shown;
}

TEST_F(CasImaginaryUnit, ACasCallFromHomeReadsIt) {
  EXPECT_EQ(langtest::Run(L"CAS(\"(1+\uE003)*(1-\uE003)\")"), L"2");
  EXPECT_EQ(langtest::Run(L"CAS(\"\uE003^2\")"), L"\u22121");
}

// A syntax error after a unit is placed where it was typed: each case gives the position of the
// character that the cursor goes before.
TEST_F(CasImaginaryUnit, AnErrorAfterTheUnitIsPlacedInTheEntry) {
  const struct {
    const wchar_t *entry;
    long at;
  } cases[] = {
      {L"2+*2", 2},  // without a unit, for comparison
      {L"\uE003+*2", 2},
      {L"3*\uE003+*2", 4},
      {L"\uE003x+*2", 3},
      {L"\"\uE003\"+\uE003+*2", 6},      // a unit inside a string is not rewritten
      {L"\"\\\"\uE003\"+\uE003+*2", 8},  // nor after an escaped quote
      {L"1+\n\uE003+*2", 5},             // on the second line
  };
  for (const auto &c : cases) {
    CasVal parsed;
    const wchar_t *error = CasParseWide(CasParseAt, c.entry, parsed.Out(), LONG_MAX);
    ASSERT_NE(error, nullptr) << Utf8Of(c.entry);
    EXPECT_EQ(error - c.entry, c.at) << Utf8Of(c.entry);
  }
}

// What the CAS view shows as a result reads back as the same value.
TEST_F(CasImaginaryUnit, ACopiedResultReadsBack) {
  for (const wchar_t *entry : {L"sqrt(-4)", L"cfactor(x^2+1)", L"solve(x^2+1=0,x)", L"exp(\uE003*pi/2)"}) {
    CasVal parsed, result, again, evaluated;
    ASSERT_EQ(CasParseWide(CasParseAt, entry, parsed.Out(), LONG_MAX), nullptr);
    CasEvaluateValue(parsed.Get(), result.Out());
    wchar_t *copied = CasToText(result.Get(), true, 3);
    ASSERT_NE(copied, nullptr);
    const std::string text = Utf8Of(copied);
    const bool read = CasParseWide(CasParseAt, copied, again.Out(), LONG_MAX) == nullptr;
    free(copied);
    ASSERT_TRUE(read) << text;
    CasEvaluateValue(again.Get(), evaluated.Out());
    EXPECT_EQ(CalcText(evaluated), CalcText(result)) << text;
  }
}

}  // namespace
