// Whole-file writes of stored files that never lose the old file nor leave a half-written one.
#pragma once

#include "runtime/filestore_types.h"

// Writes bytes as the whole stored file through a temporary file beside it ("." + name + ".part"),
// then moves it over the old one, which is kept until the new one is in place. False, with the old
// file whole, when any step fails.
bool WriteFileSafely(TOType type, const wchar_t *name, const void *bytes, long size);

// After a crash between the two moves of a safe write only the hidden copy of the old file is
// left: moves it back. True when it did.
bool RecoverSafeWrite(TOType type, const wchar_t *name);
