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

// ---- Archives ---------------------------------------------------------------------------------
//
// A CAS value travels in files and link transfers as the engine's own binary archive. The engine
// writes and reads it through stream callbacks shaped like fwrite and fread: (data, element size,
// element count, stream).

using TCasArchiveWrite = unsigned long (*)(const void *data, unsigned long size,
                                           unsigned long count, void *stream);
using TCasArchiveRead = unsigned long (*)(void *data, unsigned long size, unsigned long count,
                                          void *stream);

// The engine context in which values are archived and restored: the calculator's CAS context,
// set by whoever creates that context. While it is null the engine's default context serves.
extern const void *CasArchiveContext;

// Bytes of the archive of the value; 0 when the engine fails.
unsigned long CasArchiveCount(const TCasValue *value);
// Writes the archive of the value through write; false when the engine fails.
bool CasArchiveSave(const TCasValue *value, TCasArchiveWrite write, void *stream);
// Restores one value from an archive read through read. *out must hold nothing beforehand; it
// receives the new value (one engine reference), or the engine's integer 0 and false when the
// engine fails.
bool CasArchiveRestore(TCasArchiveRead read, void *stream, TCasValue *out);
