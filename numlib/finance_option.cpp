// Black-Scholes prices of European options.
#include <initializer_list>
#include <iterator>

#include "numlib/distrib.h"
#include "numlib/finance_internal.h"
#include "numlib/finance_option.h"

using namespace finance;

namespace {

// Lower tail of the standard normal distribution at working precision (the rounded tails would
// leave their rounding in the small difference an option price can be).
zqreal Phi(const zqreal &x, Errors &e) {
  zqreal r;
  e = MaxErr(e, fiFNorm(&x, &r));
  return r;
}
// Upper tail: the lower tail at -x, which keeps its digits far out.
zqreal Q(const zqreal &x, Errors &e) { return Phi(Neg(x), e); }

// Ten-point Gauss-Legendre nodes (the positive half) and weights on [-1, 1], to 15 digits.
constexpr zqreal kNodes[] = {ZQLit("0.148874338981631"), ZQLit("0.433395394129247"), ZQLit("0.679409568299024"),
                             ZQLit("0.865063366688985"), ZQLit("0.973906528517172")};
constexpr zqreal kWeights[] = {ZQLit("0.295524224714753"), ZQLit("0.269266719309996"), ZQLit("0.219086362515982"),
                               ZQLit("0.149451349150581"), ZQLit("0.0666713443086881")};
static_assert(std::size(kNodes) == std::size(kWeights));

// P(low < Z <= high) for low <= high. Over a short interval the two tails differ in their last
// digits only, so the density is integrated instead; over a longer one each tail is taken on the
// side where it is small.
zqreal Between(const zqreal &low, const zqreal &high, Errors &e) {
  const zqreal width = Sub(high, low, e);
  if (fLE(&width, &ZQ_1)) {
    const zqreal half = Div(width, ZQ_2, e), middle = Add(low, half, e);
    zqreal sum = ZQ_0;
    for (size_t i = 0; i < std::size(kNodes); ++i)
      for (const zqreal &x : {Add(middle, Mul(half, kNodes[i], e), e), Sub(middle, Mul(half, kNodes[i], e), e)}) {
        zqreal density;
        e = MaxErr(e, fiDNorm(&x, &ZQ_0, &ZQ_1, &density));
        sum = Add(sum, Mul(kWeights[i], density, e), e);
      }
    return Mul(half, sum, e);
  }
  if (!zqIsNeg(&low)) return Sub(Q(low, e), Q(high, e), e);
  if (zqIsNeg(&high) || zqIsZero(&high)) return Sub(Phi(high, e), Phi(low, e), e);
  return Sub(Sub(ZQ_1, Q(high, e), e), Phi(low, e), e);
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
  // Spot and strike discounted by the dividend yield and the risk-free rate: A = B e^m.
  const zqreal B = Mul(*K, Exp(Neg(Mul(Div(*RATE, ZQ_100, e), *T, e)), e), e);
  const zqreal m = Add(logMoneyness, Mul(Div(Sub(*RATE, *DIV, e), ZQ_100, e), *T, e), e);
  const zqreal AlessB = Mul(B, Expm1(m, e), e);
  // CALL = A N(d1) - B N(d2) and PUT = B Q(d2) - A Q(d1), written with A - B and N(d1) - N(d2) so
  // that a short expiry or a strike near the spot does not leave a small price as the difference
  // of two large terms.
  const zqreal between = Mul(B, Between(d2, d1, e), e);
  const zqreal call = Add(Mul(AlessB, Phi(d1, e), e), between, e);
  const zqreal put = Sub(between, Mul(AlessB, Q(d1, e), e), e);
  if (Failed(e)) return e;
  Errors out = e;
  if (CALL != nullptr) out = MaxErr(out, StoreRounded(CALL, call, e));
  if (PUT != nullptr) out = MaxErr(out, StoreRounded(PUT, put, e));
  return out;
}
