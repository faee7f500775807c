// Shared helpers of the plotting tests: reals compared exactly with readable failures, and
// evaluators over plain formulas that count their calls.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kit/formula/evaluators.h"
#include "decimal/convert.h"
#include "decimal/zqreal.h"

namespace plottest {

inline std::string Text(const zqreal &v) {
  wchar_t buffer[64];
  fZQToStringBasic(&v, buffer);
  return std::string(buffer, buffer + wcslen(buffer));
}

inline ::testing::AssertionResult SameReal(const zqreal &a, const zqreal &b) {
  if (fEQ(&a, &b) || (zqIsNaN(&a) && zqIsNaN(&b))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Text(a) << " is not " << Text(b);
}

// y = f(t) over decimal reals, counting the calls and remembering the arguments.
class CCountingEvaluator : public ABCEvaluator {
 public:
  using TFunction = std::function<zqreal(const zqreal &)>;
  explicit CCountingEvaluator(TFunction f, std::function<void(int)> onCall = nullptr)
      : f(std::move(f)), onCall(std::move(onCall)) {}
  TPix_ZQ_Real Evaluate(const zqreal &t) override {
    ++calls;
    if (zqIsNeg(&t)) ++negativeCalls;
    if (onCall) onCall(calls);
    return {t, f(t)};
  }
  int calls = 0;
  int negativeCalls = 0;

 private:
  TFunction f;
  std::function<void(int)> onCall;
};

}  // namespace plottest
