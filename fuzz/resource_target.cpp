// The language resource-file reader: the bytes are served as one file through a memory reader.
// A file that opens has every string block of its index decoded, every help record's texts
// gathered, the help index walked and the whole authoring model loaded.
#include <cstdlib>
#include <cstring>
#include <memory>

#include "runtime/help.h"
#include "runtime/resfile.h"
#include "runtime/resfile_author.h"

namespace {

const uint8_t *fileBytes;
size_t fileSize;

long MemoryReader(const wchar_t *, unsigned char *&buffer, long from, long to) {
  buffer = nullptr;
  const long end = to < long(fileSize) ? to : long(fileSize);
  if (from < 0 || from >= end) return 0;
  buffer = static_cast<unsigned char *>(malloc(size_t(end - from)));
  memcpy(buffer, fileBytes + from, size_t(end - from));
  return end - from;
}

// Bounds that keep one input quick; a file names at most this many blocks and help ids here.
constexpr long MaxBlocks = 256;
constexpr THelpID MaxHelpIds = 512;

void DecodeBlocks(CResourceFile &file) {
  const long count = long(HeaderWord(file.Header(), kHdrBlockCount));
  const uint64_t index = HeaderWord(file.Header(), kHdrBlockIndex);
  for (long row = 0; row < count && row < MaxBlocks; ++row) {
    const uint64_t at = index + uint64_t(row) * kBlockRowSize;
    if (at + 4 > fileSize) break;
    const uint32_t number = ReadLE32(fileBytes + at) & kBlockNumberMask;
    TDecodedBlock block{};
    file.LoadBlock(number, block);
    FreeDecodedBlock(block);
  }
}

void ReadHelp(CResourceFile &file) {
  file.HelpRecordCount();
  for (int j = 0; j < 32; ++j) file.HelpIndexEntry(j);
  for (THelpID id = 0; id < MaxHelpIds; ++id) {
    const unsigned char *record = file.GetHelp(id);
    if (record == nullptr) continue;
    THelpItemTexts texts{};
    if (DecodeHelpItemTexts(file, record, texts)) FreeHelpItemTexts(texts);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // An exactly sized heap copy, so that the address checker sees any read past the end.
  std::unique_ptr<uint8_t[]> copy(new uint8_t[size == 0 ? 1 : size]);
  if (size > 0) memcpy(copy.get(), data, size);
  fileBytes = copy.get();
  fileSize = size;
  std::unique_ptr<CResourceFile> file(CResourceFile::GetResourceFile(L"Fuzz.zqresource", MemoryReader));
  if (file == nullptr) return 0;
  file->GetHuffman();
  DecodeBlocks(*file);
  ReadHelp(*file);
  file->FullLoad();
  return 0;
}
