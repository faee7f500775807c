// Bounded formatted printing into wide strings. These tests live with the decimal ones because
// reals print through the number formatter of the decimal library.
#include "runtime/limitedwsprintf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "decimal/convert.h"
#include "decimal/realprinter.h"
#include "decimal/realtext.h"
#include "tests/decimal/zq_test_util.h"

#if defined(__SANITIZE_ADDRESS__)
// The size the address sanitizer's allocator was asked for.
extern "C" size_t __sanitizer_get_allocated_size(const volatile void *p);
#endif

namespace {

using zqtest::Z;

template <typename... A>
std::wstring P(long size, const wchar_t *format, A... args) {
  std::vector<wchar_t> buffer(static_cast<size_t>(size > 0 ? size : 0) + 8, L'#');
  EXPECT_EQ(Limitedwsprintf(buffer.data(), size, format, args...), buffer.data());
  if (size > 0) {
    // Measuring gives the same length as writing.
    const auto measured = reinterpret_cast<uintptr_t>(Limitedwsprintf(nullptr, size, format, args...));
    EXPECT_EQ(measured, wcslen(buffer.data()) * sizeof(wchar_t));
  }
  for (size_t i = static_cast<size_t>(size > 0 ? size : 0); i < buffer.size(); ++i) EXPECT_EQ(buffer[i], L'#') << i;
  return size > 0 ? std::wstring(buffer.data()) : std::wstring();
}

template <typename... A>
std::wstring W(const wchar_t *format, A... args) {
  return P(200, format, args...);
}

// Reals print through the decimal library's printer, as in the running calculator.
const bool PrinterInstalled = (InstallRealPrinter(), true);

TEST(Limitedwsprintf, CutsTheTextAtTheBuffer) {
  EXPECT_EQ(P(4, L"%s", L"abcdef"), L"abc");
  EXPECT_EQ(P(5, L"%d-%d", 12, -3), L"12--");
  EXPECT_EQ(P(1, L"%s", L"abc"), L"");
  EXPECT_EQ(P(0, L"%s", L"abc"), L"");
  EXPECT_EQ(P(3, L"ab%dcd", 12345), L"ab");
  EXPECT_EQ(W(static_cast<const wchar_t *>(nullptr)), L"");
}

TEST(Limitedwsprintf, IntegersAndCharacters) {
  EXPECT_EQ(W(L"%d|%d|%u|%d", -7, LLONG_MIN, ULLONG_MAX, 0), L"-7|-9223372036854775808|18446744073709551615|0");
  EXPECT_EQ(W(L"%d %d %u %d", static_cast<unsigned char>(200), static_cast<short>(-5), -1, true),
            L"200 -5 18446744073709551615 1");
  EXPECT_EQ(W(L"%c%c%%%c", L'a', 0x20AC, L'z'), L"a\u20AC%z");
  EXPECT_EQ(W(L"%c", 0x1F600), (std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}));
  EXPECT_EQ(P(4, L"a%c", 0x1F600), (std::wstring{L'a', wchar_t(0xD83D), wchar_t(0xDE00)}));
  EXPECT_EQ(P(3, L"a%cb", 0x1F600), L"a");  // the pair does not fit: cut before it
}

TEST(Limitedwsprintf, HexadecimalForms) {
  struct {
    const wchar_t *format;
    unsigned long long value;
    const wchar_t *text;
  } const cases[] = {
      {L"%x", 255, L"ff"},
      {L"%x", 0, L"0"},
      {L"%4x", 0x12345, L"2345"},
      {L"%1x", 0x10, L"0"},
      {L"%8x", 0xABCDEF123ULL, L"bcdef123"},
      {L"%04x", 0x1f, L"001f"},
      {L"%08x", 0x12345678, L"12345678"},
      {L"%02x", 0xABC, L"bc"},
      {L"%0x", 0x99, L"0"},
      {L"%4z", 0xBEEF, L"beef"},  // any character from "x" up ends the form
      {L"%9x", 5, L"%9x"},
      {L"%4X", 5, L"%4X"},
      {L"%00x", 5, L"%00x"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.format)));
    EXPECT_EQ(W(c.format, c.value), c.text);
  }
  // A form that is not a conversion takes no argument.
  EXPECT_EQ(W(L"%9x%d", 5), L"%9x5");
  EXPECT_EQ(W(L"%x", -1), L"ffffffffffffffff");
}

TEST(Limitedwsprintf, DumpsWriteWholePairsAndElements) {
  const unsigned char bytes[] = {0x01, 0xAB, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12};
  EXPECT_EQ(W(L"%D", bytes, 2), L"01AB");
  EXPECT_EQ(W(L"%b2", bytes + 2, 1), L"1234 ");
  EXPECT_EQ(W(L"%b", bytes, 3), L"01 AB 34 ");
  EXPECT_EQ(W(L"%b4|", bytes + 4, 1), L"12345678 |");
  EXPECT_EQ(W(L"%b8", bytes, 1), L"123456781234AB01 ");
  EXPECT_EQ(W(L"%D|%b|%s|", nullptr, 3, nullptr, 1, static_cast<const wchar_t *>(nullptr)), L"NULL|NULL||");
  // A byte or an element is never split.
  EXPECT_EQ(P(4, L"%D", bytes, 8), L"01");
  EXPECT_EQ(P(5, L"%D", bytes, 8), L"01AB");
  EXPECT_EQ(P(6, L"%b", bytes, 8), L"01 ");
  EXPECT_EQ(P(7, L"%b", bytes, 8), L"01 AB ");
  EXPECT_EQ(P(6, L"%b2", bytes, 8), L"AB01 ");
  EXPECT_EQ(P(3, L"%D", nullptr, 1), L"NU");
  EXPECT_EQ(W(L"%D", bytes, -1), L"");
}

TEST(Limitedwsprintf, UnknownConversionsPrintThePercentSign) {
  EXPECT_EQ(W(L"%q"), L"%q");
  EXPECT_EQ(W(L"50%"), L"50%");
  EXPECT_EQ(W(L"%X:%%"), L"%X:%");
}

// Reals print through the number formatter with the fixed standard settings.
TEST(Limitedwsprintf, WithoutThePrinterRealsEndTheTextAndDoublesUseFourDigits) {
  RealPrinter = nullptr;
  EXPECT_EQ(W(L"a%hb", Z("1.5")), L"a");
  EXPECT_EQ(W(L"%f %d", 3.14159, 7), L"3.142 7");
  InstallRealPrinter();
}

TEST(Limitedwsprintf, RealsPrintThroughTheNumberFormatter) {
  const CZQPrintData standard;
  for (const char *value : {"3.14159265358979", "-1.5E-7", "123456789012345", "0", "inf", "-inf", "nan"}) {
    SCOPED_TRACE(value);
    const zqreal x = Z(value);
    wchar_t expected[DisplayTextCapacity];
    RealToDisplayText(&x, expected, DisplayTextCapacity, &standard);
    EXPECT_EQ(W(L"<%h>", x), L"<" + std::wstring(expected) + L">");
  }
  EXPECT_EQ(W(L"%h", Z("-1.5E-7")), L"\u22120.00000015");
  EXPECT_EQ(P(3, L"%h", Z("-1.5E-7")), L"\u22120");
  // Doubles keep their first four significant digits, cut rather than rounded.
  EXPECT_EQ(W(L"%f|%f|%f|%f", 3.14159, -1234.56, 2.5e-10, 0.0), L"3.141|\u22121234|0.00000000025|0");
  EXPECT_EQ(W(L"%f|%f", 1.0 / 0.0, 0.0 / 0.0), L"+Inf|NaN");
  EXPECT_EQ(W(L"%f %d", 0.5F, 3), L"0.5 3");
}

TEST(Limitedwsprintf, MeasuresWithANullBuffer) {
  EXPECT_EQ(reinterpret_cast<uintptr_t>(Limitedwsprintf(nullptr, LONG_MAX, L"%s (%d)", L"A", 2)), 5 * sizeof(wchar_t));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(Limitedwsprintf(nullptr, 3, L"%s (%d)", L"A", 2)), 2 * sizeof(wchar_t));
  EXPECT_EQ(Limitedwsprintf(nullptr, 0, L"abc"), nullptr);
}

TEST(Limitedwsprintf, MeasuringAgreesWithWritingAtEverySize) {
  const unsigned char bytes[] = {1, 2, 3, 4, 5, 6, 7, 8};
  for (long size = 1; size < 40; ++size) {
    SCOPED_TRACE(size);
    P(size, L"%D %b2 %b %s", bytes, 8, bytes, 4, bytes, 3, L"tail");
    P(size, L"%h %08x %c", Z("-2.5E-9"), 0x1234, 0x1F600);
  }
}

wchar_t *ThroughAList(wchar_t *buffer, long size, const wchar_t *format, ...) {
  va_list args;
  va_start(args, format);
  wchar_t *result = Limitedwsprintf(buffer, size, format, args);
  va_end(args);
  return result;
}

TEST(Limitedwsprintf, TheListFormTakesSixtyFourBitArguments) {
  wchar_t buffer[32];
  ThroughAList(buffer, 32, L"%d/%s/%h", -5LL, L"x", Z("1.5"));
  EXPECT_EQ(std::wstring(buffer), L"-5/x/1.5");
}

TEST(NewLimitedwsprintf, AllocatesExactly) {
  wchar_t *text = NewLimitedwsprintf(L"%s (%d)", L"A", 2);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::wstring(text), L"A (2)");
#if defined(__SANITIZE_ADDRESS__)
  EXPECT_EQ(__sanitizer_get_allocated_size(text), 6 * sizeof(wchar_t));
#endif
  free(text);
  wchar_t *empty = NewLimitedwsprintf(L"");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty[0], 0);
  free(empty);
}

}  // namespace
