/*
 * Looks up readings in tables where a syllable's entries lie together, from its index record's
 * first up to the next record's first.
 */
#include "widgets/charmap/pinyin.h"

#include <cwchar>

long TPinyinTable::Entry(long s, long tone) const {
  if (s < 0 || s >= indexCount || tone < 1 || tone > 5 || !index[s].tones[tone - 1]) return -1;
  for (long e = index[s].first; e < entryCount && (s + 1 >= indexCount || e < index[s + 1].first); ++e) {
    const wchar_t* name = entries[e].name;
    const size_t n = wcslen(name);
    // Names end in the tone digit, so tone 3 matches "ai3".
    if (n > 0 && name[n - 1] == wchar_t(L'0' + tone)) return e;
  }
  return -1;
}

long TPinyinTable::FindSyllable(const wchar_t* prefix) const {
  if (!prefix) return -1;
  const size_t n = wcslen(prefix);
  for (long s = 0; s < indexCount; ++s)
    if (wcsncmp(entries[index[s].first].name, prefix, n) == 0) return s;
  return -1;
}
