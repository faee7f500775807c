// RANDOM, RANDINT, RANDNORM and RANDSEED.
#include "builtins/number_internal.h"
#include "builtins/random.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "decimal/factorial.h"
#include "numlib/stats_descriptive.h"
#include "runtime/clock.h"

namespace {

// Turns draws from the shared random state into real, integer and normally distributed values,
// singly or as lists. Each handler checks its arguments before the first draw, so a refused call
// does not advance the sequence. Ranges are reduced to a lower bound and a width, which Uniform or
// UniformInteger scales a draw by; ListOfDraws repeats either of them, or Normal, for the forms
// with a count.
constexpr long MaxCount = ZQObjMaxListLength;

zqreal Draw() { return fRand(&CurrentRandomState().RandomSeed); }

// Makes one random value from two parameters.
using TMake = TZQObj *(*)(const zqreal *a, const zqreal *b);

// The count of a list form: a real number, integral (47) and from 1 to 10000 (24); 0 when it is
// refused, with *error set.
long CountOf(const TZQObj *o, Errors refusedKind, Errors *error) {
  zqreal k;
  if (!NumberValue(o, &k)) {
    *error = refusedKind;
    return 0;
  }
  long long count;
  // The integer test comes first, so 2.5 is refused as a bad type rather than converted; 0 passes
  // here and fails the range test below.
  if (!fiInteger(&k) || !fZQToInt(&k, count)) {
    *error = ERBadArguementType;
    return 0;
  }
  if (count < 1 || count > MaxCount) {
    *error = ERInvalidInput;
    return 0;
  }
  return long(count);
}

// A new list of count values made by make(a, b) in list order.
TZQObj *ListOfDraws(long count, TMake make, const zqreal *a, const zqreal *b) {
  TZQObj *list = TZQObj::NewList(count);
  if (list->IsError()) return list;
  for (long i = 0; i < count; ++i) {
    TZQObj *v = make(a, b);
    // The new value arrives with no holder; this is the list's own reference to it.
    v->IncRef();
    list->List()->Items()[i] = v;
  }
  return list;
}

// a + u w, the product and the sum rounded: a real in [a, a + w).
TZQObj *Uniform(const zqreal *a, const zqreal *w) {
  const zqreal u = Draw();
  zqreal p = ZQ_0, r = ZQ_0;
  // The product is rounded before the sum. An inexact result is normal and goes on; a worse error
  // skips the addition and reaches NumberRealResult.
  Errors e = fNorm_L(fimul(&u, w, &p), &p);
  if (e <= ERInexact) e = firadd(a, &p, &r);
  return NumberRealResult(e, &r);
}

// floor(u w + a), the product and the sum rounded.
TZQObj *UniformInteger(const zqreal *a, const zqreal *w) {
  // The width must count both ends. For 1 to 6, a = 1 and w = 6: a draw of 0.99 gives 5.94 + 1 =
  // 6.94, whose floor is 6.
  const zqreal u = Draw();
  zqreal p = ZQ_0, s = ZQ_0, r = ZQ_0;
  Errors e = fNorm_L(fimul(&u, w, &p), &p);
  if (e <= ERInexact) e = fNorm_L(MaxErr(e, firadd(&p, a, &s)), &s);
  if (e <= ERInexact) e = MaxErr(e, fifloor(&s, &r));
  return NumberRealResult(e, &r);
}

TZQObj *Normal(const zqreal *m, const zqreal *s) {
  // Taken by reference, because frandG gets pointers to both the seed and gaussSpare, and they
  // have to persist between calls.
  TRandomState &state = CurrentRandomState();
  zqreal r = frandG(m, s, &state.RandomSeed, &state.gaussSpare);
  return NumberRealResult(ERNone, &r);
}

// a and b as real numbers, in order; w = b - a rounded.
bool Bounds(const TZQObj *x, const TZQObj *y, zqreal *a, zqreal *w) {
  zqreal b;
  if (!NumberValue(x, a) || !NumberValue(y, &b)) return false;
  // Bounds may come in either order: 5 and 2 are swapped to give a = 2 and w = 3.
  if (fLT(&b, a)) {
    const zqreal t = *a;
    *a = b;
    b = t;
  }
  *w = ZQ_0;
  fNorm_L(firadd(&b, a, w, true), w);
  return true;
}

}  // namespace

TZQObj *CallRANDOM(const TZQVarFuncDef *, const TZQObj **args, long n) {
  if (n == 0) {
    zqreal u = Draw();
    return NumberRealResult(ERNone, &u);
  }
  if (n == 1) {
    // Only a real object: an integer or a complex as the single bound is refused.
    if (args[0]->Kind() != ZQObjReal) return ZQStaticError(ERBadArguementType);
    // The bound itself is the scale, so a negative one works too: a draw of 0.25 with -4 gives -1.
    const zqreal u = Draw();
    zqreal r = ZQ_0;
    return NumberRealResult(fimul(&u, args[0]->Real()->Value(), &r), &r);
  }
  Errors error = ERNone;
  const long count = n == 3 ? CountOf(args[0], ERBadArguementType, &error) : 0;
  if (error != ERNone) return ZQStaticError(error);
  zqreal a, w;
  // Counting from the end finds the bounds in both forms, after the count when there is one.
  if (!Bounds(args[n - 2], args[n - 1], &a, &w)) return ZQStaticError(ERBadArguementType);
  if (n == 2) return Uniform(&a, &w);
  return ListOfDraws(count, Uniform, &a, &w);
}

TZQObj *CallRANDINT(const TZQVarFuncDef *, const TZQObj **args, long n) {
  if (n == 0) {
    const zqreal u = Draw();
    return TZQObj::NewReal(fLT(&u, &ZQ_p5) ? 0 : 1);
  }
  zqreal a = ZQ_0, w = ZQ_0;
  if (n < 3) {
    long long x, y = 0;
    if (!args[0]->GetInteger(&x) || (n == 2 && !args[1]->GetInteger(&y))) {
      return ZQStaticError(ERBadArguementType);
    }
    if (n == 1) {
      fi64ToZQ(x, &w);
      // One more than the argument makes the upper end reachable: RANDINT(6) scales by 7 and gives
      // 0 to 6.
      fNorm_L(firadd(&w, &ZQ_1, &w), &w);
    } else {
      const long long low = x < y ? x : y;
      // Subtracted as unsigned, since the distance between two signed 64-bit values may not fit in
      // a signed one. For -3 and 4 it is 7, and the width 8.
      const unsigned long long width = (x < y ? uint64_t(y) - uint64_t(x) : uint64_t(x) - uint64_t(y)) + 1;
      fi64ToZQ(low, &a);
      fu64ToZQ(width, &w);
    }
    return UniformInteger(&a, &w);
  }
  Errors error = ERNone;
  const long count = CountOf(args[0], ERBadArguementType, &error);
  if (error != ERNone) return ZQStaticError(error);
  zqreal x, y;
  // This form takes its bounds as decimal numbers, so they need their own integer test; Bounds
  // then reads them again and orders them.
  if (!NumberValue(args[1], &x) || !NumberValue(args[2], &y) || !fiInteger(&x) || !fiInteger(&y)) {
    return ZQStaticError(ERBadArguementType);
  }
  if (!Bounds(args[1], args[2], &a, &w)) return ZQStaticError(ERBadArguementType);
  fNorm_L(firadd(&w, &ZQ_1, &w), &w);
  return ListOfDraws(count, UniformInteger, &a, &w);
}

TZQObj *CallRANDNORM(const TZQVarFuncDef *, const TZQObj **args, long n) {
  zqreal m = ZQ_0, s = ZQ_1;
  if (n == 3) {
    Errors error = ERNone;
    const long count = CountOf(args[0], ERInvalidInput, &error);
    if (error != ERNone) return ZQStaticError(error);
    if (!NumberValue(args[1], &m) || !NumberValue(args[2], &s)) {
      return ZQStaticError(ERBadArguementType);
    }
    return ListOfDraws(count, Normal, &m, &s);
  }
  if (n >= 1 && !NumberValue(args[0], &m)) return ZQStaticError(ERInvalidInput);
  // With two arguments, a zero or negative deviation is refused.
  if (n == 2 && (!NumberValue(args[1], &s) || !fLT(&ZQ_0, &s))) {
    return ZQStaticError(ERInvalidInput);
  }
  return Normal(&m, &s);
}

TZQObj *CallRANDSEED(const TZQVarFuncDef *, const TZQObj **args, long n) {
  zqreal x = ZQ_0;
  if (n == 1) {
    if (!NumberValue(args[0], &x)) return ZQStaticError(ERBadArguementType);
  } else {
    // Only the low 32 bits of the clock are used, read as a signed number.
    fi32ToZQ(int32_t(KeldaGetNow()), &x);
  }
  // Zero bypasses fRandomize and is stored as it is, the same seed the commands' own record starts
  // with.
  CurrentRandomState().RandomSeed = zqIsZero(&x) && zqIsFinite(&x) ? 0 : fRandomize(&x, nullptr);
  return TZQObj::NewReal(1);
}
