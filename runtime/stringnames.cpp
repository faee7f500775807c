// Lookups in the named string table, by name and by id.
#include "runtime/stringnames.h"

#include <cwchar>

namespace {

constexpr TStringID kIndexBits = 9;
constexpr TStringID kIndexMask = (TStringID{1} << kIndexBits) - 1;

// Position in StringKeys of the first key of a section.
long FirstKeyOf(long section) {
  long first = 0;
  for (long s = 0; s < section; ++s) first += StringSections[s].keyCount;
  return first;
}

// Length of the section's name when text begins with it immediately followed by "_", else 0.
long SectionPrefix(const TStringSection &section, const wchar_t *text) {
  long n = 0;
  while (section.name[n] != 0) {
    if (text[n] != section.name[n]) return 0;
    ++n;
  }
  return text[n] == L'_' ? n : 0;
}

}  // namespace

bool StringIdFromName(const wchar_t *name, TStringID *id) {
  if (name == nullptr) return false;
  long first = 0;
  for (long s = 0; s < StringSectionCount; ++s) {
    const TStringSection &section = StringSections[s];
    const long n = SectionPrefix(section, name);
    if (n > 0) {
      const wchar_t *key = name + n + 1;
      for (long p = section.keyCount - 1; p >= 0; --p) {
        const wchar_t *candidate = StringKeys[first + p];
        if (candidate != nullptr && std::wcscmp(candidate, key) == 0) {
          *id = (TStringID{section.block} << kIndexBits) + static_cast<TStringID>(p);
          return true;
        }
      }
      return false;
    }
    first += section.keyCount;
  }
  return false;
}

const TStringSection *StringSectionFromId(TStringID id) {
  const TStringID block = id >> kIndexBits;
  return block < static_cast<TStringID>(StringSectionCount) ? &StringSections[block] : nullptr;
}

const wchar_t *StringKeyFromId(TStringID id) {
  const TStringSection *section = StringSectionFromId(id);
  if (section == nullptr) return nullptr;
  const long index = static_cast<long>(id & kIndexMask);
  if (index >= section->keyCount) return nullptr;
  return StringKeys[FirstKeyOf(section - StringSections) + index];
}

bool StringNameFromId(TStringID id, wchar_t *out, long capacity) {
  if (out == nullptr || capacity <= 0) return false;
  out[0] = 0;
  const wchar_t *key = StringKeyFromId(id);
  if (key == nullptr) return false;
  const wchar_t *section = StringSectionFromId(id)->name;
  const size_t sectionLength = std::wcslen(section);
  const size_t keyLength = std::wcslen(key);
  if (sectionLength + 1 + keyLength + 1 > static_cast<size_t>(capacity)) return false;
  std::wmemcpy(out, section, sectionLength);
  out[sectionLength] = L'_';
  std::wmemcpy(out + sectionLength + 1, key, keyLength + 1);
  return true;
}
