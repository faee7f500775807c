// The names the menus ask the CAS about: the calculator's upper-case commands, which the menus
// paste in lower case in CAS entry, and the CAS variables with whether each holds a program.
#include <gtest/gtest.h>

#include <cstdlib>

#include "cas/cas.h"
#include "cas/menu_names.h"
#include "cas/variables.h"
#include "objects/core/casfunctions.h"
#include "runtime/textconv.h"
#include "tests/cas/cas_test_util.h"
#include "tests/support/cas_values.h"

namespace {

TEST(CasMenuNames, EveryUpperCaseRowIsACommandOfTheContext) {
  for (long i = CasFunctionsUpperFirst; i < CasFunctionsUpperEnd; ++i) {
    char *name = UnicodeToUtf8(CasFunctions[i].name);
    CasVal out;
    EXPECT_TRUE(CasIsBuiltinName(name, out.Out())) << name;
    EXPECT_TRUE(CasIsUpperCaseCommand(name)) << name;
    free(name);
  }
}

TEST(CasMenuNames, UpperCaseCommandsIgnoreTheCaseOfTheQuestion) {
  const struct {
    const wchar_t *name;
    bool known;
  } cases[] = {
      {L"POLYROOT", true}, {L"polyroot", true}, {L"PolyRoot", true}, {L"SVL", true}, {L"SVLX", false},
      {L"SV", false},      {L"GF", false},      {L"Gamma", false},   {L"", false},   {L"POLYROOTPOLYROOTX", false},
  };
  for (const auto &c : cases) EXPECT_EQ(CasIsUpperCaseCommand(c.name), c.known);
  EXPECT_FALSE(CasIsUpperCaseCommand(static_cast<const char *>(nullptr)));
}

TEST(CasMenuNames, VariablesWithTheirProgramMark) {
  PurgeAllCasVar();
  EXPECT_FALSE(CasHasVariables());
  CasVal v;
  Evaluated("zz1:=3", v);
  Evaluated("ff(x):=x^2", v);
  EXPECT_TRUE(CasHasVariables());
  const std::vector<TCasMenuVariable> vars = CasMenuVariables();
  ASSERT_EQ(vars.size(), 2u);
  EXPECT_EQ(vars[0].name, L"ff");
  EXPECT_TRUE(vars[0].program);
  EXPECT_EQ(vars[1].name, L"zz1");
  EXPECT_FALSE(vars[1].program);
  PurgeAllCasVar();
}

}  // namespace
