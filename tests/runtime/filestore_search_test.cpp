// Byte ranges and listings of files found through the search-path prefixes.
#include <vector>

#include "filestore_fixture.h"

namespace {

// Points the Qt search prefixes resource and data at two temporary folders and reads files through
// them. The search paths are global to the process, so SetUp saves them and TearDown puts them
// back for other tests. GetResourceData and GetDatafileData return a byte count and an allocated
// buffer that the caller frees, and ListDatafiles fills a list of strings that are freed one by
// one.
class SearchTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    first = temp.path() + "/first";
    second = temp.path() + "/second";
    QDir().mkpath(first);
    QDir().mkpath(second);
    for (const char *prefix : {"resource", "data"}) {
      // The order of this loop fixes the indexes used in TearDown: 0 is resource and 1 is data.
      savedPaths.push_back(QDir::searchPaths(prefix));
      QDir::setSearchPaths(prefix, {first, second});
    }
  }
  void TearDown() override {
    QDir::setSearchPaths("resource", savedPaths[0]);
    QDir::setSearchPaths("data", savedPaths[1]);
    StoreTest::TearDown();
  }

  // Each byte equals its offset, so the content read from a range also shows where it was read
  // from. This holds for up to 256 bytes.
  static QByteArray Counting(int n) {
    QByteArray bytes;
    for (int i = 0; i < n; ++i) bytes.append(char(i));
    return bytes;
  }

  QString first, second;
  std::vector<QStringList> savedPaths;
};

TEST_F(SearchTest, RangesAreClampedToTheFile) {
  WriteFile(second + "/fifty.bin", Counting(50));
  struct Case {
    // The end is exclusive: 10 to 20 gives 10 bytes. An end past the file is cut, so 40 to 1000 in
    // 50 bytes gives 10. A start at or past the end, an empty or reversed range and a negative
    // start give nothing.
    long from, to, expected;
  } const cases[] = {{0, 50, 50}, {10, 20, 10}, {40, 1000, 10}, {100, 200, 0},
                     {50, 60, 0}, {20, 20, 0},  {30, 10, 0},    {-5, 10, 0}};
  for (const Case &c : cases) {
    // The value 1 is a marker that shows the function sets the buffer to null when it returns 0.
    unsigned char *buffer = reinterpret_cast<unsigned char *>(1);
    long n = GetResourceData(L"fifty.bin", buffer, c.from, c.to);
    EXPECT_EQ(n, c.expected) << c.from << ".." << c.to;
    if (c.expected == 0) {
      EXPECT_EQ(buffer, nullptr);
      continue;
    }
    ASSERT_NE(buffer, nullptr);
    for (long i = 0; i < n; ++i) EXPECT_EQ(buffer[i], (unsigned char)(c.from + i));
    free(buffer);
  }
}

TEST_F(SearchTest, FirstFolderWinsAndPrefixesStayApart) {
  WriteFile(first + "/same.bin", "first");
  WriteFile(second + "/same.bin", "second");
  unsigned char *buffer = nullptr;
  ASSERT_EQ(GetDatafileData(L"same.bin", buffer, 0, 100), 5);
  EXPECT_EQ(QByteArray(reinterpret_cast<char *>(buffer), 5), QByteArray("first"));
  free(buffer);

  // Only one prefix changes, so data now finds the 6 bytes of the second folder while resource
  // still finds the 5 of the first.
  QDir::setSearchPaths("data", {second});
  ASSERT_EQ(GetDatafileData(L"same.bin", buffer, 0, 100), 6);
  free(buffer);
  ASSERT_EQ(GetResourceData(L"same.bin", buffer, 0, 100), 5);
  free(buffer);

  EXPECT_EQ(GetResourceData(L"missing.bin", buffer, 0, 100), 0);
  EXPECT_EQ(buffer, nullptr);
}

TEST_F(SearchTest, NamesCannotClimbOutOfTheFolders) {
  // The file really exists one level above both folders, so a name that climbed out would return 6
  // bytes and fail the test.
  WriteFile(temp.path() + "/secret.bin", "secret");
  WriteFile(first + "/sub/inner.bin", "inner");
  unsigned char *buffer = nullptr;
  EXPECT_EQ(GetResourceData(L"../secret.bin", buffer, 0, 100), 0);
  EXPECT_EQ(buffer, nullptr);
  EXPECT_EQ(GetResourceData(L"sub/../../secret.bin", buffer, 0, 100), 0);
  EXPECT_EQ(GetResourceData(L"", buffer, 0, 100), 0);
  EXPECT_EQ(GetResourceData(nullptr, buffer, 0, 100), 0);
  ASSERT_EQ(GetResourceData(L"sub/inner.bin", buffer, 1, 100), 4);
  free(buffer);
}

TEST_F(SearchTest, DataFilesListedFolderByFolderSortedIgnoringCase) {
  for (const char *name : {"b.csv", "A.csv", "c.txt"}) WriteFile(first + "/" + name, "x");
  for (const char *name : {"a2.csv", "Z.csv"}) WriteFile(second + "/" + name, "x");
  QDir().mkpath(second + "/dir.csv");

  CZQPointerList<wchar_t> list;
  ASSERT_TRUE(ListDatafiles(L"*.csv", list));
  std::vector<std::wstring> names;
  for (long i = 0; i < list.Count(); ++i) {
    names.push_back(list[i]);
    free(list[i]);
  }
  // Sorting works within each folder and the folders keep their search order, which is why a2
  // comes after b. The folder dir.csv is left out although its name matches.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"A.csv", L"b.csv", L"a2.csv", L"Z.csv"}));
  // Reading at the index Count gives null, so the list can also be walked until null.
  EXPECT_EQ(list[list.Count()], nullptr);
}

}  // namespace
