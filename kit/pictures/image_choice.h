// The rules behind choosing a background picture: the thumbnail sizes of the picture strip, the
// picture a typed name prefix selects, which names can be stored in the app's record, fitting a
// range bound to a picture's proportions, the apps offered for an import and the import's copy.
#pragma once

#include <string>
#include <vector>

#include "kit/pictures/plot_background.h"

class CApp;

namespace ImageChoose {

// Thumbnail width of a w x h picture in a strip field of W x H pixels (thumbnails H - 6 high, at
// most W - 68 wide, at least 20): the natural width, 20 for a tall narrow picture (cut at top and
// bottom), W - 68 for a wide one (letterboxed).
long ThumbnailWidth(long w, long h, long W, long H);

// Length of the longest tail of the typed text that begins the name, ignoring case; 0 when none
// or either is empty.
long LongestStartingSuffix(const wchar_t *typed, const wchar_t *name);
// The entry (of names as shown) that the typed text selects: the longest matching tail wins, the
// first on ties; -1 when nothing matches. matched receives the tail's length.
long MatchTyped(const std::vector<std::wstring> &names, const wchar_t *typed, long *matched);

// Whether a name can go into the record (31 characters at most and the name rule); a longer name
// is shown greyed and refused rather than cut into a name that would not be found.
bool IsStorableName(const wchar_t *name);
// Stores the name into the record; false, leaving the record as it was, when it cannot be stored.
bool StoreName(TImageAsBackground &bim, const wchar_t *name);

// Fits one range bound of placement by range to the picture's proportions (w x h pixels): bound
// 0 x min, 1 x max, 2 y min, 3 y max, from the other bound of its axis and the other axis's span.
// 0 and the new value, or the message id 7296 (x range empty) or 7297 (y range empty).
unsigned FitRangeBound(const TImageAsBackground &bim, int bound, long w, long h, zqreal *value);

// The apps a picture can be imported from: every app but the current one, by the names shown.
std::vector<std::wstring> AppsWithImages(const CApp *current);
// Copies a picture file of another app's folder ("<app>.zqappdir/<file>") into the app's folder
// under its file name. 0 when copied; otherwise the message id of the refusal: an empty or
// unreadable source copies nothing (ERInvalidInput's message), a failed write is reported with the
// store's error (ERInsufisantMemory's message).
unsigned ImportPicture(CApp *into, const wchar_t *source, std::wstring *newName);

}  // namespace ImageChoose
