// Notes in memory and on disk: the text as 32-bit characters in memory, as UTF-16 units on disk,
// the extra data unchanged after it.
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "kit/core/app_types.h"
#include "objects/persist/persist.h"
#include "runtime/wstring_convert.h"

namespace {

// The text's length and the bytes of extra data after it, bounded by the note's size.
void Measure(const CNote &note, long &length, long &extra) {
  length = 0;
  extra = 0;
  if (note.text == nullptr || note.size < long(sizeof(wchar_t))) return;
  const long chars = long(note.size / long(sizeof(wchar_t)));
  while (length < chars && note.text[length] != 0) ++length;
  if (length == chars) {  // no terminator within the size: text only
    length = chars - 1;
    return;
  }
  extra = long(note.size) - long(sizeof(wchar_t)) * (length + 1);
}

}  // namespace

long CNote::TextLength() const {
  long length, extra;
  Measure(*this, length, extra);
  return length;
}

void CNote::GetNoteDisk(unsigned char **blob, long *diskSize) const {
  *blob = nullptr;
  *diskSize = 0;
  long length, extra;
  Measure(*this, length, extra);
  if (length == 0 && extra == 0) return;
  const long n = 2 * (Utf16UnitCount(text, length) + 1) + extra;
  unsigned char *out = static_cast<unsigned char *>(malloc(size_t(n)));
  if (out == nullptr) return;
  unsigned char *p = wchar_ttoutf16(out, text, length);
  p[0] = p[1] = 0;
  memcpy(p + 2, reinterpret_cast<const unsigned char *>(text + length + 1), size_t(extra));
  *blob = out;
  *diskSize = n;
}

bool CNote::GetNoteDisk(unsigned char *&cursor, long room) const {
  unsigned char *blob;
  long n;
  GetNoteDisk(&blob, &n);
  const long copied = n <= room ? n : (room & ~1L);
  if (copied > 0) memcpy(cursor, blob, size_t(copied));
  free(blob);
  cursor += room;
  return n <= room;
}

void CNote::UnloadNote(const wchar_t *name) {
  if (changed) {
    unsigned char *blob;
    long n;
    GetNoteDisk(&blob, &n);
    if (n > 0) SaveStruct(OT_Note, name, blob, n);
    free(blob);
  }
  FreeText();
  changed = 0;
}

void CNote::FreeText() {
  free(text);
  text = nullptr;
}

bool CNote::SetText(const wchar_t *newText) {
  const size_t n = newText != nullptr ? wcslen(newText) : 0;
  wchar_t *copy = static_cast<wchar_t *>(malloc(sizeof(wchar_t) * (n + 1)));
  if (copy == nullptr) return false;
  if (n > 0) wmemcpy(copy, newText, n);
  copy[n] = 0;
  free(text);
  text = copy;
  size = int64_t(sizeof(wchar_t) * (n + 1));
  changed = 1;
  return true;
}
