// Textual names of the localized strings.
//
// Every string id (block * 512 + index) can also be written as a name: the name of the section
// that holds its block, "_" and the key of the string in that section, as in Main_CANCEL (id 2).
// Section s holds block s. Keys are case-sensitive and unique within their section; an index
// whose key is null has no name and is reached by id only.
#pragma once

#include <cstdint>

using TStringID = uint32_t;

struct TStringSection {
  wchar_t name[32];   // at most 31 characters
  uint16_t block;     // the block of the section's strings; equal to the section's position
  uint16_t keyCount;  // keys of the section in StringKeys, the key of index 0 first
};

inline constexpr long StringSectionCount = 40;
inline constexpr long StringKeyCount = 3603;

extern const TStringSection StringSections[StringSectionCount];
// The keys of all sections, one section after the other in table order; null where an index has
// no key.
extern const wchar_t *const StringKeys[StringKeyCount];

// The id named by section, "_" and key. False, and *id untouched, when the text is null, no
// section matches its beginning, or the rest is not a key of that section.
bool StringIdFromName(const wchar_t *name, TStringID *id);

// The key of an id in its section, or null when the id has none (an index without a key, a block
// beyond the table, or a language carried in bits 24 to 31).
const wchar_t *StringKeyFromId(TStringID id);

// The section of an id's block, or null when the block is beyond the table.
const TStringSection *StringSectionFromId(TStringID id);

// Writes the full name of an id (section, "_" and key) into out, capacity counting the
// terminator. False, with out empty when capacity allows, when the id has no key or the name does
// not fit.
bool StringNameFromId(TStringID id, wchar_t *out, long capacity);
