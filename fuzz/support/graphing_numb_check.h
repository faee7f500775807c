// The check of a graphing app's numeric settings after a load, shared by the apps' fuzz targets: no
// real of a grating is malformed, its start is finite, its step above 0 and its zoom factor above 1,
// its unzoom pair is absent (both not a number), the fresh block's or a finite start with a step
// above 0; and the list's words are held where its count says, none of them a malformed real.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "kit/core/grapher_data.h"
#include "decimal/constants.h"
#include "fuzz/support/pending_faults.h"

namespace fuzz {

inline bool SoundGrating(const TGrating &g, const TGrating &fresh) {
  for (const zqreal *r : {&g.start, &g.step, &g.zoom, &g.unzoomStart, &g.unzoomStep})
    if (MalformedReal(r)) return false;
  if (!zqIsFinite(&g.start) || !zqIsFinite(&g.step) || !fLT(&ZQ_0, &g.step)) return false;
  if (!zqIsFinite(&g.zoom) || !fLT(&ZQ_1, &g.zoom)) return false;
  if (zqIsNaN(&g.unzoomStart) && zqIsNaN(&g.unzoomStep)) return true;
  if (zqIsFinite(&g.unzoomStart) && zqIsFinite(&g.unzoomStep) && fLT(&ZQ_0, &g.unzoomStep)) return true;
  return !memcmp(&g.unzoomStart, &fresh.unzoomStart, 2 * sizeof(zqreal));
}

inline void CheckList(const TTable &t) {
  if (t.count > 0 && t.data == nullptr) abort();
  // Every word the count names is read (the sanitizers see a short array), as NumIndep reads them,
  // and none is a malformed real.
  for (uint64_t i = 0; i < t.count; ++i)
    if (MalformedPacked(t.data[i])) abort();
}

// The check of an app whose numeric settings are the shared one grating and list.
struct TOneGratingCheck {
  template <class TData>
  void operator()(const TData &d, bool) const {
    if (!SoundGrating(d.numb.grating, TData::defaults.numb.grating)) abort();
    CheckList(d.numb.table);
  }
};

}  // namespace fuzz
