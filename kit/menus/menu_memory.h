// The positions the menus remember between openings, in the calculator's remembered-chooser bytes
// (saved with its settings): the command catalog's position at bytes 6-7, the Vars menu's view
// at byte 12, its selections at bytes 13-16 and its catalog position at bytes 18-19.
#pragma once

#include <cstdint>

enum : long {
  kMemoryCatalogPosition = 6,
  kMemoryVarsView = 12,
  kMemoryVarsHomeGroup = 13,
  kMemoryVarsAppSelection = 14,
  varsCasSelection = 15,
  kMemoryVarsUserSelection = 16,
  kMemoryVarsCatalogSelection = 18,
  kMemorySize = 24,
};

// The bytes (the calculator's, else the menus' own while no calculator is there).
uint8_t *MenuMemory();
uint16_t MenuMemory16(long offset);
void SetMenuMemory16(long offset, uint16_t value);
