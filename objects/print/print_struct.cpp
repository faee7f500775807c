// The output buffer of printing.
#include <cstdlib>

#include "objects/print/print.h"

// Keeps the text terminated and avail in step with it: strings go character by character through
// the single-character Add, which calls Grow when no place is free. If realloc fails, the old text
// stays intact.
bool TPrintStruct::Grow() {
  if (!growable && begin != nullptr) return false;
  const long used = Length();
  // The extra 1 is the terminator: 1000 used and 24 free give 2049.
  const long capacity = used + avail + 1 + PrintGrowStep;
  void *p = realloc(begin, size_t(capacity) * sizeof(wchar_t));
  if (p == nullptr) return false;
  begin = static_cast<wchar_t *>(p);
  end = begin + used;
  *end = 0;
  avail += PrintGrowStep;
  return true;
}

bool TPrintStruct::Add(wchar_t c) {
  if (avail < 1 && !Grow()) return false;
  *end++ = c;
  *end = 0;
  --avail;
  return true;
}

bool TPrintStruct::Add(const wchar_t *text) {
  if (text == nullptr || *text == 0) return true;
  // Only one blank is dropped, however many the text starts with.
  if (*text == L' ' && (Length() == 0 || uint32_t(end[-1]) < 33)) ++text;
  for (; *text != 0; ++text)
    if (!Add(*text)) return false;
  return true;
}

bool TPrintStruct::PrintIndent() {
  if ((flags & PrintLayout) == 0) return Add(L" ");
  if (!Add(L'\n')) return false;
  for (long i = 0; i < indent; ++i)
    if (!Add(L' ')) return false;
  return true;
}
