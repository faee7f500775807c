// The theme pictures: read once from the resource files by theme, only small PNG files, and read
// again after the theme changes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <vector>

#include "kit/core/picture_encode.h"
#include "calc/core/calc.h"
#include "calc/core/theme_shades.h"
#include "tests/support/work_folder.h"
#include "ui/gfx/bitmap.h"

namespace {

class ThemePictures : public WorkFolderTest {
 protected:
  void SetUp() override {
    WorkFolderTest::SetUp();
    saved = QDir::searchPaths(QStringLiteral("resource"));
    QDir::setSearchPaths(QStringLiteral("resource"), {resources.path()});
  }
  void TearDown() override {
    QDir::setSearchPaths(QStringLiteral("resource"), saved);
    WorkFolderTest::TearDown();
  }
  void Write(const char *name, const QByteArray &bytes) {
    QFile file(resources.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // A PNG of one colour.
  void WritePng(const char *name, long width, long height) {
    std::vector<uint32_t> pixels(size_t(width * height), 0x00336699);
    long size = 0;
    unsigned char *png = EncodePng(TPictureView{width, height, pixels.data()}, &size);
    ASSERT_NE(png, nullptr);
    Write(name, QByteArray(reinterpret_cast<const char *>(png), int(size)));
    free(png);
  }

  QTemporaryDir resources;
  QStringList saved;
};

TEST_F(ThemePictures, EachThemeReadsItsOwnFileOnce) {
  CCalc calc;
  WritePng("light_grad.png", 8, 18);
  WritePng("dark_grad.png", 9, 18);
  WritePng("exam_grad.png", 10, 18);
  WritePng("light_menu.png", 11, 18);
  WritePng("dark_menu.png", 12, 18);
  Cbitmap *title = calc.GetTitleBar(calc.titleBarPicture, false);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->width, 8);
  EXPECT_EQ(calc.GetTitleBar(calc.titleBarPicture, false), title) << "kept in the cache";
  ASSERT_NE(calc.GetTitleBar(calc.examTitlePicture, true), nullptr);
  EXPECT_EQ(calc.examTitlePicture->width, 10);
  ASSERT_NE(calc.GetMenuKey(calc.menuKeyPicture), nullptr);
  EXPECT_EQ(calc.menuKeyPicture->width, 11);

  modes::SetTheme(true);
  EXPECT_EQ(calc.titleBarPicture, nullptr) << "a theme change empties the caches";
  EXPECT_EQ(calc.menuKeyPicture, nullptr);
  ASSERT_NE(calc.GetTitleBar(calc.titleBarPicture, false), nullptr);
  EXPECT_EQ(calc.titleBarPicture->width, 9);
  ASSERT_NE(calc.GetMenuKey(calc.menuKeyPicture), nullptr);
  EXPECT_EQ(calc.menuKeyPicture->width, 12);
}

TEST_F(ThemePictures, FilesThatAreNotSmallPngsAreNotUsed) {
  const struct {
    const char *what;
    long width, height;  // 0: the bytes below instead of a PNG
    QByteArray bytes;
  } cases[] = {
      {"160 by 160", 160, 160, {}},
      {"161 wide", 161, 2, {}},
      {"161 high", 2, 161, {}},
      {"not a PNG", 0, 0, QByteArray(64, 'x')},
      {"a PNG header alone", 0, 0, QByteArray("\x89PNG\r\n\x1a\n", 8)},
      {"missing", -1, -1, {}},
  };
  for (const auto &c : cases) {
    CCalc calc;
    QFile::remove(resources.filePath(QStringLiteral("light_grad.png")));
    if (c.width > 0)
      WritePng("light_grad.png", c.width, c.height);
    else if (c.width == 0)
      Write("light_grad.png", c.bytes);
    const bool used = c.width == 160;
    EXPECT_EQ(calc.GetTitleBar(calc.titleBarPicture, false) != nullptr, used) << c.what;
    EXPECT_EQ(calc.titleBarPicture != nullptr, used) << c.what << ": a refused file leaves the cache empty";
  }
}

}  // namespace
