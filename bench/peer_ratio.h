// A benchmark run that ends with the time of each measured benchmark as a ratio to its peer's in
// the same run. With repetitions the medians are compared, so the ratio line agrees with the median
// lines above it.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

struct TPeerRatio {
  const char *benchmark;  // the benchmark's name
  const char *peer;       // the name of the benchmark it is compared with
  const char *label;      // the text of the ratio line
};

class PeerRatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit PeerRatioReporter(std::vector<TPeerRatio> ratios) : ratios_(std::move(ratios)) {}

  void ReportRuns(const std::vector<Run> &runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
      if (run.error_occurred) continue;
      if (run.run_type == Run::RT_Aggregate ? run.aggregate_name != "median" : run.repetitions > 1) continue;
      seconds_[run.run_name.function_name] =
          run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const TPeerRatio &r : ratios_) {
      const auto ours = seconds_.find(r.benchmark);
      const auto peer = seconds_.find(r.peer);
      if (ours == seconds_.end() || peer == seconds_.end() || peer->second <= 0) continue;
      std::printf("%s: %.2f\n", r.label, ours->second / peer->second);
    }
  }

 private:
  std::vector<TPeerRatio> ratios_;
  std::map<std::string, double> seconds_;
};

// Runs the benchmarks the command line selects and prints the ratios.
inline int RunWithPeerRatios(int argc, char **argv, std::vector<TPeerRatio> ratios) {
  benchmark::Initialize(&argc, argv);
  PeerRatioReporter reporter(std::move(ratios));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
