// The update check: reads where the catalogue lies (config.xml), fetches the catalogue, offers the
// documents and the installer that are newer than the local copies, and downloads the accepted
// ones one by one. Every file must match the SHA-256 digest the catalogue gives for it, or it is
// deleted and reported. Documents go into the work folder's Documentation folder; a verified
// installer stays in the Temp folder and its path is shown: installing is the user's own step,
// nothing downloaded is ever opened or run. With no host configured nothing is requested; only
// https is asked for, or http to this machine (the tests' server).
//
// The network manager exists only from the first request of a check to its end or to the offer,
// so that an idle program does not keep the network layer awake.
//
// A check started at start-up or by a language change runs with the dialog hidden: it shows
// itself only when it has something to offer.
#pragma once

#include <QDialog>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "shell/update_files.h"

class QGroupBox;
class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;
class QPushButton;
class QUrl;
class CUpdateTransfer;

// What the check offers, in the order of the item box and of the downloads.
enum TUpdateOffer {
  EmulatorHelpOffer,
  QuickStartGuideOffer,
  UserGuideOffer,
  DataStreamerOffer,
  InstallerOffer,
  kUpdateOfferCount
};

// The file names (no folder) of the newest local copies of the four documents, by offer; empty
// where there is none.
struct TUpdateLocalDocuments {
  QString names[InstallerOffer];
};

// What the check needs of the program.
struct TUpdateContext {
  QString configPath;           // config.xml
  QString tempFolder;           // downloads land here; a verified installer stays
  QString documentationFolder;  // verified documents go here
  QString language;             // the interface language's abbreviation
  QIcon icon;
  // Looks for the local documents again (also when the dialog closes, so that the program
  // knows the documents just downloaded).
  std::function<TUpdateLocalDocuments()> localDocuments;
};

class CCheckForUpdateDialog : public QDialog {
  Q_OBJECT

 public:
  CCheckForUpdateDialog(QWidget* parent, TUpdateContext context);
  ~CCheckForUpdateDialog() override;

  // Begins a check: reads config.xml and asks for the catalogue; with no host, shows the
  // unreachable state at once.
  void start();
  // The file name of the installer this program came from.
  static QString localInstallerName();
  // A byte count as shown under a running download: "1,023", "1 KB", "1.50 MB" (in the default
  // locale's digits).
  static QString bytesToString(quint64 bytes);

  // For the tests: what is shown.
  QString statusLine1() const;
  QString statusLine2() const;
  const TUpdateConfig& config() const { return address; }
  QStringList offeredNames() const;
  // The path of the installer kept in the Temp folder, empty when none.
  const QString& keptInstaller() const { return installerPath; }
  QPushButton* okButton() const { return ok; }
  QPushButton* notNowButton() const { return notNow; }
  QPushButton* checkOnlineButton() const { return checkOnlineBtn; }

 Q_SIGNALS:
  void finishedXmlDownload();
  void finishedUpdateFileDownload();
  void fileDownloadError();
  // The check came to its end: nothing newer, the downloads over, or unreachable.
  void checkEnded();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private Q_SLOTS:
  void onCheckOnline();
  void onCancel();
  void onNotNow();
  void onOk();
  void onDownload();
  void httpFinished();
  void httpReadyRead();
  void updateDataReadProgress(qint64 bytesRead, qint64 totalBytes);
  void updateXmlReady();
  void updateFileReady();
  void updateFileError();
  void onRedirected(const QUrl& url);

 private:
  // One accepted offer: the name shown (the file's name on disk), its address without the
  // scheme, and its digest.
  struct TQueued {
    QString name;
    QString address;
    QString sha256;
    TUpdateOffer offer;
  };

  void readConfig();
  // Asks for url; the bytes go to the working transfer. A url the check may not ask for fails at
  // once.
  void startRequest(const QUrl& url);
  void checkIfNewer();
  // Offers one newer file: its label, its place in the queue.
  void offer(TUpdateOffer what, const QString& name, const QString& root, const TUpdateFile& file,
             const CUpdateItem& site);
  // The connection failure state.
  void checkOnline();
  // The end of the downloads: "Done", or the names of the files that failed; the installer's path.
  void finish();
  // Files a verified download: a document into the Documentation folder, the installer into the
  // Temp folder; false when it could not be moved there.
  bool keep(const TQueued& entry);
  // A file that did not arrive whole and verified: named in the status, the others tried after.
  void fileFailed();
  void setStatus(const QString& line1, const QString& line2 = QString());
  void stop();
  // Lets the network manager go once no request is running or about to follow: while one exists,
  // the network layer wakes the program every few seconds to poll the interfaces.
  void releaseNetwork();

  TUpdateContext context;
  TUpdateConfig address;
  CUpdateData data;
  QNetworkAccessManager* network = nullptr;  // only while the check asks for files
  QPointer<QNetworkReply> reply;
  std::unique_ptr<CUpdateTransfer> working;
  bool fetchingCatalogue = false;
  bool writeFailed = false;
  QList<TQueued> queue;
  int next = 0;  // the queue entry to fetch next
  QStringList failed;
  QString installerPath;
  bool ended = false;  // from here on "Ok" closes the dialog

  QLabel* status1;
  QLabel* status2;
  QGroupBox* itemBox;
  QLabel* itemLabels[kUpdateOfferCount];
  QProgressBar* progress;
  QPushButton* notNow;
  QPushButton* cancel;
  QPushButton* checkOnlineBtn;
  QPushButton* ok;
};
