/*
 * Builds the whole struct file in memory, a three-word header and then the members, so a member
 * that fails to save leaves the stored file untouched.
 */
#include "apps/framework/safe_write.h"

bool SaveStructSafely(TOType type, const wchar_t *name, const TPersistedTypeBase *desc,
                      void *object) {
  CPersistenceMemoryStream stream;
  const uint32_t header[3] = {PersistMagic, desc->typeId, desc->version};
  if (!stream.write(header, sizeof header)) return false;
  if (SaveMembers(stream, desc, object, nullptr) != 0) return false;
  return WriteFileSafely(type, name, stream.Bytes(), stream.Length());
}
