// File handles of the object file store: thin wrappers over the platform's file object.
//
// A handle (FILE* in these signatures) designates a platform file created by OpenFile and
// destroyed by Fclose; nothing else may be done with it. Every failure is reported by the return
// value; a null handle is refused everywhere.
#pragma once

#include <cstdio>

#include "runtime/filestore_types.h"

// Sets *handle to null, then opens the file: read only when write is false; when write is true,
// replace true empties an existing file (a missing one is created) and replace false opens for
// reading and writing, keeping the content (a missing file is created). True and the handle on
// success.
bool OpenFile(const wchar_t *path, FILE **handle, bool write, bool replace);
// The same on the path GetThePath builds for the type, no subfolder and the name.
bool OpenFile(TOType type, const wchar_t *name, FILE **handle, bool write, bool replace);

// Moves the position: whence 0 from the start, 1 from the current position, 2 from the end. False
// on success, true when the position cannot be set (also for a null handle or a bad whence).
bool Fseek(FILE *handle, long offset, unsigned long whence);
// The current position; -1 for a null handle.
long Ftell(FILE *handle);
// Read or write up to count bytes; the count transferred, 0 for a null handle or buffer, a count
// of 0 or less, or an error.
long Fread(FILE *handle, unsigned char *buffer, long count);
long Fwrite(FILE *handle, const unsigned char *buffer, long count);
// Closes the file and destroys the handle; a null handle is ignored.
void Fclose(FILE *handle);
// The size in bytes; 0 for a null handle.
long GetFileSize(FILE *handle);
