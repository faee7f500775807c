// Text for the automated test system, collected in a growing malloc'ed wide buffer.
#include <cstdlib>
#include <cwchar>

#include "ui/windows/window.h"

namespace {

// Sizes are in characters, and wanted must exceed length because the terminator is written at
// buffer[length]. On failure the old buffer and capacity stay valid.
bool Grow(wchar_t*& buffer, long& capacity, long wanted, long length) {
  auto* grown = static_cast<wchar_t*>(std::realloc(buffer, wanted * sizeof(wchar_t)));
  if (!grown) return false;
  buffer = grown;
  capacity = wanted;
  buffer[length] = 0;
  return true;
}

}  // namespace

bool Cwindow::DoGetTestSystemText(wchar_t*& buffer, long& length, long& capacity, long arg) {
  if (testTextHook) return testTextHook(this, buffer, length, capacity, arg);
  return GetTestSystemText(buffer, length, capacity, arg);
}

bool Cwindow::AddToMallocedString(const wchar_t* s, wchar_t*& buffer, long& length, long& capacity) {
  long n = s ? long(std::wcslen(s)) : 0;
  if (n == 0) return true;
  // A null buffer resets both counts, so the caller need not initialise them.
  if (!buffer) length = capacity = 0;
  if (capacity - length <= n + 2) {
    // Growing beyond the need saves later reallocs: 5 characters into an empty buffer ask for 13.
    long wanted = n < 1024 ? 2 * n + 2 * capacity + 3 : 2 * n + capacity + 2;
    if (!Grow(buffer, capacity, wanted, length)) return false;
  }
  std::wmemcpy(buffer + length, s, n);
  length += n;
  buffer[length] = 0;
  return true;
}

bool Cwindow::AddToMallocedString(wchar_t c, wchar_t*& buffer, long& length, long& capacity) {
  if (!buffer) length = capacity = 0;
  // A new buffer gets 5 characters; after two are stored only 3 remain, so the third grows it to
  // 15.
  if (capacity - length < 4 && !Grow(buffer, capacity, 2 * capacity + 5, length)) return false;
  buffer[length++] = c;
  buffer[length] = 0;
  return true;
}

// Reserves room without changing length. Even n = 0 on a null buffer allocates one character,
// giving an empty terminated string.
bool Cwindow::AddToMallocedString(long n, wchar_t*& buffer, long& length, long& capacity) {
  if (n < 0) return false;
  if (!buffer) length = capacity = 0;
  if (capacity - length <= n + 1) {
    long wanted = n <= 1024 ? 2 * (capacity + n) + 1 : capacity + 2 * n;
    if (!Grow(buffer, capacity, wanted, length)) return false;
  }
  return true;
}
