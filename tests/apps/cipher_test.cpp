/*
 * Checks the MD5 digest against known results, then the XXTEA cipher in two forms: on 32-bit words
 * in place, and on wide text, where each call returns a new string that the caller frees, or null
 * for input it cannot use.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <string>

#include "runtime/cipher.h"

namespace {

// Writes the high four bits of each byte first, so 0xd4 becomes "d4".
std::string Hex(const unsigned char *b, int n) {
  static const char digits[] = "0123456789abcdef";
  std::string s;
  for (int i = 0; i < n; ++i) {
    s += digits[b[i] >> 4];
    s += digits[b[i] & 15];
  }
  return s;
}

TEST(Cipher, Md5OfPublishedInputs) {
  unsigned char out[16];
  md5("", 0, out);
  EXPECT_EQ(Hex(out, 16), "d41d8cd98f00b204e9800998ecf8427e");
  md5("abc", 3, out);
  EXPECT_EQ(Hex(out, 16), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Cipher, WordsRoundTripAndChange) {
  const uint32_t key[4] = {1, 2, 3, 4};
  // The cipher overwrites words, so copy keeps the plain values for both comparisons. Two words
  // are the smallest block XXTEA works on.
  for (size_t n : {2u, 3u, 7u}) {
    uint32_t words[7] = {0, 1, 2, 3, 0xFFFFFFFF, 5, 6};
    uint32_t copy[7];
    std::copy(words, words + 7, copy);
    XXTEACrypt(words, n, key);
    EXPECT_FALSE(std::equal(words, words + n, copy)) << n;
    XXTEADecrypt(words, n, key);
    EXPECT_TRUE(std::equal(words, words + n, copy)) << n;
  }
}

TEST(Cipher, TextFormHasNoZeroAndReadsBack) {
  for (const wchar_t *text : {L"a", L"ab", L"EXPORT f()\nBEGIN\nEND;", L"θ→√"}) {
    wchar_t *locked = XXTEACrypt(text, L"password");
    ASSERT_NE(locked, nullptr);
    EXPECT_GE(wcslen(locked), 2u);
    EXPECT_NE(std::wstring(locked), std::wstring(text));
    wchar_t *plain = XXTEADecrypt(locked, L"password");
    ASSERT_NE(plain, nullptr);
    EXPECT_STREQ(plain, text);
    // A wrong key may yield null or other text; both pass, and free accepts null.
    wchar_t *wrong = XXTEADecrypt(locked, L"other");
    EXPECT_TRUE(wrong == nullptr || std::wstring(wrong) != text);
    free(wrong);
    free(plain);
    free(locked);
  }
  EXPECT_EQ(XXTEACrypt(L"", L"p"), nullptr);
  EXPECT_EQ(XXTEACrypt(nullptr, L"p"), nullptr);
}

TEST(Cipher, MalformedTextFormsGiveNull) {
  EXPECT_EQ(XXTEADecrypt(L"\x4141", L"p"), nullptr) << "one unit: not a whole word";
  // Three units make one and a half words.
  EXPECT_EQ(XXTEADecrypt(L"\x4141\x4242\x4343", L"p"), nullptr);
  EXPECT_EQ(XXTEADecrypt(L"\x4141\x0001", L"p"), nullptr) << "an escape without its unit";
  EXPECT_EQ(XXTEADecrypt(L"", L"p"), nullptr);
  EXPECT_EQ(XXTEADecrypt(nullptr, L"p"), nullptr);
}

}  // namespace
