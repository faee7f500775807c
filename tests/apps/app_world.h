// A calculator world for the app framework tests: a temporary work folder, the language resource
// files, and a fake calculator core that keeps the app list in a vector.
#pragma once

// The firmware's headers come before Qt's, whose keyword macros (slots) would clash with them.
#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/app_vars.h"
#include "kit/core/name_hooks.h"
#include "kit/core/program.h"
#include "objects/core/object.h"
#include "runtime/platform_language.h"
#include "runtime/resfile.h"
#include "tests/support/build_paths.h"
#include "tests/support/error_names.h"
#include "tests/support/work_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cstdlib>
#include <string>
#include <vector>

class AppWorld : public WorkFolderTest {
 protected:
  void SetUp() override {
    WorkFolderTest::SetUp();
    savedPaths = QDir::searchPaths(QStringLiteral("resource"));
    savedLanguage = GetCurrentLanguage();
    QDir::setSearchPaths(QStringLiteral("resource"), {QString::fromUtf8(buildpaths::kResourceBuildDir)});
    SetCurrentLanguage(1);
    savedServices = CalcServices;
    services = {};
    CalcServices = &services;
    savedCore = AppCore;
    AppCore = {};
    World = this;
    AppCore.appendApp = [](CApp *app) {
      World->apps.push_back(app);
      World->Publish();
      return true;
    };
    AppCore.startApp = [](CApp *app, bool, bool, bool) {
      World->services.currentApp = app != nullptr ? app : (World->apps.empty() ? nullptr : World->apps[0]);
      ++World->starts;
    };
    AppCore.olderFormatFound = [] { World->olderFormat = true; };
    // The world's own key of locked programs, as the calculator gives its setting.
    AppCore.programLockKey = [] { return L"the world's lock key"; };
    savedHost = NameHost;
    AppFrameworkInstallNameHost();
  }

  void TearDown() override {
    DropApps();
    CalcServices = savedServices;
    AppCore = savedCore;
    NameHost = savedHost;
    World = nullptr;
    QDir::setSearchPaths(QStringLiteral("resource"), savedPaths);
    SetCurrentLanguage(savedLanguage);
    WorkFolderTest::TearDown();
  }

  void Publish() {
    services.apps = apps.data();
    services.appCount = long(apps.size());
  }

  // Destroys every app as the calculator does at its end (the files stay).
  void DropApps() {
    services.currentApp = nullptr;
    std::vector<CApp *> gone;
    gone.swap(apps);
    Publish();
    for (CApp *app : gone) delete app;
  }

  // A restart: the apps go and the store is scanned again.
  long Restart() {
    DropApps();
    return ScanAppFolders(nullptr, nullptr);
  }

  CApp *Find(const wchar_t *name) {
    for (CApp *app : apps)
      if (wcscmp(app->name, name) == 0) return app;
    return nullptr;
  }

  // Paths of an app's folder and of a file in it.
  QString Folder(const std::wstring &app) const {
    return ObjectFolderPath() + "/" + QString::fromStdWString(app) + ".zqappdir";
  }
  QString FilePath(const std::wstring &app, const std::wstring &file) const {
    return Folder(app) + "/" + QString::fromStdWString(file);
  }
  QByteArray Read(const std::wstring &app, const std::wstring &file) const {
    QFile f(FilePath(app, file));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  bool Exists(const std::wstring &app, const std::wstring &file) const { return QFile::exists(FilePath(app, file)); }
  void Write(const std::wstring &app, const std::wstring &file, const QByteArray &bytes) const {
    QDir().mkpath(Folder(app));
    QFile f(FilePath(app, file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }

  // The English name of a type.
  static std::wstring TypeName(long type) {
    const wchar_t *text = CResourceFile::StringFromID(BaseApps[type]->nameId, 1);
    return text != nullptr ? text : L"";
  }

  inline static AppWorld *World = nullptr;
  TCalcServices services{};
  std::vector<CApp *> apps;
  long starts = 0;
  bool olderFormat = false;

 private:
  QStringList savedPaths;
  TLanguageId savedLanguage = 1;
  TCalcServices *savedServices = nullptr;
  TAppCoreHooks savedCore{};
  const TNameHost *savedHost = nullptr;
};

// A call of an app variable's row on an app: the row copied with the app as its owner.
struct TAppRowCall {
  TZQVarFuncDef row;
  TAppRowCall(CApp *app, const wchar_t *name) {
    const TZQVarFuncDef *found = nullptr;
    EXPECT_TRUE(BaseApps[0]->FindName(name, &found)) << "no row";
    row = *found;
    row.owner = app;
  }
  TZQObj *Get(std::vector<TZQObj *> args = {}) {
    return row.evaluate(&row, const_cast<const TZQObj **>(args.data()), long(args.size()));
  }
  TZQObj *Set(TZQObj *value, std::vector<TZQObj *> args = {}) {
    return row.store(&row, value, const_cast<const TZQObj **>(args.data()), long(args.size()));
  }
};

// The error code of an error object, -1 for any other result.
inline long CodeOf(const TZQObj *o) { return o != nullptr && o->IsError() ? long(o->Error()->Code()) : -1; }

// A string object.
inline TZQObj *Str(const wchar_t *text) { return TZQObj::NewString(text, long(wcslen(text))); }

// The real value of a result, NaN-free: -1e9 when it is not a number.
inline double Num(const TZQObj *o) {
  double d = -1e9;
  if (o != nullptr && !o->IsError()) o->GetDouble(d);
  return d;
}
