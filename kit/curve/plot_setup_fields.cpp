/*
 * Tells whether a setup value is strictly above zero; zero fails.
 */
#include "kit/curve/graphing_views.h"

#include "decimal/constants.h"

bool PlotSetupPositive(const zqreal *v) { return fLT(&ZQ_0, v); }
