// UTF-8 conversions, text-file decoding and integer parsing.
#include "runtime/textconv.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <climits>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// The default length of -2 stands for the byte count of the string, which leaves -1 free to be
// passed through to Utf8ToUnicode. Each call decodes twice, once into a buffer and once with a
// null output, and both must report the same count.
std::wstring Decode(const std::string &bytes, long length = -2) {
  // One element per byte plus a terminator is enough room, since no UTF-8 sequence yields more
  // units than it has bytes; four bytes give two surrogates. The '#' fill makes a missing
  // terminator show up in the check below.
  std::vector<wchar_t> out(bytes.size() + 1, L'#');
  const long n = Utf8ToUnicode(bytes.c_str(), out.data(), length == -2 ? static_cast<long>(bytes.size()) : length);
  EXPECT_EQ(out[static_cast<size_t>(n)], 0);
  EXPECT_EQ(Utf8ToUnicode(bytes.c_str(), nullptr, length == -2 ? static_cast<long>(bytes.size()) : length), n);
  return std::wstring(out.data(), static_cast<size_t>(n));
}

// Mirrors Decode: the written count must equal the count from the null-output call. A count of -1
// reads the text up to its terminator.
std::string Encode(const std::wstring &text, long count = -1) {
  // Four bytes per wide element is the upper bound, as the longest UTF-8 sequence has four bytes.
  std::vector<char> out(text.size() * 4 + 1, '#');
  const long n = UnicodeToUtf8(text.c_str(), out.data(), count);
  EXPECT_EQ(out[static_cast<size_t>(n)], 0);
  EXPECT_EQ(UnicodeToUtf8(text.c_str(), nullptr, count), n);
  return std::string(out.data(), static_cast<size_t>(n));
}

// A fault ends the decoding without discarding what was decoded before it, so "a\xC3(b" gives "a"
// and a text that starts with a fault gives an empty string.
TEST(Utf8ToUnicode, DecodesWellFormedTextAndStopsAtTheFirstFault) {
  struct {
    const char *name;
    // Some literals are split after a hex escape because \x swallows every hex digit that follows;
    // "\x80" joined to "cd" would be read as one escape.
    std::string bytes;
    // Characters above U+FFFF are expected as surrogate pairs. For U+1F600, subtracting 0x10000
    // leaves 0xF600; its upper bits 0x3D give 0xD83D and its lower ten bits 0x200 give 0xDE00.
    std::wstring text;
  } const cases[] = {
      {"euro sign", "\xE2\x82\xAC", L"\u20AC"},
      {"beyond the basic plane", "\xF0\x9F\x98\x80", {wchar_t(0xD83D), wchar_t(0xDE00)}},
      {"highest code point", "\xF4\x8F\xBF\xBF", {wchar_t(0xDBFF), wchar_t(0xDFFF)}},
      {"two-byte and ASCII", "a\xC3\xA9z", L"a\u00E9z"},
      {"overlong zero", "\xC0\x80", L""},
      {"surrogate", "\xED\xA0\x80", L""},
      {"last before surrogates", "\xED\x9F\xBF", L"\uD7FF"},
      {"overlong three-byte", "\xE0\x9F\xBF", L""},
      {"overlong four-byte", "\xF0\x8F\xBF\xBF", L""},
      {"above U+10FFFF", "\xF4\x90\x80\x80", L""},
      {"five-byte lead", "\xF8\x88\x80\x80\x80", L""},
      {"keeps what came before",
       "ab\xC0\x80"
       "cd",
       L"ab"},
      {"lone trailing byte",
       "a\x80"
       "b",
       L"a"},
      {"bad trailing byte", "a\xC3(b", L"a"},
      {"cut by the end", "a\xE2\x82", L"a"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Decode(c.bytes), c.text);
  }
}

TEST(Utf8WellFormed, AcceptsOnlyWholeWellFormedSequences) {
  struct {
    // The row with a zero byte passes an explicit length of 3, since a string built from the
    // literal alone would end at the zero and hold just "a".
    std::string bytes;
    bool wellFormed;
  } const cases[] = {
      {"", true},
      {"x:=1", true},
      {"a\xC3\xA9z\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF", true},
      {"\xEE\x80\x83", true},           // a private character the engine prints
      {std::string("a\0b", 3), true},   // zero bytes are the text's reader's business
      {"comL.on:\xEC:LL", false},       // a lead byte without its trailing bytes
      {"a\xE2\x82", false},             // cut by the end
      {"\x80", false},                  // a trailing byte alone
      {"\xC0\x80", false},              // overlong
      {"\xED\xA0\x80", false},          // surrogate
      {"\xF4\x90\x80\x80", false},      // above U+10FFFF
      {"\xF8\x88\x80\x80\x80", false},  // five-byte lead
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(Utf8WellFormed(c.bytes.data(), c.bytes.size()), c.wellFormed);
  }
  EXPECT_TRUE(Utf8WellFormed("a\xE2\x82\xAC", 1));  // the length bounds what is checked
  EXPECT_FALSE(Utf8WellFormed("a\xE2\x82\xAC", 3));
}

// Length counts bytes. The euro sign takes three, so a bound of 5 on "abc" plus the sign leaves it
// cut and only the letters come out, while 6 covers it. A length of -1 reads up to the terminator.
TEST(Utf8ToUnicode, LengthBoundsTheInput) {
  EXPECT_EQ(Decode("abc\xE2\x82\xAC", 5), L"abc");  // the euro sign does not lie before the end
  EXPECT_EQ(Decode("abc\xE2\x82\xAC", 6), L"abc\u20AC");
  EXPECT_EQ(Decode("abc\xE2\x82\xAC", -1), L"abc\u20AC");
  EXPECT_EQ(Decode("abc", 0), L"");
  wchar_t out[4] = {L'#', L'#', L'#', L'#'};
  // A null source still gets the output terminated, so a caller may read the buffer without
  // checking the returned count.
  EXPECT_EQ(Utf8ToUnicode(nullptr, out, 3), 0);
  EXPECT_EQ(out[0], 0);
  // The one-argument form returns null for null and for empty input alike, so its result does not
  // tell the two apart. Otherwise the caller owns the text and releases it with free.
  EXPECT_EQ(Utf8ToUnicode(nullptr), nullptr);
  EXPECT_EQ(Utf8ToUnicode(""), nullptr);
  wchar_t *text = Utf8ToUnicode("x\xF0\x9F\x98\x80");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::wstring(text), (std::wstring{L'x', wchar_t(0xD83D), wchar_t(0xDE00)}));
  free(text);
}

// The encoder accepts more than the decoder: a lone low surrogate, or a high one before an
// ordinary letter, becomes a three-byte sequence that Utf8ToUnicode refuses. A high surrogate with
// nothing after it produces no bytes, and values outside 0 to 0x10FFFF become U+FFFD.
TEST(UnicodeToUtf8, JoinsPairsAndEncodesEverythingElse) {
  struct {
    const char *name;
    std::wstring text;
    // Counts wide elements, not bytes or characters. A count of 1 over a pair leaves only the high
    // half, which then behaves like one at the end of the text.
    long count;
    std::string bytes;
  } const cases[] = {
      {"pair", {wchar_t(0xD83D), wchar_t(0xDE00)}, -1, "\xF0\x9F\x98\x80"},
      {"lone low surrogate", {wchar_t(0xDC00)}, -1, "\xED\xB0\x80"},
      {"high surrogate before a letter",
       {wchar_t(0xD83D), L'A'},
       -1,
       "\xED\xA0\xBD"
       "A"},
      {"high surrogate at the end", {L'A', wchar_t(0xD83D)}, -1, "A"},
      {"pair cut by the count", {wchar_t(0xD83D), wchar_t(0xDE00)}, 1, ""},
      {"beyond the range", {wchar_t(0x110000)}, -1, "\xEF\xBF\xBD"},
      {"negative value", {wchar_t(-5)}, -1, "\xEF\xBF\xBD"},
      {"plain code point above U+FFFF", {wchar_t(0x1F600)}, -1, "\xF0\x9F\x98\x80"},
      {"widths", L"A\u00E9\u20AC", -1, "A\xC3\xA9\xE2\x82\xAC"},
      {"count", L"abcdef", 3, "abc"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Encode(c.text, c.count), c.bytes);
  }
  EXPECT_EQ(UnicodeToUtf8(nullptr), nullptr);
  EXPECT_EQ(UnicodeToUtf8(L""), nullptr);
  char *text = UnicodeToUtf8(L"\u00E9t\u00E9");
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "\xC3\xA9t\xC3\xA9");
  free(text);
}

// The C library's converter from UTF-32 is the oracle for random text; surrogate pairs on the
// wide side stand for the characters above U+FFFF.
TEST(UnicodeToUtf8, AgreesWithTheLibraryConverterAndRoundTrips) {
  // Naming the byte order lets iconv read the char32_t memory as it lies on a little-endian
  // machine, with no byte order mark involved.
  iconv_t cd = iconv_open("UTF-8", "UTF-32LE");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  // The fixed seed repeats the same texts on each run, so a failing trial can be reproduced.
  std::mt19937 rng(1234);
  // Chooses the encoded width, one to four bytes, with equal chance. Drawing evenly from the whole
  // code range would give four-byte characters nearly every time.
  std::uniform_int_distribution<int> plane(0, 3);
  for (int trial = 0; trial < 400; ++trial) {
    std::vector<char32_t> points;
    std::wstring wide;
    for (int i = 0; i < 12; ++i) {
      char32_t c;
      switch (plane(rng)) {
        case 0:
          // Starts at 1 because Encode is called without a count below and would end the text at a
          // zero.
          c = std::uniform_int_distribution<char32_t>(1, 0x7F)(rng);
          break;
        case 1:
          c = std::uniform_int_distribution<char32_t>(0x80, 0x7FF)(rng);
          break;
        case 2:
          // Stops at 0xD7FF to keep surrogates out, which are not valid characters for the
          // converter.
          c = std::uniform_int_distribution<char32_t>(0x800, 0xD7FF)(rng);
          break;
        default:
          c = std::uniform_int_distribution<char32_t>(0x10000, 0x10FFFF)(rng);
          break;
      }
      points.push_back(c);
      if (c >= 0x10000) {
        // For the top code point 0x10FFFF the remainder is 0xFFFFF, which splits into 0x3FF and
        // 0x3FF and gives the pair 0xDBFF, 0xDFFF.
        wide += wchar_t(0xD800 + ((c - 0x10000) >> 10));
        wide += wchar_t(0xDC00 + ((c - 0x10000) & 0x3FF));
      } else {
        wide += wchar_t(c);
      }
    }
    // Twelve characters of at most four bytes need 48 bytes, well within this buffer.
    char expected[128];
    // iconv advances both pointers and lowers both counts, so they are set up afresh for each
    // trial, and the distance from expected to out is the number of bytes written.
    char *in = reinterpret_cast<char *>(points.data());
    size_t inLeft = points.size() * 4, outLeft = sizeof expected;
    char *out = expected;
    ASSERT_NE(iconv(cd, &in, &inLeft, &out, &outLeft), size_t(-1));
    const std::string bytes(expected, static_cast<size_t>(out - expected));
    ASSERT_EQ(Encode(wide), bytes);
    ASSERT_EQ(Decode(bytes), wide);
  }
  iconv_close(cd);
}

// Takes the bytes by value because byteDataFromFileToString may rewrite its input. A null result
// becomes a visible text so that it can stand in the table of expected strings.
std::wstring FromFile(std::vector<unsigned char> bytes) {
  wchar_t *text = byteDataFromFileToString(bytes.data(), static_cast<long>(bytes.size()));
  if (!text) return L"<null>";
  std::wstring s(text);
  free(text);
  return s;
}

// The eleven-byte row without a mark gives "ABCDE": the pairs are read as UTF-16LE and the odd 'F'
// is ignored, whereas UTF-8 would have kept it. Ten bytes of the same pattern go through UTF-8,
// where dropping the zero bytes yields the same letters. Of the three marks, only the big-endian
// one stays in the text.
TEST(ByteDataFromFileToString, SniffsTheEncoding) {
  using B = std::vector<unsigned char>;
  struct {
    const char *name;
    B bytes;
    std::wstring text;
  } const cases[] = {
      {"UTF-16LE mark dropped", B{0xFF, 0xFE, 'A', 0, 'B', 0}, L"AB"},
      {"UTF-16LE odd last byte ignored", B{0xFF, 0xFE, 'A', 0, 'B'}, L"A"},
      {"UTF-16LE zero units dropped", B{0xFF, 0xFE, 'A', 0, 0, 0, 'B', 0}, L"AB"},
      {"UTF-16LE pair kept", B{0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE}, {wchar_t(0xD83D), wchar_t(0xDE00)}},
      {"UTF-16BE mark kept", B{0xFE, 0xFF, 0, 'A', 0x20, 0xAC}, L"\uFEFFA\u20AC"},
      {"UTF-16LE without a mark", B{'A', 0, 'B', 0, 'C', 0, 'D', 0, 'E', 0, 'F'}, L"ABCDE"},
      {"ten bytes are UTF-8", B{'A', 0, 'B', 0, 'C', 0, 'D', 0, 'E', 0}, L"ABCDE"},
      {"UTF-8 mark dropped", B{0xEF, 0xBB, 0xBF, 'h', 0xC3, 0xA9}, L"h\u00E9"},
      {"UTF-8 stops at a fault", B{'o', 'k', 0xC0, 0x80, 'x'}, L"ok"},
      {"two bytes", B{'h', 'i'}, L"hi"},
      {"one byte", B{'h'}, L"<null>"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FromFile(c.bytes), c.text);
  }
}

// The zero bytes are squeezed out inside the caller's own buffer, so the input must be writable
// and its contents change: a, 0, b, 0, c begins with "abc" afterwards.
TEST(ByteDataFromFileToString, RemovesZeroBytesOfUtf8InPlace) {
  unsigned char bytes[] = {'a', 0, 'b', 0, 'c'};
  wchar_t *text = byteDataFromFileToString(bytes, 5);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::wstring(text), L"abc");
  EXPECT_EQ(std::string(reinterpret_cast<char *>(bytes), 3), "abc");
  free(text);
  EXPECT_EQ(byteDataFromFileToString(nullptr, 10), nullptr);
}

struct IntCase {
  const wchar_t *text;
  // Bits, as the rows show them: 2 accepts text left after the number, 4 reads hexadecimal without
  // a prefix, and 8 refuses a minus sign. With 1 or 2, a negative number below a minimum of 0
  // succeeds with value 0 and an unmoved cursor.
  unsigned flags;
  // Both ends are inclusive: 255 passes with a maximum of 255.
  long minimum, maximum;
  bool ok;
  long value;  // the value after the call (77 when unchanged)
  long stop;   // where the cursor stops, and the failure position when the parse fails
};

// Overflow is reported at the digit that would leave the range: "300" with a maximum of 255 stops
// at offset 2, after 30. Sixteen hexadecimal digits fill all 64 bits and are taken as a bit
// pattern, so sixteen F digits give -1; a seventeenth digit fails. Empty text succeeds with 0.
TEST(Wtoiinc, ParsesWithinTheRangeAndReportsWhereItStopped) {
  const IntCase cases[] = {
      {L"12ab", 2, LONG_MIN, LONG_MAX, true, 12, 2},
      {L"12ab", 0, LONG_MIN, LONG_MAX, false, 77, 2},
      {L"12", 0, LONG_MIN, LONG_MAX, true, 12, 2},
      {L"-5", 0, 0, 100, false, 77, 0},
      {L"-5", 1, 0, 100, true, 0, 0},
      {L"-5", 2, 0, 100, true, 0, 0},
      {L"-5", 0, -10, 10, true, -5, 2},
      {L"-5", 8, -10, 10, false, 77, 0},
      {L"", 0, 0, 10, true, 0, 0},
      {L"x", 0, 0, 10, false, 77, 0},
      {L"$1F", 0, LONG_MIN, LONG_MAX, true, 31, 3},
      {L"0x1f", 0, LONG_MIN, LONG_MAX, true, 31, 4},
      {L"-0x10", 0, LONG_MIN, LONG_MAX, true, -16, 5},
      {L"1f", 4, LONG_MIN, LONG_MAX, true, 31, 2},
      {L"1f", 0, LONG_MIN, LONG_MAX, false, 77, 1},
      {L"300", 0, 0, 255, false, 77, 2},
      {L"255", 0, 0, 255, true, 255, 3},
      {L"9223372036854775807", 0, LONG_MIN, LONG_MAX, true, LONG_MAX, 19},
      {L"9223372036854775808", 0, LONG_MIN, LONG_MAX, false, 77, 18},
      {L"-9223372036854775808", 0, LONG_MIN, LONG_MAX, true, LONG_MIN, 20},
      {L"99999999999999999999999", 0, LONG_MIN, LONG_MAX, false, 77, 18},
      {L"$FFFFFFFFFFFFFFFF", 0, LONG_MIN, LONG_MAX, true, -1, 17},
      {L"$10000000000000000", 0, LONG_MIN, LONG_MAX, false, 77, 17},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "text " << testing::PrintToString(std::wstring(c.text)) << " flags " << c.flags);
    const wchar_t *cursor = c.text;
    // A preset that no row parses to, which shows that a failed parse leaves the variable alone.
    long value = 77;
    // The cursor is advanced by the call itself. The result is null on success, and on failure
    // points to the same place as the cursor.
    const wchar_t *failure = wtoiinc<long>(cursor, value, 0, c.flags, c.minimum, c.maximum);
    EXPECT_EQ(failure == nullptr, c.ok);
    if (failure) {
      EXPECT_EQ(failure - c.text, c.stop);
    }
    EXPECT_EQ(cursor - c.text, c.stop);
    EXPECT_EQ(value, c.value);
  }
}

}  // namespace
