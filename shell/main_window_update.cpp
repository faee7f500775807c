// The main window's update check: started at start-up when due, after a language change, and by
// the Check for update command; the dialog learns from here where config.xml, the Temp and
// Documentation folders and the local documents are.
#include <QCoreApplication>

#include "runtime/shell_workfolder.h"
#include "shell/main_window.h"
#include "shell/start.h"
#include "shell/update_dialog.h"

namespace {

// The help document behind each document offer.
const THelpDocument OfferDocuments[] = {THelpDocument::EmulatorHelp, THelpDocument::QuickStartGuide,
                                        THelpDocument::UserGuide, THelpDocument::DataStreamer};
static_assert(sizeof OfferDocuments / sizeof *OfferDocuments == InstallerOffer);

}  // namespace

void ZQKeldaApp::begin_check_for_updates() {
  UpdateCheckMade(settings, QDate::currentDate());
  writeSettings();
  TUpdateContext context;
  context.configPath = ShellResourceRoot(QCoreApplication::applicationDirPath()) + QStringLiteral("/config.xml");
  context.tempFolder = ShellWorkFolder().tempFolder;
  context.documentationFolder = ShellWorkFolder().documentationFolder;
  context.language = languageSupport.get_current_language_abreviation();
  context.icon = icons[CheckUpdateIcon];
  context.localDocuments = [this] {
    readVersionInfo();
    TUpdateLocalDocuments local;
    for (int n = 0; n < InstallerOffer; ++n) local.names[n] = HelpDocument(OfferDocuments[n]);
    return local;
  };
  updateDialog = std::make_unique<CCheckForUpdateDialog>(this, std::move(context));
  updateDialog->start();
}

void ZQKeldaApp::onCheckForUpdate() {
  begin_check_for_updates();
  updateDialog->exec();
  updateDialog.reset();
}
