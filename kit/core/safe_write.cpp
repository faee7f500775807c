/*
 * Serialises the object into memory first, so a failed SaveStruct returns before the file is
 * touched.
 */
#include "kit/core/safe_write.h"

bool SaveStructSafely(TOType type, const wchar_t *name, const TPersistedTypeBase *desc, void *object) {
  CPersistenceMemoryStream stream;
  if (SaveStruct(stream, desc, object, nullptr) != 0) return false;
  return WriteFileSafely(type, name, stream.Bytes(), stream.Length());
}
