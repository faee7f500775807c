// An app's stored record from outside, read as the app's file reader reads it: the "TApp" struct
// record with its data block, where a record refused part way keeps what it read, and the block
// is then finished by its type like a whole one (brought within its bounds). The data block, if
// any, is the caller's.
#pragma once

#include <cstdint>

#include "apps/framework/app_record.h"
#include "objects/persist/persist.h"

namespace fuzz {

inline TApp LoadAppStruct(const TApp &type, const uint8_t *data, size_t size) {
  TApp record = type;
  record.data = nullptr;
  void *object = &record;
  CPersistenceMemoryStream stream(data, long(size));
  LoadStruct(stream, AppRecordType(type.base, false), object, nullptr);
  const TPersistedTypeBase *persisted = type.base->persistedType;
  if (record.data != nullptr && persisted != nullptr && persisted->loadCB != nullptr) {
    TPersistedTypeBase::TPointerSizePair pair = {record.data, long(type.base->dataSize)};
    persisted->loadCB(TPersistedTypeBase::LStageFinish, pair, nullptr, nullptr, 0, nullptr);
  }
  return record;
}

}  // namespace fuzz
