#include "kit/pictures/plot_background.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <algorithm>
#include <map>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/app_folder.h"
#include "kit/core/formula_vars.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "objects/persist/persist.h"
#include "runtime/filestore_search.h"
#include "runtime/resfile.h"
#include "ui/gfx/bitmap.h"

namespace ImageChoose {

const TDefaultOpacity default_opacities[16] = {
    {L"Bridge.jpg", 100, 100}, {L"Coins.jpg", 100, 100},    {L"Eclipse.jpg", 100, 50}, {L"Garden.jpg", 50, 50},
    {L"Hexagon.jpg", 75, 100}, {L"Louvre.jpg", 75, 50},     {L"Nautilus.jpg", 75, 50}, {L"Rocket.jpg", 100, 75},
    {L"Saturn.jpg", 100, 75},  {L"Skatepark.jpg", 100, 75}, {L"Slices.jpg", 100, 100}, {L"Spiral.jpg", 100, 75},
    {L"Stairs.jpg", 100, 100}, {L"Stream.jpg", 100, 75},    {L"Theater.jpg", 100, 75}, {L"Tiles.jpg", 100, 75},
};
static_assert(sizeof default_opacities / sizeof default_opacities[0] == 16, "sixteen built-in pictures");

// ---- Headers ------------------------------------------------------------------------------------

namespace {

long Be16(const unsigned char *p) { return long(p[0]) << 8 | p[1]; }
long Be32(const unsigned char *p) { return long(p[0]) << 24 | long(p[1]) << 16 | long(p[2]) << 8 | p[3]; }

bool IsPng(const unsigned char *b, long n) {
  return n >= 4 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G';
}
bool IsJpeg(const unsigned char *b, long n) {
  return n >= 4 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF && (b[3] == 0xDB || b[3] == 0xE0 || b[3] == 0xE1);
}

// Walks the JPEG segments from the start of the file to the first frame header (SOF0 to SOF15
// but for the DHT, JPG and DAC markers) and reads its size; false when the bytes end first.
bool JpegSize(const unsigned char *b, long n, long *width, long *height) {
  long at = 2;
  while (at + 4 <= n) {
    if (b[at] != 0xFF) return false;
    const unsigned char marker = b[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return false;  // end of image or scan before a frame
    const long length = Be16(b + at + 2);
    if (length < 2) return false;
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (length < 7 || at + 2 + 7 > n) return false;
      *height = Be16(b + at + 5);
      *width = Be16(b + at + 7);
      return *width > 0 && *height > 0;
    }
    at += 2 + length;
  }
  return false;
}

// The full path of a picture of an app's folder, named "<app>.zqappdir/<file>"; false for a bare
// name.
bool AppPicturePath(TAppPath &out, const wchar_t *name) {
  const wchar_t *dir = wcsstr(name, L".zqappdir/");
  if (dir == nullptr || dir - name > 31) return false;
  wchar_t app[32] = {};
  wcsncpy(app, name, size_t(dir - name));
  return AppFilePath(out, app, dir + wcslen(L".zqappdir/"));
}

// Bytes [0, to) of a picture: of the app's folder for a path into one, else of the store and,
// failing that, of the data file of that name. The count read (a new malloc buffer in out) or -1.
long ReadBytes(const wchar_t *name, long to, unsigned char *&out) {
  out = nullptr;
  unsigned char *buffer = nullptr;
  TAppPath path;
  const bool inApp = wcsstr(name, L".zqappdir") != nullptr;
  long n = -1;
  if (inApp) {
    if (AppPicturePath(path, name)) n = GetStruct(OT_FullPath, path.c_str(), buffer, 0, to);
  } else {
    n = GetStruct(name, buffer, 0, to);
  }
  if (n > 0 && buffer != nullptr && (n == to || to > HeaderBytes)) {
    out = buffer;
    return n;
  }
  free(buffer);
  buffer = nullptr;
  if (inApp) return -1;
  n = GetDatafileData(name, buffer, 0, to);
  if (n > 0 && buffer != nullptr) {
    out = buffer;
    return n;
  }
  free(buffer);
  return -1;
}

// The size of a picture file (a stored one first); 0 when it cannot be found.
long FileBytes(const wchar_t *name) {
  TAppPath path;
  if (wcsstr(name, L".zqappdir") != nullptr) return AppPicturePath(path, name) ? GetFileSize(path.c_str()) : 0;
  const long stored = GetObjectSize(OT_CalcFile, name);
  if (stored > 0) return stored;
  unsigned char *probe = nullptr;
  // Data files are read by ranges: one byte past the limit tells a larger file.
  const long n = GetDatafileData(name, probe, MaxImageFileBytes, MaxImageFileBytes + 1);
  free(probe);
  return n > 0 ? MaxImageFileBytes + 1 : 1;
}

}  // namespace

bool ImageSizeFromBytes(const unsigned char *bytes, long n, long *width, long *height) {
  if (bytes == nullptr || n < HeaderBytes) return false;
  if (IsPng(bytes, n)) {
    *width = Be32(bytes + 16);
    *height = Be32(bytes + 20);
    return *width > 0 && *height > 0;
  }
  if (IsJpeg(bytes, n)) return JpegSize(bytes, n, width, height);
  return false;
}

bool VerifyImageFormatAndGetSize(const wchar_t *name, long *width, long *height) {
  if (!IsUsableImageName(name, MaxPicturePath) || name[0] == 0) return false;
  unsigned char *head = nullptr;
  const long n = ReadBytes(name, HeaderBytes, head);
  if (n != HeaderBytes) {
    free(head);
    return false;
  }
  bool ok = false;
  if (IsPng(head, n)) {
    ok = ImageSizeFromBytes(head, n, width, height);
  } else if (IsJpeg(head, n)) {
    // The frame header lies after the leading segments (often within the first kilobytes, after
    // a thumbnail further on): read a growing head until it holds the frame header or the file
    // ends, never more than the size limit.
    if (FileBytes(name) > MaxImageFileBytes) {
      free(head);
      return false;
    }
    for (long to = 4096;; to = to * 4 < MaxImageFileBytes ? to * 4 : MaxImageFileBytes) {
      free(head);
      head = nullptr;
      const long got = ReadBytes(name, to, head);
      ok = got > 0 && ImageSizeFromBytes(head, got, width, height);
      if (ok || got < to || to == MaxImageFileBytes) break;
    }
  }
  free(head);
  return ok;
}

Cbitmap *loadImage(CApp *app, const wchar_t *name) {
  if (!IsUsableImageName(name, MaxPicturePath) || name[0] == 0 || AppCore.decodePicture == nullptr) return nullptr;
  // A bare name is first a file of the app's folder, then a built-in data file.
  wchar_t path[96] = {};
  if (wcsstr(name, L".zqappdir") == nullptr) {
    if (app != nullptr) swprintf(path, 96, L"%ls.zqappdir/%ls", app->name, name);
  } else {
    wcsncpy(path, name, 95);
  }
  Cbitmap *picture = nullptr;
  unsigned char *bytes = nullptr;
  if (path[0] != 0 && FileBytes(path) <= MaxImageFileBytes) {
    const long n = ReadBytes(path, MaxImageFileBytes, bytes);
    if (n > 0) picture = AppCore.decodePicture(bytes, n);
    free(bytes);
    bytes = nullptr;
  }
  if (picture == nullptr && wcsstr(name, L".zqappdir") == nullptr) {
    const long n = GetDatafileData(name, bytes, 0, MaxImageFileBytes + 1);
    if (n > 0 && n <= MaxImageFileBytes) picture = AppCore.decodePicture(bytes, n);
    free(bytes);
  }
  return picture;
}

// ---- The list ----------------------------------------------------------------------------------

CImageInfoList::~CImageInfoList() { Clear(); }

void CImageInfoList::Clear() {
  free(entries);
  entries = nullptr;
  count = 0;
}

long CImageInfoList::AddFile(const wchar_t *name, bool atEnd, const TFilter &filter) {
  if (name == nullptr || wcslen(name) > 95) return -1;
  long width = 0, height = 0;
  if (!VerifyImageFormatAndGetSize(name, &width, &height)) return -1;
  if (width < filter.minWidth || width > filter.maxWidth || height < filter.minHeight || height > filter.maxHeight)
    return -1;
  auto *grown = static_cast<TEntry *>(realloc(entries, size_t(count + 1) * sizeof(TEntry)));
  if (grown == nullptr) return -1;
  entries = grown;
  const long index = atEnd ? count : 0;
  if (!atEnd) memmove(entries + 1, entries, size_t(count) * sizeof(TEntry));
  TEntry &e = entries[index];
  memset(&e, 0, sizeof e);
  wcsncpy(e.name, name, 95);
  e.width = width;
  e.height = height;
  ++count;
  return index;
}

void CImageInfoList::Refill(CApp *app, const TFillOptions &fill) {
  Clear();
  if (app == nullptr) return;
  TZQObj *files = nullptr;
  app->GetFileList(&files);
  const long n = files != nullptr && files->Kind() == ZQObjList ? files->List()->Length() : 0;
  auto isAppFile = [&](const wchar_t *file) {
    for (long i = 0; i < n; ++i) {
      const TZQObj *item = files->List()->Item(i);
      if (item->Kind() == ZQObjString && wcscmp(item->String()->Text(), file) == 0) return true;
    }
    return false;
  };
  for (long i = 0; i < n; ++i) {
    const TZQObj *item = files->List()->Item(i);
    if (item->Kind() != ZQObjString) continue;
    wchar_t path[96] = {};
    if (swprintf(path, 96, L"%ls.zqappdir/%ls", app->name, item->String()->Text()) < 0) continue;
    AddFile(path, true, fill);
  }
  if (fill.builtins) {
    for (const wchar_t *pattern : {L"*.png", L"*.jpg"}) {
      CZQPointerList<wchar_t> names;
      ListDatafiles(pattern, names);
      for (long i = 0; i < names.Count(); ++i)
        if (!isAppFile(names[i])) AddFile(names[i], true, fill);
      for (long i = 0; i < names.Count(); ++i) free(names[i]);
    }
  }
  TZQObj::Release(files);
}

// ---- The record ------------------------------------------------------------------------------------

zqreal DefaultOpacity(const TImageAsBackground &bim, bool darkTheme) {
  for (const TDefaultOpacity &row : default_opacities)
    if (wcsncmp(row.name, bim.name, 32) == 0) {
      zqreal v{};
      fi32ToZQ(darkTheme ? row.dark : row.light, &v);
      return v;
    }
  return ZQ_NaN;
}

unsigned PlotSetupErrMessage(const TImageAsBackground &bim) {
  if (bim.Type != ImageByRange) return 0;
  if (!fLT(&bim.ImageExtend[0], &bim.ImageExtend[1])) return 7296;
  if (!fLT(&bim.ImageExtend[2], &bim.ImageExtend[3])) return 7297;
  return 0;
}

long Transparency(const TImageAsBackground &bim) {
  zqreal hundred{}, t{};
  fi32ToZQ(100, &hundred);
  zqreal rest{};
  firadd(&hundred, &bim.opacity, &rest, true);
  fimul(&rest, &ZQ_2p56, &t);
  if (!zqIsFinite(&t)) return 256;
  const long T = long(fZQToi64(&t));
  return T < 0 ? 0 : T > 256 ? 256 : T;
}

// ---- The prepared picture ------------------------------------------------------------------------

namespace {

// What is kept for a record between plot windows: the decoded picture and the prepared bitmap with
// the placement it was made for.
struct TPrepared {
  wchar_t name[32] = {};  // the name the picture was decoded for
  Cbitmap *image = nullptr;
  Cbitmap *bitmap = nullptr;

  TPrepared() = default;
  TPrepared(const TPrepared &) = delete;
  TPrepared &operator=(const TPrepared &) = delete;
  // What is still kept when the table goes at the program's end.
  ~TPrepared() {
    delete image;
    delete bitmap;
  }
  long left = 0, top = 0;  // the plot pixel of the bitmap's top-left corner
  long width = 0, height = 0;
  uint16_t type = 0;
  long transparency = 0;
  unsigned background = 0;
  TPlacement last{};
};

std::map<const TImageAsBackground *, TPrepared> &Prepared() {
  static std::map<const TImageAsBackground *, TPrepared> table;
  return table;
}

bool Decoded(const TImageAsBackground &bim, CApp *app, TPrepared &p) {
  if (p.image != nullptr && wcsncmp(p.name, bim.name, 32) != 0) {
    // Another picture was chosen: nothing kept is of use.
    FreePicture(p.image);
    p.image = nullptr;
    delete p.bitmap;
    p.bitmap = nullptr;
  }
  if (p.image == nullptr) {
    memcpy(p.name, bim.name, sizeof p.name);
    p.name[31] = 0;
    p.image = loadImage(app, p.name);
  }
  return p.image != nullptr && p.image->pixels != nullptr && p.image->width > 0 && p.image->height > 0;
}

unsigned Blend(unsigned image, unsigned background, long t) {
  if (t <= 0) return image & 0x00FFFFFF;
  unsigned out = 0;
  for (int shift : {16, 8, 0}) {
    const long a = (image >> shift) & 0xFF, b = (background >> shift) & 0xFF;
    out |= unsigned((a * (256 - t) + b * t) >> 8) << shift;
  }
  return out;
}

// Renders the plot pixels [x0, x1) x [y0, y1) of the bitmap (whose corner stands on plot pixel
// left, top) from the picture placed on the plot rectangle [L, R) x [T, B) in 1/128 pixel, with
// bilinear sampling: the sample of a plot pixel is a function of its place relative to the
// rectangle alone, so a strip rendered after a scroll matches a whole render. Pixels outside the
// rectangle take the background colour, unless clamping on that axis stretches the picture's edges
// over them.
void RenderArea(const TPrepared &p, long x0, long x1, long y0, long y1, int64_t L, int64_t R, int64_t T, int64_t B,
                bool clampX, bool clampY) {
  const Cbitmap &img = *p.image;
  const int64_t iw = img.width, ih = img.height;
  for (long y = y0; y < y1; ++y) {
    const int64_t py = (int64_t(y) * 128 + 64);
    const bool rowIn = clampY || (py >= T && py < B);
    int64_t v = ((py - T) * ih * 128) / (B - T) - 64;
    if (v < 0) v = 0;
    if (v > (ih - 1) * 128) v = (ih - 1) * 128;
    const int64_t j = v >> 7, fy = v & 127;
    const unsigned *row0 = img.pixels + j * img.width;
    const unsigned *row1 = img.pixels + (j + 1 < ih ? j + 1 : j) * img.width;
    unsigned *out = p.bitmap->pixels + (y - p.top) * p.bitmap->width;
    for (long x = x0; x < x1; ++x) {
      const int64_t px = int64_t(x) * 128 + 64;
      if (!rowIn || (!clampX && (px < L || px >= R))) {
        out[x - p.left] = p.background & 0x00FFFFFF;
        continue;
      }
      int64_t u = ((px - L) * iw * 128) / (R - L) - 64;
      if (u < 0) u = 0;
      if (u > (iw - 1) * 128) u = (iw - 1) * 128;
      const int64_t i = u >> 7, fx = u & 127;
      const int64_t i1 = i + 1 < iw ? i + 1 : i;
      unsigned c = 0;
      for (int shift : {16, 8, 0}) {
        auto ch = [shift](unsigned pix) { return int64_t((pix >> shift) & 0xFF); };
        const int64_t top = ch(row0[i]) * (128 - fx) + ch(row0[i1]) * fx;
        const int64_t bottom = ch(row1[i]) * (128 - fx) + ch(row1[i1]) * fx;
        c |= unsigned((top * (128 - fy) + bottom * fy + 8192) >> 14) << shift;
      }
      out[x - p.left] = Blend(c, p.background, p.transparency);
    }
  }
}

void FreePrepared(const TImageAsBackground &bim) {
  auto &table = Prepared();
  auto found = table.find(&bim);
  if (found == table.end()) return;
  FreePicture(found->second.image);
  found->second.image = nullptr;
  table.erase(found);
}

bool SetBitmapSize(TPrepared &p, long width, long height) {
  if (p.bitmap == nullptr || p.bitmap->width != width || p.bitmap->height != height) {
    delete p.bitmap;
    p.bitmap = new Cbitmap(nullptr, 0, 0, width, height);
  }
  return p.bitmap->pixels != nullptr;
}

}  // namespace

void clean(const TImageAsBackground &bim) { FreePrepared(bim); }

bool HasNone(const TImageAsBackground &bim, CApp *app) {
  if (bim.name[0] == 0 || bim.Type == ImageNone || !fLT(&ZQ_0, &bim.opacity)) return true;
  return !Decoded(bim, app, Prepared()[&bim]);
}

bool ViewWindowChanged(const TImageAsBackground &bim, CApp *app, const TPlacement &w) {
  if (bim.name[0] == 0 || bim.Type == ImageNone || bim.Type > ImageFittedHeight || !fLT(&ZQ_0, &bim.opacity) ||
      w.width <= 0 || w.height <= 0) {
    FreePrepared(bim);
    return false;
  }
  TPrepared &p = Prepared()[&bim];
  if (!Decoded(bim, app, p)) {
    FreePrepared(bim);
    return false;
  }
  const long transparency = Transparency(bim);
  if (p.background != w.background || p.transparency != transparency) p.type = ImageNone;  // drawn afresh
  p.background = w.background;
  p.transparency = transparency;
  const long iw = p.image->width, ih = p.image->height;
  if (bim.Type != ImageByRange) {
    if (p.bitmap != nullptr && p.width == w.width && p.height == w.height && p.type == bim.Type) return true;
    if (!SetBitmapSize(p, w.width, w.height)) return false;
    p.left = p.top = 0;
    p.width = w.width;
    p.height = w.height;
    p.type = bim.Type;
    int64_t L = 0, R = int64_t(w.width) * 128, T = 0, B = int64_t(w.height) * 128;
    bool clampX = false, clampY = false;
    if (bim.Type == ImageCentred) {
      const long dx = w.width - iw, dy = w.height - ih;
      L = int64_t(dx / 2) * 128;
      R = L + int64_t(iw) * 128;
      T = int64_t(dy / 2) * 128;
      B = T + int64_t(ih) * 128;
      // A band narrower than 2 pixels is not filled: the picture's edge covers it.
      clampX = dx < 2;
      clampY = dy < 2;
    } else if (bim.Type == ImageFitted || bim.Type == ImageFittedHeight) {
      const double u = double(iw) / double(w.width), v = double(ih) / double(w.height);
      if (bim.Type == ImageFittedHeight || v > u) {
        const long scaled = long(double(iw) / v);
        L = int64_t((w.width - scaled) / 2) * 128;
        R = L + int64_t(scaled) * 128;
      } else {
        const long scaled = long(double(ih) / u);
        T = int64_t((w.height - scaled) / 2) * 128;
        B = T + int64_t(scaled) * 128;
      }
    }
    if (R <= L || B <= T) return false;
    RenderArea(p, 0, w.width, 0, w.height, L, R, T, B, clampX, clampY);
    return true;
  }

  // Placed by range: only the visible part of the picture is prepared.
  if (w.right <= w.left || w.bottom <= w.top) {
    FreePrepared(bim);
    return false;
  }
  const long left = long(std::max<int64_t>(0, w.left / 128));
  const long right = long(std::min<int64_t>(w.width, (w.right + 127) / 128));
  const long top = long(std::max<int64_t>(0, w.top / 128));
  const long bottom = long(std::min<int64_t>(w.height, (w.bottom + 127) / 128));
  // Image pixels per plot pixel, either way within 40 times.
  const double sx = double(iw) * 128 / double(w.right - w.left), sy = double(ih) * 128 / double(w.bottom - w.top);
  if (right <= left || bottom <= top || sx > 40 || sx < 0.025 || sy > 40 || sy < 0.025) {
    FreePrepared(bim);
    return false;
  }
  const bool sameScale = p.type == ImageByRange && p.bitmap != nullptr &&
                         w.right - w.left == p.last.right - p.last.left &&
                         w.bottom - w.top == p.last.bottom - p.last.top;
  const int64_t shiftX = w.left - p.last.left, shiftY = w.top - p.last.top;
  const bool reuse = sameScale && shiftX % 128 == 0 && shiftY % 128 == 0 && left < p.left + p.width && p.left < right &&
                     top < p.top + p.height && p.top < bottom;
  if (reuse) {
    // The picture moved by whole pixels: move what was prepared and render only the uncovered
    // strips.
    const long dx = long(shiftX / 128), dy = long(shiftY / 128);
    Cbitmap *next = new Cbitmap(nullptr, 0, 0, right - left, bottom - top);
    if (next->pixels == nullptr) {
      delete next;
      FreePrepared(bim);
      return false;
    }
    const long oldLeft = p.left + dx, oldTop = p.top + dy;  // where the old bitmap now stands
    Cbitmap *old = p.bitmap;
    p.bitmap = next;
    const long oldRight = oldLeft + p.width, oldBottom = oldTop + p.height;
    p.left = left;
    p.top = top;
    p.width = right - left;
    p.height = bottom - top;
    const long cx0 = std::max(left, oldLeft), cx1 = std::min(right, oldRight);
    const long cy0 = std::max(top, oldTop), cy1 = std::min(bottom, oldBottom);
    for (long y = cy0; y < cy1; ++y)
      memcpy(next->pixels + (y - top) * next->width + (cx0 - left),
             old->pixels + (y - oldTop) * old->width + (cx0 - oldLeft), size_t(cx1 - cx0) * sizeof(unsigned));
    delete old;
    if (left < cx0) RenderArea(p, left, cx0, top, bottom, w.left, w.right, w.top, w.bottom, false, false);
    if (cx1 < right) RenderArea(p, cx1, right, top, bottom, w.left, w.right, w.top, w.bottom, false, false);
    if (top < cy0) RenderArea(p, cx0, cx1, top, cy0, w.left, w.right, w.top, w.bottom, false, false);
    if (cy1 < bottom) RenderArea(p, cx0, cx1, cy1, bottom, w.left, w.right, w.top, w.bottom, false, false);
    p.last = w;
    return true;
  }
  if (!SetBitmapSize(p, right - left, bottom - top)) {
    FreePrepared(bim);
    return false;
  }
  p.type = ImageByRange;
  p.left = left;
  p.top = top;
  p.width = right - left;
  p.height = bottom - top;
  p.last = w;
  RenderArea(p, left, right, top, bottom, w.left, w.right, w.top, w.bottom, false, false);
  return true;
}

const Cbitmap *PreparedBitmap(const TImageAsBackground &bim, long *left, long *top) {
  auto &table = Prepared();
  auto found = table.find(&bim);
  if (found == table.end() || found->second.bitmap == nullptr || found->second.image == nullptr) return nullptr;
  *left = found->second.left;
  *top = found->second.top;
  return found->second.bitmap;
}

void FreePicture(Cbitmap *b) {
  if (b == nullptr) return;
  if (AppCore.freePicture != nullptr)
    AppCore.freePicture(b);
  else
    delete b;
}

}  // namespace ImageChoose
