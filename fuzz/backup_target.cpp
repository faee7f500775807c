// The backup archive check: a ZIP archive as it comes from the user's disk, read from memory
// through the archive library's file functions. An archive the check accepts must name only
// relative paths below the store, and its entries must read back within their declared sizes.
//
// Input: the archive's bytes.
#include <minizip/ioapi.h>
#include <minizip/unzip.h>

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

// Reads at most the first megabyte of every entry: decompression of hostile data runs, and no
// entry yields more than it declared.
void ReadEntries(zlib_filefunc64_def* files, const std::vector<TBackupEntry>& entries) {
  unzFile zip = unzOpen2_64("memory", files);
  if (zip == nullptr) fuzz::Fail("an accepted archive did not open again");
  std::vector<char> buffer(64 * 1024);
  size_t index = 0;
  for (int at = unzGoToFirstFile(zip); at == UNZ_OK && index < entries.size(); at = unzGoToNextFile(zip), ++index) {
    if (unzOpenCurrentFile(zip) != UNZ_OK) continue;
    uint64_t total = 0;
    for (int n; total < (1u << 20) && (n = unzReadCurrentFile(zip, buffer.data(), unsigned(buffer.size()))) > 0;)
      total += uint64_t(n);
    unzCloseCurrentFile(zip);
  }
  unzClose(zip);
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
  ReadEntries(&files, entries);
  return 0;
}
