// A table of approximate CAS entries against an independent reference (tools/gen_cas_decimal_table.py):
// each value the CAS view shows is the correctly rounded 12-digit value of the entry with its
// decimals taken exactly, or the value of the calculator's own 12-digit arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cas/cas_view_eval.h"
#include "tests/support/source_path.h"

namespace {

// A 12-digit decimal: mantissa 10^11 <= m < 10^12 (0 for zero), its value m * 10^(exponent - 11).
struct TDecimal {
  bool negative = false;
  int64_t mantissa = 0;
  long exponent = 0;
};

// Reads "1.41421356237e0", "-0.5", "1e-400", "3." (at most 12 significant digits).
bool ReadDecimal(const std::string &text, TDecimal &out) {
  size_t i = 0;
  out = TDecimal{};
  if (i < text.size() && text[i] == '-') {
    out.negative = true;
    ++i;
  }
  std::string digits;
  long point = -1;
  for (; i < text.size() && (isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.'); ++i) {
    if (text[i] == '.')
      point = long(digits.size());
    else
      digits += text[i];
  }
  if (digits.empty()) return false;
  long exponent = 0;
  if (i < text.size() && text[i] == 'e')
    exponent = std::stol(text.substr(i + 1));
  else if (i != text.size())
    return false;
  if (point < 0) point = long(digits.size());
  const size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return true;  // zero
  std::string significant = digits.substr(first);
  const long leadPower = point - long(first) - 1 + exponent;
  significant.resize(12, '0');
  out.mantissa = std::stoll(significant.substr(0, 12));
  out.exponent = leadPower;
  return true;
}

// The distance in units of the 12th digit of the larger value; a large number for values apart.
double Units(const TDecimal &a, const TDecimal &b) {
  if (a.mantissa == 0 || b.mantissa == 0) return a.mantissa == b.mantissa ? 0 : 1e9;
  if (a.negative != b.negative) return 1e9;
  const long e = std::max(a.exponent, b.exponent);
  if (e - std::min(a.exponent, b.exponent) > 1) return 1e9;
  const double x = double(a.mantissa) * std::pow(10.0, double(a.exponent - e));
  const double y = double(b.mantissa) * std::pow(10.0, double(b.exponent - e));
  return std::fabs(x - y);
}

// The numbers in a shown value, in order ("{-1.5,1.5}", "[[0.5,1.],[2.,3.]]").
std::vector<std::string> NumbersIn(const std::string &shown) {
  std::vector<std::string> numbers;
  std::string current;
  auto flush = [&] {
    if (!current.empty()) numbers.push_back(current);
    current.clear();
  };
  for (size_t i = 0; i < shown.size(); ++i) {
    const char c = shown[i];
    const bool sign = c == '-' && current.empty();
    const bool exponentSign = c == '-' && !current.empty() && current.back() == 'e';
    if (isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'e' || sign || exponentSign)
      current += c;
    else
      flush();
  }
  flush();
  return numbers;
}

std::vector<std::string> Split(const std::string &text) {
  std::istringstream in(text);
  std::vector<std::string> items;
  for (std::string s; in >> s;) items.push_back(s);
  return items;
}

struct TRow {
  std::string entry;
  bool isSet;
  std::vector<std::string> exact, calculator;
};

std::vector<TRow> Table() {
  std::ifstream in(SourcePath("tests/cas/cas_decimal_table.txt"));
  std::vector<TRow> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string f; std::getline(parts, f, '\t');) fields.push_back(f);
    TRow row;
    row.isSet = fields[0].rfind("set:", 0) == 0;
    row.entry = row.isSet ? fields[0].substr(4) : fields[0];
    row.exact = Split(fields.size() > 1 ? fields[1] : "");
    if (fields.size() > 2) row.calculator = Split(fields[2]);
    rows.push_back(row);
  }
  return rows;
}

// The largest distance in units between the shown values and a reference; a large number when
// they do not pair up.
double Distance(std::vector<std::string> shown, std::vector<std::string> reference, bool isSet) {
  if (shown.size() != reference.size()) return 1e9;
  std::vector<TDecimal> a(shown.size()), b(reference.size());
  for (size_t i = 0; i < shown.size(); ++i)
    if (!ReadDecimal(shown[i], a[i]) || !ReadDecimal(reference[i], b[i])) return 1e9;
  if (isSet) {
    auto value = [](const TDecimal &d) {
      return (d.negative ? -1.0 : 1.0) * double(d.mantissa) * std::pow(10.0, double(d.exponent - 11));
    };
    auto less = [&](const TDecimal &x, const TDecimal &y) { return value(x) < value(y); };
    std::sort(a.begin(), a.end(), less);
    std::sort(b.begin(), b.end(), less);
  }
  double worst = 0;
  for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, Units(a[i], b[i]));
  return worst;
}

TEST(CasDecimalTable, ApproximateEntriesMatchTheReferenceInEveryShownDigit) {
  const std::vector<TRow> rows = Table();
  ASSERT_GE(rows.size(), 200u);
  size_t exactMatches = 0;
  std::string offByOne;
  for (const TRow &row : rows) {
    const std::string shown = CasViewResult(row.entry.c_str());
    const std::vector<std::string> numbers = NumbersIn(shown);
    double d = Distance(numbers, row.exact, row.isSet);
    if (!row.calculator.empty()) d = std::min(d, Distance(numbers, row.calculator, row.isSet));
    if (d == 0) ++exactMatches;
    EXPECT_LE(d, 1.0) << row.entry << " shows " << shown;
    if (d > 0 && d <= 1.0) offByOne += " " + row.entry + " shows " + shown + ";";
  }
  EXPECT_GE(double(exactMatches), 0.99 * double(rows.size()))
      << exactMatches << " of " << rows.size() << "; one unit off:" << offByOne;
}

}  // namespace
