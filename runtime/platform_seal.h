// The seal of the calculator's own state files: a keyed hash (HMAC-SHA-256, its first 8 bytes)
// under a key of this installation. The key is 32 random bytes made on first use and kept in the
// shell's settings store under "StateSealKey", outside the work folder, so a backup or a file from
// another calculator carries no valid seal: only bytes this installation wrote match the seal it
// kept for them.
#pragma once

#include <cstdint>

// The seal of size bytes, never 0; 0 when there is no key (the random source failed), a value
// that stands for "no file written", so that nothing loads as the calculator's own. When the key
// cannot be kept (no writable settings store) it lasts for this run: the files of an earlier run
// then load as foreign.
uint64_t PlatformStateSeal(const unsigned char *bytes, long size);
// Reads the key, or makes and keeps it, now: the start calls it so that the first save does not
// wait on the settings store.
void PlatformStateSealPrepare();
