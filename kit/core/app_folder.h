// The files of an app's folder: listing, and the paths of free files.
#pragma once

#include "runtime/filestore_string.h"

// A path buffer that frees itself.
struct TAppPath {
  CZQListString text;
  TAppPath() = default;
  ~TAppPath();
  TAppPath(const TAppPath &) = delete;
  TAppPath &operator=(const TAppPath &) = delete;
  const wchar_t *c_str() const { return text.buffer; }
};

// The full path of a file of the app's folder; false for a refused name.
bool AppFilePath(TAppPath &out, const wchar_t *appName, const wchar_t *fileName);

// Calls f for every file of the app's folder in the order the store lists them; f returns true to
// stop. Returns the number of files visited.
long ForEachAppFile(const wchar_t *appName, bool (*f)(const wchar_t *fileName, long size, void *context),
                    void *context);
