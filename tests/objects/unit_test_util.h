// Test helpers for units: factor lists from unit text, so cases read as units.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/units/unit.h"

namespace unittest {

using Factors = std::vector<signed char>;

// Reads a unit such as "km", "(m/s²)", "(kg/(m*s²))" or "(1/s)" into factors: a symbol (a row
// found by name, else a prefix and a row), "²" or "^n" for a power, groups in parentheses whose
// power applies to all their factors, "*", and "/" that negates the powers of the next term.
// Appends nothing and returns false on text it cannot read.
class TUnitReader {
 public:
  explicit TUnitReader(const wchar_t *text) : p_(text) {}

  bool Read(Factors *out) {
    Factors factors;
    if (!Product(1, &factors) || *p_ != 0) return false;
    out->insert(out->end(), factors.begin(), factors.end());
    return true;
  }

 private:
  bool Product(int sign, Factors *out) {
    if (!Term(sign, out)) return false;
    while (*p_ == L'*' || *p_ == L'/') {
      const int next = *p_++ == L'/' ? -sign : sign;
      if (!Term(next, out)) return false;
    }
    return true;
  }

  bool Term(int sign, Factors *out) {
    if (p_[0] == L'1' && p_[1] == L'/') {
      p_ += 2;
      return Term(-sign, out);
    }
    const size_t start = out->size();
    if (*p_ == L'(') {
      ++p_;
      if (!Product(sign, out) || *p_++ != L')') return false;
    } else {
      const wchar_t *before = p_;
      long row = FindUnit(&p_);
      signed char prefix = UnitNoPrefix;
      if (row < 0) {
        prefix = static_cast<signed char>(FindUnitModifier(&p_));
        row = prefix < 0 ? -1 : FindUnit(&p_);
      }
      if (row < 0) {
        p_ = before;
        return false;
      }
      out->push_back(prefix);
      out->push_back(static_cast<signed char>(row));
      out->push_back(static_cast<signed char>(sign));
    }
    const int power = Power();
    for (size_t i = start + 2; i < out->size(); i += 3) {
      (*out)[i] = static_cast<signed char>((*out)[i] * power);
    }
    return true;
  }

  int Power() {
    if (*p_ == L'\u00B2') {
      ++p_;
      return 2;
    }
    if (*p_ != L'^') return 1;
    ++p_;
    int n = 0;
    while (*p_ >= L'0' && *p_ <= L'9') n = n * 10 + (*p_++ - L'0');
    return n;
  }

  const wchar_t *p_;
};

// The factors of a followed by those of b.
inline Factors operator+(Factors a, const Factors &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The factors of a unit text; a failure of the calling test when the text cannot be read.
inline Factors U(const wchar_t *text) {
  Factors factors;
  if (!TUnitReader(text).Read(&factors)) ADD_FAILURE() << "unreadable unit text";
  return factors;
}

// UnitText of a factor list, "<none>" when it writes nothing.
inline std::wstring Text(const Factors &f) {
  const long size = UnitTextSize(f.data(), long(f.size()));
  std::wstring text(size_t(size > 0 ? size : 1), L'\0');
  if (UnitText(f.data(), long(f.size()), text.data(), long(text.size())) == nullptr) {
    return L"<none>";
  }
  text.pop_back();
  return text;
}

}  // namespace unittest
