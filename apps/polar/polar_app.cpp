#include "apps/polar/polar_app.h"

// θ from 0 to 2π by π/24.
const TPolarData TPolarData::defaults =
    ParameterDefaults<TPolarData>({ZQ_0, ZQLit("6.28318530718")}, ZQLit("0.1308996939"));
const TPersistedTypeBase *const TPolarData::persisted_type = TPolarData::Kit::Record();
const TApp &TPolarData::AppType() { return AppPolar; }
