/*
 * Builds CApp objects over folders of the test world and checks what is read, kept, rewritten or
 * refused. A test typically makes an app by giving CApp a type and a name, changes or damages its
 * files, then constructs another CApp under the same name with -1, which takes its state from the
 * folder. That second object shows what is on disk, where the first one could only show what is in
 * memory. AppHeader adds the helpers that prepare a folder and damaged record files; the other
 * tests work on AppWorld directly.
 */
#include <cstring>

#include "objects/persist/image.h"
#include "tests/apps/app_world.h"

namespace {

QByteArray Le32(std::initializer_list<uint32_t> words) {
  QByteArray b;
  for (uint32_t w : words) b.append(reinterpret_cast<const char *>(&w), 4);
  return b;
}

// A struct-file header of the record with the given first record (length, tag, type).
QByteArray RecordHeader(uint32_t typeId, uint32_t firstLength, uint32_t type) {
  // Three header words and three words of the first record make 24 bytes, so the type ends up at
  // offset 20.
  return Le32({PersistMagic, typeId, 0, firstLength, 1, type});
}

wchar_t *Text(const wchar_t *s) {
  wchar_t *t = static_cast<wchar_t *>(malloc(sizeof(wchar_t) * (wcslen(s) + 1)));
  wcscpy(t, s);
  return t;
}

class AppHeader : public AppWorld {
 protected:
  // A copy named Mine with a program, a note and a free file.
  void MakeMine() {
    CApp *fresh = new CApp(0L, L"Mine");
    fresh->program->SetSource(Text(L"EXPORT ab;"), true, false);
    fresh->GetNote().SetText(L"hello");
    EXPECT_TRUE(fresh->Save());
    // The object goes before a test overwrites its files, so what the next CApp finds comes from
    // the folder.
    delete fresh;
    Write(L"Mine", L"data.bin", "xyz");
  }
  // The record file of a fresh app of type 3 with its version replaced by -1.
  QByteArray VersionMinusOne() {
    // Construction alone leaves a record file behind, so the object can be deleted at once.
    delete new CApp(3L, L"Probe");
    QByteArray b = Read(L"Probe", L"Probe.zqapp");
    // The header, the type record, then the version record: length 8, tag, the value at 32.
    EXPECT_GE(b.size(), 36);
    const uint32_t minus = 0xFFFFFFFF;
    // The header takes 12 bytes and the type record 12 more, so the version record starts at 24
    // and its value fills bytes 32 to 35. The size is tested again because a failed EXPECT_GE does
    // not leave the function.
    if (b.size() >= 36) std::memcpy(b.data() + 32, &minus, 4);
    return b;
  }
};

TEST_F(AppHeader, AnUnusableRecordIsRewrittenAndTheOtherFilesStay) {
  struct {
    const char *what;
    QByteArray record;
  } cases[] = {
      {"10 bytes", QByteArray(10, 1)},
      {"version -1", VersionMinusOne()},
      {"type 21", RecordHeader(0xFFFFFFFF, 8, 21)},
      {"other type id", RecordHeader(7, 8, 2)},
      {"short first record", RecordHeader(0xFFFFFFFF, 4, 2)},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.what);
    MakeMine();
    // Replaces the record alone; the program, the note and data.bin from MakeMine are still in the
    // folder.
    Write(L"Mine", L"Mine.zqapp", c.record);
    CApp app(L"Mine", -1);
    // The damaged records name types such as 3, 21 or 2, yet the app comes out as type 0: no type
    // is taken over from a refused record.
    EXPECT_EQ(app.record.type, 0);
    EXPECT_EQ(app.record.version, SystemApps[0]->version);
    EXPECT_TRUE(Exists(L"Mine", L"Mine.zqappprgm")) << "the program stays";
    EXPECT_TRUE(Exists(L"Mine", L"data.bin")) << "free files stay";
    ASSERT_NE(app.GetNote().text, nullptr);
    EXPECT_EQ(std::wstring(app.GetNote().text), L"hello") << "the note stays";
    CApp again(L"Mine", -1);
    EXPECT_EQ(again.record.version, SystemApps[0]->version) << "the record was rewritten";
  }
}

// With an unusable record the folder name decides: & and the name of type 6 give type 6, where the
// folder Mine falls back to 0.
TEST_F(AppHeader, ABaseAppFolderResetsToItsOwnType) {
  const std::wstring polar = L"&" + TypeName(6);
  Write(polar, polar + L".zqapp", QByteArray(10, 0));
  EXPECT_EQ(ScanAppFolders(nullptr, nullptr), 17);
  CApp *app = Find(polar.c_str());
  ASSERT_NE(app, nullptr) << "a base app reset to type 0 would be erased at the next start";
  EXPECT_EQ(app->record.type, 6);
  EXPECT_TRUE(app->IsBaseApp());
}

TEST_F(AppHeader, TwentyFourRawBytesAreTheOlderForm) {
  // No PersistMagic leads these six words; they start directly with type 5, version 3 and angle
  // mode 2.
  Write(L"Old", L"Old.zqapp", Le32({5, 3, 2, 0, 4, 0}));
  CApp app(L"Old", -1);
  EXPECT_TRUE(olderFormat);
  EXPECT_EQ(app.record.type, 5);
  EXPECT_EQ(app.record.version, 3);
  EXPECT_EQ(app.record.angleMode, 2);
}

TEST_F(AppWorld, VariablesDeletedAndSavedStayDeleted) {
  CApp *app = new CApp(0L, L"Vars");
  ASSERT_TRUE(app->AddVar(Str(L"a"), TZQObj::NewReal(1)));
  ASSERT_TRUE(app->AddVar(Str(L"b"), TZQObj::NewReal(2)));
  EXPECT_TRUE(app->Save());
  EXPECT_TRUE(Exists(L"Vars", L"Vars.zqappvars"));
  {
    CApp reread(L"Vars", -1);
    EXPECT_EQ(reread.VarPairs(), 2);
    EXPECT_EQ(reread.GetVar(L"b"), 1);
  }
  // The pairs move up after a deletion, so index 0 is used twice: first a goes, then b, which has
  // taken its place.
  app->DelVar(0);
  app->DelVar(0);
  EXPECT_TRUE(app->Save());
  // Saving an empty list removes the file. If it stayed, the next construction would bring a and b
  // back.
  EXPECT_FALSE(Exists(L"Vars", L"Vars.zqappvars"));
  delete app;
  CApp restarted(L"Vars", -1);
  EXPECT_EQ(restarted.VarPairs(), 0);
}

TEST_F(AppWorld, AVariablesFileThatIsNoListOfPairsIsIgnored) {
  // One list has an odd count, one has an even count but a number where a name belongs, and one
  // value is no list at all.
  for (const wchar_t *source : {L"{\"a\",1,\"b\"}", L"{1,2}", L"5"}) {
    SCOPED_TRACE(QString::fromWCharArray(source).toStdString());
    delete new CApp(0L, L"Odd");
    TZQObj *value = TZQObj::Parse(source, nullptr, nullptr, nullptr, nullptr, false, true);
    ASSERT_FALSE(value->IsError());
    long size = 0;
    void *image = nullptr;
    // The image is a well-formed one made by SaveToMem, so it is the shape of the value that gets
    // the file ignored.
    ASSERT_EQ(SaveToMem(value, &size, &image), ERNone);
    Write(L"Odd", L"Odd.zqappvars", QByteArray(static_cast<const char *>(image), int(size)));
    free(image);
    value->Delete();
    CApp app(L"Odd", -1);
    EXPECT_EQ(app.VarPairs(), 0);
  }
  // These four bytes do not come from SaveToMem, and the file is ignored just the same.
  Write(L"Odd", L"Odd.zqappvars", QByteArray("\x06\x00\xff\xff", 4));
  CApp app(L"Odd", -1);
  EXPECT_EQ(app.VarPairs(), 0);
}

TEST_F(AppWorld, NamesOfBaseAppsAndCopies) {
  ScanAppFolders(nullptr, nullptr);
  CApp *function = Find((L"&" + TypeName(0)).c_str());
  ASSERT_NE(function, nullptr);
  EXPECT_FALSE(function->HasUserCutomizations());
  EXPECT_TRUE(function->IsNameFor(TypeName(0).c_str()));
  EXPECT_TRUE(function->IsNameFor((L"&" + TypeName(0)).c_str()));
  for (long language = 2; language <= 8; ++language) {
    const wchar_t *local = CResourceFile::StringFromID(BaseApps[0]->nameId, language);
    // A language without a string for this name is passed over.
    if (local != nullptr) {
      EXPECT_TRUE(function->IsNameFor(local)) << language;
    }
  }
  EXPECT_STREQ(function->GetDisplayName(1), TypeName(0).c_str());
  CApp copy(0L, L"My_App");
  // An underscore in the name also matches a space and a leading & is accepted, but case has to
  // agree.
  EXPECT_TRUE(copy.IsNameFor(L"My App"));
  EXPECT_TRUE(copy.IsNameFor(L"&My_App"));
  EXPECT_FALSE(copy.IsNameFor(L"my_app"));
  EXPECT_FALSE(copy.IsBaseApp());
}

TEST_F(AppWorld, CopiesRefuseUnusableAndTakenNames) {
  ScanAppFolders(nullptr, nullptr);
  const std::wstring functionName = L"&" + TypeName(0);
  CApp *function = Find(functionName.c_str());
  const size_t before = apps.size();
  // Unusable names give 714 and names already in use give 53. TypeName(5) counts as taken although
  // the base app's folder has an & in front.
  EXPECT_EQ(function->CopyAs(L"a/b", 0), 714);
  EXPECT_EQ(function->CopyAs(L"&Mine", 0), 714) << "an & name would be erased at the next start";
  EXPECT_EQ(function->CopyAs(TypeName(5).c_str(), 0), 53);
  EXPECT_EQ(CApp::CopyEmpty(L"&Mine", nullptr), 714);
  EXPECT_EQ(CApp::CopyEmpty(L"", nullptr), 714);
  // None of the refused calls has added an app to the list.
  EXPECT_EQ(apps.size(), before);

  function->GetNote().SetText(L"note");
  Write(functionName, L"pic.bin", "12345");
  EXPECT_EQ(function->CopyAs(L"Mine", 1), 0);
  ASSERT_EQ(apps.size(), before + 1);
  CApp *mine = Find(L"Mine");
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(services.currentApp, mine);
  EXPECT_EQ(mine->record.type, 0);
  EXPECT_EQ(Read(L"Mine", L"pic.bin"), QByteArray("12345"));
  EXPECT_FALSE(Exists(L"Mine", L"Mine.zqappnote")) << "flag bit 0 leaves the note behind";
  EXPECT_EQ(function->CopyAs(L"Mine", 0), 53);
  EXPECT_EQ(CApp::CopyEmpty(L"Empty", nullptr), 0);
  ASSERT_NE(Find(L"Empty"), nullptr);
  EXPECT_EQ(Find(L"Empty")->record.type, AppTypeUser);
}

TEST_F(AppWorld, SizeCountsFreeFilesOnce) {
  long base;
  {
    CApp app(2L, L"Sized");
    base = app.GetSize();
  }
  Write(L"Sized", L"free.bin", QByteArray(1000, 'x'));
  Write(L"Sized", L"noext", QByteArray(24, 'y'));
  CApp again(L"Sized", -1);
  // The two free files add 1000 + 24 = 1024 bytes; the one without an extension counts too.
  EXPECT_EQ(again.GetSize(), base + 1024);
  Write(L"Sized", L"more.bin", QByteArray(10, 'z'));
  EXPECT_EQ(again.GetSize(), base + 1024) << "cached for the object's life";
}

TEST_F(AppWorld, AnIconTooWideIsRefused) {
  CApp app(0L, L"Icon");
  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  // The explicit lengths are needed because the literals contain null bytes. Width and height
  // follow the IHDR tag with the high byte first, so the file can be refused from its first 24
  // bytes.
  png += QByteArray("\0\0\0\x0dIHDR", 8);
  png += QByteArray("\0\0\0\xa1\0\0\0\x10", 8);  // 161 by 16
  Write(L"Icon", L"icon.png", png);
  AppCore.decodePicture = [](const unsigned char *, long) -> Cbitmap * {
    ADD_FAILURE() << "a refused icon is not decoded";
    return nullptr;
  };
  EXPECT_EQ(app.GetIcon(), nullptr);
  EXPECT_EQ(app.iconState, 1);
  EXPECT_EQ(app.GetIcon(), nullptr) << "not looked for again";
}

}  // namespace
