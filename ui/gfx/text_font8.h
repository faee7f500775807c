// The fixed 6 by 8 cell font of the debug text.
#pragma once

#include <cstdint>

// One cell per character code: 8 row bytes, the top row most significant; within a row byte the
// six columns from the left are the bits 0x10, 0x20, 0x40, 0x80, 0x01 and 0x02.
extern const uint64_t Font8Cells[256];
