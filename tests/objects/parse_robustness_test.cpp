// The parser on every prefix of a set of entries, in each grammar and in tolerant mode: a tree
// or an error object comes back, a failure position lies within the text, and nothing leaks.
#include <gtest/gtest.h>

#include <string>

#include "objects/core/object.h"

namespace {

const wchar_t *const Entries[] = {
    L"1+2*3-4/5^6",
    L"-\u221A(X+1)\u00B2!\uE004",
    L"SIN(X)+LOG(2,8)*COS(Y)",
    L"{1,{2,3},[4,5],[[6],[7]]}",
    L"(1,2)+(X,\u2221Y)+2\u222190+(3,\u222145)",
    L"#-1F:-8h+#101b+#12",
    L"\"a\"\"b\\n\"",
    L"5_(km/s^2)*3_m\u25B6_mm",
    L"30°15′36.5″+1.5\u1D073",
    L"NOT X AND Y OR Z XOR W",
    L"'X+1';(Y);X:=2;1\u25B6A",
    L"ABC+2AB",
    L"3 4 + (1,2) {1,2} [1,2] #Fh \"s\" 'X' LOG(2) 5_m",
};

TEST(ParseRobustness, EveryPrefixInEveryMode) {
  const wchar_t **tolerant = reinterpret_cast<const wchar_t **>(~uintptr_t(0));
  for (const wchar_t *entry : Entries) {
    const std::wstring full(entry);
    for (size_t n = 0; n <= full.size(); ++n) {
      const std::wstring text = full.substr(0, n);
      for (int mode = 0; mode < 3; ++mode) {
        const bool rpn = mode == 1;
        const bool single = mode == 2;
        const wchar_t *end = nullptr;
        TZQObj *o = TZQObj::Parse(text.c_str(), &end, nullptr, nullptr, nullptr, rpn, single);
        ASSERT_NE(o, nullptr);
        if (o->IsError()) {
          ASSERT_NE(end, nullptr);
          EXPECT_GE(end, text.c_str());
          EXPECT_LE(end, text.c_str() + text.size());
        } else {
          EXPECT_EQ(end, nullptr);
        }
        o->Delete();
        o = TZQObj::Parse(text.c_str(), tolerant, nullptr, nullptr, nullptr, rpn, single);
        ASSERT_NE(o, nullptr);
        o->Delete();
      }
    }
  }
}

TEST(ParseRobustness, ParsesTheWholeEntries) {
  const size_t count = std::size(Entries);
  for (size_t i = 0; i < count; ++i) {
    const bool rpn = i == count - 1;
    const wchar_t *end = nullptr;
    TZQObj *o = TZQObj::Parse(Entries[i], &end, nullptr, nullptr, nullptr, rpn, false);
    EXPECT_FALSE(o->IsError()) << "entry " << i << ": code " << int(o->Error()->Code()) << " at " << (end - Entries[i]);
    o->Delete();
  }
}

}  // namespace
