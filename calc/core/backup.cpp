// Backups written through a temporary archive that replaces the old one only when complete, and
// restores that erase nothing until the whole archive has been checked.
#include "calc/core/backup.h"

#include <minizip/zip.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "kit/core/name_rules.h"
#include "calc/core/backup_archive.h"
#include "calc/core/calc.h"
#include "calc/core/state_files.h"
#include "objects/core/object.h"
#include "runtime/filestore_list.h"
#include "runtime/filestore_path.h"
#include "runtime/textconv.h"

namespace {

// Packs the calculator's file store into ZIP archives, reads them back, and lists, adopts and
// deletes them. A backup saves the live state, walks the store into one flat list of files and
// packs that list. A restore runs in strict stages: check the archive's directory, unpack into a
// staging folder, set the exam state aside, reset, place the files, write the exam state back,
// reboot. Failures up to and including the unpacking return before the reset.
constexpr long kShortestBackup = 1024;
constexpr int kLevel = 6;
// Bit 11 of a ZIP entry's general-purpose flags, which tells readers that the entry's name is
// UTF-8.
constexpr unsigned long kUtf8NamesFlag = 0x800;
constexpr size_t kChunk = 64 * 1024;
constexpr long kFirstZipYear = 1980, kLastZipYear = 2107;
// The folder of the backups folder that holds a restore's entries while they are checked; the
// backups' listing takes only archives, so it never shows.
constexpr wchar_t kRestoreStaging[] = L".restoring/";

// A failed conversion gives an empty string; the converter's buffer is freed here, so callers own
// nothing.
std::string Utf8(const std::wstring &text) {
  char *bytes = UnicodeToUtf8(text.c_str());
  std::string result = bytes != nullptr ? bytes : "";
  free(bytes);
  return result;
}

// The archive path of a backup name.
std::string ArchivePath(const wchar_t *name) { return Utf8(std::wstring(GetBackupPath()) + name + L".zip"); }

struct TStoreFile {
  std::wstring entry;  // relative to the store, "/" between folders
  std::string disk;
};

// State of one folder's listing: files is shared by the whole walk, while folders and relative
// belong to this level.
struct TWalk {
  std::vector<TStoreFile> *files;
  std::vector<std::wstring> folders;
  std::wstring relative;
};

bool Collect(const wchar_t *folderPath, const wchar_t *name, void *context, long &, bool isFolder, long) {
  TWalk &walk = *static_cast<TWalk *>(context);
  // Tested before the folder check and on the bare name, so anything with this name is left out at
  // every depth.
  if (std::wstring(name) == kExamStateFile) return false;
  if (isFolder) {
    // The trailing slash lets relative serve as a plain prefix: folder A gives "A/", and its file
    // b becomes "A/b".
    walk.folders.push_back(walk.relative + name + L"/");
    return false;
  }
  std::wstring entry = walk.relative + name;
  // BackupEntryName refuses a name with a backslash, and one refused name makes the whole archive
  // unrestorable.
  for (wchar_t &c : entry)
    if (c == L'\\') c = L'/';
  walk.files->push_back({entry, Utf8(std::wstring(folderPath) + L"/" + name)});
  return false;
}

// Every file of the store but the exam state, folders first listed then walked.
void CollectStore(const std::wstring &relative, std::vector<TStoreFile> &files) {
  TWalk walk{&files, {}, relative};
  GetObjectDirList(relative.c_str(), L"*", Collect, &walk, false);
  for (const std::wstring &folder : walk.folders) CollectStore(folder, files);
}

// The entry's date and time: the file's last change in local time. A ZIP entry keeps a date from
// 1980 to 2107; an unknown time or one outside those years becomes 1 January 1980.
zip_fileinfo EntryInfo(const std::string &disk) {
  zip_fileinfo info{};
  // The month counts from 0, so the zeroed field already means January; the day counts from 1 and
  // has to be set.
  info.tmz_date.tm_mday = 1;
  info.tmz_date.tm_year = uInt(kFirstZipYear);
  struct stat status {};
  if (stat(disk.c_str(), &status) != 0) return info;
  std::tm local{};
  const time_t changed = status.st_mtime;
  // tm_year counts from 1900: a file of 2024 arrives as 124 and passes, while 75 means 1975 and
  // keeps the default date.
  if (localtime_r(&changed, &local) == nullptr || local.tm_year + 1900 < kFirstZipYear ||
      local.tm_year + 1900 > kLastZipYear)
    return info;
  info.tmz_date = {uInt(local.tm_sec),  uInt(local.tm_min), uInt(local.tm_hour),
                   uInt(local.tm_mday), uInt(local.tm_mon), uInt(local.tm_year + 1900)};
  return info;
}

bool AddFile(zipFile zip, const TStoreFile &file) {
  FILE *in = std::fopen(file.disk.c_str(), "rb");
  if (in == nullptr) return false;
  zip_fileinfo info = EntryInfo(file.disk);
  // Negative window bits select raw deflate without a zlib header, as ZIP requires; the final 1
  // turns on ZIP64 for very large files.
  bool ok = zipOpenNewFileInZip4_64(zip, Utf8(file.entry).c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                    kLevel, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
                                    kUtf8NamesFlag, 1) == ZIP_OK;
  std::vector<char> buffer(kChunk);
  for (size_t n; ok && (n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0;)
    ok = zipWriteInFileInZip(zip, buffer.data(), unsigned(n)) == ZIP_OK;
  // fread returns 0 both at the end of the file and on an error; only ferror tells a complete copy
  // from a cut one.
  ok = !std::ferror(in) && ok;
  std::fclose(in);
  // The close comes first in the condition so that it runs even after a failed write.
  return zipCloseFileInZip(zip) == ZIP_OK && ok;
}

bool WriteArchive(const std::string &path, const std::vector<TStoreFile> &files) {
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (zip == nullptr) return false;
  bool ok = true;
  for (const TStoreFile &file : files)
    if (ok) ok = AddFile(zip, file);
  // zipClose writes the central directory and frees the handle, so it runs on failure too, and its
  // own failure spoils the archive.
  return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// The bytes of the exam state file, which a restore keeps; empty when there is none.
std::vector<unsigned char> ReadExamState(std::string &path) {
  CZQListString p;
  std::vector<unsigned char> bytes;
  if (!GetThePath(p, OT_CalcFile, L"", kExamStateFile) || p.buffer == nullptr) return bytes;
  // Set even when the file does not exist; the caller writes to this path only if bytes were read.
  path = Utf8(p.buffer);
  free(p.buffer);
  if (FILE *in = std::fopen(path.c_str(), "rb")) {
    unsigned char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(in);
  }
  return bytes;
}

struct TBackupFile {
  std::wstring name;
  long size;
};

bool ListOne(const wchar_t *, const wchar_t *name, void *context, long &, bool isFolder, long size) {
  const size_t length = wcslen(name);
  // Cuts the four characters of ".zip", so "Home.zip" is listed as "Home".
  if (!isFolder && length >= 4)
    static_cast<std::vector<TBackupFile> *>(context)->push_back({std::wstring(name, length - 4), size});
  return false;
}

}  // namespace

bool Backup(const wchar_t *name, bool force) {
  if (Calc == nullptr || (Calc->examActive && !force) || IsFileNameInvalid(name)) return false;
  // Must precede the walk, which sees only what is on disk.
  SaveAllCalcData(*Calc);
  std::vector<TStoreFile> files;
  CollectStore(L"", files);
  const std::string path = ArchivePath(name);
  // Lies in the same folder as the final archive, so the rename replaces the old backup in one
  // step; ".Home.zip.part" does not match the "*.zip" of the listing.
  const std::string temporary = Utf8(std::wstring(GetBackupPath()) + L"." + name + L".zip.part");
  // The result is ignored because the folder usually exists; if it cannot be made, opening the
  // archive fails instead.
  mkdir(Utf8(GetBackupPath()).c_str(), 0777);
  if (!WriteArchive(temporary, files) || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

bool Restore(const wchar_t *name, std::wstring *damaged) {
  if (damaged != nullptr) damaged->clear();
  if (Calc == nullptr || IsFileNameInvalid(name)) return false;
  const std::string path = ArchivePath(name);
  struct stat status {};
  if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < kShortestBackup) return false;
  std::vector<TBackupEntry> entries;
  if (CheckBackupArchive(path.c_str(), nullptr, entries) != kBackupValid) return false;
  // Every entry is read whole and checked before the store is touched: a damaged one refuses the
  // restore and leaves the calculator as it was.
  mkdir(Utf8(GetBackupPath()).c_str(), 0777);
  const std::string staging = Utf8(std::wstring(GetBackupPath()) + kRestoreStaging);
  std::wstring bad;
  // Staged files are named by their index in entries, so the same unchanged vector must go to
  // PlaceStagedBackup. The name in bad stays empty when the failure concerns no entry, such as a
  // staging folder that cannot be made.
  if (!StageBackupArchive(path.c_str(), nullptr, entries, staging, bad)) {
    if (damaged != nullptr) *damaged = bad;
    return false;
  }
  std::string examPath;
  // Read before the reset, and written back after the entries are placed.
  const std::vector<unsigned char> examState = ReadExamState(examPath);
  Calc->FactoryReset(false);
  PlaceStagedBackup(entries, staging);
  if (!examState.empty()) {
    if (FILE *out = std::fopen(examPath.c_str(), "wb")) {
      std::fwrite(examState.data(), 1, examState.size(), out);
      std::fclose(out);
    }
  }
  Calc->SoftReboot();
  return true;
}

TZQObj *ListBackups(bool withSizes) {
  std::vector<TBackupFile> files;
  const wchar_t *folder = GetBackupPath();
  if (*folder != 0) GetObjectDirList(folder, L"*.zip", ListOne, &files, true);
  // Compares character codes, not numbers or language order: "Day 10" comes before "Day 2", and
  // "Z" before "a".
  std::sort(files.begin(), files.end(), [](const TBackupFile &a, const TBackupFile &b) { return a.name < b.name; });
  std::vector<TZQObj *> items;
  for (const TBackupFile &f : files) {
    TZQObj *text = TZQObj::NewString(f.name.c_str(), long(f.name.size()));
    items.push_back(withSizes ? TZQObj::NewList(text, TZQObj::NewInt(f.size, 64, 3)) : text);
  }
  return TZQObj::NewList(items.data(), long(items.size()), -1);
}

bool AdoptReceivedBackup(const wchar_t *path, const wchar_t *fileName) {
  static constexpr wchar_t kExtension[] = L".zip";
  constexpr size_t kExtensionUnits = std::size(kExtension) - 1;
  if (path == nullptr || fileName == nullptr) return false;
  const std::wstring file = fileName;
  // The comparison is case-sensitive, and a file called just ".zip" is refused because no backup
  // name would remain.
  if (file.size() <= kExtensionUnits || file.compare(file.size() - kExtensionUnits, kExtensionUnits, kExtension) != 0)
    return false;
  const std::wstring name = file.substr(0, file.size() - kExtensionUnits);
  std::vector<TBackupEntry> entries;
  // This check reads the archive's directory only; the contents and CRC of the entries are tested
  // later, by Restore.
  if (IsFileNameInvalid(name.c_str()) || *GetBackupPath() == 0 ||
      CheckBackupArchive(Utf8(path).c_str(), nullptr, entries) != kBackupValid)
    return false;
  mkdir(Utf8(GetBackupPath()).c_str(), 0777);
  // A rename cannot cross file systems; on failure the received file stays where it was.
  return std::rename(Utf8(path).c_str(), ArchivePath(name.c_str()).c_str()) == 0;
}

bool BackupDelete(const wchar_t *name) {
  if (IsFileNameInvalid(name)) return false;
  return std::remove(ArchivePath(name).c_str()) == 0;
}
