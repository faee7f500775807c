// The decimal kernels against a binary-integer decimal library (64-bit interchange format, 16
// digits) and the hardware double, on the same 1,024 operands (or operand pairs) per operation.
// Each of our operations ends with fNorm_L, as a result shown to the user does, or is the kernel
// that rounds to twelve digits in its own pass where the calculator calls one. The counter
// "time_per_call" is the time of one call; the run ends with a table of our cost as a ratio to
// each reference (the median when run with --benchmark_repetitions). This binary alone links the
// library: libgcc's own decimal-float support defines functions of the same names with another
// calling convention.
#include <benchmark/benchmark.h>
#include <bid_conf.h>
#include <bid_functions.h>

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

using benchops::kOperands;
using benchops::SetPerCall;
using Bid = BID_UINT64;

struct OperandSet {
  std::vector<zqreal> z;
  std::vector<Bid> bid;
  std::vector<double> dbl;
};

OperandSet MakeSet(const benchops::TOperandRange &range) {
  OperandSet s;
  for (std::string t : benchops::RandomTexts(range)) {
    _IDEC_flags flags = 0;
    s.z.push_back(zqtest::Z(t));
    s.bid.push_back(bid64_from_string(t.data(), BID_ROUNDING_TO_NEAREST, &flags));
    s.dbl.push_back(std::strtod(t.c_str(), nullptr));
  }
  return s;
}

using Sets = benchops::OperandSets<OperandSet, MakeSet>;

template <typename T, typename Op>
void Binary(benchmark::State &state, const std::vector<T> &a, const std::vector<T> &b, Op op) {
  for (auto _ : state)
    for (int i = 0; i < kOperands; ++i) benchmark::DoNotOptimize(op(a[i], b[i]));
  SetPerCall(state);
}

template <typename T, typename Op>
void Unary(benchmark::State &state, const std::vector<T> &x, Op op) {
  for (auto _ : state)
    for (int i = 0; i < kOperands; ++i) benchmark::DoNotOptimize(op(x[i]));
  SetPerCall(state);
}

// Our operation followed by rounding to the user's twelve digits; the result and code returned.
struct ZResult {
  zqreal value;
  Errors code;
};
template <typename Kernel>
ZResult UserResult(Kernel kernel) {
  ZResult r{};
  r.code = fNorm_L(kernel(&r.value), &r.value);
  return r;
}

// The flags argument of the library's calls.
_IDEC_flags gFlags;
// The operations in the order they were registered, for the ratio table.
std::vector<std::string> gOperations;

// Whether our operation is a kernel followed by fNorm_L or one that rounds to twelve digits itself
// (its name ends in _L, and the user's result comes from it alone).
enum class TRounding { Separate, Itself };

// Registers the three variants of a binary operation over the sets a and b.
template <typename ZOp, typename BidOp, typename DblOp>
void RegisterBinary(const char *name, const OperandSet &(*a)(), const OperandSet &(*b)(), ZOp z, BidOp bid, DblOp dbl,
                    TRounding rounding = TRounding::Separate) {
  gOperations.push_back(name);
  benchmark::RegisterBenchmark((std::string(name) + "/zqreal").c_str(), [=](benchmark::State &s) {
    if (rounding == TRounding::Itself) {
      Binary(s, a().z, b().z, [&](const zqreal &x, const zqreal &y) {
        ZResult r{};
        r.code = z(&x, &y, &r.value);
        return r;
      });
    } else {
      Binary(s, a().z, b().z,
             [&](const zqreal &x, const zqreal &y) { return UserResult([&](zqreal *r) { return z(&x, &y, r); }); });
    }
  });
  benchmark::RegisterBenchmark((std::string(name) + "/bid64").c_str(),
                               [=](benchmark::State &s) { Binary(s, a().bid, b().bid, bid); });
  benchmark::RegisterBenchmark((std::string(name) + "/double").c_str(),
                               [=](benchmark::State &s) { Binary(s, a().dbl, b().dbl, dbl); });
}

template <typename ZOp, typename BidOp, typename DblOp>
void RegisterUnary(const char *name, const OperandSet &(*x)(), ZOp z, BidOp bid, DblOp dbl,
                   TRounding rounding = TRounding::Separate) {
  gOperations.push_back(name);
  benchmark::RegisterBenchmark((std::string(name) + "/zqreal").c_str(), [=](benchmark::State &s) {
    if (rounding == TRounding::Itself) {
      Unary(s, x().z, [&](const zqreal &v) {
        ZResult r{};
        r.code = z(&v, &r.value);
        return r;
      });
    } else {
      Unary(s, x().z, [&](const zqreal &v) { return UserResult([&](zqreal *r) { return z(&v, r); }); });
    }
  });
  benchmark::RegisterBenchmark((std::string(name) + "/bid64").c_str(),
                               [=](benchmark::State &s) { Unary(s, x().bid, bid); });
  benchmark::RegisterBenchmark((std::string(name) + "/double").c_str(),
                               [=](benchmark::State &s) { Unary(s, x().dbl, dbl); });
}

constexpr _IDEC_round kNearest = BID_ROUNDING_TO_NEAREST;

void RegisterAll() {
  RegisterBinary(
      "add", Sets::Left, Sets::Right, [](const zqreal *a, const zqreal *b, zqreal *r) { return fradd(a, b, r); },
      [](Bid a, Bid b) { return bid64_add(a, b, kNearest, &gFlags); }, [](double a, double b) { return a + b; });
  RegisterBinary(
      "mul", Sets::Left, Sets::Right, [](const zqreal *a, const zqreal *b, zqreal *r) { return fimul_L(a, b, r); },
      [](Bid a, Bid b) { return bid64_mul(a, b, kNearest, &gFlags); }, [](double a, double b) { return a * b; },
      TRounding::Itself);
  RegisterBinary(
      "div", Sets::Left, Sets::Right, [](const zqreal *a, const zqreal *b, zqreal *r) { return fdiv(a, b, r); },
      [](Bid a, Bid b) { return bid64_div(a, b, kNearest, &gFlags); }, [](double a, double b) { return a / b; });
  RegisterUnary(
      "sqrt", Sets::Positive, [](const zqreal *x, zqreal *r) { return fisqrt_L(x, r); },
      [](Bid x) { return bid64_sqrt(x, kNearest, &gFlags); }, [](double x) { return std::sqrt(x); }, TRounding::Itself);
  RegisterUnary(
      "sin", Sets::Moderate, [](const zqreal *x, zqreal *r) { return fitrig(x, r, TrigSin, AngleRadians); },
      [](Bid x) { return bid64_sin(x, kNearest, &gFlags); }, [](double x) { return std::sin(x); });
  RegisterUnary(
      "cos", Sets::Moderate, [](const zqreal *x, zqreal *r) { return fitrig(x, r, TrigCos, AngleRadians); },
      [](Bid x) { return bid64_cos(x, kNearest, &gFlags); }, [](double x) { return std::cos(x); });
  RegisterUnary(
      "tan", Sets::Moderate, [](const zqreal *x, zqreal *r) { return fitrig(x, r, TrigTan, AngleRadians); },
      [](Bid x) { return bid64_tan(x, kNearest, &gFlags); }, [](double x) { return std::tan(x); });
  RegisterUnary(
      "ln", Sets::Positive, [](const zqreal *x, zqreal *r) { return filn(x, r); },
      [](Bid x) { return bid64_log(x, kNearest, &gFlags); }, [](double x) { return std::log(x); });
  RegisterUnary(
      "exp", Sets::Moderate, [](const zqreal *x, zqreal *r) { return fiexpm(x, r, nullptr); },
      [](Bid x) { return bid64_exp(x, kNearest, &gFlags); }, [](double x) { return std::exp(x); });
  RegisterBinary(
      "power", Sets::Base, Sets::PowerExponent,
      [](const zqreal *x, const zqreal *y, zqreal *r) {
        return fpow(x, y, r, PowSpecialValues | PowZeroZeroUndefined);
      },
      [](Bid x, Bid y) { return bid64_pow(x, y, kNearest, &gFlags); },
      [](double x, double y) { return std::pow(x, y); });
}

// The console report followed by a table of our per-call cost as a ratio to each reference.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run> &runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
      // With repetitions, the median stands for the operation; the single runs are skipped.
      if (run.run_type == Run::RT_Aggregate ? run.aggregate_name != "median" : run.repetitions > 1) continue;
      const std::string name = run.run_name.function_name;
      const size_t slash = name.find('/');
      const auto counter = run.counters.find("time_per_call");
      if (slash == std::string::npos || counter == run.counters.end()) continue;
      costs_[name.substr(0, slash)][name.substr(slash + 1)] = counter->second.value;
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-10s %14s %14s\n", "operation", "zqreal/bid64", "zqreal/double");
    for (const std::string &op : gOperations) {
      const auto &variants = costs_[op];
      const auto ours = variants.find("zqreal");
      const auto bid = variants.find("bid64");
      const auto dbl = variants.find("double");
      if (ours == variants.end() || bid == variants.end() || dbl == variants.end()) continue;
      std::printf("%-10s %14.2f %14.1f\n", op.c_str(), ours->second / bid->second, ours->second / dbl->second);
    }
  }

 private:
  std::map<std::string, std::map<std::string, double>> costs_;
};

}  // namespace

int main(int argc, char **argv) {
  RegisterAll();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
