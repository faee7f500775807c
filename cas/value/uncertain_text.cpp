// The text of an uncertain number: the digits before a "?" that the parser reads as it.
#include "cas/value/uncertain_text.h"

#include <cstdio>
#include <cstdlib>

#include "cas/value/parse.h"

namespace {

// The uncertain numbers a text is tried for: a midpoint below 10^15, with up to 15 decimals.
constexpr double kUncertainMiddleLimit = 1e15;
constexpr int kUncertainDecimals = 15;

}  // namespace

bool Uncertain(const giac::gen &tree) {
  return tree.type == giac::_REAL && dynamic_cast<const giac::real_interval *>(tree._REALptr) != nullptr;
}

// The engine prints an uncertain number as its bounds, "[1.39999999999998..1.60000000000000]";
// the radius the parser gives digits does not follow from the bounds (a unit of the last digit for
// "1.5?", a tenth of it for "0.001?"), so the midpoint is written with each count of decimals in
// turn and the first text whose parse prints as the number is taken (the bounds print with 15
// digits, so a number read from more digits than that may find none).
std::string UncertainText(const giac::gen &number, const giac::context *ctx) {
  const std::string bounds = number.print(ctx);
  const size_t dots = bounds.find("..");
  if (bounds.size() < 6 || bounds.front() != '[' || bounds.back() != ']' || dots == std::string::npos)
    return std::string();
  char *end = nullptr;
  const double low = std::strtod(bounds.c_str() + 1, &end);
  if (end != bounds.c_str() + dots) return std::string();
  const double high = std::strtod(bounds.c_str() + dots + 2, &end);
  if (end != bounds.c_str() + bounds.size() - 1) return std::string();
  const double middle = (low + high) / 2;
  if (!(middle >= 0 && middle < kUncertainMiddleLimit)) return std::string();
  for (int decimals = 0; decimals <= kUncertainDecimals; ++decimals) {
    char digits[40];
    std::snprintf(digits, sizeof digits, "%.*f?", decimals, middle);
    bool ok = false;
    const giac::gen read = ParseEngineText(digits, const_cast<giac::context *>(ctx), &ok);
    // The engine's comparison takes overlapping bounds for equal ("1.5?" for "1.50?"): the bounds
    // as printed, which the image holds, are compared.
    if (ok && Uncertain(read) && read.print(ctx) == bounds) return digits;
  }
  return std::string();
}
