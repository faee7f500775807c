/*
 * Decides whether a text may name an object file or a new variable, and converts a note just read
 * from disk into its memory form. The variable rule builds on the file rule, so a name refused for
 * files is refused for variables too. The note conversion takes over the buffer in the note and
 * leaves the note with a new one, or empty when memory runs out.
 */
#include "kit/core/name_rules.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include "kit/core/app_types.h"
#include "objects/core/vardef.h"
#include "runtime/identifier.h"
#include "runtime/wstring_convert.h"

namespace {

bool IsControl(wchar_t c) { return c < 0x20 || c == 0x7F; }

// Folds A to Z only, so the result does not depend on the locale.
wchar_t Lower(wchar_t c) { return c >= L'A' && c <= L'Z' ? wchar_t(c - L'A' + L'a') : c; }

// The length of the reserved device word at the start of the name, 0 when none.
long ReservedWord(const wchar_t *name) {
  static const wchar_t *const Words[] = {L"con", L"prn", L"aux", L"nul", L"com", L"lpt"};
  for (const wchar_t *w : Words) {
    long i = 0;
    while (i < 3 && name[i] != 0 && Lower(name[i]) == w[i]) ++i;
    if (i < 3) continue;
    // Three characters have matched, so name[3] can be read. COM7 gives 4, while com and comet
    // give 0 and are not reserved.
    if (w[0] == L'c' && w[1] == L'o' && w[2] == L'm') return iswdigit(wint_t(name[3])) ? 4 : 0;
    if (w[0] == L'l') return iswdigit(wint_t(name[3])) ? 4 : 0;
    return 3;
  }
  return 0;
}

}  // namespace

bool IsFileNameInvalid(const wchar_t *name) {
  if (name == nullptr || *name == 0) return true;
  const long reserved = ReservedWord(name);
  if (reserved > 0) {
    // The name nul ends here; nullify passes, as its fourth character is neither the end nor a
    // dot.
    if (name[reserved] == 0) return true;
    const bool isCon = Lower(name[0]) == L'c' && Lower(name[1]) == L'o' && Lower(name[2]) == L'n';
    if (name[reserved] == L'.' && !isCon) return true;
  }
  if (IsControl(name[0]) || name[0] == L' ' || name[0] == L'.') return true;
  long n = 0;
  for (const wchar_t *c = name; *c != 0; ++c, ++n)
    if (IsControl(*c) || wcschr(L"\"*/:<>?\\^|", *c) != nullptr) return true;
  return n > 31;
}

bool IsValidIdentifier(const wchar_t *name) {
  if (name == nullptr || FindBuildInAll(name) != nullptr) return false;
  const long n = long(wcslen(name));
  const bool single = n == 1 && (name[0] == L'π' || name[0] == 0xE003);
  if (!single && (n < 1 || n > 31 || FindEndOfValidIdentifier(name, 0) != n)) return false;
  return !IsFileNameInvalid(name);
}

bool SanitizeNote(CNote &note) {
  unsigned char *bytes = reinterpret_cast<unsigned char *>(note.text);
  const long size = long(note.size);
  if (size <= 1 || bytes == nullptr) {
    free(note.text);
    note.text = static_cast<wchar_t *>(calloc(1, sizeof(wchar_t)));
    note.size = note.text != nullptr ? long(sizeof(wchar_t)) : 0;
    return note.text != nullptr;
  }
  long units = size / 2;
  long length = -1;
  for (long i = 0; i < units; ++i)
    if (bytes[2 * i] == 0 && bytes[2 * i + 1] == 0) {
      length = i;
      break;
    }
  long diskSize = size;
  if (length < 0) {
    // No terminator: the last whole unit of the (size + 2) rounded down to even becomes it.
    diskSize = (size + 2) & ~1L;
    // Size 5 gives 6: the odd fifth byte is overwritten and two units of text remain. Size 6 gives
    // 8, with the new terminator after three units.
    unsigned char *grown = static_cast<unsigned char *>(realloc(bytes, size_t(diskSize)));
    if (grown == nullptr) {
      free(bytes);
      note = {0, nullptr, 0};
      return false;
    }
    bytes = grown;
    length = diskSize / 2 - 1;
    bytes[diskSize - 2] = 0;
    bytes[diskSize - 1] = 0;
  }
  const long textBytes = 2 * (length + 1);
  // Twelve bytes with two units of text and a terminator leave 6 extra bytes; a text terminated
  // above leaves 0.
  const long extra = diskSize - textBytes;
  // Room for length + 1 characters is enough, since joining surrogate pairs can only shorten the
  // text.
  unsigned char *out = static_cast<unsigned char *>(malloc(sizeof(wchar_t) * size_t(length + 1) + size_t(extra)));
  if (out == nullptr) {
    free(bytes);
    note = {0, nullptr, 0};
    return false;
  }
  // A surrogate pair of the file is one character, as the note writes it back (CNote::GetNoteDisk).
  wchar_t *text = reinterpret_cast<wchar_t *>(out);
  const long characters = utf16towchar_t(text, bytes, length);
  text[characters] = 0;
  memcpy(out + sizeof(wchar_t) * size_t(characters + 1), bytes + textBytes, size_t(extra));
  free(bytes);
  note.text = text;
  note.size = long(sizeof(wchar_t)) * (characters + 1) + extra;
  return true;
}
