// The Implicit app's stored data from outside: its struct record and its older layout (fuzz/support/
// graphing_older.h), the raw image of the older layout cut anywhere. After each load both gratings
// have finite starts, steps above 0 and zoom factors above 1, their unzoom pairs are either absent
// or a finite start with a step above 0, no real of them is malformed, a struct record's mode word
// is Off, and the pair list's words are held where its count says, none of them malformed.
#include <cstdlib>

#include "apps/implicit/implicit_app.h"
#include "decimal/constants.h"
#include "fuzz/support/graphing_older.h"
#include "fuzz/support/pending_faults.h"

namespace {

bool SoundGrating(const TGrating &g) {
  for (const zqreal *r : {&g.start, &g.step, &g.zoom, &g.unzoomStart, &g.unzoomStep})
    if (fuzz::MalformedReal(r)) return false;
  if (!zqIsFinite(&g.start) || !zqIsFinite(&g.step) || !fLT(&ZQ_0, &g.step)) return false;
  if (!zqIsFinite(&g.zoom) || !fLT(&ZQ_1, &g.zoom)) return false;
  if (zqIsNaN(&g.unzoomStart) && zqIsNaN(&g.unzoomStep)) return true;
  return zqIsFinite(&g.unzoomStart) && zqIsFinite(&g.unzoomStep) && fLT(&ZQ_0, &g.unzoomStep);
}

struct TImplicitCheck {
  void operator()(const TImplicitData &d, bool fromStruct) const {
    if (!SoundGrating(d.numb.x) || !SoundGrating(d.numb.y)) abort();
    if (fromStruct && d.numb.mode != Implicit::NumModeOff) abort();
    const TTable &t = d.numb.table;
    if (t.count > 0 && t.data == nullptr) abort();
    // Every word the count names is read (the sanitizers see a short array), as NumIndep reads them,
    // and none is a malformed real.
    for (uint64_t i = 0; i < t.count; ++i)
      if (fuzz::MalformedPacked(t.data[i])) abort();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const bool installed = (ImplicitAppInstall(), true);
  (void)installed;
  return fuzz::GraphingInput<TImplicitData>(data, size, TImplicitCheck{});
}
