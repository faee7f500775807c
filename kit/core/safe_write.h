// Struct files written whole through the file store's safe write: a crash or a failed step never
// leaves a half-written file nor loses the old one.
#pragma once

#include "objects/persist/persist.h"
#include "runtime/filestore_safe.h"

// Writes an object through its descriptor as a struct file, safely.
bool SaveStructSafely(TOType type, const wchar_t *name, const TPersistedTypeBase *desc, void *object);
