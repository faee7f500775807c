// The backup archive check: a ZIP archive as it comes from the user's disk, read from memory
// through the archive library's file functions. An archive the check accepts must name only
// relative paths below the store, and its entries are staged as a restore stages them: each is
// read whole and checked, and an archive with a damaged entry is refused naming it.
//
// Input: the archive's bytes.
#include <minizip/ioapi.h>
#include <minizip/unzip.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "calc/core/backup_archive.h"
#include "fuzz/support/fuzz_support.h"

namespace {

struct TMemoryFile {
  const uint8_t* data;
  uint64_t size;
  uint64_t at;
};

voidpf Open(voidpf opaque, const void*, int) { return opaque; }
uLong Read(voidpf, voidpf stream, void* buffer, uLong n) {
  TMemoryFile& f = *static_cast<TMemoryFile*>(stream);
  const uint64_t count = std::min<uint64_t>(n, f.size - f.at);
  memcpy(buffer, f.data + f.at, size_t(count));
  f.at += count;
  return uLong(count);
}
uLong Write(voidpf, voidpf, const void*, uLong) { return 0; }
ZPOS64_T Tell(voidpf, voidpf stream) { return static_cast<TMemoryFile*>(stream)->at; }
long Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  TMemoryFile& f = *static_cast<TMemoryFile*>(stream);
  const uint64_t base = origin == ZLIB_FILEFUNC_SEEK_SET ? 0 : origin == ZLIB_FILEFUNC_SEEK_CUR ? f.at : f.size;
  if (offset > f.size - base) return -1;
  f.at = base + offset;
  return 0;
}
int Close(voidpf, voidpf) { return 0; }
int Error(voidpf, voidpf) { return 0; }

// The staging folder of this process's restores.
const std::string& Staging() {
  static const std::string folder = "/tmp/fuzz_backup_" + std::to_string(getpid()) + "/";
  return folder;
}

// Stages every entry as a restore does: decompression of hostile data runs, and an archive whose
// entries all stage gives each its declared size, and leaves nothing behind when refused.
void StageEntries(zlib_filefunc64_def* files, const std::vector<TBackupEntry>& entries) {
  std::wstring damaged;
  const bool staged = StageBackupArchive("memory", files, entries, Staging(), damaged);
  if (staged != damaged.empty()) fuzz::Fail("a refused archive names no entry, or a staged one names one");
  for (size_t i = 0; staged && i < entries.size(); ++i) {
    if (entries[i].folder || IsExamStateEntry(entries[i].name)) continue;
    struct stat status {};
    if (stat(StagedBackupEntry(Staging(), i).c_str(), &status) != 0 || uint64_t(status.st_size) != entries[i].size)
      fuzz::Fail("a staged entry does not hold its declared size");
  }
  if (!staged && access(Staging().c_str(), F_OK) == 0) fuzz::Fail("a refused archive left its staging folder");
  ClearBackupStaging(Staging());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TMemoryFile file{data, size, 0};
  zlib_filefunc64_def files{Open, Read, Write, Tell, Seek, Close, Error, &file};
  std::vector<TBackupEntry> entries;
  if (CheckBackupArchive("memory", &files, entries) != kBackupValid) return 0;
  for (const TBackupEntry& e : entries) {
    if (e.name.empty() || e.name[0] == L'/' || e.name.find(L'\\') != std::wstring::npos)
      fuzz::Fail("an accepted entry name is not relative");
    const std::wstring framed = L"/" + e.name + L"/";
    if (framed.find(L"/../") != std::wstring::npos || framed.find(L"/./") != std::wstring::npos)
      fuzz::Fail("an accepted entry name leaves its folder");
    if (e.size > kBackupEntryCap) fuzz::Fail("an accepted entry is larger than the cap");
  }
  file.at = 0;
  StageEntries(&files, entries);
  return 0;
}
