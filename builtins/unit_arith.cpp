// Arithmetic on unit values: the factor list of the result is worked out here and the operation
// on the value parts goes through the operator handlers, so the values may be of any kind the
// operators take (a symbolic value part gives the unevaluated call of the operator inside the
// unit).
#include "builtins/arith_internal.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "decimal/transcendental.h"
#include "objects/units/unit.h"

namespace {

// Each row number travels with the handler of the same operator in the calls of Apply, and
// ArithSymbolic needs it to build the unevaluated call. A handler paired with another operator's
// row would give a wrong symbolic result.
enum : long { RowInverse = 3, RowNeg = 5, RowAdd = 7, RowMultiply = 12, RowDivide = 14, RowPower = 16 };

// A factor takes three bytes: prefix code, row in UnitDefs and signed power. 255 bytes therefore
// hold 85 factors.
inline constexpr long MaxFactorBytes = 255;
// Keeps powers symmetric within a signed byte, so that changing the sign of a power between -127
// and 127 stays in range.
inline constexpr int MaxPower = 127;

const TZQObj::SUnit *U(const TZQObj *o) { return o->Unit(); }

// Whether a factor of the unit is a temperature with an offset scale.
bool HasTemperature(const TZQObj *u) {
  // The row byte is read as unsigned because the list holds signed chars; rows above 127 would
  // otherwise turn negative. A row outside the table is skipped before its name is read.
  const signed char *f = U(u)->Factors();
  for (long i = 0; i + 2 < U(u)->factorBytes; i += 3) {
    const long row = static_cast<unsigned char>(f[i + 1]);
    if (row >= UnitDefsCount) continue;
    const wchar_t *name = UnitDefs[row].name;
    // Matches only the two-character names °C and °F, so units whose names merely contain them
    // pass.
    if (name[0] == L'\u00B0' && (name[1] == L'C' || name[1] == L'F') && name[2] == 0) return true;
  }
  return false;
}

int PrefixExponent(signed char prefix) {
  // A code outside the prefix table counts as 10^0, that is, as no scaling.
  return prefix >= 0 && prefix < UnitModifiersCount ? UnitModifierToMultiplier[int(prefix)] : 0;
}

// Applies an operator handler to two value parts; the symbolic case becomes the operator's call.
TZQObj *Apply(TZQEvaluate handler, long row, const TZQObj *a, const TZQObj *b) {
  return ArithSymbolic(ArithCall(handler, a, b), row, a, b);
}

TZQObj *Apply(TZQEvaluate handler, long row, const TZQObj *a) {
  return ArithSymbolic(ArithCall(handler, a), row, a, nullptr);
}

// Wraps a value in a new unit; an error value is returned as it is.
TZQObj *Wrap(const wchar_t *text, long textLength, const signed char *factors, long bytes, TZQObj *value) {
  if (value->IsError()) return value;
  return TZQObj::NewUnit(text, textLength, factors, bytes, value);
}

// For results whose factors are those of u: the unit keeps its text as well. Operations that
// change the factors call Wrap with a null text instead.
TZQObj *WrapLike(const TZQObj *u, TZQObj *value) {
  return Wrap(U(u)->Text(), U(u)->TextLength(), U(u)->Factors(), U(u)->factorBytes, value);
}

// A real object of a computed value; not-a-number gives ERUndefinedResult.
TZQObj *RealObject(const zqreal *value) { return TZQObj::NewReal(value); }

}  // namespace

TZQObj *UnitAddSubtract(const TZQObj *a, const TZQObj *b, bool subtract) {
  if (HasTemperature(a) || HasTemperature(b)) return TZQObj::NewError(ERInvalidInput);
  zqreal ma{}, mb{}, ratio{};
  const unsigned long long sa = U(a)->GetUBaseMultiplier(&ma);
  const unsigned long long sb = U(b)->GetUBaseMultiplier(&mb);
  if (sa == UnitSignatureInvalid || sb == UnitSignatureInvalid) {
    return TZQObj::NewError(EROverflow);
  }
  // The signatures hold the powers of the base quantities, so metres and centimetres agree here
  // while metres and seconds do not.
  if (sa != sb) return TZQObj::NewError(ERInconsistentUnits);
  // The result is in a's unit, so b's value is multiplied by mb / ma. For 1 m + 20 cm the ratio is
  // 0.01 / 1, the scaled value 0.2 and the sum 1.2 m.
  const Errors e = fidiv(&mb, &ma, &ratio);
  if (e > ERInexact) return TZQObj::NewError(e);
  // Subtraction is done by making the ratio negative and then adding: 1 m - 20 cm becomes 1 +
  // (-0.2). The sign sits in kind; zero and not-a-number are left alone.
  if (subtract && !zqIsZero(&ratio) && !zqIsNaN(&ratio)) ratio.kind = int8_t(-ratio.kind);
  TZQObj *factor = RealObject(&ratio);
  if (factor->IsError()) return factor;
  TZQObj *scaled = Apply(CallMultiply, RowMultiply, factor, U(b)->value);
  TZQObj *sum = scaled->IsError() ? scaled : Apply(CallAdd, RowAdd, U(a)->value, scaled);
  // On an error in the multiplication sum is scaled itself, so it must survive to be returned by
  // WrapLike.
  if (sum != scaled) scaled->Delete();
  factor->Delete();
  return WrapLike(a, sum);
}

TZQObj *UnitProduct(const TZQObj *a, const TZQObj *b, bool divide) {
  if (HasTemperature(a) || HasTemperature(b)) return TZQObj::NewError(ERInvalidInput);
  const long na = U(a)->factorBytes;
  const long nb = U(b)->factorBytes;
  const signed char *fb = U(b)->Factors();
  signed char merged[MaxFactorBytes + 3 * MaxFactorBytes];
  // One flag per factor of b: set once that factor has been merged into one of a's, so that the
  // later loop does not append it again.
  bool used[MaxFactorBytes] = {};
  long bytes = na;
  for (long i = 0; i < na; ++i) merged[i] = U(a)->Factors()[i];
  long scale = 0;
  for (long i = 0; i + 2 < na; i += 3) {
    for (long j = 0; j + 2 < nb; j += 3) {
      if (used[j / 3] || fb[j + 1] != merged[i + 1]) continue;
      const int pa = merged[i + 2];
      const int pb = fb[j + 2];
      const int pn = divide ? pa - pb : pa + pb;
      if (pn < -MaxPower || pn > MaxPower) return TZQObj::NewError(EROverflow);
      const int ea = PrefixExponent(merged[i]);
      const int eb = PrefixExponent(fb[j]);
      // The merged factor keeps a's prefix, and this collects the power of ten that the change
      // leaves over. For km * m: ea = 3, eb = 0, pa = pb = 1, pn = 2, so scale is 0 + 3 - 6 = -3,
      // and 1 km * 1 m is 0.001 km^2.
      scale += (divide ? -eb * pb : eb * pb) + ea * pa - ea * pn;
      merged[i + 2] = static_cast<signed char>(pn);
      used[j / 3] = true;
    }
  }
  // Factors of b that a does not have keep their own prefix and need no scaling; division only
  // changes the sign of their power.
  for (long j = 0; j + 2 < nb; j += 3) {
    if (used[j / 3]) continue;
    if (bytes + 3 > MaxFactorBytes) return TZQObj::NewError(ERInsufisantMemory);
    merged[bytes] = fb[j];
    merged[bytes + 1] = fb[j + 1];
    merged[bytes + 2] = static_cast<signed char>(divide ? -fb[j + 2] : fb[j + 2]);
    bytes += 3;
  }
  const TZQObj *left = U(a)->value;
  TZQObj *scaled = nullptr;
  if (scale != 0) {
    zqreal power = ZQ_1;
    // Setting the exponent of 1 gives 10^scale directly, without computing a power.
    power.exp = static_cast<int32_t>(scale);
    TZQObj *tenPower = RealObject(&power);
    scaled = Apply(CallMultiply, RowMultiply, left, tenPower);
    if (scaled != tenPower) tenPower->Delete();
    if (scaled->IsError()) return scaled;
    left = scaled;
  }
  TZQObj *value =
      divide ? Apply(CallDivide, RowDivide, left, U(b)->value) : Apply(CallMultiply, RowMultiply, left, U(b)->value);
  // The intermediate value is released unless the handler handed that same object back as the
  // result.
  if (scaled != nullptr && scaled != value) scaled->Delete();
  return Wrap(nullptr, 0, merged, bytes, value);
}

TZQObj *UnitScalarProduct(const TZQObj *u, const TZQObj *x, bool divide) {
  if (HasTemperature(u)) return TZQObj::NewError(ERInvalidInput);
  TZQObj *value =
      divide ? Apply(CallDivide, RowDivide, U(u)->value, x) : Apply(CallMultiply, RowMultiply, U(u)->value, x);
  return WrapLike(u, value);
}

TZQObj *UnitNumberDivide(const TZQObj *x, const TZQObj *u) {
  if (HasTemperature(u)) return TZQObj::NewError(ERInvalidInput);
  // Computes x / u as x times the inverse unit, so 6 / (2 m) becomes 6 * (0.5 m^-1) and the factor
  // work stays in UnitInverse.
  TZQObj *inverse = UnitInverse(u);
  if (inverse->IsError()) return inverse;
  TZQObj *result = ArithCall(CallMultiply, x, inverse);
  if (result != inverse) inverse->Delete();
  return result;
}

TZQObj *UnitInverse(const TZQObj *u) {
  if (HasTemperature(u)) return TZQObj::NewError(ERInvalidInput);
  signed char factors[MaxFactorBytes];
  const long bytes = U(u)->factorBytes;
  for (long i = 0; i < bytes; ++i) {
    // Every third byte is a power and changes sign; prefix and row are copied. The prefix stays
    // right because it is raised together with its unit: 1 / km is km^-1.
    factors[i] = (i % 3 == 2) ? static_cast<signed char>(-U(u)->Factors()[i]) : U(u)->Factors()[i];
  }
  return Wrap(nullptr, 0, factors, bytes, Apply(CallInverse, RowInverse, U(u)->value));
}

// Only the value changes sign; factors and text are reused.
TZQObj *UnitNegate(const TZQObj *u) { return WrapLike(u, Apply(CallNEG, RowNeg, U(u)->value)); }

namespace {

// The exponent as a fraction d/q with both within -7..7; false when it has none.
bool ExponentFraction(const zqreal *e, int *d, int *q) {
  zqreal ip{};
  fiIP(e, &ip);
  // Whole exponents leave here with q = 1. The caller has limited the magnitude to 7, so the
  // conversion to int cannot overflow.
  if (fEQ(&ip, e)) {
    *d = static_cast<int>(fZQToi64(e));
    *q = 1;
    return true;
  }
  zqreal tolerance = ZQ_1;
  tolerance.exp = -9;
  // The first match wins and need not be reduced: 0.5 is found as -3/-6. The callers only test
  // whether d * p divides by q and use the quotient, which comes out the same: for p = 2, -6 / -6
  // = 1.
  for (int dd = -7; dd <= 7; ++dd) {
    if (dd == 0) continue;
    for (int qq = -7; qq <= 7; ++qq) {
      if (qq == dd || qq == 0 || qq == 1 || qq == -1) continue;
      zqreal num{}, den{}, value{}, diff{};
      fi64ToZQ(dd, &num);
      fi64ToZQ(qq, &den);
      fNorm_L(fidiv(&num, &den, &value), &value);
      firadd(&value, e, &diff, true);
      fiabs2(&diff, &diff);
      // The tolerance of 1e-9 lets a rounded decimal such as 0.333333333333 count as a third.
      if (zqIsZero(&diff) || fLT(&diff, &tolerance)) {
        *d = dd;
        *q = qq;
        return true;
      }
    }
  }
  return false;
}

// The first row that is the base unit of quantity j (signature 1 there, 0 elsewhere, multiplier
// 1), or -1.
long BaseUnit(int j) {
  for (long i = 0; i < UnitDefsCount; ++i) {
    bool match = fEQ(&UnitDefs[i].multiplier, &ZQ_1);
    for (int k = 0; match && k < UnitDimCount; ++k) {
      if (UnitDefs[i].dims[k] != (k == j ? 1 : 0)) match = false;
    }
    if (match) return i;
  }
  return -1;
}

// The unit reduced to base units raised to d/q, around value (the value part already raised).
TZQObj *BasePower(const TZQObj *u, const zqreal *exponent, int d, int q, TZQObj *value) {
  zqreal multiplier{}, factor{};
  const unsigned long long sig = U(u)->GetUBaseMultiplier(&multiplier);
  if (sig == UnitSignatureInvalid) return TZQObj::NewError(ERInvalidInput);
  signed char factors[3 * UnitDimCount];
  long bytes = 0;
  for (int j = 0; j < UnitDimCount; ++j) {
    // Each base quantity has one byte of the signature, read as signed: 0xFF is the power -1.
    const int p = static_cast<signed char>((sig >> (8 * j)) & 0xFF);
    if (p == 0) continue;
    if ((d * p) % q != 0) return TZQObj::NewError(ERInvalidInput);
    const int np = d * p / q;
    if (np < -MaxPower || np > MaxPower) return TZQObj::NewError(EROverflow);
    const long row = BaseUnit(j);
    if (row < 0) return TZQObj::NewError(ERInvalidInput);
    factors[bytes] = UnitNoPrefix;
    factors[bytes + 1] = static_cast<signed char>(row);
    factors[bytes + 2] = static_cast<signed char>(np);
    bytes += 3;
  }
  // Going to base units drops the original scale, so the multiplier is raised too and goes into
  // the value. The cube root of 8 units of 0.001 m^3 is 2 * 0.1 = 0.2 m.
  const Errors e = fpow(&multiplier, exponent, &factor, PowSpecialValues);
  if (e > ERInexact) return TZQObj::NewError(e);
  TZQObj *factorObject = RealObject(&factor);
  if (factorObject->IsError()) return factorObject;
  TZQObj *scaled = Apply(CallMultiply, RowMultiply, value, factorObject);
  if (scaled != factorObject) factorObject->Delete();
  return Wrap(nullptr, 0, factors, bytes, scaled);
}

}  // namespace

TZQObj *UnitPower(const TZQObj *u, const TZQObj *exponent, bool squareRoot) {
  // These defaults serve a call without an exponent: square root or square. A given exponent
  // replaces all four, and squareRoot then has no effect.
  int d = squareRoot ? 1 : 2;
  int q = squareRoot ? 2 : 1;
  zqreal e = squareRoot ? ZQ_0p5 : ZQ_2;
  const TZQObj *exponentObject = ZQStaticReal(squareRoot ? &ZQ_0p5 : &ZQ_2);
  if (exponent != nullptr) {
    if (exponent->Kind() != ZQObjReal) return TZQObj::NewError(ERBadArguementType);
    ArithReal(exponent, &e);
    zqreal magnitude{}, seven{};
    fiabs2(&e, &magnitude);
    fi64ToZQ(7, &seven);
    // Infinite and not-a-number exponents stop here, along with magnitudes above 7, before the
    // fraction search.
    if (!zqIsFinite(&e) || fLT(&seven, &magnitude)) return TZQObj::NewError(ERBadArguementType);
    if (!ExponentFraction(&e, &d, &q)) return TZQObj::NewError(ERBadArguementType);
    exponentObject = exponent;
  }
  if (HasTemperature(u)) return TZQObj::NewError(ERInvalidInput);
  TZQObj *value = Apply(CallPower, RowPower, U(u)->value, exponentObject);
  if (value->IsError()) return value;
  signed char factors[MaxFactorBytes];
  const long bytes = U(u)->factorBytes;
  bool exact = true;
  for (long i = 0; i + 2 < bytes; i += 3) {
    const int p = U(u)->Factors()[i + 2];
    factors[i] = U(u)->Factors()[i];
    factors[i + 1] = U(u)->Factors()[i + 1];
    // One power that does not divide is enough to give up this factor list. The power byte stays
    // unset, which is fine because the list is used only when exact is still true.
    if ((d * p) % q != 0) {
      exact = false;
      continue;
    }
    const int np = d * p / q;
    if (np < -MaxPower || np > MaxPower) {
      value->Delete();
      return TZQObj::NewError(EROverflow);
    }
    factors[i + 2] = static_cast<signed char>(np);
  }
  // When all powers divide, the units and prefixes are kept: (2 km)^2 is 4 km^2. Otherwise the
  // unit is rebuilt from base units, where the powers may divide after all.
  if (exact) return Wrap(nullptr, 0, factors, bytes, value);
  TZQObj *result = BasePower(u, &e, d, q, value);
  // BasePower does not release the value it is given, on success or on error, so that is done here
  // for both.
  value->Delete();
  return result;
}
