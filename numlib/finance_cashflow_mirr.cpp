// Modified internal rate of return and financial management rate of return: negative flows are
// discounted at a safe rate, positive flows reinvested at a reinvestment rate.
#include "numlib/finance_cashflow.h"
#include "numlib/finance_cashflow_internal.h"
#include "numlib/finance_internal.h"

using namespace finance;

namespace {

// v^k as e^(k ln v).
zqreal Power(const zqreal &v, const zqreal &k, Errors &e) { return Exp(Mul(k, Ln(v, e), e), e); }

// Carrying the gains forward T periods at q and taking the T-th root of their ratio to the costs
// reduces to (1+q)*(-gains/costs)^(1/T) - 1, so no future value is formed. Flows -100, 0, 121 with
// q = 10% and one period a year give gains 100, T = 2, root 1 and a rate of 10%.
Errors MIRR(void *data, void *context, unsigned n, TCashFlowGetCB get, const zqreal &s, const zqreal &q,
            const zqreal &PYR, zqreal *out) {
  // The filters zero the unwanted amounts but keep the counts, so T spans the whole series and not
  // just its positive flows.
  TCashFlowSignFilter positive{data, context, get, true, {}};
  TCashFlowSignFilter negative{data, context, get, false, {}};
  zqreal gains, costs, T;
  Errors e = IRRNPVCore(&positive, context, n, IRRSignFilter, &q, &gains, nullptr, nullptr, nullptr, &T);
  if (!Failed(e))
    e = MaxErr(e, IRRNPVCore(&negative, context, n, IRRSignFilter, &s, &costs, nullptr, nullptr, nullptr, nullptr));
  if (Failed(e)) return e;
  // The T-th root needs at least one period.
  if (fLT(&T, &ZQ_1)) return ERInsufisantData;
  zqreal root;
  const zqreal ratio = Neg(Div(gains, costs, e));
  if (Failed(e)) return e;
  e = MaxErr(e, finthroot(&ratio, &T, &root));
  const zqreal rate = Mul(Mul(ZQ_100, PYR, e), Sub(Mul(Add(ZQ_1, q, e), root, e), ZQ_1, e), e);
  if (Failed(e)) return e;
  return StoreRounded(out, rate, e);
}

// The backward walk: h holds the discounted negative flows not yet covered, l the surplus of the
// positive ones, m the periods.
struct FmrrState {
  // m starts at -1 because a run of flows spans one period fewer than its number of flows.
  zqreal h = ZQ_0, l = ZQ_0, m = ZQ_N1;
};

// Consumes the u equal flows of one group from the last to the first. Each branch must discount l,
// and h unless it is zero, over the same number of periods that it adds to m; otherwise the two
// stop referring to the same time.
Errors FmrrGroup(const zqreal &amount, zqreal u, const zqreal &vs, const zqreal &vq, const zqreal &SAFE,
                 const zqreal &PYR, FmrrState &st) {
  Errors e = ERNone;
  while (!IsZero(u) && !Failed(e)) {
    if (IsNeg(amount)) {
      st.l = Mul(st.l, Power(vq, u, e), e);
      e = MaxErr(e, FMRRAccumulate(&u, &vs, &amount, &st.h));
      st.m = Add(st.m, u, e);
      u = ZQ_0;
    } else if (IsZero(st.h)) {
      e = MaxErr(e, FMRRAccumulate(&u, &vq, &amount, &st.l));
      st.m = Add(st.m, u, e);
      u = ZQ_0;
    } else if (fEQ(&u, &ZQ_1)) {
      st.h = Add(Mul(st.h, vs, e), amount, e);
      st.l = Mul(st.l, vq, e);
      // Once the flow covers h, the excess joins l, which the line above has already brought to
      // this flow's time.
      if (!IsNeg(st.h)) {
        st.l = Add(st.l, st.h, e);
        st.h = ZQ_0;
      }
      st.m = Add(st.m, ZQ_1, e);
      u = ZQ_0;
    } else {
      // A: the whole flows of the group that the uncovered h still absorbs. Zero flows absorb
      // nothing and simply carry h over the whole group.
      zqreal A = u;
      if (!IsZero(amount)) {
        zqreal N;
        // N is how many flows of this amount bring h to zero at the safe rate. With zero rates, h
        // = -250 and four flows of 100, N = 2.5 and A = 2, leaving h = -50; the third flow moves
        // 50 to l, and the next pass adds the fourth, so l grows by 150.
        e = MaxErr(e, TVMN(&N, &SAFE, &ZQ_0, &amount, &st.h, &PYR, &PYR, true));
        if (Failed(e)) return e;
        A = IntPart(N);
        if (fLT(&u, &A)) A = u;
      }
      e = MaxErr(e, FMRRAccumulate(&A, &vs, &amount, &st.h));
      st.m = Add(st.m, A, e);
      u = Sub(u, A, e);
      st.l = Mul(st.l, Power(vq, A, e), e);
      // The next flow more than covers what is left of h, so it is split here and the remaining
      // flows meet h = 0 on the next pass.
      if (!IsZero(u)) {
        st.h = Add(Mul(st.h, vs, e), amount, e);
        st.l = Add(Mul(st.l, vq, e), st.h, e);
        st.m = Add(st.m, ZQ_1, e);
        st.h = ZQ_0;
        u = Sub(u, ZQ_1, e);
      }
    }
  }
  return e;
}

Errors FMRR(void *data, void *context, unsigned n, TCashFlowGetCB get, const zqreal &s, const zqreal &q,
            const zqreal &SAFE, const zqreal &PYR, TVMCancelCB cancel, zqreal *out) {
  Errors e = ERNone;
  const zqreal vs = Div(ZQ_1, Add(ZQ_1, s, e), e);
  const zqreal vq = Div(ZQ_1, Add(ZQ_1, q, e), e);
  FmrrState st;
  for (unsigned g = n; g-- > 0;) {
    zqreal amount, k;
    e = MaxErr(e, ReadGroup(data, context, n, get, g, &amount, &k));
    // Groups with a zero count are skipped, so they add no periods.
    if (!Failed(e) && !IsZero(k)) e = MaxErr(e, FmrrGroup(amount, k, vs, vq, SAFE, PYR, st));
    if (Failed(e)) return e;
  }
  // m is now the number of flows less one, so a series of fewer than three flows ends here.
  if (fLE(&st.m, &ZQ_1)) return ERInsufisantData;
  // l is a value at the first flow; compounding it over m periods turns it into one receipt at the
  // end, which TVMI sets against the single outlay h.
  const zqreal fv = Mul(st.l, Power(Add(ZQ_1, q, e), st.m, e), e);
  if (Failed(e)) return e;
  return TVMI(&st.m, out, &st.h, &ZQ_0, &fv, &PYR, &PYR, false, cancel, TVMOddNone);
}

}  // namespace

const zqreal *IRRSignFilter(void *filter, void *context, unsigned n, unsigned index) {
  auto *f = static_cast<TCashFlowSignFilter *>(filter);
  const zqreal *group = f->get(f->data, f->context, n, index);
  if (group == nullptr) return nullptr;
  // The group is copied because its amount may be zeroed; the caller's data stays untouched. The
  // returned buffer is overwritten by the next call on the same filter.
  f->group[0] = group[0];
  f->group[1] = group[1];
  const bool positive = !IsNeg(group[0]) && !IsZero(group[0]);
  if (positive != f->positive) f->group[0] = ZQ_0;
  return f->group;
}

// Applies acc = acc*v + amount k times in closed form: acc*v^k + amount*(v^k - 1)/(v - 1). For acc
// = -10, v = 0.5, amount = 8 and k = 2 this is -2.5 + 12 = 9.5. On failure acc keeps its old
// value.
Errors FMRRAccumulate(const zqreal *k, const zqreal *v, const zqreal *amount, zqreal *acc) {
  Errors e = ERNone;
  zqreal r;
  // At v = 1 the closed form would divide by zero; the sum is then plain k*amount.
  if (fEQ(v, &ZQ_1)) {
    r = Add(*acc, Mul(*k, *amount, e), e);
    e = fNorm_L(e, &r);
  } else if (fEQ(k, &ZQ_1)) {
    r = Add(Mul(*acc, *v, e), *amount, e);
  } else if (IsZero(*v)) {
    r = ZQ_0;
  } else {
    // v^k and (v^k - 1)/(v - 1) through ln(1+x) and e^x - 1 at x = v - 1.
    const zqreal x = Sub(*v, ZQ_1, e);
    const zqreal t = Mul(*k, Ln1p(x, e), e);
    r = Add(Mul(*acc, Exp(t, e), e), Mul(*amount, Div(Expm1(t, e), x, e), e), e);
  }
  if (!Failed(e)) Store(acc, r);
  return e;
}

Errors IRRMIRRFMRR(void *data, void *context, unsigned n, TCashFlowGetCB get, const zqreal *SAFE,
                   const zqreal *REINVEST, const zqreal *PYR, zqreal *MIRROut, zqreal *FMRROut, TVMCancelCB cancel) {
  StoreNaN(MIRROut);
  StoreNaN(FMRROut);
  zqreal s, q;
  Errors e = CashFlowRate(SAFE, PYR, &s);
  if (!Failed(e)) e = MaxErr(e, CashFlowRate(REINVEST, PYR, &q));
  if (Failed(e)) return e;
  // The two measures fail independently: an error in one leaves the other's result in place, while
  // the returned code combines both.
  if (MIRROut != nullptr) {
    Errors me = MIRR(data, context, n, get, s, q, *PYR, MIRROut);
    if (Failed(me)) StoreNaN(MIRROut);
    e = MaxErr(e, me);
  }
  if (FMRROut != nullptr) {
    Errors fe = FMRR(data, context, n, get, s, q, *SAFE, *PYR, cancel, FMRROut);
    if (Failed(fe)) StoreNaN(FMRROut);
    e = MaxErr(e, fe);
  }
  return e;
}
