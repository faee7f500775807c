// Files found through the resource search paths (see shell_searchpaths.h).
#pragma once

#include "runtime/filestore_pointerlist.h"

// Reads bytes [from, to) of the file found under the prefix "resource" into a new malloc buffer
// that the caller frees; to is clamped to the file size. Returns the number of bytes read; 0 with
// a null buffer for a missing file, an empty range, a negative start, a name with an empty, "."
// or ".." component, or a read error.
long GetResourceData(const wchar_t *name, unsigned char *&buffer, long from, long to);
// The same under the prefix "data".
long GetDatafileData(const wchar_t *name, unsigned char *&buffer, long from, long to);

// Appends to the list, as new malloc wide strings that the caller owns, the names of the files
// matching the pattern in every folder registered for the prefix "data", folder by folder in
// registration order, each folder's names sorted ignoring case. False when memory ran short (the
// names appended so far stay in the list).
bool ListDatafiles(const wchar_t *pattern, CZQPointerList<wchar_t> &list);
