// The writer and the reader agree: strings and help items come back as they were written, in
// the Huffman-coded and in the plain form.
#include "resfile_fixture.h"
#include "runtime/help.h"
#include "runtime/huffman_encode.h"

namespace resfile_test {
namespace {

// Covers an empty and a missing string, characters beyond ASCII, control characters and a
// surrogate pair. The space after \xDC65 also ends the escape; a hex digit there would become part
// of it.
const std::vector<const wchar_t *> kBlock3 = {
    L"Cancel", L"", nullptr, L"Grüße, ∑ and 函数", L"tab\there", L"line 1\nline 2", L"\xD835\xDC65 is a surrogate pair",
    L"x"};

// Each TEST_P below runs once per coding, which GetParam() returns.
class ResourceFileRoundTrip : public ::testing::TestWithParam<TResourceCoding> {};

TEST_P(ResourceFileRoundTrip, StringBlocksComeBackUnchanged) {
  CModel model;
  model.Block(3, kBlock3);
  // 0x7FFFFF fills the 23 bits a row has for the block number. The blocks are added out of numeric
  // order, and each must still be found.
  model.Block(0x7FFFFF, {L"the largest block"});
  std::vector<const wchar_t *> many;
  std::vector<std::wstring> keep;
  // 511 is the largest count a row can hold. The strings must all be in place before the next loop
  // takes their c_str(): a growing vector moves its strings, and pointers into short ones would
  // dangle.
  for (int k = 0; k < 511; ++k) keep.push_back(L"string " + std::to_wstring(k));
  for (const std::wstring &text : keep) many.push_back(text.c_str());
  model.Block(40, many);
  auto file = Open(L"roundtrip", model.Write(GetParam()));
  ASSERT_NE(file, nullptr);
  // A tree size of 0 is how the reader recognises the plain form.
  EXPECT_EQ(HeaderWord(file->Header(), kHdrTreeSize) != 0, GetParam() == TResourceCoding::Huffman);

  std::vector<std::wstring> expected;
  // A missing string cannot be told from an empty one after reading: both come back empty.
  for (const wchar_t *text : kBlock3) expected.emplace_back(text ? text : L"");
  EXPECT_EQ(BlockTexts(*file, 3), expected);
  EXPECT_EQ(BlockTexts(*file, 0x7FFFFF), std::vector<std::wstring>{L"the largest block"});
  EXPECT_EQ(BlockTexts(*file, 40), keep);
  bool ok = true;
  // An empty list alone could also be a block without texts; only ok shows that block 4 is not in
  // the file.
  EXPECT_TRUE(BlockTexts(*file, 4, &ok).empty());
  EXPECT_FALSE(ok);
}

TEST_P(ResourceFileRoundTrip, HelpItemsComeBackUnchanged) {
  CModel model;
  model.Item(1, L"Main", L"Help", L"All topics", L"Choose a topic.");
  model.Item(4, L"Sin", L"SIN", L"", L"Sine of a value", L"SIN(90)---->1\nSIN(0)");
  model.Item(9, L"Hidden", L"");  // not reachable from item 1: not written
  model.Item(70, L"Cos", L"COS", L"Cosine");
  model.Link(1, 4);
  model.Link(4, 70);
  // CModel::Item takes no value, so it is set on the item directly, before the model is written.
  model.file.items[4]->value = 0xBEEF;
  auto file = Open(L"help", model.Write(GetParam()));
  ASSERT_NE(file, nullptr);
  // Items 1, 4 and 70; item 70 is reached only through item 4, so the writer follows links over
  // more than one level.
  EXPECT_EQ(file->HelpRecordCount(), 3);

  struct Case {
    THelpID id;
    const wchar_t *name, *title, *text, *examples;
    unsigned flags;
  } cases[] = {
      {1, L"Help", L"All topics", L"Choose a topic.", nullptr, kHelpHasTitle | kHelpHasText},
      {4, L"SIN", nullptr, L"Sine of a value", L"SIN(90)---->1\nSIN(0)", kHelpHasText | kHelpHasExamples},
      {70, L"COS", L"Cosine", nullptr, nullptr, kHelpHasTitle},
  };
  // A text the item does not have comes back as null, not as an empty string, so null matches only
  // null and must not reach wcscmp.
  auto same = [](const wchar_t *a, const wchar_t *b) {
    return (a == nullptr && b == nullptr) || (a && b && wcscmp(a, b) == 0);
  };
  for (const Case &c : cases) {
    const unsigned char *record = file->GetHelp(c.id);
    ASSERT_NE(record, nullptr) << c.id;
    wchar_t name[64];
    HelpRecordName(record, name, 64);
    EXPECT_STREQ(name, c.name);
    // The mask keeps bits 1 to 3; the other bits of the flags are not compared.
    EXPECT_EQ(HelpRecordFlags(record) & 0x0E, c.flags) << c.id;
    THelpItemTexts texts;
    ASSERT_TRUE(DecodeHelpItemTexts(*file, record, texts)) << c.id;
    EXPECT_TRUE(same(texts.title, c.title)) << c.id;
    EXPECT_TRUE(same(texts.text, c.text)) << c.id;
    EXPECT_TRUE(same(texts.examples, c.examples)) << c.id;
    EXPECT_EQ(texts.value, c.id == 4 ? 0xBEEFu : 0u);
    FreeHelpItemTexts(texts);
  }
  EXPECT_EQ(file->GetHelp(9), nullptr);
}

// The last argument names the runs, so a failure reads Huffman or Plain instead of an index.
INSTANTIATE_TEST_SUITE_P(Coding, ResourceFileRoundTrip,
                         ::testing::Values(TResourceCoding::Huffman, TResourceCoding::Plain),
                         [](const auto &info) { return info.param == TResourceCoding::Huffman ? "Huffman" : "Plain"; });

TEST(ResourceFileHuffman, CarriageReturnsAreDroppedWhileDecoding) {
  CModel model;
  model.Block(0, {L"one\r\ntwo\r\n", L"\r"});
  auto file = Open(L"crlf", model.Write());
  ASSERT_NE(file, nullptr);
  // The second text consists of a carriage return alone and still comes back as an empty text, so
  // the count of texts does not change.
  EXPECT_EQ(BlockTexts(*file, 0), (std::vector<std::wstring>{L"one\ntwo\n", L""}));

  CHuffmanCode code;
  // Count must see the text before Build makes the code from the frequencies; DataAddString and
  // the tree then both use that finished code.
  ASSERT_TRUE(code.Count(L"a\r\nb") && code.Build());
  CZQListBinaryBlob blob;
  ASSERT_TRUE(DataAddString(blob, L"a\r\nb", &code));
  THuffmanTree tree{code.Tree(), code.TreeSize()};
  const unsigned char *cursor = blob.Bytes();
  long left = blob.Size();
  // Moves cursor and left past the text it decodes and returns a new buffer that the caller
  // releases with free.
  wchar_t *text = HuffmanDecodeText(cursor, left, &tree);
  EXPECT_STREQ(text, L"a\nb");
  EXPECT_EQ(left, 0);
  free(text);
}

TEST(ResourceFileHuffman, SingleTextsDecodeOneAfterAnother) {
  const wchar_t *texts[] = {L"alpha", L"", L"βγδ", nullptr};
  CHuffmanCode code;
  // The null text is counted and written like the empty one, so it too takes its place in the
  // sequence.
  for (const wchar_t *text : texts) ASSERT_TRUE(code.Count(text));
  ASSERT_TRUE(code.Build());
  THuffmanTree tree{code.Tree(), code.TreeSize()};
  const CHuffmanCode *codings[] = {&code, nullptr};
  for (const CHuffmanCode *coding : codings) {
    CZQListBinaryBlob blob;
    for (const wchar_t *text : texts) ASSERT_TRUE(DataAddString(blob, text, coding));
    const unsigned char *cursor = blob.Bytes();
    long left = blob.Size();
    for (const wchar_t *text : texts) {
      // A null tree selects the plain form, matching the null code given to DataAddString.
      wchar_t *decoded = HuffmanDecodeText(cursor, left, coding ? &tree : nullptr);
      ASSERT_NE(decoded, nullptr);
      EXPECT_STREQ(decoded, text ? text : L"");
      free(decoded);
    }
    EXPECT_EQ(left, 0);
    // With no bytes left the result is null and not an empty text, which lets a caller tell the
    // end of the data from an empty string.
    EXPECT_EQ(HuffmanDecodeText(cursor, left, coding ? &tree : nullptr), nullptr);
  }
}

TEST(ResourceFileHuffman, AnyNumberOfDistinctCharactersGetsAUsableCode) {
  // The small counts are the edge cases of building a tree: with 0 the text is empty, yet it must
  // still be written and decoded.
  for (int distinct : {0, 1, 2, 3, 1000}) {
    std::wstring text;
    // Character k is repeated k % 7 + 1 times, so the frequencies differ and the codes can get
    // different lengths: for distinct = 3 the characters occur 1, 2 and 3 times.
    for (int k = 0; k < distinct; ++k) text.append(size_t(k % 7 + 1), wchar_t(0x4E00 + k));
    CHuffmanCode code;
    ASSERT_TRUE(code.Count(text.c_str()) && code.Build()) << distinct;
    CZQListBinaryBlob blob;
    ASSERT_TRUE(DataAddString(blob, text.c_str(), &code));
    THuffmanTree tree{code.Tree(), code.TreeSize()};
    const unsigned char *cursor = blob.Bytes();
    long left = blob.Size();
    wchar_t *decoded = HuffmanDecodeText(cursor, left, &tree);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(std::wstring(decoded), text) << distinct;
    free(decoded);
  }
}

TEST(ResourceFileHuffman, ABlockWhoseLastTextIsCutYieldsOnlyTheCompleteTexts) {
  const wchar_t *texts[] = {L"first", L"second", L"third, which the cut shortens"};
  CHuffmanCode code;
  for (const wchar_t *text : texts) code.Count(text);
  ASSERT_TRUE(code.Build());
  CZQListBinaryBlob blob, plain;
  for (const wchar_t *text : texts) {
    // In a Huffman-coded block a zero byte follows each text; the plain form has none.
    ASSERT_TRUE(DataAddString(blob, text, &code) && blob.AddByte(0));
    ASSERT_TRUE(DataAddString(plain, text, nullptr));
  }
  THuffmanTree tree{code.Tree(), code.TreeSize()};
  TDecodedBlock block;
  // One of the three bytes cut is the zero byte after the last text, the other two belong to its
  // code. The count passed is still 3, but the block ends up with 2 texts.
  ASSERT_TRUE(HuffmanDecodeBlock(blob.Bytes(), blob.Size() - 3, tree, 3, block));
  EXPECT_EQ(Texts(block), (std::vector<std::wstring>{L"first", L"second"}));
  // The block owns its memory, so it is released before the same variable goes to the next
  // decoder.
  FreeDecodedBlock(block);
  // Four bytes are two 16-bit units, the terminator and the last letter. Without its terminator
  // the third text is dropped whole, not returned shortened.
  ASSERT_TRUE(PlainDecodeBlock(plain.Bytes(), plain.Size() - 4, 3, block));
  EXPECT_EQ(Texts(block), (std::vector<std::wstring>{L"first", L"second"}));
  FreeDecodedBlock(block);
  // The row's count limits the texts taken.
  ASSERT_TRUE(HuffmanDecodeBlock(blob.Bytes(), blob.Size(), tree, 1, block));
  EXPECT_EQ(Texts(block), std::vector<std::wstring>{L"first"});
  FreeDecodedBlock(block);
}

}  // namespace
}  // namespace resfile_test
