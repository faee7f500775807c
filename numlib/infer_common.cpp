// The common core of the hypothesis tests and confidence intervals.
#include "numlib/infer_common.h"

#include "numlib/distrib.h"
#include "numlib/stats_internal.h"

using namespace statx;

namespace {

// The tail of the P value and the quantile level of the critical value.
struct Tail {
  zqreal statistic{};  // the P value is the upper tail (normal) or lower tail (Student) beyond it
  zqreal level{};
  bool twoSided;
};

// The normal and Student distributions are symmetric about zero, so a sign change turns one tail
// into the other. That lets the Z test ask for upper tails and the T test for lower tails with the
// same cases. For AltLess with z = -2 the statistic becomes 2, whose upper tail of about 0.023 is
// the lower tail at -2.
bool TailOf(const zqreal &value, const zqreal &alpha, InferAltHypoth alt, bool upperTail, Tail *t) {
  Errors ignored = ERNone;
  switch (alt) {
    case AltLess:
      t->statistic = upperTail ? Neg(value) : value;
      t->level = alpha;
      break;
    case AltGreater:
      t->statistic = upperTail ? value : Neg(value);
      t->level = Sub(ZQ_1, alpha, ignored);
      break;
    case AltNotEqual:
      // The absolute value picks the smaller tail whichever side the value lies on, so the doubled
      // P cannot pass 1.
      t->statistic = upperTail ? Abs(value) : Neg(Abs(value));
      fidiv2(&alpha, &t->level);
      break;
    default:
      return false;
  }
  t->twoSided = alt == AltNotEqual;
  return true;
}

void Decide(const zqreal &p, const zqreal &alpha, zqreal *P, zqreal *decision) {
  Put(P, p);
  // Equality keeps the null hypothesis: P = alpha = 0.05 gives 1.
  Put(decision, fLE(&alpha, &p) ? ZQ_1 : ZQ_0);
}

}  // namespace

Errors HypZCalc(const zqreal *z, const zqreal *alpha, InferAltHypoth alt, zqreal *P, zqreal *critical,
                zqreal *decision) {
  Tail t;
  if (!TailOf(*z, *alpha, alt, true, &t)) return ERInvalidInput;
  zqreal p = ZQ_0;
  fiUTPN(&ZQ_0, &ZQ_1, &t.statistic, &p);
  if (t.twoSided) fimul2(&p, &p);
  Decide(p, *alpha, P, decision);
  zqreal c = ZQ_0;
  const Errors err = fiIUTPN(&ZQ_0, &ZQ_1, &t.level, &c);
  Put(critical, c);
  return err;
}

Errors HypTCalc(const zqreal *df, const zqreal *t, const zqreal *alpha, InferAltHypoth alt, zqreal *P, zqreal *critical,
                zqreal *decision) {
  Tail tail;
  if (!TailOf(*t, *alpha, alt, false, &tail)) return ERInvalidInput;
  zqreal p = ZQ_0;
  fiFStudent(df, &tail.statistic, &p);
  if (tail.twoSided) fimul2(&p, &p);
  Decide(p, *alpha, P, decision);
  zqreal c = ZQ_0;
  const Errors err = fiInvStudent(df, &tail.level, &c);
  Put(critical, c);
  return err;
}

// Negated comparisons make not-a-number count as invalid, since it compares false both ways.
bool InvalidProbConf(const zqreal *p) { return !fLT(&ZQ_0, p) || !fLT(p, &ZQ_1); }

bool InvalidSampSize(const zqreal *n, bool atLeastTwo) {
  if (!zqIsFinite(n) || !fiInteger(n)) return true;
  return atLeastTwo ? fLE(n, &ZQ_1) : fLE(n, &ZQ_0);
}

Errors RealArray_L(Errors e, zqreal *array, int count) {
  // Each rounding receives the original e, not the running result, so one element's code does not
  // influence the next.
  Errors result = e;
  for (int i = 0; i < count; ++i) result = MaxErr(result, fNorm_L(e, &array[i]));
  return result;
}

Errors ConfToZValue(const zqreal *C, zqreal *z) {
  Errors err = ERNone;
  zqreal half = ZQ_0;
  const zqreal tail = Sub(ZQ_1, *C, err);
  // For C = 0.95 the tail is 0.05, half of it 0.025, and the quantile has magnitude about 1.96.
  fidiv2(&tail, &half);
  zqreal q = ZQ_0;
  err = MaxErr(err, fiIUTPN(&ZQ_0, &ZQ_1, &half, &q));
  *z = Abs(q);
  return err;
}
