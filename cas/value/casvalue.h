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

using TCasArchiveWrite = unsigned long (*)(const void *data, unsigned long size, unsigned long count, void *stream);
using TCasArchiveRead = unsigned long (*)(void *data, unsigned long size, unsigned long count, void *stream);

// The engine context in which values are archived and restored: the calculator's CAS context,
// set by whoever creates that context. While it is null the engine's default context serves.
extern const void *CasArchiveContext;

// Bytes of the archive of the value; 0 when the engine fails.
unsigned long CasArchiveCount(const TCasValue *value);
// Writes the archive of the value through write; false when the engine fails.
bool CasArchiveSave(const TCasValue *value, TCasArchiveWrite write, void *stream);
// Values that come from outside the calculator's own state files (object files, link transfers,
// dropped files) travel as their CAS text, which is parsed and never evaluated when read: the
// engine's binary archive reader trusts the sizes and kinds written in the archive, and its text
// archive reader can be sent into an endless loop.
//
// Bytes of the CAS text of the value; 0 when the engine fails.
unsigned long CasTextCount(const TCasValue *value);
// Writes the CAS text of the value (UTF-8, no terminator) through write; false when the engine
// fails.
bool CasTextSave(const TCasValue *value, TCasArchiveWrite write, void *stream);
// Reads one value from size bytes of CAS text, parsed, not evaluated. *out must hold nothing
// beforehand; it receives the value, or the engine's integer 0 and false when the text does not
// parse.
bool CasTextRestore(const char *text, unsigned long size, TCasValue *out);
// Restores one value from an archive read through read. *out must hold nothing beforehand; it
// receives the new value (one engine reference), or the engine's integer 0 and false when the
// engine fails.
bool CasArchiveRestore(TCasArchiveRead read, void *stream, TCasValue *out);
