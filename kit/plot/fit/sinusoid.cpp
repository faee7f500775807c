// The sinusoidal candidate: plausible periods are found on the stroke about its mean row (lobe
// counting, derivative sign changes, three-point estimates); for each, a sine wave is fitted by
// fixed-point least squares on a rotation table, and the period whose wave follows the stroke best
// is kept.
#include <algorithm>
#include <climits>
#include <cmath>

#include "kit/plot/fit/exact.h"
#include "kit/plot/fit/fits.h"
#include "decimal/constants.h"
#include "decimal/transcendental.h"
#include "decimal/value_ops.h"
#include "objects/eval/calc_state.h"

namespace {

constexpr double kTwoPi256 = 1608.49543863797;
constexpr double kFix = 68719476736.0;
constexpr zqreal kTwoTo36 = ZQLit("68719476736");

zqreal Real(long long v) {
  zqreal r;
  fi64ToZQ(v, &r);
  return r;
}

}  // namespace

// Zero is dropped, as is a period within 1023 units (just under 4 columns) of one already listed:
// after 25600, 26600 is ignored and 26624 is kept. The first of close neighbours therefore wins.
// The subtraction is ordered because the values are unsigned.
void CPeriodList::Add(uint64_t p) {
  if (p == 0 || count == kMax) return;
  for (long i = 0; i < count; ++i)
    if ((p > period[i] ? p - period[i] : period[i] - p) <= 1023) return;
  period[count++] = p;
}

// Stores twice the offset of a column's midpoint from meanRow, so half rows stay whole numbers:
// rows 100..103 about mean 100 give 3. INT32_MIN stands for an unpainted column, and the extra
// slot past last keeps it.
CDetrended::CDetrended(const TDustColumn *trail, long f, long last, long meanRow) : first(f) {
  v.assign(last >= f ? last - f + 2 : 0, INT32_MIN);
  for (long c = f; c <= last; ++c)
    if (trail[c].hi != 0 && trail[c].lo <= trail[c].hi) v[c - f] = trail[c].lo + trail[c].hi - 2 * meanRow;
}

// A sine of height M has an RMS of M / sqrt(2), so a second factor of 1 / sqrt(2) gives M / 2: the
// clipping level is half the wave's height, in the doubled units of v. Without paint the result is
// LLONG_MIN, for which Period_ViaLobeCounting returns 0.
long long DoubledRMSClippingMag(const CDetrended &d) {
  double sum = 0;
  long count = 0;
  for (size_t k = 0; k < d.v.size(); ++k)
    if (d.Painted(long(k))) {
      sum += double(d.v[k]) * d.v[k];
      ++count;
    }
  if (count == 0) return LLONG_MIN;
  return (long long)std::floor(std::sqrt(sum / count) * 0.707106781186548);
}

// Scans right to left. A lobe opens beyond a or -a and closes once a value of the opposite sign
// turns up, so one still open at the left end is not counted. Neighbouring centres lie half a
// period apart: centres 250, 150 and 50 give 200 * 512 / 2 = 51200, or 200 columns.
uint64_t Period_ViaLobeCounting(const CDetrended &d, long long a) {
  if (a <= 0) return 0;
  int open = 0, lastSign = 0;
  long runA = 0, runB = 0, k = 0, l = 0;
  long rightmost = -1, leftmost = -1;
  auto close = [&](int sign) {
    const long centre = (runA + runB) / 2;
    // Two runs of one sign, parted by a dip that never passed the opposite level, count as one
    // lobe with the first centre.
    if (sign != lastSign) {
      (sign > 0 ? k : l) += 1;
      if (rightmost < 0) rightmost = centre;
      leftmost = centre;
    }
    lastSign = sign;
    open = 0;
  };
  for (long i = long(d.v.size()) - 1; i >= 0; --i) {
    if (!d.Painted(i)) continue;
    const long long v = d.v[i];
    if (open < 0 && v > 0) close(-1);
    if (open > 0 && v < 0) close(+1);
    const int sign = v > a ? 1 : v < -a ? -1 : 0;
    if (sign == 0) continue;
    if (open != sign) {
      open = sign;
      runA = runB = i;
    } else {
      runB = i;
    }
  }
  if (k < 1 || l < 1 || k + l < 2) return 0;
  return uint64_t(rightmost - leftmost) * 2 * 256 / uint64_t(k + l - 1);
}

namespace {

bool Run(const CDetrended &d, long from, long to) {
  if (from < 0 || to >= long(d.v.size())) return false;
  for (long i = from; i <= to; ++i)
    if (!d.Painted(i)) return false;
  return true;
}

// Smoothed values scaled by 3360.
bool Smooth7(const CDetrended &d, long p, long long &out) {
  // The weights sum to 21, and 21 * 160 = 3360. They give the least-squares parabola's value at p,
  // which damps pixel steps but flattens an extremum less than a plain mean.
  static const int w[7] = {-2, 3, 6, 7, 6, 3, -2};
  if (!Run(d, p - 3, p + 3)) return false;
  out = 0;
  for (int i = 0; i < 7; ++i) out += w[i] * (long long)d.v[p - 3 + i];
  out *= 160;
  return true;
}

bool Smooth6(const CDetrended &d, long p, long long &out) {
  // Six points centre on p + 1/2, for midpoints that fall between columns. 32 * 105 = 3360 keeps
  // the scale of Smooth7, so results can be subtracted.
  static const int w[6] = {-3, 7, 12, 12, 7, -3};
  if (!Run(d, p - 2, p + 3)) return false;
  out = 0;
  for (int i = 0; i < 6; ++i) out += w[i] * (long long)d.v[p - 2 + i];
  out *= 105;
  return true;
}

// Estimates the value at p from p and the four points inward, since a stroke's end has no
// neighbours beyond it. 35 * 96 = 3360 again.
bool Edge5(const CDetrended &d, long p, int direction, long long &out) {
  static const int w[5] = {31, 9, -3, -5, 3};
  out = 0;
  for (int i = 0; i < 5; ++i) {
    const long at = p + direction * i;
    if (!Run(d, at, at)) return false;
    out += w[i] * (long long)d.v[at];
  }
  out *= 96;
  return true;
}

// Takes p as an extremum and compares the stroke there, at the farther end and halfway between.
// The end must be at least 15 columns away and belong to five painted columns, which Edge5 reads;
// a tie goes to the right end.
void AddPeriods_Via3Point(const CDetrended &d, CPeriodList &list, long p) {
  const long n = long(d.v.size());
  long start = -1, end = -1;
  for (long i = 0; i + 4 < n && start < 0; ++i)
    if (Run(d, i, i + 4)) start = i;
  for (long i = n - 1; i - 4 >= 0 && end < 0; --i)
    if (Run(d, i - 4, i)) end = i;
  if (start < 0 || end < 0) return;
  const bool leading = p > start + 14, trailing = end > p + 14;
  if (!leading && !trailing) return;
  const bool useTrailing = trailing && (!leading || end - p >= p - start);
  const long far = useTrailing ? end : start;
  const long distance = useTrailing ? end - p : p - start;
  long long y0, y1, y2;
  if (!Smooth7(d, p, y0)) return;
  const long lower = std::min(p, far);
  // An odd distance puts the midpoint between columns: p = 40 and far = 61 give 50.5, the centre
  // of Smooth6 at 50.
  if (distance % 2 == 0) {
    if (!Smooth7(d, lower + distance / 2, y1)) return;
  } else if (!Smooth6(d, lower + distance / 2, y1)) {
    return;
  }
  if (!Edge5(d, far, useTrailing ? -1 : 1, y2)) return;
  if (y1 == y0) return;
  // For a cosine about its extremum, with u the cosine of half the phase across distance, y2 - y1
  // is (2u + 1) times y1 - y0, so rho equals u. The limits below then admit periods from one to
  // four times distance; rho = 0 means twice the distance.
  const double rho = double((y2 - y1) - (y1 - y0)) / (2.0 * double(y1 - y0));
  if (!(rho <= 0.707106781186548) || rho < -1) return;
  const double period = M_PI / std::acos(rho) * distance * 256;
  list.Add(std::isfinite(period) && period < 1.8e19 ? uint64_t(period) : UINT64_MAX);
}

void AddPeriods_ViaDerivativeSignChanges(const CDetrended &d, CPeriodList &list) {
  long count = 0, rightmost = -1, leftmost = -1;
  int previous = 0;
  long previousAt = -1, zeroFrom = -1;
  for (long i = long(d.v.size()) - 4; i >= 3; --i) {
    if (!Run(d, i - 3, i + 3)) {
      // Forgetting the sign at a gap keeps a change across unpainted columns from counting as an
      // extremum.
      previous = 0;
      zeroFrom = -1;
      continue;
    }
    const long long g = 3ll * (d.v[i + 3] - d.v[i - 3]) + 2ll * (d.v[i + 2] - d.v[i - 2]) + (d.v[i + 1] - d.v[i - 1]);
    if (g == 0) {
      if (zeroFrom < 0) zeroFrom = i;
      continue;
    }
    const int sign = g > 0 ? 1 : -1;
    if (previous != 0 && sign != previous) {
      // A flat stretch puts the extremum at its middle: zero slope from 60 down to 57 and a new
      // sign at 56 give 117 / 2 = 58.
      const long at = zeroFrom >= 0 ? (zeroFrom + i + 1) / 2 : (previousAt + i) / 2;
      ++count;
      if (rightmost < 0) rightmost = at;
      leftmost = at;
    }
    previous = sign;
    previousAt = i;
    zeroFrom = -1;
  }
  if (count >= 2) list.Add(uint64_t(rightmost - leftmost) * 512 / uint64_t(count - 1));
  if (count == 2) {
    AddPeriods_Via3Point(d, list, rightmost);
    AddPeriods_Via3Point(d, list, leftmost);
  } else if (count == 1) {
    AddPeriods_Via3Point(d, list, rightmost);
  }
}

}  // namespace

void AddPeriods(const CDetrended &d, CPeriodList &list) {
  const long long m = DoubledRMSClippingMag(d);
  uint64_t p = Period_ViaLobeCounting(d, m);
  // Half the level lets shallower lobes count, but is tried only when the first pass finds no
  // period.
  if (p == 0) p = Period_ViaLobeCounting(d, m / 2);
  list.Add(p);
  AddPeriods_ViaDerivativeSignChanges(d, list);
}

namespace {

struct TWave {
  // The maximum marks a rejected period: it is below no other score, so the constructor cannot
  // pick it.
  uint64_t score = UINT64_MAX;
  zqreal alpha, beta, gamma;
};

// The sine fit for one period (1/256 column) and its crossings.
TWave LinearLeastSquaresWithPeriod(const TFitStage &stage, long meanRow, uint64_t period, CCrossings &crossings) {
  TWave wave;
  const long n = stage.last - stage.first + 2;
  if (period == 0 || n <= 0) return wave;
  const double theta = kTwoPi256 / double(period);
  std::vector<long long> cs(n), sn(n);
  const __int128 stepC = (__int128)std::llround(std::cos(theta) * kFix);
  const __int128 stepS = (__int128)std::llround(std::sin(theta) * kFix);
  // Only the last table entry and the step come from the maths library; the other entries follow
  // by rotation. A product of two values at scale 2^36 needs about 72 bits, hence __int128.
  __int128 c = std::llround(std::cos(theta * (n - 1)) * kFix);
  __int128 s = std::llround(std::sin(theta * (n - 1)) * kFix);
  for (long k = n - 1; k >= 0; --k) {
    cs[k] = (long long)c;
    sn[k] = (long long)s;
    // Backwards by theta: (c, s) rotated by -theta.
    const __int128 nc = (c * stepC + s * stepS) >> kFix36;
    const __int128 ns = (s * stepC - c * stepS) >> kFix36;
    c = nc;
    s = ns;
  }
  long long sc = 0, ss = 0, scc = 0, scs = 0, sss = 0, cnt = 0, scy = 0, ssy = 0, sy = 0;
  bool overflow = false;
  for (long col = stage.first; col <= stage.last; ++col) {
    const TDustColumn &t = stage.trail[col];
    if (t.hi == 0 || t.lo > t.hi) continue;
    const long k = col - stage.first;
    // Each painted pixel is one sample, so a column weighs as much as it has pixels.
    const long long m = t.hi - t.lo + 1;
    long long ysum = 0;
    for (long r = t.lo; r <= t.hi; ++r) ysum += std::clamp<long long>(r - meanRow, -999, 999);
    cnt += m;
    sc += m * cs[k];
    ss += m * sn[k];
    // Shifting the product back leaves a single factor of 2^36, as in sc and ss; cnt and sy are
    // multiplied by it later to match.
    scc += m * (long long)(((__int128)cs[k] * cs[k]) >> kFix36);
    scs += m * (long long)(((__int128)cs[k] * sn[k]) >> kFix36);
    sss += m * (long long)(((__int128)sn[k] * sn[k]) >> kFix36);
    const __int128 py = (__int128)cs[k] * ysum, qy = (__int128)sn[k] * ysum;
    if (__builtin_add_overflow(scy, (long long)py, &scy) || __builtin_add_overflow(ssy, (long long)qy, &ssy))
      overflow = true;
    sy += ysum;
  }
  // A sum beyond 64 bits rejects the period.
  if (overflow || __builtin_mul_overflow(cnt, kFix36One, &cnt) || __builtin_mul_overflow(sy, kFix36One, &sy))
    return wave;
  // Normal equations for row - meanRow = alpha * cos + beta * sin + gamma, solved by Cramer's rule
  // with rhs replacing one column at a time. The common factor 2^36 cancels in the quotient.
  const long long m[3][3] = {{scc, scs, sc}, {scs, sss, ss}, {sc, ss, cnt}};
  const long long rhs[3] = {scy, ssy, sy};
  const zqreal delta = Det3Wide(m).ToReal();
  zqreal out[3];
  for (int col = 0; col < 3; ++col) {
    long long r[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) r[i][j] = j == col ? rhs[i] : m[i][j];
    out[col] = zqv::Div(Det3Wide(r).ToReal(), delta);
  }
  // 2^27: below it, alpha and beta times 2^36 stay under 2^63 and fit a long long.
  static constexpr zqreal bound = ZQLit("134217728");
  if (!zqIsFinite(&out[0]) || !zqIsFinite(&out[1]) || !zqIsFinite(&out[2])) return wave;
  if (!zqv::MagLt(out[0], bound) || !zqv::MagLt(out[1], bound)) return wave;
  wave.alpha = out[0];
  wave.beta = out[1];
  wave.gamma = zqv::Add(out[2], Real(meanRow));
  zqreal t;
  const zqreal af = zqv::Mul(wave.alpha, kTwoTo36), bf = zqv::Mul(wave.beta, kTwoTo36),
               gf = zqv::Mul(wave.gamma, kTwoTo36);
  fiIP(&af, &t);
  const long long alphaFix = fZQToi64(&t);
  fiIP(&bf, &t);
  const long long betaFix = fZQToi64(&t);
  fiIP(&gf, &t);
  const long long gammaFix = fZQToi64(&t);
  crossings.Resize(stage.first, stage.last);
  uint64_t score = 0;
  for (long k = 0; k < n; ++k) {
    const __int128 rf = (((__int128)cs[k] * alphaFix + (__int128)sn[k] * betaFix) >> kFix36) + gammaFix;
    crossings.SetFloor(stage.first + k, long((rf >= 0 ? rf : rf - (kFix36One - 1)) >> kFix36));
    const long col = stage.first + k;
    // The table's extra column past stage.last gets a crossing but no score.
    if (col > stage.last) continue;
    const TDustColumn &tc = stage.trail[col];
    if (tc.hi == 0 || tc.lo > tc.hi) continue;
    // Twice the distance from the stack's midpoint to the wave, so 2.5 rows off adds 25. The cap,
    // 3000 squared, bounds what one column can add.
    const double tt = double(tc.lo + tc.hi) - 2.0 * double(rf) / kFix;
    score += std::fabs(tt) < 3000 ? uint64_t(tt * tt) : 9000000;
  }
  wave.score = score;
  return wave;
}

}  // namespace

CSinusoidalFit::CSinusoidalFit(const TFitStage &stage, const CLinLeaSquaFit &linear, CCrossings &linearCrossings)
    : ABCFit(stage) {
  if (!linear.IsValid()) return;
  const CDetrended detrended(stage.trail, stage.first, stage.last, linear.meanRow);
  CPeriodList periods;
  AddPeriods(detrended, periods);
  CCrossings work = linearCrossings;
  // Candidates are tried from the last added to the first, and the strict comparison keeps the one
  // tried first on a tie.
  for (long i = periods.count; i-- > 0;) {
    const TWave wave = LinearLeastSquaresWithPeriod(stage, linear.meanRow, periods.period[i], work);
    if (wave.score < bestScore) {
      bestScore = wave.score;
      bestPeriod = periods.period[i];
      alpha = wave.alpha;
      beta = wave.beta;
      gamma = wave.gamma;
      // work receives the old buffer, which the next accepted solution resizes and refills.
      std::swap(best, work);
    }
  }
}

void CSinusoidalFit::MarkCrossings(CCrossings &crossings) const {
  crossings.Resize(best.first, best.last);
  crossings.samples = best.samples;
}

// Rewrites alpha * cos + beta * sin as amp * sin(angle + phi), where alpha = amp * sin(phi) and
// beta = amp * cos(phi). It divides by bestPeriod, so a candidate must have been accepted first.
void CSinusoidalFit::ToPlotCoefficients(const TPlotFrame &f) {
  const zqreal amp = zqv::Sqrt(zqv::Add(zqv::Mul(alpha, alpha), zqv::Mul(beta, beta)));
  const zqreal phi = atan2__AMRad(alpha, beta);
  zqreal omega;
  fDoubleToZQ(kTwoPi256 / double(bestPeriod), &omega);
  const zqreal base = zqv::Add(phi, zqv::Mul(omega, zqv::Sub(f.cxP, Real(stage.first))));
  // The minus sign and the pi added to the phase below cancel, since sin(u + pi) = -sin(u). An amp
  // of 20 with f.vy = -10 thus gives A = 2.
  A = zqv::Div(zqv::Neg(amp), f.vy);
  B = zqv::Mul(f.vx, omega);
  zqreal c = zqv::Add(base, ZQ_PI);
  D = zqv::Div(zqv::Sub(gamma, f.ryP), f.vy);
  const TAngleMode mode = CalcAngleMode();
  if (mode == AngleRadians) {
    // C as a multiple of pi, reduced into (-1, 1].
    zqreal turns = zqv::Div(c, ZQ_PI), r;
    const zqreal two = ZQLit("2");
    fimod(&turns, &two, &r);
    if (zqv::Lt(ZQ_1, r)) r = zqv::Sub(r, two);
    C = zqv::Mul(r, ZQ_PI);
  } else {
    // Converted into the angle mode's units and reduced into (-half turn, half turn].
    const zqreal half = mode == AngleDegrees ? ZQLit("180") : ZQLit("200");
    const zqreal full = zqv::Twice(half);
    const zqreal scale = zqv::Div(half, ZQ_PI);
    // B must be converted along with C, as both belong to the sine's argument.
    B = zqv::Mul(B, scale);
    zqreal r, cc = zqv::Mul(c, scale);
    fimod(&cc, &full, &r);
    // In degrees, 300 becomes -60 while 180 stays.
    if (zqv::Lt(half, r)) r = zqv::Sub(r, full);
    C = r;
  }
  const CCoeffRounder rounder = f.Rounder();
  rounder.NiceAffineCoefficient(A, ZQ_1, D);
  rounder.NiceAffineArgCoefficients(B, C);
  rounder.NiceConstantCoefficient(D);
  // Copied after the rounding, so EvaluateAt works with the C that the rounder leaves.
  phase = C;
}

void CSinusoidalFit::WriteFormula(TFitTextWriter &w) const {
  // An amplitude that rounds to zero drops the sine and leaves the constant D; a NaN is still
  // written.
  if (!zqv::IsZero(zqv::Round(A)) || zqIsNaN(&A)) {
    w.CoefficientTerm(A, L"SIN(");
    w.Fresh();
    w.CoefficientTerm(B, L"X");
    w.ConstantTerm(C);
    // Keeps the parentheses from being empty when neither B nor C produced text.
    if (!w.Written()) w.Raw(L"0");
    w.Raw(L")");
    w.SetWritten();
  }
  w.ConstantTerm(D);
  w.Finish();
}

// Relies on the angle mode still being the one ToPlotCoefficients saw, because B and phase are in
// its units.
zqreal CSinusoidalFit::EvaluateAt(const zqreal &x) const {
  const zqreal arg = zqv::Add(zqv::Mul(B, x), phase);
  zqreal s;
  fitrig(&arg, &s, TrigSin, CalcAngleMode());
  return zqv::Add(zqv::Mul(A, s), D);
}
