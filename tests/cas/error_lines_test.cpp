// The engine's error messages as the calculator shows them: one line, the failing call and the
// reason side by side, whether the entry was made in the CAS view or in a CAS call from Home.
#include <gtest/gtest.h>

#include <string>

#include "tests/cas/cas_view_eval.h"
#include "tests/cas/state_fixture.h"

namespace {

struct TCase {
  const char *entry;
  const char *shown;
};

// Entries whose engine error names the call on a line of its own.
const TCase kCases[] = {
    {"rref(5)", "error: rref(5) Error: Bad Argument Value"},
    {"rref(5)+1", "error: rref(5) Error: Bad Argument Value"},
    {"factor(", "error: factor(seq[]) Error: Bad Argument Value"},
};

class CasErrorLines : public castest::WithCalc {};

TEST_F(CasErrorLines, TheCasViewShowsTheCallAndTheReasonOnOneLine) {
  for (const TCase &c : kCases) EXPECT_EQ(CasViewResult(c.entry), c.shown) << c.entry;
}

TEST_F(CasErrorLines, ACasCallFromHomeGivesTheSameOneLineMessage) {
  for (const TCase &c : kCases) {
    const std::string text = std::string("CAS(\"") + c.entry + "\")";
    const std::wstring shown = langtest::Run(std::wstring(text.begin(), text.end()).c_str());
    const std::string message = std::string(c.shown).substr(7);
    EXPECT_EQ(shown, L"\"" + std::wstring(message.begin(), message.end()) + L"\"") << c.entry;
  }
}

// A message that comes on one line stays as it is.
TEST_F(CasErrorLines, AMessageOnOneLineIsKept) {
  EXPECT_EQ(CasViewResult("[[1,2],[3,4]]*[1,2,3]"), "error: dotvecteur Error: Invalid dimension");
}

}  // namespace
