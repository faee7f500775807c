// The state of one root search and its steps, shared by the root finder's files.
#pragma once

#include <optional>

#include "decimal/rootfind.h"

namespace rootfind {

// A step either ends the search with a code or lets it go on.
using Step = std::optional<Errors>;

// Slots of the seven points, in ascending order of position.
enum Slot : int { FarLeft = 0, OuterLeft = 1, Left = 2, Trial = 3, Right = 4, OuterRight = 5, FarRight = 6 };

class Search {
 public:
  Search(ZeroFinderFn fn, ZeroFinderProgress progress, void *data, zqreal *out1, zqreal *out2)
      : fn_(fn), progress_(progress), data_(data), out1_(out1), out2_(out2) {}

  Errors Run(const zqreal &x0, const zqreal &x1);

 private:
  Errors Find(const zqreal &x0, const zqreal &x1);
  // A root or a minimum of |f| found below 1E-10 in magnitude where f(0) is exactly 0 is 0 itself:
  // the search only creeps towards a root at 0 that no sign change brackets (x^2 has none), and
  // would end at whatever tiny point f first rounds to 0.
  Errors SnapRootToZero(Errors code);
  // Slots by side: the current point X, the outer point O and the far point OO of side k.
  static int X(int k) { return k ? Right : Left; }
  static int O(int k) { return k ? OuterRight : OuterLeft; }
  static int OO(int k) { return k ? FarRight : FarLeft; }
  int Xs() const { return X(s_); }
  int Xo() const { return X(1 - s_); }
  int Os() const { return O(s_); }
  int Oo() const { return O(1 - s_); }
  int OOs() const { return OO(s_); }
  int OOo() const { return OO(1 - s_); }
  void Flip() { s_ = 1 - s_; }
  void Copy(int to, int from) {
    p_[to] = p_[from];
    f_[to] = f_[from];
  }
  void Set(int slot, const zqreal &x, const zqreal &fx) {
    p_[slot] = x;
    f_[slot] = fx;
  }

  // rootfind_points.cpp
  zqreal Eval(const zqreal &x);
  bool Progress(int a, int b);
  bool ProgressPoints(const zqreal &xa, const zqreal &fa, const zqreal &xb, const zqreal &fb);
  Errors End(Errors code, const zqreal &a, const zqreal &b);
  Errors EndBetter(Errors code, int a, int b);

  // rootfind.cpp
  Step Start(const zqreal &x0, const zqreal &x1);
  Step OneUndefinedGuess();
  Errors EqualValues();
  enum class StepOutResult { Root, Retry, Defined, Cancelled };
  StepOutResult StepOut(const zqreal &t);
  Errors DifferentValues();

  // rootfind_search.cpp
  Errors SearchPhase();
  Errors SearchEnd();
  Step Probe(zqreal &t, zqreal &ft);
  enum class Next { Stop, NewRound, Reflect };
  Next AfterProbe(zqreal &t, zqreal &ft, bool &reflected, Errors &code);

  // rootfind_bracket.cpp
  Errors Bracketed();
  zqreal Interpolate(const zqreal &split);
  Step UndefinedStretch(const zqreal &t);
  Step NarrowSide(int side, bool &splittable);

  ZeroFinderFn fn_;
  ZeroFinderProgress progress_;
  void *data_;
  zqreal *out1_, *out2_;
  zqreal p_[7]{}, f_[7]{};
  int s_ = 0;
  int count_ = 0;
};

// ---- Point arithmetic (rootfind_points.cpp) -----------------------------------------------------

// The undefined value: plus infinity at working precision.
bool IsUndefined(const zqreal &v);
bool IsZeroValue(const zqreal &v);
// Opposite signs of two defined values.
bool OppositeSigns(const zqreal &a, const zqreal &b);
zqreal Rounded(const zqreal &v);
zqreal Plus(const zqreal &a, const zqreal &b);
zqreal Minus(const zqreal &a, const zqreal &b);
zqreal Times(const zqreal &a, const zqreal &b);
zqreal Over(const zqreal &a, const zqreal &b);
// The neighbour of x at 12 digits in the direction of toward.
zqreal NeighbourTowards(const zqreal &x, const zqreal &toward);
// A point strictly between a and b (see the root finder's description); false when a and b are
// neighbours at 12 digits and there is none.
bool Split(const zqreal &a, const zqreal &b, zqreal &out);
// Whether t lies strictly between p and q; otherwise code is set to codeP when t is at p or beyond
// it (away from q), and to codeQ when t is at q or beyond it.
bool Inside(const zqreal &t, const zqreal &p, const zqreal &q, int codeP, int codeQ, int &code);
// Whether a non-zero value lies below 1E-10 in magnitude, where trials may snap to zero.
bool BelowSnap(const zqreal &v);
// A trial below 1E-10 in magnitude between bounds of opposite signs becomes exact 0.
zqreal SnapToZero(const zqreal &t, const zqreal &a, const zqreal &b);

}  // namespace rootfind
