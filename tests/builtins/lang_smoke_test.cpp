// Whole expressions through the parser, the evaluator and the built-in table.
#include <gtest/gtest.h>

#include "tests/builtins/lang_programs.h"
#include "tests/builtins/lang_test_util.h"

namespace {

TEST(LanguageText, ExpressionsComputeThroughTheTable) {
  for (const langtest::Case &c : langtest::ExpressionsComputeThroughTheTable)
    EXPECT_EQ(langtest::Run(c.text), c.printed) << c.text;
}

}  // namespace
