// Units whose name is also a function's: the engine made the unit of minutes by parsing its name
// inside the parse, which waited for the parse itself, and the calculator hung on "1_min".
#include <gtest/gtest.h>

#include <unistd.h>

#include "tests/support/cas_values.h"

namespace {

// In a child process that an alarm ends if the parse hangs.
TEST(CasUnitNamesDeathTest, MinutesReadAsTheUnit) {
  EXPECT_EXIT(
      {
        alarm(20);
        const bool read = CasResult("1_min") == "1_min" && CasResult("1_(min)") == "1_min" &&
                          CasResult("convert(2_min,_s)") == "120.0_s" && CasResult("convert(1_h,_min)") == "60.0_min" &&
                          CasResult("min(3,2)") == "2";
        _exit(read ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
