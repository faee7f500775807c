// The work folder at start-up: a folder named in another language, here the French skins folder,
// has its entries moved into the folder of the interface language in the background.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThreadPool>

#include "runtime/shell_workfolder.h"
#include "shell/settings.h"
#include "shell/start.h"
#include "tests/support/build_paths.h"

namespace {

TEST(WorkFolder, EntriesOfAFolderNamedInAnotherLanguageMoveIntoThisLanguagesFolder) {
  QTemporaryDir temp;
  const QString work = temp.path() + "/ZQ Kelda";
  ASSERT_TRUE(QDir().mkpath(work + "/Habillages"));
  {
    QFile skin(work + "/Habillages/mine.keldaskin");
    ASSERT_TRUE(skin.open(QIODevice::WriteOnly));
    skin.write("s");
  }
  TShellSettings settings{};
  settings.workFolder = work;
  settings.language = 1;
  const QStringList saved = QDir::searchPaths("resource");
  initWorkingFolder(settings, work, QString::fromUtf8(buildpaths::kResourceRoot));
  QThreadPool::globalInstance()->waitForDone(10000);
  EXPECT_EQ(ShellWorkFolder().skinsFolder, work + "/Skins");
  EXPECT_TRUE(QFileInfo::exists(work + "/Skins/mine.keldaskin")) << "moved into the English folder";
  EXPECT_FALSE(QFileInfo::exists(work + "/Habillages/mine.keldaskin"));
  QDir::setSearchPaths("resource", saved);
}

}  // namespace
