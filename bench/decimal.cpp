// Per-call cost of the decimal arithmetic against two references on the same operands:
// boost::multiprecision::cpp_dec_float<15> (a software decimal float of the same precision) and
// the hardware double. Each benchmark runs one operation over a fixed set of 64 operand pairs;
// the counter "ns_per_call" is the time of one call, so the three variants of an operation
// (names ending in /zqreal, /cpp_dec_float15, /double) compare directly.
#include <benchmark/benchmark.h>

#include <boost/multiprecision/cpp_dec_float.hpp>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "decimal/zqreal.h"

namespace {

using Dec15 = boost::multiprecision::number<boost::multiprecision::cpp_dec_float<15>>;

constexpr int kOperands = 64;

struct OperandSet {
  std::vector<zqreal> z;
  std::vector<Dec15> dec;
  std::vector<double> dbl;
};

// A random 15-digit value m.mmm...E exp with exponent in [loExp, hiExp]; the text form feeds all
// three representations so they hold the same numbers.
std::string RandomText(std::mt19937_64 &rng, int loExp, int hiExp, bool allowNegative) {
  std::string digits = std::to_string(100000000000000ULL + rng() % 900000000000000ULL);
  int exp = loExp + int(rng() % uint64_t(hiExp - loExp + 1));
  bool neg = allowNegative && (rng() & 1);
  return std::string(neg ? "-" : "") + digits[0] + "." + digits.substr(1) + "E" + std::to_string(exp);
}

zqreal FromText(const std::string &text) {
  zqreal r{0, ZQTypeNormalised, ZQKindPos, 0, 0};
  size_t i = 0;
  if (text[0] == '-') {
    r.kind = ZQKindNeg;
    i = 1;
  }
  int n = 14;
  for (; text[i] != 'E'; ++i)
    if (text[i] != '.') r.mant |= uint64_t(text[i] - '0') << (4 * n--);
  r.exp = std::atoi(text.c_str() + i + 1);
  return r;
}

OperandSet MakeSet(uint64_t seed, int loExp, int hiExp, bool allowNegative) {
  std::mt19937_64 rng(seed);
  OperandSet s;
  for (int i = 0; i < kOperands; ++i) {
    std::string t = RandomText(rng, loExp, hiExp, allowNegative);
    s.z.push_back(FromText(t));
    s.dec.emplace_back(t);
    s.dbl.push_back(std::strtod(t.c_str(), nullptr));
  }
  return s;
}

const OperandSet &Left() {
  static const OperandSet s = MakeSet(1, -20, 20, true);
  return s;
}
const OperandSet &Right() {
  static const OperandSet s = MakeSet(2, -20, 20, true);
  return s;
}
const OperandSet &Positive() {
  static const OperandSet s = MakeSet(3, -20, 20, false);
  return s;
}

void SetPerCall(benchmark::State &state) {
  state.counters["ns_per_call"] =
      benchmark::Counter(double(kOperands) * 1e9, benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

// One binary operation over all 64 pairs per iteration, for each representation.
template <typename Op>
void BinaryZ(benchmark::State &state, Op op) {
  const auto &a = Left().z, &b = Right().z;
  zqreal r;
  for (auto _ : state)
    for (int i = 0; i < kOperands; ++i) {
      benchmark::DoNotOptimize(op(&a[i], &b[i], &r));
      benchmark::DoNotOptimize(r);
    }
  SetPerCall(state);
}

template <typename T, typename Op>
void BinaryRef(benchmark::State &state, const std::vector<T> &a, const std::vector<T> &b, Op op) {
  T r{};
  for (auto _ : state)
    for (int i = 0; i < kOperands; ++i) {
      r = op(a[i], b[i]);
      benchmark::DoNotOptimize(r);
    }
  SetPerCall(state);
}

void BM_fradd_zqreal(benchmark::State &s) {
  BinaryZ(s, [](const zqreal *a, const zqreal *b, zqreal *r) { return fradd(a, b, r); });
}
void BM_fradd_cpp_dec_float15(benchmark::State &s) {
  BinaryRef(s, Left().dec, Right().dec, [](const Dec15 &a, const Dec15 &b) { return Dec15(a + b); });
}
void BM_fradd_double(benchmark::State &s) {
  BinaryRef(s, Left().dbl, Right().dbl, [](double a, double b) { return a + b; });
}

void BM_fmul_zqreal(benchmark::State &s) {
  BinaryZ(s, [](const zqreal *a, const zqreal *b, zqreal *r) { return fmul(a, b, r); });
}
void BM_fmul_cpp_dec_float15(benchmark::State &s) {
  BinaryRef(s, Left().dec, Right().dec, [](const Dec15 &a, const Dec15 &b) { return Dec15(a * b); });
}
void BM_fmul_double(benchmark::State &s) {
  BinaryRef(s, Left().dbl, Right().dbl, [](double a, double b) { return a * b; });
}

void BM_fdiv_zqreal(benchmark::State &s) {
  BinaryZ(s, [](const zqreal *a, const zqreal *b, zqreal *r) { return fdiv(a, b, r); });
}
void BM_fdiv_cpp_dec_float15(benchmark::State &s) {
  BinaryRef(s, Left().dec, Right().dec, [](const Dec15 &a, const Dec15 &b) { return Dec15(a / b); });
}
void BM_fdiv_double(benchmark::State &s) {
  BinaryRef(s, Left().dbl, Right().dbl, [](double a, double b) { return a / b; });
}

void BM_fisqrt_zqreal(benchmark::State &s) {
  const auto &x = Positive().z;
  zqreal r;
  for (auto _ : s)
    for (int i = 0; i < kOperands; ++i) {
      benchmark::DoNotOptimize(fisqrt(&x[i], &r));
      benchmark::DoNotOptimize(r);
    }
  SetPerCall(s);
}
void BM_fisqrt_cpp_dec_float15(benchmark::State &s) {
  BinaryRef(s, Positive().dec, Positive().dec, [](const Dec15 &a, const Dec15 &) { return Dec15(sqrt(a)); });
}
void BM_fisqrt_double(benchmark::State &s) {
  BinaryRef(s, Positive().dbl, Positive().dbl, [](double a, double) { return std::sqrt(a); });
}

}  // namespace

BENCHMARK(BM_fradd_zqreal)->Name("fradd/zqreal");
BENCHMARK(BM_fradd_cpp_dec_float15)->Name("fradd/cpp_dec_float15");
BENCHMARK(BM_fradd_double)->Name("fradd/double");
BENCHMARK(BM_fmul_zqreal)->Name("fmul/zqreal");
BENCHMARK(BM_fmul_cpp_dec_float15)->Name("fmul/cpp_dec_float15");
BENCHMARK(BM_fmul_double)->Name("fmul/double");
BENCHMARK(BM_fdiv_zqreal)->Name("fdiv/zqreal");
BENCHMARK(BM_fdiv_cpp_dec_float15)->Name("fdiv/cpp_dec_float15");
BENCHMARK(BM_fdiv_double)->Name("fdiv/double");
BENCHMARK(BM_fisqrt_zqreal)->Name("fisqrt/zqreal");
BENCHMARK(BM_fisqrt_cpp_dec_float15)->Name("fisqrt/cpp_dec_float15");
BENCHMARK(BM_fisqrt_double)->Name("fisqrt/double");
