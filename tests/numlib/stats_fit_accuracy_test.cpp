// The slope and intercept of a linear fit within one unit of the twelfth digit of the exact least
// squares line, on data sets whose intercept is small beside the slope times the mean of x (the
// intercept is then a difference of two nearly equal numbers).
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "numlib/stats_regression.h"
#include "tests/numlib/distrib_oracle.h"
#include "tests/numlib/stats_test_util.h"

namespace {

using distribtest::Exact;
using distribtest::ExpectWithinOneUnit;
using distribtest::Mp;
using stattest::Data;

// The exact least-squares slope and intercept of the points.
void ExactLine(const Data &d, Mp &m, Mp &b) {
  Mp n(0), sx(0), sy(0);
  for (unsigned i = 0; i < d.Count(); ++i) {
    n = n + Exact(d.f[i]);
    sx = sx + Exact(d.f[i]) * Exact(d.x[i]);
    sy = sy + Exact(d.f[i]) * Exact(d.y[i]);
  }
  const Mp xm = sx / n, ym = sy / n;
  Mp sxx(0), sxy(0);
  for (unsigned i = 0; i < d.Count(); ++i) {
    const Mp dx = Exact(d.x[i]) - xm;
    sxx = sxx + Exact(d.f[i]) * dx * dx;
    sxy = sxy + Exact(d.f[i]) * dx * (Exact(d.y[i]) - ym);
  }
  m = sxy / sxx;
  b = ym - m * xm;
}

std::string OneDecimal(double v) {
  char text[32];
  snprintf(text, sizeof text, "%.1f", v);
  return text;
}

// 36 points with x up to 1000 and y close to x, both with one decimal, as measured data come.
TEST(StatsFitAccuracy, LinearFitOfNearlyProportionalData) {
  std::mt19937_64 rng(3508);
  std::uniform_real_distribution<double> ux(0, 1000), noise(-0.5, 0.5);
  for (int set = 0; set < 200; ++set) {
    Data d;
    const bool weighted = set % 4 == 0;
    for (int i = 0; i < 36; ++i) {
      const double x = ux(rng);
      d.Add(zqtest::Z(OneDecimal(x)), zqtest::Z(OneDecimal(1.00211 * x - 0.262 + noise(rng))),
            weighted ? zqtest::Z(std::to_string(1 + rng() % 5)) : ZQ_1);
    }
    zqreal m{}, b{};
    ASSERT_LE(sRegression(&d, nullptr, d.Count(), stattest::Get, weighted ? stattest::Freq : nullptr, RegLinear, &m, &b,
                          nullptr, nullptr, nullptr, nullptr),
              ERInexact);
    Mp em, eb;
    ExactLine(d, em, eb);
    ExpectWithinOneUnit(m, em, "slope of set " + std::to_string(set));
    ExpectWithinOneUnit(b, eb, "intercept of set " + std::to_string(set));
  }
}

}  // namespace
