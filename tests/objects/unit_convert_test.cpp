// Conversions between units of one dimension, checked against the definitions of the units.
#include <gtest/gtest.h>

#include "objects/units/unit.h"
#include "tests/decimal/zq_test_util.h"
#include "tests/objects/unit_test_util.h"

using unittest::Factors;
using unittest::U;
using zqtest::S;
using zqtest::Z;

namespace {

// value units of `from` in units of `to`, at user precision: value divided by the size of one `to`
// measured in `from`.
zqreal Convert(const zqreal &value, const wchar_t *from, const wchar_t *to, Errors *code) {
  const Factors a = U(from), b = U(to);
  zqreal ratio, result = ZQ_NaN;
  *code = UnitMultiplierToUnit(a.data(), long(a.size()), b.data(), long(b.size()), &ratio);
  if (*code <= ERInexact) fNorm_L(fidiv(&value, &ratio, &result), &result);
  return result;
}

// One unit of the first kind expressed in the second, as the definitions of the units give it.
TEST(UnitConvert, OneUnitInAnother) {
  struct Case {
    const wchar_t *from;
    const wchar_t *to;
    const char *expected;
  } const cases[] = {
      // Length
      {L"km", L"m", "1000"},
      {L"in", L"inch", "1"},
      {L"fermi", L"fm", "1"},
      {L"\u00C5", L"nm", "0.1"},
      {L"au", L"m", "149597870700"},
      {L"mile", L"ft", "5280"},
      {L"yd", L"inch", "36"},
      {L"ft", L"inch", "12"},
      {L"mil", L"inch", "0.001"},
      {L"nmi", L"m", "1852"},
      {L"miUS", L"ftUS", "5280"},
      {L"chain", L"ftUS", "66"},
      {L"rod", L"ftUS", "16.5"},
      {L"fath", L"ftUS", "6"},
      {L"lyr", L"m", "9.46073047258E15"},
      // Area and volume
      {L"ha", L"(hm²)", "1"},
      {L"ha", L"(m²)", "10000"},
      {L"b", L"(fm²)", "100"},
      {L"acre", L"(ftUS²)", "43560"},
      {L"(m^3)", L"l", "1000"},
      {L"l", L"(dm^3)", "1"},
      {L"st", L"(m^3)", "1"},
      {L"galUS", L"(inch^3)", "231"},
      {L"galUS", L"qt", "4"},
      {L"galUS", L"ozfl", "128"},
      {L"qt", L"liqpt", "2"},
      {L"tbsp", L"tsp", "3"},
      {L"cu", L"ozfl", "8"},
      {L"galUK", L"ptUK", "8"},
      {L"galUK", L"ozUK", "160"},
      {L"bbl", L"galUS", "42"},
      {L"fbm", L"(inch^3)", "144"},
      // Mass
      {L"t", L"kg", "1000"},
      {L"ct", L"g", "0.2"},
      {L"lb", L"oz", "16"},
      {L"lb", L"grain", "7000"},
      {L"tonUS", L"lb", "2000"},
      {L"tonUK", L"lb", "2240"},
      {L"ozt", L"grain", "480"},
      {L"lbt", L"ozt", "12"},
      {L"slug", L"lb", "32.1740485564"},
      // Time, speed and acceleration
      {L"d", L"h", "24"},
      {L"h", L"min", "60"},
      {L"yr", L"d", "365.242198781"},
      {L"knot", L"(km/h)", "1.852"},
      {L"mph", L"(km/h)", "1.609344"},
      {L"(m/s)", L"kph", "3.6"},
      {L"kph", L"(km/h)", "1"},
      {L"grav", L"(m/s²)", "9.80665"},
      {L"Gal", L"(cm/s²)", "1"},
      // Force, energy, power and pressure
      {L"gf", L"N", "0.00980665"},
      {L"dyn", L"N", "1E-5"},
      {L"lbf", L"N", "4.44822161526"},
      {L"kip", L"lbf", "1000"},
      {L"pdl", L"(lb*ft/s²)", "1"},
      {L"Wh", L"J", "3600"},
      {L"kWh", L"J", "3.6E6"},
      {L"erg", L"J", "1E-7"},
      {L"kcal", L"cal", "1000"},
      {L"toe", L"kcal", "1E7"},
      {L"MeV", L"eV", "1E6"},
      {L"hp", L"(ft*lbf/s)", "550"},
      {L"bar", L"Pa", "1E5"},
      {L"atm", L"Pa", "101325"},
      {L"atm", L"torr", "760"},
      {L"torr", L"mmHg", "1"},
      {L"psi", L"Pa", "6894.75729317"},
      {L"inHg", L"mmHg", "25.4"},
      // Temperature and angle
      {L"Rankine", L"K", "0.555555555556"},
      {L"rad", L"deg", "57.2957795131"},
      {L"tr", L"deg", "360"},
      {L"tr", L"grad", "400"},
      {L"arcmin", L"arcs", "60"},
      {L"grad", L"gon", "1"},
      // Electricity, viscosity, radiation and amount
      {L"W", L"(J/s)", "1"},
      {L"J", L"(N*m)", "1"},
      {L"Pa", L"(N/m²)", "1"},
      {L"C", L"(A*s)", "1"},
      {L"V", L"(W/A)", "1"},
      {L"Ohm", L"(V/A)", "1"},
      {L"F", L"(C/V)", "1"},
      {L"Wb", L"(V*s)", "1"},
      {L"H", L"(Wb/A)", "1"},
      {L"T", L"(Wb/m²)", "1"},
      {L"S", L"(1/Ohm)", "1"},
      {L"mho", L"S", "1"},
      {L"Gy", L"(J/kg)", "1"},
      {L"Hz", L"(1/s)", "1"},
      {L"Ci", L"Bq", "3.7E10"},
      {L"P", L"(Pa*s)", "0.1"},
      {L"St", L"(m²/s)", "1E-4"},
      {L"R", L"(C/kg)", "2.58E-4"},
      {L"Fdy", L"C", "96485.3365"},
      {L"mol", L"mmol", "1000"},
  };
  for (const Case &c : cases) {
    Errors code;
    const zqreal result = Convert(ZQ_1, c.from, c.to, &code);
    EXPECT_LE(code, ERInexact) << "case " << (&c - cases);
    EXPECT_EQ(S(result), S(Z(c.expected))) << "case " << (&c - cases);
  }
}

TEST(UnitConvert, KilometresToMetresAndFeetToMetres) {
  Errors code;
  EXPECT_EQ(S(Convert(Z("2.5"), L"km", L"m", &code)), S(Z("2500")));
  EXPECT_EQ(code, ERNone);
  EXPECT_EQ(S(Convert(Z("1500"), L"m", L"km", &code)), S(Z("1.5")));
  EXPECT_EQ(S(Convert(Z("10"), L"ft", L"m", &code)), S(Z("3.048")));
  EXPECT_EQ(S(Convert(Z("1"), L"(ft²)", L"(m²)", &code)), S(Z("0.09290304")));
  EXPECT_EQ(S(Convert(Z("3.048"), L"m", L"ft", &code)), S(Z("10")));
}

// The table holds the size of a degree of each scale: a difference of temperatures converts by
// the ratio of the degrees alone, and the offsets of the Celsius and Fahrenheit scales are left to
// the commands that convert temperatures.
TEST(UnitConvert, TemperaturesConvertAsDifferences) {
  Errors code;
  EXPECT_EQ(S(Convert(Z("100"), L"\u00B0C", L"K", &code)), S(Z("100")));
  EXPECT_EQ(S(Convert(Z("100"), L"\u00B0C", L"\u00B0F", &code)), S(Z("180")));
  EXPECT_EQ(S(Convert(Z("9"), L"\u00B0F", L"\u00B0C", &code)), S(Z("5")));
  EXPECT_EQ(S(Convert(Z("9"), L"\u00B0F", L"Rankine", &code)), S(Z("9")));
  EXPECT_EQ(S(Convert(Z("1"), L"K", L"Rankine", &code)), S(Z("1.8")));
  EXPECT_EQ(S(Convert(Z("1"), L"(J/K)", L"(J/\u00B0C)", &code)), S(Z("1")));
}

TEST(UnitConvert, DifferentDimensionsAreInconsistent) {
  const struct {
    const wchar_t *from;
    const wchar_t *to;
  } cases[] = {
      {L"m", L"s"},   {L"km", L"(m²)"}, {L"J", L"W"},       {L"N", L"(kg*m/s)"},
      {L"rad", L"m"}, {L"Hz", L"s"},    {L"\u00B0C", L"m"}, {L"mol", L"kg"},
  };
  for (const auto &c : cases) {
    Errors code;
    const zqreal result = Convert(ZQ_1, c.from, c.to, &code);
    EXPECT_EQ(code, ERInconsistentUnits) << "case " << (&c - cases);
    EXPECT_TRUE(zqIsNaN(&result));
  }
}

}  // namespace
