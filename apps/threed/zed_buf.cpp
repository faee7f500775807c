/*
 * Sizes one depth block to the target bitmap and resets it; SetToFarthest does nothing until
 * EnableFor has succeeded.
 */
#include "apps/threed/zed_buf.h"

#include <algorithm>
#include <cstdlib>

#include "ui/gfx/bitmap.h"

CZedBuf::~CZedBuf() { std::free(entries); }

bool CZedBuf::EnableFor(const Cbitmap &bitmap) {
  enabled = false;
  if (bitmap.width <= 0 || bitmap.height <= 0) return false;
  const size_t count = size_t(bitmap.width) * size_t(bitmap.height);
  if (capacity < count) {
    auto *grown = static_cast<uint32_t *>(std::realloc(entries, count * sizeof(uint32_t)));
    // A failed realloc leaves the old block allocated, so entries and capacity still agree.
    if (!grown) return false;
    entries = grown;
    capacity = count;
  }
  width = bitmap.width;
  height = bitmap.height;
  enabled = true;
  return true;
}

void CZedBuf::SetToFarthest() {
  // After 320x240 then 160x120, this fills 19200 of the 76800 entries held.
  if (enabled) std::fill_n(entries, size_t(width) * size_t(height), kFarthest);
}
