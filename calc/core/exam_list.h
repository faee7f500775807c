// The stored exam configurations: one ".zqexammode" file per configuration, named by it, held in
// memory in a fixed order: the default configuration first, then the others by name ignoring case
// (whatever order the file system lists them in, so that a save and a reload keep the list).
#pragma once

#include <memory>
#include <vector>

#include "calc/core/test_mode.h"
#include "runtime/resfile.h"

// The string of the default configuration's name.
inline constexpr TStringID kDefaultExamNameId = 0x50;

class CExamList {
 public:
  // Empties the list and reads every configuration file whose record is whole (names of 32
  // characters or more, short files and failing checksums are skipped) in name order, then
  // MakeDefault.
  void Load();
  // Writes every configuration back (checksums renewed), then MakeDefault.
  void Save();
  // Moves the configuration named like the default to index 0 (the others keep their order), or
  // creates it there (and its file).
  void MakeDefault();
  // Deletes a configuration's file and entry; an index out of range is ignored.
  void deleteFile(long index);
  // Frees one entry; the later ones move down.
  void removeItem(long index);
  // Adds a copy of record at its place in name order after the default; its index.
  long Append(const CTestMode &record);
  // The index of the configuration of exactly that name, or -1.
  long Find(const wchar_t *name) const;

  long count() const { return long(items.size()); }
  CTestMode *at(long index) { return index >= 0 && index < count() ? items[size_t(index)].get() : nullptr; }

 private:
  std::vector<std::unique_ptr<CTestMode>> items;
};

// The default configuration's name in the current language (its English name when the language
// files are missing).
const wchar_t *DefaultExamName();
// Whether text equals, ignoring case, the string of id in the current language or in any of the
// languages 1 to 7.
bool MatchSIDString(TStringID id, const wchar_t *text);
// Reads the bytes of a configuration file of that base name into out: the record is upgraded and
// checked. False, out unspecified, for a name of 32 characters or more, a size other than the
// record's, or failing checksums.
bool ReadExamConfiguration(const uint8_t *bytes, long size, const wchar_t *name, CTestMode *out);
// Writes a configuration's record to its file; false when the write failed.
bool SaveExamConfiguration(const CTestMode &record);
