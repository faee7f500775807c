// Opening resource files: header checks, short headers and the language chain.
#include "resfile_fixture.h"

namespace resfile_test {
namespace {

// Written for language 3, so its chain does not start with English; the tests then patch single
// header words.
Bytes SmallFile(uint32_t version = kResourceVersionRuntime) {
  CModel model(version, 3);
  model.Block(0, {L"a", L"b"});
  return model.Write();
}

void Put32(Bytes &bytes, long offset, uint32_t value) { WriteLE32(bytes.data() + offset, value); }

TEST(ResourceFileOpen, AHeaderOf72BytesIsZeroExtended) {
  // Header of 72 bytes, then a block index of one row and two plain texts "ab" and "cd".
  Bytes bytes(72 + 12 + 12, 0);
  Put32(bytes, kHdrMagic, kResourceMagic);
  Put32(bytes, kHdrVersion, kResourceVersionRuntime);
  // Declares the short header; the block index starts right behind it at 72, and the string data
  // at 72 + 12 = 84.
  Put32(bytes, kHdrSize, 72);
  Put32(bytes, kHdrChain, 3);
  Put32(bytes, kHdrBlockCount, 1);
  Put32(bytes, kHdrBlockIndex, 72);
  Put32(bytes, kHdrStringOffset, 84);
  // Six 16-bit units. The tree size stays 0, which marks the texts as plain.
  Put32(bytes, kHdrStringSize, 12);
  // Block number 0 in the low bits, a count of 2 above them; the next two words are the offset
  // within the string data and the size.
  Put32(bytes, 72, 0 | 2u << kBlockCountShift);
  Put32(bytes, 76, 0);
  Put32(bytes, 80, 12);
  // The literal's own terminator is the sixth unit, so the loop also writes the zero that ends
  // "cd".
  const char16_t units[] = u"ab\0cd";
  for (int k = 0; k < 6; ++k) WriteLE16(bytes.data() + 84 + 2 * k, units[k]);

  auto file = Open(L"short-header", bytes);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(HeaderWord(file->Header(), kHdrSize), uint32_t(kResourceHeaderSize));
  // In the file, the block index begins at byte 72, so a reader that copied 332 bytes regardless
  // of the declared size would show nonzero bytes here.
  for (long k = 72; k < kResourceHeaderSize; ++k) ASSERT_EQ(file->Header().bytes[k], 0) << k;
  EXPECT_EQ(HeaderWord(file->Header(), kHdrChain + 4), 1u);  // English added after French
  EXPECT_EQ(BlockTexts(*file, 0), (std::vector<std::wstring>{L"ab", L"cd"}));
}

TEST(ResourceFileOpen, EnglishJoinsTheLanguageChainWhereTheRulesSay) {
  // English (1) goes into the first zero entry unless it comes before that entry. A full chain has
  // no room and stays as it is. In {3, 0, 1, 0} the zero at entry 1 ends the chain, so the later 1
  // is not seen and entry 1 is filled as well.
  struct Case {
    uint32_t chain[4];
    uint32_t expected[4];
  } cases[] = {
      {{3, 0, 0, 0}, {3, 1, 0, 0}}, {{3, 4, 5, 6}, {3, 4, 5, 6}}, {{1, 0, 0, 0}, {1, 0, 0, 0}},
      {{0, 0, 0, 0}, {1, 0, 0, 0}}, {{3, 4, 1, 0}, {3, 4, 1, 0}}, {{3, 0, 1, 0}, {3, 1, 1, 0}},
  };
  for (const Case &c : cases) {
    Bytes bytes = SmallFile();
    for (int k = 0; k < 4; ++k) Put32(bytes, kHdrChain + 4 * k, c.chain[k]);
    auto file = Open(L"chain", bytes);
    ASSERT_NE(file, nullptr);
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(HeaderWord(file->Header(), kHdrChain + 4 * k), c.expected[k])
          << "chain " << c.chain[0] << c.chain[1] << c.chain[2] << c.chain[3] << " entry " << k;
  }
}

TEST(ResourceFileOpen, BadHeadersAreRefused) {
  struct Case {
    const char *what;
    long offset;
    uint32_t value;
  } cases[] = {
      {"magic", kHdrMagic, kResourceMagic + 1},
      {"version", kHdrVersion, kResourceVersionRuntime - 1},
      {"header size above 332", kHdrSize, 333},
      {"header size below its fixed fields", kHdrSize, 8},
  };
  for (const Case &c : cases) {
    Bytes bytes = SmallFile();
    Put32(bytes, c.offset, c.value);
    EXPECT_EQ(Open(L"bad", bytes), nullptr) << c.what;
  }
  Bytes bytes = SmallFile();
  // The header still declares 332 bytes, so even 331 are refused. Length 0 is a file that exists
  // but yields nothing, while the unknown name below makes the reader return -1.
  for (size_t length : {size_t(0), size_t(11), size_t(12), size_t(200), size_t(331)}) {
    EXPECT_EQ(Open(L"cut", Bytes(bytes.begin(), bytes.begin() + long(length))), nullptr) << length;
  }
  EXPECT_EQ(CResourceFile::GetResourceFile(L"not there", MemoryReader), nullptr);
  // The version check accepts the authoring version as well as the runtime one.
  EXPECT_NE(Open(L"authoring", SmallFile(kResourceVersionAuthoring)), nullptr);
}

}  // namespace
}  // namespace resfile_test
