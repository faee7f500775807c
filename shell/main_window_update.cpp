// The main window's update check: started at start-up when due, after a language change, and by
// the Check for update command; the dialog learns from here where config.xml, the Temp and
// Documentation folders and the local documents are.
#include <QCoreApplication>
#include <QDir>

#include "runtime/shell_searchpaths.h"
#include "runtime/shell_workfolder.h"
#include "shell/main_window.h"
#include "shell/start.h"
#include "shell/update_dialog.h"
#include "shell/update_names.h"

namespace {

// The local documents' names, by offer: prefix, language abbreviation, "_", a date part, ".pdf".
const char* const DocumentPrefixes[] = {"Emulator_Help_", "Quick_Start_Guide_", "User_Guide_", "Datastreamer_"};
static_assert(sizeof DocumentPrefixes / sizeof *DocumentPrefixes == InstallerOffer);

// The newest local copy of each document in a language, from the folders of the "docs" path.
TUpdateLocalDocuments LocalDocuments(const QString& abbreviation) {
  TUpdateLocalDocuments local;
  for (int n = 0; n < InstallerOffer; ++n) {
    const QString filter = QString::fromLatin1(DocumentPrefixes[n]) + abbreviation + QStringLiteral("_*.pdf");
    for (const QString& folder : ShellSearchFolders(QStringLiteral("docs")))
      for (const QString& name : QDir(folder).entryList({filter}, QDir::Files))
        if (UpdateNameNewer(local.names[n], name)) local.names[n] = name;
  }
  return local;
}

}  // namespace

void ZQKeldaApp::begin_check_for_updates() {
  UpdateCheckMade(settings, QDate::currentDate());
  ShellSaveSettings(settings);
  TUpdateContext context;
  context.configPath = ShellResourceRoot(QCoreApplication::applicationDirPath()) + QStringLiteral("/config.xml");
  context.tempFolder = ShellWorkFolder.tempFolder;
  context.documentationFolder = ShellWorkFolder.documentationFolder;
  context.language = languageSupport.get_current_language_abreviation();
  context.icon = windowIcon();
  context.localDocuments = [language = context.language] { return LocalDocuments(language); };
  updateDialog = std::make_unique<CCheckForUpdateDialog>(this, std::move(context));
  updateDialog->start();
}

void ZQKeldaApp::onCheckForUpdate() {
  begin_check_for_updates();
  updateDialog->exec();
  updateDialog.reset();
}
