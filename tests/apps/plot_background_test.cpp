// Background pictures: sizes read from headers, the listing of an app's pictures and the built-in
// ones, the name rule at load, and the bitmap prepared for a plot window. Pictures are decoded by
// a fake decoder that paints a picture of the header's size with a pattern of its own.
#include "kit/pictures/plot_background.h"
#include "tests/apps/app_world.h"

#include <cmath>

#include "decimal/constants.h"
#include "tests/support/build_paths.h"
#include "ui/gfx/bitmap.h"

namespace {

QByteArray PngHeader(uint32_t width, uint32_t height) {
  QByteArray b("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
  for (uint32_t v : {width, height})
    for (int shift : {24, 16, 8, 0}) b.append(char((v >> shift) & 0xFF));
  return b;
}

// A JPEG start, an APP0 segment of 16 bytes and a baseline frame header.
QByteArray JpegHead(uint16_t width, uint16_t height) {
  QByteArray b("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
  b.append("\xFF\xC0\x00\x11\x08", 5);
  for (uint16_t v : {height, width}) {
    b.append(char(v >> 8));
    b.append(char(v & 0xFF));
  }
  b.append("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01\xFF\xD9", 12);
  return b;
}

// The colour of picture pixel (x, y): distinct along both axes.
unsigned Pattern(long x, long y) { return unsigned((x * 7) & 0xFF) << 16 | unsigned((y * 5) & 0xFF) << 8 | 0x40; }

Cbitmap *FakeDecode(const unsigned char *bytes, long size) {
  long w = 0, h = 0;
  if (!ImageChoose::ImageSizeFromBytes(bytes, size, &w, &h) || w > 2000 || h > 2000) return nullptr;
  auto *b = new Cbitmap(nullptr, 0, 0, w, h);
  for (long y = 0; y < h; ++y)
    for (long x = 0; x < w; ++x) b->pixels[y * w + x] = Pattern(x, y);
  return b;
}

class PlotBackground : public AppWorld {
 protected:
  void SetUp() override {
    AppWorld::SetUp();
    savedData = QDir::searchPaths(QStringLiteral("data"));
    QDir::setSearchPaths(QStringLiteral("data"), {QString::fromUtf8(buildpaths::kBackgroundsDir)});
    AppCore.decodePicture = FakeDecode;
    AppCore.freePicture = [](Cbitmap *b) { delete b; };
    app = new CApp(0L, L"Pics");
  }
  void TearDown() override {
    ImageChoose::clean(bim);
    delete app;
    QDir::setSearchPaths(QStringLiteral("data"), savedData);
    AppWorld::TearDown();
  }
  void Name(const wchar_t *name) {
    memset(bim.name, 0, sizeof bim.name);
    wcsncpy(bim.name, name, 31);
  }
  std::vector<std::wstring> Listed(bool builtins) {
    ImageChoose::CImageInfoList list;
    ImageChoose::TFillOptions fill;
    fill.builtins = builtins;
    list.Refill(app, fill);
    std::vector<std::wstring> names;
    for (long i = 0; i < list.count; ++i) names.emplace_back(list.entries[i].name);
    return names;
  }
  const Cbitmap *Prepared(long *left = nullptr, long *top = nullptr) {
    long l = 0, t = 0;
    const Cbitmap *b = ImageChoose::PreparedBitmap(bim, &l, &t);
    if (left != nullptr) *left = l;
    if (top != nullptr) *top = t;
    return b;
  }

  CApp *app = nullptr;
  TImageAsBackground bim{};
  QStringList savedData;
};

TEST(PictureHeaders, SizesFromTheFirstBytes) {
  struct Case {
    QByteArray bytes;
    bool ok;
    long width, height;
  } cases[] = {
      // A PNG's size is in its 24-byte header, whatever follows.
      {PngHeader(400, 200) + QByteArray("damaged", 7), true, 400, 200},
      {PngHeader(400, 200), true, 400, 200},
      {PngHeader(400, 200).left(23), false, 0, 0},
      {PngHeader(0, 200), false, 0, 0},
      // A JPEG's size is in its frame header, after the leading segments.
      {JpegHead(320, 220), true, 320, 220},
      {JpegHead(320, 220).left(28), false, 0, 0},  // cut inside the frame header
      {QByteArray("\xFF\xD8\xFF\xE0\x00\x01", 6) + QByteArray(30, '\0'), false, 0, 0},
      {QByteArray("GIF89a") + QByteArray(30, '\0'), false, 0, 0},
  };
  for (const Case &c : cases) {
    long w = 0, h = 0;
    const bool ok = ImageChoose::ImageSizeFromBytes(reinterpret_cast<const unsigned char *>(c.bytes.constData()),
                                                    long(c.bytes.size()), &w, &h);
    EXPECT_EQ(ok, c.ok) << c.bytes.toHex().toStdString();
    if (ok) {
      EXPECT_EQ(w, c.width);
      EXPECT_EQ(h, c.height);
    }
  }
}

TEST_F(PlotBackground, ListsTheAppsPicturesByTheirHeaders) {
  Write(L"Pics", L"wide.png", PngHeader(400, 200) + QByteArray("broken", 6));
  Write(L"Pics", L"short.png", PngHeader(400, 200).left(20));
  Write(L"Pics", L"photo.jpg", JpegHead(64, 48));
  Write(L"Pics", L"notes.txt", QByteArray(40, 'x'));
  // Above the picture limit: not listed, though its header is fine.
  Write(L"Pics", L"huge.jpg", JpegHead(64, 48) + QByteArray(ImageChoose::MaxImageFileBytes, '\0'));
  std::vector<std::wstring> names = Listed(false);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Pics.zqappdir/photo.jpg", L"Pics.zqappdir/wide.png"}));
  long w = 0, h = 0;
  EXPECT_FALSE(ImageChoose::VerifyImageFormatAndGetSize(L"Pics.zqappdir/short.png", &w, &h));
  EXPECT_TRUE(ImageChoose::VerifyImageFormatAndGetSize(L"Pics.zqappdir/photo.jpg", &w, &h));
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 48);
  // A frame header behind 20000 bytes of leading segments is still found.
  QByteArray far("\xFF\xD8\xFF\xE1", 4);
  for (int i = 0; i < 2; ++i) {
    far.append("\x27\x10", 2);  // a segment of 10000 bytes with its length
    far.append(QByteArray(9998, 'e'));
    if (i == 0) far.append("\xFF\xE1", 2);
  }
  Write(L"Pics", L"far.jpg", far + JpegHead(33, 22).mid(20));
  EXPECT_TRUE(ImageChoose::VerifyImageFormatAndGetSize(L"Pics.zqappdir/far.jpg", &w, &h));
  EXPECT_EQ(w, 33);
  EXPECT_EQ(h, 22);
}

TEST_F(PlotBackground, BuiltInPicturesListedOnceBesideTheAppsOwn) {
  Write(L"Pics", L"Rocket.jpg", PngHeader(10, 10));
  const std::vector<std::wstring> names = Listed(true);
  long rockets = 0, builtins = 0;
  for (const std::wstring &n : names) {
    if (n.find(L"Rocket.jpg") != std::wstring::npos) ++rockets;
    if (n.find(L".zqappdir") == std::wstring::npos) ++builtins;
  }
  EXPECT_EQ(rockets, 1);
  EXPECT_NE(std::find(names.begin(), names.end(), L"Pics.zqappdir/Rocket.jpg"), names.end());
  EXPECT_EQ(builtins, 15) << "every other built-in picture is a data file";
  // Every picture of the opacity table is a data file of the build.
  for (const ImageChoose::TDefaultOpacity &row : ImageChoose::default_opacities) {
    long w = 0, h = 0;
    EXPECT_TRUE(ImageChoose::VerifyImageFormatAndGetSize(row.name, &w, &h))
        << QString::fromWCharArray(row.name).toStdString();
  }
}

TEST_F(PlotBackground, NamesFromOutsideFollowTheNameRule) {
  Write(L"Pics", L"p.png", PngHeader(8, 8));
  // Names as an app file of another calculator may carry them: never read.
  for (const wchar_t *name : {L"../Pics.zqappdir/p.png", L"Pics.zqappdir/../Pics.zqappdir/p.png", L"/etc/passwd",
                              L"Pics.zqappdir/sub/p.png"}) {
    Name(name);
    EXPECT_EQ(ImageChoose::loadImage(app, bim.name), nullptr);
    bim.Type = ImageChoose::ImageStretched;
    bim.opacity = ZQ_10;
    EXPECT_TRUE(ImageChoose::HasNone(bim, app)) << QString::fromWCharArray(name).toStdString();
  }
  Name(L"p.png");
  Cbitmap *fine = ImageChoose::loadImage(app, bim.name);
  ASSERT_NE(fine, nullptr);
  EXPECT_EQ(fine->width, 8);
  delete fine;
}

TEST_F(PlotBackground, RecordQueries) {
  Name(L"Rocket.jpg");
  const zqreal dark = ImageChoose::DefaultOpacity(bim, true), light = ImageChoose::DefaultOpacity(bim, false);
  const zqreal hundred = ZQ_100, seventyFive = ZQLit("75");
  EXPECT_TRUE(fEQ(&dark, &hundred));
  EXPECT_TRUE(fEQ(&light, &seventyFive));
  Name(L"rocket.jpg");
  const zqreal none = ImageChoose::DefaultOpacity(bim, false);
  EXPECT_TRUE(zqIsNaN(&none)) << "the table is case-sensitive";

  bim.Type = ImageChoose::ImageByRange;
  bim.ImageExtend[0] = ZQ_1;
  bim.ImageExtend[1] = ZQ_1;
  bim.ImageExtend[2] = ZQ_0;
  bim.ImageExtend[3] = ZQ_1;
  EXPECT_EQ(ImageChoose::PlotSetupErrMessage(bim), 7296u);
  bim.ImageExtend[1] = ZQ_2;
  bim.ImageExtend[3] = ZQ_N1;
  EXPECT_EQ(ImageChoose::PlotSetupErrMessage(bim), 7297u);
  bim.Type = ImageChoose::ImageStretched;
  EXPECT_EQ(ImageChoose::PlotSetupErrMessage(bim), 0u);

  for (auto [opacity, t] : {std::pair{ZQ_100, 0L}, {ZQ_0, 256L}, {ZQLit("50"), 128L}, {ZQLit("75"), 64L}}) {
    bim.opacity = opacity;
    EXPECT_EQ(ImageChoose::Transparency(bim), t);
  }
}

TEST_F(PlotBackground, ScreenPlacements) {
  Write(L"Pics", L"p.png", PngHeader(319, 100));
  Name(L"p.png");
  bim.opacity = ZQ_100;
  bim.Type = ImageChoose::ImageCentred;
  const ImageChoose::TPlacement area{320, 220, 0xFFFFFF, 0, 0, 0, 0};
  ASSERT_TRUE(ImageChoose::ViewWindowChanged(bim, app, area));
  const Cbitmap *b = Prepared();
  ASSERT_NE(b, nullptr);
  // One pixel narrower: no side band; the picture starts at column 0, opaque.
  EXPECT_EQ(b->pixels[60 * 320 + 0], Pattern(0, 0));
  EXPECT_NE(b->pixels[60 * 320 + 319], 0xFFFFFFu);
  // 120 rows taller: bands of 60 rows above and below.
  EXPECT_EQ(b->pixels[10 * 320 + 100], 0xFFFFFFu);
  EXPECT_EQ(b->pixels[60 * 320 + 100], Pattern(100, 0));

  // Stretched at half opacity: every pixel blended with the background.
  bim.Type = ImageChoose::ImageStretched;
  bim.opacity = ZQLit("50");
  ASSERT_TRUE(ImageChoose::ViewWindowChanged(bim, app, area));
  b = Prepared();
  for (long y = 0; y < 220; y += 37)
    for (long x = 0; x < 320; x += 41) EXPECT_GE(b->pixels[y * 320 + x] & 0xFF, 0x9Fu) << x << "," << y;

  // Fitted: the picture keeps its proportions, letterboxed above and below.
  bim.Type = ImageChoose::ImageFitted;
  ASSERT_TRUE(ImageChoose::ViewWindowChanged(bim, app, area));
  b = Prepared();
  EXPECT_EQ(b->pixels[5 * 320 + 160], 0xFFFFFFu);
  EXPECT_NE(b->pixels[110 * 320 + 160], 0xFFFFFFu);

  // Opacity 0 shows nothing and frees what was prepared.
  bim.opacity = ZQ_0;
  EXPECT_FALSE(ImageChoose::ViewWindowChanged(bim, app, area));
  EXPECT_EQ(Prepared(), nullptr);
}

TEST_F(PlotBackground, RangePlacementOutsideOrTooMagnified) {
  Write(L"Pics", L"p.png", PngHeader(100, 100));
  Name(L"p.png");
  bim.opacity = ZQ_100;
  bim.Type = ImageChoose::ImageByRange;
  // Entirely left of the plot area.
  EXPECT_FALSE(ImageChoose::ViewWindowChanged(bim, app, {320, 220, 0, -200 * 128, -100 * 128, 0, 100 * 128}));
  EXPECT_EQ(Prepared(), nullptr);
  // 100 picture pixels over 4100 plot pixels: magnified 41 times.
  EXPECT_FALSE(ImageChoose::ViewWindowChanged(bim, app, {320, 220, 0, 0, 4100 * 128, 0, 4100 * 128}));
  EXPECT_EQ(Prepared(), nullptr);
  // 40 times is still drawn.
  EXPECT_TRUE(ImageChoose::ViewWindowChanged(bim, app, {320, 220, 0, 0, 4000 * 128, 0, 4000 * 128}));
}

TEST_F(PlotBackground, RangePlacedPanEqualsAFullRender) {
  Write(L"Pics", L"p.png", PngHeader(800, 600));
  Name(L"p.png");
  bim.opacity = ZQLit("75");
  bim.Type = ImageChoose::ImageByRange;
  // The picture spans 500 x 400 plot pixels from (-100.5, -50.25), then moves 10 pixels left and 3 up.
  const ImageChoose::TPlacement before{320, 220, 0x202020, -12864, -12864 + 64000, -6432, -6432 + 51200};
  ImageChoose::TPlacement after = before;
  after.left -= 1280;
  after.right -= 1280;
  after.top -= 384;
  after.bottom -= 384;
  ASSERT_TRUE(ImageChoose::ViewWindowChanged(bim, app, before));
  ASSERT_TRUE(ImageChoose::ViewWindowChanged(bim, app, after));
  long left = 0, top = 0;
  const Cbitmap *panned = Prepared(&left, &top);
  ASSERT_NE(panned, nullptr);
  std::vector<unsigned> scrolled(panned->pixels, panned->pixels + panned->width * panned->height);
  const long w = panned->width, h = panned->height;

  TImageAsBackground fresh = bim;
  ASSERT_TRUE(ImageChoose::ViewWindowChanged(fresh, app, after));
  long freshLeft = 0, freshTop = 0;
  const Cbitmap *whole = ImageChoose::PreparedBitmap(fresh, &freshLeft, &freshTop);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(freshLeft, left);
  EXPECT_EQ(freshTop, top);
  ASSERT_EQ(whole->width, w);
  ASSERT_EQ(whole->height, h);
  long differing = 0;
  for (long i = 0; i < w * h; ++i) differing += scrolled[size_t(i)] != whole->pixels[i];
  EXPECT_EQ(differing, 0);
  ImageChoose::clean(fresh);
}

}  // namespace
