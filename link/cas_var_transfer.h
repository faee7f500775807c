// CAS variables over the link: a variable travels as the engine's archive of its value, and a
// received archive is checked before the engine reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/filestore_types.h"

// The archive of the CAS variable of that name; false when there is none or the engine cannot
// archive it.
bool CasVarTransferData(TOType type, const wchar_t *name, std::vector<uint8_t> &out);
// Stores a received value as the CAS variable of that name; false when the data is not exactly
// one well-formed archive (the checker refuses kinds the engine's reader would misread) or the
// name is no identifier.
bool ReceiveCasVarTransfer(TOType type, const wchar_t *name, const uint8_t *data, size_t size);
