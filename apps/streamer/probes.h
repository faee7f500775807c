// What the Data Streamer knows of each probe the sensor box can carry (probe ids 0 to 66; 255 no
// probe): its name, unit, default window time, the setup nibble and rate class of the box setup,
// and the rule that turns a 12-bit reading into a value in the probe's unit, in decimal reals.
#pragma once

#include <cstdint>

#include "decimal/zqreal.h"

namespace streamer {

inline constexpr uint8_t kNoProbe = 255;
inline constexpr uint8_t kLastProbe = 66;
inline constexpr uint16_t kNoReading = 4095;

struct TProbeRow {
  uint32_t nameId;
  uint8_t unitGroup;
  uint32_t windowMs;
  uint8_t setupNibble;
  uint8_t rateClass;
};

// The row of a probe id; ids above 66 (255 among them) read probe 0's row.
const TProbeRow& ProbeRow(long probe);

// The reading converted by the probe's rule (probe ids above 66 convert as probe 0).
zqreal SampleToNonAdjustedValue(long probe, long raw);
// The same with the display rounding: half away from zero to 4 decimal places, magnitudes below
// 0.0001 exactly 0.
zqreal SampleToValue(long probe, long raw);
zqreal DisplayRounded(const zqreal& value);

// The special rules (degrees Celsius; decibels for the sound probe).
zqreal ThermocouplePT(long raw);
zqreal ThermocoupleJ(long raw);
zqreal ThermocoupleK(long raw);
zqreal ThermistorNTC(long raw);
zqreal SoundConversion(long raw);
// delta x slope / scale + base.
zqreal ThermoUtil(long base, long delta, long slope, long scale);
// The number of thresholds of an ascending table that the reading reaches (from the first).
long FindArrayPosition(const int32_t* table, long count, long raw);
// From index last down, the first index of a descending table whose threshold is above the
// reading; -1 when none.
long ReverseFindArrayPosition(const int32_t* table, long last, long raw);

// The default window time stored at an index of the window-class list, kept by probe id plus 1;
// an index outside 1 to 67 (no probe, an unknown id) reads the first entry, which belongs to no
// probe.
uint32_t GetProbeWindowTime(long index);

// The n-th unit name (from 0) of a unit group; n past the group's names is 0; a group without
// units gives the empty text.
const wchar_t* GetNthUnitString(long group, long n);
// The first unit name of a probe's group.
const wchar_t* UnitOfProbe(long probe);

// Seconds to milliseconds (rounded to 12 digits, truncated) and back (rounded to 12 digits).
long SecondsToMs(const zqreal& seconds);
zqreal MsToSeconds(long ms);

}  // namespace streamer
