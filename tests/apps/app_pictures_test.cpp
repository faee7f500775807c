// Pictures stored into AFiles are written as JPEG or PNG by the file name.
#include "tests/apps/app_world.h"

#include <png.h>

namespace {

// Opaque red, fully transparent green, half transparent blue, opaque white.
const uint32_t Pixels[4] = {0x00FF0000, 0xFF00FF00, 0x800000FF, 0x00FFFFFF};

// Stores a fixed 2 by 2 picture into the app's files through the AFiles row, with the bitmap
// lookup replaced by a stub.
class AppPictures : public AppWorld {
 protected:
  void SetUp() override {
    AppWorld::SetUp();
    app = new CApp(0L, L"Pics");
    AppCore.getTheBitmap = [](const TZQObj *value, TPictureView *out) {
      // Only the string G1 names a picture here. The kind is tested first, so String() is called
      // on strings alone.
      if (value->Kind() != ZQObjString || wcscmp(value->String()->Text(), L"G1") != 0) return false;
      *out = {2, 2, Pixels};
      return true;
    };
  }
  void TearDown() override {
    delete app;
    AppWorld::TearDown();
  }
  // Takes over the extra arguments: each gets a reference for the duration of the call and loses
  // it afterwards, so callers pass new objects and do not free them. The result is -1 on success.
  long Store(const wchar_t *file, std::vector<TZQObj *> extra = {}) {
    TZQObj *picture = Str(L"G1");
    picture->IncRef();
    std::vector<TZQObj *> args = {Str(file)};
    for (TZQObj *e : extra) args.push_back(e);
    for (TZQObj *a : args) a->IncRef();
    TZQObj *r = TAppRowCall(app, L"AFiles").Set(picture, args);
    const long code = CodeOf(r);
    for (TZQObj *a : args) TZQObj::Release(a);
    TZQObj::Release(picture);
    return code;
  }
  CApp *app = nullptr;
};

TEST_F(AppPictures, AJpgNameWritesAJpeg) {
  EXPECT_EQ(Store(L"x.JPG"), -1);
  const QByteArray jpeg = Read(L"Pics", L"x.JPG");
  ASSERT_GE(jpeg.size(), 4);
  EXPECT_EQ(jpeg.left(3), QByteArray("\xFF\xD8\xFF", 3));
  // The number after the file name is optional; 100 is accepted and 0 is refused.
  EXPECT_EQ(Store(L"q.jpg", {TZQObj::NewReal(100)}), -1);
  EXPECT_EQ(Store(L"q.jpg", {TZQObj::NewReal(0)}), ERInvalidInput);
  EXPECT_EQ(Store(L"jpg", {}), -1) << "a name of three characters is no JPEG name";
  EXPECT_EQ(Read(L"Pics", L"jpg").left(4), QByteArray("\x89PNG", 4));
}

TEST_F(AppPictures, APngNameWritesRgbaWithOpaqueAlpha) {
  EXPECT_EQ(Store(L"x.png"), -1);
  const QByteArray bytes = Read(L"Pics", L"x.png");
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&image, bytes.constData(), size_t(bytes.size())));
  // Reading the header sets the format to that of the file, so RGBA is chosen after it and before
  // PNG_IMAGE_SIZE, which then gives 2 * 2 * 4 = 16 bytes.
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr));
  ASSERT_EQ(image.width, 2u);
  // The top byte of a pixel is transparency, so the file holds 255 minus it: 0x80 becomes 127 and
  // 0xFF becomes 0. The green of the fully transparent pixel is kept.
  const unsigned char expected[16] = {255, 0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 127, 255, 255, 255, 255};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(rgba[size_t(i)], expected[i]) << i;
  // And it reads back as a picture string.
  TZQObj *name = Str(L"x.png");
  name->IncRef();
  TZQObj *back = TAppRowCall(app, L"AFiles").Get({name});
  ASSERT_EQ(back->Kind(), ZQObjString);
  EXPECT_STREQ(back->String()->Text(), L"PNG");
  // The text ends after PNG, but the length also covers the file's bytes, four to a character and
  // rounded up, plus 4. A file of 70 bytes would give 73 / 4 = 18, and 22 in total.
  EXPECT_EQ(long(back->String()->length), (bytes.size() + 3) / 4 + 4);
  back->Delete();
  TZQObj::Release(name);
}

}  // namespace
