// The Help menu's slots: the four help documents, the maker's page, the about box and the issue
// report. URLs open through the desktop services, whose handlers the tests replace.
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>
#include <algorithm>

#include "runtime/shell_searchpaths.h"
#include "shell/main_window.h"

// Each name goes into the slot numbered by its THelpDocument value, the index openDocument uses to
// fetch it. AboutText prints versionString as it stands, without calling this first.
void ZQKeldaApp::readVersionInfo() {
  versionString = HelpVersionString();
  const QString abbreviation = languageSupport.get_current_language_abreviation();
  for (THelpDocument document : {THelpDocument::UserGuide, THelpDocument::QuickStartGuide, THelpDocument::EmulatorHelp,
                                 THelpDocument::DataStreamer})
    helpDocuments[int(document)] = getHelpDate(HelpDocumentFilter(document, abbreviation));
}

QString ZQKeldaApp::getHelpDate(const QString& filter) const {
  // The "docs" path lists the installation's folder before the work folder's; the listing runs the
  // other way, so that of two copies of one date the installation's (the one opened) wins.
  QStringList folders = ShellSearchFolders(QStringLiteral("docs"));
  std::reverse(folders.begin(), folders.end());
  return NewestHelpDocument(folders, filter);
}

void ZQKeldaApp::onOpenPdf(const QString& name) {
  // The "docs:" prefix makes Qt try that search path's folders in order, so the first folder
  // holding this name supplies the file.
  const QFileInfo file(QStringLiteral("docs:") + name);
  // An empty name, a folder, or a document deleted since the listing ends at the error message
  // instead of being opened.
  if (!name.isEmpty() && file.isFile()) {
    // Another program receives this URL and knows nothing of Qt's search prefixes, hence the
    // absolute path of the file found.
    QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
    return;
  }
  QMessageBox::critical(this, QStringLiteral("File not found"), name, QMessageBox::Ok);
}

// The folders are listed again on each command, so a document added or removed while the program
// runs is taken into account before its name is used.
void ZQKeldaApp::openDocument(THelpDocument document) {
  readVersionInfo();
  onOpenPdf(helpDocuments[int(document)]);
}

void ZQKeldaApp::onQSG() { openDocument(THelpDocument::QuickStartGuide); }
void ZQKeldaApp::onUserGuide() { openDocument(THelpDocument::UserGuide); }
void ZQKeldaApp::onHelp() { openDocument(THelpDocument::EmulatorHelp); }
void ZQKeldaApp::onDataStreamer() { openDocument(THelpDocument::DataStreamer); }

void ZQKeldaApp::onGoToZQ() { QDesktopServices::openUrl(QUrl(QString::fromLatin1(kWebPage))); }

QString ZQKeldaApp::AboutText() const {
  return QStringLiteral("<h2>") + text("ZQ Kelda Rozadur Orureradev", 732) + QStringLiteral("</h2><p>") +
         QStringLiteral("Copyright 2017 ") + text("ZQ", 558) + QStringLiteral("<p>") + text("Build", 559) +
         QStringLiteral(": ") + versionString;
}

void ZQKeldaApp::onAbout() {
  QMessageBox::about(this, text("About", 560) + QLatin1Char(' ') + text("ZQ Kelda Tethra", 557), AboutText());
}

QUrl ZQKeldaApp::IssueReportUrl() {
  const QString address = QString::fromLatin1(kIssueAddress);
  const QString body =
      QStringLiteral("[VERSION]\n\n[SYSTEM]\n\n[SUMMARY OF ISSUE]\n\nPlease do not use this email address (") +
      address +
      QStringLiteral(
          ") to request support.It is only for issue reporting.\n\nPlease do not contact ZQ support "
          "requesting assistance. They will instruct you to return to a supported version before "
          "offering any assistance");
  // Tolerant parsing accepts the raw spaces in the subject and body, which strict parsing would
  // reject.
  return QUrl(QStringLiteral("mailto:?to=") + address + QStringLiteral("&subject=[ISSUE SUMMARY]&body=") + body,
              QUrl::TolerantMode);
}

// The box appears whatever came of opening the URL, so a user without a mail program still learns
// the address. It comes second because it blocks until closed.
void ZQKeldaApp::onBetaReport() {
  QDesktopServices::openUrl(IssueReportUrl());
  QMessageBox::information(this, text("Report issue", 763),
                           QStringLiteral("Please send message to ") + QString::fromLatin1(kIssueAddress),
                           QMessageBox::Close);
}
