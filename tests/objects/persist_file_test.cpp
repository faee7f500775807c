// Object files and plain stored files through the file store, in a temporary work folder.
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <string>

#include "image_test_util.h"
#include "objects/persist/persist.h"
#include "persist_test_util.h"

using namespace imagetest;

namespace {

using ObjectFiles = PersistStoreTest;

// Saves a list and a matrix as object files, then checks the sizes, the contents of the list read
// back and the names that are refused.
TEST_F(ObjectFiles, ObjectWrittenAndReadBackThroughTheFileStore) {
  TZQObj *list = EveryKind();
  ASSERT_EQ(SaveToFile(list, OT_List, L"L1"), 0);
  const QString path = QString::fromStdWString(ObjectFolder() + L"/L1.zqlist");
  ASSERT_TRUE(QFileInfo::exists(path));
  // The store, the file system and the computed image size must agree, so the file holds nothing
  // besides the image.
  EXPECT_EQ(GetObjectSize(OT_List, L"L1"), SaveToMemSize(list));
  EXPECT_EQ(GetFileSize(path.toStdWString().c_str()), SaveToMemSize(list));

  void *buffer = nullptr;
  const long size = GetStruct(OT_List, L"L1", &buffer, 0, nullptr, nullptr);
  ASSERT_EQ(size, SaveToMemSize(list));
  // NewFromMem2 counts this down as it reads; 0 afterwards means the whole image was used. The
  // buffer stays the caller's and is freed once the trees are compared.
  long remaining = size;
  const unsigned char *p = static_cast<unsigned char *>(buffer);
  TZQObj *back = NewFromMem2(remaining, p);
  EXPECT_EQ(remaining, 0);
  EXPECT_TRUE(SameTree(back, list));
  free(buffer);
  back->Delete();

  // A matrix as its own object type, replaced in place by a second save.
  TZQObj *m = Matrix(2, 2, 2, false);
  ASSERT_EQ(SaveToFile(m, OT_Matrix, L"M1"), 0);
  ASSERT_EQ(SaveToFile(m, OT_Matrix, L"M1"), 0);
  // 48 bytes after two saves: appending would have given 96.
  EXPECT_EQ(GetObjectSize(OT_Matrix, L"M1"), 16 + 4 * 8);
  m->Delete();

  // Names the store refuses are reported.
  EXPECT_EQ(SaveToFile(list, OT_List, L"../escape"), -1);
  EXPECT_EQ(SaveToFile(list, OT_List, L""), -1);
  list->Delete();
}

TEST_F(ObjectFiles, WholeFilesRangesAndChunks) {
  const Bytes bytes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  WriteFile(OT_CalcFile, L"plain", bytes);

  unsigned char *range = nullptr;
  // The range is a start and an exclusive end, cut to the file: 3 to 100 of 10 bytes gives the 7
  // bytes from offset 3, in a buffer the caller frees.
  EXPECT_EQ(GetStruct(OT_CalcFile, L"plain", range, 3, 100), 7);
  EXPECT_EQ(Bytes(range, range + 7), Bytes(bytes.begin() + 3, bytes.end()));
  free(range);
  // A range that starts at the end, is empty or starts below zero gives 0 and no buffer, while a
  // missing file gives -1.
  EXPECT_EQ(GetStruct(OT_CalcFile, L"plain", range, 10, 20), 0);
  EXPECT_EQ(range, nullptr);
  EXPECT_EQ(GetStruct(OT_CalcFile, L"plain", range, 5, 5), 0);
  EXPECT_EQ(GetStruct(OT_CalcFile, L"plain", range, -4, 2), 0);
  EXPECT_EQ(range, nullptr);
  EXPECT_EQ(GetStruct(OT_CalcFile, L"none", range, 0, 4), -1);

  // A head, then chunks of a u32 length and that many bytes.
  Bytes chunked = {0xAA, 0xBB};
  PutU32(chunked, 3);
  chunked.insert(chunked.end(), {'x', 'y', 'z'});
  PutU32(chunked, 0);
  PutU32(chunked, 1000);  // more than the file holds: ends the reading
  chunked.push_back(0);
  WriteFile(OT_CalcFile, L"chunks", chunked);
  struct Seen {
    std::vector<Bytes> chunks;
  } seen;
  // The callback owns each data block and frees it, the block of an empty chunk included. The
  // index must count up from 0.
  auto collect = [](long n, void *data, long index, void *user) {
    auto *s = static_cast<Seen *>(user);
    EXPECT_EQ(index, long(s->chunks.size()));
    const unsigned char *b = static_cast<unsigned char *>(data);
    s->chunks.push_back(Bytes(b, b + n));
    free(data);
    return true;
  };
  unsigned char headBuffer[2];
  void *head = headBuffer;
  // The result is the size of the head, not of the chunks. The head lands in headBuffer because
  // head already points there.
  EXPECT_EQ(GetStruct(OT_CalcFile, L"chunks", &head, 2, &seen, collect), 2);
  EXPECT_EQ(headBuffer[1], 0xBB);
  // The zero-length chunk is delivered, but the one claiming 1000 bytes with a single byte left is
  // not.
  ASSERT_EQ(seen.chunks.size(), 2u);
  EXPECT_EQ(seen.chunks[0], (Bytes{'x', 'y', 'z'}));
  EXPECT_TRUE(seen.chunks[1].empty());

  // A head and a reader that takes the rest through the read function.
  auto reader = [](unsigned long (*read)(void *, unsigned long, unsigned long, FILE *), FILE *file, void *user) {
    unsigned char rest[4];
    EXPECT_EQ(read(rest, 2, 2, file), 2u);
    *static_cast<unsigned *>(user) = rest[3];
  };
  unsigned last = 0;
  unsigned char four[4];
  // With the 4-byte head filled, the reader continues at the fifth byte, reads 5 to 8 and stores
  // the 8. Success is 0 here, not a byte count.
  EXPECT_EQ(GetStruct(OT_CalcFile, L"plain", four, 4, reader, &last), 0);
  EXPECT_EQ(last, 8u);
  unsigned char twenty[20];
  // The file has 10 of the 20 bytes asked for, and that short count is returned. The reader must
  // not run: its own check for two items would fail at the end of the file.
  EXPECT_EQ(GetStruct(OT_CalcFile, L"plain", twenty, 20, reader, &last), 10);
  EXPECT_EQ(GetStruct((ObjectFolder() + L"/plain").c_str(), twenty, 6), 6);
  EXPECT_EQ(twenty[5], 6);

  // A size of 0 deletes the file.
  EXPECT_EQ(SaveStruct(OT_CalcFile, L"plain", bytes.data(), 0), 0);
  EXPECT_EQ(GetObjectSize(OT_CalcFile, L"plain"), 0);
}

// SetStruct takes an offset and a size and writes into a file in place, creating or extending it
// as needed.
TEST_F(ObjectFiles, SetStructPadsAGapWithZeros) {
  const std::wstring path = ObjectFolder() + L"/patched";
  const unsigned char abc[] = {'a', 'b', 'c'};
  WriteFile(OT_CalcFile, L"other", {0});  // the object folder exists once a file was stored
  // Three bytes at offset 2000 make a file of 2003 bytes, the first 2000 of them zeros.
  ASSERT_TRUE(SetStruct(path.c_str(), abc, 2000, 3));
  EXPECT_EQ(GetFileSize(path.c_str()), 2003);
  // Patching offsets 1 and 2 must not shorten the file: the c at offset 2002 is checked below.
  ASSERT_TRUE(SetStruct(path.c_str(), abc, 1, 2));
  unsigned char data[2003];
  ASSERT_EQ(GetStruct(path.c_str(), data, 2003), 2003);
  EXPECT_EQ(data[0], 0);
  EXPECT_EQ(data[1], 'a');
  EXPECT_EQ(data[2], 'b');
  EXPECT_EQ(data[1999], 0);
  EXPECT_EQ(data[2002], 'c');
  EXPECT_FALSE(SetStruct(path.c_str(), abc, -1, 3));

  CZQListString name;
  ASSERT_TRUE(GetAppFileName(name, L"Function"));
  EXPECT_STREQ(name.buffer, L"Function.zqappdir/");
  free(name.buffer);
}

// Fills a growing stream with 1000 ints, then reads them through a second stream that must refuse
// anything past the end.
TEST(PersistStream, MemoryStreamsGrowAndReadWithinTheirBytes) {
  CPersistenceMemoryStream out;
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(out.write(&i, sizeof i));
  EXPECT_EQ(out.Length(), 4000);
  CPersistenceMemoryStream in(out.Bytes(), out.Length());
  int first = -1;
  ASSERT_TRUE(in.read(&first, sizeof first));
  EXPECT_EQ(first, 0);
  bool owned = true;
  // One int is already read, so this block covers the values 1 to 998 and leaves 4 bytes. With
  // owned set to false the pointer belongs to the stream and must not be freed.
  const int *block = static_cast<const int *>(in.ReadBlock(4 * 998, &owned));
  ASSERT_NE(block, nullptr);
  EXPECT_FALSE(owned);
  EXPECT_EQ(block[997], 998);
  EXPECT_EQ(in.ReadBlock(8, &owned), nullptr);
  int last = 0;
  // This asks for 8 bytes with 4 left. The refusal must neither write to last, which holds only 4
  // bytes, nor move the position, since the next read still finds 999.
  EXPECT_FALSE(in.read(&last, 8));
  EXPECT_TRUE(in.read(&last, 4));
  EXPECT_EQ(last, 999);
  // A stream opened over given bytes takes no writes and has no buffer to hand over.
  EXPECT_FALSE(in.write(&last, 4));
  EXPECT_EQ(in.TakeBuffer(), nullptr);
  // Taking the buffer empties the stream and makes the caller responsible for freeing it, so it
  // comes after the last read through in.
  unsigned char *taken = out.TakeBuffer();
  EXPECT_EQ(out.Length(), 0);
  free(taken);
}

}  // namespace
