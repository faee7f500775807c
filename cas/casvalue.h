// The CAS value word held by a calculator object of kind 14.
//
// The computer-algebra engine keeps each of its values in one 8-byte word that counts references
// to the shared data behind it. The object layer only stores, copies and drops such words; what
// they mean is known to the CAS bridge alone, so this header names no engine type.
#pragma once

#include <cstdint>

struct TCasValue {
  uint64_t word;
};
static_assert(sizeof(TCasValue) == 8, "a CAS value is one 8-byte word");

// Makes *dst a further holder of the value in *src: one more engine reference. *dst must hold
// nothing beforehand (its old contents are overwritten, not released).
void CasValueCopy(const TCasValue *src, TCasValue *dst);
// Gives up the engine reference that *value holds and leaves it holding the engine's integer 0.
void CasValueRelease(TCasValue *value);
