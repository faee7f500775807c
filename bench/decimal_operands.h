// Operand sets shared by the decimal benchmarks: 1,024 random 15-digit values spelled as text, so
// every representation under comparison is built from the same numbers. A set as large as this
// keeps the iterative functions from meeting the same few arguments again and again.
#pragma once

#include <benchmark/benchmark.h>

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

// The ranges of the operand sets (seed, decimal exponents, signs).
struct TOperandRange {
  uint64_t seed;
  int loExp;
  int hiExp;
  bool allowNegative;
};
// Operand pairs of both signs with exponents close enough for the adders to align digits.
inline constexpr TOperandRange LeftRange = {1, -6, 6, true};
inline constexpr TOperandRange RightRange = {2, -6, 6, true};
// Positive operands over a wide range, for the square root and the logarithm.
inline constexpr TOperandRange PositiveRange = {3, -20, 20, false};
// Angles in radians and exponents: magnitudes from 0.001 to below 100, both signs.
inline constexpr TOperandRange ModerateRange = {4, -3, 1, true};
// Powers: positive bases from 0.001 to below 100, exponents of magnitude 0.001 to below 10.
inline constexpr TOperandRange BaseRange = {5, -3, 1, false};
inline constexpr TOperandRange PowerExponentRange = {6, -3, 0, true};

inline std::vector<std::string> RandomTexts(const TOperandRange &r) {
  return RandomTexts(r.seed, r.loExp, r.hiExp, r.allowNegative);
}

// The operand sets of one benchmark: Make builds a set in each representation the benchmark
// compares, from the texts of a range; each set is built once, on first use.
template <typename Set, Set (*Make)(const TOperandRange &)>
struct OperandSets {
  template <const TOperandRange &Range>
  static const Set &Of() {
    static const Set s = Make(Range);
    return s;
  }
  static const Set &Left() { return Of<LeftRange>(); }
  static const Set &Right() { return Of<RightRange>(); }
  static const Set &Positive() { return Of<PositiveRange>(); }
  static const Set &Moderate() { return Of<ModerateRange>(); }
  static const Set &Base() { return Of<BaseRange>(); }
  static const Set &PowerExponent() { return Of<PowerExponentRange>(); }
};

// Reports the time of one call: each iteration runs the operation on every operand.
inline void SetPerCall(benchmark::State &state) {
  state.counters["time_per_call"] = benchmark::Counter(
      double(kOperands), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace benchops
