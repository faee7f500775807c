// The continued-fraction convergent of a real that first agrees with it to p significant digits.
#include "decimal/convert.h"
#include "objects/eval/exact_internal.h"

namespace {

// A fifteen-digit value has far fewer partial quotients; this only bounds the loop.
constexpr int MaxTerms = 200;

// Whether num/den agrees with X to the given digits: |X·den − num|·10^digits < num.
bool Agrees(const zqreal &X, const zqreal &num, const zqreal &den, long digits) {
  zqreal t;
  fimul(&X, &den, &t);
  firadd(&t, &num, &t, true);
  fiabs2(&t, &t);
  if (!zqIsZero(&t)) t.exp += int32_t(digits);
  return fLT(&t, &num);
}

}  // namespace

bool QpiDigits(const zqreal &p, long *digits) {
  if (!zqIsFinite(&p) || zqIsNeg(&p) || !fiInteger(&p)) return false;
  if (fLT(&p, &ZQ_1) || fLT(&ZQ_12, &p)) return false;
  *digits = fZQToInt(&p);
  return true;
}

zqreal QpiMagnitude(const zqreal &x) {
  zqreal m = x;
  m.type = 0;
  if (m.kind == ZQKindNeg || m.kind == ZQKindDate) m.kind = ZQKindPos;
  if (m.kind == ZQKindNInf) m.kind = ZQKindPInf;
  return m;
}

Errors qpi_approx(const zqreal *x, QpiInfo &info, const zqreal &p) {
  long digits = 0;
  if (!QpiDigits(p, &digits)) return ERInvalidInput;
  info.form = QpiRational;
  info.den = ZQ_1;
  if (!zqIsFinite(x)) {
    info.num = *x;
    return ERNone;
  }
  if (zqIsZero(x)) {
    info.num = ZQ_0;
    return ERNone;
  }
  // Euclid's algorithm on |x| and 1 gives the partial quotients c; the convergents follow
  // num(k) = c·num(k−1) + num(k−2) and den(k) = c·den(k−1) + den(k−2) from 1/0 and 0/1.
  const zqreal X = QpiMagnitude(*x);
  zqreal y0 = X, y1 = ZQ_1;
  zqreal num1 = ZQ_1, num2 = ZQ_0, den1 = ZQ_0, den2 = ZQ_1;
  for (int i = 0; i < MaxTerms; ++i) {
    zqreal c, rem, num, den;
    fdivmod(&y0, &y1, &c, &rem);
    fimul(&c, &num1, &num);
    firadd(&num, &num2, &num);
    fimul(&c, &den1, &den);
    firadd(&den, &den2, &den);
    num2 = num1;
    num1 = num;
    den2 = den1;
    den1 = den;
    y0 = y1;
    y1 = rem;
    if (Agrees(X, num1, den1, digits) || zqIsZero(&rem)) break;
  }
  info.num = num1;
  info.den = den1;
  if (zqIsNeg(x) && !zqIsZero(&info.num)) info.num.kind = ZQKindNeg;
  return ERNone;
}
