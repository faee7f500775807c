#include "apps/implicit/interval/crest.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#if defined(__x86_64__) && defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace {

using P = TEvalInterval;
constexpr double kInf = N_Infinity;
// How many ulps a library function's result is stepped outward: its documented error of one ulp
// and one more for the rounding of the argument handed in.
constexpr int kLibUlps = 2;
constexpr double kPiLow = NI_Pi_lower, kPiHigh = NI_Pi_upper;
constexpr double kHalfPiHigh = NI_p5_Pi_upper;
// The circumstance id of an instruction whose branches are not tracked.
constexpr uint16_t kUntracked = 8;

double Down(double v, int n = kLibUlps) {
  for (int i = 0; i < n; ++i) v = N__Pred(v);
  return v;
}
double Up(double v, int n = kLibUlps) {
  for (int i = 0; i < n; ++i) v = N__Succ(v);
  return v;
}

// Products and quotients in the downward mode: a zero factor gives 0 even against an infinity.
double MulDown(double a, double b) { return a == 0 || b == 0 ? 0.0 : a * b; }
double MulUp(double a, double b) { return a == 0 || b == 0 ? 0.0 : -((-a) * b); }
double DivDown(double a, double b) {
  if (std::isinf(b) && !std::isinf(a)) return 0.0;
  return a / b;
}
double DivUp(double a, double b) {
  if (std::isinf(b) && !std::isinf(a)) return 0.0;
  return -((-a) / b);
}

// The bytes a piece carries besides its bounds: its flags and the branches it rests on.
struct TBytes {
  uint8_t flags;
  uint8_t circumstances;
  uint8_t mask;
  TBytes operator|(uint8_t more) const { return {uint8_t(flags | more), circumstances, mask}; }
  TBytes &operator|=(uint8_t more) {
    flags |= more;
    return *this;
  }
};
TBytes BytesOf(const P &a) { return {a.flags, a.circumstances, a.circumstanceMask}; }
// A piece made from two: the flags of both, and the branches of both.
TBytes Bytes(const P &a, const P &b) {
  return {uint8_t(a.flags | b.flags), uint8_t(a.circumstances | b.circumstances),
          uint8_t(a.circumstanceMask | b.circumstanceMask)};
}
TBytes Bytes(TBytes a, const P &b) {
  return {uint8_t(a.flags | b.flags), uint8_t(a.circumstances | b.circumstances), uint8_t(a.mask | b.circumstanceMask)};
}
P Piece(double lo, double hi, TBytes b) { return {lo, hi, b.flags, b.circumstances, b.mask}; }
constexpr TBytes kPlain = {0, 0, 0};

// Two pieces can stand for one point unless they rest on different branches of one instruction.
bool Compatible(const P &a, const P &b) {
  return (a.circumstanceMask & b.circumstanceMask & (a.circumstances ^ b.circumstances)) == 0;
}

// One branch of a split by the instruction whose circumstance bit is bit (0: not tracked): the
// first keeps the source's circumstances, the second has the bit set; both rest on it.
P Branch(double lo, double hi, TBytes b, uint8_t bit, bool second) {
  b.mask |= bit;
  b.circumstances = second ? uint8_t(b.circumstances | bit) : uint8_t(b.circumstances & ~bit);
  return Piece(lo, hi, b);
}

// Widens into so that it encloses p too; it rests only on the branches both rest on alike, so that
// it stays compatible with every piece either was.
void Absorb(P &into, const P &p) {
  into.lower = std::min(into.lower, p.lower);
  into.upper = std::max(into.upper, p.upper);
  into.flags |= p.flags;
  into.circumstanceMask &= p.circumstanceMask & ~(into.circumstances ^ p.circumstances);
  into.circumstances &= into.circumstanceMask;
}

// Appends a piece; past the cap every piece becomes one enclosing piece marked partial.
void Append(TRegister &out, const P &p) {
  if (!(p.lower <= p.upper)) return;
  if (out.size() < CCrest::kMaxPieces) {
    out.push_back(p);
    return;
  }
  P &all = out[0];
  for (const P &q : out) Absorb(all, q);
  Absorb(all, p);
  all.flags |= P::Partial | P::Discontinuous;
  out.resize(1);
}

// The rounding modes of an evaluation. On x86-64 doubles are computed by the SSE unit alone, so its
// control register is the one switched: far cheaper than the C library's switch, which sets the
// x87 unit's as well and cost half the time of a carving.
#if defined(__x86_64__) && defined(__SSE2__)
// The rounding control field of MXCSR (bits 13 and 14): 0 to nearest, 1 downward.
constexpr unsigned kRoundingBits = 0x6000;
constexpr unsigned kRoundDownward = 0x2000;
// Downward for an evaluation, the caller's mode back on every way out.
class CDownward {
 public:
  CDownward() : saved(_mm_getcsr()) { _mm_setcsr((saved & ~kRoundingBits) | kRoundDownward); }
  ~CDownward() { _mm_setcsr(saved); }
  CDownward(const CDownward &) = delete;
  CDownward &operator=(const CDownward &) = delete;

 private:
  unsigned saved;
};
// Round-to-nearest around a library call, back to the evaluation's downward mode after it.
class CNearest {
 public:
  CNearest() : saved(_mm_getcsr()) { _mm_setcsr(saved & ~kRoundingBits); }
  ~CNearest() { _mm_setcsr(saved); }
  CNearest(const CNearest &) = delete;
  CNearest &operator=(const CNearest &) = delete;

 private:
  unsigned saved;
};
#else
class CDownward : public CRoundingMode {
 public:
  CDownward() : CRoundingMode(FE_DOWNWARD) {}
};
class CNearest {
 public:
  CNearest() { fesetround(FE_TONEAREST); }
  ~CNearest() { fesetround(FE_DOWNWARD); }
  CNearest(const CNearest &) = delete;
  CNearest &operator=(const CNearest &) = delete;
};
#endif

// ---- Arithmetic ---------------------------------------------------------------------------------

void Add(const P &a, const P &b, TRegister &o) {
  Append(o, Piece(a.lower + b.lower, -((-a.upper) - b.upper), Bytes(a, b)));
}
void Sub(const P &a, const P &b, TRegister &o) {
  Append(o, Piece(a.lower - b.upper, -(b.lower - a.upper), Bytes(a, b)));
}

// a b over whole pieces, rounded outward; a zero factor gives 0 even against an infinity.
P DoMultiply(const P &a, const P &b) {
  const double c[4][2] = {{a.lower, b.lower}, {a.lower, b.upper}, {a.upper, b.lower}, {a.upper, b.upper}};
  double lo = kInf, hi = -kInf;
  for (const auto &k : c) {
    lo = std::min(lo, MulDown(k[0], k[1]));
    hi = std::max(hi, MulUp(k[0], k[1]));
  }
  return Piece(lo, hi, Bytes(a, b));
}
void Mul(const P &a, const P &b, TRegister &o) { Append(o, DoMultiply(a, b)); }

// n / d; a divisor whose interior holds 0 splits the quotient into the branches of bit.
void DivideOne(const P &n, const P &d, TRegister &o, uint8_t bit = 0) {
  const TBytes f = Bytes(n, d);
  const TBytes partial = f | P::Partial;
  if (d.lower == 0 && d.upper == 0) return;
  if (d.lower > 0 || d.upper < 0) {
    const double c[4][2] = {{n.lower, d.lower}, {n.lower, d.upper}, {n.upper, d.lower}, {n.upper, d.upper}};
    double lo = kInf, hi = -kInf;
    for (const auto &k : c) {
      const double x = DivDown(k[0], k[1]), y = DivUp(k[0], k[1]);
      if (std::isnan(x) || std::isnan(y)) {
        lo = -kInf;
        hi = kInf;
        break;
      }
      lo = std::min(lo, x);
      hi = std::max(hi, y);
    }
    Append(o, Piece(lo, hi, f));
    return;
  }
  const bool nonNeg = n.lower >= 0, nonPos = n.upper <= 0, zero = nonNeg && nonPos;
  if (zero) {
    Append(o, Piece(0, 0, partial));
  } else if (d.lower == 0) {  // [0, d]
    if (nonNeg)
      Append(o, Piece(DivDown(n.lower, d.upper), kInf, partial));
    else if (nonPos)
      Append(o, Piece(-kInf, DivUp(n.upper, d.upper), partial));
    else
      Append(o, Piece(-kInf, kInf, partial));
  } else if (d.upper == 0) {  // [c, 0]
    if (nonNeg)
      Append(o, Piece(-kInf, DivUp(n.lower, d.lower), partial));
    else if (nonPos)
      Append(o, Piece(DivDown(n.upper, d.lower), kInf, partial));
    else
      Append(o, Piece(-kInf, kInf, partial));
  } else if (nonNeg) {  // c < 0 < d: two branches, the negative divisors first
    Append(o, Branch(-kInf, DivUp(n.lower, d.lower), partial, bit, false));
    Append(o, Branch(DivDown(n.lower, d.upper), kInf, partial, bit, true));
  } else if (nonPos) {
    Append(o, Branch(DivDown(n.upper, d.lower), kInf, partial, bit, false));
    Append(o, Branch(-kInf, DivUp(n.upper, d.upper), partial, bit, true));
  } else {
    Append(o, Piece(-kInf, kInf, partial));
  }
}
void Div(const P &a, const P &b, TRegister &o, uint8_t bit) { DivideOne(a, b, o, bit); }

void Neg(const P &a, TRegister &o) { Append(o, Piece(-a.upper, -a.lower, BytesOf(a))); }

void Abs(const P &a, TRegister &o) {
  P r;
  a.Absolute(r);
  Append(o, r);
}

// x^n of x >= 0 by repeated squaring, rounded down or up.
double PowMagnitude(double x, uint64_t n, bool up) {
  double result = 1, base = x;
  while (n) {
    if (n & 1) result = up ? MulUp(result, base) : MulDown(result, base);
    n >>= 1;
    if (n) base = up ? MulUp(base, base) : MulDown(base, base);
  }
  return result;
}

// A power with the integer exponent n >= 0.
P IntegerPower(const P &a, uint64_t n, TBytes f) {
  if (n == 0) return Piece(1, 1, f);
  // Up to 63 by repeated squaring in the rounding of each bound; past it by the library's pow.
  auto down = [&](double x) {
    if (n <= 63) return PowMagnitude(x, n, false);
    CNearest nearest;
    return x == 1 ? 1.0 : std::max(0.0, Down(std::pow(x, double(n))));
  };
  auto up = [&](double x) {
    if (n <= 63) return PowMagnitude(x, n, true);
    CNearest nearest;
    return x == 1 ? 1.0 : Up(std::pow(x, double(n)));
  };
  if (n % 2 == 1) {
    const double lo = a.lower >= 0 ? down(a.lower) : -up(-a.lower);
    const double hi = a.upper >= 0 ? up(a.upper) : -down(-a.upper);
    return Piece(lo, hi, f);
  }
  if (a.lower > 0) return Piece(down(a.lower), up(a.upper), f);
  if (a.upper < 0) return Piece(down(-a.upper), up(-a.lower), f);
  return Piece(0, up(std::max(-a.lower, a.upper)), f);
}

void Square(const P &a, TRegister &o) { Append(o, IntegerPower(a, 2, BytesOf(a))); }

// The non-negative rule: base [l, u] with l >= 0 raised to [p, q], from the corner values.
bool NonNegativePower(double l, double u, double p, double q, TBytes f, P &out) {
  if (u == 0) {
    if (p > 0) {
      out = Piece(0, 0, f);
      return true;
    }
    if (p == 0 && q == 0) {
      out = Piece(1, 1, f);
      return true;
    }
    return false;
  }
  double lo = kInf, hi = -kInf;
  {
    CNearest nearest;
    const double bases[2] = {l, u}, exps[2] = {p, q};
    for (double b : bases)
      for (double e : exps) {
        const double v = std::pow(b, e);
        if (std::isnan(v)) continue;
        lo = std::min(lo, b == 1 ? 1.0 : Down(v));
        hi = std::max(hi, b == 1 ? 1.0 : Up(v));
      }
    // An exponent straddling 0 makes 1 a value too.
    if (p < 0 && q > 0) {
      lo = std::min(lo, 1.0);
      hi = std::max(hi, 1.0);
    }
  }
  lo = std::max(lo, 0.0);
  if (l == 0 && q > 0) lo = 0;
  if (l == 0 && p < 0) {
    hi = kInf;
    f |= P::Partial;
  }
  if (!(lo <= hi)) return false;
  out = Piece(lo, hi, f);
  return true;
}

bool IsIntegerPoint(const P &b) {
  return b.lower == b.upper && std::isfinite(b.lower) && std::floor(b.lower) == b.lower;
}

// The powers; rule: how a negative base is taken (the opcode's sign rule).
enum TSignRule { RuleBoth, RuleNegative, RulePositive, RuleNone };

void Power(const P &a, const P &b, TRegister &o, TSignRule rule) {
  const TBytes f = Bytes(a, b);
  if (IsIntegerPoint(b) && std::fabs(b.lower) <= 9007199254740992.0) {
    const double n = b.lower;
    const P m = IntegerPower(a, uint64_t(std::fabs(n)), f);
    if (n >= 0) {
      Append(o, m);
    } else {
      DivideOne(Piece(1, 1, f), m, o);
    }
    return;
  }
  bool negativeGaveNone = false;
  if (a.upper >= 0) {
    P r;
    if (NonNegativePower(std::max(a.lower, 0.0), a.upper, b.lower, b.upper, f, r)) Append(o, r);
  }
  if (a.lower < 0) {
    P r;
    const bool point = b.lower == b.upper;
    if (rule == RuleNone || (point && (rule == RuleBoth || rule == RuleNone)) ||
        !NonNegativePower(std::max(-a.upper, 0.0), -a.lower, b.lower, b.upper, f, r)) {
      negativeGaveNone = true;
    } else if (rule == RuleBoth) {
      r.flags |= P::Partial;
      Append(o, r);
      Append(o, Piece(-r.upper, -r.lower, BytesOf(r)));
    } else if (rule == RuleNegative) {
      Append(o, Piece(-r.upper, -r.lower, BytesOf(r)));
    } else {
      Append(o, r);
    }
  }
  // Where the negative part has no value the rest is defined on part of the cell only.
  if (negativeGaveNone && a.upper >= 0)
    for (P &p : o) p.flags |= P::Partial;
}
void PowBoth(const P &a, const P &b, TRegister &o) { Power(a, b, o, RuleBoth); }
void PowOddOdd(const P &a, const P &b, TRegister &o) { Power(a, b, o, RuleNegative); }
void PowEvenOdd(const P &a, const P &b, TRegister &o) { Power(a, b, o, RulePositive); }
void PowOddEven(const P &a, const P &b, TRegister &o) { Power(a, b, o, RuleNone); }

// NTHROOT(index, radicand): the radicand raised to the index's reciprocal, both signs of a
// negative radicand kept.
void Root(const P &index, const P &x, TRegister &o) {
  TRegister reciprocal;
  DivideOne(Piece(1, 1, BytesOf(index)), index, reciprocal);
  for (const P &r : reciprocal) Power(x, r, o, RuleBoth);
}

void Sqrt(const P &a, TRegister &o) {
  if (a.upper < 0) return;
  const double l = std::max(a.lower, 0.0);
  // The square root is correctly rounded in the current (downward) mode.
  Append(o, Piece(std::sqrt(l), N__Succ(std::sqrt(a.upper)), BytesOf(a) | (a.lower < 0 ? P::Partial : 0)));
}

void Exp(const P &a, TRegister &o) {
  CNearest nearest;
  Append(o, Piece(std::max(0.0, Down(std::exp(a.lower))), Up(std::exp(a.upper)), BytesOf(a)));
}

template <double (*F)(double)>
void Logarithm(const P &a, TRegister &o) {
  if (a.upper <= 0) return;
  CNearest nearest;
  const double lo = a.lower <= 0 ? -kInf : Down(F(a.lower));
  Append(o, Piece(lo, Up(F(a.upper)), BytesOf(a) | (a.lower <= 0 ? P::Partial : 0)));
}
double Ln(double x) { return std::log(x); }
double Lg(double x) { return std::log10(x); }

void LogBase(const P &base, const P &a, TRegister &o) {
  TRegister lb, la;
  Logarithm<Ln>(base, lb);
  Logarithm<Ln>(a, la);
  for (const P &n : la)
    for (const P &d : lb) DivideOne(n, d, o);
}

void Atan(const P &a, TRegister &o) {
  CNearest nearest;
  Append(o, Piece(std::max(-kHalfPiHigh, Down(std::atan(a.lower))), std::min(kHalfPiHigh, Up(std::atan(a.upper))),
                  BytesOf(a)));
}

// The sine of a piece (phase 0.5 with f sin), or its cosine (phase 0 with f cos): the extremes lie at (k + phase) pi,
// maxima for even k and minima for odd k; the candidate k come from the interval [a, b] / pi - phase, which holds them
// all.
void DoSin(const P &a, TRegister &o, double phase, double (*f)(double)) {
  if (!std::isfinite(a.lower) || !std::isfinite(a.upper) || a.upper - a.lower >= NI_2_Pi_lower ||
      std::fabs(a.lower) > 1e15 || std::fabs(a.upper) > 1e15) {
    Append(o, Piece(-1, 1, BytesOf(a)));
    return;
  }
  const double mLow = DivDown(a.lower, a.lower >= 0 ? kPiHigh : kPiLow) - phase;
  const double mHigh = -((-DivUp(a.upper, a.upper >= 0 ? kPiLow : kPiHigh)) + phase);
  double lo, hi;
  {
    CNearest nearest;
    const double fa = f(a.lower), fb = f(a.upper);
    lo = std::max(-1.0, Down(std::min(fa, fb)));
    hi = std::min(1.0, Up(std::max(fa, fb)));
  }
  for (double k = std::ceil(mLow); k <= std::floor(mHigh) && k <= std::ceil(mLow) + 3; ++k) {
    if (std::fmod(std::fabs(k), 2.0) == 0)
      hi = 1;
    else
      lo = -1;
  }
  Append(o, Piece(lo, hi, BytesOf(a)));
}
double SinOf(double x) { return std::sin(x); }
double CosOf(double x) { return std::cos(x); }
void Sin(const P &a, TRegister &o) { DoSin(a, o, 0.5, SinOf); }
void Cos(const P &a, TRegister &o) { DoSin(a, o, 0.0, CosOf); }

// Steps: the floor, or with F the ceiling or the truncation, the same way. A few integers become point pieces, more one
// piece. The points are branches of the instruction's bit by parity, so that neighbouring steps, the ones a cell across
// a jump meets, are never combined with each other.
constexpr double kMaxStepPoints = 4;
template <double (*F)(double)>
void EvaluateFloor(const P &a, TRegister &o, uint8_t bit) {
  const double lo = F(a.lower), hi = F(a.upper);
  // From 2^53 on every double is whole and a step of one no longer moves it: one piece.
  constexpr double kWhole = 9007199254740992.0;
  if (lo == hi || !std::isfinite(lo) || !std::isfinite(hi) || hi - lo >= kMaxStepPoints || std::fabs(lo) >= kWhole ||
      std::fabs(hi) >= kWhole) {
    Append(o, Piece(lo, hi, BytesOf(a) | (lo == hi ? 0 : P::Discontinuous)));
    return;
  }
  for (double k = lo; k <= hi; ++k) Append(o, Branch(k, k, BytesOf(a), bit, std::fmod(k, 2.0) != 0));
}
double FloorOf(double x) { return std::floor(x); }
double CeilOf(double x) { return std::ceil(x); }
double TruncOf(double x) { return std::trunc(x); }

// The sign; where the piece holds more than one, -1 is the second branch, 0 and 1 the first
// unless 0 and 1 are the only ones.
void Sign(const P &a, TRegister &o, uint8_t bit) {
  const TBytes f = BytesOf(a);
  if (a.lower == a.upper || a.upper < 0 || a.lower > 0) {
    Append(o, Piece(a.upper < 0 ? -1 : a.lower > 0 ? 1 : 0, a.upper < 0 ? -1 : a.lower > 0 ? 1 : 0, f));
    return;
  }
  if (a.lower < 0) Append(o, Branch(-1, -1, f, bit, true));
  Append(o, Branch(0, 0, f, bit, false));
  if (a.upper > 0) Append(o, Branch(1, 1, f, bit, a.lower == 0));
}

void Min(const P &a, const P &b, TRegister &o) {
  Append(o, Piece(std::min(a.lower, b.lower), std::min(a.upper, b.upper), Bytes(a, b)));
}
void Max(const P &a, const P &b, TRegister &o) {
  Append(o, Piece(std::max(a.lower, b.lower), std::max(a.upper, b.upper), Bytes(a, b)));
}
void Hull(const P &a, const P &b, TRegister &o) { Append(o, Piece(a.lower, b.upper, Bytes(a, b))); }
void Isct(const P &a, const P &b, TRegister &o) {
  const double lo = std::max(a.lower, b.lower), hi = std::min(a.upper, b.upper);
  if (lo <= hi) Append(o, Piece(lo, hi, Bytes(a, b)));
}

// a mod b = a - b floor(a / b), kept within [0, b] for b > 0 and [b, 0] for b < 0.
void Mod(const P &a, const P &b, TRegister &o, uint8_t bit) {
  if (b.lower <= 0 && b.upper >= 0) {
    if (b.lower == 0 && b.upper == 0) return;
    Append(o, Piece(std::min(b.lower, 0.0), std::max(b.upper, 0.0), Bytes(a, b) | P::Partial));
    return;
  }
  TRegister q, fl;
  DivideOne(a, b, q);
  for (const P &p : q) EvaluateFloor<FloorOf>(p, fl, bit);
  for (const P &f : fl) {
    const P m = DoMultiply(b, f);
    double lo = a.lower - m.upper, hi = -(m.lower - a.upper);
    if (b.lower > 0) {
      lo = std::max(lo, 0.0);
      hi = std::min(hi, b.upper);
    } else {
      lo = std::max(lo, b.lower);
      hi = std::min(hi, 0.0);
    }
    if (lo <= hi) Append(o, Piece(lo, hi, Bytes(Bytes(a, b), f)));
  }
}

// The greatest common divisor of two integer-valued doubles of magnitude at most 2^64.
double ExactGcd(double a, double b) {
  constexpr double k32 = 4294967296.0, k64 = 18446744073709551616.0;
  if (a < k32 && b < k32) {
    uint32_t x = uint32_t(a), y = uint32_t(b);
    while (y != 0) x = std::exchange(y, x % y);
    return double(x);
  }
  if (a < k64 && b < k64) {
    uint64_t x = uint64_t(a), y = uint64_t(b);
    while (y != 0) x = std::exchange(y, x % y);
    return double(x);
  }
  // Beyond 64 bits: subtract from the larger the smaller scaled up to the larger's exponent.
  while (a != 0 && b != 0) {
    if (a < b) std::swap(a, b);
    double s = std::ldexp(b, std::ilogb(a) - std::ilogb(b));
    if (s > a) s /= 2;
    a -= s;
  }
  return a + b;
}

// The integer range of an operand's magnitudes, both bounds truncated toward zero.
P MagnitudeRange(const P &a, TBytes bytes) {
  P m;
  a.Absolute(m);
  return Piece(std::trunc(m.lower), std::trunc(m.upper), bytes);
}

// gcd(x, y) for a range x that starts at 0 and a range y: y where x is 0 (the second branch),
// 1 to x where it is not (the first).
void GcdWithZero(const P &x, const P &y, TRegister &o, uint8_t bit) {
  if (x.upper == 0) {
    Append(o, y);
  } else if (x.upper < y.lower) {
    Append(o, Branch(1, x.upper, BytesOf(x), bit, false));
    Append(o, Branch(y.lower, y.upper, BytesOf(y), bit, true));
  } else {
    Append(o, Piece(y.lower == 0 ? 0 : 1, std::max(x.upper, y.upper), BytesOf(x)));
  }
}

void Gcd(const P &a, const P &b, TRegister &o, uint8_t bit) {
  const TBytes f = Bytes(a, b);
  const P x = MagnitudeRange(a, f), y = MagnitudeRange(b, f);
  if (!(x.lower <= x.upper) || !(y.lower <= y.upper)) return;
  if (x.lower == 0) return GcdWithZero(x, y, o, bit);
  if (y.lower == 0) return GcdWithZero(y, x, o, bit);
  if (x.upper - x.lower <= 1 && y.upper - y.lower <= 1) {
    double g[4] = {ExactGcd(x.lower, y.lower), ExactGcd(x.upper, y.lower), ExactGcd(x.upper, y.upper),
                   ExactGcd(x.lower, y.upper)};
    std::sort(g, g + 4);
    const size_t n = size_t(std::unique(g, g + 4) - g);
    size_t gap = 0;
    for (size_t i = 1; i + 1 < n; ++i)
      if (g[i + 1] - g[i] > g[gap + 1] - g[gap]) gap = i;
    if (n == 1) {
      Append(o, Piece(g[0], g[0], f));
    } else {
      Append(o, Branch(g[0], g[gap], f, bit, false));
      Append(o, Branch(g[gap + 1], g[n - 1], f, bit, true));
    }
    return;
  }
  // A wider range: the gcd of two magnitudes of at least 1 lies between 1 and the smaller one.
  Append(o, Piece(1, std::min(x.upper, y.upper), f));
}

// ---- Truth values -------------------------------------------------------------------------------

constexpr P kFalse = {0, 0, 0, 0, 0}, kTrue = {1, 1, 0, 0, 0}, kEither = {0, 1, 0, 0, 0};

// Whether a truth piece is surely false, surely true, or either.
bool IsFalse(const P &p) { return p.upper == 0; }
bool IsTrue(const P &p) { return p.lower == 1; }

P Truth(int t, TBytes bytes) {
  const P p = t == 0 ? kFalse : t == 1 ? kTrue : kEither;
  return Piece(p.lower, p.upper, bytes);
}
int LessThan(const P &a, const P &b) { return a.upper < b.lower ? 1 : a.lower >= b.upper ? 0 : 2; }
int LessEqual(const P &a, const P &b) { return a.upper <= b.lower ? 1 : a.lower > b.upper ? 0 : 2; }
int Equal(const P &a, const P &b) {
  if (a.upper < b.lower || b.upper < a.lower) return 0;
  return a.lower == a.upper && b.lower == b.upper && a.lower == b.lower ? 1 : 2;
}
int TruthOf(const P &p) { return IsFalse(p) ? 0 : IsTrue(p) ? 1 : 2; }
int And(int a, int b) { return a == 0 || b == 0 ? 0 : a == 1 && b == 1 ? 1 : 2; }
int Or(int a, int b) { return a == 1 || b == 1 ? 1 : a == 0 && b == 0 ? 0 : 2; }

// The truth of every compatible pair of pieces, folded into one piece per combination of
// branches: the relation is told apart on each branch, which a single piece for all would blur.
template <int (*T)(const P &, const P &)>
void Compare(const TRegister &a, const TRegister &b, TRegister &o) {
  for (const P &x : a)
    for (const P &y : b) {
      if (!Compatible(x, y)) continue;
      const P t = Truth(T(x, y), Bytes(x, y));
      const auto same = std::find_if(o.begin(), o.end(), [&](const P &q) {
        return q.circumstanceMask == t.circumstanceMask && q.circumstances == t.circumstances;
      });
      if (same != o.end())
        Absorb(*same, t);
      else if (o.size() < CCrest::kMaxPieces)
        o.push_back(t);
      else
        Absorb(o[0], t);
    }
}
int AndPieces(const P &a, const P &b) { return And(TruthOf(a), TruthOf(b)); }
int OrPieces(const P &a, const P &b) { return Or(TruthOf(a), TruthOf(b)); }

void Not(const P &a, TRegister &o) { Append(o, Truth(TruthOf(a) == 2 ? 2 : 1 - TruthOf(a), BytesOf(a))); }

// The value where the condition holds, branch by branch: nothing where it surely fails, the value
// marked partial where it may fail.
void Guard(const TRegister &cond, const TRegister &value, TRegister &o) {
  for (const P &c : cond) {
    if (IsFalse(c)) continue;
    const bool surely = IsTrue(c) && !(c.flags & P::Partial);
    for (const P &v : value) {
      if (!Compatible(c, v)) continue;
      TBytes bytes = Bytes(BytesOf(v), c);
      bytes.flags = uint8_t(v.flags | (surely ? 0 : P::Partial));
      Append(o, Piece(v.lower, v.upper, bytes));
    }
  }
}

// Whether all pieces rest on the same branches.
bool SameBranches(const TRegister &pieces) {
  for (const P &p : pieces)
    if (p.circumstanceMask != pieces[0].circumstanceMask || p.circumstances != pieces[0].circumstances) return false;
  return true;
}

// ---- The instruction table ----------------------------------------------------------------------

// The handlers take the instruction's circumstance bit; those that make no branches ignore it.
using TUnary = void (*)(const P &, TRegister &, uint8_t bit);
using TBinary = void (*)(const P &, const P &, TRegister &, uint8_t bit);
struct THandler {
  TUnary unary;
  TBinary binary;
};
template <void (*F)(const P &, TRegister &)>
void U(const P &a, TRegister &o, uint8_t) {
  F(a, o);
}
template <void (*F)(const P &, const P &, TRegister &)>
void B(const P &a, const P &b, TRegister &o, uint8_t) {
  F(a, b, o);
}

THandler HandlerOf(uint16_t op) {
  switch (op) {
    case OpAdd:
      return {nullptr, B<Add>};
    case OpSub:
      return {nullptr, B<Sub>};
    case OpMul:
      return {nullptr, B<Mul>};
    case OpDiv:
      return {nullptr, Div};
    case OpNeg:
      return {U<Neg>, nullptr};
    case OpPow:
      return {nullptr, B<PowBoth>};
    case OpPowOddOdd:
      return {nullptr, B<PowOddOdd>};
    case OpPowEvenOdd:
      return {nullptr, B<PowEvenOdd>};
    case OpPowOddEven:
      return {nullptr, B<PowOddEven>};
    case OpHull:
      return {nullptr, B<Hull>};
    case OpAbs:
      return {U<Abs>, nullptr};
    case OpRoot:
      return {nullptr, B<Root>};
    case OpSin:
      return {U<Sin>, nullptr};
    case OpCos:
      return {U<Cos>, nullptr};
    case OpLog:
      return {nullptr, B<LogBase>};
    case OpFloor:
      return {EvaluateFloor<FloorOf>, nullptr};
    case OpCeil:
      return {EvaluateFloor<CeilOf>, nullptr};
    case OpTrunc:
      return {EvaluateFloor<TruncOf>, nullptr};
    case OpAtan:
      return {U<Atan>, nullptr};
    case OpMin:
      return {nullptr, B<Min>};
    case OpMax:
      return {nullptr, B<Max>};
    case OpSign:
      return {Sign, nullptr};
    case OpIsct:
      return {nullptr, B<Isct>};
    case OpLn:
      return {U<Logarithm<Ln>>, nullptr};
    case OpLg10:
      return {U<Logarithm<Lg>>, nullptr};
    case OpMod:
      return {nullptr, Mod};
    case OpGcd:
      return {nullptr, Gcd};
    case OpExp:
      return {U<Exp>, nullptr};
    case OpSqrt:
      return {U<Sqrt>, nullptr};
    case OpSquare:
      return {U<Square>, nullptr};
    case OpNot:
      return {U<Not>, nullptr};
    default:
      return {nullptr, nullptr};
  }
}

bool ProducesTruth(uint16_t op) { return op == OpEq || op == OpLt || op == OpLe || op == OpNot || op == OpAnd; }

}  // namespace

void TEvalInterval::Absolute(TEvalInterval &out) const {
  out = *this;
  if (lower >= 0) return;
  if (upper <= 0) {
    out.lower = -upper;
    out.upper = -lower;
    return;
  }
  out.lower = 0;
  out.upper = std::max(-lower, upper);
}
void TEvalInterval::SortToAscendingLower(P *pieces, size_t n) {
  if (n < 2) return;
  std::sort(pieces, pieces + n, [](const P &a, const P &b) { return a.lower < b.lower; });
}

size_t TEvalInterval::MergeOverlappingSameCirc(P *pieces, size_t n) {
  if (n < 2) return n;
  SortToAscendingLower(pieces, n);
  size_t out = 0;
  for (size_t i = 1; i < n; ++i) {
    if (pieces[i].lower <= pieces[out].upper) {
      pieces[out].upper = std::max(pieces[out].upper, pieces[i].upper);
      pieces[out].flags |= pieces[i].flags;
    } else {
      pieces[++out] = pieces[i];
    }
  }
  return out + 1;
}

void CRegisterBank::Assign(uint16_t n, const double *values) {
  for (uint16_t r = 0; r < n; ++r) registers[r].assign(1, Piece(values[r], values[r], kPlain));
}

struct CCrest::TSlopeCrests {
  explicit TSlopeCrests(const CCompiled::TSlopes &s) : difference(s.difference), byX(s.byX), byY(s.byY) {}
  CCrest difference, byX, byY;
};

CCrest::CCrest(const CCompiled &c) : compiled(c), bank(c.registerCount), boolean(c.registerCount, 0) {
  if (c.slopes != nullptr) slopes = std::make_shared<TSlopeCrests>(*c.slopes);
  bank.Assign(c.constantCount, c.constants);
  // Which registers hold truth values: comparisons and logical operations over truth values, and
  // guarded truth values.
  for (uint16_t pc = 0; c.program != nullptr && pc < c.programLength && c.program[pc] != OpExit;) {
    const uint16_t op = c.program[pc];
    const uint16_t props = TINF_Prop::Of(op);
    const uint16_t cls = props & TINF_Prop::ClassMask;
    if (cls == 0) {
      // Load and store write no register of their own; their words are stepped over as Evaluate does.
      pc = uint16_t(pc + (op == OpLoad ? 3 : op == OpStor ? 2 : 1));
      continue;
    }
    const uint16_t n = cls == TINF_Prop::Counted ? c.program[pc + 1] : cls;
    const uint16_t at = uint16_t(pc + 1 + (cls == TINF_Prop::Counted) + ((props & TINF_Prop::CircMask) != 0));
    const uint16_t dest = c.program[at + n];
    bool truth = ProducesTruth(op);
    if (op == OpOr) truth = boolean[c.program[at]] && boolean[c.program[at + 1]];
    if (op == OpGuard) truth = boolean[c.program[at + 1]];
    boolean[dest] = truth;
    pc = uint16_t(at + n + 1);
  }
}

void DoDivide(const TEvalInterval &n, const TEvalInterval &d, TRegister &out) {
  CDownward down;
  DivideOne(n, d, out);
}

bool CCrest::SetFirstPiece(uint16_t r, double lower, double upper) {
  if (r >= bank.Count() || bank[r].empty()) return false;
  bank[r][0].lower = lower;
  bank[r][0].upper = upper;
  return true;
}

void CCrest::Set(uint16_t r, const TInterval &v) {
  if (r == CCompiled::kNoRegister) return;
  bank[r].assign(1, Piece(v.lower, v.upper, kPlain));
}

const TRegister &CCrest::Result() const {
  static const TRegister none;
  return compiled.HasProgram() ? bank[compiled.resultRegister] : none;
}

const CCrest::TInterrupts CCrest::no_interrupts = {0, nullptr, nullptr};

CCrest::TResult CCrest::Evaluate() {
  if (!compiled.HasProgram()) return Nowhere;
  CDownward down;
  const uint16_t *program = compiled.program;
  for (uint32_t pc = 0; program[pc] != OpExit;) {
    const uint16_t op = program[pc];
    const uint16_t props = TINF_Prop::Of(op);
    const uint16_t cls = props & TINF_Prop::ClassMask;
    if (cls == 0) {
      // Load and store go to their handlers; any other operation of this class is passed over.
      if (op == OpLoad) {
        const uint16_t a = program[pc + 1], skip = program[pc + 2];
        pc += 3;
        if (loadStore != nullptr && loadStore->load(*loadStore, a, bank)) pc += skip;
      } else if (op == OpStor) {
        if (loadStore != nullptr) loadStore->store(*loadStore, program[pc + 1], bank);
        pc += 2;
      } else {
        ++pc;
      }
      continue;
    }
    const uint16_t n = cls == TINF_Prop::Counted ? program[pc + 1] : cls;
    const uint32_t circAt = pc + 1 + (cls == TINF_Prop::Counted);
    const uint32_t at = circAt + ((props & TINF_Prop::CircMask) != 0);
    if (op < 32 && (interrupts->mask >> op & 1) != 0) {
      interrupts->handler(*this, interrupts->userData, op, n, program + circAt);
      pc = at + n + 1;
      continue;
    }
    // Circumstance ids 0 to 7 have a bit each; 8 and above are not tracked.
    const uint16_t id = (props & TINF_Prop::Branching) ? program[circAt] : kUntracked;
    const uint8_t bit = id < kUntracked ? uint8_t(1u << id) : 0;
    TRegister &out = bank[program[at + n]];
    out.clear();
    const TRegister &a = bank[program[at]];
    const TRegister &b = n >= 2 ? bank[program[at + 1]] : a;
    switch (op) {
      case OpEq:
        Compare<Equal>(a, b, out);
        break;
      case OpLt:
        Compare<LessThan>(a, b, out);
        break;
      case OpLe:
        Compare<LessEqual>(a, b, out);
        break;
      case OpAnd:
        Compare<AndPieces>(a, b, out);
        break;
      case OpOr:
        if (boolean[program[at + n]] && !a.empty() && !b.empty()) {
          Compare<OrPieces>(a, b, out);
        } else {
          // A side with no piece holds nowhere: the other side is the answer.
          for (const P &p : a) Append(out, p);
          for (const P &p : b) Append(out, p);
          if (!out.empty() && SameBranches(out)) out.resize(P::MergeOverlappingSameCirc(out.data(), out.size()));
        }
        break;
      case OpGuard:
        Guard(a, b, out);
        break;
      default: {
        const THandler h = HandlerOf(op);
        if (n == 1 && h.unary)
          for (const P &p : a) h.unary(p, out, bit);
        else if (n == 2 && h.binary)
          for (const P &p : a)
            for (const P &q : b)
              if (Compatible(p, q)) h.binary(p, q, out, bit);
        break;
      }
    }
    pc = at + n + 1;
  }
  const TRegister &r = bank[compiled.resultRegister];
  if (r.empty()) return Nowhere;
  bool allFalse = true, allTrue = true;
  for (const P &p : r) {
    if (!IsFalse(p)) allFalse = false;
    if (!IsTrue(p) || (p.flags & P::Partial)) allTrue = false;
  }
  return allFalse ? Nowhere : allTrue ? Everywhere : Maybe;
}

namespace {

// The one piece of a real value that holds all over the cell: defined everywhere in it, with no
// jump and no branch, and finite.
bool Whole(const TRegister &r, P &out) {
  if (r.size() != 1) return false;
  const P &p = r[0];
  if (p.flags != 0 || p.circumstanceMask != 0 || !std::isfinite(p.lower) || !std::isfinite(p.upper)) return false;
  out = p;
  return true;
}

// The value of a real program over a cell (a point when the bounds are equal).
bool WholeOver(CCrest &crest, const TInterval &x, const TInterval &y, P &out) {
  crest.SetX(x);
  crest.SetY(y);
  crest.Evaluate();
  return Whole(crest.Result(), out);
}

// A partial derivative over the cell; one without a program is 0.
bool SlopeOver(CCrest &crest, const TInterval &x, const TInterval &y, P &out) {
  if (!crest.HasProgram()) {
    out = {0, 0, 0, 0, 0};
    return true;
  }
  return WholeOver(crest, x, y, out);
}

}  // namespace

CCrest::TResult CCrest::EvaluateSlopes() {
  if (slopes == nullptr) return Maybe;
  TSlopeCrests &s = *slopes;
  const TInterval x = cellX, y = cellY;
  // L - R must be smooth over the whole cell: its value and both derivatives defined all over it.
  P value, gx, gy;
  if (!WholeOver(s.difference, x, y, value) || !SlopeOver(s.byX, x, y, gx) || !SlopeOver(s.byY, x, y, gy)) return Maybe;
  const double mx = x.NumMidpoint(), my = y.NumMidpoint();
  P centre;
  if (!WholeOver(s.difference, {mx, mx}, {my, my}, centre)) return Maybe;
  TResult result = Maybe;
  {
    CDownward down;
    // centre + gx (x - mx) + gy (y - my), rounded outward.
    const P dx = Piece(x.lower - mx, -(mx - x.upper), kPlain), dy = Piece(y.lower - my, -(my - y.upper), kPlain);
    const P tx = DoMultiply(gx, dx), ty = DoMultiply(gy, dy);
    const double lo = centre.lower + tx.lower + ty.lower;
    const double hi = -((-centre.upper) - tx.upper - ty.upper);
    if (lo > 0 || hi < 0) result = Nowhere;
  }
  if (result == Nowhere || value.lower > 0 || value.upper < 0) return result;
  // A sign change between the centre and a point halfway to a corner: L - R, continuous on the
  // cell, vanishes on the segment between them.
  const int sign = centre.lower > 0 ? 1 : centre.upper < 0 ? -1 : 0;
  if (sign == 0) return Maybe;
  for (int k = 0; k < 4; ++k) {
    const double px = 0.5 * mx + 0.5 * (k & 1 ? x.upper : x.lower);
    const double py = 0.5 * my + 0.5 * (k & 2 ? y.upper : y.lower);
    P p;
    if (!WholeOver(s.difference, {px, px}, {py, py}, p)) return Maybe;
    if ((sign > 0 && p.upper < 0) || (sign < 0 && p.lower > 0)) return Everywhere;
  }
  return Maybe;
}
