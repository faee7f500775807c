/*
 * Runs an update check as a chain of signals: it fetches a catalogue, compares its names with the
 * local documents and the program's build date, and downloads what the user accepts, one file at a
 * time. The bytes of the current request go into working, and fetchingCatalogue tells the shared
 * network handlers whether they belong to the catalogue or to a queued file. The index next moves
 * along the queue after a success and a failure alike, so one bad file does not stop the rest.
 * When the check has ended, ended is set and checkEnded is emitted; from then on the Ok button
 * closes the dialog.
 */
#include "shell/update_dialog.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "runtime/build_date.h"
#include "shell/language.h"
#include "shell/update_names.h"
#include "shell/update_transfer.h"

namespace {

constexpr int kCloseDelay = 5000;         // before an ended check closes itself
constexpr int kNextFileDelay = 250;       // between two downloads
constexpr int kAfterFailureDelay = 4000;  // after a failed download, before the next one
// The most a reply holds before the dialog takes its bytes: the network layer stops reading from
// the connection meanwhile, so that a download never piles up in memory.
constexpr qint64 kReplyBuffer = 256 * 1024;

// The document offers and the catalogue's families they come from; each must carry this text in
// its name to be filed in the Documentation folder.
const CUpdateData::TFamily OfferFamilies[] = {CUpdateData::EmulatorHelp, CUpdateData::QuickStartGuide,
                                              CUpdateData::UserGuide, CUpdateData::DataStreamer};
// A family's index doubles as its TUpdateOffer value, so the array must list the documents in that
// order and stop just before InstallerOffer, which has no document family.
static_assert(sizeof OfferFamilies / sizeof *OfferFamilies == InstallerOffer);
const char* const DocumentSuffix = ".pdf";
const char* const InstallerSuffix = ".tar.gz";

// The large units of a byte count: from limit on, the count divided by limit, with two decimals.
struct TByteUnit {
  quint64 limit;
  const char* pattern;
};
// Largest first, because bytesToString takes the first limit reached: with MB in front, 3 GB would
// read as 3072 MB.
const TByteUnit ByteUnits[] = {
    {quint64(1) << 40, "%1 TB"},
    {quint64(1) << 30, "%1 GB"},
    {quint64(1) << 20, "%1 MB"},
};

const char* const ProgressStyle =
    "QProgressBar { border: 2px solid DarkGrey; border-radius: 4px; text-align: center; padding: 2px; } "
    "QProgressBar::chunk { background-color: #0096d6; width: 5px; }";

}  // namespace

CCheckForUpdateDialog::CCheckForUpdateDialog(QWidget* parent, TUpdateContext setup)
    : QDialog(parent), context(std::move(setup)) {
  auto* layout = new QVBoxLayout(this);
  status1 = new QLabel(this);
  status2 = new QLabel(this);
  for (QLabel* line : {status1, status2}) {
    line->setWordWrap(true);
    layout->addWidget(line);
  }
  itemBox = new QGroupBox(this);
  itemBox->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
  new QVBoxLayout(itemBox);
  // The labels belong to the box but enter its layout only in offer(), so the box shows just what
  // is offered, in queue order. The reference lets the loop fill the array itself.
  for (QLabel*& label : itemLabels) {
    label = new QLabel(itemBox);
    label->hide();
  }
  layout->addWidget(itemBox);
  progress = new QProgressBar(this);
  progress->hide();
  progress->setStyleSheet(QString::fromLatin1(ProgressStyle));
  layout->addWidget(progress);
  layout->addSpacing(10);
  auto* buttons = new QHBoxLayout;
  notNow = new QPushButton(trs("Not now", 584), this);
  cancel = new QPushButton(trs("Cancel", 2), this);
  checkOnlineBtn = new QPushButton(trs("Check Online", 583), this);
  ok = new QPushButton(trs("Ok", 3), this);
  buttons->addWidget(notNow);
  buttons->addStretch();
  buttons->addWidget(cancel);
  buttons->addWidget(checkOnlineBtn);
  buttons->addWidget(ok);
  // While the check runs, Cancel is the only button shown; the others appear once there is
  // something to decide.
  notNow->hide();
  checkOnlineBtn->hide();
  ok->hide();
  layout->addLayout(buttons);
  setWindowTitle(trs("Check for update", 576));
  setWindowIcon(context.icon);
  setMinimumSize(500, 350);
  connect(checkOnlineBtn, &QPushButton::clicked, this, &CCheckForUpdateDialog::onCheckOnline);
  connect(cancel, &QPushButton::clicked, this, &CCheckForUpdateDialog::onCancel);
  connect(notNow, &QPushButton::clicked, this, &CCheckForUpdateDialog::onNotNow);
  connect(ok, &QPushButton::clicked, this, &CCheckForUpdateDialog::onOk);
  // The dialog listens to its own signals, so a refused address, a network error and a failed
  // write all reach the same handler.
  connect(this, &CCheckForUpdateDialog::finishedXmlDownload, this, &CCheckForUpdateDialog::updateXmlReady);
  connect(this, &CCheckForUpdateDialog::finishedUpdateFileDownload, this, &CCheckForUpdateDialog::updateFileReady);
  connect(this, &CCheckForUpdateDialog::fileDownloadError, this, &CCheckForUpdateDialog::updateFileError);
}

CCheckForUpdateDialog::~CCheckForUpdateDialog() {
  stop();
  if (reply) {
    // abort() emits finished at once. Disconnecting first keeps httpFinished from running on a
    // dialog that is being destroyed.
    reply->disconnect(this);
    reply->abort();
  }
}

void CCheckForUpdateDialog::start() {
  readConfig();
  if (address.host.isEmpty()) {
    checkOnline();
    return;
  }
  setStatus(trs("Connecting to server", 597) + QStringLiteral("..."));
  // Both this flag and the transfer must be set before startRequest, which can report a refused
  // address before it returns; updateFileError then reads the flag.
  fetchingCatalogue = true;
  working = std::make_unique<CUpdateTransfer>(context.tempFolder, address.file, QString());
  startRequest(QUrl(address.catalogueAddress(), QUrl::TolerantMode));
}

void CCheckForUpdateDialog::readConfig() {
  // Nothing from an earlier read may survive. A file that cannot be opened is passed over
  // silently; a reading error is shown, and the check goes on with whatever address then holds.
  address = TUpdateConfig();
  QFile file(context.configPath);
  if (!file.open(QIODevice::ReadOnly)) return;
  const QString error = ReadUpdateConfig(file, address);
  if (!error.isEmpty())
    QMessageBox::critical(this, QStringLiteral("Error reading config file"),
                          error + QLatin1Char('\n') + context.configPath, QMessageBox::Ok);
}

void CCheckForUpdateDialog::startRequest(const QUrl& url) {
  if (!UpdateUrlAllowed(url)) {
    // No reply exists yet, and the failure handler runs inside this call. Callers must therefore
    // have their state ready and do nothing afterwards that relies on a running request.
    Q_EMIT fileDownloadError();
    return;
  }
  QNetworkRequest request(url);
  // Each redirection is checked: never to http elsewhere than this machine, never from https.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
  // A cached catalogue could hide a newer release.
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  // The flag belongs to one request; left over from the last one, it would fail this one too.
  writeFailed = false;
  // Made on first use and kept for the downloads that follow, until releaseNetwork drops it.
  if (network == nullptr) network = new QNetworkAccessManager(this);
  reply = network->get(request);
  reply->setReadBufferSize(kReplyBuffer);
  progress->setRange(0, 100);
  progress->show();
  connect(reply, &QNetworkReply::finished, this, &CCheckForUpdateDialog::httpFinished);
  connect(reply, &QNetworkReply::readyRead, this, &CCheckForUpdateDialog::httpReadyRead);
  connect(reply, &QNetworkReply::downloadProgress, this, &CCheckForUpdateDialog::updateDataReadProgress);
  connect(reply, &QNetworkReply::redirected, this, &CCheckForUpdateDialog::onRedirected);
}

// Under the user-verified policy the reply waits for redirectAllowed before it follows. A refusal
// aborts it, which ends in httpFinished as an ordinary failed request.
void CCheckForUpdateDialog::onRedirected(const QUrl& url) {
  if (!reply) return;
  if (UpdateRedirectAllowed(reply->url(), url))
    Q_EMIT reply->redirectAllowed();
  else
    reply->abort();
}

void CCheckForUpdateDialog::httpReadyRead() {
  // After a failed write, later bytes must not be added, or the file would have a gap.
  if (!reply || !working || writeFailed) return;
  if (!working->write(reply->readAll())) {
    // Set before the abort, because abort() runs httpFinished within this call. That also clears
    // reply, so nothing here may use it afterwards.
    writeFailed = true;
    reply->abort();
  }
}

void CCheckForUpdateDialog::updateDataReadProgress(qint64 bytesRead, qint64 totalBytes) {
  // The total is -1 when the server gives no length. The bar is then hidden, and only the byte
  // count in the second line moves; a zero total would divide by zero below.
  if (totalBytes <= 0) {
    progress->hide();
    progress->setValue(0);
  } else {
    // In percent: a count of bytes may be too large for the bar.
    progress->show();
    // 1572864 of 6291456 bytes gives 25, with "1.50 MB" below it in a locale with a decimal point.
    progress->setValue(int(qBound<qint64>(0, bytesRead * 100 / totalBytes, 100)));
  }
  status2->setText(bytesToString(quint64(qMax<qint64>(bytesRead, 0))));
}

void CCheckForUpdateDialog::httpFinished() {
  if (!reply) return;
  progress->hide();
  // The error is read while the reply is still at hand. It is then deleted later, since this runs
  // inside its own signal, and cleared before the emits because their handlers may start another
  // request.
  const bool failedRequest = reply->error() != QNetworkReply::NoError || writeFailed;
  reply->deleteLater();
  reply = nullptr;
  if (failedRequest)
    Q_EMIT fileDownloadError();
  else if (fetchingCatalogue)
    Q_EMIT finishedXmlDownload();
  else
    Q_EMIT finishedUpdateFileDownload();
}

void CCheckForUpdateDialog::updateXmlReady() {
  QIODevice* device = working->readBack();
  if (device == nullptr) {
    // fetchingCatalogue is still true here, so this ends in checkOnline like a failed connection.
    updateFileError();
    return;
  }
  const QString error = data.read(*device);
  // A parse error is shown but does not end the check: what was read up to then is still compared.
  if (!error.isEmpty()) QMessageBox::warning(this, QStringLiteral("Error"), error, QMessageBox::Ok);
  data.loaded = true;
  // The device belongs to this transfer, so it goes only after the read. It has to go, because
  // onDownload does nothing while working is set.
  working.reset();
  fetchingCatalogue = false;
  checkIfNewer();
}

// The name this build would have as a published installer, for comparison with the catalogue's.
// Month and day are padded to two digits: 7 March 2024 gives "2024_03_07".
QString CCheckForUpdateDialog::localInstallerName() {
  return QStringLiteral("ZQ_Kelda_Rozadur_Orureradev_%1_%2_%3")
             .arg(BuildDateYear)
             .arg(BuildDateMonth, 2, 10, QLatin1Char('0'))
             .arg(BuildDateDay, 2, 10, QLatin1Char('0')) +
         QLatin1String(InstallerSuffix);
}

void CCheckForUpdateDialog::checkIfNewer() {
  // The catalogue's manager is done with; the first download makes a new one.
  releaseNetwork();
  const TUpdateLocalDocuments local = context.localDocuments ? context.localDocuments() : TUpdateLocalDocuments();
  // Without a site no address can be built: nothing is offered.
  const CUpdateItem* site = data.currentSite();
  for (int n = 0; site != nullptr && n < InstallerOffer; ++n) {
    const CDocLangList& family = data.families[OfferFamilies[n]];
    const TUpdateFile document = family.getLatestDoc(context.language);
    // Drops a leading folder: "en/guide.pdf" is shown as "guide.pdf". Without a slash indexOf
    // gives -1, and mid(0) keeps the whole name. The full name is still needed for the address.
    const QString shown = document.name.mid(document.name.indexOf(QLatin1Char('/')) + 1);
    if (shown.contains(QLatin1String(DocumentSuffix)) && UpdateNameNewer(local.names[n], shown))
      offer(TUpdateOffer(n), shown, family.root, document, *site);
  }
  const CUpdateOsInfo& host = data.getHostOs();
  const TUpdateFile installer = host.getLatestAppName();
  if (site != nullptr && installer.name.contains(QLatin1String(InstallerSuffix)) &&
      UpdateNameNewer(localInstallerName(), installer.name))
    offer(InstallerOffer, installer.name, host.installer.root, installer, *site);
  cancel->hide();
  // Nothing to offer: the dialog is not shown from here, and it closes itself after the delay.
  if (queue.isEmpty()) {
    setStatus(trs("No updates are available", 622));
    ended = true;
    QTimer::singleShot(kCloseDelay, this, &QWidget::close);
    Q_EMIT checkEnded();
    return;
  }
  setStatus(trs("Do you want to download the following updates?", 621));
  // The stretch comes after the last label and keeps the labels together at the top of the box.
  static_cast<QVBoxLayout*>(itemBox->layout())->addStretch();
  ok->show();
  notNow->show();
  // The check may have run without a visible dialog; the question has to be seen.
  show();
}

void CCheckForUpdateDialog::offer(TUpdateOffer what, const QString& name, const QString& root, const TUpdateFile& file,
                                  const CUpdateItem& site) {
  // A name from the catalogue becomes a file name here: only a plain one is offered.
  if (!UpdatePlainFileName(name)) return;
  itemLabels[what]->setText(name);
  itemLabels[what]->show();
  itemBox->layout()->addWidget(itemLabels[what]);
  // The site's root is a pattern: "host/%1/%2" with root "docs" and file "en/guide.pdf" gives
  // "host/docs/en/guide.pdf". The protocol is put in front only when the download starts.
  QString path = site.root;
  path.replace(QLatin1String("%1"), root).replace(QLatin1String("%2"), file.name);
  queue.append(TQueued{name, path, file.sha256, what});
}

// One button, two roles: it accepts the offers, and after the end it closes the dialog.
void CCheckForUpdateDialog::onOk() {
  if (ended)
    close();
  else
    onDownload();
}

void CCheckForUpdateDialog::onDownload() {
  // Also reached from timers, so it checks that a file is left and that no transfer is under way;
  // two at once would share working and reply.
  if (next >= queue.size() || working) return;
  notNow->hide();
  // Stays disabled through the whole queue, pauses included; finish enables it again.
  ok->setEnabled(false);
  const TQueued& entry = queue[next];
  // The transfer is made before the request, so that a refused address finds it in place and
  // fileFailed can discard it.
  working = std::make_unique<CUpdateTransfer>(context.tempFolder, entry.name, entry.sha256);
  setStatus(QStringLiteral("%1 - %2").arg(trs("Downloading", 598), entry.name));
  startRequest(QUrl(address.protocol + QStringLiteral("://") + entry.address, QUrl::TolerantMode));
}

// Documents go to the Documentation folder and the installer to the temporary one. Only the
// installer's path is remembered, for finish to show, and only once the file has been kept.
bool CCheckForUpdateDialog::keep(const TQueued& entry) {
  const bool document = entry.offer != InstallerOffer;
  const QString path = (document ? context.documentationFolder : context.tempFolder) + QLatin1Char('/') + entry.name;
  if (!working->keepAs(path)) return false;
  if (!document) installerPath = path;
  return true;
}

void CCheckForUpdateDialog::updateFileReady() {
  const TQueued entry = queue[next];
  // The order matters: a file that does not verify never gets its final name. A file that cannot
  // be stored counts as failed just the same.
  if (!working->verified() || !keep(entry)) {
    fileFailed();
    return;
  }
  working.reset();
  itemLabels[entry.offer]->hide();
  // The next download starts from a timer, after this handler has returned.
  if (++next < queue.size()) {
    QTimer::singleShot(kNextFileDelay, this, &CCheckForUpdateDialog::onDownload);
    return;
  }
  finish();
}

// A queued file that fails is skipped, but without the catalogue there is nothing to compare, so
// the check ends with the advice to look online.
void CCheckForUpdateDialog::updateFileError() {
  if (!fetchingCatalogue) {
    fileFailed();
    return;
  }
  working.reset();
  fetchingCatalogue = false;
  checkOnline();
}

void CCheckForUpdateDialog::fileFailed() {
  // Whatever the request wrote goes with its transfer.
  working.reset();
  // next still points at the failed file, so its name is taken before the index moves.
  failed.append(queue[next].name);
  if (++next >= queue.size()) {
    finish();
    return;
  }
  setStatus(QStringLiteral("File download failed: ") + failed.last(), QStringLiteral("Attempting remaining files."));
  // The longer pause leaves the failure message readable before onDownload replaces it.
  QTimer::singleShot(kAfterFailureDelay, this, &CCheckForUpdateDialog::onDownload);
}

// Reached once next has passed the last entry, whether that one succeeded or failed. An installer
// that was saved is named even when other files failed.
void CCheckForUpdateDialog::finish() {
  releaseNetwork();
  stop();
  ended = true;
  ok->setEnabled(true);
  const QString installer =
      installerPath.isEmpty()
          ? QString()
          : QStringLiteral("The installer was saved as %1. Installing it is up to you: nothing was opened or run.")
                .arg(installerPath);
  if (failed.isEmpty()) {
    setStatus(trs("Done", 596), installer);
    // The installer's path stays until the dialog is closed.
    if (installerPath.isEmpty()) QTimer::singleShot(kCloseDelay, this, &QWidget::close);
  } else {
    setStatus(QStringLiteral("File download failed: ") + failed.join(QStringLiteral(", ")), installer);
    // With failures the dialog stays open, and the browser button appears if there is a host to
    // visit.
    checkOnlineBtn->setVisible(!address.host.isEmpty());
  }
  Q_EMIT checkEnded();
}

// Ends a check that got no catalogue. Without a configured host the text names none, and the Check
// Online button stays hidden because there is no address to open.
void CCheckForUpdateDialog::checkOnline() {
  const bool host = !address.host.isEmpty();
  QString text = trs("Could not connect to the update server", 594);
  if (host) text += QStringLiteral(" (") + address.host + QLatin1Char(')');
  text += QStringLiteral(". ") + trs("Please check your Internet connection", 595) + QLatin1Char('.');
  if (host)
    text += QStringLiteral("\n\n") +
            trs("Click the Check Online button below to manually check for an update in a web browser", 593) +
            QLatin1Char('.');
  setStatus(text);
  releaseNetwork();
  stop();
  checkOnlineBtn->setVisible(host);
  // stop() has hidden Cancel, so Not now becomes the button that closes the dialog.
  notNow->show();
  ended = true;
  Q_EMIT checkEnded();
}

void CCheckForUpdateDialog::onCheckOnline() {
  const QUrl folder(address.folderAddress(), QUrl::TolerantMode);
  // The address comes from the configuration and passes the same test as a download. The dialog
  // closes whether or not the browser was opened.
  if (UpdateUrlAllowed(folder)) QDesktopServices::openUrl(folder);
  close();
}

void CCheckForUpdateDialog::onCancel() {
  stop();
  close();
}

void CCheckForUpdateDialog::onNotNow() {
  stop();
  close();
}

void CCheckForUpdateDialog::closeEvent(QCloseEvent* event) {
  // The result is dropped here; by now downloads may have added files to the Documentation folder.
  if (context.localDocuments) context.localDocuments();
  QDialog::closeEvent(event);
}

void CCheckForUpdateDialog::setStatus(const QString& line1, const QString& line2) {
  status1->setText(line1);
  status2->setText(line2);
  layout()->update();
}

// Resets the widgets only. A request still running is not touched here; the destructor aborts it.
void CCheckForUpdateDialog::stop() {
  progress->setValue(0);
  progress->hide();
  cancel->hide();
  update();
}

void CCheckForUpdateDialog::releaseNetwork() {
  if (network == nullptr) return;
  // Later, not at once: this runs inside the signal of the reply just finished, a child of the
  // manager.
  network->deleteLater();
  // Cleared at once although the deletion waits, so that the next startRequest makes a new manager
  // instead of using the dying one.
  network = nullptr;
}

// Kilobytes are whole numbers, cut off rather than rounded: 1536 gives "1 KB". Below 1024 the bare
// number is returned without a unit.
QString CCheckForUpdateDialog::bytesToString(quint64 bytes) {
  const QLocale locale;
  for (const TByteUnit& unit : ByteUnits)
    if (bytes >= unit.limit)
      return QString::fromLatin1(unit.pattern).arg(locale.toString(double(bytes) / double(unit.limit), 'f', 2));
  if (bytes >= 1024) return QStringLiteral("%1 KB").arg(locale.toString(bytes / 1024));
  return locale.toString(bytes);
}

QString CCheckForUpdateDialog::statusLine1() const { return status1->text(); }
QString CCheckForUpdateDialog::statusLine2() const { return status2->text(); }

// The queue is never shortened as next advances, so the names include files already downloaded or
// failed.
QStringList CCheckForUpdateDialog::offeredNames() const {
  QStringList names;
  for (const TQueued& entry : queue) names.append(entry.name);
  return names;
}
