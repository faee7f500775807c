// File handles, the growable wide string and the wide-string conversions.
#include <climits>
#include <cstring>

#include "filestore_fixture.h"

namespace {

using FileTest = StoreTest;

// Checks the thin layer over FILE handles, then the growable CZQListString and the conversions
// between QString and wide strings. The file tests write through OpenFile and Fwrite in a
// temporary folder and read back either through the same functions or through Qt. Fseek answers
// true on failure, the reverse of OpenFile and Append. Handles must be closed with Fclose, while
// string buffers and converted copies are released with free.
std::wstring Wide(const QString &text) { return text.toStdWString(); }

TEST_F(FileTest, WriteSeekReadAndSize) {
  std::wstring path = Wide(temp.path() + "/f.bin");
  FILE *file = nullptr;
  // The two flags are writing and replacing: true, true starts an empty file, true, false updates
  // in place, and false, false only reads.
  ASSERT_TRUE(OpenFile(path.c_str(), &file, true, true));
  const unsigned char bytes[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  EXPECT_EQ(Fwrite(file, bytes, 10), 10);
  EXPECT_EQ(GetFileSize(file), 10);
  // Origin 2 counts from the end, so -4 in a file of 10 bytes lands on 6. Origin 0 is the start
  // and 1 the current position.
  EXPECT_FALSE(Fseek(file, -4, 2));
  EXPECT_EQ(Ftell(file), 6);
  unsigned char in[8] = {};
  EXPECT_EQ(Fread(file, in, 8), 0);  // opened for writing only
  Fclose(file);

  ASSERT_TRUE(OpenFile(path.c_str(), &file, false, false));
  EXPECT_FALSE(Fseek(file, -4, 2));
  EXPECT_EQ(Fread(file, in, 8), 4);  // only four bytes remain
  EXPECT_EQ(memcmp(in, bytes + 6, 4), 0);
  EXPECT_FALSE(Fseek(file, 2, 0));
  EXPECT_FALSE(Fseek(file, 3, 1));
  EXPECT_EQ(Ftell(file), 5);
  // From position 5 a step of -6 would give -1. The refused seek leaves the position at 5, as the
  // Ftell below confirms.
  EXPECT_TRUE(Fseek(file, -6, 1));  // before the start
  EXPECT_TRUE(Fseek(file, 0, 3));   // no such origin
  EXPECT_EQ(Ftell(file), 5);
  EXPECT_EQ(Fwrite(file, bytes, 1), 0);  // opened for reading only
  EXPECT_EQ(Fread(file, in, 0), 0);
  EXPECT_EQ(Fread(file, nullptr, 4), 0);
  Fclose(file);
}

TEST_F(FileTest, ReplaceEmptiesAndUpdateKeeps) {
  std::wstring path = Wide(temp.path() + "/g.bin");
  WriteFile(temp.path() + "/g.bin", "abcdef");
  FILE *file = nullptr;
  ASSERT_TRUE(OpenFile(path.c_str(), &file, true, false));
  EXPECT_EQ(GetFileSize(file), 6);
  EXPECT_FALSE(Fseek(file, 2, 0));
  // Reading and writing share one position, so the two bytes replace c and d. The seek back to 0
  // is also what the C library requires between a write and a read on the same stream.
  EXPECT_EQ(Fwrite(file, reinterpret_cast<const unsigned char *>("XY"), 2), 2);
  EXPECT_FALSE(Fseek(file, 0, 0));
  unsigned char in[6] = {};
  EXPECT_EQ(Fread(file, in, 6), 6);
  EXPECT_EQ(memcmp(in, "abXYef", 6), 0);
  Fclose(file);

  ASSERT_TRUE(OpenFile(path.c_str(), &file, true, true));
  EXPECT_EQ(GetFileSize(file), 0);
  Fclose(file);

  std::wstring fresh = Wide(temp.path() + "/new.bin");
  ASSERT_TRUE(OpenFile(fresh.c_str(), &file, true, false));  // created when missing
  Fclose(file);
  EXPECT_TRUE(QFile::exists(temp.path() + "/new.bin"));
}

TEST_F(FileTest, FailuresLeaveANullHandle) {
  // A non-null start value shows that OpenFile itself clears the handle on failure. It is set
  // again before each attempt, as the previous one has already made it null.
  FILE *file = reinterpret_cast<FILE *>(1);
  std::wstring missing = Wide(temp.path() + "/missing.bin");
  EXPECT_FALSE(OpenFile(missing.c_str(), &file, false, false));
  EXPECT_EQ(file, nullptr);
  EXPECT_FALSE(QFile::exists(temp.path() + "/missing.bin"));
  std::wstring inMissingFolder = Wide(temp.path() + "/no/such/folder.bin");
  file = reinterpret_cast<FILE *>(1);
  EXPECT_FALSE(OpenFile(inMissingFolder.c_str(), &file, true, true));
  EXPECT_EQ(file, nullptr);
  file = reinterpret_cast<FILE *>(1);
  EXPECT_FALSE(OpenFile(static_cast<const wchar_t *>(nullptr), &file, false, false));
  EXPECT_EQ(file, nullptr);
  file = reinterpret_cast<FILE *>(1);
  EXPECT_FALSE(OpenFile(OT_Program, L"../escape", &file, true, true));
  EXPECT_EQ(file, nullptr);

  unsigned char byte = 0;
  // A null handle is accepted by each function and gives its failure value: true for Fseek, -1 for
  // Ftell and 0 for the counts.
  EXPECT_TRUE(Fseek(nullptr, 0, 0));
  EXPECT_EQ(Ftell(nullptr), -1);
  EXPECT_EQ(Fread(nullptr, &byte, 1), 0);
  EXPECT_EQ(Fwrite(nullptr, &byte, 1), 0);
  EXPECT_EQ(GetFileSize(nullptr), 0);
  Fclose(nullptr);
}

TEST_F(FileTest, OpenByTypeUsesTheObjectPath) {
  FILE *file = nullptr;
  ASSERT_TRUE(OpenFile(OT_Note, L"N1", &file, true, true));
  EXPECT_EQ(Fwrite(file, reinterpret_cast<const unsigned char *>("note"), 4), 4);
  Fclose(file);
  QFile stored(ObjectFolder() + "/N1.zqnote");
  ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
  EXPECT_EQ(stored.readAll(), QByteArray("note"));
}

TEST(ListString, AppendGrowsAndTerminates) {
  CZQListString s;
  // Nothing to append counts as success but allocates nothing, even when the requested length is
  // LONG_MAX. A caller must therefore expect a null buffer after a successful Append.
  EXPECT_TRUE(s.Append(L"", LONG_MAX));
  EXPECT_TRUE(s.Append(L"abc", 0));
  EXPECT_TRUE(s.Append(nullptr));
  EXPECT_EQ(s.buffer, nullptr);
  EXPECT_EQ(s.length, 0);

  ASSERT_TRUE(s.Append(L"abcdef", 2));
  EXPECT_EQ(std::wstring(s.buffer), L"ab");
  // The length includes the terminator: ab gives 3. The next Append writes over that terminator,
  // so adding xyz gives 6 and not 7.
  EXPECT_EQ(s.length, 3);
  ASSERT_TRUE(s.Append(L"xyz"));
  EXPECT_EQ(std::wstring(s.buffer), L"abxyz");
  EXPECT_EQ(s.length, 6);
  // Asking for more characters than the text has appends the text only.
  ASSERT_TRUE(s.Append(L"!", 50));
  EXPECT_EQ(std::wstring(s.buffer), L"abxyz!");
  EXPECT_EQ(s.length, 7);
  free(s.buffer);
}

TEST(WideConversions, RoundTripThroughUtf32) {
  // The values above 0xFFFF need a wchar_t of 32 bits. In the QString the first three characters
  // take one unit each and the last two take two each, which makes 7.
  const wchar_t text[] = {L'a', 0x00E9, 0x1D07, 0x1F600, 0x10FFFF, 0};
  QString q = fromWCharArray(text);
  EXPECT_EQ(q.size(), 7);  // two characters beyond the 16-bit range take surrogate pairs
  wchar_t buffer[8];
  // The result counts characters without the terminator, which is written as well, so the buffer
  // needs at least six places here.
  EXPECT_EQ(toWCharArray(q, buffer), 5);
  EXPECT_EQ(std::wstring(buffer), std::wstring(text));
  wchar_t *copy = toWCharArray(q);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(std::wstring(copy), std::wstring(text));
  free(copy);

  EXPECT_EQ(fromWCharArray(text, 2), QString::fromUtf8("a\xC3\xA9"));
  EXPECT_TRUE(fromWCharArray(nullptr).isEmpty());
  // An empty string still gives an allocated buffer holding just the terminator, so null does not
  // stand for empty and the result must be freed.
  wchar_t *empty = toWCharArray(QString());
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty[0], 0);
  free(empty);
}

}  // namespace
