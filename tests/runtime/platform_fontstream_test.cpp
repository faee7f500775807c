// Font streams found through the "fonts" search path as the shell registers it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "runtime/fontstream.h"

namespace {

class FontSearchPath : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = QDir::searchPaths(QStringLiteral("fonts"));
    ASSERT_TRUE(first.isValid());
    ASSERT_TRUE(second.isValid());
    Put(second, "face.ttf", "0123456789");
    Put(first, "both.ttf", "first");
    Put(second, "both.ttf", "second!");
    QDir::setSearchPaths(QStringLiteral("fonts"), {first.path(), second.path()});
  }
  void TearDown() override { QDir::setSearchPaths(QStringLiteral("fonts"), saved); }
  static void Put(const QTemporaryDir& folder, const char* name, const char* text) {
    QFile file(folder.filePath(QLatin1String(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  static long SizeOf(const char* name) {
    unsigned long size = 12345;
    std::FILE* file = FontFilePointer(name, size);
    if (!file) return -1;
    std::fclose(file);
    return long(size);
  }

  QStringList saved;
  QTemporaryDir first, second;
};

TEST_F(FontSearchPath, TheShellsFoldersAreSearchedInOrder) {
  EXPECT_EQ(SizeOf("face.ttf"), 10);
  EXPECT_EQ(SizeOf("both.ttf"), 5);
  EXPECT_EQ(SizeOf("absent.ttf"), -1);
  QDir::setSearchPaths(QStringLiteral("fonts"), {});
  EXPECT_EQ(SizeOf("face.ttf"), -1);
}

TEST_F(FontSearchPath, RejectedFolderListsChangeNothing) {
  QByteArray folder = QFile::encodeName(second.path());
  const char* withNull[] = {folder.constData(), nullptr};
  EXPECT_FALSE(FontSetSearchPaths(withNull, 2));
  EXPECT_FALSE(FontSetSearchPaths(withNull, -1));
  EXPECT_FALSE(FontSetSearchPaths(nullptr, 1));
  EXPECT_EQ(SizeOf("both.ttf"), 5);  // still the first folder's file
  ASSERT_TRUE(FontSetSearchPaths(withNull, 1));
  EXPECT_EQ(SizeOf("both.ttf"), 7);
}

TEST_F(FontSearchPath, AFailedMoveIsReportedAndReadsNothing) {
  FT_StreamRec stream{};
  unsigned char buffer[4] = {};
  EXPECT_NE(FontReadFunc(&stream, 0, nullptr, 0), 0u);  // no file behind the stream
  EXPECT_EQ(FontReadFunc(&stream, 0, buffer, 4), 0u);
  EXPECT_EQ(FontReadFunc(nullptr, 0, buffer, 4), 0u);
  unsigned long size = 0;
  stream.descriptor.pointer = FontFilePointer("face.ttf", size);
  ASSERT_NE(stream.descriptor.pointer, nullptr);
  EXPECT_NE(FontReadFunc(&stream, 0xFFFFFFFFFFFFFFFFul, nullptr, 0), 0u);
  EXPECT_EQ(FontReadFunc(&stream, 9, buffer, 4), 1u);
  EXPECT_EQ(buffer[0], '9');
  FontCloseFunc(&stream);  // no block in the path-name field: only the file is closed
  EXPECT_EQ(stream.descriptor.pointer, nullptr);
  FontCloseFunc(nullptr);
}

}  // namespace
