// An app's stored record from outside, read as the app's file reader reads it: the "TApp" struct
// record with its data block, where a record refused part way keeps what it read, and the block
// is then finished by its type like a whole one (brought within its bounds); older layouts are
// finished the same way. The data block, if any, is the caller's.
#pragma once

#include <cstdint>

#include "kit/core/app_record.h"
#include "objects/persist/persist.h"

namespace fuzz {

// The stage the app's file reader ends every load with, whatever read the block (the struct
// record, the older chunks): the block's default texts become formulas of its own and its values
// are brought within their bounds.
inline void FinishAppRecord(TApp &record) {
  const TPersistedTypeBase *persisted = record.base->persistedType;
  if (record.data != nullptr && persisted != nullptr && persisted->loadCB != nullptr) {
    TPersistedTypeBase::TPointerSizePair pair = {record.data, long(record.base->dataSize)};
    persisted->loadCB(TPersistedTypeBase::LStageFinish, pair, nullptr, nullptr, 0, nullptr);
  }
}

inline TApp LoadAppStruct(const TApp &type, const uint8_t *data, size_t size) {
  TApp record = type;
  record.data = nullptr;
  void *object = &record;
  CPersistenceMemoryStream stream(data, long(size));
  LoadStruct(stream, AppRecordType(type.base, false), object, nullptr);
  record.base = type.base;
  FinishAppRecord(record);
  return record;
}

}  // namespace fuzz
