// Whole-file writes that never leave a half-written file behind: the bytes go to a temporary file
// beside the target (its name with a leading dot and ".part"), which then replaces the target.
#pragma once

#include "objects/persist/persist.h"

// Writes the bytes as the whole stored file; false, with the old file untouched, when the
// temporary file cannot be written or cannot take the old file's place.
bool WriteFileSafely(TOType type, const wchar_t *name, const void *bytes, long size);

// Writes an object through its descriptor as a struct file, safely.
bool SaveStructSafely(TOType type, const wchar_t *name, const TPersistedTypeBase *desc,
                      void *object);
