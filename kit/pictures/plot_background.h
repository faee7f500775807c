// Background pictures behind a graphing app's plot: checking a picture file and reading its size
// from its header, decoding it, listing the pictures an app can use (its own files and the
// built-in data files), and preparing, for a plot window, the bitmap the plot views draw under
// their plots.
//
// A picture's name is either a file of the current app's folder, a path into another app's folder
// ("<app>.zqappdir/<file>") or the name of a built-in data file. The name rule of the ImageName
// variable (IsUsableImageName) holds for every name read here, wherever it came from, so nothing
// outside the store and the data files is ever read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kit/core/grapher_data.h"

class CApp;
class Cbitmap;

namespace ImageChoose {

// Bytes of a picture's header that tell its kind; a PNG's size is in them.
inline constexpr long HeaderBytes = 24;
// The longest name of a picture as a list entry holds it: a path into an app folder may be
// longer than the record's 31 characters, the file name alone going into the record.
inline constexpr size_t MaxPicturePath = 95;
// The largest picture file the store accepts; larger files are neither listed nor decoded.
inline constexpr long MaxImageFileBytes = 4L * 1024 * 1024;

enum TImageType : uint16_t {
  ImageNone = 0,
  ImageCentred = 1,
  ImageStretched = 2,
  ImageFitted = 3,
  ImageByRange = 4,
  ImageFittedHeight = 5,
};

// The pixel size from the first bytes of a PNG (its 24-byte header) or a JPEG (up to its frame
// header); false for anything else, a damaged JPEG head or a size of 0.
bool ImageSizeFromBytes(const unsigned char *bytes, long n, long *width, long *height);
// A usable picture file of the store or the data files, with its size.
bool VerifyImageFormatAndGetSize(const wchar_t *name, long *width, long *height);
// The decoded picture as a new bitmap owned by the caller (freed with FreePicture), or null. A
// bare name is looked up in the app's folder first, then in the data files.
Cbitmap *loadImage(CApp *app, const wchar_t *name);
// Frees a picture loadImage made: through the calculator's picture hook when it is installed.
void FreePicture(Cbitmap *b);

struct TFilter {
  long minWidth = 1, maxWidth = 65535, minHeight = 1, maxHeight = 65535;
  long reserved = 0;
  bool builtins = false;
};
using TFillOptions = TFilter;

class CImageInfoList {
 public:
  struct TEntry {
    wchar_t name[96];
    int64_t width, height;
  };
  CImageInfoList() = default;
  CImageInfoList(const CImageInfoList &) = delete;
  CImageInfoList &operator=(const CImageInfoList &) = delete;
  ~CImageInfoList();

  // The app's picture files, then (with the built-ins flag) the data files not shadowed by an
  // app file of the same name.
  void Refill(CApp *app, const TFillOptions &fill);
  // Checks one file and adds it at the end or the front; its index, or -1 when refused.
  long AddFile(const wchar_t *name, bool atEnd, const TFilter &filter);
  void Clear();

  long count = 0;
  TEntry *entries = nullptr;
};

// The built-in pictures and their default opacities with the dark and the light theme.
struct TDefaultOpacity {
  const wchar_t *name;
  uint8_t dark, light;
};
extern const TDefaultOpacity default_opacities[16];

// The default opacity of the record's name for the theme; not-a-number for a name that is not a
// built-in picture.
zqreal DefaultOpacity(const TImageAsBackground &bim, bool darkTheme);
// 0, or for placement by range with an empty x or y range the message id 7296 or 7297.
unsigned PlotSetupErrMessage(const TImageAsBackground &bim);
// Transparency of the picture over the background: 0 opaque .. 256 invisible.
long Transparency(const TImageAsBackground &bim);
// True when nothing is to be drawn (no name, no type, no opacity, or the picture cannot be
// decoded with the app).
bool HasNone(const TImageAsBackground &bim, CApp *app);
// Frees the decoded picture and the prepared bitmap kept for the record.
void clean(const TImageAsBackground &bim);

// Where the plot window puts the picture: the plot area's size and background colour, and, for
// placement by range, the picture's data rectangle mapped to the plot area in 1/128 pixel from its
// top-left corner (left < right, top < bottom).
struct TPlacement {
  long width, height;
  unsigned background;
  int64_t left, right, top, bottom;
};
// Prepares the bitmap for the window; true when there is one to draw.
bool ViewWindowChanged(const TImageAsBackground &bim, CApp *app, const TPlacement &placement);
// The prepared bitmap and the plot pixel its top-left corner stands on; null when there is none.
const Cbitmap *PreparedBitmap(const TImageAsBackground &bim, long *left, long *top);

}  // namespace ImageChoose
