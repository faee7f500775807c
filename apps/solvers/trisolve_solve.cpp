// The Triangle Solver's solvers (AAS, ASA, SAS, SSS, SSA) and the solve of a record: the given
// values pick a row of the dispatch table, whose method computes the missing values and whose
// further given values are checked against the computed ones.
#include <algorithm>
#include <iterator>

#include "apps/solvers/trisolve_app.h"
#include "decimal/constants.h"

namespace trisolveapp {

namespace {

constexpr zqreal Hundredth = ZQLit("0.01");

// Arithmetic that remembers the first failure: after it every step does nothing.
struct TCalc {
  TAngleMode mode;
  Errors failure = ERNone;

  bool Ok() const { return failure == ERNone; }
  zqreal Step(Errors e, const zqreal &r) {
    if (Ok() && e >= ERUnderflow) failure = e;
    return r;
  }
  zqreal Add(const zqreal &a, const zqreal &b) {
    zqreal r = ZQ_0;
    return Ok() ? Step(fradd(&a, &b, &r), r) : r;
  }
  zqreal Sub(const zqreal &a, const zqreal &b) {
    zqreal r = ZQ_0;
    return Ok() ? Step(fradd(&a, &b, &r, true), r) : r;
  }
  zqreal Mul(const zqreal &a, const zqreal &b) {
    zqreal r = ZQ_0;
    return Ok() ? Step(fimul(&a, &b, &r), r) : r;
  }
  zqreal Div(const zqreal &a, const zqreal &b) {
    zqreal r = ZQ_0;
    return Ok() ? Step(fidiv(&a, &b, &r), r) : r;
  }
  zqreal Sqrt(const zqreal &x) {
    zqreal r = ZQ_0;
    return Ok() ? Step(fisqrt(&x, &r), r) : r;
  }
  zqreal Trig(const zqreal &x, TTrigOp op) {
    zqreal r = ZQ_0;
    return Ok() ? Step(fitrig(&x, &r, op, mode), r) : r;
  }
  zqreal Inverse(const zqreal &x, TTrigOp op) {
    zqreal r = ZQ_0;
    return Ok() ? Step(fiatrig(&x, &r, op, mode), r) : r;
  }
  zqreal Sin(const zqreal &x) { return Trig(x, TrigSin); }
  zqreal Cos(const zqreal &x) { return Trig(x, TrigCos); }
  zqreal Asin(const zqreal &x) { return Inverse(x, TrigSin); }
  zqreal Acos(const zqreal &x) { return Inverse(x, TrigCos); }
  // The straight angle less two angles.
  zqreal Rest(const zqreal &P, const zqreal &Q) { return Sub(Sub(Straight(mode), P), Q); }
  // The results rounded to 12 digits, or the failure.
  Errors Finish(zqreal *r, long n) {
    for (long i = 0; i < n && Ok(); ++i) Step(fNorm_L(ERNone, &r[i]), r[i]);
    return failure;
  }
};

bool Within(const zqreal &a, const zqreal &b, const zqreal &tolerance) {
  zqreal d = ZQ_0;
  if (fradd(&a, &b, &d, true) >= ERUnderflow) return false;
  fiabs2(&d, &d);
  return fLE(&d, &tolerance);
}

bool IsAngle(long field) { return field >= AngleA; }

enum TMethod : uint8_t { MethodSSS, MethodAAS, MethodASA, MethodSAS, MethodSSA };

// One row of the dispatch table: the values it takes (sides and angles given), its method and the
// fields of the method's three arguments in the order the method takes them.
struct TRow {
  uint64_t given;
  TMethod method;
  long args[3];
  // Three sides with any angles: the angles are checked.
  bool anyAngles;
};

constexpr uint64_t Mask(std::initializer_list<long> fields) {
  uint64_t m = 0;
  for (long f : fields) m |= FieldBit(f);
  return m;
}
constexpr uint64_t Sides = Mask({SideA, SideB, SideC});
constexpr uint64_t Angles = Mask({AngleA, AngleB, AngleC});

constexpr long a = SideA, b = SideB, c = SideC, A = AngleA, B = AngleB, C = AngleC;
constexpr TRow Rows[] = {
    {Mask({a, b, c}), MethodSSS, {a, b, c}, false},       {Mask({a, b, c}), MethodSSS, {a, b, c}, true},
    {Mask({c, B, C}), MethodAAS, {C, B, c}, false},       {Mask({c, A, C}), MethodAAS, {C, A, c}, false},
    {Mask({c, A, B}), MethodASA, {A, B, c}, false},       {Mask({c, A, B, C}), MethodASA, {A, B, c}, false},
    {Mask({b, B, C}), MethodAAS, {B, C, b}, false},       {Mask({b, A, C}), MethodASA, {A, C, b}, false},
    {Mask({b, A, B}), MethodAAS, {B, A, b}, false},       {Mask({b, A, B, C}), MethodAAS, {B, A, b}, false},
    {Mask({a, B, C}), MethodASA, {B, C, a}, false},       {Mask({a, A, C}), MethodAAS, {A, C, a}, false},
    {Mask({a, A, B}), MethodAAS, {A, B, a}, false},       {Mask({a, A, B, C}), MethodAAS, {A, B, a}, false},
    {Mask({b, c, A}), MethodSAS, {A, b, c}, false},       {Mask({b, c, A, C}), MethodSAS, {A, b, c}, false},
    {Mask({b, c, A, B}), MethodSAS, {A, b, c}, false},    {Mask({b, c, A, B, C}), MethodSAS, {A, b, c}, false},
    {Mask({a, c, B}), MethodSAS, {B, a, c}, false},       {Mask({a, c, B, C}), MethodSAS, {B, a, c}, false},
    {Mask({a, b, C}), MethodSAS, {C, a, b}, false},       {Mask({b, c, C}), MethodSSA, {C, c, b}, false},
    {Mask({b, c, B}), MethodSSA, {B, b, c}, false},       {Mask({b, c, B, C}), MethodSSA, {B, b, c}, false},
    {Mask({a, c, C}), MethodSSA, {C, c, a}, false},       {Mask({a, c, A}), MethodSSA, {A, a, c}, false},
    {Mask({a, c, A, C}), MethodSSA, {A, a, c}, false},    {Mask({a, c, A, B}), MethodSSA, {A, a, c}, false},
    {Mask({a, c, A, B, C}), MethodSSA, {A, a, c}, false}, {Mask({a, b, B}), MethodSSA, {B, b, a}, false},
    {Mask({a, b, B, C}), MethodSSA, {B, b, a}, false},    {Mask({a, b, A}), MethodSSA, {A, a, b}, false},
    {Mask({a, b, A, C}), MethodSSA, {A, a, b}, false},    {Mask({a, b, A, B}), MethodSSA, {A, a, b}, false},
    {Mask({a, b, A, B, C}), MethodSSA, {A, a, b}, false},
};
static_assert(std::size(Rows) == 35, "one row per set of given values that makes a triangle");

const TRow *RowFor(uint64_t given) {
  for (const TRow &r : Rows)
    if (r.anyAngles ? (given & Sides) == r.given && (given & Angles) != 0 : given == r.given) return &r;
  return nullptr;
}

// The fields the method's three results stand for, in the order it fills them (unswapped).
void OutputFields(const TRow &row, long *out) {
  const long p = row.args[0], q = row.args[1], s = row.args[2];
  switch (row.method) {
    case MethodSSS:
      out[0] = AngleA, out[1] = AngleB, out[2] = AngleC;
      return;
    case MethodAAS:
    case MethodASA: {
      const long r = AngleA + AngleB + AngleC - p - q;
      if (row.method == MethodAAS)
        out[0] = q - AngleA, out[1] = r - AngleA, out[2] = r;
      else
        out[0] = p - AngleA, out[1] = q - AngleA, out[2] = r;
      (void)s;
      return;
    }
    case MethodSAS:
      out[0] = p - AngleA, out[1] = s + AngleA, out[2] = q + AngleA;
      return;
    case MethodSSA: {
      const long other = s + AngleA, third = AngleA + AngleB + AngleC - p - other;
      out[0] = third - AngleA, out[1] = other, out[2] = third;
      return;
    }
  }
}

Errors RunMethod(const TSolverContext &ctx, const TRow &row, const zqreal *v, zqreal *r, bool *second) {
  const zqreal &x = v[row.args[0]], &y = v[row.args[1]], &z = v[row.args[2]];
  *second = false;
  switch (row.method) {
    case MethodSSS:
      return SolveSSS(ctx, x, y, z, r);
    case MethodAAS:
      return SolveAAS(ctx, x, y, z, false, r);
    case MethodASA:
      return SolveASA(ctx, x, y, z, r);
    case MethodSAS:
      return SolveSAS(ctx, x, y, z, false, r);
    case MethodSSA:
      return SolveSSA(ctx, x, y, z, false, r, second);
  }
  return ERInvalidInput;
}

// Whether the given values among a result set's fields agree with it.
bool ChecksPass(const TSolverContext &ctx, const long *fields, const zqreal *set, const zqreal *v, uint64_t given) {
  for (long i = 0; i < 3; ++i)
    if (given & FieldBit(fields[i]))
      if (!Within(v[fields[i]], set[i], IsAngle(fields[i]) ? ctx.tolerance.angle : ctx.tolerance.side)) return false;
  return true;
}

// The computed values of a result set moved to its front in field order.
void ToFieldOrder(const long *fields, const zqreal *set, uint64_t given, zqreal *out) {
  long k = 0;
  for (long f = 0; f < FieldCount; ++f)
    for (long i = 0; i < 3; ++i)
      if (fields[i] == f && !(given & FieldBit(f))) out[k++] = set[i];
}

}  // namespace

bool Given(const zqreal &x) { return x.kind > 0; }

// Radians carry the 15 digits of pi, so that the cosine of the right angle vanishes and a right
// triangle's sides come out whole.
zqreal Straight(TAngleMode mode) { return mode == AngleDegrees ? ZQ_180 : mode == AngleGrads ? ZQ_200 : ZQ_PI; }

zqreal RightAngle(TAngleMode mode) { return mode == AngleDegrees ? ZQ_90 : mode == AngleGrads ? ZQ_100 : ZQ_PIdiv2; }

TTolerance TTolerance::For(const zqreal *sides, long count, TAngleMode mode) {
  zqreal largest = ZQ_0;
  for (long i = 0; i < count; ++i)
    if (Given(sides[i]) && fLT(&largest, &sides[i])) largest = sides[i];
  TTolerance t{Hundredth, Hundredth};
  if (fLT(&largest, &ZQ_1)) fimul(&Hundredth, &largest, &t.side);
  // A hundredth of a degree in the unit of the mode.
  if (mode != AngleDegrees) {
    zqreal straight = Straight(mode);
    fimul(&Hundredth, &straight, &t.angle);
    fidiv(&t.angle, &ZQ_180, &t.angle);
  }
  return t;
}

Errors SolveAAS(const TSolverContext &ctx, const zqreal &P, const zqreal &Q, const zqreal &s, bool swap, zqreal *r) {
  TCalc k{ctx.mode};
  const zqreal R = k.Rest(P, Q);
  const zqreal sinP = k.Sin(P);
  const zqreal x = k.Div(k.Mul(s, k.Sin(Q)), sinP);
  const zqreal y = k.Div(k.Mul(s, k.Sin(R)), sinP);
  r[0] = swap ? y : x;
  r[1] = swap ? x : y;
  r[2] = R;
  return k.Finish(r, 3);
}

Errors SolveASA(const TSolverContext &ctx, const zqreal &P, const zqreal &Q, const zqreal &s, zqreal *r) {
  TCalc k{ctx.mode};
  const zqreal R = k.Rest(P, Q);
  const zqreal sinR = k.Sin(R);
  r[0] = k.Div(k.Mul(s, k.Sin(P)), sinR);
  r[1] = k.Div(k.Mul(s, k.Sin(Q)), sinR);
  r[2] = R;
  return k.Finish(r, 3);
}

Errors SolveSAS(const TSolverContext &ctx, const zqreal &P, const zqreal &u, const zqreal &v, bool swap, zqreal *r) {
  TCalc k{ctx.mode};
  const zqreal uv2 = k.Mul(k.Mul(u, v), ZQ_2);
  const zqreal w = k.Sqrt(k.Sub(k.Add(k.Mul(u, u), k.Mul(v, v)), k.Mul(uv2, k.Cos(P))));
  const zqreal X = k.Acos(k.Div(k.Sub(k.Add(k.Mul(w, w), k.Mul(v, v)), k.Mul(u, u)), k.Mul(k.Mul(w, v), ZQ_2)));
  const zqreal Y = k.Rest(P, X);
  r[0] = w;
  r[1] = swap ? X : Y;
  r[2] = swap ? Y : X;
  return k.Finish(r, 3);
}

Errors SolveSSS(const TSolverContext &ctx, const zqreal &x, const zqreal &y, const zqreal &z, zqreal *r) {
  TCalc k{ctx.mode};
  if (fEQ(&x, &y) && fEQ(&y, &z)) {
    r[0] = r[1] = r[2] = k.Div(Straight(ctx.mode), ZQ_3);
    return k.Finish(r, 3);
  }
  // The angle opposite p from the sides p, q and t: arccos((q² + t² - p²) / 2qt).
  auto opposite = [&k](const zqreal &p, const zqreal &q, const zqreal &t) {
    return k.Acos(k.Div(k.Sub(k.Add(k.Mul(q, q), k.Mul(t, t)), k.Mul(p, p)), k.Mul(k.Mul(q, t), ZQ_2)));
  };
  r[0] = opposite(x, y, z);
  r[1] = opposite(y, x, z);
  r[2] = opposite(z, x, y);
  return k.Finish(r, 3);
}

Errors SolveSSA(const TSolverContext &ctx, const zqreal &P, const zqreal &u, const zqreal &v, bool swap, zqreal *r,
                bool *second) {
  TCalc k{ctx.mode};
  *second = false;
  const zqreal sinP = k.Sin(P);
  // One triangle from the angle Q opposite v, into results from first on.
  auto triangle = [&](const zqreal &Q, long first) {
    const zqreal R = k.Rest(P, Q);
    r[first] = k.Div(k.Mul(u, k.Sin(R)), sinP);
    r[first + 1] = swap ? R : Q;
    r[first + 2] = swap ? Q : R;
  };
  if (!fLT(&u, &v)) {
    triangle(k.Asin(k.Div(k.Mul(v, sinP), u)), 0);
    return k.Finish(r, 3);
  }
  // v > u: the angle opposite the shorter side u cannot be right or obtuse.
  const zqreal right = RightAngle(ctx.mode);
  if (!fLT(&P, &right)) return ERUndefinedResult;
  const zqreal h = k.Mul(v, sinP);
  if (!k.Ok()) return k.failure;
  if (Within(u, h, ctx.tolerance.side)) {
    zqreal q = k.Div(h, u);
    if (fLT(&ZQ_1, &q)) q = ZQ_1;
    triangle(k.Asin(q), 0);
    return k.Finish(r, 3);
  }
  if (fLT(&u, &h)) return ERUndefinedResult;
  const zqreal Q1 = k.Asin(k.Div(h, u));
  triangle(Q1, 0);
  const zqreal Q2 = k.Sub(Straight(ctx.mode), Q1);
  triangle(Q2, 3);
  if (k.Finish(r, 6) != ERNone) return k.failure;
  // The same triangle twice (Q1 near the right angle) is one triangle.
  *second = !(Within(r[0], r[3], ctx.tolerance.side) && Within(r[1], r[4], ctx.tolerance.angle) &&
              Within(r[2], r[5], ctx.tolerance.angle));
  return ERNone;
}

long DispatchRowCount() { return long(std::size(Rows)); }

TSolveAnswer Solve(TTriangleSolver &record, TTriangleResults &results, TAngleMode mode) {
  results = {};
  zqreal *v = record.values;
  if (record.Right()) v[AngleC] = RightAngle(mode);
  uint64_t given = 0;
  long sides = 0, count = 0;
  for (long f = 0; f < FieldCount; ++f)
    if (Given(v[f])) {
      given |= FieldBit(f);
      ++count;
      sides += f < AngleA;
    }
  const TSolverContext ctx{mode, TTolerance::For(v, 3, mode)};
  if (given & Angles) {
    zqreal sum = ZQ_0;
    for (long f = AngleA; f <= AngleC; ++f)
      if (given & FieldBit(f)) fradd(&sum, &v[f], &sum);
    zqreal limit = Straight(mode);
    fradd(&limit, &ctx.tolerance.angle, &limit);
    if (fLT(&limit, &sum)) return AnswerAnglesTooLarge;
  }
  if (sides == 3 && zqIsZero(&v[SideA]) && zqIsZero(&v[SideB]) && zqIsZero(&v[SideC])) return AnswerAllSidesZero;
  if (count < 3) return AnswerNotEnough;
  if (sides == 0) return AnswerNoSide;
  const TRow *row = RowFor(given);
  if (row == nullptr) return AnswerNotEnough;
  zqreal sets[6];
  bool second = false;
  if (RunMethod(ctx, *row, v, sets, &second) != ERNone) return AnswerNoTriangle;
  long fields[3];
  OutputFields(*row, fields);
  const bool checked = (given & (FieldBit(fields[0]) | FieldBit(fields[1]) | FieldBit(fields[2]))) != 0;
  const zqreal *kept = sets;
  if (!ChecksPass(ctx, fields, sets, v, given)) {
    // The given values may describe the other triangle of the ambiguous case.
    if (!second || !ChecksPass(ctx, fields, sets + 3, v, given)) return AnswerNoTriangle;
    kept = sets + 3;
  }
  // A further given value picks one triangle.
  if (checked) second = false;
  ToFieldOrder(fields, kept, given, results.results);
  if (second) ToFieldOrder(fields, sets + 3, given, results.results + 3);
  results.second = second ? 1 : 0;
  long k = 0;
  for (long f = 0; f < FieldCount; ++f)
    for (long i = 0; i < 3; ++i)
      if (fields[i] == f && !(given & FieldBit(f))) {
        results.computed |= FieldBit(f);
        v[f] = results.results[k++];
      }
  return AnswerSolved;
}

}  // namespace trisolveapp
