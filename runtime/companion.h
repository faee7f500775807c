// Cooperation with the companion desktop program: a lock file that it holds while it runs, and a
// data file of bytes shared with it. Both live in the user's runtime folder and are never opened
// through a symbolic link.
#pragma once

#include <QString>
#include <cstdint>

// The paths of the lock file and of the data file; empty when the host has no runtime folder.
QString CompanionLockPath();
QString CompanionDataPath();

// Whether the companion program runs, tested at most once a second on the platform clock (the
// first test only once the clock has passed a second). Called on the communication thread only.
bool IsTethraOpen();

// The answer of the last lock test and when it was made.
struct TCompanionCheck {
  uint32_t lastCheck;
  bool lastAnswer;
};

// Calls test unless less than 1000 ms passed since the last check, remembers and returns its
// answer; otherwise returns the last answer.
bool CompanionCheck(TCompanionCheck& check, uint32_t now, bool (*test)(void* context), void* context);

// True when another holder keeps the lock file at lockPath. A path that is a symbolic link, or a
// lock that cannot be tried at all, counts as not held.
bool CompanionLockHeld(const QString& lockPath);

// Reads (write false) or writes count bytes of the shared data file at offset; returns the number
// of bytes handled. Reading stops at the end of the file, and a missing file reads as nothing.
// Writing creates a missing file and fills any gap before offset with zero bytes.
long TethraToEmulatorFile(bool write, long offset, void* buffer, long count);

// The same on the file at path.
long CompanionFileAccess(const QString& path, bool write, long offset, void* buffer, long count);
