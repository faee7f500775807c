// The view rows that act on the Plot view of a graphing app and hand over to it at once: Autoscale
// (the next Plot start autoscales first) and the preset windows Decimal, Integer (x only) and
// Trig. The app's data block begins with its plot settings (TGrapherData).
#pragma once

#include "kit/core/app_types.h"

namespace BaseAutoscale {
void Start(const TView *view);
}
namespace BaseZoomDecimal {
void Start(const TView *view);
}
namespace BaseZoomInteger {
void Start(const TView *view);
}
namespace BaseZoomTrig {
void Start(const TView *view);
}
