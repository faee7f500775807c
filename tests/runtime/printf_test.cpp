// The narrow formatted printing.
#include "runtime/printf.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

// Formats through the bounded entry and through the allocating one; both must agree, and the
// returned count must be the text's length.
template <typename... A>
std::string F(const char *format, A... args) {
  char buffer[1024];
  memset(buffer, '#', sizeof buffer);
  const int n = firsnprintf(buffer, sizeof buffer, format, args...);
  EXPECT_EQ(static_cast<size_t>(n), strlen(buffer));
  char *heap = firmprintf(format, args...);
  EXPECT_NE(heap, nullptr);
  if (heap) {
    EXPECT_STREQ(heap, buffer);
    free(heap);
  }
  return buffer;
}

TEST(FirPrintf, IntegersWithFlagsWidthsAndPrecisions) {
  EXPECT_EQ(F("%05d", -42), "-0042");
  EXPECT_EQ(F("%-6d|", 42), "42    |");
  EXPECT_EQ(F("%-06d|", 42), "42    |");
  EXPECT_EQ(F("%+d %+d % d", 5, -5, 5), "+5 -5  5");
  EXPECT_EQ(F("%.4d|%6.3d", 7, -7), "0007|  -007");
  EXPECT_EQ(F("%#o %#x %#X %#x", 8, 255, 255, 0), "010 0xff 0XFF 0");
  EXPECT_EQ(F("%o %x %X %u", 8, 255, 255, -1), "10 ff FF 4294967295");
  EXPECT_EQ(F("%d %i", INT_MIN, INT_MAX), "-2147483648 2147483647");
  EXPECT_EQ(F("%lld %ld", LLONG_MIN, LONG_MAX), "-9223372036854775808 9223372036854775807");
  EXPECT_EQ(F("%llu %lx", ULLONG_MAX, 0xABCDEF0123456789UL), "18446744073709551615 abcdef0123456789");
  EXPECT_EQ(F("%p %#p", reinterpret_cast<void *>(0xbeef), reinterpret_cast<void *>(0xbeef)), "BEEF 0xBEEF");
  EXPECT_EQ(F("%*d|%-*d|%*d", 4, 7, 3, 7, -3, 7), "   7|7  |7  ");
  EXPECT_EQ(F("%.*d", -3, 5), "005");
  EXPECT_EQ(F("%.70d", 1), std::string(69, '0') + "1");
}

TEST(FirPrintf, FixedExponentialAndGeneralForms) {
  EXPECT_EQ(F("%5.2f", 3.14159), " 3.14");
  EXPECT_EQ(F("%f %.0f %.1f", 2.5, 2.5, 0.05), "2.500000 3 0.1");
  EXPECT_EQ(F("%08.3f|%-8.2f|%+.1f", -3.14159, 3.14159, 2.0), "-003.142|3.14    |+2.0");
  EXPECT_EQ(F("%.20f", 1.0 / 3), "0.33333333333333330000");
  EXPECT_EQ(F("%.20f", 0.1), "0.10000000000000000000");
  EXPECT_EQ(F("%!.30f", 1.0 / 3), "0.33333333333333331482961625");
  EXPECT_EQ(F("%!f %!f %!.0f %!e", 2.5, 2.0, 2.0, 1500.0), "2.5 2.0 2.0 1.5e+03");
  EXPECT_EQ(F("%e %.3E %.0e", 1234.5678, 0.00012345, 9.6), "1.234568e+03 1.234E-04 1e+01");
  EXPECT_EQ(F("%e %e", 1e300, 1e-300), "1.000000e+300 1.000000e-300");
  EXPECT_EQ(F("%.3e %f", 0.0, -0.0), "0.000e+00 0.000000");
  EXPECT_EQ(F("%g %g %g", 100000.0, 1000000.0, 0.0001234), "100000 1e+06 0.0001234");
  EXPECT_EQ(F("%g %G %g", 0.00001234, 1.5e-10, DBL_MAX), "1.234e-05 1.5E-10 1.79769e+308");
  EXPECT_EQ(F("%#g %#g %.3g", 1000000.0, 100000.0, 2.0), "1.00000e+06 100000. 2");
  EXPECT_EQ(F("%.0g %.1g", 25.0, 0.25), "3e+01 0.3");
}

TEST(FirPrintf, InfinityAndNotANumber) {
  const double inf = INFINITY, nan = NAN;
  EXPECT_EQ(F("%e|%E|%+f|%f|%G", inf, inf, inf, -inf, -inf), "inf|INF|+inf|-inf|-INF");
  EXPECT_EQ(F("%f|%F|%+g|%5f|%-5f|%05f", nan, nan, nan, inf, inf, inf), "nan|NAN|nan|  inf|inf  |  inf");
}

TEST(FirPrintf, HexadecimalFloatingPoint) {
  EXPECT_EQ(F("%a %.0a %A", 1.0, 2.0, -0.5), "0x1.000000p+0 0x1p+1 -0X1.000000P-1");
  // At most twelve fraction digits, cut rather than rounded.
  EXPECT_EQ(F("%.3a %.13a", 1.1, 1.1), "0x1.199p+0 0x1.199999999999p+0");
  EXPECT_EQ(F("%a %.12a", 0.0, std::ldexp(1.0, -1070)), "0x0.000000p+0 0x0.000000000001p-1022");
  EXPECT_EQ(F("%a", std::ldexp(1.0, -1022)), "0x1.000000p-1022");
  EXPECT_EQ(F("%a|%.1a|%.2a|%.3a|%.0a", NAN, NAN, NAN, NAN, NAN),
            "0x1.#IND00p+0|0x1.$p+0|0x1.#Jp+0|0x1.#IOp+0|0x1.#INDp+0");
  EXPECT_EQ(F("%A|%+a", INFINITY, INFINITY), "0X1.#inf00P+0|+0x1.#INF00p+0");
}

TEST(FirPrintf, CharactersStringsAndEscapes) {
  EXPECT_EQ(F("%5c|%.3c|%.0c|%-3c|", 'x', 'x', 'x', 'x'), "    x|xxx||x  |");
  EXPECT_EQ(F("%.150c", 'y'), std::string(150, 'y'));
  EXPECT_EQ(F("%s|%.2s|%-5s|%5s", "abc", "abcdef", "ab", static_cast<const char *>(nullptr)), "abc|ab|ab   |     ");
  EXPECT_EQ(F("%q|%Q|%Q|%q|%w", "it's", static_cast<const char *>(nullptr), "abc", static_cast<const char *>(nullptr),
              "say \"x\""),
            "it''s|NULL|'abc'|(NULL)|say \"\"x\"\"");
  EXPECT_EQ(F("%.2q|%Q", "a'b", "'"), "a''|''''");
  const std::string quotes(60, '\'');
  EXPECT_EQ(F("%q", quotes.c_str()), std::string(120, '\''));
}

TEST(FirPrintf, FreesTheStringOfZ) {
  char *text = strdup("owned");
  char buffer[16];
  EXPECT_EQ(firsnprintf(buffer, sizeof buffer, "<%z>", text), 7);
  EXPECT_STREQ(buffer, "<owned>");
  EXPECT_EQ(firsnprintf(buffer, sizeof buffer, "<%z>", static_cast<char *>(nullptr)), 2);
}

TEST(FirPrintf, PercentCountsAndUnknownLetters) {
  EXPECT_EQ(F("100%"), "100%");
  EXPECT_EQ(F("a%%b"), "a%b");
  EXPECT_EQ(F("a%yb%d", 5), "a");
  EXPECT_EQ(F("%hd and more", 5), "");
  int count = -1;
  EXPECT_EQ(F("ab%ncd", &count), "abcd");
  EXPECT_EQ(count, 2);
  EXPECT_EQ(F(nullptr), "");
}

TEST(FirPrintf, BoundedOutputCountsTheWholeText) {
  char buffer[8];
  memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(firsnprintf(buffer, 4, "%d", 12345), 5);
  EXPECT_STREQ(buffer, "123");
  EXPECT_EQ(buffer[4], '#');
  EXPECT_EQ(firsnprintf(buffer, 0, "%d", 12345), 0);
  EXPECT_EQ(buffer[0], '1');
  EXPECT_EQ(firsnprintf(buffer, 1, "%s", "abc"), 3);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(firsprintf(buffer, "%s-%d", "a", 7), 3);
  EXPECT_STREQ(buffer, "a-7");
}

TEST(FirPrintf, AllocatingEntries) {
  char *text = firmprintf("%300d|", 1);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(strlen(text), 301u);
  EXPECT_EQ(text[299], '1');
  free(text);
  char *out = nullptr;
  EXPECT_EQ(firasprintf(&out, "%s=%d", "n", 42), 4);
  ASSERT_NE(out, nullptr);
  EXPECT_STREQ(out, "n=42");
  free(out);
  EXPECT_EQ(firasprintf(nullptr, "%d", 123), 3);
}

TEST(StrAccum, CountsEverythingAndFailsCleanly) {
  char base[8];
  StrAccum fixed;
  firStrAccumInit(&fixed, base, sizeof base, 0);
  fixed.growable = 0;
  firStrAccumAppend(&fixed, "abcdef", -1);
  firStrAccumAppend(&fixed, "ghij", 4);
  firStrAccumAppend(&fixed, nullptr, 3);
  EXPECT_EQ(fixed.count, 13);
  EXPECT_TRUE(fixed.tooBig);
  EXPECT_STREQ(firStrAccumFinish(&fixed), "abcdefg");

  StrAccum capped;
  firStrAccumInit(&capped, base, sizeof base, 16);
  firStrAccumAppend(&capped, "0123456789", -1);
  EXPECT_NE(capped.text, base);  // grown past the base
  EXPECT_EQ(capped.allocated, 11u);
  firStrAccumAppend(&capped, "0123456789", -1);
  EXPECT_TRUE(capped.tooBig);
  EXPECT_EQ(capped.text, nullptr);
  EXPECT_EQ(capped.count, 20);
  EXPECT_EQ(firStrAccumFinish(&capped), nullptr);

  StrAccum spaces;
  firStrAccumInit(&spaces, base, sizeof base, 1000);
  firAppendSpace(&spaces, 70);
  char *text = firStrAccumFinish(&spaces);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::string(text), std::string(70, ' '));
  firStrAccumReset(&spaces);
  EXPECT_EQ(spaces.text, nullptr);
  EXPECT_EQ(firStrlen30(nullptr), 0);
}

// The C library is the oracle for the conversions the two share: random integers with flags,
// widths and precisions, and fixed, exponential and general forms of random doubles with fewer than
// sixteen significant digits shown.
TEST(FirPrintf, AgreesWithTheCLibraryOnSharedConversions) {
  std::mt19937_64 rng(99);
  const char *intLetters = "diuoxX";
  const char *floatLetters = "feEgG";
  for (int trial = 0; trial < 3000; ++trial) {
    std::string format = "%";
    const unsigned flags = static_cast<unsigned>(rng());
    if (flags & 1) format += '-';
    if (flags & 2) format += '+';
    if (flags & 4) format += ' ';
    const bool precision = flags & 8;
    if ((flags & 16) && !precision) format += '0';
    format += std::to_string(rng() % 24);
    const bool isFloat = trial % 2;
    if (precision) format += "." + std::to_string(1 + rng() % (isFloat ? 8 : 20));
    char expected[256], actual[256];
    if (isFloat) {
      format += floatLetters[rng() % 5];
      // An odd 53-bit significand is never an exact decimal tie at the precisions used.
      const double significand = static_cast<double>((rng() >> 11) | (1ULL << 52) | 1);
      const double value = std::ldexp(flags & 64 ? -significand : significand, -static_cast<int>(rng() % 40) - 33);
      snprintf(expected, sizeof expected, format.c_str(), value);
      firsnprintf(actual, sizeof actual, format.c_str(), value);
    } else {
      const char letter = intLetters[rng() % 6];
      const bool wide = flags & 32;
      format += wide ? "ll" : "";
      format += letter;
      const unsigned long long value = rng() >> (rng() % 64);
      if (wide) {
        snprintf(expected, sizeof expected, format.c_str(), value);
        firsnprintf(actual, sizeof actual, format.c_str(), value);
      } else {
        snprintf(expected, sizeof expected, format.c_str(), static_cast<unsigned>(value));
        firsnprintf(actual, sizeof actual, format.c_str(), static_cast<unsigned>(value));
      }
    }
    ASSERT_STREQ(actual, expected) << format;
  }
}

}  // namespace
