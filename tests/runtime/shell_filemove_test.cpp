// Background moves of the work folder's language migration, and the migration's plan.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "runtime/shell_filemove.h"
#include "runtime/shell_workfolder.h"

namespace {

// Writes a file with the folders above it. A positive age moves its modification time into the
// past, which is what the replace-or-keep tests compare.
void Write(const QString &path, const QByteArray &content, int ageSeconds = 0) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
  file.close();
  // The time is set after the content is written and closed, since a later write would renew it.
  // Qt needs the file open to change its time, and opening for reading and writing leaves the
  // content in place.
  if (ageSeconds != 0) {
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
  }
}

QByteArray Read(const QString &path) {
  QFile file(path);
  // The marker keeps a missing file apart from an empty one, which reads as an empty array.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Gives each test a fresh temporary tree, removed with the fixture.
class FileMove : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(temp.isValid()); }
  QString Path(const QString &relative) const { return temp.path() + "/" + relative; }
  QTemporaryDir temp;
};

TEST_F(FileMove, NumberedNamesKeepTheWholeSuffix) {
  Write(Path("d/report.txt"), "r");
  Write(Path("d/archive.tar.gz"), "a");
  Write(Path("d/README"), "m");
  // The name is taken, so numbering starts at 2. Once "report 2.txt" exists as well, the next free
  // number, 3, is used.
  EXPECT_EQ(ShellNumberedName(Path("d"), "report.txt"), "report 2.txt");
  Write(Path("d/report 2.txt"), "r");
  EXPECT_EQ(ShellNumberedName(Path("d"), "report.txt"), "report 3.txt");
  // The number goes before the first dot, so a double suffix such as ".tar.gz" stays whole.
  EXPECT_EQ(ShellNumberedName(Path("d"), "archive.tar.gz"), "archive 2.tar.gz");
  EXPECT_EQ(ShellNumberedName(Path("d"), "README"), "README 2");
  // A name that is not taken comes back unchanged.
  EXPECT_EQ(ShellNumberedName(Path("d"), "free.txt"), "free.txt");
  // Copying an item into its own folder gives it the numbered name.
  ASSERT_TRUE(MoveCopyFile({Path("d/README")}, Path("d"), {}));
  EXPECT_EQ(Read(Path("d/README 2")), "m");
  EXPECT_EQ(Read(Path("d/README")), "m");
}

TEST_F(FileMove, AnIncomingFileReplacesAnOlderOneAndANewerOneIsKept) {
  // For a.txt the incoming file is an hour newer than the one in place and replaces it; for b.txt
  // the ages are reversed and the file in place wins.
  Write(Path("old/a.txt"), "incoming", 0);
  Write(Path("new/a.txt"), "older", 3600);
  Write(Path("old/b.txt"), "incoming b", 3600);
  Write(Path("new/b.txt"), "newer b", 0);
  Write(Path("old/empty.txt"), "");
  const QStringList items{Path("old/a.txt"), Path("old/b.txt"), Path("old/empty.txt")};
  // Success is reported although b.txt stayed behind: keeping a newer file is a regular outcome,
  // not a failure.
  ASSERT_TRUE(MoveCopyFile(items, Path("new"), items));
  EXPECT_EQ(Read(Path("new/a.txt")), "incoming");
  EXPECT_FALSE(QFileInfo::exists(Path("old/a.txt")));
  EXPECT_EQ(Read(Path("new/b.txt")), "newer b");
  EXPECT_EQ(Read(Path("old/b.txt")), "incoming b");  // kept where it was: nothing is lost
  EXPECT_EQ(Read(Path("new/empty.txt")), "");
  // No temporary file is left behind.
  EXPECT_EQ(QDir(Path("new")).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

TEST_F(FileMove, FoldersMergeTheMovedFilesWinAndDestinationOnlyFilesStay) {
  Write(Path("src/old/x/y.dat"), "moved y");
  Write(Path("src/old/z.dat"), "moved z");
  Write(Path("dst/old/x/y.dat"), "stale y", 3600);
  Write(Path("dst/old/keep.dat"), "keep");
  // The folder itself is the item, so it lands in the destination under its own name, as dst/old,
  // and is merged with the folder already there.
  ASSERT_TRUE(MoveCopyFile({Path("src/old")}, Path("dst"), {Path("src/old")}));
  EXPECT_EQ(Read(Path("dst/old/x/y.dat")), "moved y");
  EXPECT_EQ(Read(Path("dst/old/z.dat")), "moved z");
  EXPECT_EQ(Read(Path("dst/old/keep.dat")), "keep");
  // Everything inside could be moved, so the source folder goes as well, including its subfolder
  // x.
  EXPECT_FALSE(QFileInfo::exists(Path("src/old")));
}

TEST_F(FileMove, NamesTakenByTheOtherKindStayAndTransfersIntoThemselvesAreRefused) {
  // Two clashes of kind: the file "a" meets a folder of that name, and the folder "b" meets a
  // file. Neither may replace the other, so both sources stay where they are while the call still
  // succeeds.
  Write(Path("src/a"), "file a");
  QDir().mkpath(Path("dst/a"));
  Write(Path("src/b/inside.txt"), "b");
  Write(Path("dst/b"), "file b");
  const QStringList items{Path("src/a"), Path("src/b")};
  ASSERT_TRUE(MoveCopyFile(items, Path("dst"), items));
  EXPECT_EQ(Read(Path("src/a")), "file a");
  EXPECT_EQ(Read(Path("src/b/inside.txt")), "b");
  EXPECT_EQ(Read(Path("dst/b")), "file b");
  // The destination itself, or a folder holding it, is no item to transfer.
  QDir().mkpath(Path("src/c/target"));
  // The destination lies inside src/c, so moving that folder would put it into itself. One such
  // item makes the call return false.
  EXPECT_FALSE(MoveCopyFile({Path("src/a"), Path("src/c")}, Path("src/c/target"), {Path("src/c")}));
  // Here the item is the destination itself; it is refused even as a copy.
  EXPECT_FALSE(MoveCopyFile({Path("src/c/target")}, Path("src/c/target"), {}));
  EXPECT_TRUE(QFileInfo(Path("src/c/target")).isDir());
  EXPECT_EQ(Read(Path("src/a")), "file a");
  // A missing destination does nothing.
  EXPECT_FALSE(MoveCopyFile({Path("src/a")}, Path("nowhere"), {Path("src/a")}));
}

TEST_F(FileMove, RemoveDirDeletesATreeAndAMissingFolderCountsAsGone) {
  // The hidden file matters: a deletion that does not list hidden entries would leave "a"
  // non-empty, and its removal would fail.
  Write(Path("t/a/.hidden"), "h");
  Write(Path("t/b.txt"), "b");
  EXPECT_TRUE(removeDir(Path("t")));
  EXPECT_FALSE(QFileInfo::exists(Path("t")));
  EXPECT_TRUE(removeDir(Path("never")));
  QStringList list;
  Write(Path("Backups/old/a.zip"), "z");
  // Adds the files below the folder to the list, each path starting with the given prefix. The
  // subfolder "old" gets no entry of its own.
  folderRecursion(Path("Backups"), "Backups", list);
  EXPECT_EQ(list, QStringList{"Backups/old/a.zip"});
}

// French names for the localized kinds; every other language falls back to English. Documentation
// is the same word in both, so it is never migrated.
QString FrenchText(const char *, int id, int language) {
  // Language 3 is French. 0 is answered in French as well, since init is not told a language
  // number.
  if (language != 3 && language != 0) return QString();
  switch (id) {
    case 3131:
      return "Langue";
    case 554:
      return "Temporaire";
    case 552:
      return "Sauvegardes";
    case 729:
      return "Habillages";
    default:
      return QString();
  }
}

TEST_F(FileMove, TheMigrationMovesEnglishFoldersIntoTheFrenchOnesAndDeletesThemOnceEmpty) {
  const QString work = Path("ZQ Kelda");
  Write(work + "/Backups/b1.zip", "b1");
  Write(work + "/Backups/old/b0.zip", "b0");
  Write(work + "/Skins/mine.keldaskin", "s");
  Write(work + "/Calculators/Kelda/calc.zqsettings", "c");
  // A plain file with the name of an English folder: it must neither be moved as a folder nor be
  // deleted.
  Write(work + "/Temp", "a file named like a folder");
  QDir().mkpath(work + "/Language");
  CShellWorkFolder folders;
  // Creates the French folders, so the English ones next to them are now leftovers to migrate.
  folders.init(work, FrenchText);
  EXPECT_EQ(folders.backupsFolder, work + "/Sauvegardes");
  EXPECT_EQ(folders.calculatorsFolder, work + "/Calculators");
  // Two moves are left, for Backups and Skins. Calculators is not localized, Documentation has the
  // same name in French, Temp is a file, and Language is empty, so there is nothing in it to move.
  const QList<CShellWorkFolder::TMove> moves = folders.migrationMoves(FrenchText, 3);
  ASSERT_EQ(moves.size(), 2);
  // The items are also the removal list, which makes this a move. The plan holds the contents of
  // each folder, not the folder itself, so the English folders remain, emptied.
  for (const CShellWorkFolder::TMove &move : moves) ASSERT_TRUE(MoveCopyFile(move.items, move.destination, move.items));
  EXPECT_EQ(Read(work + "/Sauvegardes/b1.zip"), "b1");
  EXPECT_EQ(Read(work + "/Sauvegardes/old/b0.zip"), "b0");
  EXPECT_EQ(Read(work + "/Habillages/mine.keldaskin"), "s");
  EXPECT_EQ(Read(work + "/Calculators/Kelda/calc.zqsettings"), "c");
  EXPECT_EQ(Read(work + "/Temp"), "a file named like a folder");
  // The empty English Language folder went at once; the emptied ones go at the next start.
  EXPECT_FALSE(QFileInfo::exists(work + "/Language"));
  EXPECT_TRUE(QFileInfo(work + "/Backups").isDir());
  // Asking for the plan also deletes English folders found empty, so the order of these checks
  // matters: Backups exists before this call and is gone after it.
  EXPECT_TRUE(folders.migrationMoves(FrenchText, 3).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(work + "/Backups"));
  EXPECT_FALSE(QFileInfo::exists(work + "/Skins"));
  EXPECT_TRUE(QFileInfo(work + "/Documentation").isDir());
}

TEST_F(FileMove, AFirstStartCreatesTheMissingLevelsAndMovesNothing) {
  CShellWorkFolder folders;
  // Two levels above the work folder are missing as well; init makes the whole path.
  folders.init(Path("Documents/deeper/ZQ Kelda"), nullptr);
  EXPECT_TRUE(QFileInfo(folders.skinsFolder).isDir());
  EXPECT_TRUE(QFileInfo(folders.calculatorsFolder).isDir());
  // The folders just made already have their English names, so there is nothing to migrate.
  EXPECT_TRUE(folders.migrationMoves(nullptr, 1).isEmpty());
}

}  // namespace
