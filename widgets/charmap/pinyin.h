// The Pinyin tables of the character chooser: one entry per syllable and tone with the characters
// read that way, and one index record per syllable. The tables are generated at build time
// (tools/gen_pinyin.py); the chooser takes any table of this form.
#pragma once

#include <cstdint>

struct TPinyinEntry {
  const wchar_t* name;   // the syllable and its tone digit, "ai3"
  const wchar_t* chars;  // the characters of that reading
};

struct TPinyinIndex {
  uint16_t first;    // the syllable's first entry
  uint8_t tones[5];  // 1 when tone 1 to 5 exists
  uint8_t zero;
};
static_assert(sizeof(TPinyinIndex) == 8, "an index record is eight bytes");

struct TPinyinTable {
  const TPinyinEntry* entries;
  long entryCount;
  const TPinyinIndex* index;
  long indexCount;

  // The entry of syllable s with tone (1 to 5); -1 when the syllable has no such tone.
  long Entry(long s, long tone) const;
  // The first syllable whose letters begin with prefix; -1 when none does.
  long FindSyllable(const wchar_t* prefix) const;
};

extern const TPinyinTable PinyinTable;
