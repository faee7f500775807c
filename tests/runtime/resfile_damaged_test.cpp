// Damaged resource files are refused part by part, never read out of bounds or decoded forever.
#include <random>

#include "resfile_fixture.h"
#include "runtime/help.h"

namespace resfile_test {
namespace {

// The texts of blocks 0 and 5 are kept here so that ReadEverything can compare what it reads with
// what GoodFile wrote.
const std::vector<std::wstring> kStrings0 = {L"zero", L"one", L"two words"};
const std::vector<std::wstring> kStrings5 = {L"fünf", L"", L"the last string of the file"};

// Holds four readable parts: blocks 0 and 5 and help items 1 and 2. ReadEverything counts refusals
// out of these four, so a part added here must be added there, and the counts expected by the
// tests change with it. The link matters too: the writer leaves out items that item 1 does not
// lead to.
Bytes GoodFile(TResourceCoding coding = TResourceCoding::Huffman) {
  CModel model;
  model.Block(0, {kStrings0[0].c_str(), kStrings0[1].c_str(), kStrings0[2].c_str()});
  model.Block(5, {kStrings5[0].c_str(), kStrings5[1].c_str(), kStrings5[2].c_str()});
  model.Item(1, L"Main", L"Help", L"All topics", L"Choose a topic.");
  model.Item(2, L"Two", L"Second", L"", L"Text of two", L"1+1---->2");
  model.Link(1, 2);
  return model.Write(coding);
}

// Every part of the file that can be read; parts that succeed must hold what was written.
// Returns how many parts were refused.
int ReadEverything(CResourceFile &file) {
  int refused = 0;
  bool ok;
  std::vector<std::wstring> texts = BlockTexts(file, 0, &ok);
  if (ok) {
    EXPECT_EQ(texts, kStrings0);
  }
  refused += !ok;
  texts = BlockTexts(file, 5, &ok);
  if (ok) {
    EXPECT_EQ(texts, kStrings5);
  }
  refused += !ok;
  for (THelpID id : {1u, 2u}) {
    // A missing record and a record whose texts fail to decode count alike, as one refusal.
    const unsigned char *record = file.GetHelp(id);
    THelpItemTexts help;
    if (record && DecodeHelpItemTexts(file, record, help)) {
      EXPECT_STREQ(help.text, id == 1 ? L"Choose a topic." : L"Text of two");
      FreeHelpItemTexts(help);
    } else {
      ++refused;
    }
  }
  // The outcome is not checked; the call only has to get through the damaged bytes without
  // crashing.
  file.FullLoad();
  return refused;
}

TEST(ResourceFileDamaged, TruncatedFilesGiveOnlyWhatTheyHold) {
  for (TResourceCoding coding : {TResourceCoding::Huffman, TResourceCoding::Plain}) {
    Bytes bytes = GoodFile(coding);
    auto whole = Open(L"whole", bytes);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(ReadEverything(*whole), 0);
    // Starting at the header size keeps the header whole, so each prefix still opens; the longest
    // is one byte short of the full file.
    for (size_t length = kResourceHeaderSize; length < bytes.size(); ++length) {
      auto file = Open(L"truncated", Bytes(bytes.begin(), bytes.begin() + long(length)));
      ASSERT_NE(file, nullptr) << length;
      EXPECT_GT(ReadEverything(*file), 0) << length;  // the string data comes last
    }
  }
}

TEST(ResourceFileDamaged, CountsOffsetsAndSizesBeyondTheFileAreRefused) {
  struct Case {
    const char *what;
    long offset;  // into the file
    uint32_t value;
    // Out of the four parts in GoodFile: the string fields spoil the two blocks, the record and
    // text fields the two help items, and the tree fields all four, since strings and help texts
    // are coded with the same tree.
    int refusedAtLeast;
  } cases[] = {
      {"block index offset", kHdrBlockIndex, 0xFFFFFF00, 2},   {"block count", kHdrBlockCount, 0x7FFFFFFF, 2},
      {"string data offset", kHdrStringOffset, 0xFFFFFFF0, 2}, {"string data size", kHdrStringSize, 4, 2},
      {"tree offset", kHdrTreeOffset, 0x7FFFFFF0, 4},          {"tree size", kHdrTreeSize, 0xFFFFFFFF, 4},
      {"record area offset", kHdrHelpOffset, 0xFFFFFFF0, 2},   {"record area size", kHdrHelpSize, 0x7FFFFFFF, 2},
      {"text area offset", kHdrTextOffset, 0xFFFFFFF0, 2},     {"text area size", kHdrTextSize, 3, 2},
  };
  for (const Case &c : cases) {
    Bytes bytes = GoodFile();
    WriteLE32(bytes.data() + c.offset, c.value);
    auto file = Open(L"offsets", bytes);
    ASSERT_NE(file, nullptr) << c.what;
    EXPECT_GE(ReadEverything(*file), c.refusedAtLeast) << c.what;
  }
}

TEST(ResourceFileDamaged, RowsAndRecordsPointingOutsideTheirAreasAreRefused) {
  Bytes bytes = GoodFile();
  auto file = Open(L"rows", bytes);
  ASSERT_NE(file, nullptr);
  long index = long(HeaderWord(file->Header(), kHdrBlockIndex));
  long records = long(HeaderWord(file->Header(), kHdrHelpOffset));

  Bytes rowOffset = bytes;  // the first row's data starts past the string data
  // A row of the block index is three 32-bit words: block number with text count, offset within
  // the string data, and size in bytes. An offset equal to the size of the string data is the
  // first one outside it.
  WriteLE32(rowOffset.data() + index + 4, HeaderWord(file->Header(), kHdrStringSize));
  Bytes rowSize = bytes;  // the first row's data is larger than the string data
  WriteLE32(rowSize.data() + index + 8, 0x7FFFFFF0);
  Bytes recordText = bytes;  // the first record's texts start past the text area
  // From this offset a single byte of the text area is left, too little for the record's texts.
  WriteLE32(recordText.data() + records + 4, HeaderWord(file->Header(), kHdrTextSize) - 1);
  Bytes recordCount = bytes;  // more records declared than the area holds
  WriteLE32(recordCount.data() + kHdrHelpCount, 0xFFFFFFFF);
  Bytes recordName = bytes;                              // the second record's name runs past the area
  // A record is its fixed part followed by the name in 16-bit units, so the four letters take 8
  // bytes.
  long second = records + kHelpRecordFixedSize + 2 * 4;  // after "Help"
  recordName[second + 11] = 200;

  auto damaged = Open(L"row offset", rowOffset);
  // LoadBlock fills a block through a reference; the dereferenced temporary supplies one that
  // lives until the end of this statement.
  EXPECT_FALSE(damaged->LoadBlock(0, *std::make_unique<TDecodedBlock>()));
  damaged = Open(L"row size", rowSize);
  EXPECT_FALSE(damaged->LoadBlock(0, *std::make_unique<TDecodedBlock>()));
  damaged = Open(L"record text", recordText);
  THelpItemTexts texts;
  EXPECT_FALSE(DecodeHelpItemTexts(*damaged, damaged->GetHelp(1), texts));
  damaged = Open(L"record count", recordCount);
  // The count comes from the records that fit the area, not from the declared 0xFFFFFFFF, so both
  // real records stay usable.
  EXPECT_EQ(damaged->HelpRecordCount(), 2);
  EXPECT_NE(damaged->GetHelp(2), nullptr);
  damaged = Open(L"record name", recordName);
  EXPECT_EQ(damaged->HelpRecordCount(), 1);  // the second record and any after it are dropped
  EXPECT_NE(damaged->GetHelp(1), nullptr);
  EXPECT_EQ(damaged->GetHelp(2), nullptr);
}

TEST(ResourceFileDamaged, BadTreeNodesAreRefused) {
  Bytes good = GoodFile();
  struct Case {
    const char *what;
    // Kind 0 is followed by a little-endian signed 16-bit distance, counted from the end of these
    // three bytes: FD FF is -3, back to the node's own start, and F0 00 is 240, beyond this small
    // tree.
    std::vector<unsigned char> root;
  } cases[] = {
      {"a node leading back to itself", {0, 0xFD, 0xFF}},
      {"a node leading past the tree", {0, 0xF0, 0x00}},
      {"an unknown kind", {7, 0, 0}},
  };
  for (const Case &c : cases) {
    Bytes bytes = good;
    // The tree follows the header directly in the written image, so this overwrites its root,
    // which the decoding of each text starts from.
    std::copy(c.root.begin(), c.root.end(), bytes.begin() + kResourceHeaderSize);
    auto file = Open(L"tree", bytes);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(ReadEverything(*file), 4) << c.what;
  }
  // A tree whose last node is cut by the tree's end.
  Bytes bytes = good;
  // Only the declared size shrinks; the byte itself stays in the file, so the reader has to go by
  // the size.
  WriteLE32(bytes.data() + kHdrTreeSize, ReadLE32(bytes.data() + kHdrTreeSize) - 1);
  auto file = Open(L"tree", bytes);
  ASSERT_NE(file, nullptr);
  EXPECT_GT(ReadEverything(*file), 0);

  // The same trees given to the decoder of single texts.
  const unsigned char selfNode[] = {0, 0xFD, 0xFF};
  const unsigned char unknown[] = {9, 0, 0};
  // A node of kind 3 carries two 16-bit characters; here 'b' lacks its high byte.
  const unsigned char cut[] = {3, 'a', 0, 'b'};
  // 0x55 is 01010101, so the walk meets both bit values whichever end of the byte it starts from.
  const unsigned char data[] = {0x55, 0x55};
  for (THuffmanTree tree : {THuffmanTree{selfNode, 3}, THuffmanTree{unknown, 3}, THuffmanTree{cut, 4}}) {
    const unsigned char *cursor = data;
    long left = 2;
    EXPECT_EQ(HuffmanDecodeText(cursor, left, &tree), nullptr);
  }
}

TEST(ResourceFileDamaged, RandomDamageNeverBreaksTheReader) {
  Bytes good = GoodFile();
  // The fixed seed repeats the same damage on each run, so a failing round can be reproduced.
  std::mt19937 random(20240611);
  for (int round = 0; round < 400; ++round) {
    Bytes bytes = good;
    int flips = 1 + int(random() % 6);
    // Two flips can hit the same bit and cancel out, so a round may also see an undamaged file.
    for (int k = 0; k < flips; ++k) bytes[random() % bytes.size()] ^= uint8_t(1u << (random() % 8));
    auto file = Open(L"random", bytes);
    // Damage in the header may keep the file from opening at all, which is an accepted outcome.
    if (!file) continue;
    for (uint32_t block : {0u, 5u}) {
      TDecodedBlock decoded;
      if (file->LoadBlock(block, decoded)) {
        // Nine bits of a row's first word hold the count, so even a damaged row cannot declare
        // more than 511 texts.
        EXPECT_LE(decoded.count, 511);
        for (long k = 0; k < decoded.count; ++k) EXPECT_NE(decoded.texts[k], nullptr);
        FreeDecodedBlock(decoded);
      }
    }
    // Ids 0 and 3 were not written, but a flipped bit can turn a record's id into one of them.
    for (THelpID id = 0; id < 4; ++id) {
      const unsigned char *record = file->GetHelp(id);
      THelpItemTexts texts;
      if (record && DecodeHelpItemTexts(*file, record, texts)) FreeHelpItemTexts(texts);
    }
    file->FullLoad();
  }
}

}  // namespace
}  // namespace resfile_test
