// The search for a sign change while none is known: secant steps outward from the better point
// (at most 50 times the distance of the two points), then parabola steps towards a minimum of |f|.
#include "decimal/rootfind_internal.h"

namespace rootfind {

namespace {

constexpr zqreal kSecantLimit = ZQLit("50");
constexpr int kParabolaSteps = 9;  // parabola steps before each check of the stretch's width

// The vertex of the parabola through (xs, fs), (xo, fo) and (t, ft), rounded.
zqreal Vertex(const zqreal &xs, const zqreal &fs, const zqreal &xo, const zqreal &fo, const zqreal &t,
              const zqreal &ft) {
  const zqreal a1 = Minus(xs, xo), a2 = Minus(xo, t), a3 = Minus(xs, t);
  const zqreal d1 = Over(Minus(fs, fo), a1), d2 = Over(Minus(fo, ft), a2);
  const zqreal c = Over(Minus(d1, d2), a3);
  zqreal half{};
  if (fMLT(&a1, &a2)) {
    const zqreal q = Minus(Over(d1, c), a1);
    fidiv2(&q, &half);
  } else {
    const zqreal q = Plus(a2, Over(d2, c));
    fidiv2(&q, &half);
  }
  return Rounded(Minus(xo, half));
}

zqreal Midpoint(const zqreal &a, const zqreal &b) {
  const zqreal sum = Plus(a, b);
  zqreal r{};
  fidiv2(&sum, &r);
  return Rounded(r);
}

}  // namespace

Errors Search::SearchEnd() {
  if (Progress(Left, Right)) return ERUserBreak;
  const Errors code = fMLE(&ZQ_PBig_L, &p_[Xo()]) ? ERZeroFinderNoSolutionFound : ERZeroFinderExtemumFound;
  return End(code, p_[Left], p_[Right]);
}

// Evaluates f at t, halving back towards the better point while f is undefined there.
Step Search::Probe(zqreal &t, zqreal &ft) {
  ft = Eval(t);
  Set(Trial, t, ft);
  while (IsUndefined(ft)) {
    Set(Oo(), t, ft);
    if (Progress(Xo(), Oo())) return ERUserBreak;
    if (!Split(p_[Xo()], p_[Oo()], t)) return SearchEnd();
    t = SnapToZero(t, p_[Xo()], p_[Oo()]);
    ft = Eval(t);
    Set(Trial, t, ft);
  }
  if (IsZeroValue(ft)) return End(ERNone, t, t);
  return std::nullopt;
}

Errors Search::SearchPhase() {
  bool reflected = false;
  for (;;) {
    if (Progress(Left, Right)) return ERUserBreak;
    Copy(Os(), Xs());
    // The secant step from the better point, away from the worse one.
    zqreal r = Over(f_[Xo()], Minus(f_[Xs()], f_[Xo()]));
    fimin(&r, &kSecantLimit, &r);
    zqreal t = Rounded(Minus(p_[Xo()], Times(r, Minus(p_[Xs()], p_[Xo()]))));
    Next next = Next::Reflect;
    while (next == Next::Reflect) {
      int code = 0;
      if (!Inside(t, p_[Xo()], p_[Oo()], 4, 5, code)) {
        bool usable = true;
        if (code == 4) {
          // At or behind the better point: it is tried again itself (the probe step of
          // 10^(exponent - 5) vanishes throughout the user range), or its neighbour when it is 0.
          t = p_[Xo()];
          if (IsZeroValue(t)) {
            t = NeighbourTowards(p_[Xo()], p_[Oo()]);
            usable = !fEQ(&t, &p_[Oo()]);
          }
        } else {
          usable = Split(p_[Xo()], p_[Oo()], t);
        }
        if (!usable) return SearchEnd();
      }
      t = SnapToZero(t, p_[Xo()], p_[Oo()]);
      zqreal ft{};
      if (Step done = Probe(t, ft)) return *done;
      Errors result = ERNone;
      next = AfterProbe(t, ft, reflected, result);
      if (next == Next::Stop) return result;
    }
  }
}

// Steps 5.1 to 5.8 of a search round on the probed point t with its defined value ft.
Search::Next Search::AfterProbe(zqreal &t, zqreal &ft, bool &reflected, Errors &code) {
  for (int counter = -kParabolaSteps;; ++counter) {
    if (OppositeSigns(ft, f_[Xo()])) {
      Copy(Xs(), Xo());
      Set(Xo(), t, ft);
      code = Bracketed();
      return Next::Stop;
    }
    if (fMLT(&ft, &f_[Xo()])) {
      Copy(Xs(), Xo());
      Set(Xo(), t, ft);
      return Next::NewRound;
    }
    // No better: once, the better point itself is followed by its reflection.
    if (!reflected && fEQ(&t, &p_[Xo()])) {
      reflected = true;
      t = Rounded(Minus(Plus(p_[Xo()], p_[Xo()]), p_[Xs()]));
      return Next::Reflect;
    }
    reflected = true;
    Set(Oo(), t, ft);
    if (Progress(Left, Right)) {
      code = ERUserBreak;
      return Next::Stop;
    }
    if (counter == 0) {
      const zqreal &big = fMLT(&p_[Xs()], &p_[Xo()]) ? p_[Xo()] : p_[Xs()];
      zqreal hundredth = big;
      fiDiv100(&hundredth);
      const zqreal width = Minus(p_[Xs()], t);
      if (fMLT(&width, &hundredth)) {
        code = SearchEnd();
        return Next::Stop;
      }
      const zqreal gapT = Minus(p_[Xo()], t), gapS = Minus(p_[Xs()], p_[Xo()]);
      t = fMLT(&gapT, &gapS) ? Midpoint(p_[Xs()], p_[Xo()]) : Midpoint(p_[Xo()], t);
      counter = -kParabolaSteps - 1;  // nine more parabola steps before the next check
    } else {
      t = Vertex(p_[Xs()], f_[Xs()], p_[Xo()], f_[Xo()], t, ft);
    }
    int unused = 0;
    if (!Inside(t, p_[Xs()], p_[Oo()], 1, 2, unused) && !Split(p_[Xs()], p_[Oo()], t)) {
      code = SearchEnd();
      return Next::Stop;
    }
    if (fEQ(&t, &p_[Xo()])) {
      const zqreal n = NeighbourTowards(p_[Xo()], p_[Oo()]);
      if (!fEQ(&n, &p_[Oo()])) {
        Copy(Os(), Xs());
        Copy(Xs(), Xo());
        Copy(Xo(), Oo());
        Flip();
        reflected = false;
        return Next::NewRound;
      }
      if (!Split(p_[Xs()], p_[Xo()], t)) {
        code = SearchEnd();
        return Next::Stop;
      }
    }
    if (Inside(t, p_[Xs()], p_[Xo()], 1, 2, unused)) {
      // The trial lies between the current points: the better point and the last probed one
      // become the current points, so that the trial lies beyond the better one.
      Copy(Xs(), Xo());
      Copy(Xo(), Oo());
      Flip();
    }
    if (Step done = Probe(t, ft)) {
      code = *done;
      return Next::Stop;
    }
  }
}

}  // namespace rootfind
