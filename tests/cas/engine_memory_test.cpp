// The engine allocates in proportion to the counts it is given; past the bound of what an
// evaluation may hold, the evaluation ends with the calculator's insufficient-memory error, the
// engine's state is as after any of its errors, and the next evaluation runs.
#include <gtest/gtest.h>

#include "tests/support/cas_values.h"

namespace {

constexpr char kInsufficientMemory[] = "\"Insufficient memory\"";

// At once (a list of a billion elements) and bit by bit (a hundred thousand rows of as many).
TEST(CasMemory, CountsPastTheBoundEndWithInsufficientMemory) {
  for (const char *text : {"seq(1,10^9)", "1$(2*10^8)", "makemat(1,10^5,10^5)", "graph(10^9)", "hilbert(10^9)",
                           "randperm(10^9)", "range(10^9)"}) {
    CasVal v;
    EXPECT_FALSE(CasEvaluate(text, v.Out())) << text;
    EXPECT_EQ(EngineText(v), kInsufficientMemory) << text;
    EXPECT_EQ(CasResult("size(seq(1,1000))"), "1000") << text;
  }
}

// The engine's handlers of its errors put a program's local names back.
TEST(CasMemory, AProgramStoppedByTheBoundLeavesNoLocalName) {
  CasVal program;
  ASSERT_TRUE(CasEvaluate("zzmem(n):=BEGIN LOCAL a; a:=7; seq(n,10^9); END", program.Out()));
  CasVal v;
  EXPECT_FALSE(CasEvaluate("zzmem(2)", v.Out()));
  EXPECT_EQ(EngineText(v), kInsufficientMemory);
  EXPECT_EQ(CasResult("a"), "a");
  EXPECT_EQ(CasResult("n"), "n");
  EXPECT_EQ(CasResult("zzmem(2)"), "error");
}

}  // namespace
