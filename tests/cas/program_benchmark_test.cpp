// The CAS engine's program of the program benchmark compiles in the calculator's syntax and sums,
// so that the benchmark measures the loop rather than reporting a compile error.
#include <gtest/gtest.h>

#include "bench/cas_sum_program.h"
#include "tests/support/cas_values.h"

namespace {

TEST(CasSumProgram, CompilesAndSumsOneToN) {
  ASSERT_NE(CasResult(kCasSumDefinition), "error");
  EXPECT_EQ(CasResult("zqsum(100)"), "5050");
  EXPECT_EQ(CasResult("zqsum(0)"), "0");
}

}  // namespace
