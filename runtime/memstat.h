// Memory and storage figures of the host.
#pragma once

#include <cstdint>

// The resident memory of the process in bytes; 0 when the host does not tell.
uint64_t GetFreeMemory();
uint64_t getCurrentMemory();

// The peak resident memory of the process in bytes (the host reports it in units of 1024 bytes);
// 0 when the host does not tell.
uint64_t getPeakMemory();

// The space available to the user on the volume that holds the work folder, in units of 1024
// bytes; 0 when it cannot be queried.
uint64_t GetFreeStorage();
uint64_t getCurrentStorage();

// The same for the volume that holds the given folder.
uint64_t FreeStorageOf(const char* folder);
