// Narrowing a sign change: halving or interpolation inside the bracket until its ends are
// neighbouring 12-digit numbers, and the handling of undefined values met inside it.
#include "decimal/rootfind_internal.h"
#include "decimal/zq.h"

namespace rootfind {

namespace {

// Whether |f| grows more than twofold towards the bracket on a side: its outer value is
// undefined, or the current value is more than twice the outer one.
bool Growing(const zqreal &fx, const zqreal &fOuter) {
  if (IsUndefined(fOuter)) return true;
  const zqreal ratio = Over(fx, fOuter);
  return fLT(&ZQ_2, &ratio);
}

}  // namespace

Errors Search::Bracketed() {
  for (;;) {
    Copy(OOs(), Os());
    Copy(OOo(), Oo());
    for (bool restored = false; !restored;) {
      if (Progress(Left, Right)) return ERUserBreak;
      zqreal t{};
      if (!Split(p_[Xs()], p_[Xo()], t)) {
        const bool pole = Growing(f_[Xs()], f_[Os()]) && Growing(f_[Xo()], f_[Oo()]);
        return EndBetter(pole ? ERZeroFinderPoleFound : ERNone, Left, Right);
      }
      // Interpolate unless the bracket failed to shrink enough lately.
      zqreal m{};
      const zqreal far = zq::Abs(Minus(p_[OOs()], p_[Xo()]));
      const zqreal span = Minus(p_[OuterRight], p_[OuterLeft]);
      fimin(&far, &span, &m);
      const zqreal twice = Times(ZQ_2, Minus(p_[Right], p_[Left]));
      if (zqIsInf(&m) || !fMLT(&m, &twice)) t = Interpolate(t);
      if (zqIsNeg(&p_[Left]) && !zqIsNeg(&p_[Right])) t = SnapToZero(t, p_[Left], p_[Right]);
      const zqreal ft = Eval(t);
      Set(Trial, t, ft);
      if (IsZeroValue(ft)) return End(ERNone, t, t);
      if (IsUndefined(ft)) {
        if (Step done = UndefinedStretch(t)) return *done;
        restored = true;
        continue;
      }
      s_ = OppositeSigns(ft, f_[Left]) ? 1 : 0;
      Copy(OOs(), Os());
      Copy(Os(), Xs());
      Set(Xs(), t, ft);
    }
  }
}

// The interpolated trial, kept strictly inside the bracket; split is the halving point.
zqreal Search::Interpolate(const zqreal &split) {
  const zqreal &xs = p_[Xs()], &xo = p_[Xo()], &fs = f_[Xs()], &fo = f_[Xo()];
  const zqreal &os = p_[Os()], &fos = f_[Os()];
  zqreal t = split;
  if (IsUndefined(fos)) {
    // The secant through the two current points.
    t = Minus(xo, Times(Over(fo, Minus(fo, fs)), Minus(xo, xs)));
  } else if (const zqreal dx = Minus(os, xs), df = Minus(fos, fs); fMLE(&dx, &df) && fMLT(&fs, &fos)) {
    // Values falling steeply towards the bracket on side s.
    const zqreal g1 = Over(Minus(fs, fos), Minus(xs, os));
    const zqreal g3 = Over(Minus(fo, fos), Minus(xo, os));
    const zqreal u = Times(fo, g1), v = Times(fs, g3), w = Minus(u, v);
    if (fMLT(&fo, &fs))
      t = Rounded(Minus(xo, Times(Over(u, w), Minus(xo, xs))));
    else
      t = Rounded(Minus(xs, Times(Over(v, w), Minus(xo, xs))));
  } else {
    // The root of the parabola through the outer and both current points nearest the better one.
    const zqreal a1 = Minus(os, xs), a2 = Minus(xs, xo), a3 = Minus(os, xo);
    const zqreal d1 = Over(Minus(fos, fs), a1), d2 = Over(Minus(fs, fo), a2);
    const zqreal c = Over(Minus(d1, d2), a3);
    const bool fromO = fMLT(&fo, &fs);
    const zqreal &base = fromO ? xo : xs;
    const zqreal &F = fromO ? fo : fs;
    const zqreal ca2 = Times(c, a2);
    const zqreal B = fromO ? Minus(d2, ca2) : Plus(d2, ca2);
    const zqreal disc = zq::Abs(Minus(Times(B, B), Times(Times(ZQ_4, c), F)));
    zqreal R{};
    fisqrt(&disc, &R);
    zqreal step{};
    const zqreal twoF = Times(ZQ_2, F), twoC = Times(ZQ_2, c);
    // Signs by kind: a zero B counts as positive.
    const bool positiveB = !zqIsNeg(&B), negativeB = zqIsNeg(&B);
    if (IsZeroValue(c))
      step = Over(F, B);
    else if (!zqIsNeg(&fo) == (s_ == 0))
      step = positiveB ? Over(twoF, Plus(B, R)) : Over(Minus(B, R), twoC);
    else
      step = negativeB ? Over(Plus(B, R), twoC) : Over(twoF, Minus(B, R));
    t = Rounded(Minus(base, step));
  }
  // A trial on or beyond an end of the bracket becomes that end's neighbour inside it.
  int code = 0;
  if (!Inside(t, p_[Left], p_[Right], 2, 4, code))
    t = code == 2 ? NeighbourTowards(p_[Left], p_[Right]) : NeighbourTowards(p_[Right], p_[Left]);
  return t;
}

// f is undefined at the trial t inside the bracket: both current points move out, t becomes the
// current point of both sides, and the stretches between it and the defined points are narrowed.
Step Search::UndefinedStretch(const zqreal &t) {
  for (int k = 0; k < 2; ++k) {
    Copy(OO(k), O(k));
    Copy(O(k), X(k));
    Set(X(k), t, ZQ_PInf);
  }
  if (Progress(OuterLeft, OuterRight)) return ERUserBreak;
  bool open[2] = {true, true};
  for (int side = 0; open[0] || open[1]; side = 1 - side) {
    if (!open[side]) continue;
    if (Step done = NarrowSide(side, open[side])) return done;
    if (!IsUndefined(f_[Left]) && !IsUndefined(f_[Right])) return std::nullopt;
  }
  return EndBetter(ERZeroFinderSolInBetween, OuterLeft, OuterRight);
}

// One narrowing step between the undefined current point and the defined outer point of a side.
// A defined value of the other sign restores a bracket; splittable turns false when the side
// cannot be split any more.
Step Search::NarrowSide(int side, bool &splittable) {
  s_ = 1 - side;  // the narrowed side is side o
  zqreal t{};
  if (!Split(p_[Xo()], p_[Oo()], t)) {
    splittable = false;
    return std::nullopt;
  }
  const zqreal ft = Eval(t);
  Set(Trial, t, ft);
  if (IsZeroValue(ft)) return End(ERNone, t, t);
  if (IsUndefined(ft)) {
    Set(Xo(), t, ft);
    if (Progress(Xo(), Oo())) return ERUserBreak;
  } else if (!OppositeSigns(ft, f_[Oo()])) {
    Set(Oo(), t, ft);
    if (Progress(Xo(), Oo())) return ERUserBreak;
  } else {
    Copy(Os(), Xo());
    Set(Xs(), t, ft);
    Copy(Xo(), Oo());
    Copy(Oo(), OOo());
    if (Progress(Left, Right)) return ERUserBreak;
  }
  return std::nullopt;
}

}  // namespace rootfind
