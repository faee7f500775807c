// The theme pictures of the title bar and the soft keys, read from the resource files once and
// kept until the theme changes. Only small PNG files are taken: the header is checked before the
// file is read whole.
#include <cstdlib>

#include "calc/core/calc.h"
#include "calc/core/screen_utils.h"
#include "runtime/filestore_search.h"
#include "ui/gfx/bitmap.h"

namespace {

constexpr long kHeaderBytes = 24;
constexpr unsigned long kLargestSide = 160;
constexpr long kLargestFile = 1 << 20;

// The bits of CCalc::themePicturesLookedFor.
enum : unsigned { kTitleBarLookedFor = 1, kExamTitleLookedFor = 2, kMenuKeyLookedFor = 4 };

unsigned long BigEndian(const unsigned char *b) {
  return (unsigned long)b[0] << 24 | (unsigned long)b[1] << 16 | (unsigned long)b[2] << 8 | b[3];
}

Cbitmap *Load(const wchar_t *name) {
  unsigned char *header = nullptr;
  const long got = GetResourceData(name, header, 0, kHeaderBytes);
  const bool png = got == kHeaderBytes && header[0] == 0x89 && header[1] == 'P' && header[2] == 'N' && header[3] == 'G';
  const bool small = png && BigEndian(header + 16) <= kLargestSide && BigEndian(header + 20) <= kLargestSide;
  free(header);
  if (!small) return nullptr;
  unsigned char *bytes = nullptr;
  const long size = GetResourceData(name, bytes, 0, kLargestFile);
  Cbitmap *picture = size > 0 ? PngJpgInRamToCbitmap(bytes, size) : nullptr;
  free(bytes);
  return picture;
}

// A missing or refused file is not looked for again (each look asks the file system) until the
// theme changes: lookedFor holds the bit of each cache looked for.
Cbitmap *Cached(Cbitmap *&cache, unsigned &lookedFor, unsigned bit, const wchar_t *name) {
  if (cache == nullptr && (lookedFor & bit) == 0) cache = Load(name);
  lookedFor |= bit;
  return cache;
}

}  // namespace

Cbitmap *CCalc::GetTitleBar(Cbitmap *&cache, bool exam) {
  const bool dark = (services.themeFlags & 1) != 0;
  const wchar_t *name = exam ? L"exam_grad.png" : dark ? L"dark_grad.png" : L"light_grad.png";
  return Cached(cache, themePicturesLookedFor, exam ? kExamTitleLookedFor : kTitleBarLookedFor, name);
}

Cbitmap *CCalc::GetMenuKey(Cbitmap *&cache) {
  const wchar_t *name = (services.themeFlags & 1) != 0 ? L"dark_menu.png" : L"light_menu.png";
  return Cached(cache, themePicturesLookedFor, kMenuKeyLookedFor, name);
}

void CCalc::ClearThemePictures() {
  for (Cbitmap **cache : {&titleBarPicture, &examTitlePicture, &menuKeyPicture}) {
    delete *cache;
    *cache = nullptr;
  }
  themePicturesLookedFor = 0;
}
