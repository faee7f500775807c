// Per-call cost of the probability distributions and their inverses. Each benchmark cycles one
// routine over a fixed set of 32 argument tuples drawn from its usual range; the inverses take
// the probabilities their forward routine gives, so both see comparable work.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

#include "numlib/distrib.h"
#include "tests/decimal/zq_test_util.h"

namespace {

// Run wraps its index by the vector's size, so this number can change without touching the loop,
// though the timings then cover a different mix of arguments.
constexpr int kTuples = 32;

// Draws a double and passes it on as text with 15 significant digits, so the decimal value is
// built from those digits and not from the double's binary form. The longest such text is far
// below the 40 bytes of the buffer.
zqreal Uniform(std::mt19937_64 &rng, double lo, double hi) {
  std::uniform_real_distribution<double> u(lo, hi);
  char text[40];
  snprintf(text, sizeof text, "%.14e", u(rng));
  return zqtest::Z(text);
}

// Both ends are included: for 1 and 40 the remainder is 0 to 39, and adding lo gives 1 to 40. It
// needs hi >= lo, as hi = lo - 1 would make the divisor zero.
zqreal Integer(std::mt19937_64 &rng, int lo, int hi) {
  return zqtest::Z(std::to_string(lo + int(rng() % unsigned(hi - lo + 1))));
}

// The fields have no fixed meaning: each generator and the benchmarks that use it must agree on
// their order, and fields a routine doesn't need hold ZQ_0.
struct Tuple {
  zqreal a, b, c;
};

using Gen = Tuple (*)(std::mt19937_64 &);

std::vector<Tuple> Tuples(Gen gen) {
  // The generator restarts from the same seed on each call, so benchmarks that share an argument
  // function, such as BM_Gamma and BM_LnGamma, are timed on identical tuples.
  std::mt19937_64 rng(0x5eedbe7c);
  std::vector<Tuple> v;
  for (int i = 0; i < kTuples; ++i) v.push_back(gen(rng));
  return v;
}

// The callable is a template parameter, so the compiler can inline the lambda and no function
// pointer call is added to the measured time. The tuples are built by the caller, before the timed
// loop starts.
template <typename Call>
void Run(benchmark::State &state, const std::vector<Tuple> &tuples, Call call) {
  zqreal out{};
  size_t i = 0;
  for (auto _ : state) {
    // Iteration 32 returns to tuple 0, so the reported time is an average over the set.
    const Tuple &t = tuples[i++ % tuples.size()];
    // Both the returned value and the output are kept alive, or the optimizer could drop work
    // whose result nobody reads. Neither is examined.
    benchmark::DoNotOptimize(call(t, &out));
    benchmark::DoNotOptimize(out);
  }
}

// ---- Argument sets ----------------------------------------------------------------------------

Tuple NormalArgs(std::mt19937_64 &rng) { return {ZQ_0, ZQ_1, Uniform(rng, -6, 6)}; }
Tuple ProbabilityArgs(std::mt19937_64 &rng) { return {ZQ_0, ZQ_1, Uniform(rng, 0.001, 0.999)}; }
// About a quarter of the range is negative, so arguments on both sides of zero are timed.
Tuple GammaArgs(std::mt19937_64 &rng) { return {Uniform(rng, -20, 60), ZQ_0, ZQ_0}; }
Tuple IGammaArgs(std::mt19937_64 &rng) { return {Uniform(rng, 0.5, 30), Uniform(rng, 0.1, 40), ZQ_0}; }
Tuple InvGammaArgs(std::mt19937_64 &rng) { return {Uniform(rng, 0.5, 30), Uniform(rng, 0.01, 0.99), ZQ_0}; }
Tuple BetaArgs(std::mt19937_64 &rng) {
  return {Uniform(rng, 0.5, 20), Uniform(rng, 0.5, 20), Uniform(rng, 0.01, 0.99)};
}
Tuple StudentArgs(std::mt19937_64 &rng) { return {Integer(rng, 1, 40), Uniform(rng, -5, 5), ZQ_0}; }
// Draws in the same order as StudentArgs from the same seed, so both benchmarks see the same whole
// numbers in the first field.
Tuple StudentInvArgs(std::mt19937_64 &rng) { return {Integer(rng, 1, 40), Uniform(rng, 0.01, 0.99), ZQ_0}; }
Tuple SnedecorArgs(std::mt19937_64 &rng) { return {Integer(rng, 1, 30), Integer(rng, 1, 30), Uniform(rng, 0.05, 6)}; }
Tuple SnedecorInvArgs(std::mt19937_64 &rng) {
  return {Integer(rng, 1, 30), Integer(rng, 1, 30), Uniform(rng, 0.01, 0.99)};
}
// The third field stops at 20, the smallest value of the first, so the number of successes can't
// exceed the number of trials.
Tuple BinomArgs(std::mt19937_64 &rng) { return {Integer(rng, 20, 200), Uniform(rng, 0.05, 0.95), Integer(rng, 0, 20)}; }
Tuple PoissonArgs(std::mt19937_64 &rng) { return {Uniform(rng, 0.5, 50), Integer(rng, 0, 60), ZQ_0}; }
Tuple ChiArgs(std::mt19937_64 &rng) { return {Integer(rng, 1, 50), Uniform(rng, 0.01, 0.99), ZQ_0}; }

// ---- Benchmarks -------------------------------------------------------------------------------

void BM_UTPN(benchmark::State &s) {
  Run(s, Tuples(NormalArgs), [](const Tuple &t, zqreal *o) { return fiUTPN(&t.a, &t.b, &t.c, o); });
}
void BM_IUTPN(benchmark::State &s) {
  Run(s, Tuples(ProbabilityArgs), [](const Tuple &t, zqreal *o) { return fiIUTPN(&t.a, &t.b, &t.c, o); });
}
void BM_FNorm(benchmark::State &s) {
  // Only the third field is passed, which gives the same points as BM_UTPN.
  Run(s, Tuples(NormalArgs), [](const Tuple &t, zqreal *o) { return fiFNorm(&t.c, o); });
}
void BM_Gamma(benchmark::State &s) {
  Run(s, Tuples(GammaArgs), [](const Tuple &t, zqreal *o) { return figamma(&t.a, o); });
}
void BM_LnGamma(benchmark::State &s) {
  Run(s, Tuples(GammaArgs), [](const Tuple &t, zqreal *o) { return filnGamma(&t.a, o); });
}
void BM_IGamma(benchmark::State &s) {
  Run(s, Tuples(IGammaArgs), [](const Tuple &t, zqreal *o) { return fiIGamma(&t.a, &t.b, o); });
}
void BM_InvGamma(benchmark::State &s) {
  Run(s, Tuples(InvGammaArgs), [](const Tuple &t, zqreal *o) { return fiInvGamma(&t.a, &t.b, o); });
}
void BM_FKhi2(benchmark::State &s) {
  Run(s, Tuples(IGammaArgs), [](const Tuple &t, zqreal *o) {
    // The first argument is fixed at 7 and only the second field varies. The text is converted
    // inside the timed call, so that cost is part of this figure.
    const zqreal nu = zqtest::Z("7");
    return fiFKhi2(&nu, &t.b, o);
  });
}
void BM_InvKhi2(benchmark::State &s) {
  Run(s, Tuples(ChiArgs), [](const Tuple &t, zqreal *o) { return fiInvKhi2(&t.a, &t.b, o); });
}
void BM_IBeta(benchmark::State &s) {
  Run(s, Tuples(BetaArgs), [](const Tuple &t, zqreal *o) { return fiIBeta(&t.a, &t.b, &t.c, o); });
}
void BM_InvBeta(benchmark::State &s) {
  // Shares its tuples with BM_IBeta: the third field lies between 0.01 and 0.99, which suits both
  // a point and a probability.
  Run(s, Tuples(BetaArgs), [](const Tuple &t, zqreal *o) { return fiInvBeta(&t.a, &t.b, &t.c, o); });
}
void BM_FStudent(benchmark::State &s) {
  Run(s, Tuples(StudentArgs), [](const Tuple &t, zqreal *o) { return fiFStudent(&t.a, &t.b, o); });
}
void BM_InvStudent(benchmark::State &s) {
  Run(s, Tuples(StudentInvArgs), [](const Tuple &t, zqreal *o) { return fiInvStudent(&t.a, &t.b, o); });
}
void BM_FSnedecor(benchmark::State &s) {
  Run(s, Tuples(SnedecorArgs), [](const Tuple &t, zqreal *o) { return fiFSnedecor(&t.a, &t.b, &t.c, o); });
}
void BM_InvSnedecor(benchmark::State &s) {
  Run(s, Tuples(SnedecorInvArgs), [](const Tuple &t, zqreal *o) { return fiInvSnedecor(&t.a, &t.b, &t.c, o); });
}
void BM_FBinom(benchmark::State &s) {
  Run(s, Tuples(BinomArgs), [](const Tuple &t, zqreal *o) { return fiFBinom(&t.a, &t.b, &t.c, o); });
}
void BM_FPoisson(benchmark::State &s) {
  Run(s, Tuples(PoissonArgs), [](const Tuple &t, zqreal *o) { return fiFPoisson(&t.a, &t.b, o); });
}

// No unit is set here, so the library reports its default, nanoseconds.
BENCHMARK(BM_UTPN);
BENCHMARK(BM_IUTPN);
BENCHMARK(BM_FNorm);
BENCHMARK(BM_Gamma);
BENCHMARK(BM_LnGamma);
BENCHMARK(BM_IGamma);
BENCHMARK(BM_InvGamma);
BENCHMARK(BM_FKhi2);
BENCHMARK(BM_InvKhi2);
BENCHMARK(BM_IBeta);
BENCHMARK(BM_InvBeta);
BENCHMARK(BM_FStudent);
BENCHMARK(BM_InvStudent);
BENCHMARK(BM_FSnedecor);
BENCHMARK(BM_InvSnedecor);
BENCHMARK(BM_FBinom);
BENCHMARK(BM_FPoisson);

}  // namespace
