// CAS value words as engine values: copying and dropping them keeps the engine's counts right.
#include "cas/value/casvalue.h"

#include <new>

#include "cas/value/giac_include.h"

static_assert(sizeof(giac::gen) == sizeof(TCasValue), "a CAS value word is one engine value");

void CasValueCopy(const TCasValue *src, TCasValue *dst) {
  new (dst) giac::gen(*reinterpret_cast<const giac::gen *>(src));
}

void CasValueRelease(TCasValue *value) {
  giac::gen *g = reinterpret_cast<giac::gen *>(value);
  g->~gen();
  new (g) giac::gen(0);
}

// The engine reports failures of its archive code by throwing; they end here as return values.

const void *CasArchiveContext = nullptr;

namespace {

const giac::context *ArchiveContext() {
  return static_cast<const giac::context *>(CasArchiveContext);
}

}  // namespace

unsigned long CasArchiveCount(const TCasValue *value) {
  try {
    return giac::archive_count(*reinterpret_cast<const giac::gen *>(value), ArchiveContext());
  } catch (...) {
    return 0;
  }
}

bool CasArchiveSave(const TCasValue *value, TCasArchiveWrite write, void *stream) {
  try {
    return giac::archive_save(stream, *reinterpret_cast<const giac::gen *>(value), write,
                              ArchiveContext());
  } catch (...) {
    return false;
  }
}

bool CasArchiveRestore(TCasArchiveRead read, void *stream, TCasValue *out) {
  giac::gen *g = new (out) giac::gen(0);
  try {
    *g = giac::archive_restore(stream, read, ArchiveContext());
    return true;
  } catch (...) {
    *g = giac::gen(0);
    return false;
  }
}
