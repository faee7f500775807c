// The Implicit app's stored data from outside: its struct record and its older layout (fuzz/support/
// graphing_older.h), the raw image of the older layout cut anywhere. After each load both gratings
// have finite starts, steps above 0 and zoom factors above 1, their unzoom pairs are either absent
// or a finite start with a step above 0, no real of them is malformed, a struct record's mode word
// is Off, and the pair list's words are held where its count says, none of them malformed.
#include <cstdlib>

#include "apps/implicit/implicit_app.h"
#include "fuzz/support/graphing_numb_check.h"
#include "fuzz/support/graphing_older.h"

namespace {

struct TImplicitCheck {
  void operator()(const TImplicitData &d, bool fromStruct) const {
    const TGrating &fresh = TImplicitData::defaults.numb.x;
    if (!fuzz::SoundGrating(d.numb.x, fresh) || !fuzz::SoundGrating(d.numb.y, fresh)) abort();
    if (fromStruct && d.numb.mode != Implicit::NumModeOff) abort();
    fuzz::CheckList(d.numb.table);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const bool installed = (ImplicitAppInstall(), true);
  (void)installed;
  return fuzz::GraphingInput<TImplicitData>(data, size, TImplicitCheck{});
}
