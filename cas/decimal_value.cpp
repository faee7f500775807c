// Approximate numbers at rest and their exact forms.
#include "cas/decimal_value.h"

#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>

#include "decimal/convert.h"

namespace zqcas {

namespace {

// The bits of a long float at rest: enough that 15 digits read back exactly.
constexpr mpfr_prec_t RestingBits = 64;
// The digits placed in a real's mantissa.
constexpr int MantissaDigits = 15;

// The mantissa digits of a finite real as text ("123450000000000") and the power of ten of its
// last digit.
std::string Digits(const zqreal &x, long *lastPower) {
  std::string digits;
  for (int i = MantissaDigits - 1; i >= 0; --i) digits += char('0' + ((x.mant >> (4 * i)) & 0xF));
  *lastPower = long(x.exp) - (MantissaDigits - 1);
  return digits;
}

zqreal FromLongFloat(const giac::gen &g) {
  mpfr_exp_t exponent = 0;
  char digits[MantissaDigits + 2];
  zqreal x = ZQ_0;
  const mpfr_srcptr m = g._REALptr->inf;
  if (mpfr_nan_p(m)) return ZQ_NaN;
  if (mpfr_inf_p(m)) return mpfr_signbit(m) ? ZQ_NInf : ZQ_PInf;
  if (mpfr_zero_p(m)) return ZQ_0;
  mpfr_get_str(digits, &exponent, 10, MantissaDigits, m, MPFR_RNDN);
  const bool negative = digits[0] == '-';
  const char *d = digits + (negative ? 1 : 0);
  // 0.d1d2... x 10^exponent: the real's exponent is that of d1.
  x.kind = negative ? ZQKindNeg : ZQKindPos;
  x.exp = int32_t(exponent - 1);
  x.mant = 0;
  for (int i = 0; i < MantissaDigits && d[i] != 0; ++i)
    x.mant |= uint64_t(d[i] - '0') << (4 * (MantissaDigits - 1 - i));
  return x;
}

giac::gen LongFloat(const zqreal &x) {
  long lastPower = 0;
  const std::string digits = Digits(x, &lastPower);
  const std::string text = (zqIsNeg(&x) ? "-" : "") + digits + "e" + std::to_string(lastPower);
  mpfr_t m;
  mpfr_init2(m, RestingBits);
  mpfr_set_str(m, text.c_str(), 10, MPFR_RNDN);
  giac::gen g{giac::real_object(m)};
  mpfr_clear(m);
  return g;
}

// The real of a double that lies within a thousandth of a unit of the last place of a 12-digit
// decimal, read straight from the double scaled by an exact power of ten; false for other doubles
// and beyond the powers a double holds exactly, which take the general conversion. Every decimal
// at rest is such a double: it is the double nearest its decimal, so that it and its scaled value
// lie within a ten-thousandth of a unit of the decimal, far inside the rounding's half unit, and
// the general conversion rounds it to the same decimal.
bool NearTwelveDigits(double d, zqreal &out) {
  constexpr double Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr int LargestPower = 22;
  constexpr double Lowest = 1e11, Beyond = 1e12, Tolerance = 1e-3;
  const double a = std::fabs(d);
  if (!(a >= 1e-11 && a < 1e34)) return false;
  // The exponent of the leading digit; an estimate one off at a power of ten fails the range check.
  const int e = int(std::floor(std::log10(a)));
  const int shift = 11 - e;
  if (shift > LargestPower || -shift > LargestPower) return false;
  const double scaled = shift >= 0 ? a * Powers[shift] : a / Powers[-shift];
  const double whole = std::nearbyint(scaled);
  if (whole < Lowest || whole >= Beyond || std::fabs(scaled - whole) > Tolerance) return false;
  // The 12 digits in the top places of the 15-digit mantissa.
  uint64_t digits = static_cast<uint64_t>(whole), mant = 0;
  for (int place = MantissaDigits - 12; place < MantissaDigits; ++place, digits /= 10)
    mant |= (digits % 10) << (4 * place);
  out = zqreal{};
  out.type = ZQTypeNormalised;
  out.kind = d < 0 ? ZQKindNeg : ZQKindPos;
  out.exp = e;
  out.mant = mant;
  return true;
}

}  // namespace

bool IsDecimalValue(const giac::gen &g) {
  // An uncertain number (an interval, a long float too) is no decimal.
  return g.type == giac::_DOUBLE_ ||
         (g.type == giac::_REAL && dynamic_cast<const giac::real_interval *>(g._REALptr) == nullptr);
}

zqreal FLOAT_val(const giac::gen &g) {
  zqreal x;
  if (g.type == giac::_DOUBLE_ && NearTwelveDigits(g._DOUBLE_val, x)) return x;
  x = WorkingOf(g);
  fNorm_L(ERNone, &x);
  return x;
}

giac::gen DecimalValue(zqreal x) {
  fNorm_L(ERNone, &x);
  if (zqIsFinite(&x) && !zqIsZero(&x) && (x.exp > DoubleExponentLimit || x.exp < -DoubleExponentLimit))
    return LongFloat(x);
  return giac::gen(ZQRealToDouble(&x));
}

giac::gen WorkingValue(zqreal x) {
  fNorm(ERNone, &x);
  if (!zqIsFinite(&x)) return giac::gen(ZQRealToDouble(&x));
  if (zqIsZero(&x)) return giac::gen(0.0);
  return LongFloat(x);
}

zqreal WorkingOf(const giac::gen &g) {
  zqreal x = ZQ_NaN;
  if (g.type == giac::_DOUBLE_) fDoubleToZQ(g._DOUBLE_val, &x);
  if (g.type == giac::_REAL) x = FromLongFloat(g);
  return x;
}

bool WorkingOfExact(const giac::gen &g, giac::gen &out) {
  // Enough bits that the 15-digit rounding of the quotient is the correct one.
  constexpr mpfr_prec_t QuotientBits = 128;
  auto integer = [](const giac::gen &n, mpz_t z) {
    if (n.type == giac::_INT_) {
      mpz_set_si(z, n.val);
      return true;
    }
    if (n.type != giac::_ZINT) return false;
    mpz_set(z, *n._ZINTptr);
    return true;
  };
  mpz_t num, den;
  mpz_init(num);
  mpz_init_set_ui(den, 1);
  const bool exact =
      g.type == giac::_FRAC ? integer(g._FRACptr->num, num) && integer(g._FRACptr->den, den) : integer(g, num);
  const bool done = exact && mpz_sgn(den) != 0;
  if (done) {
    mpfr_t q;
    mpfr_init2(q, QuotientBits);
    mpfr_set_z(q, num, MPFR_RNDN);
    mpfr_div_z(q, q, den, MPFR_RNDN);
    const giac::gen value{giac::real_object(q)};
    zqreal x = WorkingOf(value);
    out = WorkingValue(x);
    mpfr_clear(q);
  }
  mpz_clear(num);
  mpz_clear(den);
  return done;
}

giac::gen ExactOf(const zqreal &x) {
  if (zqIsZero(&x)) return giac::gen(0);
  // The mantissa's digits as an integer without its trailing zeros, and the power of ten of its
  // last digit.
  long long digits = 0;
  for (int i = MantissaDigits - 1; i >= 0; --i)
    digits = digits * 10 + static_cast<long long>((x.mant >> (4 * i)) & 0xF);
  long lastPower = long(x.exp) - (MantissaDigits - 1);
  while (digits % 10 == 0) {
    digits /= 10;
    ++lastPower;
  }
  constexpr long LongLongPowers = 18;
  const long k = std::labs(lastPower);
  if (lastPower < 0 && k <= LongLongPowers) {
    // The quotient of the digits by a power of ten in lowest terms, as the engine's division
    // leaves it, without the engine's general division (the most common case by far).
    long long power = 1;
    for (long i = 0; i < k; ++i) power *= 10;
    const long long common = std::gcd(digits, power);
    return giac::gen(
        giac::fraction(giac::gen(zqIsNeg(&x) ? -digits / common : digits / common), giac::gen(power / common)));
  }
  const giac::gen n(zqIsNeg(&x) ? -digits : digits);
  giac::gen scale;
  if (k <= LongLongPowers) {
    long long p = 1;
    for (long i = 0; i < k; ++i) p *= 10;
    scale = giac::gen(p);
  } else {
    scale = giac::pow(giac::gen(10), giac::gen(int(k)), nullptr);
  }
  return lastPower >= 0 ? n * scale : giac::rdiv(n, scale, nullptr);
}

bool ExactOfDecimal(const giac::gen &g, giac::gen &out) {
  if (!IsDecimalValue(g)) return false;
  const zqreal x = FLOAT_val(g);
  if (!zqIsFinite(&x)) return false;
  out = ExactOf(x);
  return true;
}

giac::gen RoundedNumbers(const giac::gen &g, bool (*takes)(const giac::gen &), giac::gen (*round)(const giac::gen &)) {
  if (takes(g)) return round(g);
  switch (g.type) {
    case giac::_CPLX:
      return giac::gen(RoundedNumbers(*g._CPLXptr, takes, round), RoundedNumbers(*(g._CPLXptr + 1), takes, round));
    case giac::_VECT: {
      giac::vecteur items;
      items.reserve(g._VECTptr->size());
      for (const giac::gen &e : *g._VECTptr) items.push_back(RoundedNumbers(e, takes, round));
      return giac::gen(items, g.subtype);
    }
    case giac::_SYMB:
      if (g.is_symb_of_sommet(giac::at_program)) return g;
      return giac::symbolic(g._SYMBptr->sommet, RoundedNumbers(g._SYMBptr->feuille, takes, round));
    default:
      return g;
  }
}

}  // namespace zqcas
