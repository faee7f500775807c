/*
 * Keeps remembered menu positions in the host's bytes, or in a static zeroed block without them.
 */
#include "kit/menus/menu_memory.h"

#include "kit/menus/menu_host.h"

uint8_t *MenuMemory() {
  static uint8_t own[kMemorySize];
  uint8_t *bytes = MenuHost.chooseMemory != nullptr ? MenuHost.chooseMemory() : nullptr;
  return bytes != nullptr ? bytes : own;
}

uint16_t MenuMemory16(long offset) {
  const uint8_t *m = MenuMemory();
  // Low byte first: 0x34 then 0x12 reads as 0x1234.
  return uint16_t(m[offset] | (m[offset + 1] << 8));
}

void SetMenuMemory16(long offset, uint16_t value) {
  uint8_t *m = MenuMemory();
  m[offset] = uint8_t(value);
  m[offset + 1] = uint8_t(value >> 8);
}
