#include "runtime/filestore_path.h"

namespace {

bool IsControl(wchar_t c) { return (c >= 0 && c < 0x20) || c == 0x7F; }

// The component [begin, end) of a path.
bool IsValidComponent(const wchar_t *begin, const wchar_t *end) {
  long n = long(end - begin);
  if (n == 0) return false;
  if (n == 1 && begin[0] == L'.') return false;
  if (n == 2 && begin[0] == L'.' && begin[1] == L'.') return false;
  for (const wchar_t *p = begin; p < end; ++p)
    if (*p == L'/' || *p == L'\\' || IsControl(*p)) return false;
  return true;
}

}  // namespace

bool IsValidObjectName(const wchar_t *name) {
  if (name == nullptr) return false;
  const wchar_t *end = name;
  while (*end) ++end;
  return IsValidComponent(name, end);
}

bool IsValidSubfolder(const wchar_t *subfolder) {
  if (subfolder == nullptr) return true;
  const wchar_t *begin = subfolder;
  while (*begin) {
    const wchar_t *end = begin;
    while (*end && *end != L'/') ++end;
    if (!IsValidComponent(begin, end)) return false;
    begin = *end ? end + 1 : end;
  }
  return true;
}
