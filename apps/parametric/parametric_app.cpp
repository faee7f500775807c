/*
 * Defines the static members of the Parametric data type: its default block, persisted record and
 * app type.
 */
#include "apps/parametric/parametric_app.h"

// T from 0 to 12 by 0.05.
const TParametricData TParametricData::defaults =
    ParameterDefaults<TParametricData>({ZQ_0, ZQLit("12")}, ZQLit("0.05"));
const TPersistedTypeBase *const TParametricData::persisted_type = TParametricData::Kit::Record();
const TApp &TParametricData::AppType() { return AppParametric; }
