/*
 * Saves and loads the shell settings through a QSettings store whose user path the fixture points
 * at a temporary folder. A test starts from the empty store, puts single values in it with
 * QSettings or saves a whole struct, then loads and compares. Loading can write too: on a first
 * start it records a language for later loads to find.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "runtime/shell_settings.h"
#include "shell/language.h"
#include "shell/settings.h"
#include "tests/shell/shell_test_util.h"

namespace {

class Settings : public ::testing::Test {
 protected:
  // The order matters: a default-made QSettings finds its file from the application's identity and
  // from the path set here, and setPath has no effect on QSettings objects that already exist.
  void SetUp() override {
    EnsureApplication();
    ShellSetApplicationIdentity();
    ASSERT_TRUE(temp.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, temp.path());
  }
  // Made anew with the fixture for each test and deleted with it.
  QTemporaryDir temp;
};

TEST_F(Settings, AnEmptyStoreGivesTheDefaults) {
  const TShellSettings settings = ShellLoadSettings();
  EXPECT_EQ(settings.skin, "3_Kelda_small.keldaskin");
  EXPECT_EQ(settings.workFolder, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/ZQ Kelda");
  EXPECT_EQ(settings.copyMode, 3);
  EXPECT_FALSE(settings.hideTitlebar);
  EXPECT_EQ(settings.screenshotBorder, 0);
  EXPECT_EQ(settings.screenshotScale, 0);
  EXPECT_FALSE(settings.ipNetworkOn);
  EXPECT_TRUE(settings.windowGeometry.isEmpty());
}

TEST_F(Settings, AFirstStartTakesTheLocalesLanguageAndRecordsItAsTheFoldersLanguage) {
  const TShellSettings settings = ShellLoadSettings();
  EXPECT_EQ(settings.language, CLanguageSupport::get_default_language());
  EXPECT_EQ(settings.folderLanguage, settings.language);
  // A separate QSettings object shows that the load itself stored the value.
  EXPECT_EQ(QSettings().value("FolderLanguage").toInt(), settings.language);
  // Only Language changes here, so the next load gives 3 as the language and still the first
  // start's folderLanguage.
  QSettings().setValue("Language", 3);
  QSettings().setValue("SpreadsheetCopy", 1);
  const TShellSettings later = ShellLoadSettings();
  EXPECT_EQ(later.language, 3);
  EXPECT_EQ(later.folderLanguage, settings.language);
  EXPECT_EQ(later.copyMode, 1);
}

TEST_F(Settings, SavedSettingsComeBackAndBackslashesReadAsSlashes) {
  TShellSettings settings;
  settings.skin = "10_other.keldaskin";
  settings.workFolder = "C:\\Users\\me\\Kelda";
  settings.hideTitlebar = true;
  settings.copyMode = 1;
  settings.screenshotBorder = 4;
  settings.screenshotScale = 3;
  settings.ipNetworkOn = true;
  settings.oldImport = 7;
  settings.windowGeometry = "geometry";
  settings.windowState = "state";
  ShellSaveSettings(settings);
  const TShellSettings read = ShellLoadSettings();
  EXPECT_EQ(read.skin, "10_other.keldaskin");
  EXPECT_EQ(read.workFolder, "C:/Users/me/Kelda");
  EXPECT_TRUE(read.hideTitlebar);
  EXPECT_EQ(read.copyMode, 1);
  EXPECT_EQ(read.screenshotBorder, 4);
  EXPECT_EQ(read.screenshotScale, 3);
  EXPECT_TRUE(read.ipNetworkOn);
  EXPECT_EQ(read.oldImport, 7);
  EXPECT_EQ(read.windowGeometry, "geometry");
  EXPECT_EQ(read.windowState, "state");
}

// A full-screen window leaves the stored geometry and state as they were.
TEST_F(Settings, ASaveWithoutTheWindowStateKeepsTheStoredOne) {
  TShellSettings settings;
  settings.windowGeometry = "before";
  settings.windowState = "before";
  ShellSaveSettings(settings);
  settings.windowGeometry = "full screen";
  settings.windowState = "full screen";
  settings.screenshotBorder = 2;
  // With false, the geometry and state in the struct are not stored, while the border of 2 is.
  ShellSaveSettings(settings, false);
  const TShellSettings read = ShellLoadSettings();
  EXPECT_EQ(read.windowGeometry, "before");
  EXPECT_EQ(read.windowState, "before");
  EXPECT_EQ(read.screenshotBorder, 2);
}

// A settings file filled with rubbish reads as the defaults, and the next save stores the settings
// again.
TEST_F(Settings, ADamagedStoreGivesTheDefaultsAndTakesTheNextSave) {
  {
    // The block closes the file before the load, so the buffered bytes are on disk by then. The
    // folder may not exist yet in the new temporary path, hence mkpath.
    QFile file(QSettings().fileName());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray rubbish(4096, '\0');
    // A fixed pattern, so a failure repeats: it begins 13, 151 and goes through all values from 0
    // to 250 in each 251 bytes.
    for (int i = 0; i < rubbish.size(); ++i) rubbish[i] = char((i * 7919 + 13) % 251);
    file.write(rubbish);
  }
  const TShellSettings read = ShellLoadSettings();
  EXPECT_EQ(read.skin, "3_Kelda_small.keldaskin");
  EXPECT_EQ(read.copyMode, 3);
  TShellSettings settings;
  settings.skin = "10_other.keldaskin";
  ShellSaveSettings(settings);
  EXPECT_EQ(ShellLoadSettings().skin, "10_other.keldaskin");
}

}  // namespace
