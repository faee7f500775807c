/*
 * Lists, loads and chooses skins from files that the tests write into two temporary folders,
 * registered as the "skins" search path. ShellListSkins gives a map from file name to entry, and
 * ShellChooseSkin picks from that map and loads the result. The last test points the path at the
 * built resources instead and checks the real skin's keys.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "shell/skins_list.h"
#include "tests/shell/shell_test_util.h"
#include "tests/support/build_paths.h"

namespace {

// %1 takes the English name, by which a test can tell which file was read.
const char* const kGoodSkin =
    "<skin><trans lang='EN' id='%1'/><picture file='p.png'/><matrix width='320' height='240'/></skin>";

class SkinsList : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(first.isValid() && second.isValid());
    // Search paths belong to the whole process, so the old ones are kept for TearDown to put back.
    saved = QDir::searchPaths("skins");
    // The order counts: a name present in both folders is found in the first.
    QDir::setSearchPaths("skins", {first.path(), second.path()});
  }
  void TearDown() override { QDir::setSearchPaths("skins", saved); }

  // The file is closed and flushed when the function returns. A failed ASSERT leaves only this
  // function, not the test that called it.
  static void Write(const QTemporaryDir& folder, const QString& name, const QByteArray& content) {
    QFile file(folder.path() + "/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }
  static QByteArray Good(const char* name) { return QString(kGoodSkin).arg(name).toUtf8(); }

  QTemporaryDir first, second;
  QStringList saved;
};

TEST_F(SkinsList, ListsReadableSkinsByNameAndSkipsBadOnes) {
  Write(first, "3_small.keldaskin", Good("Small"));
  Write(second, "3_small.keldaskin", Good("Other"));
  Write(second, "10_big.keldaskin", Good("Big"));
  // Each of the next three files is left out for its own reason: the XML does not parse, the
  // matrix has the wrong size, or the extension is not a skin's although the content is good.
  Write(second, "broken.keldaskin", "<skin><key>");
  Write(second, "wide.keldaskin", "<skin><matrix width='640' height='480'/></skin>");
  Write(second, "notes.txt", Good("Text"));
  const QMap<QString, SkinEntry> skins = ShellListSkins();
  // The map sorts names as text, so "10_big" comes before "3_small": '1' is less than '3'.
  EXPECT_EQ(skins.keys(), (QStringList{"10_big.keldaskin", "3_small.keldaskin"}));
  // Of two files of one name, the earlier folder's is read.
  EXPECT_EQ(skins.value("3_small.keldaskin").names.value("EN"), "Small");
}

TEST_F(SkinsList, AMatrixOtherThanTheFramebufferIsRefused) {
  Write(first, "wide.keldaskin", "<skin><matrix width='640' height='480'/></skin>");
  // A skin that is there but unusable throws, while a missing file gives a null pointer, so a
  // caller has to handle both.
  EXPECT_THROW(ShellLoadSkin("wide.keldaskin"), SkinError);
  EXPECT_EQ(ShellLoadSkin("missing.keldaskin"), nullptr);
}

TEST_F(SkinsList, AMissingWantedSkinFallsBackToTheFirstByName) {
  Write(first, "3_small.keldaskin", Good("Small"));
  Write(first, "10_big.keldaskin", Good("Big"));
  QString chosen;
  // The last argument returns the name of the skin really loaded, which differs from the wanted
  // one after a fallback.
  std::unique_ptr<QtSkin> skin = ShellChooseSkin(ShellListSkins(), "gone.keldaskin", chosen);
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(chosen, "10_big.keldaskin");
  skin = ShellChooseSkin(ShellListSkins(), "3_small.keldaskin", chosen);
  EXPECT_EQ(chosen, "3_small.keldaskin");
  EXPECT_EQ(skin->names.value("EN"), "Small");
}

TEST_F(SkinsList, NoReadableSkinStopsStartUp) {
  Write(first, "broken.keldaskin", "<skin");
  QString chosen;
  try {
    // The only file does not parse, so the list is empty. Choosing then throws and does not return
    // null.
    ShellChooseSkin(ShellListSkins(), "3_Kelda_small.keldaskin", chosen);
    FAIL() << "no skin should have been chosen";
  } catch (const SkinError& error) {
    EXPECT_EQ(error.message, "No skins available");
  }
}

TEST_F(SkinsList, TheGeneratedSkinIsComplete) {
  // Replaces the temporary folders set by SetUp; TearDown still restores the original paths.
  QDir::setSearchPaths("skins", {QString::fromUtf8(buildpaths::kResourceRoot) + "/skins"});
  std::unique_ptr<QtSkin> skin = ShellLoadSkin("3_Kelda_small.keldaskin");
  ASSERT_NE(skin, nullptr);
  ASSERT_EQ(skin->keys.size(), QtSkin::kKeyCount);
  for (int n = 0; n < QtSkin::kKeyCount; ++n) {
    // The keys stand in the order of their codes, so a code is also the index of its key.
    EXPECT_EQ(skin->keys[n].code, n);
    EXPECT_FALSE(skin->keys[n].rect.isEmpty()) << n;
  }
  EXPECT_EQ(skin->screenRect.size(), QSize(320, 240));
  // The PC keys the emulator promises.
  const struct {
    // A Qt key with its modifiers or-ed in, as findKeyCodeOf takes it.
    int combination;
    int code;
  } mapped[] = {{Qt::Key_2, K_2},
                {Qt::Key_Plus, K_Plus},
                {int(Qt::Key_Plus) | int(Qt::SHIFT), K_Plus},
                {Qt::Key_Return, K_Enter},
                {Qt::Key_Enter, K_Enter},
                {Qt::Key_Backspace, K_Bksp},
                {Qt::Key_Escape, K_Esc},
                {Qt::Key_Up, K_Up},
                {Qt::Key_Left, K_Left},
                {Qt::Key_Right, K_Right},
                {Qt::Key_Down, K_Down},
                {Qt::Key_Control, kShiftKey},
                {int(Qt::Key_Asterisk) | int(Qt::SHIFT), K_Mul},
                {Qt::Key_Minus, K_Minus},
                {Qt::Key_Slash, K_Div}};
  // Several combinations may lead to one key: plus with and without Shift, or Return and the
  // keypad's Enter.
  for (const auto& key : mapped) EXPECT_EQ(skin->findKeyCodeOf(key.combination), key.code) << key.code;
  // Letters are typed as text: no PC letter presses a calculator key.
  for (int letter = Qt::Key_A; letter <= Qt::Key_Z; ++letter)
    EXPECT_EQ(skin->findKeyCodeOf(letter), -1) << char('A' + letter - Qt::Key_A);
  // So is a bracket, which the bracket key would type as a pair: the closing one typed next
  // would be one too many.
  for (const int bracket : {int(Qt::Key_ParenLeft), int(Qt::Key_ParenLeft) | int(Qt::SHIFT)})
    EXPECT_EQ(skin->findKeyCodeOf(bracket), -1) << bracket;
}

}  // namespace
