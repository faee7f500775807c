// Reading the member records of a structure.
#include <cstdlib>
#include <cstring>

#include "objects/persist/persist_internal.h"

namespace {

using TPointerSizePair = TPersistedTypeBase::TPointerSizePair;

// The default allocation: a new object of the descriptor's size, filled from its defaults or
// zeroed, unless the descriptor loads into the object the caller passed.
bool Allocate(const TPersistedTypeBase *desc, TPointerSizePair &object) {
  if ((desc->flags & PersistFlagLoadInPlace) && object.object != nullptr) return true;
  if (desc->size == 0) return false;
  void *fresh = malloc(desc->size);
  if (fresh == nullptr) return false;
  if (!(desc->flags & PersistFlagNoInit)) {
    if (desc->defaults != nullptr)
      memcpy(fresh, desc->defaults, desc->size);
    else
      memset(fresh, 0, desc->size);
  }
  object = {fresh, long(desc->size)};
  return true;
}

// The default reading of a matched record: 0 loaded or skipped, 1 ends the load.
long LoadRecord(const TPersistedTypeBase *desc, const TPersistedMember &m, unsigned stored, unsigned char *storage,
                const unsigned char *data, long size, void *context, bool ownState) {
  if (storage == nullptr) return 0;
  switch (m.Type()) {
    case PersistText:
      return PersistLoadText(m, storage, data, size);
    case PersistObject:
      return PersistLoadObjects(m, storage, data, size, ownState);
    case PersistGen:
      // The engine's binary archive trusts its inner words: only the calculator's own state files
      // may carry it; elsewhere the record is skipped and the member keeps its value.
      return ownState ? PersistLoadGens(m, storage, data, size) : 0;
    case PersistStruct:
      return PersistLoadStructs(desc, m, storage, data, size, context, ownState);
    default:
      return PersistLoadNumbers(m, stored, storage, data, size);
  }
}

// The members loaded so far in one load: a member stored twice would replace (and lose) what its
// first record allocated, so the default reading takes only the first record of each member (a
// load callback still sees every record).
class CLoadedMembers {
 public:
  explicit CLoadedMembers(const TPersistedTypeBase *desc)
      : bits(static_cast<unsigned char *>(calloc(size_t(desc->memberCount) / 8 + 1, 1))) {}
  ~CLoadedMembers() { free(bits); }
  CLoadedMembers(const CLoadedMembers &) = delete;
  CLoadedMembers &operator=(const CLoadedMembers &) = delete;

  bool Ready() const { return bits != nullptr; }
  // Marks member i as loaded; false when it already was.
  bool First(long i) {
    const unsigned char bit = uint8_t(1u << (i % 8));
    if (bits[i / 8] & bit) return false;
    bits[i / 8] |= bit;
    return true;
  }

 private:
  unsigned char *bits;
};

}  // namespace

long LoadMembers(CPersistenceStream &stream, const TPersistedTypeBase *desc, TPointerSizePair &object, void *context) {
  using TLStage = TPersistedTypeBase::TLStage;
  const TPersistedTypeBase::TLoadCB cb = desc->loadCB;
  const long allocation = cb != nullptr ? cb(TLStage::LStageAllocate, object, nullptr, nullptr, 0, context) : 0;
  if (allocation == 1) return 1;
  if (allocation == 0 && !Allocate(desc, object)) return 1;
  if (cb != nullptr && cb(TLStage::LStageBegin, object, nullptr, nullptr, 0, context) == 1) return 1;

  CLoadedMembers loaded(desc);
  long status = loaded.Ready() ? 0 : 1;
  while (status == 0) {
    uint32_t head[2];
    if (!stream.read(head, 4)) break;  // the end of the records
    if (head[0] < 4 || !stream.read(head + 1, 4)) {
      status = 1;
      break;
    }
    const long size = long(head[0]) - 4;
    bool owned = false;
    const unsigned char *data = nullptr;
    if (size > 0) {
      data = static_cast<const unsigned char *>(stream.ReadBlock(size, &owned));
      if (data == nullptr) {
        status = 1;
        break;
      }
    }
    TPersistedTypeBase::TPersistedObject member;
    bool last = false;
    const long index = FindPersistedMember(desc, head[1], &member.member);
    if (index < 0) {
      if (cb != nullptr && cb(TLStage::LStageUnknown, object, nullptr, data, size, context) == 1) status = 1;
    } else {
      const TPersistedMember &m = member.member;
      last = (m.count & PersistCountLast) != 0;
      member.storage = PersistStorage(m, object.object, context);
      const long answer = cb != nullptr ? cb(TLStage::LStageMember, object, &member, data, size, context) : 0;
      if (answer == 1) {
        status = 1;
      } else if (answer != 2 && loaded.First(index)) {
        status = LoadRecord(desc, m, head[1] & PersistKeyType, static_cast<unsigned char *>(member.storage), data, size,
                            context, stream.ownState);
      }
    }
    if (owned) free(const_cast<unsigned char *>(data));
    if (status != 0 || last) break;
  }
  const long end = cb != nullptr ? cb(TLStage::LStageEnd, object, nullptr, nullptr, 0, context) : 0;
  return status != 0 ? status : end;
}
