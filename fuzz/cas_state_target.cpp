// The reader of "cas.zqsettings" as it reads a file the calculator did not write (received over
// the link or dropped into the work folder): the history, the answer and the variables are taken
// only when the whole file loads and its counts hold, and the engine's binary archives in it are
// skipped. A file that loads is written again and read back.
#include <cstdlib>
#include <cstring>

#include "cas/home_state.h"
#include "objects/persist/persist.h"

namespace {

bool Read(const uint8_t *data, size_t size) {
  // An exactly sized heap copy, so that the address checker sees any read past the end.
  uint8_t *copy = static_cast<uint8_t *>(malloc(size == 0 ? 1 : size));
  if (size > 0) memcpy(copy, data, size);
  CPersistenceMemoryStream stream(copy, long(size));
  const bool loaded = CasStateLoadFrom(stream, false);
  free(copy);
  return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (!Read(data, size)) return 0;
  long written = 0;
  unsigned char *image = CasStateImage(&written);
  if (image != nullptr) Read(image, size_t(written));
  free(image);
  return 0;
}
