// The check of a backup archive before anything of the calculator is erased for it.
//
// A backup is a ZIP archive from outside (the user's disk, a link), so every entry is looked at
// before the store is touched: its name must be a relative path below the store whose every
// component is an acceptable object name that does not start with a dot (the store's listings
// never show such names, so the next backup would lose them; no "..", no absolute or drive path,
// no backslash, no NUL or control character, at most 512 bytes of UTF-8), it must be stored or deflated and not
// encrypted, and its declared size and the archive's total must stay under fixed caps. Extraction
// then reads at most the declared size of each entry. An archive without the calculator's
// settings file at its root is some other ZIP file, not a backup, and is refused as well: a
// restore of it would erase the calculator for files it never reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct zlib_filefunc64_def_s;

// The caps of one entry, of the whole archive and of the number of entries.
inline constexpr uint64_t kBackupEntryCap = 256ull << 20;
inline constexpr uint64_t kBackupTotalCap = 1ull << 30;
inline constexpr long kBackupMostEntries = 100000;
inline constexpr long kBackupNameBytes = 512;
// The exam state never enters a backup and is never taken from one.
inline constexpr wchar_t kExamStateFile[] = L"testmode.zqsettings";

struct TBackupEntry {
  std::wstring name;  // relative to the store, "/" between folders
  uint64_t size;      // declared uncompressed size
  bool folder;        // a folder entry (name ends with "/"): nothing to extract
};

// Why an archive is refused.
enum TBackupCheck {
  kBackupValid = 0,
  kBackupNotZip,
  kBackupBadName,
  kBackupBadEntry,  // encrypted, or a compression other than stored and deflated
  kBackupTooLarge,
  kBackupNotCalculator,  // a readable archive without the calculator's settings file at its root
};

// Whether a name (UTF-8, without terminator) is an acceptable entry path; the wide name when so.
bool BackupEntryName(const char *utf8, long bytes, std::wstring &name, bool &folder);
// Whether the name's last component is the exam state file.
bool IsExamStateEntry(const std::wstring &name);

// Checks the archive at path, read through the given file functions (null: the standard file
// functions), and lists its entries in archive order.
TBackupCheck CheckBackupArchive(const char *path, zlib_filefunc64_def_s *files, std::vector<TBackupEntry> &entries);

// Reads every checked entry (but the exam state and folders) of the archive at path (through the
// file functions as CheckBackupArchive) whole into the staging folder (a path ending with "/"), as
// the file named by the entry's index in entries, and checks it: its bytes must come to its
// declared size and its CRC must match. True when all of them are good; else the name of the first
// entry that failed is in damaged and what was staged is removed again.
bool StageBackupArchive(const char *path, zlib_filefunc64_def_s *files, const std::vector<TBackupEntry> &entries,
                        const std::string &staging, std::wstring &damaged);
// The path of an entry's file in the staging folder.
std::string StagedBackupEntry(const std::string &staging, size_t index);
// Moves the staged entries to their places below the store's root (copies one that cannot be
// moved, as from another disk); false when one could not be placed. The staging folder is removed.
bool PlaceStagedBackup(const std::vector<TBackupEntry> &entries, const std::string &staging);
// Removes what a staging folder holds, and the folder.
void ClearBackupStaging(const std::string &staging);
