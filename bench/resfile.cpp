// String lookups served from the block cache, and the decoding of one string block.
#include "runtime/resfile.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <string>
#include <vector>

#include "runtime/huffman.h"
#include "runtime/huffman_encode.h"
#include "runtime/stringnames.h"
#include "tests/support/build_paths.h"

namespace {

// Times two sides of string access: repeated lookups of one id after an untimed first one, and the
// decoding of a block built in memory, which needs no resource file.
void CachedLookup(benchmark::State& state) {
  QDir::setSearchPaths(QStringLiteral("resource"), {QString::fromUtf8(buildpaths::kResourceBuildDir)});
  TStringID id = 0;
  StringIdFromName(L"Main_CANCEL", &id);
  // This lookup runs before timing starts, so the loop measures repeats only. After an error the
  // loop body does not run.
  if (!CResourceFile::StringFromID(id, 1)) state.SkipWithError("no English resource file");
  for (auto _ : state) benchmark::DoNotOptimize(CResourceFile::StringFromID(id, 1));
}
BENCHMARK(CachedLookup);

// A block of 200 menu-sized texts, coded as the writer codes it.
void DecodeBlock(benchmark::State& state) {
  std::vector<std::wstring> texts;
  for (int k = 0; k < 200; ++k) texts.push_back(L"Setting number " + std::to_wstring(k) + L" of the plot");
  CHuffmanCode code;
  // Every text is counted before Build, since the code is made from these counts and then encodes
  // the same texts.
  for (const std::wstring& text : texts) code.Count(text.c_str());
  code.Build();
  CZQListBinaryBlob data;
  for (const std::wstring& text : texts) {
    DataAddString(data, text.c_str(), &code);
    data.AddByte(0);
  }
  THuffmanTree tree{code.Tree(), code.TreeSize()};
  for (auto _ : state) {
    TDecodedBlock block;
    HuffmanDecodeBlock(data.Bytes(), data.Size(), tree, 511, block);
    benchmark::DoNotOptimize(block.texts);
    // Each round decodes into a new block, so it is freed here, inside the measured time.
    FreeDecodedBlock(block);
  }
  // The rate is in coded bytes, not in decoded characters.
  state.SetBytesProcessed(int64_t(state.iterations()) * data.Size());
}
BENCHMARK(DecodeBlock);

}  // namespace
