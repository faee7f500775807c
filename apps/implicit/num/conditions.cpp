/*
 * Derives, symbolically, the second equation that a point of interest must satisfy, and compiles
 * it. The kind, which PointKindOf reads from a mode word, selects the derivative formula;
 * NewPointCondition then sets it equal to zero. The caller owns the result and must expect null,
 * which also covers an equation that compiles to no program.
 */
#include "apps/implicit/num/conditions.h"

#include "decimal/constants.h"
#include "objects/core/buildins.h"
#include "objects/core/object.h"
#include "objects/eval/zqobj.h"

namespace Implicit {

TPointKind PointKindOf(uint32_t mode) {
  // Nothing is rejected: words below 0xB00 count as ExtremeX and those from 0xC00 up as
  // Inflection.
  if (mode < 0xB00) return TPointKind::ExtremeX;
  if (mode < 0xC00) return TPointKind::ExtremeY;
  return TPointKind::Inflection;
}

std::unique_ptr<CCompiled> NewPointCondition(const TZQObj *relation, TPointKind kind) {
  if (relation == nullptr) return nullptr;
  const zqObj g = zqObj(const_cast<TZQObj *>(relation)).AsZeroFunction();
  if (g.Err() != nullptr) return nullptr;
  const zqObj x = zqObj::Variable(L"X"), y = zqObj::Variable(L"Y");
  const zqObj zero(ZQ_0), two(ZQ_2);
  zqObj lhs;
  switch (kind) {
    case TPointKind::ExtremeX:
      lhs = g.DerivativeWRT(y);
      break;
    case TPointKind::ExtremeY:
      lhs = g.DerivativeWRT(x);
      break;
    case TPointKind::Inflection: {
      const zqObj gx = g.DerivativeWRT(x), gy = g.DerivativeWRT(y);
      // One mixed derivative is enough, as the formula takes Gxy and Gyx as equal.
      const zqObj gxx = gx.DerivativeWRT(x), gyy = gy.DerivativeWRT(y), gxy = gx.DerivativeWRT(y);
      const zqObj first = gy.Binary(BuildInsPower, two).Binary(BuildInsMultiply, gxx);
      const zqObj middle = two.Binary(BuildInsMultiply, gx).Binary(BuildInsMultiply, gy).Binary(BuildInsMultiply, gxy);
      const zqObj last = gx.Binary(BuildInsPower, two).Binary(BuildInsMultiply, gyy);
      lhs = first.Binary(BuildInsSubtract, middle).Binary(BuildInsAdd, last);
      break;
    }
  }
  const zqObj equation = lhs.Binary(BuildInsEqual, zero);
  if (equation.Err() != nullptr) return nullptr;
  auto compiled = std::make_unique<CCompiled>(equation.Get(), true);
  if (!compiled->HasProgram()) return nullptr;
  return compiled;
}

}  // namespace Implicit
