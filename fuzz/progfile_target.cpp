// The program-file reader with its icons. The bytes up to the first zero byte are the source text
// (UTF-8); the bytes after it, when there is one, are a PNG image appended to the source as an
// icon (its hexadecimal digits after "ICON"), so that the fuzzer works on the image itself. A file
// that reads has its icons' pixels walked and drawn as the picture a program takes by its name,
// survives its memory image, and its print is parsed again as a program file.
#include <cstdlib>
#include <cstring>

#include "fuzz/support/fuzz_support.h"
#include "objects/core/object.h"
#include "objects/print/print.h"
#include "objects/language/progfile.h"
#include "builtins/graphics.h"
#include "ui/gfx/bitmap.h"

namespace {

// The parser only tests that a program-file record is given.
int programInput;

TZQObj *ParseFile(const wchar_t *text) {
  const wchar_t *end = nullptr;
  return TZQObj::Parse(text, &end, reinterpret_cast<TProgramParserInput *>(&programInput), nullptr, nullptr, false,
                       false);
}

std::wstring IconSource(const uint8_t *png, size_t size) {
  static const wchar_t Hex[] = L"0123456789ABCDEF";
  std::wstring source = L"\nICON fuzzicon ";
  for (size_t i = 0; i < size; ++i) {
    source += Hex[png[i] >> 4];
    source += Hex[png[i] & 0xF];
  }
  return source + L";";
}

// Reads every pixel of every icon item, so that the address checker sees the whole image.
uint32_t WalkIcons(const TZQObj *block) {
  uint32_t sum = 0;
  const TZQObj *const *items = block->Kind() == ZQObjBlock ? block->List()->Items() : &block;
  const long n = block->Kind() == ZQObjBlock ? block->List()->Length() : 1;
  for (long i = 0; i < n; ++i) {
    const TIconImage *icon = IconImageOf(items[i]);
    if (icon == nullptr) continue;
    if (icon->width > IconMaxWidth || icon->height > IconMaxHeight)
      fuzz::Fail("an icon larger than the screen was accepted");
    for (uint32_t k = 0; k < icon->width * icon->height; ++k) sum += icon->Pixels()[k];
    // The picture a program draws by its name: a view of the item's pixels, copied stretched.
    TBitmap view{};
    if (!GetBitmapFromStringInProgram(items[i], view) || view.width != long(icon->width) ||
        view.height != long(icon->height))
      fuzz::Fail("an icon item gives another picture");
    Cbitmap target(nullptr, 0, 0, 5, 3);
    target.Blit(0, 0, 5, 3, &view, 0, 0, view.width, view.height, 0xFF000000u, 1, 0);
    sum += target.GetPixel(4, 2);
  }
  return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const uint8_t *zero = static_cast<const uint8_t *>(memchr(data, 0, size));
  const size_t textBytes = zero != nullptr ? size_t(zero - data) : size;
  std::wstring text = fuzz::Utf8Text(data, textBytes);
  if (zero != nullptr) text += IconSource(zero + 1, size - textBytes - 1);
  TZQObj *block = ParseFile(text.c_str());
  if (block->IsError()) {
    block->Delete();
    return 0;
  }
  block->IncRef();
  WalkIcons(block);
  const std::vector<uint8_t> image = fuzz::Image(block);
  TZQObj *back = fuzz::ReadBack(image, "the image of a program file does not read back");
  if (back == nullptr) fuzz::Fail("the image of a program file reads back as null", text.c_str());
  if (!fuzz::SameImage(fuzz::Image(back), image))
    fuzz::FailBytes("the image of a program file reads back as another tree", image, fuzz::Image(back));
  back->Delete();
  wchar_t *printed = PrintEdit(block);
  if (printed != nullptr) {
    TZQObj *again = ParseFile(printed);
    again->Delete();
    free(printed);
  }
  TZQObj::Release(block);
  return 0;
}
