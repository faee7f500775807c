// Backups: the store written whole into an archive that replaces the old one only when complete,
// restores that check the whole archive before anything is erased, hostile entry names refused,
// the exam state neither saved nor restored, entries dated as their files, and the list and deletion
// of backups.
#include <gtest/gtest.h>

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <string>
#include <vector>

#include "calc/core/backup.h"
#include "calc/core/backup_archive.h"
#include "calc/core/calc.h"
#include "objects/core/object.h"
#include "objects/persist/persist.h"
#include "runtime/filestore_path.h"
#include "runtime/shell_workfolder.h"
#include "tests/builtins/lang_test_util.h"
#include "tests/support/work_folder.h"

namespace {

// Exercises backup and restore on real files in a work folder. The fixture's helpers write store
// files and archives directly, bypassing the code under test, so a test can plant damaged or
// foreign archives and then look at the disk again. Refusal tests share one pattern: a file is
// planted in the store, Restore must return false, and the planted file must still be there with
// no reboot pending. Tests that touch the store create a CCalc first, whose rebootPending tells
// whether a restore took effect.
class Backups : public WorkFolderTest {
 protected:
  QString Store(const QString &name) const { return ShellWorkFolder().objectFolder() + "/" + name; }
  QString Archive(const QString &name) const { return ShellWorkFolder().backupsFolder + "/" + name + ".zip"; }
  static void Write(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // A failed ASSERT returns only from this helper; the test is marked as failed but runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // A file that cannot be opened reads as empty, the same as an empty file, so tests of absence
  // use QFile::exists instead.
  static QByteArray Read(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // An archive of the given entries (name, contents), padded past the shortest backup.
  void WriteZip(const QString &name, const std::vector<std::pair<std::string, std::string>> &entries) {
    QDir().mkpath(ShellWorkFolder().backupsFolder);
    // APPEND_STATUS_CREATE starts a new archive over an old one, so loops can reuse one name
    // without entries of the last round staying behind.
    zipFile zip = zipOpen64(Archive(name).toUtf8().constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const auto &[entry, contents] : entries) {
      zip_fileinfo info{};
      // Method 0 stores the contents uncompressed, so 3000 equal characters take up 3000 bytes in
      // the archive.
      ASSERT_EQ(zipOpenNewFileInZip64(zip, entry.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0), ZIP_OK);
      zipWriteInFileInZip(zip, contents.data(), unsigned(contents.size()));
      zipCloseFileInZip(zip);
    }
    // The padding is the archive's global comment: 1200 bytes at its end, which add length but no
    // entry. Without it, a refusal could come from the length and not from the names under test.
    ASSERT_EQ(zipClose(zip, std::string(1200, 'c').c_str()), ZIP_OK);
  }
  std::vector<std::string> EntriesOf(const QString &name) {
    std::vector<std::string> names;
    unzFile zip = unzOpen64(Archive(name).toUtf8().constData());
    if (zip == nullptr) return names;
    for (int at = unzGoToFirstFile(zip); at == UNZ_OK; at = unzGoToNextFile(zip)) {
      char entry[600] = {};
      unzGetCurrentFileInfo64(zip, nullptr, entry, sizeof entry, nullptr, 0, nullptr, 0);
      names.push_back(entry);
    }
    unzClose(zip);
    return names;
  }
};

TEST_F(Backups, ARestoreOfAShortOrForeignFileErasesNothing) {
  CCalc calc;
  // The explicit length of 2 keeps the zero byte; from the bare literal QByteArray would stop
  // before it.
  Write(Store("keep.zqnote"), QByteArray("k\0", 2));
  Write(Archive("short"), QByteArray(1023, 'z'));
  EXPECT_FALSE(Restore(L"short"));
  // These 2048 bytes are longer than the 1023 above but hold no zip structure, so here the content
  // has to cause the refusal.
  Write(Archive("foreign"), QByteArray(2048, 'z'));
  EXPECT_FALSE(Restore(L"foreign"));
  EXPECT_FALSE(Restore(L"missing"));
  EXPECT_TRUE(QFile::exists(Store("keep.zqnote")));
  EXPECT_FALSE(calc.rebootPending);
}

// A readable archive that is no backup of a calculator (no settings file at its root, only files
// of some other kind, or the settings file in a subfolder) erases and extracts nothing.
TEST_F(Backups, AnArchiveWithoutTheCalculatorsSettingsIsRefused) {
  CCalc calc;
  Write(Store("keep.zqnote"), QByteArray("k\0", 2));
  // The last case has the right name with a slash at its end, which makes it a folder entry and so
  // no settings file.
  const std::vector<std::vector<std::pair<std::string, std::string>>> foreign = {
      {{"readme.txt", std::string(3000, 'x')}, {"pics/a.bin", std::string(3000, '\0')}},
      {{"fine.zqnote", "ok"}},
      {{"sub/calc.zqsettings", "s"}, {"fine.zqnote", "ok"}},
      {{"calc.zqsettings/", ""}, {"fine.zqnote", "ok"}},
  };
  for (const auto &entries : foreign) {
    SCOPED_TRACE(entries.front().first);
    WriteZip("other", entries);
    std::vector<TBackupEntry> listed;
    // Restore only answers false, so the check is also called directly to pin down the reason for
    // the refusal.
    EXPECT_EQ(CheckBackupArchive(Archive("other").toUtf8().constData(), nullptr, listed), kBackupNotCalculator);
    EXPECT_FALSE(Restore(L"other"));
    EXPECT_TRUE(QFile::exists(Store("keep.zqnote"))) << "nothing erased";
    EXPECT_FALSE(QFile::exists(Store("fine.zqnote"))) << "nothing extracted";
    EXPECT_FALSE(calc.rebootPending);
  }
}

TEST_F(Backups, HostileEntryNamesRefuseTheWholeArchive) {
  CCalc calc;
  Write(Store("keep.zqnote"), QByteArray("k\0", 2));
  const char *hostile[] = {"../x", "/etc/x", "a/../../x", "a\\..\\x", "c:x", "a//b", "./x", "a/\x01"};
  for (const char *name : hostile) {
    SCOPED_TRACE(name);
    // The good entries stand before the hostile one: a restore that checked names only while
    // extracting would already have written fine.zqnote.
    WriteZip("evil", {{"calc.zqsettings", "s"}, {"fine.zqnote", "ok"}, {name, "boom"}});
    EXPECT_FALSE(Restore(L"evil"));
    EXPECT_TRUE(QFile::exists(Store("keep.zqnote"))) << "nothing erased";
    EXPECT_FALSE(QFile::exists(Store("fine.zqnote"))) << "nothing extracted";
    EXPECT_FALSE(QFile::exists(ShellWorkFolder().calculatorsFolder + "/x"));
    EXPECT_FALSE(calc.rebootPending);
  }
  // All 513 characters are harmless, so only the length can be the ground for refusal.
  const std::string longName(513, 'n');
  WriteZip("long", {{"calc.zqsettings", "s"}, {longName, "x"}});
  EXPECT_FALSE(Restore(L"long"));
  EXPECT_TRUE(QFile::exists(Store("keep.zqnote")));
}

// A dotted name would be restored but never listed again, so the next backup would drop it: the
// archive is refused whole (the memory manager then shows its message) and the store is kept.
TEST_F(Backups, ADottedEntryIsRefusedAtRestore) {
  CCalc calc;
  Write(Store("keep.zqnote"), QByteArray("k\0", 2));
  for (const char *name : {".hidden.zqnote", "sub/.hidden.zqnote", ".sub/x.zqnote"}) {
    SCOPED_TRACE(name);
    WriteZip("dotted", {{"calc.zqsettings", "s"}, {"fine.zqnote", "ok"}, {name, "lost next time"}});
    EXPECT_FALSE(Restore(L"dotted"));
    EXPECT_TRUE(QFile::exists(Store("keep.zqnote")));
    EXPECT_FALSE(QFile::exists(Store("fine.zqnote")));
    EXPECT_FALSE(calc.rebootPending);
  }
}

TEST_F(Backups, EntryNames) {
  // The cases mark the borders of the rule. A dot is refused only at the start of a path part, so
  // a.b/c.zqnote passes and .dir/x.zqnote does not. The slash that ends a folder entry is dropped
  // from the name. A lone C3 is the first byte of a two-byte UTF-8 character with nothing after
  // it, so it is refused, while C3 A9 gives é.
  struct Case {
    std::string utf8;
    bool accepted;
    std::wstring name;
  } cases[] = {
      {"a.zqnote", true, L"a.zqnote"},
      {"dir/b.zqprgm", true, L"dir/b.zqprgm"},
      {"dir/", true, L"dir"},
      {"\xC3\xA9t\xC3\xA9", true, L"été"},
      {"\xC3", false, L""},
      {std::string("a\0b", 3), false, L""},
      {"..", false, L""},
      {"", false, L""},
      {"a/..", false, L""},
      {".hidden.zqnote", false, L""},
      {"dir/.x", false, L""},
      {".dir/x.zqnote", false, L""},
      {"a.b/c.zqnote", true, L"a.b/c.zqnote"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.utf8);
    std::wstring name;
    bool folder = false;
    // The length is passed along with the pointer, so a zero byte inside the name is seen and
    // refused, not taken as its end.
    EXPECT_EQ(BackupEntryName(c.utf8.data(), long(c.utf8.size()), name, folder), c.accepted);
    // The name is compared only for accepted entries; after a refusal its contents are left open.
    if (c.accepted) {
      EXPECT_EQ(name, c.name);
    }
  }
}

// Bytes that do not compress, so that an archive of them is no shorter than a backup.
QByteArray Noise(int n) {
  QByteArray bytes(n, 0);
  uint32_t x = 12345;
  // The product wraps modulo 2^32, and the top byte is taken because the low bits of such a
  // generator repeat quickly. From 12345 the first x is 0xD3DC167E, giving byte 0xD3. The fixed
  // start makes equal calls return equal bytes, so a restored file can be compared with a fresh
  // Noise(3000).
  for (char &c : bytes) c = char((x = x * 1103515245u + 12345u) >> 24);
  return bytes;
}

TEST_F(Backups, ABackupRestoresTheStoreButNeverTheExamState) {
  CCalc calc;
  Write(Store("a.zqnote"), QByteArray("a\0", 2));
  Write(Store("sub/b.zqprgm"), Noise(3000));
  Write(Store("testmode.zqsettings"), "exam before");
  Write(Store("sub/testmode.zqsettings"), "nested");
  ASSERT_TRUE(Backup(L"whole", false));
  // Searching the whole entry name catches the exam file at the root as well as the one under
  // sub/.
  for (const std::string &entry : EntriesOf("whole")) EXPECT_EQ(entry.find("testmode.zqsettings"), std::string::npos);

  // Each change after the backup tests one effect of the restore: an edited file gets its old
  // bytes back, an added file disappears because the store is replaced and not merged, and the
  // exam file keeps its newest contents.
  Write(Store("a.zqnote"), "changed");
  Write(Store("later.zqnote"), "later");
  Write(Store("testmode.zqsettings"), "exam now");
  ASSERT_TRUE(Restore(L"whole"));
  EXPECT_TRUE(calc.rebootPending);
  EXPECT_EQ(Read(Store("a.zqnote")), QByteArray("a\0", 2));
  EXPECT_EQ(Read(Store("sub/b.zqprgm")), Noise(3000));
  EXPECT_FALSE(QFile::exists(Store("later.zqnote")));
  EXPECT_EQ(Read(Store("testmode.zqsettings")), QByteArray("exam now")) << "the exam state is kept";
}

// Each entry carries its file's date and time, a valid date that other archive tools show.
TEST_F(Backups, EntriesCarryTheirFilesDate) {
  CCalc calc;
  Write(Store("a.zqnote"), QByteArray("a\0", 2));
  Write(Store("sub/b.zqprgm"), Noise(3000));
  ASSERT_TRUE(Backup(L"dated", false));
  const QDateTime changed = QFileInfo(Store("a.zqnote")).lastModified();
  unzFile zip = unzOpen64(Archive("dated").toUtf8().constData());
  ASSERT_NE(zip, nullptr);
  long entries = 0;
  for (int at = unzGoToFirstFile(zip); at == UNZ_OK; at = unzGoToNextFile(zip), ++entries) {
    unz_file_info64 info{};
    char entry[600] = {};
    ASSERT_EQ(unzGetCurrentFileInfo64(zip, &info, entry, sizeof entry, nullptr, 0, nullptr, 0), UNZ_OK);
    const tm_unz &d = info.tmu_date;
    SCOPED_TRACE(entry);
    EXPECT_GE(d.tm_mday, 1u);
    EXPECT_LE(d.tm_mday, 31u);
    // Months in tm_unz run from 0 to 11 while QDate counts from 1, hence the + 1 below: December
    // is 11 here and 12 there. The year is the full number, and zip dates begin at 1980.
    EXPECT_LE(d.tm_mon, 11u);
    EXPECT_GE(d.tm_year, 1980u);
    if (std::string(entry) == "a.zqnote") {
      EXPECT_EQ(QDate(int(d.tm_year), int(d.tm_mon) + 1, int(d.tm_mday)), changed.date());
      // Zip times count seconds in steps of two, so a comparison of the full time could differ
      // from the file's own.
      EXPECT_EQ(int(d.tm_hour), changed.time().hour());
    }
  }
  unzClose(zip);
  // At least the two files written above; the test does not fix how many other entries a backup
  // holds.
  EXPECT_GE(entries, 2);
}

TEST_F(Backups, AFailedBackupKeepsTheOldArchive) {
  CCalc calc;
  Write(Store("a.zqnote"), "first");
  ASSERT_TRUE(Backup(L"b", false));
  const QByteArray before = Read(Archive("b"));
  // The temporary archive cannot be created: a folder stands in its place.
  QDir().mkpath(ShellWorkFolder().backupsFolder + "/.b.zip.part");
  Write(Store("a.zqnote"), "second");
  // The store has changed by now, so an unchanged archive shows that the failed attempt never
  // wrote to it.
  EXPECT_FALSE(Backup(L"b", false));
  EXPECT_EQ(Read(Archive("b")), before);
  QDir(ShellWorkFolder().backupsFolder + "/.b.zip.part").removeRecursively();
  ASSERT_TRUE(Backup(L"b", false));
  EXPECT_NE(Read(Archive("b")), before) << "a second backup replaces the first";
  EXPECT_FALSE(QFile::exists(ShellWorkFolder().backupsFolder + "/.b.zip.part"));
}

TEST_F(Backups, InvalidNamesTouchNothing) {
  CCalc calc;
  // Besides paths and the empty name, con is refused: Windows reserves it for a device.
  for (const wchar_t *name : {L"../x", L"a/b", L"con", L""}) {
    EXPECT_FALSE(Backup(name, false));
    EXPECT_FALSE(Restore(name));
    EXPECT_FALSE(BackupDelete(name));
  }
  EXPECT_TRUE(QDir(ShellWorkFolder().backupsFolder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
  calc.examActive = 1;
  // During an exam the second argument decides: the same name is refused with false and accepted
  // with true.
  EXPECT_FALSE(Backup(L"exam", false));
  EXPECT_TRUE(Backup(L"exam", true));
}

TEST_F(Backups, ListAndDelete) {
  CCalc calc;
  Write(Archive("b"), "bb");
  // Written after b yet expected first, so the list must be sorted by name; it also drops the .zip
  // ending and leaves out other.txt.
  Write(Archive("a"), "a");
  Write(ShellWorkFolder().backupsFolder + "/other.txt", "x");
  TZQObj *list = ListBackups(false);
  wchar_t *text = list->print();
  EXPECT_STREQ(text, L"{\"a\",\"b\"}");
  // The printed text belongs to the caller and goes back through free, the list itself through
  // Delete.
  free(text);
  list->Delete();
  TZQObj *sized = ListBackups(true);
  text = sized->print();
  EXPECT_NE(std::wstring(text).find(L"\"b\""), std::wstring::npos);
  free(text);
  sized->Delete();
  EXPECT_TRUE(BackupDelete(L"a"));
  EXPECT_FALSE(QFile::exists(Archive("a")));
  // The archive is already gone, so deleting it again reports failure and not a silent success.
  EXPECT_FALSE(BackupDelete(L"a"));
}

// The program rows reach these backups through the calculator's wiring.
TEST_F(Backups, TheProgramRowsWriteListAndDeleteTheArchives) {
  CCalc calc;
  EXPECT_EQ(langtest::Run(L"Backup(\"monday\")"), L"1");
  EXPECT_TRUE(QFile::exists(Archive("monday")));
  // Restore without an argument restores nothing and returns the list of backups.
  EXPECT_EQ(langtest::Run(L"Restore()"), L"{\"monday\"}");
  EXPECT_EQ(langtest::Run(L"DelBackup(\"monday\")"), L"1");
  EXPECT_FALSE(QFile::exists(Archive("monday")));
  // At this level a bad name gives an error value, where the C++ Backup just returns false.
  EXPECT_EQ(langtest::Run(L"Backup(\"../x\")"), L"ERInvalidInput");
}

}  // namespace
