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

namespace {

// Whether the engine reads the text as text: well-formed UTF-8 (other bytes would stand in its
// names) with no control character but tab and line ends outside its strings (the engine makes
// names and strings of them that print as text that reads as another value). A quote within a
// string is doubled, which leaves the string and enters it again.
bool EngineReadsAsText(const char *text, unsigned long size) {
  if (!Utf8WellFormed(text, size)) return false;
  bool inString = false;
  for (unsigned long k = 0; k < size; ++k) {
    const unsigned char c = static_cast<unsigned char>(text[k]);
    if (c == '"') inString = !inString;
    if (!inString && (c < 0x20 || c == 0x7F) && c != '\t' && c != '\n' && c != '\r') return false;
  }
  return true;
}

}  // namespace

bool CasTextRestore(const char *text, unsigned long size, TCasValue *out) {
  if (CasValueCalls != nullptr && EngineReadsAsText(text, size)) return CasValueCalls->textRestore(text, size, out);
  out->word = 0;
  return false;
}
