// A growable wide text used while help texts are assembled.
#pragma once

#include <cstdlib>
#include <cwchar>

class CWideText {
 public:
  CWideText() = default;
  CWideText(const CWideText &) = delete;
  CWideText &operator=(const CWideText &) = delete;
  ~CWideText() { free(chars); }

  // Appends n characters; after a failed allocation nothing more is added and Take fails.
  void Add(const wchar_t *s, long n) {
    if (!ok || n <= 0) return;
    if (!Reserve(length + n + 1)) return;
    wmemcpy(chars + length, s, size_t(n));
    length += n;
    chars[length] = 0;
  }
  void Add(const wchar_t *s) {
    if (s) Add(s, long(wcslen(s)));
  }
  void Add(wchar_t c) { Add(&c, 1); }
  bool Ok() const { return ok; }
  const wchar_t *Chars() const { return chars ? chars : L""; }

  // Hands the terminated text over to the caller (an empty text too); null when memory ran short.
  wchar_t *Take() {
    if (ok && Reserve(1)) chars[length] = 0;
    wchar_t *result = ok ? chars : nullptr;
    if (!ok) free(chars);
    chars = nullptr;
    length = capacity = 0;
    return result;
  }

 private:
  bool Reserve(long needed) {
    if (needed <= capacity) return true;
    long grown = capacity ? capacity : 64;
    while (grown < needed) grown *= 2;
    auto *bigger = static_cast<wchar_t *>(realloc(chars, size_t(grown) * sizeof(wchar_t)));
    if (!bigger) {
      ok = false;
      return false;
    }
    chars = bigger;
    capacity = grown;
    return true;
  }

  wchar_t *chars = nullptr;
  long length = 0;
  long capacity = 0;
  bool ok = true;
};
