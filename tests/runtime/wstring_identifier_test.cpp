// Extent of calculator identifiers at the start of a text.
#include <gtest/gtest.h>

#include <string>

#include "runtime/identifier.h"

namespace {

struct Case {
  std::wstring text;
  long expected;
};

TEST(Identifier, Extent) {
  const Case cases[] = {
      {L"abc+1", 3},
      {L"X1_y2 z", 5},
      {L"%hidden", 7},
      {L"`quoted`", 7},
      {L"1abc", 0},
      {L"_abc", 0},
      {L"", 0},
      {L"+", 0},
      {std::wstring{0xE003, L'a'}, 1},          // a name character of its own
      {std::wstring{0x03C0}, 1},                // pi alone
      {std::wstring{0x03C0, L'r'}, 1},          // pi then ASCII
      {std::wstring{0x03C0, 0x03B1, L'x'}, 3},  // pi starting a Greek name
      {std::wstring{0x03B1, 0x03B2}, 2},
      {std::wstring{L'x', 0x00B2}, 1},        // squared
      {std::wstring{L'a', 0x2212, L'b'}, 1},  // minus sign
      {std::wstring{L'a', 0x221A}, 1},
      {std::wstring{L'a', 0x2260}, 1},
      {std::wstring{L'a', 0x2264}, 1},
      {std::wstring{L'a', 0x2265}, 1},
      {std::wstring{L'a', 0xE004}, 1},
      {std::wstring{L'a', 0x25B6, L'b'}, 1},  // the store arrow
      {std::wstring{0x25B6, L'b'}, 0},
      {std::wstring{0x00B2, L'b'}, 2},  // only following characters stop at these
      {std::wstring{L'a', 0x00E9, 0x4E2D}, 3},
      {L"a%b", 1},
      {L"a`b", 1},
      {L"Z9.5", 2},
  };
  for (const Case &c : cases) EXPECT_EQ(FindEndOfValidIdentifier(c.text.c_str(), 0), c.expected) << c.text.size();
  EXPECT_EQ(FindEndOfValidIdentifier(nullptr, 0), 0);
}

}  // namespace
