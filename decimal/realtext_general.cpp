// The general notations of the number formatter: standard, fixed, scientific, engineering,
// significant digits and trimmed fixed, with digit grouping and the length limit.
#include <algorithm>

#include "decimal/convert.h"
#include "decimal/realtext_internal.h"

namespace realtext {
namespace {

constexpr int MaxShown = 12;        // digits written at most
constexpr int GroupPositions = 14;  // integer digits that can carry a group separator
constexpr int MantissaDigits = 15;

// The decimal digits of a real: d[0] is the digit of 10^exp; count stops at the last non-zero one.
struct TDigits {
  bool negative;
  bool zero;
  int32_t exp;
  int count;
  uint8_t d[MantissaDigits];
};

TDigits Split(const zqreal *m) {
  TDigits v{};
  v.negative = zqIsNeg(m);
  v.zero = zqIsZero(m);
  if (v.zero) return v;
  v.exp = m->exp;
  for (int i = 0; i < MantissaDigits; ++i) v.d[i] = static_cast<uint8_t>((m->mant >> (4 * (14 - i))) & 0xF);
  v.count = MantissaDigits;
  while (v.count > 0 && v.d[v.count - 1] == 0) --v.count;
  return v;
}

int32_t ExpOf(const zqreal *x) { return zqIsZero(x) ? 0 : x->exp; }

int FractionDigits(const TDigits &v) { return v.zero ? 0 : std::max(0, v.count - v.exp - 1); }

// Where the separators of a grouping template go: the run after the digit with j digits to its right.
struct TGrouping {
  const wchar_t *run[GroupPositions] = {};
  int length[GroupPositions] = {};
};

void ReadTemplate(const wchar_t *sample, TGrouping *g) {
  int end = 0;
  while (sample[end]) ++end;
  int digitsRight = 0, runEnd = -1;
  for (int i = end - 1; i >= 0; --i) {
    if (sample[i] < L'0' || sample[i] > L'9') {
      if (runEnd < 0) runEnd = i + 1;
      continue;
    }
    if (runEnd >= 0 && digitsRight < GroupPositions) {
      g->run[digitsRight] = sample + i + 1;
      g->length[digitsRight] = runEnd - (i + 1);
    }
    runEnd = -1;
    ++digitsRight;
  }
}

// One candidate text: the rounded value m, written with exponent e (0 in positional forms) and k
// decimals; exponent asks for the mark even when e is 0.
struct TPlan {
  zqreal m;
  int32_t e;
  int k;
  bool exponent;
  bool lost;  // the rounding lost digits
};

zqreal Round(const zqreal *x, long n, bool significant, bool *lost) {
  zqreal m;
  *lost = firnd(x, n, &m, significant) != ERNone;
  return m;
}

TPlan Scientific(const zqreal *x, int digits) {
  TPlan p{};
  p.m = Round(x, digits + 1, true, &p.lost);
  p.e = ExpOf(&p.m);
  p.k = digits;
  p.exponent = true;
  return p;
}

// Scientific with the trailing zeros of the rounded mantissa dropped.
TPlan ScientificTrimmed(const zqreal *x, int digits) {
  TPlan p = Scientific(x, digits);
  p.k = std::max(Split(&p.m).count, 1) - 1;
  return p;
}

TPlan Engineering(const zqreal *x, int digits) {
  TPlan p = Scientific(x, digits);
  const int32_t em = p.e;
  p.e = (em >= 0 ? em / 3 : -((2 - em) / 3)) * 3;
  const int integerDigits = em - p.e + 1;
  p.k = std::max(digits + 1 - integerDigits, 0);
  return p;
}

// n is the number of decimals (at most 12 digits in all) from 1 up, of significant digits below 1.
TPlan Standard(const zqreal *x, int n) {
  TPlan p{};
  const int32_t ex = ExpOf(x);
  if (ex >= 0) {
    p.m = Round(x, std::min<long>(n, MaxShown - 1 - static_cast<long>(ex)), false, &p.lost);
  } else {
    p.m = Round(x, std::max(n, 1), true, &p.lost);
  }
  const TDigits v = Split(&p.m);
  const int32_t em = v.zero ? 0 : v.exp;
  // Decimals beyond the twelfth are never written, whatever digit count was asked for: a value
  // that needs more is written with an exponent rather than cut to zeros.
  if (em >= MaxShown || (em < 0 && v.count - em - 1 > std::min(n, MaxShown))) {
    p.e = em;
    p.k = std::max(v.count, 1) - 1;
    p.exponent = true;
    return p;
  }
  p.k = p.lost ? n : FractionDigits(v);
  return p;
}

TPlan Fixed(const zqreal *x, int digits, bool trimmed) {
  if (!zqIsZero(x) && x->exp < -digits) return Scientific(x, digits);
  TPlan p{};
  p.m = Round(x, digits, false, &p.lost);
  if (ExpOf(&p.m) >= MaxShown) return Scientific(x, digits);
  p.k = trimmed ? FractionDigits(Split(&p.m)) : digits;
  return p;
}

TPlan Significant(const zqreal *x, int digits) {
  const auto outside = [digits](int32_t e) { return e > digits || e < -(digits + 1); };
  if (zqIsZero(x)) return TPlan{*x, 0, 0, false, false};
  if (outside(x->exp)) return ScientificTrimmed(x, digits);
  TPlan p{};
  p.m = x->exp >= 0 ? Round(x, digits + 1, true, &p.lost) : Round(x, digits + 1, false, &p.lost);
  if (outside(ExpOf(&p.m))) return ScientificTrimmed(x, digits);
  p.k = FractionDigits(Split(&p.m));
  return p;
}

TPlan PlanFor(uint32_t notation, const zqreal *x, int digits) {
  switch (notation) {
    case NotationFixed:
      return Fixed(x, digits, false);
    case NotationScientific:
      return Scientific(x, digits);
    case NotationEngineering:
      return Engineering(x, digits);
    case NotationSignificant:
      return Significant(x, digits);
    case NotationTrimmedFixed:
      return Fixed(x, digits, true);
    default:
      return Standard(x, digits);
  }
}

void PutNumber(TText *out, uint32_t value) {
  wchar_t digits[12];
  int k = 0;
  do {
    digits[k++] = static_cast<wchar_t>(L'0' + value % 10);
    value /= 10;
  } while (value);
  while (k) out->Put(digits[--k]);
}

// Writes a plan; lost tells whether the text lost information (rounding or digits beyond the 12th).
void Compose(const TPlan &p, const TGrouping *g, const CZQPrintData *s, TText *out, bool *lost) {
  out->n = 0;
  const TDigits v = Split(&p.m);
  if (v.negative && !v.zero) out->Put(s->minusSign);
  const int32_t t = v.zero ? 1 : v.exp - p.e + 1;  // integer digits of the shown mantissa
  const auto digit = [&](int32_t power) {
    const int64_t i = static_cast<int64_t>(v.exp) - (static_cast<int64_t>(power) + p.e);
    return static_cast<wchar_t>(L'0' + (!v.zero && i >= 0 && i < v.count ? v.d[i] : 0));
  };
  int k = std::max(p.k, 0);
  if (t >= 1) {
    for (int32_t q = t - 1; q >= 0; --q) {
      out->Put(digit(q));
      if (g && q < GroupPositions && g->run[q]) {
        for (int i = 0; i < g->length[q]; ++i) out->Put(g->run[q][i]);
      }
    }
    k = std::max(0, std::min(k, MaxShown - static_cast<int>(t)));
  } else {
    if (s->format & PrintLeadingZero) out->Put(L'0');
    k = std::min(k, MaxShown);
  }
  if (k > 0 || t < 0 || (s->format & PrintAlwaysMark)) out->Put(s->decimalMark);
  for (int q = 1; q <= k; ++q) out->Put(digit(-q));
  if (p.e != 0 || p.exponent) {
    out->Put(s->exponentMark);
    if (p.e < 0) out->Put(s->minusSign);
    PutNumber(out, p.e < 0 ? 0u - static_cast<uint32_t>(p.e) : static_cast<uint32_t>(p.e));
  }
  const int64_t lowestPower = static_cast<int64_t>(v.exp) - v.count + 1;
  *lost = p.lost || (!v.zero && lowestPower < static_cast<int64_t>(p.e) - k);
}

bool Fits(const TText &text, const CZQPrintData *s) {
  return s->lengthLimit == PrintNoLimit || text.Width(s) <= s->lengthLimit;
}

// A formatting job: the value, its notation and the settings.
struct TJob {
  const zqreal *x;
  uint32_t notation;
  const CZQPrintData *s;
  const TGrouping *grouping;
  TText *out;
  TOutcome *outcome;

  void Write(const TPlan &p, const TGrouping *g) const {
    bool lost;
    Compose(p, g, s, out, &lost);
    if (lost) outcome->status |= PrintStatusRounded;
  }

  // Tries the digit counts from down to lowest; writes the first that fits. reached gets the last
  // count tried.
  bool CountDown(uint32_t n, int from, int lowest, const TGrouping *g, int *reached) const {
    for (int d = from; d >= lowest; --d) {
      *reached = d;
      TText candidate;
      bool lost;
      Compose(PlanFor(n, x, d), g, s, &candidate, &lost);
      if (Fits(candidate, s)) {
        *out = candidate;
        if (lost) outcome->status |= PrintStatusRounded;
        return true;
      }
    }
    return false;
  }

  // The lowest digit count the notation counts down to.
  int Lowest(int digits) const {
    if (notation == NotationEngineering) {
      const TPlan p = Engineering(x, digits);
      return ExpOf(&p.m) - p.e;
    }
    if (notation == NotationFixed && !zqIsZero(x) && x->exp < 0) return std::min(digits, -x->exp - 1);
    return 0;
  }

  void Limited(int digits) const {
    const bool standard = notation != NotationFixed && notation != NotationScientific &&
                          notation != NotationEngineering && notation != NotationSignificant &&
                          notation != NotationTrimmedFixed;
    const uint32_t n = standard ? NotationStandard : notation;
    const int lowest = Lowest(digits);
    int reached = digits;
    if (CountDown(n, standard ? digits + 1 : digits, lowest, grouping, &reached)) return;
    if (grouping && CountDown(n, digits, lowest, nullptr, &reached)) return;
    if (n == NotationScientific || n == NotationEngineering) {
      Write(PlanFor(n, x, digits), grouping);
      outcome->status |= PrintStatusDidNotFit;
      return;
    }
    // Scientific with every digit of the value, then fewer; a text that loses digits this way is
    // given up for the requested notation.
    bool lost;
    const zqreal twelve = Round(x, MaxShown, true, &lost);
    const int all = std::max(Split(&twelve).count, 1) - 1;
    const uint32_t before = outcome->status;
    outcome->status = 0;
    const bool fitted = CountDown(NotationScientific, all, 0, nullptr, &reached);
    const bool exact = outcome->status == 0;
    outcome->status = before;
    if (fitted && exact) return;
    Write(PlanFor(n, x, reached), nullptr);
    outcome->status |= PrintStatusDidNotFit;
  }
};

}  // namespace

void WriteGeneral(const zqreal *xin, uint32_t notation, int digits, const CZQPrintData *settings, TText *out,
                  TOutcome *outcome) {
  zqreal x = *xin;
  fNorm(ERNone, &x);
  TGrouping grouping;
  if (settings->thousands) ReadTemplate(settings->thousands, &grouping);
  const TJob job{&x, notation, settings, settings->thousands ? &grouping : nullptr, out, outcome};
  if (settings->lengthLimit == PrintNoLimit) {
    const bool standard = notation > NotationTrimmedFixed || notation == NotationStandard;
    job.Write(PlanFor(notation, &x, standard ? digits + 1 : digits), job.grouping);
  } else {
    job.Limited(digits);
  }
}

}  // namespace realtext
