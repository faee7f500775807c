// Writing the member records of a structure.
//
// A member that cannot be prepared (no memory for its data, a nested descriptor missing) is not
// written and makes the status 1, but the members after it are still written: a failed member
// never silently takes the rest of the structure with it.
#include <cstdlib>

#include "objects/persist/persist_internal.h"

namespace {

constexpr uint64_t AnswerMask = 0xFFFFFFFF;
constexpr uint64_t FreeObjectBit = uint64_t(1) << 32;

bool WriteRecord(CPersistenceStream &stream, uint32_t tag, const TPersistRecordData &data) {
  if (data.size > long(UINT32_MAX) - 4) return false;
  const uint32_t head[2] = {uint32_t(data.size + 4), tag};
  return stream.write(head, sizeof head) && stream.write(data.data, data.size);
}

void Release(TPersistRecordData &data) {
  if (data.owned) free(const_cast<void *>(data.data));
  data = {nullptr, 0, false, 0};
}

}  // namespace

long SaveMembers(CPersistenceStream &stream, const TPersistedTypeBase *desc, void *object, void *context) {
  using TSaveData = TPersistedTypeBase::TSaveData;
  const TPersistedTypeBase::TSaveCB cb = desc->saveCB;
  bool freeObject = false;
  if (cb != nullptr) {
    const uint64_t answer = cb(0, &object, nullptr, nullptr, context);
    if ((answer & AnswerMask) == 1) return 1;
    freeObject = (answer & FreeObjectBit) != 0;
  }
  long status = 0;
  for (int64_t i = 0; i < desc->memberCount; ++i) {
    const TPersistedMember &m = desc->Members()[i];
    TPersistedTypeBase::TPersistedObject member = {PersistStorage(m, object, context), m};
    TSaveData own = {nullptr, 0, false};
    const uint64_t prepared = cb != nullptr ? cb(1, &object, &member, &own, context) & AnswerMask : 0;
    if (prepared == 1) {
      status = 1;
      break;
    }
    if (prepared != 2) {
      TPersistRecordData data;
      if (prepared == 3) {
        data = {own.data, own.size, own.owned, m.Type()};
      } else if (PersistPrepareMember(desc, m, static_cast<unsigned char *>(member.storage), context, &data) != 0) {
        status = 1;
      }
      uint64_t keep = 0;
      if (data.data != nullptr && cb != nullptr) {
        own = {data.data, data.size, data.owned};
        keep = cb(2, &object, &member, &own, context) & AnswerMask;
      }
      if (data.data != nullptr && keep == 0 && !WriteRecord(stream, PersistTag(desc, m, data.type), data)) status = 1;
      Release(data);
      if (keep == 1) {
        status = 1;
        break;
      }
    }
    if (m.count & PersistCountLast) break;
  }
  if (cb != nullptr) {
    const uint64_t answer = cb(3, &object, nullptr, nullptr, context);
    if ((answer & AnswerMask) == 1) status = 1;
    freeObject = freeObject || (answer & FreeObjectBit) != 0;
  }
  if (freeObject) free(object);
  return status;
}
