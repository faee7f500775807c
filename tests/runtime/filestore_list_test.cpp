// Listings of stored objects by type, by pattern and with sizes.
#include <map>
#include <set>
#include <vector>

#include "filestore_fixture.h"

namespace {

using ListTest = StoreTest;

// Runs the three listing functions over small folders and gathers what they report in a context
// structure owned by each test. GetObjectList by type passes base names and an index, the form
// with a pattern passes full file names and a count the callback may change, and GetObjectDirList
// adds sizes and mixes files with folders. A callback that answers true ends the listing. Names
// are gathered in sets or maps where several are expected, so no order is assumed.
struct Seen {
  std::vector<std::wstring> names;
  long stopAt = -1;  // the index at which the callback answers true
};

bool CollectByType(const wchar_t *baseName, void *context, long index) {
  auto *seen = static_cast<Seen *>(context);
  // The index must equal the number of names already received, that is, run from 0 without gaps.
  EXPECT_EQ(index, long(seen->names.size()));
  seen->names.push_back(baseName);
  return long(seen->names.size()) - 1 == seen->stopAt;
}

TEST_F(ListTest, ByTypeCountsUntilTheCallbackStops) {
  for (const char *name : {"a.zqprgm", "b.zqprgm", "c.zqprgm", "d.b.zqprgm", "x.zqlist", "calc.zqsettings"})
    WriteFile(ObjectFolder() + "/" + name, "x");
  // A folder with the extension of a program must stay out of the file listing and is the only hit
  // when folders are asked for.
  QDir().mkpath(ObjectFolder() + "/folder.zqprgm");

  Seen all;
  // Only the extension of the type is cut off, so d.b.zqprgm is reported as d.b.
  EXPECT_EQ(GetObjectList(L"", OT_Program, CollectByType, &all, false), 4);
  EXPECT_EQ(std::set<std::wstring>(all.names.begin(), all.names.end()),
            (std::set<std::wstring>{L"a", L"b", L"c", L"d.b"}));

  Seen stopped;
  stopped.stopAt = 2;
  // The callback sees three names and stops on the third, which is not counted: the result is 2. A
  // null subfolder means the same as an empty one.
  EXPECT_EQ(GetObjectList(nullptr, OT_Program, CollectByType, &stopped, false), 2);
  EXPECT_EQ(stopped.names.size(), 3u);

  EXPECT_EQ(GetObjectList(L"", OT_Program, nullptr, nullptr, false), 4);
  EXPECT_EQ(GetObjectList(L"", OT_List, nullptr, nullptr, false), 1);
  // Type 0 has no extension: every file is listed.
  EXPECT_EQ(GetObjectList(L"", OT_CalcFile, nullptr, nullptr, false), 6);

  Seen folders;
  EXPECT_EQ(GetObjectList(L"", OT_Program, CollectByType, &folders, true), 1);
  EXPECT_EQ(folders.names, std::vector<std::wstring>{L"folder"});
}

TEST_F(ListTest, ByTypeInSubfolderAndRefusals) {
  WriteFile(ObjectFolder() + "/Geo.zqappdir/Geo.zqapp", "x");
  WriteFile(ObjectFolder() + "/Sub/one.zqnote", "x");
  // This file lies one level above the object folder, exactly where ../ would lead, so a listing
  // that followed it would find something.
  WriteFile(temp.path() + "/work/Calculators/outside.zqnote", "x");

  Seen apps;
  EXPECT_EQ(GetObjectList(L"", OT_AppDir, CollectByType, &apps, true), 1);
  EXPECT_EQ(apps.names, std::vector<std::wstring>{L"Geo"});
  EXPECT_EQ(GetObjectList(L"Sub/", OT_Note, nullptr, nullptr, false), 1);
  EXPECT_EQ(GetObjectList(L"Missing/", OT_Note, nullptr, nullptr, false), 0);

  Seen refused;
  EXPECT_EQ(GetObjectList(L"../", OT_Note, CollectByType, &refused, false), 0);
  EXPECT_TRUE(refused.names.empty());
  // An unknown type gives 0 like an empty folder does. The result alone does not tell a refusal
  // from nothing found.
  EXPECT_EQ(GetObjectList(L"", TOType(30), nullptr, nullptr, false), 0);
}

struct PatternSeen {
  const wchar_t *subfolder = nullptr;
  std::set<std::wstring> names;
  bool bump = false;  // add 10 to the count on each call
};

bool CollectByPattern(const wchar_t *subfolder, const wchar_t *fileName, void *context, long &count) {
  auto *seen = static_cast<PatternSeen *>(context);
  // Compares the pointers, not the text: the callback must get the very subfolder pointer the
  // caller passed in.
  EXPECT_EQ(subfolder, seen->subfolder);
  seen->names.insert(fileName);
  // The count is passed by reference and becomes the result. With one matching file, 10 from here
  // and 1 from the listing make 11.
  if (seen->bump) count += 10;
  return false;
}

TEST_F(ListTest, ByPatternPassesFullNamesAndTheCount) {
  WriteFile(ObjectFolder() + "/Sub/p.zqprgm", "x");
  WriteFile(ObjectFolder() + "/Sub/q.zqlist", "x");
  QDir().mkpath(ObjectFolder() + "/Sub/inner");

  // One named array serves all calls, because two equal literals need not share an address and the
  // pointer check would then fail.
  static const wchar_t subfolder[] = L"Sub/";
  PatternSeen seen;
  seen.subfolder = subfolder;
  EXPECT_EQ(GetObjectList(subfolder, L"*.*", CollectByPattern, &seen, false), 2);
  EXPECT_EQ(seen.names, (std::set<std::wstring>{L"p.zqprgm", L"q.zqlist"}));

  PatternSeen lists;
  lists.subfolder = subfolder;
  lists.bump = true;
  EXPECT_EQ(GetObjectList(subfolder, L"*.zqlist", CollectByPattern, &lists, false), 11);

  PatternSeen dirs;
  dirs.subfolder = subfolder;
  // The last argument switches from files to folders, so p and q are left out although the pattern
  // matches them.
  EXPECT_EQ(GetObjectList(subfolder, L"*", CollectByPattern, &dirs, true), 1);
  EXPECT_EQ(dirs.names, std::set<std::wstring>{L"inner"});
}

struct DirSeen {
  std::wstring folder;
  std::map<std::wstring, std::pair<bool, long>> entries;
  long stopAfter = 100;
};

bool CollectWithSizes(const wchar_t *folderPath, const wchar_t *name, void *context, long &count, bool isFolder,
                      long size) {
  auto *seen = static_cast<DirSeen *>(context);
  seen->folder = folderPath;
  // The size given for a folder is stored as 0, which keeps the tests independent of what the
  // platform reports for one.
  seen->entries[name] = {isFolder, isFolder ? 0 : size};
  return long(seen->entries.size()) > seen->stopAfter;
}

TEST_F(ListTest, WithSizesListsFilesAndFolders) {
  WriteFile(ObjectFolder() + "/Data/a.bin", QByteArray(7, 'a'));
  WriteFile(ObjectFolder() + "/Data/b.txt", QByteArray(3, 'b'));
  QDir().mkpath(ObjectFolder() + "/Data/sub");

  DirSeen relative;
  // Here *.* also matches sub, which has no dot, and folders come along with the files, so the
  // count is 3.
  EXPECT_EQ(GetObjectDirList(L"Data/", L"*.*", CollectWithSizes, &relative, false), 3);
  EXPECT_EQ(relative.folder, (ObjectFolder() + "/Data/").toStdWString());
  EXPECT_EQ(relative.entries.size(), 3u);
  EXPECT_EQ(relative.entries[L"a.bin"], std::make_pair(false, 7L));
  EXPECT_EQ(relative.entries[L"b.txt"], std::make_pair(false, 3L));
  EXPECT_TRUE(relative.entries[L"sub"].first);

  std::wstring absolute = (ObjectFolder() + "/Data").toStdWString();
  DirSeen byPath;
  byPath.stopAfter = 1;
  // With the last argument true the folder is taken as an absolute path and handed on unchanged,
  // without a slash added. The second entry makes the callback answer true and is not counted,
  // hence 1.
  EXPECT_EQ(GetObjectDirList(absolute.c_str(), L"*", CollectWithSizes, &byPath, true), 1);
  EXPECT_EQ(byPath.folder, absolute);

  DirSeen refused;
  EXPECT_EQ(GetObjectDirList(L"../", L"*", CollectWithSizes, &refused, false), 0);
  EXPECT_TRUE(refused.entries.empty());
}

}  // namespace
