#include "kit/core/app_folder.h"

#include <cstdlib>

#include "objects/persist/persist.h"
#include "runtime/filestore.h"

TAppPath::~TAppPath() { free(text.buffer); }

namespace {

struct TVisit {
  bool (*f)(const wchar_t *, long, void *);
  void *context;
  bool stopped;
};

bool AppFolder(TAppPath &out, const wchar_t *appName) {
  return appName != nullptr && IsValidObjectName(appName) && GetAppFileName(out.text, appName);
}

}  // namespace

bool AppFilePath(TAppPath &out, const wchar_t *appName, const wchar_t *fileName) {
  TAppPath folder;
  if (!AppFolder(folder, appName)) return false;
  return GetThePath(out.text, OT_CalcFile, folder.c_str(), fileName);
}

long ForEachAppFile(const wchar_t *appName, bool (*f)(const wchar_t *fileName, long size, void *context),
                    void *context) {
  TAppPath folder;
  if (!AppFolder(folder, appName)) return 0;
  TVisit visit = {f, context, false};
  return GetObjectDirList(
      folder.c_str(), L"*",
      [](const wchar_t *, const wchar_t *name, void *ctx, long &, bool isFolder, long size) {
        TVisit *v = static_cast<TVisit *>(ctx);
        if (isFolder || v->stopped) return v->stopped;
        v->stopped = v->f(name, size, v->context);
        return v->stopped;
      },
      &visit, false);
}
