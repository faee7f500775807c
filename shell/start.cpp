#include "shell/start.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <cstdio>

#include "runtime/shell_filemove.h"
#include "runtime/shell_searchpaths.h"
#include "runtime/shell_settings.h"
#include "runtime/shell_workfolder.h"
#include "runtime/platform_language.h"
#include "shell/instance_lock.h"
#include "shell/language.h"
#include "shell/main_window.h"
#include "shell/settings.h"

QString ShellFolderText(const char* english, int id, int language) { return trs(english, TStringID(id), language); }

QString ShellResourceRoot(const QString& applicationDir) {
  const QString override = qEnvironmentVariable("ZQ_KELDA_RESOURCES");
  if (!override.isEmpty()) return override;
#ifdef ZQ_BUILD_RESOURCES
  if (QFileInfo(applicationDir)
          .canonicalFilePath()
          .startsWith(QFileInfo(QStringLiteral(ZQ_BUILD_TREE)).canonicalFilePath()))
    return QStringLiteral(ZQ_BUILD_RESOURCES);
#endif
  return QDir::cleanPath(applicationDir + QStringLiteral("/../share/zq-kelda"));
}

void initWorkingFolder(const TShellSettings& settings, const QString& workFolder, const QString& resourceRoot) {
  SetCurrentLanguage(settings.language);
  // The folders' names in every language come from the language files, so the resources are
  // searched before the work folder is known; the caller adds the work folder's subfolders after.
  ShellSetSearchPaths(resourceRoot, CShellWorkFolder());
  ShellWorkFolder().init(workFolder, ShellFolderText);
  for (const CShellWorkFolder::TMove& move : ShellWorkFolder().migrationMoves(ShellFolderText, int(settings.language)))
    LaunchCopyMove(move.items, move.destination, move.items);
}

int ShellMain(int argc, char** argv) {
  QApplication app(argc, argv);
  ShellSetApplicationIdentity();
  TShellSettings settings = ShellLoadSettings();

  // A work folder that cannot be made or written (a mistyped path, a drive taken away) would stop
  // every start: this session uses the default one and says so, and the setting stays as it is so
  // that the next start tries it again.
  const QString workFolder = ShellUsableWorkFolder(settings.workFolder);
  if (!workFolder.isEmpty() && workFolder != settings.workFolder) {
    std::fprintf(stderr, "The working folder %s cannot be used; this session uses %s.\n",
                 qPrintable(settings.workFolder), qPrintable(workFolder));
    QMessageBox::warning(nullptr, QStringLiteral("ZQ Kelda"),
                         QObject::tr("The working folder \"%1\" cannot be created or written.\n"
                                     "This session uses \"%2\"; choose another folder in the preferences.")
                             .arg(settings.workFolder, workFolder));
  }
  // The lock comes first: two instances must never share a calculator folder, not even while the
  // work folder is prepared.
  CInstanceLock lock(workFolder + QStringLiteral("/Calculators"));
  if (workFolder.isEmpty() || lock.Number() < 0) {
    std::fprintf(stderr, "Could not initialize application!\n");
    QMessageBox::critical(nullptr, QStringLiteral("Initialization Error"),
                          QStringLiteral("Could not initialize application!"));
    return 1;
  }
  ShellWorkFolder().instanceNumber = lock.Number();
  const QString resourceRoot = ShellResourceRoot(QCoreApplication::applicationDirPath());
  initWorkingFolder(settings, workFolder, resourceRoot);
  ShellWorkFolder().setInstanceNumber(lock.Number());
  QDir().mkpath(ShellWorkFolder().objectFolder());
  ShellSetSearchPaths(resourceRoot, ShellWorkFolder());

  ZQKeldaApp window(settings);
  try {
    window.init();
  } catch (const SkinError& error) {
    window.Shutdown();
    std::fprintf(stderr, "%s\n", qPrintable(error.message));
    QMessageBox box(QMessageBox::Critical, QStringLiteral("ZQ Kelda"), QStringLiteral("Cannot revert to previous skin"),
                    QMessageBox::Ok);
    box.setInformativeText(error.message);
    box.exec();
    return 1;
  }
  window.WatchQuitSignals();
  QObject::connect(&app, &QCoreApplication::aboutToQuit, &window, &ZQKeldaApp::Shutdown);
  window.show();
  window.SetStarted();
  const int status = app.exec();
  window.Shutdown();
  lock.Release();
  return status;
}
