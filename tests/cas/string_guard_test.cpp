// The engine repeats a string a product takes with a whole number, whatever the length asked; past
// a length it gives its size error, as a product of a string and a count of billions asked for
// gigabytes.
#include <gtest/gtest.h>

#include "tests/support/cas_values.h"

namespace {

TEST(CasStrings, ProductsOfStringsStopAtTheirLength) {
  const struct {
    const char *text;
    const char *result;
  } cases[] = {
      {"\"ab\"*3", "\"ababab\""},        {"3*\"ab\"", "\"ababab\""},       {"\"ab\"+\"cd\"", "\"abcd\""},
      {"size(\"ab\"*100000)", "200000"}, {"\"ab\"*1000000", "error"},      {"1000000*\"ab\"", "error"},
      {"\"ab\"*10^12", "error"},         {"[\"ab\",\"c\"]*10^9", "error"},
  };
  for (const auto &c : cases) EXPECT_EQ(CasResult(c.text), c.result) << c.text;
}

}  // namespace
