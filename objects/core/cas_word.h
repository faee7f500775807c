// The CAS value word held by a calculator object of kind 14, and the engine's calls on it.
//
// The computer-algebra engine keeps each of its values in one 8-byte word that counts references
// to the shared data behind it. The object layer only stores, copies and drops such words and
// hands them to the engine's archives; what they mean is known to the engine alone, which puts
// its calls on them in CasValueCalls when it starts, so this header names no engine type.
//
// Until the engine has started, no CAS value can arise here: the archive and text readers refuse
// every input and leave the engine's integer 0 (the word with every bit clear), the counts are 0
// and the writers fail. The only words there are then hold no shared data, so copying one copies
// the word and releasing one clears it, exactly as the engine would.
#pragma once

#include <cstdint>

struct TCasValue {
  uint64_t word;
};
static_assert(sizeof(TCasValue) == 8, "a CAS value is one 8-byte word");

// A CAS value travels in files and link transfers as the engine's own binary archive. The engine
// writes and reads it through stream callbacks shaped like fwrite and fread: (data, element size,
// element count, stream).
using TCasArchiveWrite = unsigned long (*)(const void *data, unsigned long size, unsigned long count, void *stream);
using TCasArchiveRead = unsigned long (*)(void *data, unsigned long size, unsigned long count, void *stream);

// The engine's calls on its value words, which only the engine may compile; each does what the
// function of the same name below says.
struct TCasValueCalls {
  void (*copy)(const TCasValue *src, TCasValue *dst);
  void (*release)(TCasValue *value);
  unsigned long (*archiveCount)(const TCasValue *value);
  bool (*archiveSave)(const TCasValue *value, TCasArchiveWrite write, void *stream);
  bool (*archiveRestore)(TCasArchiveRead read, void *stream, TCasValue *out);
  unsigned long (*textCount)(const TCasValue *value);
  bool (*textSave)(const TCasValue *value, TCasArchiveWrite write, void *stream);
  bool (*textRestore)(const char *text, unsigned long size, TCasValue *out);
};

// Installed by the engine when it starts, for the program's life; null before.
extern const TCasValueCalls *CasValueCalls;

// Makes *dst a further holder of the value in *src: one more engine reference. *dst must hold
// nothing beforehand (its old contents are overwritten, not released).
void CasValueCopy(const TCasValue *src, TCasValue *dst);
// Gives up the engine reference that *value holds and leaves it holding the engine's integer 0.
void CasValueRelease(TCasValue *value);

// Bytes of the archive of the value; 0 when the engine fails.
unsigned long CasArchiveCount(const TCasValue *value);
// Writes the archive of the value through write; false when the engine fails.
bool CasArchiveSave(const TCasValue *value, TCasArchiveWrite write, void *stream);
// Restores one value from an archive read through read. *out must hold nothing beforehand; it
// receives the new value (one engine reference), or the engine's integer 0 and false when the
// engine fails.
bool CasArchiveRestore(TCasArchiveRead read, void *stream, TCasValue *out);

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
// beforehand; it receives the value, or the engine's integer 0 and false when the text is not
// well-formed UTF-8, holds a control character outside its strings or does not parse.
bool CasTextRestore(const char *text, unsigned long size, TCasValue *out);
