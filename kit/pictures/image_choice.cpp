#include "kit/pictures/image_choice.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/app_folder.h"
#include "kit/core/formula_vars.h"
#include "decimal/value_ops.h"
#include "objects/persist/persist.h"
#include "runtime/wstring_compare.h"

namespace ImageChoose {

long ThumbnailWidth(long w, long h, long W, long H) {
  const long tall = H - 6, widest = W - 68;
  if (w <= 0 || h <= 0) return 20;
  if (tall * w < 20 * h) return 20;
  if (h * widest < tall * w) return widest;
  return tall * w / h;
}

long LongestStartingSuffix(const wchar_t *typed, const wchar_t *name) {
  if (typed == nullptr || name == nullptr || typed[0] == 0 || name[0] == 0) return 0;
  const long n = long(wcslen(typed));
  for (long start = 0; start < n; ++start) {
    const long length = n - start;
    if (wcsiStartBy(name, typed + start, length) && long(wcslen(name)) >= length) return length;
  }
  return 0;
}

long MatchTyped(const std::vector<std::wstring> &names, const wchar_t *typed, long *matched) {
  long best = -1, bestLength = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    const long length = LongestStartingSuffix(typed, names[i].c_str());
    if (length > bestLength) {
      best = long(i);
      bestLength = length;
    }
  }
  if (matched != nullptr) *matched = bestLength;
  return best;
}

bool IsStorableName(const wchar_t *name) { return name != nullptr && wcslen(name) <= 31 && IsUsableImageName(name); }

bool StoreName(TImageAsBackground &bim, const wchar_t *name) {
  if (!IsStorableName(name)) return false;
  memset(bim.name, 0, sizeof bim.name);
  wcsncpy(bim.name, name, 31);
  return true;
}

unsigned FitRangeBound(const TImageAsBackground &bim, int bound, long w, long h, zqreal *value) {
  using namespace zqv;
  const zqreal *e = bim.ImageExtend;
  const bool yBound = bound >= 2;
  // The other axis gives the span: its extent scaled by the picture's proportions.
  const zqreal &otherMin = yBound ? e[0] : e[2], &otherMax = yBound ? e[1] : e[3];
  if (!Lt(otherMin, otherMax)) return yBound ? 7296 : 7297;
  const zqreal span = yBound ? Div(Mul(Sub(otherMax, otherMin), Count(unsigned(h))), Count(unsigned(w)))
                             : Div(Mul(Sub(otherMax, otherMin), Count(unsigned(w))), Count(unsigned(h)));
  switch (bound) {
    case 0:
      *value = Round(Sub(e[1], span));
      break;
    case 1:
      *value = Round(Add(e[0], span));
      break;
    case 2:
      *value = Round(Sub(e[3], span));
      break;
    default:
      *value = Round(Add(e[2], span));
      break;
  }
  return 0;
}

std::vector<std::wstring> AppsWithImages(const CApp *current) {
  std::vector<std::wstring> names;
  for (long i = 0; i < AppCount(); ++i) {
    const CApp *app = AppAt(i);
    if (app != nullptr && app != current) names.emplace_back(app->GetDisplayName(0));
  }
  if (names.empty()) names.emplace_back();
  return names;
}

unsigned ImportPicture(CApp *into, const wchar_t *source, std::wstring *newName) {
  constexpr unsigned Refused = ErrorMessageBaseId + ERInvalidInput;
  constexpr unsigned WriteFailed = ErrorMessageBaseId + ERInsufisantMemory;
  if (into == nullptr || source == nullptr || !IsUsableImageName(source, MaxPicturePath)) return Refused;
  const wchar_t *dir = wcsstr(source, L".zqappdir/");
  const wchar_t *slash = wcschr(source, L'/');
  if (dir == nullptr || slash == nullptr || dir - source > 31) return Refused;
  const wchar_t *file = slash + 1;
  wchar_t app[32] = {};
  wcsncpy(app, source, size_t(dir - source));
  TAppPath from, to;
  if (!AppFilePath(from, app, file) || !AppFilePath(to, into->name, file)) return Refused;
  const long size = GetFileSize(from.c_str());
  if (size <= 0 || size > MaxImageFileBytes) return Refused;
  unsigned char *bytes = nullptr;
  const long read = GetStruct(OT_FullPath, from.c_str(), bytes, 0, size);
  // An empty or unreadable source copies nothing: a write of 0 bytes would delete the target.
  if (read != size || bytes == nullptr) {
    free(bytes);
    return Refused;
  }
  const long written = SaveStruct(OT_FullPath, to.c_str(), bytes, read);
  free(bytes);
  if (written != 0) return WriteFailed;
  if (newName != nullptr) *newName = file;
  return 0;
}

}  // namespace ImageChoose
