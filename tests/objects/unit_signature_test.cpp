// Dimension signatures and the factors that take units to SI base units.
#include <gtest/gtest.h>

#include "objects/units/unit.h"
#include "tests/decimal/zq_test_util.h"
#include "tests/objects/unit_test_util.h"

using unittest::Factors;
using unittest::U;
using unittest::operator+;
using zqtest::S;
using zqtest::Z;

namespace {

// The signature of the given exponents (metre first).
unsigned long long Sig(std::initializer_list<int> exponents) {
  unsigned long long signature = 0;
  int k = 0;
  for (int e : exponents) signature |= (unsigned long long)uint8_t(e) << (8 * k++);
  return signature;
}

unsigned long long Base(const Factors &f, zqreal *out) { return UnitBaseMultiplier(f.data(), long(f.size()), out); }

Factors Repeat(const Factors &f, int times) {
  Factors all;
  for (int i = 0; i < times; ++i) all.insert(all.end(), f.begin(), f.end());
  return all;
}

TEST(UnitSignature, BytesAddAndSubtractWithoutCarry) {
  EXPECT_EQ(UnitSignatureAdd(Sig({1, -2, 1}), Sig({-1, 1, 0, 0, 2})), Sig({0, -1, 1, 0, 2}));
  EXPECT_EQ(UnitSignatureSub(Sig({1, -2, 1}), Sig({1, -2, 1})), 0u);
  // 127 + 1 wraps inside its byte; -1 + 1 does not carry into the next byte.
  EXPECT_EQ(UnitSignatureAdd(Sig({127, -1}), Sig({1, 1})), Sig({-128, 0}));
  EXPECT_EQ(UnitSignatureAdd(Sig({0, 0, 0, 0, 0, 0, 0, -1}), Sig({0, 0, 0, 0, 0, 0, 0, 1})), 0u);
  // 0 - 1 gives 0xFF in its byte without borrowing from the next.
  EXPECT_EQ(UnitSignatureSub(Sig({0, 5}), Sig({1})), Sig({-1, 5}));
  EXPECT_EQ(UnitSignatureSub(0, Sig({0, 0, 0, 0, 0, 0, 0, 1})), Sig({0, 0, 0, 0, 0, 0, 0, -1}));
}

TEST(UnitSignature, OfFactorLists) {
  struct Case {
    const wchar_t *unit;
    unsigned long long signature;
    const char *factor;
  } const cases[] = {
      {L"m", Sig({1}), "1"},
      {L"km", Sig({1}), "1000"},
      {L"kg", Sig({0, 0, 1}), "1"},  // the prefix k and the gram
      {L"(km²)", Sig({2}), "1E6"},
      {L"(1/cm^3)", Sig({-3}), "1E6"},
      {L"µs", Sig({0, 1}), "1E-6"},
      {L"(ft^3)", Sig({3}), "0.028316846592"},
      {L"(kg*m²/s²)", Sig({2, -2, 1}), "1"},
      {L"(N/m²)", Sig({-1, -2, 1}), "1"},
      {L"(V*A)", Sig({2, -3, 1}), "1"},
      {L"(J/(mol*K))", Sig({2, -2, 1, -1, 0, 0, 0, -1}), "1"},
      {L"(mile/h)", Sig({1, -1}), "0.44704"},
      {L"(m/m)", 0, "1"},
      {L"(GHz*ns)", 0, "1"},
  };
  for (const Case &c : cases) {
    zqreal factor;
    EXPECT_EQ(Base(U(c.unit), &factor), c.signature) << "case " << (&c - cases);
    EXPECT_EQ(S(factor), S(Z(c.factor))) << "case " << (&c - cases);
    EXPECT_EQ(Base(U(c.unit), nullptr), c.signature) << "case " << (&c - cases);
  }
  zqreal factor = ZQ_5;
  EXPECT_EQ(UnitBaseMultiplier(nullptr, 0, &factor), 0u);
  EXPECT_EQ(S(factor), S(ZQ_1));
}

// Each exponent must stay within -127..127 after every factor.
TEST(UnitSignature, ExponentsBeyond127AreInvalid) {
  const Factors m100 = U(L"(m^100)");
  zqreal factor;
  EXPECT_EQ(Base(m100, &factor), Sig({100}));
  EXPECT_EQ(Base(Repeat(m100, 2), &factor), UnitSignatureInvalid);
  EXPECT_EQ(Base(Repeat(m100, 2), nullptr), UnitSignatureInvalid);
  EXPECT_EQ(Base(U(L"(m^127)"), &factor), Sig({127}));
  EXPECT_EQ(Base(U(L"(1/m^127)"), &factor), Sig({-127}));
  EXPECT_EQ(Base(Factors{UnitNoPrefix, 0, -128}, &factor), UnitSignatureInvalid);
  // Checked after each factor, not only at the end.
  EXPECT_EQ(Base(Repeat(m100, 2) + U(L"(1/m^100)"), &factor), UnitSignatureInvalid);
  // A row signature with several exponents is scaled by the power.
  EXPECT_EQ(Base(U(L"(F^31)"), &factor), Sig({-62, 124, -31, 0, 62}));
  EXPECT_EQ(Base(U(L"(F^32)"), &factor), UnitSignatureInvalid);
}

TEST(UnitSignature, FactorsOutsideTheTablesAreInvalid) {
  const Factors bad[] = {
      {UnitNoPrefix, static_cast<signed char>(UnitDefsCount), 1},
      {UnitNoPrefix, static_cast<signed char>(200), 1},
      {20, 0, 1},
      {-5, 0, 1},
  };
  for (const Factors &f : bad) {
    zqreal factor;
    EXPECT_EQ(Base(f, &factor), UnitSignatureInvalid) << "case " << (&f - bad);
  }
}

// Prefix exponents that take the factor beyond the working range give an infinity or zero rather
// than an exponent no real can hold.
TEST(UnitSignature, FactorsBeyondTheWorkingRangeSaturate) {
  zqreal factor;
  // Each pair cancels in the signature and moves the factor by 10^6096.
  const Factors big = Repeat(U(L"(Ym^127/ym^127)"), 40);
  EXPECT_EQ(Base(big, &factor), 0u);
  EXPECT_EQ(S(factor), S(ZQ_PInf));
  const Factors small = Repeat(U(L"(ym^127/Ym^127)"), 40);
  EXPECT_EQ(Base(small, &factor), 0u);
  EXPECT_EQ(S(factor), S(ZQ_0));
  // Within the working range the prefixes are exact powers of ten.
  EXPECT_EQ(Base(Repeat(U(L"(Ym^127/ym^127)"), 8), &factor), 0u);
  EXPECT_EQ(S(factor), S(Z("1E48768")));
}

TEST(UnitMultiplierToUnit, SameSignatureGivesTheRatioOfBaseFactors) {
  const Factors km = U(L"km"), m = U(L"m"), ft = U(L"ft"), s = U(L"s");
  zqreal out;
  // One metre is a thousandth of a kilometre.
  EXPECT_EQ(UnitMultiplierToUnit(km.data(), long(km.size()), m.data(), long(m.size()), &out), ERNone);
  EXPECT_EQ(S(out), S(Z("1E-3")));
  // One foot is exactly 0.3048 m.
  EXPECT_EQ(UnitMultiplierToUnit(m.data(), long(m.size()), ft.data(), long(ft.size()), &out), ERNone);
  EXPECT_EQ(S(out), S(Z("0.3048")));
  EXPECT_EQ(UnitMultiplierToUnit(ft.data(), long(ft.size()), m.data(), long(m.size()), &out), ERInexact);
  EXPECT_EQ(S(out), S(Z("3.28083989501312")));
  EXPECT_EQ(UnitMultiplierToUnit(m.data(), long(m.size()), s.data(), long(s.size()), &out), ERInconsistentUnits);
  const Factors invalid = U(L"(m^100*m^100)");
  EXPECT_EQ(UnitMultiplierToUnit(invalid.data(), long(invalid.size()), m.data(), long(m.size()), &out), EROverflow);
  EXPECT_EQ(UnitMultiplierToUnit(m.data(), long(m.size()), invalid.data(), long(invalid.size()), &out), EROverflow);
}

}  // namespace
