// The rules behind choosing a background picture: thumbnails, typed prefixes, storable names,
// fitting a range bound, and importing a picture from another app.
#include "kit/pictures/image_choice.h"
#include "tests/apps/app_world.h"

#include "decimal/constants.h"

namespace {

TEST(ImageChoice, ThumbnailWidths) {
  // A strip of 282 x 98: thumbnails 92 high, at most 214 wide.
  struct Case {
    long w, h, expected;
  } cases[] = {
      {100, 100, 92},    // natural
      {10, 1000, 20},    // tall and narrow: 20, cut at top and bottom
      {4000, 100, 214},  // wide: W - 68, letterboxed
      {214, 92, 214},    // exactly the widest
      {320, 220, 133},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ImageChoose::ThumbnailWidth(c.w, c.h, 282, 98), c.expected) << c.w << "x" << c.h;
}

TEST(ImageChoice, TypedPrefixSelects) {
  const std::vector<std::wstring> names = {L"Bridge.jpg", L"Coins.jpg", L"Rocket.jpg", L"Saturn.jpg"};
  long matched = 0;
  EXPECT_EQ(ImageChoose::MatchTyped(names, L"ro", &matched), 2);
  EXPECT_EQ(matched, 2);
  // "ro" then "c": "roc" still begins Rocket.jpg.
  EXPECT_EQ(ImageChoose::MatchTyped(names, L"roc", &matched), 2);
  EXPECT_EQ(matched, 3);
  // A tail of the typed text counts: "xs" ends in "s", which begins Saturn.jpg.
  EXPECT_EQ(ImageChoose::MatchTyped(names, L"xs", &matched), 3);
  EXPECT_EQ(matched, 1);
  EXPECT_EQ(ImageChoose::MatchTyped(names, L"q", &matched), -1);
  EXPECT_EQ(matched, 0);
  EXPECT_EQ(ImageChoose::LongestStartingSuffix(L"", L"Rocket.jpg"), 0);
  EXPECT_EQ(ImageChoose::LongestStartingSuffix(L"ROCKET", L"Rocket.jpg"), 6);
}

TEST(ImageChoice, LongNamesAreRefusedNotCut) {
  TImageAsBackground bim{};
  ASSERT_TRUE(ImageChoose::StoreName(bim, L"Rocket.jpg"));
  const wchar_t *longName = L"A.zqappdir/a_picture_with_a_long_name.png";  // 41 characters
  EXPECT_FALSE(ImageChoose::IsStorableName(longName));
  EXPECT_FALSE(ImageChoose::StoreName(bim, longName));
  EXPECT_STREQ(bim.name, L"Rocket.jpg") << "the record keeps its name";
  EXPECT_FALSE(ImageChoose::StoreName(bim, L"../Rocket.jpg"));
  EXPECT_TRUE(ImageChoose::StoreName(bim, L"Pics.zqappdir/p.png"));
}

TEST(ImageChoice, FittingABoundToThePicture) {
  TImageAsBackground bim{};
  bim.ImageExtend[0] = ZQ_N10;
  bim.ImageExtend[1] = ZQ_0;
  bim.ImageExtend[2] = ZQ_N5;
  bim.ImageExtend[3] = ZQ_5;
  zqreal v{};
  // x max from x min -10 and y -5..5 with a 400 x 200 picture: -10 + 10 x 400 / 200.
  ASSERT_EQ(ImageChoose::FitRangeBound(bim, 1, 400, 200, &v), 0u);
  EXPECT_TRUE(fEQ(&v, &ZQ_10));
  bim.ImageExtend[1] = ZQ_10;
  ASSERT_EQ(ImageChoose::FitRangeBound(bim, 2, 400, 200, &v), 0u);  // y min from y max 5: 5 - 20 x 200 / 400
  const zqreal expected = ZQ_N5;
  EXPECT_TRUE(fEQ(&v, &expected));
  bim.ImageExtend[3] = ZQ_N5;  // an empty y range
  EXPECT_EQ(ImageChoose::FitRangeBound(bim, 0, 400, 200, &v), 7297u);
  bim.ImageExtend[1] = ZQ_N10;  // an empty x range
  EXPECT_EQ(ImageChoose::FitRangeBound(bim, 3, 400, 200, &v), 7296u);
}

class ImageImport : public AppWorld {};

TEST_F(ImageImport, CopiesAPictureAndRefusesAnEmptySource) {
  CApp *here = new CApp(0L, L"Here");
  CApp *there = new CApp(0L, L"There");
  apps = {here, there};
  Publish();
  services.currentApp = here;
  EXPECT_EQ(ImageChoose::AppsWithImages(here), std::vector<std::wstring>{L"There"}) << "never the current app";

  Write(L"There", L"p.png", QByteArray("\x89PNG\r\n\x1A\n", 8) + QByteArray(40, 'x'));
  Write(L"There", L"empty.png", QByteArray());
  Write(L"Here", L"empty.png", QByteArray("kept", 4));
  std::wstring name;
  EXPECT_EQ(ImageChoose::ImportPicture(here, L"There.zqappdir/p.png", &name), 0u);
  EXPECT_EQ(name, L"p.png");
  EXPECT_EQ(Read(L"Here", L"p.png"), Read(L"There", L"p.png"));
  // An empty source copies nothing and the file of the same name stays.
  EXPECT_NE(ImageChoose::ImportPicture(here, L"There.zqappdir/empty.png", &name), 0u);
  EXPECT_EQ(Read(L"Here", L"empty.png"), QByteArray("kept", 4));
  EXPECT_NE(ImageChoose::ImportPicture(here, L"There.zqappdir/missing.png", &name), 0u);
  EXPECT_FALSE(Exists(L"Here", L"missing.png"));
  // A failed write is reported: the target's folder cannot take files.
  QDir(Folder(L"Gone")).removeRecursively();
  QFile blocker(Folder(L"Gone"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  CApp *gone = new CApp(0L, L"Gone");
  apps.push_back(gone);
  Publish();
  EXPECT_EQ(ImageChoose::ImportPicture(gone, L"There.zqappdir/p.png", &name),
            unsigned(ErrorMessageBaseId + ERInsufisantMemory));
}

}  // namespace
