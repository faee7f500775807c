#include "runtime/cipher.h"

#include <openssl/evp.h>

#include <cstdlib>
#include <cwchar>
#include <vector>

void md5(const void *data, size_t length, unsigned char out[16]) {
  unsigned int n = 16;
  EVP_Digest(data, length, out, &n, EVP_md5(), nullptr);
}

namespace {

constexpr uint32_t Delta = 0x9E3779B9;

uint32_t Mix(uint32_t sum, uint32_t y, uint32_t z, size_t p, uint32_t e, const uint32_t key[4]) {
  return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
}

}  // namespace

void XXTEACrypt(uint32_t *words, size_t n, const uint32_t key[4]) {
  if (n == 0) return;
  size_t rounds = 6 + 52 / n;
  uint32_t sum = 0;
  uint32_t z = words[n - 1];
  while (rounds-- > 0) {
    sum += Delta;
    const uint32_t e = (sum >> 2) & 3;
    for (size_t p = 0; p < n; ++p) {
      const uint32_t y = words[(p + 1) % n];
      z = words[p] += Mix(sum, y, z, p, e, key);
    }
  }
}

void XXTEADecrypt(uint32_t *words, size_t n, const uint32_t key[4]) {
  if (n == 0) return;
  size_t rounds = 6 + 52 / n;
  uint32_t sum = uint32_t(rounds * Delta);
  uint32_t y = words[0];
  while (rounds-- > 0) {
    const uint32_t e = (sum >> 2) & 3;
    for (size_t p = n; p-- > 0;) {
      const uint32_t z = words[(p + n - 1) % n];
      y = words[p] -= Mix(sum, y, z, p, e, key);
    }
    sum -= Delta;
  }
}

void XXTEAKeyFromPassword(const wchar_t *password, uint32_t key[4]) {
  std::vector<unsigned char> units;
  for (const wchar_t *c = password; c != nullptr && *c != 0; ++c) {
    units.push_back(uint8_t(uint32_t(*c) & 0xFF));
    units.push_back(uint8_t(uint32_t(*c) >> 8 & 0xFF));
  }
  unsigned char digest[16];
  md5(units.data(), units.size(), digest);
  for (int i = 0; i < 4; ++i)
    key[i] = uint32_t(digest[4 * i]) | uint32_t(digest[4 * i + 1]) << 8 | uint32_t(digest[4 * i + 2]) << 16 |
             uint32_t(digest[4 * i + 3]) << 24;
}

wchar_t *XXTEACrypt(const wchar_t *text, const wchar_t *password) {
  if (text == nullptr || *text == 0) return nullptr;
  const size_t n = wcslen(text);
  // A single word cannot be deciphered (it is its own neighbour, so a round is not invertible): the
  // buffer holds at least two words.
  size_t units = (n + 1) % 2 == 0 ? n + 1 : n + 2;
  if (units < 4) units = 4;
  std::vector<uint32_t> words(units / 2, 0);
  for (size_t i = 0; i < n; ++i) words[i / 2] |= (uint32_t(text[i]) & 0xFFFF) << (16 * (i % 2));
  uint32_t key[4];
  XXTEAKeyFromPassword(password, key);
  XXTEACrypt(words.data(), words.size(), key);
  wchar_t *out = static_cast<wchar_t *>(malloc(sizeof(wchar_t) * (2 * units + 1)));
  if (out == nullptr) return nullptr;
  size_t k = 0;
  for (size_t i = 0; i < units; ++i) {
    const uint32_t u = words[i / 2] >> (16 * (i % 2)) & 0xFFFF;
    if (u <= 1) {
      out[k++] = 1;
      out[k++] = wchar_t(u + 1);
    } else {
      out[k++] = wchar_t(u);
    }
  }
  out[k++] = 0;
  wchar_t *shrunk = static_cast<wchar_t *>(realloc(out, sizeof(wchar_t) * k));
  return shrunk != nullptr ? shrunk : out;
}

wchar_t *XXTEADecrypt(const wchar_t *text, const wchar_t *password) {
  if (text == nullptr) return nullptr;
  std::vector<uint16_t> units;
  for (const wchar_t *c = text; *c != 0; ++c) {
    if (*c == 1) {
      if (c[1] == 0) return nullptr;
      ++c;
      units.push_back(uint16_t(*c - 1));
    } else {
      units.push_back(uint16_t(*c));
    }
  }
  if (units.empty() || units.size() % 2 != 0) return nullptr;
  std::vector<uint32_t> words(units.size() / 2);
  for (size_t i = 0; i < words.size(); ++i) words[i] = uint32_t(units[2 * i]) | uint32_t(units[2 * i + 1]) << 16;
  uint32_t key[4];
  XXTEAKeyFromPassword(password, key);
  XXTEADecrypt(words.data(), words.size(), key);
  wchar_t *out = static_cast<wchar_t *>(malloc(sizeof(wchar_t) * (units.size() + 1)));
  if (out == nullptr) return nullptr;
  size_t k = 0;
  for (size_t i = 0; i < units.size(); ++i) {
    const uint16_t u = uint16_t(words[i / 2] >> (16 * (i % 2)));
    if (u == 0) break;
    out[k++] = wchar_t(u);
  }
  out[k] = 0;
  return out;
}
