// The update check's files and names: config.xml, the catalogue update.xml and its queries, the
// order of dated names, the names that may become files, the addresses that may be asked for,
// the byte counts shown, and when a check falls due.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <limits>

#include "shell/settings.h"
#include "shell/update_dialog.h"
#include "shell/update_files.h"
#include "shell/update_names.h"
#include "shell/update_transfer.h"
#include "tests/shell/shell_test_util.h"
#include "tests/support/build_paths.h"
#include "tests/support/source_path.h"

namespace {

// EXPECT is used because ASSERT cannot stand in a function that returns a value. A missing fixture
// is therefore reported by name and the test goes on with empty bytes.
QByteArray Fixture(const char* name) {
  QFile file(QString::fromStdString(SourcePath(std::string("tests/shell/update/") + name)));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll();
}

// Returns the data even when reading failed, so that tests can look at what came before the error.
// The message is empty on success.
CUpdateData Catalogue(const QByteArray& xml, QString* error = nullptr) {
  QBuffer buffer;
  buffer.setData(xml);
  buffer.open(QIODevice::ReadOnly);
  CUpdateData data;
  const QString message = data.read(buffer);
  if (error != nullptr) *error = message;
  return data;
}

// Fills the caller's config in place: what the XML does not name keeps the value it had. An empty
// result means success.
QString Config(const QByteArray& xml, TUpdateConfig& config) {
  QBuffer buffer;
  buffer.setData(xml);
  buffer.open(QIODevice::ReadOnly);
  return ReadUpdateConfig(buffer, config);
}

// The whole model as text, so that two readings can be compared.
QString Describe(const CUpdateData& data) {
  QString text;
  auto files = [&text](const QList<TUpdateFile>& list) {
    for (const TUpdateFile& file : list) text += QStringLiteral(" f:") + file.name + QLatin1Char('#') + file.sha256;
  };
  auto item = [&](const char* what, const CUpdateItem& it) {
    // All four values go in by one arg() call, which fills them in a single pass. Names and roots
    // hold patterns such as 'A_%1.tar.gz'; with chained calls a later value would land inside an
    // earlier one.
    text += QStringLiteral("\n%1 type=%2 name=%3 root=%4").arg(what, it.type, it.name, it.root);
    files(it.files);
  };
  for (const CUpdateItem& site : data.sites) item("site", site);
  for (const CUpdateOsInfo& host : data.hosts) {
    text += QStringLiteral("\nos ") + host.name;
    item("app", host.installer);
    item("tethra", host.companion);
  }
  for (const CDocLangList& family : data.families) {
    text += QStringLiteral("\ndoc name=%1 root=%2").arg(family.name, family.root);
    for (const CDocLangInfo& group : family.groups) {
      text += QStringLiteral("\n  ") + group.language;
      files(group.files);
    }
  }
  return text;
}

TEST(UpdateConfig, ElementsOverTheDefaults) {
  struct TCase {
    const char* xml;
    QString protocol, host;
    int port;
    QString folder, file, address;
  };
  const TCase cases[] = {
      {"<config><host>updates.example</host></config>", "https", "updates.example", 80, "/pub/calculators/Kelda",
       "update.xml", "https://updates.example/pub/calculators/Kelda/update.xml"},
      {"<c><host>h</host><port>abc</port></c>", "https", "h", 0, "/pub/calculators/Kelda", "update.xml",
       "https://h:0/pub/calculators/Kelda/update.xml"},
      {"<c><host>h</host><port></port></c>", "https", "h", 80, "/pub/calculators/Kelda", "update.xml",
       "https://h/pub/calculators/Kelda/update.xml"},
      // Names count wherever they stand; a later one wins.
      {"<a><b><host>h</host><port>8080</port></b><host>k</host><folder>/x</folder><file>c.xml</file>"
       "<protocol>http</protocol></a>",
       "http", "k", 8080, "/x", "c.xml", "http://k:8080/x/c.xml"},
  };
  for (const TCase& c : cases) {
    // A fresh config for each case, or values of the case before would pass for defaults.
    TUpdateConfig config;
    EXPECT_TRUE(Config(c.xml, config).isEmpty()) << c.xml;
    EXPECT_EQ(config.protocol, c.protocol) << c.xml;
    EXPECT_EQ(config.host, c.host) << c.xml;
    EXPECT_EQ(config.port, c.port) << c.xml;
    EXPECT_EQ(config.folder, c.folder) << c.xml;
    EXPECT_EQ(config.file, c.file) << c.xml;
    EXPECT_EQ(config.catalogueAddress(), c.address) << c.xml;
  }
}

TEST(UpdateConfig, ABrokenFileKeepsWhatWasReadBeforeItsError) {
  // The error is the element inside the folder's text. Host and port stand before it and are kept;
  // the folder was never read to its end, so it keeps its default, and the file after it is not
  // reached.
  TUpdateConfig config;
  EXPECT_FALSE(
      Config("<c><host>h</host><port>8080</port><folder>/x<b/></folder><file>late.xml</file></c>", config).isEmpty());
  EXPECT_EQ(config.host, "h");
  EXPECT_EQ(config.port, 8080);
  EXPECT_EQ(config.folder, "/pub/calculators/Kelda");
  EXPECT_EQ(config.file, "update.xml");
}

TEST(UpdateConfig, TheShippedFileNamesNoHost) {
  QFile file(QString::fromUtf8(buildpaths::kResourceRoot) + QStringLiteral("/config.xml"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  TUpdateConfig config;
  // An empty host is valid and no reading error. The dialog takes it as having no server and sends
  // no request.
  EXPECT_TRUE(ReadUpdateConfig(file, config).isEmpty());
  EXPECT_TRUE(config.host.isEmpty());
  EXPECT_EQ(config.protocol, "https");
}

TEST(UpdateCatalogue, ReadsSitesHostsAndFamilies) {
  QString error;
  const CUpdateData data = Catalogue(Fixture("indented.xml"), &error);
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  // Two sites: the second is the one used.
  ASSERT_NE(data.currentSite(), nullptr);
  EXPECT_EQ(data.currentSite()->root, "SERVER/files/%1/%2");
  EXPECT_EQ(data.currentSite()->type, "main");
  // The "f" before any installer and the installer before any host system go nowhere.
  ASSERT_EQ(data.hosts.size(), 2);
  EXPECT_EQ(data.hosts[0].installer.files.size(), 1);
  // Picks the entry of the system the program runs on, here linux.
  const CUpdateOsInfo& host = data.getHostOs();
  EXPECT_EQ(host.name, "linux");
  // Dates as numbers: 2018_01_10 is the newest, 2017_9_30 older than 2017_11_15.
  const TUpdateFile installer = host.getLatestAppName();
  EXPECT_EQ(installer.name, "App_2018_01_10.tar.gz");
  EXPECT_EQ(installer.sha256, QString(64, QLatin1Char('2')));
  EXPECT_EQ(host.installer.root, "installers");
  EXPECT_EQ(host.installer.files.size(), 3);
  // The "f" after "tethra" is the companion's.
  ASSERT_EQ(host.companion.files.size(), 1);
  // The entries are bare dates. getLatestAppName() is what puts the greatest one into the
  // installer's pattern, which is how 2018_01_10 became App_2018_01_10.tar.gz.
  EXPECT_EQ(host.companion.files[0].name, "2018_2_2");
  const CDocLangList& guides = data.families[CUpdateData::UserGuide];
  // The French group had only empty entries.
  ASSERT_EQ(guides.groups.size(), 2);
  EXPECT_EQ(guides.root, "guides");
  // Two English groups: the greatest name of both, 2017_10_2 after 2017_9_1 and 2017_10_1.
  const TUpdateFile english = guides.getLatestDoc("EN");
  EXPECT_EQ(english.name, "EN/User_Guide_EN_2017_10_2.pdf");
  // The digest has to come from the same entry as the chosen name, or the download would be
  // checked against another file's digest.
  EXPECT_EQ(english.sha256, QString(64, QLatin1Char('5')));
  // No group in the language: the pattern with an empty file name.
  EXPECT_EQ(guides.getLatestDoc("FRA").name, "FRA/");
  // The language fills the first placeholder and the file name the second, so the result is a path
  // below the family's root.
  EXPECT_EQ(data.families[CUpdateData::QuickStartGuide].getLatestDoc("DEU").name,
            "DEU/Quick_Start_Guide_DEU_2018_1_1.pdf");
  // A family the catalogue does not describe, and a "doc" of no known type read into none.
  EXPECT_EQ(data.families[CUpdateData::EmulatorHelp].getLatestDoc("EN").name, "");
  for (const CDocLangList& family : data.families) EXPECT_NE(family.root, "nowhere");
}

TEST(UpdateCatalogue, ACompactDocumentReadsAsTheIndentedOne) {
  QString error;
  const CUpdateData compact = Catalogue(Fixture("compact.xml"), &error);
  EXPECT_TRUE(error.isEmpty());
  // The two files must differ only in white space, which must not become part of a name or make an
  // entry.
  EXPECT_EQ(Describe(compact), Describe(Catalogue(Fixture("indented.xml"))));
  // Two readings that both came out empty would be equal as well; the two groups show that
  // something was read.
  EXPECT_EQ(compact.families[CUpdateData::UserGuide].groups.size(), 2);
}

TEST(UpdateCatalogue, WithoutTheHostSystemNoInstallerIsNamed) {
  // getHostOs() can be used without a check: if nothing matches, it gives an entry with an empty
  // name, and its installer's name is empty too.
  const CUpdateData data = Catalogue("<update><os name='mac'><app name='Mac_%1.dmg'/><f>2019_1_1</f></os></update>");
  EXPECT_TRUE(data.getHostOs().name.isEmpty());
  EXPECT_TRUE(data.getHostOs().getLatestAppName().name.isEmpty());
}

TEST(UpdateCatalogue, InstallerNamesWithAndWithoutPlaceholder) {
  const CUpdateData data = Catalogue(
      "<update><os name='linux'><app name='Fixed.tar.gz'/><f>2018_1_1</f></os>"
      "<os name='linux'><app name='Second_%2.tar.gz'/><f>1</f></os></update>");
  // The first entry of the host system wins; a name without placeholder stands as it is.
  EXPECT_EQ(data.getHostOs().getLatestAppName().name, "Fixed.tar.gz");
}

TEST(UpdateCatalogue, AnErrorStopsTheReadingWithWhatCameBefore) {
  QString error;
  // The element inside the first "f" is the error. That entry is dropped with its text unfinished,
  // and neither the second "f" nor the late site is read, so one site and no files remain.
  const CUpdateData data = Catalogue(
      "<update><site root='a/%1/%2'/><os name='linux'><app name='A_%1.tar.gz'/><f>1<b/></f>"
      "<f>2</f></os><site root='late'/></update>",
      &error);
  EXPECT_FALSE(error.isEmpty());
  ASSERT_EQ(data.sites.size(), 1);
  EXPECT_TRUE(data.getHostOs().installer.files.isEmpty());
  QString empty;
  // Empty input is an error too, as an XML document needs a root element.
  Catalogue("", &empty);
  EXPECT_FALSE(empty.isEmpty());
}

TEST(UpdateNames, DatesAndVersionsCompareAsNumbers) {
  struct TCase {
    const char *a, *b;
    int order;
  };
  // Runs of digits compare by value, so 9 is below 10 and 01 equals 1. The 20 and 21 digit numbers
  // do not fit into 64 bits, so the comparison must not depend on converting them. Text counts
  // from the left: B_1 is above A_2 whatever the numbers, and a name that merely goes on, as
  // App_2018_1 does, is the greater.
  const TCase cases[] = {
      {"2017_9_1", "2017_10_1", -1},
      {"User_Guide_EN_2017_10_1.pdf", "User_Guide_EN_2017_9_1.pdf", 1},
      {"2018_01_10", "2018_1_10", 0},
      {"", "a", -1},
      {"App_2018", "App_2018_1", -1},
      {"App_99999999999999999999", "App_100000000000000000000", -1},
      {"B_1", "A_2", 1},
      {"x2y", "x2z", -1},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(UpdateNameCompare(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.order) << c.a << " " << c.b;
    // The swapped call must give the opposite sign, otherwise the newest entry would depend on the
    // order in the catalogue.
    EXPECT_EQ(UpdateNameCompare(QString::fromLatin1(c.b), QString::fromLatin1(c.a)), -c.order) << c.b << " " << c.a;
  }
  // The local name comes first, the offered one second. Equal names are not newer, so a document
  // already there is not offered again; an empty local name is older than any document.
  EXPECT_FALSE(UpdateNameNewer("Doc_2018_1_1.pdf", "Doc_2018_1_1.pdf"));
  EXPECT_TRUE(UpdateNameNewer("", "Doc_2018_1_1.pdf"));
}

TEST(UpdateNames, OnlyPlainFileNamesMayBecomeFiles) {
  // Spaces, several dots and a leading dot are allowed.
  for (const char* name : {"User_Guide_EN_2018_1_1.pdf", "App 2.tar.gz", ".hidden.pdf"})
    EXPECT_TRUE(UpdatePlainFileName(QString::fromLatin1(name))) << name;
  // Both kinds of slash are refused on every system, as are control characters, 0x7f included. Two
  // dots in a row are refused anywhere, so x..pdf fails although it has no separator.
  for (const char* name :
       {"", ".", "..", "../x.pdf", "a/b.pdf", "/etc/passwd", "a\\b.pdf", "x..pdf", "a\tb.pdf", "a\nb.pdf", "a\x7f.pdf"})
    EXPECT_FALSE(UpdatePlainFileName(QString::fromLatin1(name))) << name;
}

TEST(UpdateAddresses, HttpsAnywhereHttpOnlyToThisMachine) {
  struct TCase {
    const char* url;
    bool allowed;
  };
  // https needs a host but may go to any. Plain http passes only for this machine, written as a
  // name, in IPv4 or in IPv6, with or without a port. Other schemes fail even for 127.0.0.1.
  const TCase cases[] = {
      {"https://updates.example/pub/update.xml", true},
      {"http://127.0.0.1:8080/update.xml", true},
      {"http://localhost/update.xml", true},
      {"http://[::1]:80/update.xml", true},
      {"http://192.0.2.1/update.xml", false},
      {"http://updates.example/update.xml", false},
      {"ftp://127.0.0.1/update.xml", false},
      {"file:///etc/passwd", false},
      {"https:///no-host", false},
  };
  for (const TCase& c : cases) EXPECT_EQ(UpdateUrlAllowed(QUrl(QString::fromLatin1(c.url))), c.allowed) << c.url;
  // The target alone would be allowed here; the step down from https to http is what is refused.
  // The opposite direction passes, and in the third case the target fails by itself.
  EXPECT_FALSE(UpdateRedirectAllowed(QUrl("https://a.example/x"), QUrl("http://127.0.0.1/x")));
  EXPECT_TRUE(UpdateRedirectAllowed(QUrl("http://127.0.0.1/x"), QUrl("https://a.example/x")));
  EXPECT_FALSE(UpdateRedirectAllowed(QUrl("http://127.0.0.1/x"), QUrl("http://192.0.2.1/x")));
}

TEST(UpdateDialogTexts, ByteCountsInTheEnglishLocale) {
  EnsureApplication();
  // Keeps the default locale, which the whole process shares, so that it can be put back at the
  // end. A failed EXPECT does not leave the test, so the last line is still reached.
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  // Kilobytes are cut off, not rounded: 1536 / 1024 = 1.5 shows as 1 KB, and 1048575 stays at
  // 1,023 KB. From megabytes on there are two decimals: 1572864 / 1048576 gives 1.50 MB. The casts
  // to quint64 come before the shifts, which would overflow an int.
  const std::pair<quint64, const char*> cases[] = {
      {0, "0"},
      {1023, "1,023"},
      {1024, "1 KB"},
      {1536, "1 KB"},
      {1048575, "1,023 KB"},
      {1572864, "1.50 MB"},
      {quint64(3) << 30, "3.00 GB"},
      {quint64(5) << 40, "5.00 TB"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(CCheckForUpdateDialog::bytesToString(bytes), text) << bytes;
  QLocale::setDefault(saved);
}

TEST(UpdateDialogTexts, TheLocalInstallerIsNamedByTheBuildDate) {
  // Has the same form as the catalogue's installer names, so that a comparison gets as far as the
  // date: 2017_11_15 is below 2018_01_10.
  EXPECT_EQ(CCheckForUpdateDialog::localInstallerName(), "ZQ_Kelda_Rozadur_Orureradev_2017_11_15.tar.gz");
}

// Each test keeps its settings in a folder of its own, so that stored values neither come from the
// user's settings nor carry over to the next test.
class UpdateSchedule : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    ASSERT_TRUE(temp.isValid());
    // Has to come before a test makes its first QSettings, since objects that already exist keep
    // their path.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, temp.path());
  }
  QTemporaryDir temp;
  // A fixed day, so the results do not depend on when the test runs. 2024 is a leap year: seven
  // days after 27 February, past the 29th, is 5 March.
  const QDate today = QDate(2024, 2, 27);
};

TEST_F(UpdateSchedule, ACheckMadeTodayFallsDueAfterTheIntervalAndIsStoredAsAJulianDay) {
  TShellSettings settings;
  EXPECT_TRUE(UpdateCheckDue(settings, today));  // never checked
  settings.updateIntervalDays = 7;
  // Changes only the settings in memory; the date reaches the store with ShellSaveSettings()
  // below.
  UpdateCheckMade(settings, today);
  EXPECT_EQ(settings.nextUpdateCheck, QDate(2024, 3, 5));
  ShellSaveSettings(settings);
  EXPECT_EQ(QSettings().value("UpdateNextCheckDate").toLongLong(), QDate(2024, 3, 5).toJulianDay());
  const TShellSettings read = ShellLoadSettings();
  EXPECT_EQ(read.nextUpdateCheck, QDate(2024, 3, 5));
  EXPECT_EQ(read.updateIntervalDays, 7);
  EXPECT_TRUE(read.updateCheckEnabled);
  EXPECT_FALSE(UpdateCheckDue(read, today));
  // The due date itself counts: the day before it is too early, the day itself is not.
  EXPECT_FALSE(UpdateCheckDue(read, QDate(2024, 3, 4)));
  EXPECT_TRUE(UpdateCheckDue(read, QDate(2024, 3, 5)));
}

TEST_F(UpdateSchedule, AStoredDayOutOfRangeOrMissingMakesACheckDue) {
  EXPECT_TRUE(UpdateCheckDue(ShellLoadSettings(), today));
  // This number lies far outside the days a QDate can hold. It has to load as a null date, which
  // makes a check due, and not as a distant day that would put checks off for good.
  QSettings().setValue("UpdateNextCheckDate", std::numeric_limits<qint64>::max());
  const TShellSettings read = ShellLoadSettings();
  EXPECT_TRUE(read.nextUpdateCheck.isNull());
  EXPECT_TRUE(UpdateCheckDue(read, today));
}

TEST_F(UpdateSchedule, DisabledChecksAreNeverDue) {
  // The temporary object is gone at the end of the statement, and ShellLoadSettings() then finds
  // the value in the store.
  QSettings().setValue("UpdateCheckEnabled", false);
  QSettings().setValue("UpdateIntervalDays", 30);
  const TShellSettings read = ShellLoadSettings();
  EXPECT_FALSE(read.updateCheckEnabled);
  EXPECT_EQ(read.updateIntervalDays, 30);
  // No next date is stored, which alone would make a check due, as in the test above; the switch
  // comes before the date.
  EXPECT_FALSE(UpdateCheckDue(read, today));
}

}  // namespace
