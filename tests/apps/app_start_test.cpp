/*
 * Checks how the base apps come into being at a start and what the static type tables say. The
 * AppWorld tests scan the app folders, then compare the app list with the record files written
 * there; a restart must find the same apps again. The AppTypes tests touch no folders and work on
 * the type tables, the name lookup and the merging of an app's modes with Home's.
 */
#include <cstring>

#include "kit/core/app_record.h"
#include "tests/apps/app_world.h"
#include "tests/support/var_rows.h"

namespace {

uint32_t WordAt(const QByteArray &b, int at) {
  uint32_t w = 0;
  // Copying avoids an unaligned read. The caller has to make sure that four bytes exist at the
  // offset, as the size check of 24 does for offset 20.
  std::memcpy(&w, b.constData() + at, 4);
  return w;
}

// The types that get a folder of their own: 21 types less 11, 12, 13 and 20 leave 17.
constexpr long BaseTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 15, 16, 17, 18, 19};

TEST_F(AppWorld, FirstStartMakesTheBaseAppsAndARestartFindsThem) {
  ASSERT_NE(CResourceFile::StringFromID(BaseApps[0]->nameId, 1), nullptr) << "resources missing";
  EXPECT_EQ(ScanAppFolders(nullptr, nullptr), 17);
  ASSERT_EQ(apps.size(), 17u);
  for (long type : BaseTypes) {
    const std::wstring name = L"&" + TypeName(type);
    SCOPED_TRACE(QString::fromStdWString(name).toStdString());
    CApp *app = Find(name.c_str());
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->record.type, type);
    EXPECT_TRUE(app->IsBaseApp());
    EXPECT_EQ(app->record.SortOrder1[1], DefaultAppOrder[type]);
    const QByteArray record = Read(name, name + L".zqapp");
    ASSERT_GE(record.size(), 24);
    EXPECT_EQ(WordAt(record, 0), PersistMagic);
    EXPECT_EQ(WordAt(record, 4), 0xFFFFFFFFu) << "the record's type id";
    EXPECT_EQ(WordAt(record, 20), uint32_t(type)) << "the type is the first member";
    EXPECT_EQ(Read(name, name + L".zqappnote"), QByteArray(2, 0)) << "an empty note";
  }
  for (long type : {11, 12, 13, 20})
    for (CApp *app : apps) EXPECT_NE(app->record.type, type);

  // The same count again shows that the existing folders were taken up and no base app was made
  // twice.
  EXPECT_EQ(Restart(), 17);
  for (long type : BaseTypes) {
    CApp *app = Find((L"&" + TypeName(type)).c_str());
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->record.type, type);
    EXPECT_EQ(app->record.data, nullptr) << "the data block is read on first use only";
    EXPECT_EQ(app->record.version, SystemApps[type]->version);
  }
  CApp *function = Find((L"&" + TypeName(0)).c_str());
  function->load();
  ASSERT_NE(function->record.data, nullptr);
  // Nothing was changed since the first start, so the loaded block equals the type's defaults byte
  // for byte.
  EXPECT_EQ(std::memcmp(function->record.data, SystemApps[0]->data, BaseApps[0]->dataSize), 0);
}

TEST_F(AppWorld, TheRecordDescriptorNamesTheHeaderFields) {
  const TPersistedTypeBase *full = AppRecordType(BaseApps[3], false);
  EXPECT_STREQ(full->name, L"TApp");
  EXPECT_EQ(full->typeId, 0xFFFFFFFFu);
  EXPECT_EQ(full->size, 80u);
  const wchar_t *names[] = {L"type",    L"version",   L"angleMode", L"displayMode", L"displayPrecision",
                            L"Complex", L"SortOrder1"};
  ASSERT_EQ(full->memberCount, 7) << "no data member while the type has no data descriptor";
  for (int i = 0; i < 7; ++i) EXPECT_STREQ(full->Members()[i].name, names[i]);
  EXPECT_EQ(full->Members()[6].Offset(), 64u);
  // Asked for with true, the descriptor ends at SortOrder1, the seventh member.
  EXPECT_TRUE(AppRecordType(BaseApps[3], true)->Members()[6].count & PersistCountLast);
}

TEST_F(AppWorld, AnErasedFolderNameIsNotABaseApp) {
  // The name starts with & but matches no type, so the scan removes the folder and still ends with
  // the 17 base apps.
  Write(L"&Nothing", L"&Nothing.zqapp", QByteArray(30, 0));
  ScanAppFolders(nullptr, nullptr);
  EXPECT_EQ(Find(L"&Nothing"), nullptr);
  EXPECT_FALSE(QDir(Folder(L"&Nothing")).exists()) << "an & folder that is no base app is erased";
  EXPECT_EQ(apps.size(), 17u);
}

TEST(AppTypes, TablesAndLookups) {
  // Indexed by type, each entry is a position: type 1 stands at 9 and type 17 at 1. No position
  // occurs twice.
  const uint8_t order[] = {0, 9, 5, 6, 7, 17, 18, 19, 15, 10, 14, 16, 12, 13, 8, 3, 4, 1, 2, 11, 20};
  for (long t = 0; t < AppTypeCount; ++t) {
    EXPECT_EQ(DefaultAppOrder[t], order[t]);
    EXPECT_EQ(SystemApps[t]->type, t);
    EXPECT_EQ(SystemApps[t]->base, BaseApps[t]);
    // Comparing the row pointers shows that the types share one table of mode variables.
    EXPECT_EQ(BaseApps[t]->varGroups[BaseApps[t]->varGroupCount - 1].rows.rows, ModesVarsGroup.rows.rows)
        << "the mode variables come last";
  }
  EXPECT_EQ(SystemApps[10]->angleMode, 2) << "the Triangle Solver uses degrees";
  EXPECT_EQ(SystemApps[8]->displayMode, 2);
  struct {
    long type;
    const wchar_t *variable;
  } vars[] = {{0, L"X"}, {5, L"T"}, {6, L"θ"}, {7, L"N"}, {9, L"X"}};
  for (auto c : vars) {
    const TZQObj *v = BaseApps[c.type]->VarGet();
    ASSERT_NE(v, nullptr);
    EXPECT_STREQ(v->Function()->row->name, c.variable);
    EXPECT_STREQ(BaseApps[c.type]->VarKeyText(nullptr), c.variable);
  }
}

TEST(AppTypes, FindNamePrefersVariablesAndComparesCase) {
  // Both stands in the variable and the function table, so the address of the row found tells
  // which table was searched first.
  static const TZQVarFuncDef vars[] = {TestRow(L"X"), TestRow(L"Both")};
  static const TZQVarFuncDef funcs[] = {TestRow(L"Both"), TestRow(L"Fn")};
  static const TVarGroup varGroups[] = {{0, {2, vars}, 0}};
  static const TVarGroup funcGroups[] = {{0, {2, funcs}, 0}};
  TBaseApp type{};
  type.varGroupCount = 1;
  type.varGroups = varGroups;
  type.funcGroupCount = 1;
  type.funcGroups = funcGroups;
  const TZQVarFuncDef *row = nullptr;
  EXPECT_TRUE(type.FindName(L"Both", &row));
  EXPECT_EQ(row, &vars[1]);
  EXPECT_TRUE(type.FindName(L"Fn", &row));
  EXPECT_EQ(row, &funcs[1]);
  EXPECT_FALSE(type.FindName(L"x", &row));
  // A failed lookup clears the row left over from the lookup before.
  EXPECT_EQ(row, nullptr);
  // A type whose data callback does not answer the variable key falls back on X.
  type.GetAppDataCB = [](CApp *, TBaseApp::TCallBackType, void **, long, void **) -> long { return -1; };
  EXPECT_STREQ(type.VarKeyText(nullptr), L"X");
}

TEST(AppTypes, EffectiveModes) {
  THomeModes home = {0, 3, 6, false};
  // A copy, so the changes below do not reach the shared table.
  TApp app = *SystemApps[0];
  app.displayPrecision = 9;
  TAppModes m = ResolveAppModes(&app, home);
  EXPECT_EQ(m.displayPrecision, 6) << "displayMode 0 shows Home's digits";
  home.displayMode = 0;
  // With Home's displayMode at 0 the digits become 11, whatever Home's 6 or the app's 9 say.
  EXPECT_EQ(ResolveAppModes(&app, home).displayPrecision, 11);
  app.displayMode = 3;
  m = ResolveAppModes(&app, home);
  // An app's own mode is stored one higher than its effective value, which leaves 0 free to mean
  // Home's: 3 resolves to 2 here, and the angle mode 2 below to 1. With a mode of its own the
  // app's 9 digits count.
  EXPECT_EQ(m.displayMode, 2);
  EXPECT_EQ(m.displayPrecision, 9);
  EXPECT_EQ(ResolveAppModes(SystemApps[10], home).angleMode, 1) << "Triangle Solver: degrees";
  EXPECT_EQ(ResolveAppModes(SystemApps[0], home).angleMode, 0);
  app.Complex = 2;
  EXPECT_TRUE(ResolveAppModes(&app, home).complex);
  // Without an app Home's modes apply.
  EXPECT_FALSE(ResolveAppModes(nullptr, home).complex);
}

}  // namespace
