#include "calc/core/backup_archive.h"

#include <minizip/unzip.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "calc/core/state_files.h"
#include "runtime/filestore_path.h"
#include "runtime/filestore_string.h"
#include "runtime/textconv.h"

namespace {

// ZIP general-purpose flag of an encrypted entry, and the two compression methods taken.
constexpr unsigned long kEncryptedFlag = 0x1;
constexpr unsigned long kStored = 0, kDeflated = 8;
constexpr long kChunk = 64 * 1024;

struct TZipCloser {
  void operator()(void *zip) const { unzClose(zip); }
};
using TZip = std::unique_ptr<void, TZipCloser>;

TZip Open(const char *path, zlib_filefunc64_def *files) {
  return TZip(files != nullptr ? unzOpen2_64(path, files) : unzOpen64(path));
}

bool ControlCharacter(wchar_t c) { return c < 0x20 || c == 0x7F; }

// The disk path of an entry: the store's folder of its folder part, then its file name.
std::string DiskPath(const std::wstring &name) {
  const size_t slash = name.rfind(L'/');
  const std::wstring folder = slash == std::wstring::npos ? L"" : name.substr(0, slash + 1);
  const std::wstring file = slash == std::wstring::npos ? name : name.substr(slash + 1);
  CZQListString path;
  if (!GetThePath(path, OT_CalcFile, folder.c_str(), file.c_str()) || path.buffer == nullptr) return {};
  char *utf8 = UnicodeToUtf8(path.buffer);
  std::string result = utf8 != nullptr ? utf8 : "";
  free(utf8);
  free(path.buffer);
  return result;
}

// Copies the current entry to out, at most size bytes; false when it holds more or a read fails.
bool CopyEntry(unzFile zip, FILE *out, uint64_t size) {
  std::unique_ptr<char[]> buffer(new char[kChunk]);
  uint64_t copied = 0;
  for (;;) {
    const int n = unzReadCurrentFile(zip, buffer.get(), unsigned(kChunk));
    if (n < 0) return false;
    if (n == 0) return copied == size;
    copied += uint64_t(n);
    if (copied > size || std::fwrite(buffer.get(), 1, size_t(n), out) != size_t(n)) return false;
  }
}

// Whether the entry is a file the restore places (folders come with their files' paths, and the
// exam state is never taken from a backup).
bool Placed(const TBackupEntry &entry) { return !entry.folder && !IsExamStateEntry(entry.name); }

// Reads the current entry whole into the file at path and checks it: all its bytes, no more than
// its declared size, and the CRC that closing the entry compares.
bool Stage(unzFile zip, const TBackupEntry &entry, const std::string &path) {
  if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
  FILE *out = std::fopen(path.c_str(), "wb");
  bool ok = out != nullptr && CopyEntry(zip, out, entry.size);
  if (out != nullptr) ok = std::fclose(out) == 0 && ok;
  ok = unzCloseCurrentFile(zip) == UNZ_OK && ok;
  return ok;
}

// Copies the file at from to to, for a store on another disk than the staging folder.
bool CopyFile(const std::string &from, const std::string &to) {
  FILE *in = std::fopen(from.c_str(), "rb");
  if (in == nullptr) return false;
  FILE *out = std::fopen(to.c_str(), "wb");
  bool ok = out != nullptr;
  std::unique_ptr<char[]> buffer(new char[kChunk]);
  for (size_t n; ok && (n = std::fread(buffer.get(), 1, size_t(kChunk), in)) > 0;)
    ok = std::fwrite(buffer.get(), 1, n, out) == n;
  ok = !std::ferror(in) && ok;
  std::fclose(in);
  if (out != nullptr) ok = std::fclose(out) == 0 && ok;
  return ok;
}

}  // namespace

bool BackupEntryName(const char *utf8, long bytes, std::wstring &name, bool &folder) {
  if (utf8 == nullptr || bytes <= 0 || bytes > kBackupNameBytes) return false;
  for (long i = 0; i < bytes; ++i)
    if (utf8[i] == 0) return false;
  const std::string text(utf8, size_t(bytes));
  const long length = Utf8ToUnicode(text.c_str(), nullptr, bytes);
  std::wstring wide(size_t(length) + 1, L'\0');
  Utf8ToUnicode(text.c_str(), wide.data(), bytes);
  wide.resize(size_t(length));
  // A name that does not decode whole is refused rather than cut.
  char *back = UnicodeToUtf8(wide.c_str());
  const bool whole = back != nullptr && text == back;
  free(back);
  if (!whole) return false;
  for (wchar_t c : wide)
    if (ControlCharacter(c) || c == L'\\' || c == L':') return false;
  folder = wide.back() == L'/';
  if (folder) wide.pop_back();
  if (wide.empty() || wide.front() == L'/') return false;
  for (size_t start = 0; start <= wide.size();) {
    size_t end = wide.find(L'/', start);
    if (end == std::wstring::npos) end = wide.size();
    const std::wstring component = wide.substr(start, end - start);
    // The store never lists a name that starts with a dot, so a backup taken after restoring
    // such an entry would drop it: the archive is refused instead.
    if (!IsValidObjectName(component.c_str()) || component.front() == L'.') return false;
    start = end + 1;
  }
  name = wide;
  return true;
}

bool IsExamStateEntry(const std::wstring &name) {
  const size_t slash = name.rfind(L'/');
  return name.compare(slash == std::wstring::npos ? 0 : slash + 1, std::wstring::npos, kExamStateFile) == 0;
}

TBackupCheck CheckBackupArchive(const char *path, zlib_filefunc64_def_s *files, std::vector<TBackupEntry> &entries) {
  entries.clear();
  TZip zip = Open(path, files);
  if (!zip) return kBackupNotZip;
  unz_global_info64 global{};
  if (unzGetGlobalInfo64(zip.get(), &global) != UNZ_OK) return kBackupNotZip;
  if (global.number_entry > uint64_t(kBackupMostEntries)) return kBackupTooLarge;
  uint64_t total = 0;
  bool settings = false;
  for (int at = unzGoToFirstFile(zip.get()); at != UNZ_END_OF_LIST_OF_FILE; at = unzGoToNextFile(zip.get())) {
    if (at != UNZ_OK) return kBackupNotZip;
    if (long(entries.size()) >= kBackupMostEntries) return kBackupTooLarge;
    unz_file_info64 info{};
    char name[kBackupNameBytes + 1] = {};
    if (unzGetCurrentFileInfo64(zip.get(), &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
      return kBackupNotZip;
    TBackupEntry entry{};
    if (info.size_filename > uLong(kBackupNameBytes) ||
        !BackupEntryName(name, long(info.size_filename), entry.name, entry.folder))
      return kBackupBadName;
    if ((info.flag & kEncryptedFlag) || (info.compression_method != kStored && info.compression_method != kDeflated))
      return kBackupBadEntry;
    entry.size = info.uncompressed_size;
    if (entry.size > kBackupEntryCap) return kBackupTooLarge;
    total += entry.size;
    if (total > kBackupTotalCap) return kBackupTooLarge;
    settings = settings || (!entry.folder && entry.name == CalcSettingsFileName);
    entries.push_back(std::move(entry));
  }
  return settings ? kBackupValid : kBackupNotCalculator;
}

bool StageBackupArchive(const char *path, zlib_filefunc64_def_s *files, const std::vector<TBackupEntry> &entries,
                        const std::string &staging, std::wstring &damaged) {
  damaged.clear();
  ClearBackupStaging(staging);
  TZip zip = Open(path, files);
  bool ok = zip && mkdir(staging.c_str(), 0700) == 0;
  size_t index = 0;
  int at = ok ? unzGoToFirstFile(zip.get()) : UNZ_END_OF_LIST_OF_FILE;
  for (; ok && at == UNZ_OK && index < entries.size(); at = unzGoToNextFile(zip.get()), ++index) {
    if (!Placed(entries[index])) continue;
    if (!Stage(zip.get(), entries[index], StagedBackupEntry(staging, index))) {
      damaged = entries[index].name;
      ok = false;
    }
  }
  // An archive whose list of entries ends early is as damaged as its first missing entry.
  if (ok && index < entries.size()) {
    damaged = entries[index].name;
    ok = false;
  }
  if (!ok) ClearBackupStaging(staging);
  return ok;
}

bool PlaceStagedBackup(const std::vector<TBackupEntry> &entries, const std::string &staging) {
  bool ok = true;
  for (size_t index = 0; index < entries.size(); ++index) {
    const TBackupEntry &entry = entries[index];
    if (!Placed(entry)) continue;
    const std::string from = StagedBackupEntry(staging, index);
    const std::string to = MakeFilePathExist(entry.name.c_str()) ? DiskPath(entry.name) : std::string();
    if (to.empty() || (std::rename(from.c_str(), to.c_str()) != 0 && !CopyFile(from, to))) ok = false;
  }
  ClearBackupStaging(staging);
  return ok;
}

std::string StagedBackupEntry(const std::string &staging, size_t index) { return staging + std::to_string(index); }

void ClearBackupStaging(const std::string &staging) {
  // The folder holds files only, named by the entries' indices.
  if (DIR *folder = opendir(staging.c_str())) {
    while (const dirent *file = readdir(folder))
      if (file->d_name[0] != '.') std::remove((staging + file->d_name).c_str());
    closedir(folder);
  }
  rmdir(staging.c_str());
}
