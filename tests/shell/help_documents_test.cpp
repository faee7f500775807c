/*
 * Checks how the shell picks its PDF guides: a date is cut from each file name, dates are compared
 * number by number, and the newest file in the current language is opened. The first tests call
 * the parsing and comparing functions directly. The fixture tests put empty files into two
 * temporary folders on the "docs" path, run the window's slots and look at the recorded URL or the
 * message box.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <vector>

#include "shell/help_documents.h"
#include "tests/shell/main_window_fixture.h"

namespace {

void Touch(const QString& folder, const QString& name) {
  QFile file(folder + "/" + name);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// The run starts at a digit, so the underscores in User_Guide_EN_ are not taken. It stops at the
// first other character: 2017_x_1 gives "2017_", and a name without digits gives an empty date.
TEST(HelpDocuments, TheDatePartIsTheFirstRunOfDigitsAndUnderscores) {
  const struct {
    const char* name;
    const char* date;
  } cases[] = {
      {"User_Guide_EN_2017_11_15.pdf", "2017_11_15"},
      {"Quick_Start_Guide_DEU_2016_1_2.pdf", "2016_1_2"},
      {"User_Guide_EN_final.pdf", ""},
      {"User_Guide_EN_2017_x_1.pdf", "2017_"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(HelpDocumentDatePart(c.name), c.date) << c.name;
}

// The numbers between the underscores count as numbers: 10 comes after 9.
TEST(HelpDocuments, DatesCompareTheirNumbersAsNumbers) {
  // A date that is the beginning of a longer one is older, and an empty date is older than 2017.
  // The long row of nines fits no 64-bit integer, yet must still rank as newer.
  const struct {
    const char* older;
    const char* newer;
  } cases[] = {
      {"2017_9_1", "2017_10_1"},
      {"2016_12_01", "2017_01_02"},
      {"2017_1_2", "2017_1_10"},
      {"2017_1", "2017_1_1"},
      {"", "2017"},
      {"2017_09_1", "99999999999999999999999_1"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(HelpDocumentDateBefore(c.older, c.newer)) << c.older << " " << c.newer;
    EXPECT_FALSE(HelpDocumentDateBefore(c.newer, c.older)) << c.older << " " << c.newer;
  }
  // Leading zeros do not count, so these dates are equal and neither comes before the other.
  EXPECT_FALSE(HelpDocumentDateBefore("2017_9_1", "2017_09_01"));
  EXPECT_FALSE(HelpDocumentDateBefore("2017_09_01", "2017_9_1"));
}

TEST(HelpDocuments, TheVersionText) { EXPECT_EQ(HelpVersionString(), " 2017 11 15. Rev:13011"); }

// The installation's docs folder and the work folder's Documentation folder, on the "docs" path.
class Documents : public MainWindow {
 protected:
  void SetUp() override {
    MainWindow::SetUp();
    QDir::setSearchPaths("docs", {application.path(), work.path()});
  }
  QTemporaryDir application, work;
};

// Each document kind in its own files: the newest date wins, a later folder wins a tie, and the
// file opens from the first folder of the "docs" path that holds it.
TEST_F(Documents, TheNewestCopyOpensFromItsFolder) {
  // In the first case 2017_10_1 beats 2017_9_1, while the 2018 file is German and "final" has no
  // date. In the last, both folders hold the same name, and the application folder, first on the
  // path, supplies it.
  const struct {
    void (ZQKeldaApp::*slot)();
    std::vector<const char*> workFiles, applicationFiles;
    bool inWork;
    const char* opened;
  } cases[] = {
      {&ZQKeldaApp::onUserGuide,
       {"User_Guide_EN_2017_01_02.pdf", "User_Guide_EN_2017_9_1.pdf", "User_Guide_EN_2017_10_1.pdf",
        "User_Guide_DEU_2018_1_1.pdf"},
       {"User_Guide_EN_2016_12_01.pdf", "User_Guide_EN_final.pdf"},
       true,
       "User_Guide_EN_2017_10_1.pdf"},
      {&ZQKeldaApp::onQSG,
       {"Quick_Start_Guide_EN_2017_01_02.pdf"},
       {"Quick_Start_Guide_EN_2016_12_01.pdf"},
       true,
       "Quick_Start_Guide_EN_2017_01_02.pdf"},
      {&ZQKeldaApp::onHelp,
       {"Emulator_Help_EN_2017_01_02.pdf"},
       {"Emulator_Help_EN_2017_01_02.pdf"},
       false,
       "Emulator_Help_EN_2017_01_02.pdf"},
  };
  for (const auto& c : cases) {
    for (const char* name : c.workFiles) Touch(work.path(), name);
    for (const char* name : c.applicationFiles) Touch(application.path(), name);
    UrlRecorder recorder({"file"});
    (window.get()->*c.slot)();
    ASSERT_EQ(recorder.urls.size(), 1) << c.opened;
    EXPECT_EQ(recorder.urls.first(), QUrl::fromLocalFile((c.inWork ? work : application).filePath(c.opened)));
  }
  EXPECT_EQ(window->HelpDocument(THelpDocument::UserGuide), "User_Guide_EN_2017_10_1.pdf");
}

TEST_F(Documents, GermanLooksForTheGermanFiles) {
  WaitForTheCalculator();
  Touch(work.path(), "User_Guide_EN_2019_1_1.pdf");
  Touch(work.path(), "User_Guide_DEU_2017_1_1.pdf");
  Touch(work.path(), "Datastreamer_DEU_2017_1_1.pdf");
  LanguageAction(4)->trigger();
  window->readVersionInfo();
  // The English guide of 2019 has the later date, but files of another language do not compete.
  EXPECT_EQ(window->HelpDocument(THelpDocument::UserGuide), "User_Guide_DEU_2017_1_1.pdf");
  EXPECT_EQ(window->HelpDocument(THelpDocument::DataStreamer), "Datastreamer_DEU_2017_1_1.pdf");
  EXPECT_EQ(window->HelpDocument(THelpDocument::QuickStartGuide), "");
}

TEST_F(Documents, AMissingDocumentShowsFileNotFound) {
  // Right kind and language, but without a date the file does not count as found.
  Touch(work.path(), "Datastreamer_EN_final.pdf");
  UrlRecorder recorder({"file"});
  QString title, text = "unset";
  CloseNextMessageBox(title, text);
  window->onDataStreamer();
  EXPECT_EQ(title, "File not found");
  EXPECT_EQ(text, "");
  EXPECT_TRUE(recorder.urls.isEmpty());
}

}  // namespace
