// The update check against a server on this machine: what is offered, what arrives where, what
// a failed, unverified or unsafe file leaves behind, and that nothing is ever requested without a
// host, nor from anywhere but https or this machine, nor opened.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "runtime/shell_workfolder.h"
#include "shell/main_window.h"
#include "shell/update_dialog.h"
#include "tests/shell/shell_test_util.h"
#include "tests/support/harness_calc.h"
#include "tests/support/local_http_server.h"
#include "tests/support/source_path.h"

namespace {

// The result is 64 lower-case hex digits, the form that the catalogue's sha256 attributes take in
// these tests. The first test turns one digest to upper case to show that the case of the digits
// does not matter.
QString Sha256(const QByteArray& bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// The name that the catalogue pattern with _%1.tar.gz gives for its newest entry, 2018_01_10.
// Server paths and the expected file in Temp are both built from it, so it has to change together
// with the entries in GuideAndInstaller().
const QString kInstaller = QStringLiteral("ZQ_Kelda_Rozadur_Orureradev_2018_01_10.tar.gz");

// Each test runs the real dialog against a server in the same process. SetUp() writes a config
// that points at the server, the test serves a catalogue and files, Start() begins the check, and
// Offered() and Ended() wait for its signs. These waits must run the event loop, or the server
// could not answer.
class UpdateCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp.isValid());
    ASSERT_TRUE(QDir(temp.path()).mkpath("Temp") && QDir(temp.path()).mkpath("Documentation"));
    context.configPath = temp.path() + "/config.xml";
    context.tempFolder = temp.path() + "/Temp";
    context.documentationFolder = temp.path() + "/Documentation";
    context.language = "EN";
    // Reads the fixture's documents when it is called, so a test may still change local after
    // SetUp(), as long as it does so before Start().
    context.localDocuments = [this] { return local; };
    // With a guide of 2017_11_15 at hand, the catalogue's 2018_1_2 counts as newer. Tests that
    // clear this name get any guide that can be offered at all.
    local.names[UserGuideOffer] = "User_Guide_EN_2017_11_15.pdf";
    WriteConfig(QStringLiteral("<config><protocol>http</protocol><host>127.0.0.1</host><port>%1</port></config>")
                    .arg(server.port()));
  }

  // Truncates, so a test can replace the config from SetUp(); the new text counts for dialogs
  // started afterwards. The file is closed on leaving the function, which puts the text on disk
  // before a dialog reads it. A failed ASSERT leaves only this helper, not the test that called
  // it.
  void WriteConfig(const QString& xml) {
    QFile file(context.configPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(xml.toUtf8());
  }
  // The catalogue at its configured place; SERVER stands for the server's address.
  void ServeCatalogue(QString xml) {
    xml.replace("SERVER", server.hostAndPort());
    server.serve("/pub/calculators/Kelda/update.xml", xml.toUtf8());
  }
  // A catalogue with a user guide and an installer (each with the digest given) and an emulator
  // help equal to the local one.
  QString GuideAndInstaller(const QString& guideDigest, const QString& installerDigest) {
    // This builder also changes the fixture: the help named here equals the catalogue's entry and
    // is therefore not offered. Call it before Start().
    local.names[EmulatorHelpOffer] = "Emulator_Help_EN_2017_10_1.pdf";
    // Addresses come from two patterns. The doc's '%1/%2' with EN and the file name gives
    // EN/User_Guide_EN_2018_1_2.pdf; the site's '%1/%2' with guides and that name gives
    // /files/guides/EN/User_Guide_EN_2018_1_2.pdf. The digests go in by replace(), as arg() would
    // fill these placeholders. The replacement minds the case, so 'installers' and 'User_Guide'
    // stay as they are.
    return QStringLiteral(
               "<update><site root='SERVER/files/%1/%2'/>"
               "<os name='linux'><app name='ZQ_Kelda_Rozadur_Orureradev_%1.tar.gz' root='installers'/>"
               "<f sha256='INSTALLER'>2018_01_10</f><f>2017_9_1</f></os>"
               "<doc type='ug' root='guides' name='%1/%2'><EN><f "
               "sha256='GUIDE'>User_Guide_EN_2018_1_2.pdf</f></EN></doc>"
               "<doc type='emu' root='help' name='%1/%2'><EN><f>Emulator_Help_EN_2017_10_1.pdf</f></EN></doc>"
               "<doc type='qsg' root='start' name='%1/%2'><FRA><f>Quick_Start_Guide_FRA_2019_1_1.pdf</f></FRA></doc>"
               "</update>")
        .replace("GUIDE", guideDigest)
        .replace("INSTALLER", installerDigest);
  }

  // The flag is cleared and the signal connected before start(), because a check without a host
  // ends inside that call; clearing it later would lose the end. The caller owns the dialog and
  // must let it go before the fixture, whose members both lambdas use.
  std::unique_ptr<CCheckForUpdateDialog> Start() {
    auto dialog = std::make_unique<CCheckForUpdateDialog>(nullptr, context);
    ended = false;
    QObject::connect(dialog.get(), &CCheckForUpdateDialog::checkEnded, [this] { ended = true; });
    dialog->start();
    return dialog;
  }
  // Waits for the offer (or the end of the check).
  bool Offered(CCheckForUpdateDialog& dialog) {
    // Stops at the end of the check too, so a failed check does not cost the full five seconds.
    // The second look at the names then tells an offer from an end without one.
    return QTest::qWaitFor([&] { return !dialog.offeredNames().isEmpty() || ended; }, 5000) &&
           !dialog.offeredNames().isEmpty();
  }
  // True means only that the check is over, not that it went well; the tests read statusLine1()
  // for that. It returns at once when the check ended inside start().
  bool Ended(int milliseconds = 5000) {
    return QTest::qWaitFor([this] { return ended; }, milliseconds);
  }
  // Relies on the manager being a child of the dialog, directly or deeper; one without that parent
  // would go unseen here.
  static bool HasNetwork(const CCheckForUpdateDialog& dialog) {
    return !dialog.findChildren<QNetworkAccessManager*>().isEmpty();
  }
  // Waits for the network manager to be let go (it goes on the next turn of the event loop).
  static bool NetworkGone(const CCheckForUpdateDialog& dialog) {
    return QTest::qWaitFor([&] { return !HasNetwork(dialog); }, 5000);
  }
  // Hidden and system files are listed as well, so that a temporary file left behind cannot escape
  // the comparison. Subfolders are not listed, and the names come sorted, which lets tests compare
  // whole lists.
  QStringList Files(const char* folder) const {
    return QDir(temp.path() + "/" + folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
  }
  // An unreadable file gives a marker instead of empty bytes, so that it cannot pass for an empty
  // file.
  QByteArray Read(const QString& path) const {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
  }

  // The server's socket needs the application's event loop: the application comes first.
  struct TApplication {
    // Members are built in the order of their declaration, so this one has to stay above server.
    TApplication() { EnsureApplication(); }
  } application;
  QTemporaryDir temp;
  CLocalHttpServer server;
  TUpdateContext context;
  TUpdateLocalDocuments local;
  bool ended = false;
  // The file scheme is listed beside the web ones, since a downloaded file would be opened by its
  // local path. One test expects the list empty after a download, another expects the catalogue's
  // folder in it.
  UrlRecorder opened{{"file", "http", "https", "ftp"}};
};

TEST_F(UpdateCheck, ANewerGuideAndInstallerArriveVerifiedAndTheInstallerStaysInTempUnopened) {
  const QByteArray guide("%PDF guide"), installer("installer bytes");
  ServeCatalogue(GuideAndInstaller(Sha256(guide), Sha256(installer).toUpper()));
  server.serve("/files/guides/EN/User_Guide_EN_2018_1_2.pdf", guide);
  server.serve("/files/installers/" + kInstaller, installer);
  auto dialog = Start();
  ASSERT_TRUE(Offered(*dialog));
  // The guide above the installer; the equal help and the French-only guide not offered.
  EXPECT_EQ(dialog->offeredNames(), QStringList({"User_Guide_EN_2018_1_2.pdf", kInstaller}));
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->statusLine1(), "Do you want to download the following updates?");
  dialog->okButton()->click();
  ASSERT_TRUE(Ended());
  EXPECT_EQ(dialog->statusLine1(), "Done");
  // The whole list is compared: the order is catalogue, guide, installer, and any further request
  // would fail the test.
  EXPECT_EQ(server.requests(),
            QStringList({"/pub/calculators/Kelda/update.xml", "/files/guides/EN/User_Guide_EN_2018_1_2.pdf",
                         "/files/installers/" + kInstaller}));
  EXPECT_EQ(Read(temp.path() + "/Documentation/User_Guide_EN_2018_1_2.pdf"), guide);
  const QString kept = temp.path() + "/Temp/" + kInstaller;
  EXPECT_EQ(dialog->keptInstaller(), kept);
  EXPECT_EQ(Read(kept), installer);
  EXPECT_TRUE(dialog->statusLine2().contains(kept));
  // Only the installer is left in Temp (no temporary files), it cannot be run as it stands, and
  // nothing was opened; the dialog stays to show the path.
  EXPECT_EQ(Files("Temp"), QStringList({kInstaller}));
  EXPECT_FALSE(QFileInfo(kept).isExecutable());
  EXPECT_TRUE(opened.urls.isEmpty());
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(dialog->okButton()->isEnabled());
  // After the end the same button closes the dialog instead of starting a download.
  dialog->okButton()->click();
  EXPECT_FALSE(dialog->isVisible());
}

// While a manager exists the network layer polls the interfaces every few seconds: there is one
// only while a request runs, none while the offer waits for the user nor after the end.
TEST_F(UpdateCheck, TheNetworkManagerLivesOnlyWhileFilesAreAskedFor) {
  const QByteArray guide("%PDF guide"), installer("installer bytes");
  ServeCatalogue(GuideAndInstaller(Sha256(guide), Sha256(installer)));
  server.serve("/files/guides/EN/User_Guide_EN_2018_1_2.pdf", guide);
  server.serve("/files/installers/" + kInstaller, installer);
  // Built by hand rather than by Start(), so that the time between construction and start() can be
  // looked at.
  auto dialog = std::make_unique<CCheckForUpdateDialog>(nullptr, context);
  QObject::connect(dialog.get(), &CCheckForUpdateDialog::checkEnded, [this] { ended = true; });
  EXPECT_FALSE(HasNetwork(*dialog));
  dialog->start();
  EXPECT_TRUE(HasNetwork(*dialog));
  ASSERT_TRUE(Offered(*dialog));
  EXPECT_TRUE(NetworkGone(*dialog));
  dialog->okButton()->click();
  // The downloads get a manager of their own, made within the click: no event loop has run since.
  EXPECT_TRUE(HasNetwork(*dialog));
  ASSERT_TRUE(Ended());
  EXPECT_EQ(dialog->statusLine1(), "Done");
  EXPECT_EQ(Read(temp.path() + "/Documentation/User_Guide_EN_2018_1_2.pdf"), guide);
  EXPECT_EQ(Read(dialog->keptInstaller()), installer);
  EXPECT_TRUE(NetworkGone(*dialog));
  // A check that cannot reach its server lets the manager go as well; one without a host never
  // makes one.
  server.serve("/pub/calculators/Kelda/update.xml", CLocalHttpServer::TResponse{404, {}, {}, -1});
  // ended is still true from the first check. Start() clears it, otherwise the wait below would
  // pass without waiting.
  auto unreachable = Start();
  ASSERT_TRUE(Ended());
  EXPECT_TRUE(unreachable->statusLine1().startsWith("Could not connect"));
  EXPECT_TRUE(NetworkGone(*unreachable));
  WriteConfig("<config><protocol>http</protocol></config>");
  auto hostless = Start();
  EXPECT_TRUE(ended);
  EXPECT_FALSE(HasNetwork(*hostless));
}

TEST_F(UpdateCheck, AFailedFirstFileIsNamedTheOthersArriveAndTheEndNamesItAgain) {
  const QByteArray start("%PDF start"), guide("%PDF guide");
  // With no local guide the catalogue's guide is newer, as an empty name sorts below all others.
  // Together with the help and the quick start guide this makes three offers.
  local.names[UserGuideOffer].clear();
  // Here the doc names are '%2' alone, so the language does not appear in the paths: start and the
  // file name give /start/Quick_Start_Guide_EN_2018_1_1.pdf. The help is in the catalogue but
  // never served, so its download fails whatever its digest says.
  ServeCatalogue(
      QStringLiteral(
          "<update><site root='SERVER/%1/%2'/>"
          "<doc type='emu' root='help' name='%2'><EN><f sha256='00'>Emulator_Help_EN_2018_1_1.pdf</f></EN></doc>"
          "<doc type='qsg' root='start' name='%2'><EN><f sha256='%3'>Quick_Start_Guide_EN_2018_1_1.pdf</f></EN></doc>"
          "<doc type='ug' root='guides' name='%2'><EN><f sha256='%4'>User_Guide_EN_2018_1_1.pdf</f></EN></doc>"
          "</update>")
          .replace("%3", Sha256(start))
          .replace("%4", Sha256(guide)));
  server.serve("/start/Quick_Start_Guide_EN_2018_1_1.pdf", start);
  server.serve("/guides/User_Guide_EN_2018_1_1.pdf", guide);
  auto dialog = Start();
  ASSERT_TRUE(Offered(*dialog));
  ASSERT_EQ(dialog->offeredNames().size(), 3);
  dialog->okButton()->click();
  // The failure has to show while the other files are still under way, so this waits for the text
  // and not for the end. The second line, about the remaining files, belongs to this moment.
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->statusLine1().startsWith("File download failed"); }, 5000));
  EXPECT_EQ(dialog->statusLine1(), "File download failed: Emulator_Help_EN_2018_1_1.pdf");
  EXPECT_EQ(dialog->statusLine2(), "Attempting remaining files.");
  ASSERT_TRUE(Ended(10000));
  EXPECT_EQ(Files("Documentation"), QStringList({"Quick_Start_Guide_EN_2018_1_1.pdf", "User_Guide_EN_2018_1_1.pdf"}));
  EXPECT_EQ(dialog->statusLine1(), "File download failed: Emulator_Help_EN_2018_1_1.pdf");
  EXPECT_TRUE(dialog->checkOnlineButton()->isVisible());
  EXPECT_TRUE(Files("Temp").isEmpty());
}

// A wrong digest and a missing one: both files are deleted and named, nothing is kept.
TEST_F(UpdateCheck, FilesThatDoNotMatchTheirDigestAreDeletedAndNamed) {
  const QByteArray guide("%PDF guide"), installer("installer bytes");
  // The installer's digest is well formed but made from other bytes, so only comparing it with the
  // received file can turn it down.
  ServeCatalogue(GuideAndInstaller("", Sha256("other bytes")));
  server.serve("/files/guides/EN/User_Guide_EN_2018_1_2.pdf", guide);
  server.serve("/files/installers/" + kInstaller, installer);
  auto dialog = Start();
  ASSERT_TRUE(Offered(*dialog));
  dialog->okButton()->click();
  ASSERT_TRUE(Ended(10000));
  // Failed files are gathered in the order of download and joined by a comma.
  EXPECT_EQ(dialog->statusLine1(), "File download failed: User_Guide_EN_2018_1_2.pdf, " + kInstaller);
  EXPECT_TRUE(dialog->keptInstaller().isEmpty());
  EXPECT_TRUE(Files("Temp").isEmpty());
  EXPECT_TRUE(Files("Documentation").isEmpty());
}

// The guide has arrived by the time the installer, which is not served, fails. A later failure
// does not take back a file that was already verified, and the guide is not named.
TEST_F(UpdateCheck, OnlyTheLastFileFailingIsNamedAtTheEnd) {
  const QByteArray guide("%PDF guide");
  ServeCatalogue(GuideAndInstaller(Sha256(guide), Sha256("installer")));
  server.serve("/files/guides/EN/User_Guide_EN_2018_1_2.pdf", guide);
  auto dialog = Start();
  ASSERT_TRUE(Offered(*dialog));
  dialog->okButton()->click();
  ASSERT_TRUE(Ended());
  EXPECT_EQ(dialog->statusLine1(), "File download failed: " + kInstaller);
  EXPECT_EQ(Files("Documentation"), QStringList({"User_Guide_EN_2018_1_2.pdf"}));
}

// Nothing is served at the catalogue's path, so one request goes out and fails. The text is set
// although the dialog stays hidden, which is why it can be read here.
TEST_F(UpdateCheck, AnUnreachableCatalogueInTheBackgroundShowsNothing) {
  auto dialog = Start();
  ASSERT_TRUE(Ended());
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(dialog->statusLine1().startsWith("Could not connect to the update server (127.0.0.1)"));
  EXPECT_EQ(server.requests(), QStringList({"/pub/calculators/Kelda/update.xml"}));
  EXPECT_TRUE(Files("Temp").isEmpty());
  // Check Online opens the catalogue's folder in the browser.
  ASSERT_TRUE(dialog->checkOnlineButton()->isVisibleTo(dialog.get()));
  dialog->checkOnlineButton()->click();
  EXPECT_EQ(opened.urls, QList<QUrl>({QUrl("http://" + server.hostAndPort() + "/pub/calculators/Kelda")}));
}

TEST_F(UpdateCheck, NamesThatAreNoPlainFileNamesAreNotOfferedAndNothingIsWritten) {
  QFile hostile(QString::fromStdString(SourcePath("tests/shell/update/hostile.xml")));
  ASSERT_TRUE(hostile.open(QIODevice::ReadOnly));
  ServeCatalogue(QString::fromUtf8(hostile.readAll()));
  // Without this, a hostile guide name could be passed over merely for being older than the local
  // guide, and the test would prove nothing about names.
  local.names[UserGuideOffer].clear();
  auto dialog = Start();
  ASSERT_TRUE(Ended());
  EXPECT_TRUE(dialog->offeredNames().isEmpty());
  EXPECT_EQ(dialog->statusLine1(), "No updates are available");
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(server.requests().size(), 1);
  // Looks at the folder above Temp and Documentation, where a name with ../ would have landed.
  // Sorting without regard to case puts config.xml before Documentation.
  EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase),
            QStringList({"config.xml", "Documentation", "Temp"}));
  EXPECT_TRUE(Files("Temp").isEmpty());
}

TEST_F(UpdateCheck, WithoutAHostNothingIsRequested) {
  // The port is still that of the test server, so a request sent to this machine for want of a
  // host would be recorded.
  WriteConfig("<config><protocol>http</protocol><port>" + QString::number(server.port()) + "</port></config>");
  auto dialog = Start();
  // Ended at once: there was no request to wait for.
  EXPECT_TRUE(ended);
  EXPECT_TRUE(dialog->statusLine1().startsWith("Could not connect to the update server."));
  // isVisibleTo() asks whether the button would show if the dialog did; isVisible() is false for
  // any button of a hidden dialog.
  EXPECT_FALSE(dialog->checkOnlineButton()->isVisibleTo(dialog.get()));
  EXPECT_TRUE(dialog->notNowButton()->isVisibleTo(dialog.get()));
  // Gives the event loop time to carry out a request that was only queued; without the wait the
  // empty list would say little.
  QTest::qWait(50);
  EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(UpdateCheck, PlainHttpElsewhereThanThisMachineAndOtherSchemesAreRefused) {
  for (const char* config : {"<c><protocol>http</protocol><host>192.0.2.1</host></c>",
                             "<c><protocol>ftp</protocol><host>127.0.0.1</host></c>",
                             "<c><protocol>file</protocol><host>127.0.0.1</host><folder>/etc</folder></c>"}) {
    WriteConfig(QString::fromLatin1(config));
    auto dialog = Start();
    EXPECT_TRUE(ended) << config;
    EXPECT_TRUE(dialog->statusLine1().startsWith("Could not connect")) << config;
  }
}

TEST_F(UpdateCheck, RedirectionsAreFollowedOnlyWhereARequestMayGo) {
  server.serve("/pub/calculators/Kelda/update.xml", CLocalHttpServer::TResponse{302, {}, "/moved.xml", -1});
  // No file is downloaded in this test, so neither the digest nor the site's root comes into play.
  // The guide is offered because 2019_1_1 is newer than the local 2017_11_15.
  server.serve("/moved.xml", QByteArray("<update><site root='x/%1/%2'/><doc type='ug' name='%2'><EN><f sha256='0'>"
                                        "User_Guide_EN_2019_1_1.pdf</f></EN></doc></update>"));
  auto followed = Start();
  ASSERT_TRUE(Offered(*followed));
  EXPECT_EQ(followed->offeredNames(), QStringList({"User_Guide_EN_2019_1_1.pdf"}));
  // Serving the same path again replaces the first answer. The relative /moved.xml stayed on this
  // machine; this target is plain http to another one.
  server.serve("/pub/calculators/Kelda/update.xml",
               CLocalHttpServer::TResponse{302, {}, "http://192.0.2.1/update.xml", -1});
  auto refused = Start();
  ASSERT_TRUE(Ended());
  EXPECT_TRUE(refused->statusLine1().startsWith("Could not connect"));
}

TEST_F(UpdateCheck, ABrokenConfigIsReportedAndWhatWasReadStays) {
  // The text ends inside the open folder element, so the error comes after host and port were
  // read. The check goes on with these two values.
  WriteConfig(QStringLiteral("<config><protocol>http</protocol><host>127.0.0.1</host><port>%1</port><folder>")
                  .arg(server.port()));
  QString title, text;
  // Has to be arranged before Start(): the message box is modal and would hold up the test until
  // someone closed it.
  CloseNextMessageBox(title, text);
  auto dialog = Start();
  EXPECT_EQ(title, "Error reading config file");
  EXPECT_TRUE(text.endsWith("\n" + context.configPath));
  EXPECT_EQ(dialog->config().host, "127.0.0.1");
  EXPECT_EQ(dialog->config().port, server.port());
  ASSERT_TRUE(Ended());
}

// The main window: the check at start-up when due, none when checks are off, and the command.
class UpdateWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    UseBuiltResources();
  }
  // Kept out of SetUp() because init() makes the check at start-up: a test must set its settings
  // first. The window works on the fixture's settings themselves, where the next due date can be
  // read afterwards.
  void Open() {
    window = std::make_unique<ZQKeldaApp>(settings);
    window->init();
  }
  // Lets the window go while the settings and the folder it worked with still exist.
  void TearDown() override { window.reset(); }

  CCalcFolder folder;
  TShellSettings settings;
  std::unique_ptr<ZQKeldaApp> window;
};

TEST_F(UpdateWindow, ADueCheckRunsHiddenAtStartUpAndTheNextFallsDueAfterTheInterval) {
  settings.updateIntervalDays = 7;
  Open();
  ASSERT_NE(window->UpdateDialog(), nullptr);
  EXPECT_FALSE(window->UpdateDialog()->isVisible());
  // The shipped config.xml names no host: nothing keeps the network layer awake.
  EXPECT_TRUE(window->UpdateDialog()->findChildren<QNetworkAccessManager*>().isEmpty());
  // No date was set, so the check is due at once and the next one falls on today plus 7 days. The
  // date is stored during start-up already, not only when the window closes.
  const QDate next = QDate::currentDate().addDays(7);
  EXPECT_EQ(settings.nextUpdateCheck, next);
  EXPECT_EQ(QSettings().value("UpdateNextCheckDate").toLongLong(), next.toJulianDay());
}

TEST_F(UpdateWindow, NoCheckAtStartUpWhenChecksAreOffOrNotDue) {
  settings.updateCheckEnabled = false;
  Open();
  EXPECT_EQ(window->UpdateDialog(), nullptr);
  // The check belongs to init(), so the second half needs a new window. There checks are on, and
  // only the date, tomorrow, holds them back.
  window.reset();
  settings.updateCheckEnabled = true;
  settings.nextUpdateCheck = QDate::currentDate().addDays(1);
  Open();
  EXPECT_EQ(window->UpdateDialog(), nullptr);
}

// Documents in the new language may be on offer: a language change starts a check (hidden).
TEST_F(UpdateWindow, ALanguageChangeStartsACheck) {
  settings.updateCheckEnabled = false;
  Open();
  ASSERT_EQ(window->UpdateDialog(), nullptr);
  // Checks are still switched off: the setting holds back the one at start-up, not this one.
  window->LanguageGroup()->actions().at(1)->trigger();
  ASSERT_NE(window->UpdateDialog(), nullptr);
  EXPECT_FALSE(window->UpdateDialog()->isVisible());
}

// The shipped config.xml names no host: the command shows the unreachable state, asking nothing.
TEST_F(UpdateWindow, TheCommandRunsTheCheckModallyAndLetsItsDialogGo) {
  settings.updateCheckEnabled = false;
  Open();
  QString title, text, status;
  // Set up before the command, which does not return until its dialog is closed; the timer then
  // fires in the dialog's own event loop. The status is copied there because the dialog is gone
  // afterwards. If no such dialog is up, status stays empty and the comparison below fails instead
  // of the test crashing.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<CCheckForUpdateDialog*>(QApplication::activeModalWidget());
    if (dialog != nullptr) status = dialog->statusLine1();
  });
  CloseNextMessageBox(title, text);
  window->onCheckForUpdate();
  EXPECT_EQ(title, "Check for update");
  EXPECT_TRUE(status.startsWith("Could not connect to the update server.")) << status.toStdString();
  EXPECT_EQ(window->UpdateDialog(), nullptr);
}

}  // namespace
