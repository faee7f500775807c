// The CAS value word's calls, passed to the engine once it has started.
#include "objects/core/cas_word.h"

#include "runtime/textconv.h"

const TCasValueCalls *CasValueCalls = nullptr;

void CasValueCopy(const TCasValue *src, TCasValue *dst) {
  if (CasValueCalls != nullptr)
    CasValueCalls->copy(src, dst);
  else
    *dst = *src;
}

void CasValueRelease(TCasValue *value) {
  if (CasValueCalls != nullptr)
    CasValueCalls->release(value);
  else
    value->word = 0;
}

unsigned long CasArchiveCount(const TCasValue *value) {
  return CasValueCalls != nullptr ? CasValueCalls->archiveCount(value) : 0;
}

bool CasArchiveSave(const TCasValue *value, TCasArchiveWrite write, void *stream) {
  return CasValueCalls != nullptr && CasValueCalls->archiveSave(value, write, stream);
}

bool CasArchiveRestore(TCasArchiveRead read, void *stream, TCasValue *out) {
  if (CasValueCalls != nullptr) return CasValueCalls->archiveRestore(read, stream, out);
  out->word = 0;
  return false;
}

unsigned long CasTextCount(const TCasValue *value) {
  return CasValueCalls != nullptr ? CasValueCalls->textCount(value) : 0;
}

bool CasTextSave(const TCasValue *value, TCasArchiveWrite write, void *stream) {
  return CasValueCalls != nullptr && CasValueCalls->textSave(value, write, stream);
}

bool CasTextRestore(const char *text, unsigned long size, TCasValue *out) {
  // The engine reads UTF-8 only: other bytes would stand in its names and print as text that
  // reads as another value.
  if (CasValueCalls != nullptr && Utf8WellFormed(text, size)) return CasValueCalls->textRestore(text, size, out);
  out->word = 0;
  return false;
}
