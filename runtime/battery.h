// The battery level, read from the kernel's power-supply class.
#pragma once

// The level in percent of the first system battery: its capacity figure, or its charge (or
// energy) now over full, truncated and kept within 0 to 100. A host without a battery, or a
// battery that reports a full figure of 0, gives 100.
long BatteryValue();

// The same, reading the power-supply devices listed in the given folder.
long BatteryValueIn(const char* powerSupplyFolder);
