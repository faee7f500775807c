// Expression objects of the candidate forms.
#include "decimal/convert.h"
#include "objects/core/buildins.h"
#include "objects/eval/exact_internal.h"

namespace {

// Beyond this a number is not searched for square factors.
constexpr uint64_t MaxSquareSearch = 1048576;

TZQObj *Whole(const zqreal &n) { return TZQObj::NewReal(&n); }

}  // namespace

TZQObj *qpi_out_frac(const zqreal &a, const zqreal &b) {
  return QpiCall(&BuildIns[BuildInsDivide], Whole(a), Whole(b));
}

// Splits n into a² times b by trial division. 72 leaves 18 with root 2 at k = 2, then 2 with root
// 6 at k = 3, so a = 6 and b = 2.
void qpi_asqrtb(const zqreal *n, zqreal &a, zqreal &b) {
  a = ZQ_1;
  b = *n;
  zqreal limit;
  fu64ToZQ(MaxSquareSearch, &limit);
  // Infinite, negative, fractional and too large values keep the preset a = 1 and b = n, so the
  // number stays whole under the root.
  if (!zqIsFinite(n) || zqIsNeg(n) || !fiInteger(n) || fLT(&limit, n)) return;
  uint64_t rest = fZQTou64(n), root = 1;
  for (uint64_t k = 2; k * k <= rest;) {
    // k stays put after a hit because its square may divide again: 16 takes k = 2 twice and ends
    // with root 4 and rest 1.
    if (rest % (k * k) == 0) {
      rest /= k * k;
      root *= k;
    } else {
      ++k;
    }
  }
  fu64ToZQ(root, &a);
  fu64ToZQ(rest, &b);
}

// Pulls the squares out of numerator and denominator separately. For num = -8 and den = 9 the
// parts are 2·√2 and 3·√1, which gives (-2/3)·√2.
TZQObj *qpi_out_sqrt(const QpiInfo &info) {
  if (zqIsNaN(&info.num)) return ZQStaticError(ERUndefinedResult);
  const zqreal magnitude = QpiMagnitude(info.num);
  zqreal a1, b1, a2, b2;
  qpi_asqrtb(&magnitude, a1, b1);
  qpi_asqrtb(&info.den, a2, b2);
  TZQObj *radicand = fEQ(&b2, &ZQ_1) ? Whole(b1) : qpi_out_frac(b1, b2);
  TZQObj *radical = QpiCall(&BuildIns[BuildInsSqrtSymbol], radicand);
  const bool negative = zqIsNeg(&info.num);
  // Equal outer factors cancel to 1, so no coefficient is written and the sign has to go around
  // the radical.
  if (fEQ(&a1, &a2)) return negative ? QpiCall(QpiNegRow(), radical) : radical;
  // The coefficient carries the sign on its numerator.
  if (negative) fichs2(&a1, &a1);
  TZQObj *coefficient = fEQ(&a2, &ZQ_1) ? Whole(a1) : qpi_out_frac(a1, a2);
  return QpiCall(&BuildIns[BuildInsMultiply], coefficient, radical);
}

TZQObj *qpi_out(const QpiInfo &info) {
  if (info.form == QpiRoot) return qpi_out_sqrt(info);
  if (zqIsNaN(&info.num)) return ZQStaticError(ERUndefinedResult);
  const zqreal magnitude = QpiMagnitude(info.num);
  const bool negative = zqIsNeg(&info.num);
  // The base is built from the magnitude; the sign is put back around the finished form, except
  // for the power of e.
  TZQObj *base = fEQ(&info.den, &ZQ_1) ? Whole(magnitude) : qpi_out_frac(magnitude, info.den);
  switch (info.form) {
    case QpiExp:
      // A negative exponent stays inside: e^(−a) is not −(e^a).
      if (negative) base = QpiCall(QpiNegRow(), base);
      return QpiCall(&BuildIns[BuildInsExpPower], base);
    case QpiLn:
      base = QpiCall(QpiLnRow(), base);
      break;
    case QpiPi:
      base = QpiCall(&BuildIns[BuildInsMultiply], base, QpiReference(QpiPiRow()));
      break;
    default:
      break;
  }
  return negative ? QpiCall(QpiNegRow(), base) : base;
}
