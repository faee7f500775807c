// The display marks of numbers: degrees-minutes-seconds (reals, complex numbers and matrices) and
// polar display (complex numbers and matrices), set, cleared or toggled over every number an object
// reaches through lists, blocks, calls and units. Shared static objects are never changed.
#pragma once

struct TZQObj;

enum TDisplayFlagMode : long {
  DisplayFlagToggle = 0,  // clears the mark everywhere when any number has it, else sets it
  DisplayFlagClear = 1,
  DisplayFlagSet = 2,
};

// Both return true when a toggle cleared the mark.
bool DMSSwap(TZQObj *obj, long mode);
bool PolarSwap(TZQObj *obj, long mode);
