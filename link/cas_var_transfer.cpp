/*
 * Converts a CAS variable to the bytes of its archive and back, one function for each direction,
 * through a local value that is released after use.
 */
#include "link/cas_var_transfer.h"

#include <cstdlib>

#include "cas/value/archive_check.h"
#include "cas/value/casvalue.h"
#include "cas/variables.h"
#include "objects/persist/image.h"

bool CasVarTransferData(TOType, const wchar_t *name, std::vector<uint8_t> &out) {
  TCasValue value{};
  if (!IsCasVar(name, &value)) return false;
  long size = 0;
  const void *buffer = nullptr;
  const bool archived = SaveGenToFile(&value, &size, &buffer) == ERNone && buffer != nullptr;
  if (archived) out.assign(static_cast<const uint8_t *>(buffer), static_cast<const uint8_t *>(buffer) + size);
  std::free(const_cast<void *>(buffer));
  CasValueRelease(&value);
  return archived;
}

bool ReceiveCasVarTransfer(TOType, const wchar_t *name, const uint8_t *data, size_t size) {
  TCasValue value{};
  unsigned long used = 0;
  // The archive must use up the whole input: if 10 of 12 bytes are read, the data is refused and
  // SetCasVar is not called.
  const bool read = CasArchiveRestoreChecked(data, size, &value, &used) && used == size;
  const bool stored = read && SetCasVar(name, &value);
  CasValueRelease(&value);
  return stored;
}
