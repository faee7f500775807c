// The progress callback of the Finance app's long rate searches (the IRR, the bond's yield).
#pragma once

#include "decimal/zqreal.h"

namespace Finance {

// At pass 200 a notice that the search goes on, drawn at once and left on the screen until the
// next redraw; true (cancel) while the ON key is held.
bool CashFlowProgress(int iteration, zqreal *current);

}  // namespace Finance
