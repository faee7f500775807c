// CAS value words as engine values: copying and dropping them keeps the engine's counts right.
#include "cas/casvalue.h"

#include <new>

#include "cas/giac_include.h"

static_assert(sizeof(giac::gen) == sizeof(TCasValue), "a CAS value word is one engine value");

void CasValueCopy(const TCasValue *src, TCasValue *dst) {
  new (dst) giac::gen(*reinterpret_cast<const giac::gen *>(src));
}

void CasValueRelease(TCasValue *value) {
  giac::gen *g = reinterpret_cast<giac::gen *>(value);
  g->~gen();
  new (g) giac::gen(0);
}
