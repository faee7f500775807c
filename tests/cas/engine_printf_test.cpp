// The engine's number printer my_sprintf is the calculator's formatted-print engine: the engine's
// calls reach the program's definition, and its integers print right.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include "tests/support/cas_values.h"

namespace {

TEST(EnginePrintf, TheEnginesPrinterIsTheCalculators) {
  // The name as the engine's calls find it through the dynamic linker.
  using TPrinter = int (*)(char *, const char *, ...);
  auto printer = reinterpret_cast<TPrinter>(dlsym(RTLD_DEFAULT, "_Z10my_sprintfPcPKcz"));
  ASSERT_NE(printer, nullptr);
  char buffer[64];
  printer(buffer, "%.20f", 1.0 / 3.0);
  // The calculator's engine writes 16 significant digits and then zeros; the C library does not.
  EXPECT_STREQ(buffer, "0.33333333333333330000");
  printer(buffer, "%d|%x|%o", -42, 255, 8);
  EXPECT_STREQ(buffer, "-42|ff|10");
}

TEST(EnginePrintf, IntegersPrint) {
  for (const char *n : {"0", "-12345", "2147483647", "-2147483647", "1180591620717411303424"})
    EXPECT_EQ(CasResult(n), n);
}

}  // namespace
