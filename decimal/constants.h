// Named decimal constants. Included by zqreal.h; do not include directly.
#pragma once

// clang-format off
inline constexpr zqreal ZQ_0 = ZQLit("0");
// The arithmetic takes its operands by address, so these are inline objects rather than plain
// literals: &ZQ_1 can be passed directly and is the same object in every translation unit. Some
// values appear under two names, such as ZQ_p25 and ZQ_0p25, or ZQ_p5 and ZQ_0p5; either one
// serves.
inline constexpr zqreal ZQ_p25 = ZQLit("0.25");
inline constexpr zqreal ZQ_p025 = ZQLit("0.025");
inline constexpr zqreal ZQ_p5 = ZQLit("0.5");
inline constexpr zqreal ZQ_p75 = ZQLit("0.75");
inline constexpr zqreal ZQ_N1 = ZQLit("-1");
// cTan divides this by the tangent to get the cotangent.
inline constexpr zqreal ZQ_1 = ZQLit("1");
inline constexpr zqreal ZQ_1p5 = ZQLit("1.5");
inline constexpr zqreal ZQ_2 = ZQLit("2");
inline constexpr zqreal ZQ_N2 = ZQLit("-2");
inline constexpr zqreal ZQ_3 = ZQLit("3");
inline constexpr zqreal ZQ_N3 = ZQLit("-3");
inline constexpr zqreal ZQ_4 = ZQLit("4");
inline constexpr zqreal ZQ_5 = ZQLit("5");
inline constexpr zqreal ZQ_6 = ZQLit("6");
inline constexpr zqreal ZQ_7 = ZQLit("7");
inline constexpr zqreal ZQ_8 = ZQLit("8");
inline constexpr zqreal ZQ_9 = ZQLit("9");
inline constexpr zqreal ZQ_N4 = ZQLit("-4");
inline constexpr zqreal ZQ_N5 = ZQLit("-5");
inline constexpr zqreal ZQ_N6 = ZQLit("-6");
inline constexpr zqreal ZQ_N7 = ZQLit("-7");
inline constexpr zqreal ZQ_N8 = ZQLit("-8");
inline constexpr zqreal ZQ_N9 = ZQLit("-9");
inline constexpr zqreal ZQ_N10 = ZQLit("-10");
inline constexpr zqreal ZQ_10 = ZQLit("10");
inline constexpr zqreal ZQ_11 = ZQLit("11");
inline constexpr zqreal ZQ_2p56 = ZQLit("2.56");
inline constexpr zqreal ZQ_20 = ZQLit("20");
inline constexpr zqreal ZQ_40 = ZQLit("40");
inline constexpr zqreal ZQ_50 = ZQLit("50");
inline constexpr zqreal ZQ_60 = ZQLit("60");
inline constexpr zqreal ZQ_64 = ZQLit("64");
inline constexpr zqreal ZQ_128 = ZQLit("128");
inline constexpr zqreal ZQ_512 = ZQLit("512");
inline constexpr zqreal ZQ_3600 = ZQLit("3600");
inline constexpr zqreal ZQ_12 = ZQLit("12");
inline constexpr zqreal ZQ_13 = ZQLit("13");
inline constexpr zqreal ZQ_1p002 = ZQLit("1.002");
inline constexpr zqreal ZQ_0p012 = ZQLit("0.012");
inline constexpr zqreal ZQ_1p1 = ZQLit("1.1");
inline constexpr zqreal ZQ_N0p11 = ZQLit("-0.11");
inline constexpr zqreal ZQ_0p99999 = ZQLit("0.99999");
inline constexpr zqreal ZQ_N0p9999999999 = ZQLit("-0.9999999999");
inline constexpr zqreal ZQ_0p00001 = ZQLit("0.00001");
inline constexpr zqreal ZQ_360 = ZQLit("360");
inline constexpr zqreal ZQ_480 = ZQLit("480");
inline constexpr zqreal ZQ_253 = ZQLit("253");
inline constexpr zqreal ZQ_n253 = ZQLit("-253");
inline constexpr zqreal ZQ_0p4 = ZQLit("0.4");
// Starting factor for negative powers of two in fitimespow2 and Pow2Factors, as ZQ_2 is for
// positive ones. Squaring it gives the later factors: n = -3 multiplies by 0.5, then by 0.25, for
// 0.125 in all.
inline constexpr zqreal ZQ_0p5 = ZQLit("0.5");
inline constexpr zqreal ZQ_N0p5 = ZQLit("-0.5");
inline constexpr zqreal ZQ_2p32 = ZQLit("2.32");
inline constexpr zqreal ZQ_3p5 = ZQLit("3.5");
inline constexpr zqreal ZQ_32 = ZQLit("32");
inline constexpr zqreal ZQ_0p95 = ZQLit("0.95");
inline constexpr zqreal ZQ_1024 = ZQLit("1024");
inline constexpr zqreal ZQ_1E10 = ZQLit("1E10");
inline constexpr zqreal ZQ_34 = ZQLit("34");
inline constexpr zqreal ZQ_0p25 = ZQLit("0.25");
inline constexpr zqreal ZQ_0p75 = ZQLit("0.75");
inline constexpr zqreal ZQ_400 = ZQLit("400");
inline constexpr zqreal ZQ_0p0025 = ZQLit("0.0025");
inline constexpr zqreal ZQ_0p2 = ZQLit("0.2");
inline constexpr zqreal ZQ_0p0625 = ZQLit("0.0625");
inline constexpr zqreal ZQ_0p1 = ZQLit("0.1");
inline constexpr zqreal ZQ_0p05 = ZQLit("0.05");
inline constexpr zqreal ZQ_0p0001 = ZQLit("0.0001");
inline constexpr zqreal ZQ_0p01 = ZQLit("0.01");
inline constexpr zqreal ZQ_0p9 = ZQLit("0.9");
inline constexpr zqreal ZQ_45 = ZQLit("45");
inline constexpr zqreal ZQ_30 = ZQLit("30");
inline constexpr zqreal ZQ_90 = ZQLit("90");
inline constexpr zqreal ZQ_100 = ZQLit("100");
inline constexpr zqreal ZQ_1000 = ZQLit("1000");
inline constexpr zqreal ZQ_n100 = ZQLit("-100");
inline constexpr zqreal ZQ_135 = ZQLit("135");
inline constexpr zqreal ZQ_150 = ZQLit("150");
inline constexpr zqreal ZQ_180 = ZQLit("180");
inline constexpr zqreal ZQ_200 = ZQLit("200");
inline constexpr zqreal ZQ_4096 = ZQLit("4096");
inline constexpr zqreal ZQ_256 = ZQLit("256");

// Unit factors.
inline constexpr zqreal ZQ_3p785411784 = ZQLit("3.785411784");
inline constexpr zqreal ZQ_2p54 = ZQLit("2.54");
inline constexpr zqreal ZQ_1p609344 = ZQLit("1.609344");
inline constexpr zqreal ZQ_1p8 = ZQLit("1.8");
inline constexpr zqreal ZQ_0p45359237 = ZQLit("0.45359237");
inline constexpr zqreal ZQ_14p503773773 = ZQLit("14.503773773");

// Finite limits.
inline constexpr zqreal ZQ_Max = ZQLit("9.99999999999999E49999");
inline constexpr zqreal ZQ_NMax = ZQLit("-9.99999999999999E49999");
inline constexpr zqreal ZQ_Min = ZQLit("1E-49999");
// The negative value nearest to zero, not the most negative one, which is ZQ_NMax. The same holds
// for ZQ_NMin_L and ZQ_NMax_L.
inline constexpr zqreal ZQ_NMin = ZQLit("-1E-49999");

// User-precision limits.
inline constexpr zqreal ZQ_PBig_L = ZQLit("9.99999999999E498");
// Twelve nines, against the fifteen of ZQ_Max. fTomMathToZQ stops summing once its result reaches
// this value, and puts it in place of an infinity before the final fNorm_L.
inline constexpr zqreal ZQ_Max_L = ZQLit("9.99999999999E499");
inline constexpr zqreal ZQ_NMax_L = ZQLit("-9.99999999999E499");
inline constexpr zqreal ZQ_Min_L = ZQLit("1E-499");
inline constexpr zqreal ZQ_NMin_L = ZQLit("-1E-499");
// Halfway between ZQ_Max_L and 1E500: from here on, rounding half up to twelve digits carries out
// of the user range.
inline constexpr zqreal ZQ_PFringe = ZQLit("9.999999999995E499");
inline constexpr zqreal ZQ_Min_IEEE_L = ZQLit("1.26480805335E-321");
// What fDoubleToZQ stores for a subnormal double. It returns before its fNorm_L call, so these
// fourteen digits are not cut to twelve.
inline constexpr zqreal ZQ_Min_GIAC_L = ZQLit("2.2250738585072E-308");
inline constexpr zqreal ZQ_Max_IEEE_L = ZQLit("1.79769313486E309");
inline constexpr zqreal ZQ_MachEp = ZQLit("1E-12");
inline constexpr zqreal ZQ_1divMachEp = ZQLit("1E12");
// The largest value below 1 that fifteen digits can hold.
inline constexpr zqreal ZQ_0p999999999999999 = ZQLit("0.999999999999999");

// Integer limits used by the integer conversions.
inline constexpr zqreal ZQ_MaxInt = ZQLit("2147483647");
// The checked conversions compare x with these bounds before truncating, so a fraction above the
// bound fails: 255.5 does not fit an unsigned char although its integer part is 255.
inline constexpr zqreal ZQ_255 = ZQLit("255");
inline constexpr zqreal ZQ_N128 = ZQLit("-128");
inline constexpr zqreal ZQ_127 = ZQLit("127");
inline constexpr zqreal ZQ_65535 = ZQLit("65535");
inline constexpr zqreal ZQ_N32768 = ZQLit("-32768");
inline constexpr zqreal ZQ_32767 = ZQLit("32767");
inline constexpr zqreal ZQ_4294967295 = ZQLit("4294967295");
inline constexpr zqreal ZQ_N2147483648 = ZQLit("-2147483648");
inline constexpr zqreal ZQ_2147483647 = ZQLit("2147483647");
// 2^64 - 1 is 18446744073709551615; this is that value cut, not rounded, to fifteen digits.
// Rounding up to 1.84467440737096E19 would let toUnsigned accept numbers that overflow 64 bits.
// Its digits must agree with MantMaxU64 in convert_toint.cpp.
inline constexpr zqreal ZQ_MaxU64 = ZQLit("1.84467440737095E19");
// Cut toward zero to fifteen digits, as is ZQ_MaxI64, so whatever passes toSigned fits 63 bits
// plus sign. The next value outward, -9.22337203685478E18, is already below -2^63.
inline constexpr zqreal ZQ_MinI64 = ZQLit("-9.22337203685477E18");
// The outward-rounding conversions compare magnitudes, so this one positive limit serves both
// signs; anything larger becomes INT64_MIN or INT64_MAX. Its digits must agree with MantMaxI64.
inline constexpr zqreal ZQ_MaxI64 = ZQLit("9.22337203685477E18");
inline constexpr zqreal ZQ_Log10of2 = ZQLit("0.301029995664");

// Mathematical constants.
inline constexpr zqreal ZQ_PI = ZQLit("3.14159265358979");
// Pi at the twelve digits of user precision; ZQ_PI carries the fifteen of working precision.
inline constexpr zqreal ZQ_PI_L = ZQLit("3.14159265359");
inline constexpr zqreal ZQ_PIdiv2 = ZQLit("1.5707963267949");
inline constexpr zqreal ZQ_PIdiv4 = ZQLit("0.785398163397448");
inline constexpr zqreal ZQ_3PIdiv4 = ZQLit("2.35619449019234");
// Rounded from 2 pi itself. Doubling ZQ_PI would give 6.28318530717958, one unit lower in the last
// place, so derived constants are stored rather than computed from one another.
inline constexpr zqreal ZQ_2PI = ZQLit("6.28318530717959");
inline constexpr zqreal ZQ_inv2PI = ZQLit("0.159154943091895");
inline constexpr zqreal ZQ_1DivPI = ZQLit("0.318309886183791");
// Degrees to radians by one multiplication: 90 times this is 1.570796326794897, which rounds to
// ZQ_PIdiv2. ZQ_PIDiv200 does the same for a half turn of 200 units.
inline constexpr zqreal ZQ_PIDiv180 = ZQLit("0.0174532925199433");
inline constexpr zqreal ZQ_PIDiv200 = ZQLit("0.015707963267949");
inline constexpr zqreal ZQ_180DivPI = ZQLit("57.2957795130823");
inline constexpr zqreal ZQ_200DivPI = ZQLit("63.6619772367581");
inline constexpr zqreal ZQ_inv360 = ZQLit("0.00277777777777778");
inline constexpr zqreal ZQ_E_L = ZQLit("2.71828182846");
inline constexpr zqreal ZQ_ln10 = ZQLit("2.30258509299405");
inline constexpr zqreal ZQ_lnPI = ZQLit("1.1447298858494");
inline constexpr zqreal ZQ_Sqrt2div2 = ZQLit("0.707106781186548");
inline constexpr zqreal ZQ_Sqrt2PI = ZQLit("2.506628274631");
inline constexpr zqreal ZQ_ExpN2 = ZQLit("0.135335283236613");
// One minus ZQ_ExpN2; the two stored values add up to exactly 1.
inline constexpr zqreal ZQ_1mEXPN2 = ZQLit("0.864664716763387");
inline constexpr zqreal ZQ_5div6 = ZQLit("0.833333333333333");
inline constexpr zqreal ZQ_MaxGamma = ZQLit("1776.468370065");
// 50000 times ln 10, the logarithm of 1E50000, which lies just above ZQ_Max.
inline constexpr zqreal ZQ_MaxLog = ZQLit("115129.254649702");
// 49999 times ln 10, negated: the logarithm of ZQ_Min.
inline constexpr zqreal ZQ_MinLog = ZQLit("-115126.952064609");

// Stirling series of the gamma function, and 1/sqrt(2 pi).
inline constexpr zqreal ZQ_n495p920119017593 = ZQLit("-495.920119017593");
inline constexpr zqreal ZQ_30p3479606073615 = ZQLit("30.3479606073615");
inline constexpr zqreal ZQ_n76p5594818140208 = ZQLit("-76.5594818140208");
inline constexpr zqreal ZQ_9p33584905660377 = ZQLit("9.33584905660377");
inline constexpr zqreal ZQ_n1p21142857142857 = ZQLit("-1.21142857142857");
// Half of ln(2 pi), the constant term of the Stirling series for ln gamma.
inline constexpr zqreal ZQ_0p918938533204673 = ZQLit("0.918938533204673");
inline constexpr zqreal ZQ_0p398942280401432 = ZQLit("0.398942280401432");
// clang-format on

// Special values.
inline constexpr zqreal ZQ_SpecialZero = ZQRaw(ZQKindPos, 0, 0, ZQTypeSpecialZero);
// Exponent and digits are those of ZQ_Max; the kind alone makes it an infinity. The exponent still
// matters: saturatingU64 and saturatingI64 do not test the kind, and 49999 is what sends an
// infinity to the type's limit. fRoundDigits copies both fields when a rounding carry passes
// exponent 49999.
inline constexpr zqreal ZQ_PInf = ZQRaw(ZQKindPInf, 49999, 0x0999999999999999ULL);
inline constexpr zqreal ZQ_NInf = ZQRaw(ZQKindNInf, 49999, 0x0999999999999999ULL);
inline constexpr zqreal ZQ_NaN = ZQRaw(ZQKindNaN, 0, 0);
// Has the same kind as ZQ_NaN and differs in the exponent field alone, so code that looks at the
// kind, such as fZQToStringBasic, treats both as not-a-number.
inline constexpr zqreal ZQ_Taboo = ZQRaw(ZQKindNaN, 1, 0);
// Infinity with the exponent and twelve nines of ZQ_Max_L, so its fields differ from those of
// ZQ_PInf although the kind is the same.
inline constexpr zqreal ZQ_PInf_L = ZQRaw(ZQKindPInf, 499, 0x0999999999999000ULL);
inline constexpr zqreal ZQ_NInf_L = ZQRaw(ZQKindNInf, 499, 0x0999999999999000ULL);

// Stored unnormalised, a single digit 1 in nibble 8: the arithmetic reads them as 1E-12, 1E-10, 1E994.
inline constexpr zqreal ZQ_1Em6 = ZQRaw(ZQKindPos, -6, 0x0000000100000000ULL);
// The leading digit belongs in nibble 14, so a digit in nibble 8 weighs 10^(exp - 6): exponent -4
// gives 1E-10. Code that takes exp for the decimal magnitude reads such a value six decades too
// high.
inline constexpr zqreal ZQ_1Em4 = ZQRaw(ZQKindPos, -4, 0x0000000100000000ULL);
inline constexpr zqreal ZQ_MaxlnGamma = ZQRaw(ZQKindPos, 1000, 0x0000000100000000ULL);

// Declared without a body, so using it with a type that has no specialisation fails to compile.
template <typename T>
struct ValLimits;
template <>
struct ValLimits<zqreal> {
  // The infinities themselves, not ZQ_NMax and ZQ_Max, so an inclusive range check against these
  // limits also admits infinite values.
  static constexpr zqreal min = ZQ_NInf;
  static constexpr zqreal max = ZQ_PInf;
};

// Packed reals: sign nibble, twelve BCD digits, 12-bit exponent.
inline constexpr uint64_t PZQ_0 = 0;
inline constexpr uint64_t PZQ_1 = 0x0100000000000000ULL;
// The sign nibble is 9 for negative values and 0 for positive ones; the digit and exponent fields
// match PZQ_1.
inline constexpr uint64_t PZQ_N1 = 0x9100000000000000ULL;
inline constexpr uint64_t PZQ_2 = 0x0200000000000000ULL;
inline constexpr uint64_t PZQ_3 = 0x0300000000000000ULL;
inline constexpr uint64_t PZQ_100 = 0x0100000000000002ULL;
inline constexpr uint64_t PZQ_200 = 0x0200000000000002ULL;
// The first digit is the units digit and the exponent scales it: digits 12 with exponent 1 read as
// 1.2 times 10.
inline constexpr uint64_t PZQ_12 = 0x0120000000000001ULL;
// Marked by 4 in the sign nibble, with digits and exponent zero.
inline constexpr uint64_t PZQ_NaN = 0x4000000000000000ULL;
// The twelve digits of ZQ_PI_L with exponent 0.
inline constexpr uint64_t PZQ_PI = 0x0314159265359000ULL;
