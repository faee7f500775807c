// Black-Scholes prices of European options.
#include <initializer_list>

#include "numlib/distrib.h"
#include "numlib/finance_internal.h"
#include "numlib/finance_option.h"

using namespace finance;

namespace {

// Upper tail of the standard normal distribution.
zqreal Q(const zqreal &x, Errors &e) {
  zqreal r;
  e = MaxErr(e, fiUTPN(&ZQ_0, &ZQ_1, &x, &r));
  return r;
}

}  // namespace

Errors BlackScholes(const zqreal *S, const zqreal *K, const zqreal *RATE, const zqreal *T, const zqreal *SIGMA,
                    const zqreal *DIV, zqreal *CALL, zqreal *PUT) {
  for (const zqreal *v : {S, K, RATE, T, SIGMA, DIV})
    if (!zqIsFinite(v)) return ERInvalidInput;
  Errors e = ERNone;
  const zqreal logMoneyness = Ln(Div(*S, *K, e), e);
  if (Failed(e)) return e;
  const zqreal sigma = Div(*SIGMA, ZQ_100, e);
  zqreal rootT;
  e = MaxErr(e, fisqrt(T, &rootT));
  if (Failed(e)) return e;
  const zqreal spread = Mul(sigma, rootT, e);
  const zqreal drift = Add(Div(Sub(*RATE, *DIV, e), ZQ_100, e), Div(Mul(sigma, sigma, e), ZQ_2, e), e);
  const zqreal d1 = Div(Add(logMoneyness, Mul(drift, *T, e), e), spread, e);
  if (Failed(e)) return e;
  const zqreal d2 = Sub(d1, spread, e);
  // Spot and strike discounted by the dividend yield and the risk-free rate.
  const zqreal A = Mul(*S, Exp(Neg(Mul(Div(*DIV, ZQ_100, e), *T, e)), e), e);
  const zqreal B = Mul(*K, Exp(Neg(Mul(Div(*RATE, ZQ_100, e), *T, e)), e), e);
  const zqreal put = Sub(Mul(B, Q(d2, e), e), Mul(A, Q(d1, e), e), e);
  const zqreal call = Sub(Mul(A, Q(Neg(d1), e), e), Mul(B, Q(Neg(d2), e), e), e);
  if (Failed(e)) return e;
  Errors out = e;
  if (CALL != nullptr) out = MaxErr(out, StoreRounded(CALL, call, e));
  if (PUT != nullptr) out = MaxErr(out, StoreRounded(PUT, put, e));
  return out;
}
