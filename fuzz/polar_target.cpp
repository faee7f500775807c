// The Polar app's stored data from outside: its struct record and its older layout (fuzz/support/
// graphing_older.h), the raw image of the older layout cut anywhere. After each
// load the numeric view's grating and list are within their limits (fuzz/support/graphing_numb_check.h).
#include "apps/polar/polar_app.h"
#include "fuzz/support/graphing_numb_check.h"
#include "fuzz/support/graphing_older.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const bool installed = (PolarAppInstall(), true);
  (void)installed;
  return fuzz::GraphingInput<TPolarData>(data, size, fuzz::TOneGratingCheck{});
}
