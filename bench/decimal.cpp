// Per-call cost of the decimal arithmetic and of three elementary functions against two
// references on the same operands: boost::multiprecision::cpp_dec_float<15> (a software decimal
// float of the same precision) and the hardware double. Each benchmark runs one operation over a
// fixed set of 1,024 operands (or operand pairs); the counter "time_per_call" is the time of one
// call, so the three variants of an operation (names ending in /zqreal, /cpp_dec_float15 and
// /double) compare directly; the run ends with a table of our cost as a ratio to each.
#include <benchmark/benchmark.h>

#include <boost/multiprecision/cpp_dec_float.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/decimal_operands.h"
#include "decimal/transcendental.h"
#include "decimal/zqreal.h"
#include "tests/decimal/zq_test_util.h"

namespace {

using Dec15 = boost::multiprecision::number<boost::multiprecision::cpp_dec_float<15>>;

using benchops::kOperands;
using benchops::SetPerCall;

// The three vectors run in parallel: index i holds the same operand in each representation, so a
// pair (a[i], b[i]) poses the same problem to every variant.
struct OperandSet {
  std::vector<zqreal> z;
  std::vector<Dec15> dec;
  std::vector<double> dbl;
};

// Each type parses the decimal text for itself instead of being converted from another type, so no
// variant inherits another's rounding. A text such as 0.1 has no exact double, and there dbl holds
// the nearest binary value.
OperandSet MakeSet(const benchops::TOperandRange &range) {
  OperandSet s;
  for (const std::string &t : benchops::RandomTexts(range)) {
    s.z.push_back(zqtest::Z(t));
    s.dec.emplace_back(t);
    s.dbl.push_back(std::strtod(t.c_str(), nullptr));
  }
  return s;
}

using Sets = benchops::OperandSets<OperandSet, MakeSet>;

// One binary operation over all pairs per iteration, for each representation.
template <typename Op>
void BinaryZ(benchmark::State &state, Op op) {
  // Both sets are fetched before the timed loop begins, so whatever building them costs stays out
  // of the measurement.
  const auto &a = Sets::Left().z, &b = Sets::Right().z;
  zqreal r;
  for (auto _ : state)
    for (int i = 0; i < kOperands; ++i) {
      // The returned code and the result written through the pointer are both marked as used. With
      // only one of them kept, an inlined kernel could lose the work behind the other.
      benchmark::DoNotOptimize(op(&a[i], &b[i], &r));
      benchmark::DoNotOptimize(r);
    }
  // An iteration makes kOperands calls, so its time has to be brought down to one call.
  // RatioReporter ignores a run without that counter.
  SetPerCall(state);
}

// T is deduced from both vectors, so a call that mixes representations does not compile. Unlike
// the kernels in BinaryZ, op returns its result by value and has no code to keep.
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

// The kernel is timed alone, with no fNorm_L after it as in bench/decimal_bid.cpp, so the figures
// of the two programs do not measure the same work.
void BM_fradd_zqreal(benchmark::State &s) {
  BinaryZ(s, [](const zqreal *a, const zqreal *b, zqreal *r) { return fradd(a, b, r); });
}
void BM_fradd_cpp_dec_float15(benchmark::State &s) {
  // Boost.Multiprecision may represent a + b as an unevaluated expression; naming Dec15 makes the
  // lambda do the arithmetic and return a finished number.
  BinaryRef(s, Sets::Left().dec, Sets::Right().dec, [](const Dec15 &a, const Dec15 &b) { return Dec15(a + b); });
}
void BM_fradd_double(benchmark::State &s) {
  // In an optimised build this is about one instruction, so the loop and the store take a large
  // share of the double's time.
  BinaryRef(s, Sets::Left().dbl, Sets::Right().dbl, [](double a, double b) { return a + b; });
}

void BM_fmul_zqreal(benchmark::State &s) {
  BinaryZ(s, [](const zqreal *a, const zqreal *b, zqreal *r) { return fmul(a, b, r); });
}
void BM_fmul_cpp_dec_float15(benchmark::State &s) {
  BinaryRef(s, Sets::Left().dec, Sets::Right().dec, [](const Dec15 &a, const Dec15 &b) { return Dec15(a * b); });
}
void BM_fmul_double(benchmark::State &s) {
  BinaryRef(s, Sets::Left().dbl, Sets::Right().dbl, [](double a, double b) { return a * b; });
}

// Order matters from here on: in all three variants Left is the dividend and Right the divisor.
void BM_fdiv_zqreal(benchmark::State &s) {
  BinaryZ(s, [](const zqreal *a, const zqreal *b, zqreal *r) { return fdiv(a, b, r); });
}
void BM_fdiv_cpp_dec_float15(benchmark::State &s) {
  BinaryRef(s, Sets::Left().dec, Sets::Right().dec, [](const Dec15 &a, const Dec15 &b) { return Dec15(a / b); });
}
void BM_fdiv_double(benchmark::State &s) {
  BinaryRef(s, Sets::Left().dbl, Sets::Right().dbl, [](double a, double b) { return a / b; });
}

// One unary operation over all operands per iteration.
template <typename Op>
void UnaryZ(benchmark::State &state, const std::vector<zqreal> &x, Op op) {
  zqreal r;
  for (auto _ : state)
    for (int i = 0; i < kOperands; ++i) {
      benchmark::DoNotOptimize(op(&x[i], &r));
      benchmark::DoNotOptimize(r);
    }
  SetPerCall(state);
}

template <typename T, typename Op>
void UnaryRef(benchmark::State &state, const std::vector<T> &x, Op op) {
  T r{};
  for (auto _ : state)
    for (int i = 0; i < kOperands; ++i) {
      r = op(x[i]);
      benchmark::DoNotOptimize(r);
    }
  SetPerCall(state);
}

// fisqrt already has the (operand, result) shape UnaryZ calls, so it is passed without a lambda.
// The positive set keeps the references from returning NaN for a negative operand.
void BM_fisqrt_zqreal(benchmark::State &s) { UnaryZ(s, Sets::Positive().z, fisqrt); }
void BM_fisqrt_cpp_dec_float15(benchmark::State &s) {
  // The unqualified sqrt is found through the argument's namespace; the std overloads do not take
  // a Dec15. The same holds for sin, log and exp below.
  UnaryRef(s, Sets::Positive().dec, [](const Dec15 &a) { return Dec15(sqrt(a)); });
}
void BM_fisqrt_double(benchmark::State &s) {
  UnaryRef(s, Sets::Positive().dbl, [](double a) { return std::sqrt(a); });
}

void BM_sine_zqreal(benchmark::State &s) {
  // The angle mode is fixed to radians because both references take radians; another mode would
  // time a different reduction of the argument.
  UnaryZ(s, Sets::Moderate().z, [](const zqreal *x, zqreal *r) { return fitrig(x, r, TrigSin, AngleRadians); });
}
void BM_sine_cpp_dec_float15(benchmark::State &s) {
  UnaryRef(s, Sets::Moderate().dec, [](const Dec15 &a) { return Dec15(sin(a)); });
}
void BM_sine_double(benchmark::State &s) {
  UnaryRef(s, Sets::Moderate().dbl, [](double a) { return std::sin(a); });
}

void BM_ln_zqreal(benchmark::State &s) { UnaryZ(s, Sets::Positive().z, filn); }
void BM_ln_cpp_dec_float15(benchmark::State &s) {
  UnaryRef(s, Sets::Positive().dec, [](const Dec15 &a) { return Dec15(log(a)); });
}
void BM_ln_double(benchmark::State &s) {
  UnaryRef(s, Sets::Positive().dbl, [](double a) { return std::log(a); });
}

void BM_exp_zqreal(benchmark::State &s) {
  // fiexpm has two result pointers: bench/decimal_digest.cpp takes exp from the first and expm1
  // from the second. The null leaves the second result unasked for.
  UnaryZ(s, Sets::Moderate().z, [](const zqreal *x, zqreal *r) { return fiexpm(x, r, nullptr); });
}
void BM_exp_cpp_dec_float15(benchmark::State &s) {
  UnaryRef(s, Sets::Moderate().dec, [](const Dec15 &a) { return Dec15(exp(a)); });
}
void BM_exp_double(benchmark::State &s) {
  UnaryRef(s, Sets::Moderate().dbl, [](double a) { return std::exp(a); });
}

}  // namespace

// These names are a contract with RatioReporter, which needs the operation before the first slash
// and exactly zqreal, cpp_dec_float15 or double after it. The default name, BM_fradd_zqreal, has
// no slash and would drop out of the table.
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
BENCHMARK(BM_sine_zqreal)->Name("fitrig_sin/zqreal");
BENCHMARK(BM_sine_cpp_dec_float15)->Name("fitrig_sin/cpp_dec_float15");
BENCHMARK(BM_sine_double)->Name("fitrig_sin/double");
BENCHMARK(BM_ln_zqreal)->Name("filn/zqreal");
BENCHMARK(BM_ln_cpp_dec_float15)->Name("filn/cpp_dec_float15");
BENCHMARK(BM_ln_double)->Name("filn/double");
BENCHMARK(BM_exp_zqreal)->Name("fiexpm/zqreal");
BENCHMARK(BM_exp_cpp_dec_float15)->Name("fiexpm/cpp_dec_float15");
BENCHMARK(BM_exp_double)->Name("fiexpm/double");

namespace {

// The console report followed by a table of our per-call cost as a ratio to each reference.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // May be called many times in one run, so it only collects costs; the ratios wait for Finalize,
  // when all variants have been seen.
  void ReportRuns(const std::vector<Run> &runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
      // This is the full name, with any suffix the library adds. With repetitions an aggregate
      // arrives as fradd/zqreal_mean, a variant Finalize never looks up.
      const std::string name = run.benchmark_name();
      const size_t slash = name.find('/');
      const auto counter = run.counters.find("time_per_call");
      if (slash == std::string::npos || counter == run.counters.end()) continue;
      // For fradd/double the slash is at 5, which gives costs_["fradd"]["double"]. A later run of
      // the same name overwrites the earlier one, so of several repetitions the last single run
      // stands.
      costs_[name.substr(0, slash)][name.substr(slash + 1)] = counter->second.value;
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-12s %24s %16s\n", "operation", "zqreal/cpp_dec_float15", "zqreal/double");
    // The map is ordered by key, so rows come out alphabetically, fdiv first and fradd last, not
    // in the order of registration.
    for (const auto &[op, variants] : costs_) {
      const auto ours = variants.find("zqreal");
      const auto dec = variants.find("cpp_dec_float15");
      const auto dbl = variants.find("double");
      // A row needs all three variants. Running with a filter such as fradd/double leaves the
      // others absent, and their end iterators must not be dereferenced below.
      if (ours == variants.end() || dec == variants.end() || dbl == variants.end()) continue;
      // The counter's unit cancels out. Costs of 50 for ours and 25 for the reference print 2.00,
      // so a value above 1 means ours is slower.
      std::printf("%-12s %24.2f %16.1f\n", op.c_str(), ours->second / dec->second, ours->second / dbl->second);
    }
  }

 private:
  std::map<std::string, std::map<std::string, double>> costs_;
};

}  // namespace

// Written out in place of BENCHMARK_MAIN so that the reporter can be passed in. Initialize comes
// first because it reads the benchmark flags, the filter among them, that the run obeys.
int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
