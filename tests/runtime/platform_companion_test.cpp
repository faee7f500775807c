// The companion program's lock file and shared data file, in temporary folders.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QLockFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "runtime/companion.h"

namespace {

class CompanionFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    path = folder.filePath(QStringLiteral("data.lock"));
  }
  void Put(const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QByteArray Content() {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }
  QTemporaryDir folder;
  QString path;
};

TEST_F(CompanionFile, ReadingStopsAtTheEndOfTheFile) {
  Put("ABCDE");
  unsigned char buffer[8] = {};
  EXPECT_EQ(CompanionFileAccess(path, false, 0, buffer, 8), 5);
  EXPECT_EQ(QByteArray(reinterpret_cast<char*>(buffer), 5), "ABCDE");
  EXPECT_EQ(buffer[5], 0);
  EXPECT_EQ(CompanionFileAccess(path, false, 3, buffer, 8), 2);
  EXPECT_EQ(QByteArray(reinterpret_cast<char*>(buffer), 2), "DE");
  EXPECT_EQ(CompanionFileAccess(path, false, 5, buffer, 8), 0);
  EXPECT_EQ(CompanionFileAccess(path, false, 6, buffer, 8), 0);
}

TEST_F(CompanionFile, AMissingFileReadsAsNothingAndIsNotCreated) {
  unsigned char buffer[8] = {};
  EXPECT_EQ(CompanionFileAccess(path, false, 0, buffer, 8), 0);
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(CompanionFile, WritingCreatesExtendsWithZerosAndKeepsTheRest) {
  unsigned char xy[2] = {'X', 'Y'};
  EXPECT_EQ(CompanionFileAccess(path, true, 3, xy, 2), 2);
  EXPECT_EQ(Content(), QByteArray("\0\0\0XY", 5));
  unsigned char q[1] = {'Q'};
  EXPECT_EQ(CompanionFileAccess(path, true, 1, q, 1), 1);
  EXPECT_EQ(Content(), QByteArray("\0Q\0XY", 5));
}

TEST_F(CompanionFile, BadArgumentsHandleNothing) {
  Put("ABCDE");
  unsigned char buffer[4] = {};
  EXPECT_EQ(CompanionFileAccess(path, false, -1, buffer, 4), 0);
  EXPECT_EQ(CompanionFileAccess(path, false, 0, buffer, -4), 0);
  EXPECT_EQ(CompanionFileAccess(path, false, 0, nullptr, 4), 0);
  EXPECT_EQ(CompanionFileAccess(path, true, 0, nullptr, 4), 0);
  EXPECT_EQ(CompanionFileAccess(QString(), false, 0, buffer, 4), 0);
  EXPECT_EQ(Content(), "ABCDE");
}

TEST_F(CompanionFile, SymbolicLinksAreNotFollowed) {
  QString target = folder.filePath(QStringLiteral("elsewhere"));
  {
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("secret");
  }
  ASSERT_EQ(symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()), 0);
  unsigned char buffer[8] = {};
  EXPECT_EQ(CompanionFileAccess(path, false, 0, buffer, 8), 0);
  unsigned char junk[3] = {'z', 'z', 'z'};
  EXPECT_EQ(CompanionFileAccess(path, true, 0, junk, 3), 0);
  QFile file(target);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "secret");
}

int lockTests = 0;
bool CountedTest(void* answer) {
  ++lockTests;
  return *static_cast<bool*>(answer);
}

TEST(CompanionCheck, AsksTheLockAtMostOnceASecond) {
  lockTests = 0;
  bool answer = true;
  TCompanionCheck check{0, false};
  EXPECT_FALSE(CompanionCheck(check, 500, CountedTest, &answer));  // the clock has not passed a second
  EXPECT_EQ(lockTests, 0);
  EXPECT_TRUE(CompanionCheck(check, 1000, CountedTest, &answer));
  answer = false;
  EXPECT_TRUE(CompanionCheck(check, 1999, CountedTest, &answer));  // remembered
  EXPECT_EQ(lockTests, 1);
  EXPECT_FALSE(CompanionCheck(check, 2000, CountedTest, &answer));
  EXPECT_EQ(lockTests, 2);
  // Across the wrap of the 32-bit clock.
  check = {0xFFFFFF00u, true};
  EXPECT_TRUE(CompanionCheck(check, 0x100u, CountedTest, &answer));
  EXPECT_EQ(lockTests, 2);
  EXPECT_FALSE(CompanionCheck(check, 0x300u, CountedTest, &answer));
  EXPECT_EQ(lockTests, 3);
}

TEST(CompanionLock, HeldOnlyWhileAnotherHolderHasIt) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QString path = folder.filePath(QStringLiteral("companion.lock"));
  EXPECT_FALSE(CompanionLockHeld(path));
  EXPECT_FALSE(QFile::exists(path));  // the trial lock is given back at once
  {
    QLockFile holder(path);
    ASSERT_TRUE(holder.tryLock(0));
    EXPECT_TRUE(CompanionLockHeld(path));
    EXPECT_TRUE(QFile::exists(path));
  }
  EXPECT_FALSE(CompanionLockHeld(path));
  EXPECT_FALSE(CompanionLockHeld(QString()));
}

TEST(CompanionLock, ASymbolicLinkIsNotTried) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QString target = folder.filePath(QStringLiteral("target"));
  QString path = folder.filePath(QStringLiteral("companion.lock"));
  ASSERT_EQ(symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()), 0);
  EXPECT_FALSE(CompanionLockHeld(path));
  EXPECT_FALSE(QFile::exists(target));
}

TEST(CompanionPaths, LiveInTheUsersRuntimeFolder) {
  QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  ASSERT_FALSE(runtime.isEmpty());
  EXPECT_EQ(CompanionLockPath(), runtime + QStringLiteral("/ZQTR_e5ced4fc-2d0e-4dd1-81d5-0e536c080b52.lock"));
  EXPECT_EQ(CompanionDataPath(), runtime + QStringLiteral("/ZQTR_e5ced4fc-2d0e-4dd1-81d5-0e536c080b53.lock"));
}

}  // namespace
