// Decoding an icon's PNG data into the image that follows the icon's name.
#include <png.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "objects/core/object_internal.h"
#include "objects/language/progfile_internal.h"

namespace {

constexpr uint32_t OpaqueMark = 0xFF000000u;

// Bytes from the start of the object to the image: the name and its terminator, rounded up to 8.
size_t ImageOffset(long nameLength) { return (8 + 4 * size_t(nameLength + 1) + 7) & ~size_t(7); }

// Total bytes of an icon item; the string's length word is set so that the object's size covers
// all of them.
size_t ItemBytes(long nameLength, uint32_t width, uint32_t height) {
  return ImageOffset(nameLength) + sizeof(TIconImage) + 4 * size_t(width) * size_t(height);
}

uint32_t Pixel(const unsigned char *rgba) {
  const uint32_t a = rgba[3];
  if (a == 0xFF) return OpaqueMark;
  return (a << 24) | (uint32_t(rgba[0]) << 16) | (uint32_t(rgba[1]) << 8) | rgba[2];
}

}  // namespace

Errors PushIconItem(TParseData *pd, const wchar_t *name, long nameLength, const unsigned char *png, size_t pngBytes) {
  png_image image;
  memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (pngBytes == 0 || !png_image_begin_read_from_memory(&image, png, pngBytes)) return ERInvalidObject;
  // The caps keep every size below in range: at most 320 * 240 pixels.
  if (image.width == 0 || image.height == 0 || image.width > IconMaxWidth || image.height > IconMaxHeight) {
    png_image_free(&image);
    return ERInvalidObject;
  }
  image.format = PNG_FORMAT_RGBA;
  const uint32_t width = image.width;
  const uint32_t height = image.height;
  unsigned char *rgba = static_cast<unsigned char *>(malloc(PNG_IMAGE_SIZE(image)));
  if (rgba == nullptr) {
    png_image_free(&image);
    return ERInsufisantMemory;
  }
  if (!png_image_finish_read(&image, nullptr, rgba, 0, nullptr)) {
    free(rgba);
    return ERInvalidObject;
  }
  const size_t total = ItemBytes(nameLength, width, height);
  TZQObj *item = ZQObjAllocate(ZQObjString, total);
  if (item == nullptr) {
    free(rgba);
    return ERInsufisantMemory;
  }
  memset(reinterpret_cast<unsigned char *>(item) + 8, 0, ImageOffset(nameLength) - 8);
  item->length = uint32_t((total - 12) / 4);
  wmemcpy(item->String()->Text(), name, size_t(nameLength));
  TIconImage *icon = reinterpret_cast<TIconImage *>(reinterpret_cast<unsigned char *>(item) + ImageOffset(nameLength));
  icon->width = width;
  icon->height = height;
  for (size_t i = 0; i < size_t(width) * height; ++i) icon->Pixels()[i] = Pixel(rgba + 4 * i);
  free(rgba);
  return pd->PushObject(item);
}

const TIconImage *IconImageOf(const TZQObj *item) {
  if (item == nullptr || item->Kind() != ZQObjString) return nullptr;
  const wchar_t *text = item->String()->Text();
  const size_t nameLength = wcsnlen(text, item->length);
  if (nameLength >= item->length) return nullptr;
  const size_t offset = ImageOffset(long(nameLength));
  if (offset + sizeof(TIconImage) > item->ByteSize()) return nullptr;
  const TIconImage *icon = reinterpret_cast<const TIconImage *>(reinterpret_cast<const unsigned char *>(item) + offset);
  if (icon->width == 0 || icon->height == 0 || icon->width > IconMaxWidth || icon->height > IconMaxHeight)
    return nullptr;
  if (ItemBytes(long(nameLength), icon->width, icon->height) != item->ByteSize()) return nullptr;
  return icon;
}
