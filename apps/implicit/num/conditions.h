// What a point of interest satisfies besides its relation: an equation in X and Y compiled for
// interval evaluation. For the relation F = 0 turned into its zero function G: an extreme x of the
// curve where dG/dY = 0, an extreme y where dG/dX = 0, and an inflection where
// Gy^2 Gxx - 2 Gx Gy Gxy + Gx^2 Gyy = 0.
#pragma once

#include <cstdint>
#include <memory>

#include "apps/implicit/interval/compiled.h"

struct TZQObj;

namespace Implicit {

// The kinds of points of interest of the mode words.
enum class TPointKind : uint8_t { ExtremeX, ExtremeY, Inflection };
// The kind of a mode word from 0xA00 to 0xDFF.
TPointKind PointKindOf(uint32_t mode);
// The condition of a kind for a relation; null when the relation is no equation or a derivative
// cannot be taken (the point search then has nothing to search).
std::unique_ptr<CCompiled> NewPointCondition(const TZQObj *relation, TPointKind kind);

}  // namespace Implicit
