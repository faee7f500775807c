// The engine's parser and its archive reader, which parses texts of its own, under the numeric
// locale a desktop program starts with: the engine's lexer switches the numeric locale to "C" and
// back to a saved name, which that switch has freed unless the locale is "C" already. Each case runs in a child process
// that sets the host's locale first.
#include <gtest/gtest.h>

#include <clocale>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "cas/cas.h"
#include "cas/parse_link.h"
#include "tests/support/cas_values.h"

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

// The calculator's state files hold engine archives whose reader parses texts of their own: read
// at the start, before anything was parsed, under the numeric locale the desktop program set.
bool RestoreArchives(const char *, TCasValue *out) {
  const char *texts[] = {"table(1=1.5)", "f(x)+sin(y)", "x->x^2+1", "\"text\"", "[1.5,2/3]"};
  std::vector<std::vector<unsigned char>> archives;
  for (const char *text : texts) {
    CasVal parsed, value;
    if (!CasParseText(text, parsed.Out())) return false;
    CasEvaluateValue(parsed.Get(), value.Out());
    archives.emplace_back();
    if (!ArchiveBytes(value.Get(), archives.back())) return false;
  }
  if (std::setlocale(LC_NUMERIC, "C.UTF-8") == nullptr) std::setlocale(LC_NUMERIC, "C.utf8");
  for (const auto &bytes : archives) {
    struct TCursor {
      const unsigned char *next, *end;
    } cursor{bytes.data(), bytes.data() + bytes.size()};
    const auto read = [](void *to, unsigned long size, unsigned long count, void *stream) -> unsigned long {
      auto &c = *static_cast<TCursor *>(stream);
      const unsigned long whole = size == 0 ? 0 : std::min<unsigned long>(count, (c.end - c.next) / size);
      std::memcpy(to, c.next, whole * size);
      c.next += whole * size;
      return whole;
    };
    CasValueRelease(out);
    if (!CasArchiveRestore(read, &cursor, out)) return false;
  }
  return true;
}

TEST(EngineLocaleDeathTest, ParsingUnderTheHostsNumericLocaleReadsNoFreedMemory) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ParseUnderHostLocale(ParseText), testing::ExitedWithCode(0), "");
  EXPECT_EXIT(ParseUnderHostLocale(ParseWithPlace), testing::ExitedWithCode(0), "");
  EXPECT_EXIT(ParseUnderHostLocale(RestoreArchives), testing::ExitedWithCode(0), "");
}

}  // namespace
