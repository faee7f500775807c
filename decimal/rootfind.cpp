// The root finder's entry: the start from the guesses, a guess where f is undefined, the outward
// search while both values are equal, and the choice between the search for a sign change and the
// narrowing of a known one.
#include <utility>

#include "decimal/rootfind_internal.h"

namespace rootfind {

namespace {

constexpr int kSeventhDigitShift = 4 * (14 - 6);  // nibble of the seventh significant digit

// The second guess when both are equal: 1 for 0, else the seventh significant digit moved by one
// unit (down unless it is 0), a relative change near 1E-6 that never carries or borrows.
zqreal Separate(const zqreal &x) {
  if (!zqIsFinite(&x) || zqIsZero(&x)) return ZQ_1;
  zqreal r = x;
  const uint64_t unit = uint64_t(1) << kSeventhDigitShift;
  const uint64_t digit = (r.mant >> kSeventhDigitShift) & 0xF;
  r.mant = digit ? r.mant - unit : r.mant + unit;
  return r;
}

}  // namespace

Errors Search::Run(const zqreal &x0, const zqreal &x1) { return SnapRootToZero(Find(x0, x1)); }

Errors Search::SnapRootToZero(Errors code) {
  if (code != ERNone && code != ERZeroFinderExtemumFound) return code;
  if (!BelowSnap(*out1_) && !BelowSnap(*out2_)) return code;
  if (!IsZeroValue(Eval(ZQ_0))) return code;
  return End(ERNone, ZQ_0, ZQ_0);
}

Errors Search::Find(const zqreal &x0, const zqreal &x1) {
  End(ERNone, ZQ_0, ZQ_0);
  if (Step done = Start(x0, x1)) return *done;
  if (IsUndefined(f_[Left]) || IsUndefined(f_[Right]))
    if (Step done = OneUndefinedGuess()) return *done;
  if (fEQ(&f_[Left], &f_[Right])) return EqualValues();
  return DifferentValues();
}

Step Search::Start(const zqreal &x0, const zqreal &x1) {
  zqreal a = x0, b = fEQ(&x0, &x1) ? Separate(x1) : x1;
  if (fLT(&b, &a)) std::swap(a, b);
  Set(FarLeft, ZQ_NInf_L, ZQ_0);
  Set(OuterLeft, ZQ_NInf_L, ZQ_PInf);
  Set(OuterRight, ZQ_PInf_L, ZQ_PInf);
  Set(FarRight, ZQ_PInf_L, ZQ_0);
  Set(Trial, ZQ_0, ZQ_PInf);
  s_ = 0;
  Set(Left, a, Eval(a));
  if (IsZeroValue(f_[Left])) return End(ERNone, a, a);
  Set(Right, b, Eval(b));
  if (IsZeroValue(f_[Right])) return End(ERNone, b, b);
  if (IsUndefined(f_[Left]) && IsUndefined(f_[Right])) return End(ERZeroFinderBadGuesses, a, b);
  if (Progress(Left, Right)) return ERUserBreak;
  return std::nullopt;
}

// One guess is undefined: halve towards the defined one until a defined value turns up. When the
// two become neighbours first, one step outward past the defined guess is tried instead.
Step Search::OneUndefinedGuess() {
  s_ = IsUndefined(f_[Left]) ? 1 : 0;  // X_s is the defined guess
  while (IsUndefined(f_[Xo()])) {
    if (Progress(Left, Right)) return ERUserBreak;
    Copy(Oo(), Xo());
    zqreal t{};
    if (!Split(p_[Xs()], p_[Xo()], t)) break;
    const zqreal ft = Eval(t);
    if (IsZeroValue(ft)) return End(ERNone, t, t);
    Set(Xo(), t, ft);
  }
  if (!IsUndefined(f_[Xo()])) return std::nullopt;
  Copy(OOo(), Oo());
  if (!fEQ(&p_[Xs()], &p_[Os()])) {
    const zqreal t = NeighbourTowards(p_[Xs()], p_[Os()]);
    if (!fEQ(&t, &p_[Os()])) {
      const zqreal ft = Eval(t);
      if (IsZeroValue(ft)) return End(ERNone, t, t);
      Copy(Xo(), Xs());
      Set(Xs(), t, ft);
      if (!IsUndefined(ft)) return std::nullopt;
    }
  }
  return End(ERZeroFinderBadGuesses, p_[Left], p_[Right]);
}

Search::StepOutResult Search::StepOut(const zqreal &t) {
  const zqreal ft = Eval(t);
  if (IsZeroValue(ft)) return StepOutResult::Root;
  if (IsUndefined(ft)) {
    Set(Oo(), t, ft);
    if (Progress(Xo(), Oo())) return StepOutResult::Cancelled;
    return StepOutResult::Retry;
  }
  Set(Xo(), t, ft);
  if (!IsUndefined(f_[OOs()])) Flip();
  return StepOutResult::Defined;
}

// Equal values at both points: step outward, alternating sides, by 100 times their distance,
// halving back towards the last point where f is undefined, until the values differ.
Errors Search::EqualValues() {
  zqreal trials[3] = {ZQ_NaN, ZQ_NaN, ZQ_NaN};
  for (;;) {
    if (!fEQ(&f_[Left], &f_[Right])) return DifferentValues();
    if (Progress(Left, Right)) return ERUserBreak;
    zqreal t = Rounded(Plus(p_[Xo()], Times(ZQ_100, Minus(p_[Xo()], p_[Xs()]))));
    if (fEQ(&t, &trials[1]) && fEQ(&trials[0], &trials[2]))
      return End(ERZeroFinderConstantFunction, ZQ_NInf_L, ZQ_PInf_L);
    trials[2] = trials[1];
    trials[1] = trials[0];
    trials[0] = t;
    int code = 0;
    bool halve = true;
    if (Inside(t, p_[Xo()], p_[Oo()], 1, 2, code)) {
      const StepOutResult r = StepOut(t);
      if (r == StepOutResult::Root) return End(ERNone, t, t);
      if (r == StepOutResult::Cancelled) return ERUserBreak;
      if (r == StepOutResult::Defined)
        halve = false;
      else
        Copy(OOo(), Oo());
    }
    bool splittable = true;
    while (halve) {
      if (!Split(p_[Xo()], p_[Oo()], t)) {
        splittable = false;
        break;
      }
      const StepOutResult r = StepOut(t);
      if (r == StepOutResult::Root) return End(ERNone, t, t);
      if (r == StepOutResult::Cancelled) return ERUserBreak;
      if (r == StepOutResult::Defined) break;
    }
    if (splittable) continue;
    // Side o is exhausted: constant when the far side is open too, else try the other side.
    if (!IsUndefined(f_[OOs()])) return End(ERZeroFinderConstantFunction, ZQ_NInf_L, ZQ_PInf_L);
    Copy(OOo(), Oo());
    Flip();
  }
}

Errors Search::DifferentValues() {
  if (fMLE(&f_[Xs()], &f_[Xo()])) Flip();
  if (OppositeSigns(f_[Xs()], f_[Xo()])) return Bracketed();
  return SearchPhase();
}

}  // namespace rootfind

Errors ZeroFinder(const zqreal *x0, const zqreal *x1, ZeroFinderFn fn, ZeroFinderProgress progress, void *data,
                  zqreal *out1, zqreal *out2) {
  return rootfind::Search(fn, progress, data, out1, out2).Run(*x0, *x1);
}
