// Test helpers for matrices: building them from text cells and comparing them with expected cells.
//
// A cell is "re" for a real element or "re,im" for a complex one; values are spelled as Z() takes
// them ("1.5", "-2E-3", "inf", "nan").
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "decimal/matrix.h"
#include "decimal/packed.h"
#include "zq_test_util.h"

namespace mattest {

struct MatDeleter {
  void operator()(TZQMatrice *m) const { MatOld(m); }
};
using MatPtr = std::unique_ptr<TZQMatrice, MatDeleter>;
using Rows = std::vector<std::vector<std::string>>;

inline ZQ_Complex Cell(const std::string &text) {
  size_t comma = text.find(',');
  if (comma == std::string::npos) return {zqtest::Z(text), ZQ_0};
  return {zqtest::Z(text.substr(0, comma)), zqtest::Z(text.substr(comma + 1))};
}

inline bool AnyComplex(const Rows &rows) {
  for (const auto &row : rows)
    for (const auto &cell : row)
      if (cell.find(',') != std::string::npos) return true;
  return false;
}

// A matrix (dims 2) or, with dims 1, a vector of the single row; complex when a cell has a comma
// or complex is set.
inline MatPtr Make(const Rows &rows, long dims = 2, bool complex = false) {
  complex = complex || AnyComplex(rows);
  long r = long(rows.size()), c = long(rows[0].size());
  MatPtr m(MatNew(dims, r, c, 1, complex));
  for (long i = 0; i < r; ++i)
    for (long j = 0; j < c; ++j) {
      ZQ_Complex z = Cell(rows[i][j]);
      uint64_t words[2] = {fPack(&z.re), fPack(&z.im)};
      m->putpc(i, j, words);
    }
  return m;
}

inline MatPtr Mat(const Rows &rows) { return Make(rows); }
inline MatPtr CMat(const Rows &rows) { return Make(rows, 2, true); }
inline MatPtr Vec(const std::vector<std::string> &cells) { return Make({cells}, 1); }
inline MatPtr CVec(const std::vector<std::string> &cells) { return Make({cells}, 1, true); }

// The exact spelling of a packed word, and of a cell after the 12-digit rounding of packing.
inline std::string Spell(uint64_t word) {
  zqreal x{};
  return zqtest::S(*fUnpack(word, &x));
}
inline std::string SpellCell(const std::string &text) {
  ZQ_Complex z = Cell(text);
  return Spell(fPack(&z.re)) + " | " + Spell(fPack(&z.im));
}

// Shape, complexness and every element (imaginary words included) against the expected cells.
inline ::testing::AssertionResult Is(const TZQMatrice *m, long dims, bool complex, const Rows &rows) {
  if (!m) return ::testing::AssertionFailure() << "no matrix";
  long r = long(rows.size()), c = long(rows[0].size());
  if (m->dims != dims || m->rows != r || m->cols != c || m->IsComplex() != complex)
    return ::testing::AssertionFailure() << "shape dims " << m->dims << " " << m->rows << "x" << m->cols
                                         << (m->IsComplex() ? " complex" : " real") << ", expected dims " << dims << " "
                                         << r << "x" << c << (complex ? " complex" : " real");
  for (long i = 0; i < r; ++i)
    for (long j = 0; j < c; ++j) {
      uint64_t words[2];
      m->getpc(i, j, words);
      std::string got = Spell(words[0]) + " | " + Spell(words[1]);
      std::string want = SpellCell(rows[i][j]);
      if (got != want)
        return ::testing::AssertionFailure()
               << "element (" << i << ", " << j << ") is " << got << ", expected " << want;
    }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult IsMat(const TZQMatrice *m, const Rows &rows) { return Is(m, 2, false, rows); }
inline ::testing::AssertionResult IsCMat(const TZQMatrice *m, const Rows &rows) { return Is(m, 2, true, rows); }
inline ::testing::AssertionResult IsVec(const TZQMatrice *m, const std::vector<std::string> &cells) {
  return Is(m, 1, false, {cells});
}
inline ::testing::AssertionResult IsCVec(const TZQMatrice *m, const std::vector<std::string> &cells) {
  return Is(m, 1, true, {cells});
}

}  // namespace mattest
