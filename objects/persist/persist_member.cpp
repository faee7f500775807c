// Tags of member records and the search for the member that claims a record.
#include "objects/persist/persist_internal.h"

namespace {

unsigned OwnerId(const TPersistedTypeBase *desc, const TPersistedMember &m) {
  return m.Id() != 0 ? m.Id() : unsigned(desc->typeId & PersistKeyIdMask);
}

// Whether a record stored with type code stored fills a member declared with type code declared.
bool TypesMatch(const TPersistedMember &m, unsigned stored) {
  const unsigned declared = m.Type();
  if (declared == stored) return true;
  // A zqreal written packed is the member's own record.
  if (PersistIsPackedReal(m) && stored == PersistPacked) return true;
  if (declared > PersistLastNumeric || stored > PersistLastNumeric) return false;
  return stored < declared ? (m.key & PersistKeySmallerAccepted) != 0 : (m.key & PersistKeyLargerAccepted) != 0;
}

}  // namespace

const TPersistedTypeBase *TPersistedTypeBase::SubType(unsigned id) const {
  for (int64_t i = 0; i < subTypeCount; ++i)
    if (SubTypes()[i] != nullptr && (SubTypes()[i]->typeId & PersistKeyIdMask) == id) return SubTypes()[i];
  return nullptr;
}

uint32_t PersistTag(const TPersistedTypeBase *desc, const TPersistedMember &m, unsigned type) {
  uint64_t key = (m.key & ~PersistKeyType & ~(PersistKeyIdMask << PersistKeyIdShift)) | type;
  key |= uint64_t(OwnerId(desc, m)) << PersistKeyIdShift;
  return uint32_t(key);
}

long FindPersistedMember(const TPersistedTypeBase *desc, uint32_t tag, TPersistedMember *out) {
  const unsigned number = unsigned(tag >> PersistKeyMemberShift & PersistKeyMemberMask);
  const unsigned id = unsigned(tag >> PersistKeyIdShift & PersistKeyIdMask);
  for (int64_t i = desc->memberCount - 1; i >= 0; --i) {
    const TPersistedMember &m = desc->Members()[i];
    if (m.Number() != number || OwnerId(desc, m) != id) continue;
    // The last entry with the member's number and id decides.
    if (!TypesMatch(m, tag & PersistKeyType)) return -1;
    *out = m;
    return long(i);
  }
  return -1;
}
