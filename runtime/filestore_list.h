// Listings of the object file store.
//
// Entries come in the order the file system returns them. A missing folder lists nothing. A
// callback that returns true stops the listing at once; false goes on and counts the entry; with
// no callback every entry is counted.
#pragma once

#include "runtime/filestore_types.h"

// Lists the stored objects of one type in object folder + "/" + subfolder: the files (or, when
// folders is true, the folders) named "*" + the type's extension. The callback gets each name
// without its last extension, the context and the running index (0 first). Returns the index
// reached; 0 for a refused subfolder or type.
long GetObjectList(const wchar_t *subfolder, TOType type,
                   bool (*callback)(const wchar_t *baseName, void *context, long index), void *context, bool folders);

// Lists the files (or folders) of object folder + "/" + subfolder that match a name pattern ("*.*"
// counts as "*"; null as "*"). The callback gets the subfolder as passed, the full file name, the
// context and the running count, which it may change. Returns the final count.
long GetObjectList(const wchar_t *subfolder, const wchar_t *pattern,
                   bool (*callback)(const wchar_t *subfolder, const wchar_t *fileName, void *context, long &count),
                   void *context, bool folders);

// Lists files and folders alike that match a pattern, with their kind and size. The folder is a
// full path when absolute is true, else a subfolder of the object folder. The callback gets the
// full path of the listed folder, the entry's name, the context, the running count, whether the
// entry is a folder and its size in bytes. Returns the final count.
long GetObjectDirList(const wchar_t *folder, const wchar_t *pattern,
                      bool (*callback)(const wchar_t *folderPath, const wchar_t *name, void *context, long &count,
                                       bool isFolder, long size),
                      void *context, bool absolute);
