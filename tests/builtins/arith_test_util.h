// Helpers of the arithmetic handler tests: owned operands, calls of the handlers, readable checks.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtins/arith.h"
#include "decimal/matrix.h"
#include "objects/eval/zqobj.h"
#include "objects/units/unit.h"
#include "tests/decimal/zq_test_util.h"
#include "tests/support/error_names.h"

namespace arithtest {

// The product's handle, short for the tables of cases, which pass it where an object goes.
struct Obj : zqObj {
  using zqObj::zqObj;
  // Lends the raw pointer without giving up ownership, so the Obj must outlive every use of it.
  operator const TZQObj *() const { return Get(); }
};

// The caller owns the result and wraps it in an Obj or hands it on, for example as the value of U.
// The flag argument is 0, so the real carries no display flags.
inline TZQObj *R(const char *text) {
  const zqreal z = zqtest::Z(text);
  return TZQObj::NewReal(&z, 0, true);
}
inline TZQObj *C(const char *re, const char *im) {
  const zqreal a = zqtest::Z(re);
  const zqreal b = zqtest::Z(im);
  return TZQObj::NewComplex(&a, &b);
}
// An integer in a word of bits (negative: signed) and a base code.
inline TZQObj *I(long long value, long bits, long base = ZQBaseHex) { return TZQObj::NewInt(value, bits, base); }
// The -1 stands where a character count can go, so the text must be null-terminated.
inline TZQObj *Str(const wchar_t *text) { return TZQObj::NewString(text, -1); }
// A two-dimensional real matrix from its rows.
inline TZQObj *M(const std::vector<std::vector<const char *>> &rows) {
  // The first row gives the column count, so there must be at least one row and no later row may
  // be longer than the first.
  TZQMatrice *m = MatNew(2, long(rows.size()), long(rows[0].size()), 1, false);
  for (size_t i = 0; i < rows.size(); ++i) {
    for (size_t j = 0; j < rows[i].size(); ++j) {
      // A cell is passed as a complex number even for a real matrix, so the imaginary part is set
      // to zero.
      const ZQ_Complex z{zqtest::Z(rows[i][j]), zqtest::Z("0")};
      m->put(long(i), long(j), &z);
    }
  }
  return TZQObj::FromMatrix(m);
}

// One unit factor: a prefix character (0 for none), a unit symbol and a power.
struct Factor {
  wchar_t prefix;
  const wchar_t *symbol;
  int power;
};
// A unit over the factors, each factor's row given by rowOf from its symbol.
inline TZQObj *UnitOver(TZQObj *value, const std::vector<Factor> &factors, long (*rowOf)(const wchar_t *)) {
  std::vector<signed char> bytes;
  for (const Factor &f : factors) {
    signed char prefix = UnitNoPrefix;
    if (f.prefix != 0) {
      // The lookup takes the address of a text pointer, so the single character is first made into
      // a null-terminated string.
      const wchar_t text[] = {f.prefix, 0};
      const wchar_t *q = text;
      prefix = static_cast<signed char>(FindUnitModifier(&q));
    }
    bytes.push_back(prefix);
    // The row and the power are each stored in one signed byte, so both must lie between -128 and
    // 127.
    bytes.push_back(static_cast<signed char>(rowOf(f.symbol)));
    bytes.push_back(static_cast<signed char>(f.power));
  }
  return TZQObj::NewUnit(nullptr, 0, bytes.data(), long(bytes.size()), value);
}

// A unit over the factors, the rows found as the parser finds unit symbols.
inline TZQObj *U(TZQObj *value, const std::vector<Factor> &factors) {
  // The lambda captures nothing, which is what lets it convert to the plain function pointer
  // rowOf.
  return UnitOver(value, factors, [](const wchar_t *symbol) {
    const wchar_t *p = symbol;
    return FindUnit(&p);
  });
}

// Calls the handler with a null first argument and a count of 2. The argument array lives only for
// the duration of the call; the result belongs to the caller, who wraps it in an Obj.
inline TZQObj *Call(TZQEvaluate h, const TZQObj *a, const TZQObj *b) {
  const TZQObj *args[] = {a, b};
  return h(nullptr, args, 2);
}
inline TZQObj *Call(TZQEvaluate h, const TZQObj *a) {
  const TZQObj *args[] = {a};
  return h(nullptr, args, 1);
}

// Checks of a result.
inline ::testing::AssertionResult IsError(const TZQObj *o, Errors code) {
  // Null is tested first in these checks, so a handler that returns nothing gives a readable
  // failure instead of a crash.
  if (o == nullptr) return ::testing::AssertionFailure() << "null result";
  if (!o->IsError()) return ::testing::AssertionFailure() << "kind " << int(o->Kind());
  if (o->Error()->Code() != code) {
    return ::testing::AssertionFailure() << ErrorNameText(o->Error()->Code());
  }
  return ::testing::AssertionSuccess();
}
inline ::testing::AssertionResult IsReal(const TZQObj *o, const char *text) {
  if (o == nullptr) return ::testing::AssertionFailure() << "null result";
  if (o->Kind() != ZQObjReal) {
    // If an error came back instead of a real, its code is added to the message, because the kind
    // alone would not tell why the handler refused.
    return ::testing::AssertionFailure() << "kind " << int(o->Kind())
                                         << (o->IsError() ? " code " + std::to_string(o->Error()->Code())
                                                          : std::string());
  }
  // The expected text is parsed and compared as a number, so its spelling does not matter.
  const zqreal want = zqtest::Z(text);
  if (!zqtest::Same(*o->Real()->Value(), want)) {
    return ::testing::AssertionFailure() << zqtest::S(*o->Real()->Value()) << " != " << text;
  }
  return ::testing::AssertionSuccess();
}
inline ::testing::AssertionResult IsComplex(const TZQObj *o, const char *re, const char *im) {
  if (o == nullptr || o->Kind() != ZQObjComplex) {
    return ::testing::AssertionFailure() << "not a complex: kind " << (o ? int(o->Kind()) : -1);
  }
  const ZQ_Complex *z = o->Complex()->Value();
  if (!zqtest::Same(z->re, zqtest::Z(re)) || !zqtest::Same(z->im, zqtest::Z(im))) {
    return ::testing::AssertionFailure() << zqtest::S(z->re) << " , " << zqtest::S(z->im);
  }
  return ::testing::AssertionSuccess();
}
// All three attributes must match: a right value in the wrong word size or base fails. Negative
// bits mean a signed word, and for a negative value the expected word is written sign-extended to
// 64 bits, as in uint64_t(-3).
inline ::testing::AssertionResult IsInt(const TZQObj *o, unsigned long long word, int bits, int base) {
  if (o == nullptr || o->Kind() != ZQObjInt) {
    return ::testing::AssertionFailure() << "not an integer: kind " << (o ? int(o->Kind()) : -1)
                                         << (o && o->IsError() ? " code " + std::to_string(o->Error()->Code()) : "");
  }
  if (o->Int()->word != word || o->Int()->Bits() != bits || o->Int()->Base() != base) {
    return ::testing::AssertionFailure() << "word " << o->Int()->word << " bits " << o->Int()->Bits() << " base "
                                         << o->Int()->Base();
  }
  return ::testing::AssertionSuccess();
}
// A real matrix with these elements, row by row.
inline ::testing::AssertionResult IsMatrix(const TZQObj *o, const std::vector<std::vector<const char *>> &rows) {
  if (o == nullptr || o->Kind() != ZQObjMatrix) {
    return ::testing::AssertionFailure() << "not a matrix: kind " << (o ? int(o->Kind()) : -1)
                                         << (o && o->IsError() ? " code " + std::to_string(o->Error()->Code()) : "");
  }
  const TZQMatrice *m = o->Matrix();
  // The shape is compared before the elements, so the loops below stay inside the matrix.
  if (m->rows != long(rows.size()) || m->cols != long(rows[0].size())) {
    return ::testing::AssertionFailure() << "shape " << m->rows << "x" << m->cols;
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    for (size_t j = 0; j < rows[i].size(); ++j) {
      ZQ_Complex z{};
      m->get(long(i), long(j), &z);
      // Only the real part is compared; an imaginary part would go unnoticed.
      if (!zqtest::Same(z.re, zqtest::Z(rows[i][j]))) {
        return ::testing::AssertionFailure() << "element " << i << "," << j << " is " << zqtest::S(z.re);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// The unit's value is the real text and its factors are exactly those of make(1, want), in order.
template <typename Make>
::testing::AssertionResult IsUnitMadeBy(Make make, const TZQObj *o, const char *value,
                                        const std::vector<Factor> &want) {
  if (o == nullptr || o->Kind() != ZQObjUnit) {
    return ::testing::AssertionFailure() << "not a unit: kind " << (o ? int(o->Kind()) : -1)
                                         << (o && o->IsError() ? " code " + std::to_string(o->Error()->Code()) : "");
  }
  ::testing::AssertionResult v = IsReal(o->Unit()->value, value);
  if (!v) return v;
  // The expected bytes come from the same builder as the operands, so tests name units by symbol
  // and never by row number. The value 1 is a filler, as only the factors of this object are read.
  Obj expected(make(R("1"), want));
  const long n = o->Unit()->factorBytes;
  // Equal lengths are required before the loop, which indexes both factor arrays with one counter.
  if (n != expected->Unit()->factorBytes) {
    return ::testing::AssertionFailure() << n / 3 << " factors";
  }
  for (long i = 0; i < n; ++i) {
    // The comparison goes by position, so the same factors in another order count as different.
    if (o->Unit()->Factors()[i] != expected->Unit()->Factors()[i]) {
      return ::testing::AssertionFailure() << "factor byte " << i << " is " << int(o->Unit()->Factors()[i]);
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace arithtest
