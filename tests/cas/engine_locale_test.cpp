// The engine's parser under the numeric locale a desktop program starts with: its lexer switches
// the numeric locale to "C" and back to a saved name, which that switch has freed unless the
// locale is "C" already. Each case runs in a child process that sets the host's locale first.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "cas/cas.h"
#include "cas/parse_link.h"

namespace {

void ParseUnderHostLocale(bool (*parse)(const char *, TCasValue *)) {
  if (std::setlocale(LC_NUMERIC, "C.UTF-8") == nullptr && std::setlocale(LC_NUMERIC, "C.utf8") == nullptr)
    std::_Exit(0);  // no such locale here: nothing to show
  TCasValue value{};
  const bool parsed = parse("1.5+2.25", &value);
  CasValueRelease(&value);
  std::_Exit(parsed ? 0 : 3);
}

bool ParseText(const char *text, TCasValue *out) { return CasParseText(text, out); }

bool ParseWithPlace(const char *text, TCasValue *out) {
  long line = 0, column = 0, length = 0;
  return CasParseAt(text, out, &line, &column, &length);
}

TEST(EngineLocaleDeathTest, ParsingUnderTheHostsNumericLocaleReadsNoFreedMemory) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ParseUnderHostLocale(ParseText), testing::ExitedWithCode(0), "");
  EXPECT_EXIT(ParseUnderHostLocale(ParseWithPlace), testing::ExitedWithCode(0), "");
}

}  // namespace
