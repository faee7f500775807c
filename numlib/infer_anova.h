// One-way analysis of variance.
#pragma once

#include "decimal/zqreal.h"

// Value j of group i, or a not-a-number value after the group's last value; the reader may report
// a failure through *err. The pointer may refer to scratch storage that the next call reuses.
using TAnovaGet = const zqreal *(*)(const void *data, const void *context, unsigned j, unsigned i, Errors *err);

// One-way ANOVA over k groups: F = MS factor / MS error (rounded), P = the upper tail of F (rounded), and
// the degrees of freedom, sums of squares and mean squares of the factor and of the error. Outputs
// may be null. Returns 32 for fewer than 2 groups or a group of fewer than 2 values, a reader's
// failure, or the code of the distribution.
Errors sAnovaOneWay(const void *data, const void *context, unsigned k, TAnovaGet get, zqreal *F, zqreal *P,
                    zqreal *dfFactor, zqreal *ssFactor, zqreal *msFactor, zqreal *dfError, zqreal *ssError,
                    zqreal *msError);
