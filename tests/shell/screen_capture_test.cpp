/*
 * Checks the screen capture window: the image it builds from a screen, its border and scale, its
 * sliders and its saving. A function handed to the window supplies a generated picture whose
 * pixels follow from a seed, so expected colours can be computed. The window reads border and
 * scale from the shared settings, and its sliders write them back, so tests set the values before
 * opening it. Saving is tested through SaveTo with given paths, and through the file dialog for a
 * cancelled save.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QIcon>
#include <QImageReader>
#include <QMessageBox>
#include <QSlider>
#include <QTemporaryDir>

#include "shell/screen_capture.h"
#include "tests/shell/shell_test_util.h"

namespace {

// A screen as the window holds it: every pixel distinct, the firmware's transparency byte 0.
QImage Pattern(unsigned seed) {
  // With seed 7, pixel (0,0) is 0x000007 and pixel (1,0) is 0x01020A. The mask keeps the top byte
  // 0, as a sum could otherwise run into it.
  QImage image(320, 240, QImage::Format_ARGB32);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x)
      image.setPixel(x, y, (seed + unsigned(x) * 0x010203u + unsigned(y) * 0x030102u) & 0xFFFFFFu);
  return image;
}

// The window's image is expected with full alpha while the pattern has none, so the alpha byte is
// added before comparing.
QRgb Opaque(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

// The settings belong to the fixture and so outlive the window that each test holds in a local
// variable.
class Capture : public ::testing::Test {
 protected:
  void SetUp() override { EnsureApplication(); }
  std::unique_ptr<CCalcScreenCaptureWindow> Open(unsigned seed = 7) {
    // The seed is captured by value, so this window gets the same picture each time it asks.
    auto window = std::make_unique<CCalcScreenCaptureWindow>(
        settings, [seed] { return Pattern(seed); }, QIcon(), nullptr);
    window->init();
    return window;
  }
  TShellSettings settings;
};

TEST_F(Capture, WithoutABorderTheImageIsTheScreen) {
  auto window = Open();
  const QImage image = window->View()->getSizedImage(true);
  ASSERT_EQ(image.size(), QSize(320, 240));
  const QImage screen = Pattern(7);
  // Steps of 7 and 5 sample 35 rows by 64 columns, 2240 points, instead of all 76800.
  for (int y = 0; y < 240; y += 7)
    for (int x = 0; x < 320; x += 5) ASSERT_EQ(image.pixel(x, y), Opaque(screen, x, y)) << x << "," << y;
  EXPECT_EQ(window->View()->sizeHint(), QSize(320, 240));
}

TEST_F(Capture, ABorderIsABlackBandAWhiteLineThenTheScreen) {
  settings.screenshotBorder = 1;
  auto window = Open();
  const QImage image = window->View()->getSizedImage(false);
  // Each side gains 1 black and 1 white pixel: 320 + 2 * 2 = 324 and 240 + 2 * 2 = 244. Column 322
  // is therefore the right white line and 323 the black band.
  ASSERT_EQ(image.size(), QSize(324, 244));
  EXPECT_EQ(image.pixel(0, 0), 0xFF000000u);
  EXPECT_EQ(image.pixel(1, 1), 0xFFFFFFFFu);
  EXPECT_EQ(image.pixel(322, 242), 0xFFFFFFFFu);
  EXPECT_EQ(image.pixel(2, 2), Opaque(Pattern(7), 0, 0));
}

TEST_F(Capture, BorderFourAtSizeThreeTriplesEveryPixel) {
  settings.screenshotBorder = 4;
  settings.screenshotScale = 3;
  auto window = Open();
  const QImage image = window->View()->getSizedImage(true);
  // Each side gains 4 black pixels and 1 white one before scaling: (320 + 10) * 3 = 990 and (240 +
  // 10) * 3 = 750.
  ASSERT_EQ(image.size(), QSize(990, 750));
  const QRgb corner = Opaque(Pattern(7), 0, 0), next = Opaque(Pattern(7), 1, 1);
  // Positions on the diagonal after tripling: black fills 0 to 11, white 12 to 14, the first
  // screen pixel 15 to 17, and the next one starts at 18.
  const struct {
    int at;
    QRgb colour;
  } diagonal[] = {{0, 0xFF000000u}, {11, 0xFF000000u}, {12, 0xFFFFFFFFu}, {14, 0xFFFFFFFFu},
                  {15, corner},     {17, corner},      {18, next}};
  for (const auto& d : diagonal) EXPECT_EQ(image.pixel(d.at, d.at), d.colour) << d.at;
  // At the far corner the white line is unscaled column 325 and row 245, so it ends at 325 * 3 + 2
  // = 977 and 245 * 3 + 2 = 737; black follows up to the edge.
  EXPECT_EQ(image.pixel(977, 737), 0xFFFFFFFFu);
  EXPECT_EQ(image.pixel(978, 738), 0xFF000000u);
  EXPECT_EQ(image.pixel(989, 749), 0xFF000000u);
  // The preview shows the border, never the scale.
  EXPECT_EQ(window->View()->sizeHint(), QSize(330, 250));
}

TEST_F(Capture, TheSizeSliderLeavesThePreviewTheBorderSliderResizesIt) {
  auto window = Open();
  window->SizeSlider()->setValue(3);
  EXPECT_EQ(window->View()->sizeHint(), QSize(320, 240));
  EXPECT_EQ(window->View()->getSizedImage(true).size(), QSize(960, 720));
  EXPECT_EQ(settings.screenshotScale, 3);
  // Border 2 adds three pixels a side, the white line included: 320 + 6 = 326 and 240 + 6 = 246.
  window->BorderSlider()->setValue(2);
  EXPECT_EQ(window->View()->sizeHint(), QSize(326, 246));
  EXPECT_EQ(settings.screenshotBorder, 2);
}

TEST_F(Capture, AStoredScaleOfZeroShowsOneAndStaysZero) {
  auto window = Open();
  EXPECT_EQ(window->SizeSlider()->value(), 1);
  // Opening the window must not store the 1 that the slider shows; only a move of the slider, as
  // below, changes the setting.
  EXPECT_EQ(settings.screenshotScale, 0);
  EXPECT_EQ(window->View()->getSizedImage(true).size(), QSize(320, 240));
  window->SizeSlider()->setValue(2);
  EXPECT_EQ(settings.screenshotScale, 2);
}

TEST_F(Capture, TheSuffixChoosesTheFormat) {
  QTemporaryDir folder;
  auto window = Open();
  const struct {
    const char* name;
    const char* format;
  } cases[] = {{"shot.bmp", "bmp"}, {"shot.jpg", "jpeg"}, {"shot.png", "png"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(window->SaveTo(folder.filePath(c.name))) << c.name;
    QImageReader reader(folder.filePath(c.name));
    // The reader then goes by the bytes and ignores the suffix; otherwise a file of the wrong
    // format could pass because of its name.
    reader.setDecideFormatFromContent(true);
    EXPECT_EQ(reader.format(), c.format) << c.name;
    EXPECT_EQ(reader.size(), QSize(320, 240));
  }
}

TEST_F(Capture, EachWindowKeepsItsPictureUntilRefreshed) {
  // Captured by reference below, so a changed seed acts like a calculator screen that changes
  // while windows are open.
  unsigned seed = 1;
  const auto open = [&] {
    auto window = std::make_unique<CCalcScreenCaptureWindow>(
        settings, [&seed] { return Pattern(seed); }, QIcon(), nullptr);
    window->init();
    return window;
  };
  auto first = open();
  seed = 2;
  auto second = open();
  EXPECT_NE(first->View()->ScreenImage(), second->View()->ScreenImage());
  seed = 3;
  // Only the second window asks for a new picture, so it moves on to seed 3 while the first still
  // shows seed 1.
  second->onRefresh();
  EXPECT_EQ(second->View()->getSizedImage(false).pixel(0, 0), Opaque(Pattern(3), 0, 0));
  EXPECT_EQ(first->View()->getSizedImage(false).pixel(0, 0), Opaque(Pattern(1), 0, 0));
}

TEST_F(Capture, ACancelledSaveWritesNothing) {
  QTemporaryDir folder;
  settings.workFolder = folder.path();
  auto window = Open();
  bool asked = false;
  OnNextModal([&](QWidget* modal) {
    asked = qobject_cast<QFileDialog*>(modal) != nullptr;
    // Closing a dialog counts as rejecting it, so this is the cancel.
    modal->close();
  });
  window->onSaveAs();
  EXPECT_TRUE(asked);
  EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
}

// A save that cannot be written is reported with the file's name, and nothing is left behind.
TEST_F(Capture, AFailedSaveShowsAMessageNamingTheFile) {
  QTemporaryDir folder;
  auto window = Open();
  // Two different failures: the first path lies in a folder that does not exist, the second has a
  // suffix that names no image format.
  const QString targets[] = {folder.filePath("missing/shot.png"), folder.filePath("shot.nosuchformat")};
  for (const QString& target : targets) {
    EXPECT_FALSE(window->SaveTo(target));
    const QList<QMessageBox*> boxes = window->findChildren<QMessageBox*>();
    ASSERT_EQ(boxes.size(), 1) << target.toStdString();
    EXPECT_TRUE(boxes.first()->text().contains(target));
    // The box stays a child of the window after SaveTo returns, so without the delete the second
    // round would find two.
    delete boxes.first();
    EXPECT_FALSE(QFile::exists(target));
  }
  EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
}

}  // namespace
