// The root finder's point arithmetic: evaluation with its normalisation, splitting a stretch,
// the inside test, the snap to zero, and the progress and result reports.
#include "decimal/rootfind_internal.h"

namespace rootfind {

namespace {

constexpr int32_t kUndefinedExp = 24999;  // values above this magnitude count as undefined
constexpr int32_t kZeroExp = -25000;      // values at or below this magnitude count as 0
constexpr int32_t kSnapExp = -10;         // trials below 1E-10 may snap to zero
constexpr int32_t kGeometricStep = 10;    // decades per step towards 0
constexpr int32_t kUserMinExp = -500;

}  // namespace

bool IsUndefined(const zqreal &v) { return v.kind == ZQKindPInf; }
bool IsZeroValue(const zqreal &v) { return zqIsFinite(&v) && zqIsZero(&v); }
bool BelowSnap(const zqreal &v) { return zqIsFinite(&v) && !zqIsZero(&v) && v.exp < kSnapExp; }
bool OppositeSigns(const zqreal &a, const zqreal &b) { return zqIsNeg(&a) != zqIsNeg(&b); }

zqreal Rounded(const zqreal &v) {
  zqreal r = v;
  fNorm_L(ERNone, &r);
  return r;
}
zqreal Plus(const zqreal &a, const zqreal &b) {
  zqreal r{};
  firadd(&a, &b, &r);
  return r;
}
zqreal Minus(const zqreal &a, const zqreal &b) {
  zqreal r{};
  firadd(&a, &b, &r, true);
  return r;
}
zqreal Times(const zqreal &a, const zqreal &b) {
  zqreal r{};
  fimul(&a, &b, &r);
  return r;
}
zqreal Over(const zqreal &a, const zqreal &b) {
  zqreal r{};
  fidiv(&a, &b, &r);
  return r;
}

zqreal NeighbourTowards(const zqreal &x, const zqreal &toward) {
  zqreal r = x;
  fNextAfter_L(&r, fLT(&x, &toward));
  return r;
}

bool Split(const zqreal &a, const zqreal &b, zqreal &out) {
  if (zqIsInf(&a) || zqIsInf(&b)) {
    const zqreal &inf = zqIsInf(&a) ? a : b;
    out = inf.kind == ZQKindPInf ? ZQ_Max_L : ZQ_NMax_L;
  } else if (IsZeroValue(a) || IsZeroValue(b)) {
    const zqreal &c = IsZeroValue(a) ? b : a;
    if (!IsZeroValue(c) && c.exp < kSnapExp) {
      // A geometric step towards 0: ten decades at a time.
      out = c;
      out.exp -= kGeometricStep;
      if (out.exp <= kUserMinExp) out = ZQ_0;
    } else {
      fidiv2(&c, &out);
      out = Rounded(out);
    }
  } else {
    const zqreal sum = Plus(a, b);
    fidiv2(&sum, &out);
    out = Rounded(out);
  }
  return !fEQ(&out, &a) && !fEQ(&out, &b);
}

bool Inside(const zqreal &t, const zqreal &p, const zqreal &q, int codeP, int codeQ, int &code) {
  const bool ascending = fLT(&p, &q);
  const zqreal &lo = ascending ? p : q, &hi = ascending ? q : p;
  if (fLT(&lo, &t) && fLT(&t, &hi)) return true;
  // At or beyond p, away from q: p's code; otherwise q's.
  const bool atP = ascending ? fLE(&t, &p) : fLE(&p, &t);
  code = atP ? codeP : codeQ;
  return false;
}

zqreal SnapToZero(const zqreal &t, const zqreal &a, const zqreal &b) {
  if (BelowSnap(t) && zqIsFinite(&a) && zqIsFinite(&b) && !zqIsZero(&a) && !zqIsZero(&b) && OppositeSigns(a, b))
    return ZQ_0;
  return t;
}

zqreal Search::Eval(const zqreal &x) {
  zqreal y = ZQ_0;
  fn_(&x, data_, &y);
  if (!zqIsFinite(&y) || y.exp > kUndefinedExp) return ZQ_PInf;
  if (zqIsZero(&y) || y.exp <= kZeroExp) return ZQ_0;
  if (y.kind == ZQKindDate) y.kind = ZQKindPos;
  return y;
}

bool Search::ProgressPoints(const zqreal &xa, const zqreal &fa, const zqreal &xb, const zqreal &fb) {
  ++count_;
  if (progress_ == nullptr) return false;
  if (fLT(&xb, &xa)) return progress_(&xb, &xa, &fb, &fa, data_, count_);
  return progress_(&xa, &xb, &fa, &fb, data_, count_);
}

bool Search::Progress(int a, int b) { return ProgressPoints(p_[a], f_[a], p_[b], f_[b]); }

Errors Search::End(Errors code, const zqreal &a, const zqreal &b) {
  if (out1_ != nullptr) {
    const uint16_t count = out1_->refCount;
    *out1_ = a;
    out1_->refCount = count;
  }
  if (out2_ != nullptr) {
    const uint16_t count = out2_->refCount;
    *out2_ = b;
    out2_->refCount = count;
  }
  return code;
}

Errors Search::EndBetter(Errors code, int a, int b) {
  if (fMLT(&f_[b], &f_[a])) return End(code, p_[b], p_[a]);
  return End(code, p_[a], p_[b]);
}

}  // namespace rootfind
