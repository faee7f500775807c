// Helpers shared by the memory-image sources.
#pragma once

#include <climits>
#include <cstdint>

#include "objects/persist/image.h"
#include "objects/core/object_internal.h"
#include "runtime/wstring_convert.h"

// Markers in bytes 0-1 of the heads that have several layouts.
inline constexpr unsigned ImageMarkerCurrent = 0xFFFE;  // lists, blocks and calls
inline constexpr unsigned ImageMarkerWide = 0xFFFF;     // strings (also earlier lists and calls)

inline unsigned ImageU16(const unsigned char *p) { return unsigned(p[0]) | unsigned(p[1]) << 8; }

inline uint32_t ImageU32(const unsigned char *p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline uint64_t ImageU64(const unsigned char *p) { return uint64_t(ImageU32(p)) | uint64_t(ImageU32(p + 4)) << 32; }

inline unsigned char *ImagePutU16(unsigned char *p, unsigned v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  return p + 2;
}

inline unsigned char *ImagePutU32(unsigned char *p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
  return p + 4;
}

inline unsigned char *ImagePutU64(unsigned char *p, uint64_t v) {
  ImagePutU32(p, uint32_t(v));
  return ImagePutU32(p + 4, uint32_t(v >> 32));
}

// Whether a reader result ends the reading of its parent: a null image, or a failure, which is
// always a shared static error (errors stored in an image read back as heap objects).
inline bool ImageStops(const TZQObj *o) { return o == nullptr || (o->IsError() && !o->IsHeap()); }

// The static error of a malformed image.
inline TZQObj *ImageInvalid() { return ZQStaticError(ERInvalidObject); }

// Where a reader stands in the tree: the nesting depth.
struct TImageLevel {
  int depth;

  TImageLevel Child() const { return {depth + 1}; }
};

// Reads one image at p (see NewFromMem2) as a child at the given level.
TZQObj *ImageRead(long &remaining, const unsigned char *&p, TImageLevel level);

// Readers of the kinds with a variable layout; each is entered with at least 4 bytes remaining.
TZQObj *ImageReadString(long &remaining, const unsigned char *&p);
TZQObj *ImageReadList(long &remaining, const unsigned char *&p, TImageLevel level);
TZQObj *ImageReadIdnt(long &remaining, const unsigned char *&p);
TZQObj *ImageReadCall(long &remaining, const unsigned char *&p, TImageLevel level);
TZQObj *ImageReadUnit(long &remaining, const unsigned char *&p, TImageLevel level);
TZQObj *ImageReadUserFunction(long &remaining, const unsigned char *&p, TImageLevel level);
TZQObj *ImageReadGen(long &remaining, const unsigned char *&p);

// Bytes and writer of the image of a CAS value object.
long ImageGenSize(const TZQObj *obj);
unsigned char *ImageWriteGen(const TZQObj *obj, unsigned char *p);

// Units of a terminated 16-bit string at p within bytes bytes, terminator included; -1 when no
// terminator lies within them.
long ImageTerminatedUnits(const unsigned char *p, long bytes);

// A text as an image stores it: its characters as UTF-16 units, a character above U+FFFF as its
// surrogate pair (which the reader joins again). Where a byte of the head counts the units (the
// parts of an identifier, a unit's text), only the characters whose units fit in it are stored.
struct TImageText {
  long chars;
  long units;
};
inline constexpr long ImageByteCountedUnits = 255;
inline TImageText ImageText(const wchar_t *text, long n, long maxUnits = LONG_MAX) {
  const long chars = Utf16FittingCharacters(text, n, maxUnits);
  return {chars, Utf16UnitCount(text, chars)};
}
// An identifier's parts of the longest length never need the cut.
static_assert(2 * ZQObjMaxIdntLength <= ImageByteCountedUnits, "an identifier's units fit its head's bytes");
