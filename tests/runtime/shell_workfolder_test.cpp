// The work folder, its settings and the resource search paths.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "runtime/shell_searchpaths.h"
#include "runtime/shell_settings.h"
#include "runtime/shell_workfolder.h"

namespace {

TEST(WorkFolder, FirstStartCreatesTheSixSubfolders) {
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  CShellWorkFolder folders;
  // The trailing separator is dropped before the subfolder names are added, which keeps double
  // slashes out of the paths.
  folders.init(temp.path() + "/ZQ Kelda/", nullptr);
  EXPECT_EQ(folders.workFolder, temp.path() + "/ZQ Kelda");
  EXPECT_EQ(folders.instanceName, "Kelda");
  const QString expected[][2] = {
      {folders.calculatorsFolder, "Calculators"}, {folders.documentationFolder, "Documentation"},
      {folders.languageFolder, "Language"},       {folders.tempFolder, "Temp"},
      {folders.backupsFolder, "Backups"},         {folders.skinsFolder, "Skins"}};
  for (const auto &e : expected) {
    EXPECT_EQ(e[0], temp.path() + "/ZQ Kelda/" + e[1]);
    EXPECT_TRUE(QFileInfo(e[0]).isDir()) << e[1].toStdString();
  }
  EXPECT_EQ(folders.objectFolder(), temp.path() + "/ZQ Kelda/Calculators/Kelda");
  // The calculator's own folder is made when the first object path is built, not here.
  EXPECT_FALSE(QFileInfo::exists(folders.objectFolder()));

  // Number 2 extends the instance name to "Kelda_2", which gives that instance a folder of its own
  // under the common Calculators folder. Number 0 goes back to the plain name.
  folders.setInstanceNumber(2);
  EXPECT_EQ(folders.objectFolder(), temp.path() + "/ZQ Kelda/Calculators/Kelda_2");
  folders.setInstanceNumber(0);
  EXPECT_EQ(folders.instanceName, "Kelda");
}

TEST(WorkFolder, OnlyOneTrailingSeparatorIsDropped) {
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  CShellWorkFolder folders;
  // A backslash counts as a separator too.
  folders.init(temp.path() + "/w\\", nullptr);
  EXPECT_EQ(folders.workFolder, temp.path() + "/w");
  // Of two slashes one is left, and each subfolder then adds its own, which gives "/w//Backups".
  // The paths are compared as text here, so the double slash is part of the expected result.
  folders.init(temp.path() + "/w//", nullptr);
  EXPECT_EQ(folders.workFolder, temp.path() + "/w/");
  EXPECT_EQ(folders.backupsFolder, temp.path() + "/w//Backups");
}

TEST(WorkFolder, EmptySettingGivesNoFolders) {
  CShellWorkFolder folders;
  // Dropping the one separator leaves an empty work folder. All paths then stay empty, so no
  // subfolders are created at the root of the file system.
  folders.init("/", nullptr);
  EXPECT_TRUE(folders.workFolder.isEmpty());
  EXPECT_TRUE(folders.calculatorsFolder.isEmpty());
  EXPECT_TRUE(folders.backupsFolder.isEmpty());
  EXPECT_TRUE(folders.objectFolder().isEmpty());
}

QString GermanNames(const char *english, int id, int language) {
  if (language == 1) return QString();  // the English strings come from the built-in texts
  switch (id) {
    // Supplies a German name for the calculators folder on purpose: the test below shows that it
    // is not used.
    case 551:
      return "Rechner";
    case 726:
      return "Dokumentation";
    case 3131:
      return "Sprache";
    case 552:
      return "Sicherungen";
    default:
      return QString();  // no text of its own: the English one
  }
}

TEST(WorkFolder, SubfolderNamesAreLocalizedExceptCalculators) {
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  CShellWorkFolder folders;
  folders.init(temp.path(), GermanNames);
  // This name stays the same in every language, so calculators are found again after a change of
  // language.
  EXPECT_EQ(folders.calculatorsFolder, temp.path() + "/Calculators");
  EXPECT_EQ(folders.documentationFolder, temp.path() + "/Dokumentation");
  EXPECT_EQ(folders.languageFolder, temp.path() + "/Sprache");
  // GermanNames has no text for this folder or for Skins, so both keep their English names.
  EXPECT_EQ(folders.tempFolder, temp.path() + "/Temp");
  EXPECT_EQ(folders.backupsFolder, temp.path() + "/Sicherungen");
  EXPECT_EQ(folders.skinsFolder, temp.path() + "/Skins");
  EXPECT_TRUE(QFileInfo(temp.path() + "/Sicherungen").isDir());
}

TEST(ShellSettings, WorkFolderSettingAndDefault) {
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  // An ini file in the temporary folder keeps the user's own settings out of the test.
  QSettings settings(temp.path() + "/settings.ini", QSettings::IniFormat);
  EXPECT_EQ(ShellReadWorkFolder(settings),
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/ZQ Kelda");
  settings.setValue("WorkFolder", "C:\\Users\\someone\\Calc\\");
  // Backslashes become slashes, but the trailing separator is kept at this point;
  // CShellWorkFolder::init drops it.
  EXPECT_EQ(ShellReadWorkFolder(settings), "C:/Users/someone/Calc/");
}

// A folder is usable once it exists (made with its missing levels) and takes a file; a session
// whose folder is not falls back on the default one under the home folder.
TEST(ShellSettings, AnUnusableWorkFolderFallsBackOnTheDefault) {
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  // A plain file stands where a folder is expected. Neither it nor a path below it can become a
  // folder, whatever rights the test runs with.
  QFile plain(temp.path() + "/plain");
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  const struct {
    QString folder;
    bool usable;
  } cases[] = {
      {temp.path(), true},
      {temp.path() + "/new/levels", true},
      {temp.path() + "/plain", false},
      {temp.path() + "/plain/below", false},
      {QString(), false},
  };
  for (const auto &c : cases) EXPECT_EQ(ShellFolderUsable(c.folder), c.usable) << qPrintable(c.folder);
  // The check is not passive: asking whether the folder is usable has created it with both missing
  // levels.
  EXPECT_TRUE(QFileInfo(temp.path() + "/new/levels").isDir());
  // Only files are listed, hidden ones included, so the folder "new" does not count, while a
  // leftover file from the write check would.
  EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plain"}) << "no probe left";

  const QByteArray home = qgetenv("HOME");
  // The default folder lies under the home folder, so HOME is pointed into the temporary folder
  // before anything creates it. The user's real home stays untouched.
  qputenv("HOME", QFile::encodeName(temp.path() + "/home"));
  EXPECT_EQ(ShellUsableWorkFolder(temp.path()), temp.path());
  // The fallback is made as well as named: the folder exists once this call returns.
  EXPECT_EQ(ShellUsableWorkFolder(temp.path() + "/plain/below"), ShellDefaultWorkFolder());
  EXPECT_TRUE(ShellDefaultWorkFolder().startsWith(temp.path() + "/home/"));
  EXPECT_TRUE(QFileInfo(ShellDefaultWorkFolder()).isDir());
  // With a plain file as home, the default folder cannot be created either, and an empty path
  // tells the caller that no work folder is left.
  qputenv("HOME", QFile::encodeName(temp.path() + "/plain"));
  EXPECT_EQ(ShellUsableWorkFolder(temp.path() + "/plain/below"), QString()) << "the default cannot be made either";
  // The environment belongs to the whole process, so later tests would otherwise look for their
  // home in a deleted folder.
  qputenv("HOME", home);
}

// QDir keeps its search paths for the whole process, so they are saved before each test and put
// back afterwards.
class SearchPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One list is added for each prefix in the order of kPrefixes, so saved[i] belongs to
    // kPrefixes[i]; TearDown relies on that.
    for (const char *prefix : kPrefixes) saved.append(QDir::searchPaths(prefix));
  }
  void TearDown() override {
    for (int i = 0; i < saved.size(); ++i) QDir::setSearchPaths(kPrefixes[i], saved[i]);
  }
  static constexpr const char *kPrefixes[] = {"images", "skins", "icons", "docs", "resource", "fonts", "data"};
  QList<QStringList> saved;
};

TEST_F(SearchPathTest, ProgramFoldersFirstThenWorkSubfolders) {
  // Without a call to init all its folders are empty. They must be left out of the lists and not
  // added as empty paths.
  CShellWorkFolder unprepared;
  ShellSetSearchPaths("/opt/kelda/share", unprepared);
  const QString r = "/opt/kelda/share/";
  for (const char *prefix : kPrefixes) EXPECT_EQ(ShellSearchFolders(prefix), QStringList{r + prefix}) << prefix;

  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  CShellWorkFolder folders;
  folders.init(temp.path(), nullptr);
  // The second call replaces the lists of the first; otherwise the program folder would appear
  // twice.
  ShellSetSearchPaths("/opt/kelda/share", folders);
  // Images and skins share one work subfolder. The program's own folder comes first, so its files
  // win over files of the same name there.
  EXPECT_EQ(ShellSearchFolders("images"), (QStringList{r + "images", folders.skinsFolder}));
  EXPECT_EQ(ShellSearchFolders("skins"), (QStringList{r + "skins", folders.skinsFolder}));
  EXPECT_EQ(ShellSearchFolders("docs"), (QStringList{r + "docs", folders.documentationFolder}));
  EXPECT_EQ(ShellSearchFolders("resource"), (QStringList{r + "resource", folders.languageFolder}));
  // Fonts, icons and data have no work subfolder and are looked up in the program folder alone.
  EXPECT_EQ(ShellSearchFolders("fonts"), QStringList{r + "fonts"});
  EXPECT_EQ(ShellSearchFolders("icons"), QStringList{r + "icons"});
  EXPECT_EQ(ShellSearchFolders("data"), QStringList{r + "data"});
}

}  // namespace
