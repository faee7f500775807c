// Building resource files in memory for the resource-file tests: a model filled by hand, the
// writer's image as bytes, and a reader that serves those bytes by name.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/platform_language.h"
#include "runtime/resfile.h"
#include "runtime/resfile_author.h"
#include "runtime/wstring2.h"
#include "tests/support/build_paths.h"

namespace resfile_test {

using Bytes = std::vector<unsigned char>;
using CItem = CResourceFile::CCompleteHelpitem;
using TBlock = CResourceFile::TStringBlock;

// The files that MemoryReader serves, by name.
inline std::map<std::wstring, Bytes> &MemoryFiles() {
  static std::map<std::wstring, Bytes> files;
  return files;
}

inline long MemoryReader(const wchar_t *name, unsigned char *&buffer, long from, long to) {
  buffer = nullptr;
  auto found = MemoryFiles().find(name);
  if (found == MemoryFiles().end()) return -1;
  const Bytes &bytes = found->second;
  long end = to < long(bytes.size()) ? to : long(bytes.size());
  if (from < 0 || from >= end) return 0;
  buffer = static_cast<unsigned char *>(malloc(size_t(end - from)));
  memcpy(buffer, bytes.data() + from, size_t(end - from));
  return end - from;
}

// Opens bytes as a file through MemoryReader; null when the reader refuses them.
inline std::unique_ptr<CResourceFile> Open(const wchar_t *name, const Bytes &bytes) {
  MemoryFiles()[name] = bytes;
  return std::unique_ptr<CResourceFile>(CResourceFile::GetResourceFile(name, MemoryReader));
}

inline THeader NewHeader(uint32_t version, long language) {
  THeader header = {};
  SetHeaderWord(header, kHdrMagic, kResourceMagic);
  SetHeaderWord(header, kHdrVersion, version);
  SetHeaderWord(header, kHdrSize, kResourceHeaderSize);
  SetHeaderWord(header, kHdrChain, uint32_t(language));
  return header;
}

inline void SetLabel(THeader &header, long offset, const wchar_t *label) {
  for (long k = 0; label[k]; ++k) WriteLE16(header.bytes + offset + 2 * k, uint32_t(label[k]));
}

// A model that the tests fill and write.
class CModel {
 public:
  explicit CModel(uint32_t version = kResourceVersionRuntime, long language = 1)
      : file(NewHeader(version, language), L"Model.zqresource", MemoryReader) {}

  THeader &Header() { return const_cast<THeader &>(file.Header()); }

  // Adds a string block with the given texts (null: a missing string).
  TBlock &Block(uint32_t number, std::vector<const wchar_t *> texts) {
    auto *grown = static_cast<TBlock *>(realloc(file.blocks, size_t(file.blockModelCount + 1) * sizeof(TBlock)));
    file.blocks = grown;
    TBlock &block = file.blocks[file.blockModelCount++];
    block = TBlock{};
    block.block = number;
    block.count = long(texts.size());
    block.strings = static_cast<TBlock::TString *>(calloc(texts.size() + 1, sizeof(TBlock::TString)));
    for (size_t k = 0; k < texts.size(); ++k)
      block.strings[k].text = texts[k] ? wcsdup2(texts[k], long(wcslen(texts[k]))) : nullptr;
    return block;
  }

  // Adds an item; empty texts are left out.
  CItem &Item(THelpID id, const wchar_t *name, const wchar_t *recordName, const wchar_t *title = L"",
              const wchar_t *text = L"", const wchar_t *examples = L"") {
    if (long(id) >= file.itemCount) {
      file.items = static_cast<CItem **>(realloc(file.items, size_t(id + 1) * sizeof(CItem *)));
      for (long k = file.itemCount; k <= long(id); ++k) file.items[k] = nullptr;
      file.itemCount = long(id) + 1;
    }
    auto *item = new CItem;
    item->id = id;
    wcscpy2(item->name, name, CItem::kNameSize);
    wcscpy2(item->recordName, recordName, CItem::kRecordNameSize);
    item->titleText = Dup(title);
    item->mainText = Dup(text);
    item->examples = Dup(examples);
    file.items[id] = item;
    file.resortNameSortedHIDs();
    return *item;
  }
  void Link(THelpID parent, THelpID child) { file.items[parent]->AddChild(file.items[child]->name, file.items[child]); }

  // The writer's image as one byte string; empty when the writer refuses the model.
  Bytes Write(TResourceCoding coding = TResourceCoding::Huffman, bool withExtras = false,
              CResourceFile *reference = nullptr) {
    TResourceImage image;
    if (!BuildResourceImage(file, reference ? reference : &file, nullptr, withExtras, coding, image)) return {};
    Bytes bytes(image.header.bytes, image.header.bytes + kResourceHeaderSize);
    for (const CZQListBinaryBlob *part : {&image.tree, &image.records, &image.texts, &image.blockIndex, &image.strings})
      bytes.insert(bytes.end(), part->Bytes(), part->Bytes() + part->Size());
    return bytes;
  }

  CResourceFile file;

 private:
  static wchar_t *Dup(const wchar_t *text) { return text && *text ? wcsdup2(text, long(wcslen(text))) : nullptr; }
};

// The texts of a decoded block as strings.
inline std::vector<std::wstring> Texts(const TDecodedBlock &block) {
  std::vector<std::wstring> texts;
  for (long k = 0; k < block.count; ++k) texts.emplace_back(block.texts[k]);
  return texts;
}

// Decodes a block of a file; an empty list with ok false when it fails.
inline std::vector<std::wstring> BlockTexts(CResourceFile &file, uint32_t number, bool *ok = nullptr) {
  TDecodedBlock block;
  bool decoded = file.LoadBlock(number, block);
  if (ok) *ok = decoded;
  std::vector<std::wstring> texts = Texts(block);
  FreeDecodedBlock(block);
  return texts;
}

// Points the "resource" search path at the generated resource files for one test.
class GeneratedResources : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = QDir::searchPaths(QStringLiteral("resource"));
    savedLanguage = GetCurrentLanguage();
    QDir::setSearchPaths(QStringLiteral("resource"), {QString::fromUtf8(buildpaths::kResourceBuildDir)});
  }
  void TearDown() override {
    QDir::setSearchPaths(QStringLiteral("resource"), saved);
    SetCurrentLanguage(savedLanguage);
  }

  QStringList saved;
  TLanguageId savedLanguage = 1;
};

}  // namespace resfile_test
