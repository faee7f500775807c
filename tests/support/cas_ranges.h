// The engine's plot ranges as the CAS reads them (xyztrange), read on the calculator's thread.
#pragma once

#include "calc/core/calc.h"
#include "cas/app_cas.h"
#include "decimal/convert.h"
#include "tests/support/harness_calc.h"

namespace casranges {

// The x minimum of the CAS's plot ranges; -1e300 when they cannot be read.
inline double XMin(CCalcHarness &h) {
  double xmin = -1e300;
  h.RunOnCalc([&](CCalc &) {
    TCasValue ranges = {}, first = {}, value = {};
    if (CasEvaluateText(L"xyztrange()", &ranges) == ERNone && CasElementAt(&ranges, 0, &first) == ERNone &&
        CasElementAt(&first, 1, &value) == ERNone) {
      zqreal r;
      if (CasRealOf(&value, &r)) xmin = ZQRealToDouble(&r);
    }
    CasValueRelease(&value);
    CasValueRelease(&first);
    CasValueRelease(&ranges);
  });
  return xmin;
}

}  // namespace casranges
