// Object paths, the checks on names from outside, folder creation and removal.
#include <QFileInfo>

#include "filestore_fixture.h"

namespace {

using PathTest = StoreTest;

// Pins down how a type, a subfolder and a name become a path, and which input is refused before
// anything on disk is touched. GetThePath is the centre: it appends to a CZQListString and creates
// missing folders on the way, but no files. OpenFile by type, DeleteDir, DeleteStruct and
// MakeFilePathExist are held to the same limit of the object folder. Most checks look at the disk
// as well as at the return value, since a call could answer false after doing damage.
TEST_F(PathTest, PathsByTypeBelowTheCalculatorFolder) {
  // The extension is added without looking at the name, so a.zqprgm gets it twice. App parts go
  // into a folder named after the app. Two dots within a name are fine, and an empty or null name
  // gives the folder path itself.
  struct Case {
    TOType type;
    const wchar_t *subfolder;
    const wchar_t *name;
    const char *tail;  // after the object folder
  } const cases[] = {
      {OT_Program, L"", L"Prog1", "/Prog1.zqprgm"},
      {OT_Program, nullptr, L"a.zqprgm", "/a.zqprgm.zqprgm"},
      {OT_CalcFile, L"", L"calc.zqsettings", "/calc.zqsettings"},
      {OT_App, L"", L"Geo", "/Geo.zqappdir/Geo.zqapp"},
      {OT_AppVars, L"Sub/", L"Geo", "/Sub/Geo.zqappdir/Geo.zqappvars"},
      {OT_AppNote, L"", L"Geo", "/Geo.zqappdir/Geo.zqappnote"},
      {OT_AppProgram, L"", L"Geo", "/Geo.zqappdir/Geo.zqappprgm"},
      {OT_AppDir, L"", L"Geo", "/Geo.zqappdir"},
      {OT_Plain, L"", L"x", "/x"},
      {OT_Text, L"", L"a..b", "/a..b.txt"},
      {OT_Note, L"", L"", "/"},
      {OT_Note, L"Geo.zqappdir/", nullptr, "/Geo.zqappdir/"},
  };
  for (const Case &c : cases) {
    QString path;
    EXPECT_TRUE(PathOf(c.type, c.subfolder, c.name, &path)) << c.tail;
    EXPECT_EQ(path, ObjectFolder() + c.tail);
  }
  // Asking for the path of an app part already creates the app's folder, also below a subfolder
  // that did not exist yet.
  EXPECT_TRUE(QFileInfo(ObjectFolder() + "/Geo.zqappdir").isDir());
  EXPECT_TRUE(QFileInfo(ObjectFolder() + "/Sub/Geo.zqappdir").isDir());
  // Building a path creates no file.
  EXPECT_FALSE(QFileInfo::exists(ObjectFolder() + "/Prog1.zqprgm"));
}

TEST_F(PathTest, AppendsToWhatTheStringHolds) {
  CZQListString out;
  ASSERT_TRUE(out.Append(L">"));
  ASSERT_TRUE(GetThePath(out, OT_List, nullptr, L"L1"));
  EXPECT_EQ(fromWCharArray(out.buffer), ">" + ObjectFolder() + "/L1.zqlist");
  // The length covers the prefix, the path and one terminator. GetThePath never clears the string,
  // so a caller reusing one must empty it first.
  EXPECT_EQ(out.length, long(fromWCharArray(out.buffer).size()) + 1);
  free(out.buffer);
}

TEST_F(PathTest, FurtherInstanceHasItsOwnFolder) {
  // The instance number changes the folder of all later paths: 3 gives Kelda_3 beside the usual
  // folder, created by the first request for a path.
  ShellWorkFolder().setInstanceNumber(3);
  QString path;
  ASSERT_TRUE(PathOf(OT_Program, nullptr, L"Prog1", &path));
  EXPECT_EQ(path, temp.path() + "/work/Calculators/Kelda_3/Prog1.zqprgm");
  EXPECT_TRUE(QFileInfo(temp.path() + "/work/Calculators/Kelda_3").isDir());
}

TEST_F(PathTest, FullPathIsTakenUnchangedAndCreatesNothing) {
  QString given = temp.path() + "/elsewhere/deeper/file.bin";
  std::wstring wide = given.toStdWString();
  QString path;
  // For a full path the subfolder is ignored and no folder is created, not even the object folder,
  // which other types create on demand.
  ASSERT_TRUE(PathOf(OT_FullPath, L"ignored/", wide.c_str(), &path));
  EXPECT_EQ(path, given);
  EXPECT_FALSE(QFileInfo::exists(temp.path() + "/elsewhere"));
  EXPECT_FALSE(QFileInfo::exists(ObjectFolder()));
}

TEST_F(PathTest, NamesAndSubfoldersThatLeaveTheFolderAreRefused) {
  // Refused are both kinds of slash, the names . and .., and control characters including 0x7F.
  // OT_CalcFile is among the types tried because it adds no extension, so .. would stay a step
  // upwards.
  const wchar_t *badNames[] = {L"a/b",  L"../x",  L"..",        L".",    L"/abs",
                               L"a\\b", L"..\\x", L"tab\there", L"\x7F", L"bell\x07"};
  for (const wchar_t *name : badNames) {
    for (TOType type : {OT_Program, OT_App, OT_CalcFile, OT_AppDir}) {
      CZQListString out;
      EXPECT_FALSE(GetThePath(out, type, nullptr, name)) << QString::fromWCharArray(name).toStdString();
      // A refusal leaves the string untouched: no allocation and no half-built path.
      EXPECT_EQ(out.buffer, nullptr);
      EXPECT_EQ(out.length, 0);
    }
  }
  // Each part between slashes is checked, so empty parts, a leading slash and a climb hidden after
  // a valid first part are refused too. The slash at the end is optional, as the accepted cases
  // below show.
  const wchar_t *badSubfolders[] = {L"../", L"..", L"a/../../", L"/abs/", L"a//b/", L".\\", L"a/./", L"x\x01/"};
  for (const wchar_t *subfolder : badSubfolders) {
    QString path;
    EXPECT_FALSE(PathOf(OT_Program, subfolder, L"P", &path)) << QString::fromWCharArray(subfolder).toStdString();
    EXPECT_TRUE(path.isEmpty());
  }
  // Nothing was created for the refused requests, not even an app folder outside.
  EXPECT_FALSE(QFileInfo::exists(temp.path() + "/work/Calculators/Geo.zqappdir"));
  EXPECT_FALSE(QFileInfo::exists(temp.path() + "/work/Calculators/x.zqappdir"));
  EXPECT_TRUE(IsValidSubfolder(L"a/b/"));
  EXPECT_TRUE(IsValidSubfolder(L"a/b"));
  EXPECT_TRUE(IsValidObjectName(L"\x00E9t\x00E9.x"));
}

TEST_F(PathTest, UnknownTypeOrUnpreparedWorkFolderGiveNoPath) {
  QString path;
  EXPECT_FALSE(PathOf(TOType(22), nullptr, L"P", &path));
  EXPECT_FALSE(PathOf(TOType(254), nullptr, L"P", &path));
  // A default-constructed work folder stands for one that was never prepared. Without a base
  // folder there is no path, and OpenFile must then clear the handle as well.
  ShellWorkFolder() = CShellWorkFolder();
  EXPECT_FALSE(PathOf(OT_Program, nullptr, L"P", &path));
  EXPECT_TRUE(path.isEmpty());
  FILE *handle = reinterpret_cast<FILE *>(1);
  EXPECT_FALSE(OpenFile(OT_CalcFile, L"settings", &handle, true, true));
  EXPECT_EQ(handle, nullptr);
}

TEST_F(PathTest, MakeFilePathExistCreatesOnlyTheFolders) {
  // What follows the last slash is taken as the file name and not created. A name without a slash
  // needs no folder and succeeds.
  EXPECT_TRUE(MakeFilePathExist(L"a/b/c.txt"));
  EXPECT_TRUE(QFileInfo(ObjectFolder() + "/a/b").isDir());
  EXPECT_FALSE(QFileInfo::exists(ObjectFolder() + "/a/b/c.txt"));
  EXPECT_TRUE(MakeFilePathExist(L"plain"));
  EXPECT_FALSE(QFileInfo::exists(ObjectFolder() + "/plain"));
  EXPECT_FALSE(MakeFilePathExist(L"../outside/x"));
  EXPECT_FALSE(MakeFilePathExist(L"a/../../outside/x"));
  EXPECT_FALSE(QFileInfo::exists(temp.path() + "/work/Calculators/outside"));
}

TEST_F(PathTest, DeleteDirNeverRemovesTheCalculatorFolder) {
  WriteFile(ObjectFolder() + "/calc.zqsettings", "keep");
  WriteFile(ObjectFolder() + "/Sub/inner/x.zqprgm", "gone");
  WriteFile(temp.path() + "/work/Calculators/other.txt", "keep");
  // Each of these names the object folder itself, something above it or an absolute path. Sub/..
  // is the subtle one: it starts in an existing subfolder and ends at the object folder.
  for (const wchar_t *subfolder : {L"", L"..", L"../", L".", L"./", L"Sub/..", L"Sub/../", L"/"})
    EXPECT_FALSE(DeleteDir(subfolder)) << QString::fromWCharArray(subfolder).toStdString();
  EXPECT_FALSE(DeleteDir(nullptr));
  EXPECT_TRUE(QFileInfo::exists(ObjectFolder() + "/calc.zqsettings"));
  EXPECT_TRUE(QFileInfo::exists(temp.path() + "/work/Calculators/other.txt"));

  // The folder goes with everything in it, here a nested folder with a file.
  EXPECT_TRUE(DeleteDir(L"Sub/"));
  EXPECT_FALSE(QFileInfo::exists(ObjectFolder() + "/Sub"));
  EXPECT_TRUE(QFileInfo::exists(ObjectFolder() + "/calc.zqsettings"));
}

TEST_F(PathTest, DeleteStructRemovesOneObject) {
  WriteFile(ObjectFolder() + "/Prog1.zqprgm", "p");
  WriteFile(ObjectFolder() + "/Geo.zqappdir/Geo.zqapp", "a");
  WriteFile(ObjectFolder() + "/Geo.zqappdir/Geo.zqappvars", "v");
  WriteFile(ObjectFolder() + "/keep.zqlist", "k");

  // An empty name can yield the path of the object folder itself, so a delete by type has to
  // refuse it, or all stored objects would go.
  EXPECT_FALSE(DeleteStruct(OT_AppDir, L""));
  EXPECT_FALSE(DeleteStruct(OT_AppDir, nullptr));
  EXPECT_FALSE(DeleteStruct(OT_Program, L"../Kelda"));
  EXPECT_TRUE(QFileInfo::exists(ObjectFolder() + "/keep.zqlist"));

  EXPECT_TRUE(DeleteStruct(OT_Program, L"Prog1"));
  EXPECT_FALSE(QFileInfo::exists(ObjectFolder() + "/Prog1.zqprgm"));
  EXPECT_FALSE(DeleteStruct(OT_Program, L"Prog1"));  // already gone

  // Deleting by OT_AppDir removes the app's folder with all its parts, while OT_Program above
  // removes a single file.
  EXPECT_TRUE(DeleteStruct(OT_AppDir, L"Geo"));
  EXPECT_FALSE(QFileInfo::exists(ObjectFolder() + "/Geo.zqappdir"));
  EXPECT_TRUE(QFileInfo::exists(ObjectFolder() + "/keep.zqlist"));
}

TEST_F(PathTest, RenameRefusesToOverwrite) {
  WriteFile(temp.path() + "/a", "A");
  WriteFile(temp.path() + "/b", "B");
  std::wstring a = (temp.path() + "/a").toStdWString(), b = (temp.path() + "/b").toStdWString(),
               c = (temp.path() + "/c").toStdWString();
  // The second rename proves that the refused one left the source in place, and the content read
  // at the end proves that c holds A.
  EXPECT_FALSE(FileRename(a.c_str(), b.c_str()));
  EXPECT_TRUE(FileRename(a.c_str(), c.c_str()));
  EXPECT_FALSE(FileRename(a.c_str(), c.c_str()));  // the source is gone
  QFile file(temp.path() + "/c");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("A"));
}

TEST_F(PathTest, BackupPathFollowsTheBackupsFolder) {
  // The result ends in a slash, ready for a file name to be added.
  EXPECT_EQ(fromWCharArray(GetBackupPath()), temp.path() + "/work/Backups/");
  ShellWorkFolder() = CShellWorkFolder();
  EXPECT_EQ(fromWCharArray(GetBackupPath()), QString());
  // A folder too long to be handled gives an empty path and not a shortened one, which would name
  // some other place.
  ShellWorkFolder().backupsFolder = "/" + QString(600, 'x');
  EXPECT_EQ(fromWCharArray(GetBackupPath()), QString());
}

}  // namespace
