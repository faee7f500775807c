// Sending a file of the host's disk to the linked calculators as a large file (type 241): one job
// on every endpoint that takes broadcasts, sent in turn by each endpoint's upkeep.
#pragma once

#include <cstdint>

// The chunk size of the files this calculator sends: within the header's 16-bit fields, and
// few enough chunks for the largest file.
inline constexpr uint32_t kSentFileChunkBytes = 60000;

// Queues the file at path for every linked calculator, to be stored in its folder under name and
// shown to its user as shown (its progress in a box). False, with the warning when interactive,
// while the running exam blocks the link, for a file that cannot be read, is empty or larger than
// a large file may be, and when no calculator is linked; true with the sending indicator
// otherwise.
bool IOSendLargeFile(const wchar_t *path, const wchar_t *name, const wchar_t *shown, bool interactive);
