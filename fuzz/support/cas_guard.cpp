// Pending fault guard (EmbeddedCas): an embedded CAS archive from outside crashes the engine or
// makes it allocate gigabytes. The targets that read images link this file and --wrap for the
// engine's restore, which routes the image reader's calls here; while the fault is pending they
// are refused.
#include "cas/casvalue.h"
#include "fuzz/support/pending_faults.h"

extern "C" bool __real__Z17CasArchiveRestorePFmPvmmS_ES_P9TCasValue(TCasArchiveRead, void *,
                                                                      TCasValue *);
extern "C" bool __wrap__Z17CasArchiveRestorePFmPvmmS_ES_P9TCasValue(TCasArchiveRead read,
                                                                      void *stream,
                                                                      TCasValue *out) {
  if (fuzz::Pending(fuzz::EmbeddedCas)) {
    *out = TCasValue{};  // the engine's 0, as a failed restore leaves it
    return false;
  }
  return __real__Z17CasArchiveRestorePFmPvmmS_ES_P9TCasValue(read, stream, out);
}
