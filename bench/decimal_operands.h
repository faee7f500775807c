// Operand sets shared by the decimal benchmarks: 1,024 random 15-digit values spelled as text, so
// every representation under comparison is built from the same numbers. A set as large as this
// keeps the iterative functions from meeting the same few arguments again and again.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace benchops {

constexpr int kOperands = 1024;

// A random value m.mmm...E exp with fifteen digits and exponent in [loExp, hiExp].
inline std::string RandomText(std::mt19937_64 &rng, int loExp, int hiExp, bool allowNegative) {
  std::string digits = std::to_string(100000000000000ULL + rng() % 900000000000000ULL);
  int exp = loExp + int(rng() % uint64_t(hiExp - loExp + 1));
  bool neg = allowNegative && (rng() & 1);
  return std::string(neg ? "-" : "") + digits[0] + "." + digits.substr(1) + "E" + std::to_string(exp);
}

inline std::vector<std::string> RandomTexts(uint64_t seed, int loExp, int hiExp, bool allowNegative) {
  std::mt19937_64 rng(seed);
  std::vector<std::string> texts;
  for (int i = 0; i < kOperands; ++i) texts.push_back(RandomText(rng, loExp, hiExp, allowNegative));
  return texts;
}

}  // namespace benchops
