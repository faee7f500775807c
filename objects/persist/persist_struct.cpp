// Struct files: the 12-byte header and the member records of one structure.
#include <cstring>

#include "objects/persist/persist_internal.h"
#include "runtime/filestore_file.h"
#include "runtime/filestore_path.h"

namespace {

// Stores one structure as a header followed by its members, and reads it back. The functions that
// take a name open the file, wrap it in a stream, hand that to the stream overload or the header
// check, and close the file whatever the status. The stream overloads deal with the header first
// and leave the members to SaveMembers and LoadMembers. A header that CheckHeader rejects ends the
// load before the caller's object pointer is touched.
bool NameGiven(const wchar_t *name) { return name != nullptr && name[0] != 0; }

// 0 when the header read from the stream belongs to the descriptor, 4 for another magic, 1 for a
// short header, another type or a newer version.
long CheckHeader(CPersistenceStream &stream, const TPersistedTypeBase *desc) {
  unsigned char head[PersistHeaderBytes];
  if (!stream.read(head, PersistHeaderBytes)) return 1;
  uint32_t magic, typeId;
  uint16_t at8, at10;
  memcpy(&magic, head, 4);
  memcpy(&typeId, head + 4, 4);
  memcpy(&at8, head + 8, 2);
  memcpy(&at10, head + 10, 2);
  // The magic is tested before the type, so a file that differs in both gives 4, not 1.
  if (magic != PersistMagic) return 4;
  if (typeId != desc->typeId) return 1;
  const unsigned lo = desc->version & 0xFFFF;
  const unsigned hi = desc->version >> 16;
  return at10 <= lo && at8 <= hi ? 0 : 1;
}

}  // namespace

long SaveStruct(TOType type, const wchar_t *name, const TPersistedTypeBase *desc, void *object, void *context) {
  if (!NameGiven(name)) return 1;
  // A null object means removal: the stored file is deleted and 4 returned without opening it. An
  // empty name has already returned 1 and never reaches DeleteStruct.
  if (object == nullptr) {
    DeleteStruct(type, name);
    return 4;
  }
  FILE *file = nullptr;
  if (!OpenFile(type, name, &file, true, true)) return 1;
  CPersistenceFileStream stream(file);
  const long status = SaveStruct(stream, desc, object, context);
  Fclose(file);
  return status;
}

long SaveStruct(CPersistenceStream &stream, const TPersistedTypeBase *desc, void *object, void *context) {
  unsigned char head[PersistHeaderBytes];
  const uint32_t words[2] = {PersistMagic, desc->typeId};
  memcpy(head, words, 8);
  const uint16_t halves[2] = {uint16_t(desc->version), uint16_t(desc->version >> 16)};
  memcpy(head + 8, halves, 4);
  if (!stream.write(head, PersistHeaderBytes)) return 1;
  return SaveMembers(stream, desc, object, context);
}

long LoadStruct(CPersistenceStream &stream, const TPersistedTypeBase *desc, void *&object, void *context) {
  const long header = CheckHeader(stream, desc);
  if (header != 0) return header;
  // The size goes with the pointer: desc->size for an existing object, 0 for null.
  TPersistedTypeBase::TPointerSizePair loaded = {object, object != nullptr ? long(desc->size) : 0};
  const long status = LoadMembers(stream, desc, loaded, context);
  // Copied back on failure too, so after an error the caller must go on with this pointer and not
  // an older copy.
  object = loaded.object;
  return status;
}

long LoadStruct(TOType type, const wchar_t *name, const TPersistedTypeBase *desc, void *&object, void *context,
                bool ownState) {
  if (!NameGiven(name)) return 1;
  FILE *file = nullptr;
  if (!OpenFile(type, name, &file, false, false)) return 1;
  CPersistenceFileStream stream(file);
  stream.ownState = ownState;
  const long status = LoadStruct(stream, desc, object, context);
  Fclose(file);
  return status;
}

bool LoadStructIsValidFile(TOType type, const wchar_t *name, const TPersistedTypeBase *desc) {
  if (!NameGiven(name)) return false;
  FILE *file = nullptr;
  if (!OpenFile(type, name, &file, false, false)) return false;
  CPersistenceFileStream stream(file);
  // Only the header is read, so true says nothing about the members.
  const bool valid = CheckHeader(stream, desc) == 0;
  Fclose(file);
  return valid;
}
