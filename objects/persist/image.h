// The memory image of an object tree: the flat byte form in which objects are stored in object
// files and struct files, carried in error parameters and sent over the link.
//
// The image is position-independent: an object with children is its head followed by the images
// of its children. Multi-byte fields are little-endian and unaligned, texts are 16-bit characters,
// calls of built-in rows carry the row's name (never a table index), and CAS values are embedded
// as the CAS engine's archives. The reader also accepts two earlier layouts of strings, lists and
// calls.
//
// Images come from files and other calculators, so the reader trusts no count or length in them:
// every size is checked against the bytes that remain before anything is allocated or copied. A
// truncated or malformed image gives the static ERInvalidObject, a count beyond the object limits or a
// tree nested deeper than ImageMaxDepth (calls in calls: ImageMaxCallNesting) the static ERInsufisantMemory; so does a
// real or complex whose digits, kind or exponent are not those of a value. A CAS value travels as its CAS text, which
// the reader parses and never evaluates.
#pragma once

#include "objects/core/cas_word.h"
#include "objects/core/call_nesting.h"
#include "objects/core/object.h"
#include "runtime/filestore_types.h"

// Objects nested deeper than this in an image are refused (ERInsufisantMemory), so that a hostile image
// cannot exhaust the stack of the recursive reader.
inline constexpr int ImageMaxDepth = ObjMaxDepth;
// Calls nested in calls are read without recursion, so they may nest far deeper: as deep as the
// longest entry Home takes (a sum of 100,000 terms nests once per term; Home refuses entries that
// nest deeper than this). Deeper ones are refused (ERInsufisantMemory) all the same.
inline constexpr long ImageMaxCallNesting = ObjMaxCallNesting;

// Calls of built-in rows keep row names of at most this many characters.
inline constexpr long ImageMaxRowName = 31;

// Bytes of the image of the tree (4 for a null object).
long SaveToMemSize(const TZQObj *obj);

// Writes the image of the tree at p, which must hold SaveToMemSize(obj) bytes; returns the
// address just past it.
unsigned char *SaveToMemRecurse(const TZQObj *obj, unsigned char *p);

// A malloc'ed buffer holding the image of the tree, and its size; the caller frees the buffer.
// 38 (buffer null, size 0) when memory runs out.
Errors SaveToMem(const TZQObj *obj, long *size, void **buffer);

// Images come from anywhere (object files, link transfers, dropped files), so a CAS value in one is
// its CAS text, which the reader parses and never evaluates. The CAS engine's archive reader trusts
// its bytes (a few crafted bytes crash it or make it allocate gigabytes): archives are read only
// from the calculator's own state files (below).

// Reads one object image at p: p advances past it and remaining drops by its size. Returns the
// new tree (count 0), null for a null image or fewer than 4 bytes (p then skips them; a list, call,
// unit or user function whose bytes end before a child is truncated), or a static error object: 55
// for a truncated or malformed image (an unknown or internal kind also sets remaining to 0, so that
// callers reading a sequence stop), 38 for a count beyond the limits or no memory, 45 for a call
// whose argument count its row does not take.
TZQObj *NewFromMem2(long &remaining, const unsigned char *&p);

// Writes the image of the tree as the whole stored file of that type and name. 0 when written,
// -1 when the name is refused, the file cannot be written or memory runs out.
long SaveToFile(const TZQObj *obj, TOType type, const wchar_t *name);

// ---- CAS values alone ---------------------------------------------------------------------------
// The engine's binary archive, for the calculator's own state files only: its reader trusts the
// words inside the archive. Values from anywhere else travel in memory images as CAS text.

// The archive of a CAS value in a new malloc'ed buffer, and its size. 38 when memory runs out or
// the engine gives no archive (buffer null, size 0).
Errors SaveGenToFile(const TCasValue *value, long *size, const void **buffer);
// Restores a CAS value from an archive of size bytes; the restore never reads beyond them. *out
// must hold nothing beforehand and receives the value (the engine's integer 0 on failure). 55 when
// the size is negative or the engine fails.
Errors LoadGenFromFile(long size, const void *buffer, TCasValue *out);
// The same, then *buffer advances and *size drops by the bytes the restore consumed.
Errors LoadGenFromFile(long *size, const void **buffer, TCasValue *out);

// ---- Memory streams of the CAS archive functions ------------------------------------------------

// Where archive_save_memWrite writes: the next byte and the end of the buffer.
struct TArchiveWriteCursor {
  unsigned char *next;
  unsigned char *end;
};
// Copies size x count bytes to the cursor (never beyond its end) and advances it; returns the
// bytes copied.
unsigned long archive_save_memWrite(const void *data, unsigned long size, unsigned long count, void *cursor);

// What readmemstream reads: a buffer, the read position and the limit that is never passed.
struct TReadMemStream {
  const unsigned char *data;
  unsigned long position;
  unsigned long limit;
};
// Copies at most size x count bytes from the stream's position, never beyond its limit, and
// advances the position; the part of data that could not be read is zero-filled, so that a short
// archive never leaves the engine reading uninitialised bytes. Returns the whole elements read.
unsigned long readmemstream(void *data, unsigned long size, unsigned long count, void *stream);
