// The binary update of the working copy. Each step mirrors one step of the BCD routines it stands
// for: the product keeps floor(Y * F / 10^14) and drops a carry digit by truncation, the adder
// rounds the shifted smaller operand half up on its last dropped digit (the larger one gains a
// guard digit when the signs differ), the clean-up snaps a noisy trailing group of eight digits,
// and the last rounding goes to twelve digits half to even. Anything outside normalised finite
// values takes the BCD routines themselves.
#include "decimal/matrix_work.h"

#include <new>

#include "decimal/bcd_binary.h"
#include "decimal/packed.h"

namespace matx {

namespace {

using bcdbin::kTen14;
using bcdbin::kTen15;
using bcdbin::kTen7;
constexpr uint64_t kTen11 = 100000000000ULL;
constexpr uint64_t kTen12 = 1000000000000ULL;
constexpr uint64_t kTen8 = bcdbin::kTen8;
constexpr uint64_t kDigitMask = 0x0FFFFFFFFFFFF000ULL;
// A factor's exponent below this keeps every exponent of the update within +-2^12.
constexpr int32_t kSafeExp = 1500;
constexpr int32_t kUserMaxExp = 499;
constexpr uint64_t kTwelveNines = kTen12 - 1;
// The clean-up's trailing groups: from 99900001 up become 99999999, 1 to 99999 become 0.
constexpr uint64_t kGroupNines = 99900001ULL;
constexpr uint64_t kGroupZeros = 99999ULL;

// Half of 10^j for the rounding shifts, j from 3 to 18; the shifts by -1 and 0 drop no digit.
constexpr auto kHalfPow10 = [] {
  struct Table {
    uint64_t half[19];
  } t{};
  for (int j = 3; j < 19; ++j) t.half[j] = bcdbin::Pow10(j) / 2;
  return t;
}();

constexpr bool Signed(int8_t kind) { return kind == ZQKindPos || kind == ZQKindNeg; }

// A fifteen-digit working value: sign, exponent, digits.
struct Wide {
  bool neg;
  int32_t exp;
  uint64_t mant;
};

// v (below 10^15) shifted right n digits, rounded half up on the last dropped digit, for n from
// -1 (v times ten) to 16: v with two zero digits appended, plus the half of 10^(n + 2) when
// digits of v are dropped, divided by 10^(n + 2).
[[gnu::always_inline]] inline uint64_t ShiftRound(uint64_t v, int64_t n) {
  const int64_t j = n + 2;
  return bcdbin::DivPow10(v * 100 + kHalfPow10.half[j], int(j));
}

// a when c, else b, without a branch: the choices below follow the data, which no predictor can.
[[gnu::always_inline]] inline uint64_t Pick(bool c, uint64_t a, uint64_t b) {
  const uint64_t mask = -uint64_t(c);
  return (a & mask) | (b & ~mask);
}

// A carry digit dropped by truncation.
[[gnu::always_inline]] inline void DropCarry(Wide *w) {
  const bool carry = w->mant >= kTen15;
  const uint64_t tenth = w->mant / 10;
  w->mant = Pick(carry, tenth, w->mant);
  w->exp += carry;
}

// The rounding adder on two non-zero fifteen-digit values. The operand of the larger exponent
// (with equal exponents, of the larger digits) leads; when the signs differ it gains a guard digit
// below, so that the smaller one is rounded one digit later, and equal exponents subtract exactly.
[[gnu::always_inline]] inline Wide Sum(const Wide &a, const Wide &b) {
  // Exponent and digits compared as one key: exponents stay within +-2^12, digits below 2^50.
  constexpr int64_t kExpUnit = int64_t(1) << 50;
  static_assert(kTen15 < uint64_t(kExpUnit));
  const bool aLeads = a.exp * kExpUnit + int64_t(a.mant) >= b.exp * kExpUnit + int64_t(b.mant);
  const uint64_t lMant = Pick(aLeads, a.mant, b.mant), sMant = Pick(aLeads, b.mant, a.mant);
  const int32_t lExp = int32_t(Pick(aLeads, uint32_t(a.exp), uint32_t(b.exp)));
  const int32_t sExp = int32_t(Pick(aLeads, uint32_t(b.exp), uint32_t(a.exp)));
  const uint64_t opposite = a.neg != b.neg;
  int64_t n = int64_t(lExp) - sExp - int64_t(opposite);
  n = n > 16 ? 16 : n;
  const uint64_t shifted = ShiftRound(sMant, n), negate = -opposite;
  Wide r{aLeads ? a.neg : b.neg, lExp - int32_t(opposite), lMant * (1 + 9 * opposite) + ((shifted ^ negate) - negate)};
  if (r.mant == 0) return {false, 0, 0};
  DropCarry(&r);
  while (r.mant < kTen14) {
    r.mant *= 10;
    --r.exp;
  }
  return r;
}

// MatNumberFudge on a working value: the clean-up, then fPack's rounding and range.
[[gnu::always_inline]] inline WorkReal Settle(Wide w, long long t) {
  if (t != MatNoCleanup) {
    if (w.exp < t) return {0, 0, ZQKindPos, false};
    const uint64_t group = w.mant % kTen8;
    if (group >= kGroupNines)
      w.mant += 99999999ULL - group;
    else if (group != 0 && group <= kGroupZeros)
      w.mant -= group;
  }
  const uint64_t guard = w.mant % 1000;
  uint64_t coef = w.mant / 1000;
  coef += uint64_t(guard > 500) | (uint64_t(guard == 500) & coef & 1);
  if (coef == kTen12) {
    coef = kTen11;
    ++w.exp;
  }
  if (w.exp > kUserMaxExp) return {kTwelveNines, kUserMaxExp, w.neg ? ZQKindNeg : ZQKindPos, false};
  if (w.exp < -kUserMaxExp) return {0, 0, ZQKindPos, false};
  return {coef, w.exp, w.neg ? ZQKindNeg : ZQKindPos, false};
}

// Kept out of line, so that the binary path inlines into the row loop without its frame.
[[gnu::noinline]] WorkReal MulAddReference(const WorkReal &x, const WorkReal &y, const WorkFactor &f, long long t) {
  zqreal a, b, p;
  WorkToReal(x, &a);
  WorkToReal(y, &b);
  fimul(&b, &f.value, &p);
  firadd(&a, &p, &a);
  return WorkFromPacked(MatNumberFudge(&a, t));
}

[[gnu::always_inline]] inline WorkReal Update(const WorkReal &x, const WorkReal &y, const WorkFactor &f, long long t) {
  if (!f.binary || x.packed || y.packed) return MulAddReference(x, y, f, t);
  const Wide a{x.kind < 0, x.exp, x.coef * 1000};
  Wide r;
  if (y.coef == 0) {
    r = x.coef == 0 ? Wide{false, 0, 0} : a;
  } else {
    // Y * F / 10^14 with Y = y1 10^7 + y0 and F = f1 10^7 + f0, every partial product in 64 bits.
    const uint64_t y1 = y.coef / 10000, y0 = y.coef % 10000 * 1000;
    const uint64_t middle = y1 * f.low + y0 * f.high;
    const uint64_t tail = middle % kTen7 * kTen7 + y0 * f.low;
    Wide p{(y.kind < 0) != (f.value.kind < 0), y.exp + f.value.exp, y1 * f.high + middle / kTen7 + tail / kTen14};
    DropCarry(&p);
    r = x.coef == 0 ? p : Sum(a, p);
  }
  return Settle(r, t);
}

}  // namespace

WorkReal WorkFromPacked(uint64_t p) {
  zqreal x = ZQ_0;
  fUnpack(p, &x);
  if (!Signed(x.kind) || !zqIsWellFormed(&x)) return {p, 0, x.kind, true};
  return {bcdbin::BcdToBinary(x.mant >> 12), x.exp, x.kind, false};
}

void WorkToReal(const WorkReal &w, zqreal *x) {
  if (w.packed) {
    fUnpack(w.coef, x);
    return;
  }
  x->type = ZQTypeNormalised;
  x->kind = w.kind;
  x->exp = w.exp;
  x->mant = (bcdbin::BinaryToBcd(w.coef) << 12) & kDigitMask;
}

void WorkFactorOf(const zqreal *f, WorkFactor *out) {
  out->value = *f;
  const uint64_t m = bcdbin::BcdToBinary(f->mant);
  out->binary = Signed(f->kind) && zqIsWellFormed(f) && m >= kTen14 && f->exp > -kSafeExp && f->exp < kSafeExp;
  out->high = m / kTen7;
  out->low = m % kTen7;
}

WorkReal WorkMulAdd(const WorkReal &x, const WorkReal &y, const WorkFactor &f, long long t) {
  return Update(x, y, f, t);
}

void WorkRowMulAdd(WorkReal *row, const WorkReal *pivotRow, long count, const WorkFactor &f, long long t) {
  for (long k = 0; k < count; ++k) row[k] = Update(row[k], pivotRow[k], f, t);
}

WorkMatrix::WorkMatrix(const TZQMatrice *m) : n_(m->rows), e_(new (std::nothrow) WorkReal[size_t(m->Count())]) {
  if (!e_) return;
  const uint64_t *words = m->Words();
  for (long i = 0; i < m->Count(); ++i) e_[i] = WorkFromPacked(words[i]);
}

void WorkMatrix::SwapRows(long a, long b) {
  for (long c = 0; c < n_; ++c) {
    const WorkReal t = e_[a * n_ + c];
    e_[a * n_ + c] = e_[b * n_ + c];
    e_[b * n_ + c] = t;
  }
}

}  // namespace matx
