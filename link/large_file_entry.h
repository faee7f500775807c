// Sending a file of the host's disk to the linked calculators as a large file (type 241): one job
// on every endpoint that takes broadcasts, sent in turn by each endpoint's upkeep.
#pragma once

#include <cstdint>

#include "link/link.h"

// The chunk size of the files this calculator sends: within the header's 16-bit fields, and
// few enough chunks for the largest file.
inline constexpr uint32_t kSentFileChunkBytes = 60000;
