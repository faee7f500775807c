#include "apps/streamer/probes.h"

#include <iterator>

#include "decimal/constants.h"
#include "decimal/convert.h"
#include "decimal/zq.h"

namespace streamer {

namespace {

using zq::Add;
using zq::Div;
using zq::FromLong;
using zq::Mul;

enum TRule : uint8_t { Linear, PT, J, K, NTC, Sound, Zero, AsProbe0 };

struct TProbe {
  TProbeRow row;
  TRule rule;
  // Linear: (raw - offset) x multiplier / first divisor / second divisor.
  int32_t offset, multiplier, divisor1, divisor2;
};

constexpr TProbe Probes[] = {
    {{7707, 6, 10000, 1, 0}, Linear, 2048, 98, 80, 100},      // 0
    {{7707, 6, 10000, 1, 0}, Linear, 0, 83, 68, 1000},        // 1
    {{7707, 6, 10000, 1, 0}, Linear, 2048, 83, 68, 1000},     // 2
    {{7707, 5, 10000, 1, 0}, Linear, 2048, 39, 16, 100},      // 3
    {{7708, 10, 5000, 1, 0}, Linear, 0, 27, 8, 100},          // 4
    {{7708, 9, 5000, 1, 0}, Linear, 0, 33, 204, 100},         // 5
    {{7709, 0, 100, 1, 0}, Linear, 2048, 83, 68, 1000},       // 6
    {{7710, 3, 5000, 1, 0}, Linear, 2048, 49, 156, 100},      // 7
    {{7711, 4, 5000, 1, 0}, Linear, 796, 24, 20, 100},        // 8
    {{7712, 7, 10000, 1, 0}, Linear, 2048, 83, 68, 10},       // 9
    {{7712, 8, 10000, 1, 0}, Linear, 2048, 83, 68, 1000},     // 10
    {{7712, 7, 10000, 1, 0}, Linear, 0, 39, 80, 100},         // 11
    {{7713, 12, 30000, 1, 0}, Linear, 2048, 82, 160, 100},    // 12
    {{7724, 2, 60000, 1, 0}, Linear, 624, 16, 4, 100},        // 13
    {{7724, 2, 60000, 1, 0}, Linear, 0, 61, 28, 100},         // 14
    {{7724, 2, 60000, 1, 0}, Linear, 656, 97, 64, 100},       // 15
    {{7724, 2, 60000, 1, 0}, PT, 0, 0, 1, 1},                 // 16
    {{7724, 2, 60000, 1, 0}, J, 0, 0, 1, 1},                  // 17
    {{7724, 2, 60000, 1, 0}, K, 0, 0, 1, 1},                  // 18
    {{7714, 0, 60000, 7, 0}, Linear, 0, 1, 1, 1},             // 19
    {{7715, 14, 10000, 1, 0}, Linear, 0, 50, 184, 1},         // 20
    {{7716, 6, 5000, 1, 0}, Linear, 0, 83, 68, 1000},         // 21
    {{7717, 1, 10000, 4, 4}, Linear, 0, 228, 625, 100},       // 22
    {{7718, 18, 30000, 1, 0}, Linear, 0, 33, 84, 10},         // 23
    {{7719, 6, 5000, 1, 0}, Linear, 0, 83, 68, 1000},         // 24
    {{7720, 18, 10000, 1, 0}, Linear, 0, 49, 80, 10},         // 25
    {{7721, 6, 10000, 1, 1}, Linear, 0, 83, 17, 1000},        // 26
    {{7722, 11, 10000, 1, 0}, Linear, 152, 50, 92, 100},      // 27
    {{7723, 16, 10000, 1, 0}, Linear, 2048, 17, 56, 1},       // 28
    {{7724, 2, 60000, 1, 0}, NTC, 0, 0, 1, 1},                // 29
    {{7725, 19, 60000, 3, 5}, Linear, 0, 1, 1, 1},            // 30
    {{7726, 20, 60000, 1, 5}, Linear, 0, 2, 1, 10},           // 31
    {{7727, 22, 60000, 3, 5}, Linear, 0, 225, 100, 1},        // 32
    {{7728, 21, 30000, 1, 0}, Linear, 0, 71, 80, 10},         // 33
    {{7729, 23, 10000, 2, 1}, Linear, 0, 997, 1120, 100},     // 34
    {{7730, 18, 30000, 1, 0}, Linear, 0, 50, 164, 10},        // 35
    {{7711, 4, 5000, 1, 0}, Linear, 2048, 50, 84, 100},       // 36
    {{7731, 24, 5000, 1, 0}, Linear, 2048, 49, 100, 100},     // 37
    {{7732, 18, 60000, 1, 0}, Linear, 0, 63, 52, 10},         // 38
    {{7715, 13, 10000, 1, 0}, Linear, 208, 50, 28, 10},       // 39
    {{7711, 4, 5000, 1, 0}, Linear, 2048, 71, 24, 100},       // 40
    {{7733, 24, 5000, 1, 0}, Linear, 2048, 25, 256, 1000},    // 41
    {{7708, 9, 5000, 1, 0}, Linear, 0, 50, 68, 10},           // 42
    {{7734, 15, 10000, 1, 0}, Linear, 0, 25, 80, 100},        // 43
    {{7735, 18, 10000, 1, 0}, Linear, 0, 100, 132, 100},      // 44
    {{7711, 4, 5000, 1, 0}, Linear, 2048, 49, 12, 100},       // 45
    {{7736, 21, 10000, 1, 0}, Linear, 2048, 25, 40, 10},      // 46
    {{7715, 13, 10000, 1, 0}, Linear, 124, 1, 4, 100},        // 47
    {{7737, 6, 5000, 1, 0}, Linear, 2048, 99, 100, 1},        // 48
    {{7738, 25, 5000, 1, 0}, Sound, 0, 0, 1, 1},              // 49
    {{7739, 26, 10000, 1, 0}, Linear, 0, 166, 68, 10},        // 50
    {{7740, 27, 60000, 1, 0}, Linear, 2048, 104, 852, 1000},  // 51
    {{7708, 10, 5000, 1, 0}, Linear, 0, 10, 273, 1},          // 52
    {{7708, 9, 5000, 1, 0}, Linear, 0, 400, 273, 1},          // 53
    {{7708, 9, 5000, 1, 0}, Linear, 0, 40, 273, 1},           // 54
    {{7741, 17, 30000, 1, 0}, Linear, 819, 188, 308, 10},     // 55
    {{7742, 6, 30000, 1, 0}, Linear, 2048, 89, 588, 1000},    // 56
    {{7743, 29, 60000, 1, 5}, Linear, 1966, 166, 164, 10},    // 57
    {{7740, 27, 10000, 1, 5}, Linear, 2050, 2, 164, 1000},    // 58
    {{7744, 6, 10000, 1, 0}, Linear, 2048, 61, 40, 10},       // 59
    {{7744, 6, 60000, 3, 5}, Linear, 0, 29, 36, 1000},        // 60
    {{7744, 6, 10000, 1, 0}, Linear, 0, 83, 68, 1000},        // 61
    {{7744, 6, 10000, 1, 0}, Linear, 0, 83, 68, 1000},        // 62
    {{7744, 6, 10000, 1, 0}, Zero, 0, 0, 1, 1},               // 63
    {{7745, 0, 10000, 1, 0}, AsProbe0, 0, 0, 1, 1},           // 64
    {{7746, 28, 10000, 1, 0}, AsProbe0, 0, 0, 1, 1},          // 65
    {{7747, 23, 60000, 3, 5}, AsProbe0, 0, 0, 1, 1},          // 66
};
static_assert(std::size(Probes) == kLastProbe + 1, "one row per probe id 0 to 66");

// The thermocouple tables: thresholds are the readings at 10-degree steps from the base
// temperature; slope j is the value change per reading step of the interval from threshold j, times
// the scale. The inner entries rise evenly between the ends the box's documentation gives.
constexpr int32_t kPtThresholds[60] = {72,   128,  188,  244,  300,  356,  411,  467,  522,  577,  632,  687,
                                       742,  797,  851,  905,  959,  1013, 1067, 1121, 1175, 1228, 1281, 1334,
                                       1387, 1440, 1493, 1545, 1598, 1650, 1702, 1754, 1806, 1857, 1909, 1960,
                                       2011, 2062, 2113, 2164, 2215, 2265, 2315, 2365, 2415, 2465, 2515, 2565,
                                       2614, 2663, 2712, 2761, 2810, 2859, 2907, 2956, 3004, 3052, 3100, 3148};
constexpr int32_t kPtSlopes[60] = {102, 103, 104, 104, 107, 109, 107, 109, 109, 109, 109, 109, 109, 111, 111,
                                   111, 111, 111, 111, 111, 113, 113, 113, 113, 113, 113, 115, 113, 115, 115,
                                   115, 115, 118, 115, 118, 118, 118, 118, 118, 118, 120, 120, 120, 120, 120,
                                   120, 120, 122, 122, 122, 122, 122, 122, 125, 122, 125, 125, 126, 127, 127};
constexpr int32_t kJThresholds[76] = {
    0,    36,   76,   116,  154,  193,  232,  270,  309,  348,  387,  426,  465,  505,  544,  584,  624,  663,  703,
    743,  784,  824,  864,  905,  945,  986,  1027, 1068, 1109, 1150, 1191, 1232, 1274, 1315, 1357, 1399, 1441, 1483,
    1525, 1567, 1609, 1652, 1694, 1737, 1780, 1823, 1866, 1909, 1952, 1995, 2039, 2082, 2126, 2170, 2214, 2258, 2302,
    2346, 2390, 2435, 2479, 2524, 2569, 2613, 2658, 2703, 2749, 2794, 2839, 2885, 2930, 2976, 3022, 3068, 3116, 3164};
constexpr int32_t kJSlopes[76] = {55, 55, 54, 54, 51, 51, 53, 51, 51, 51, 51, 51, 50, 51, 50, 50, 51, 50, 50,
                                  49, 50, 50, 49, 50, 49, 49, 49, 49, 49, 49, 49, 48, 49, 48, 48, 48, 48, 48,
                                  48, 48, 47, 48, 47, 47, 47, 47, 47, 47, 47, 45, 47, 45, 45, 45, 45, 45, 45,
                                  45, 44, 45, 44, 44, 45, 44, 44, 43, 44, 44, 43, 44, 43, 43, 43, 44, 44, 44};
constexpr int32_t kKThresholds[136] = {
    0,    28,   52,   80,   109,  137,  166,  194,  222,  251,  279,  308,  336,  364,  392,  420,  449,
    477,  505,  533,  561,  589,  617,  645,  673,  701,  729,  756,  784,  812,  840,  867,  895,  923,
    950,  978,  1005, 1033, 1060, 1088, 1115, 1143, 1170, 1197, 1225, 1252, 1279, 1306, 1334, 1361, 1388,
    1415, 1442, 1469, 1496, 1523, 1550, 1577, 1604, 1630, 1657, 1684, 1711, 1737, 1764, 1791, 1817, 1844,
    1870, 1897, 1923, 1950, 1976, 2003, 2029, 2055, 2081, 2108, 2134, 2160, 2186, 2212, 2239, 2265, 2291,
    2317, 2343, 2369, 2394, 2420, 2446, 2472, 2498, 2524, 2549, 2575, 2601, 2626, 2652, 2677, 2703, 2728,
    2754, 2779, 2805, 2830, 2856, 2881, 2906, 2931, 2957, 2982, 3007, 3032, 3057, 3082, 3107, 3132, 3157,
    3182, 3207, 3232, 3257, 3282, 3306, 3331, 3356, 3381, 3405, 3430, 3454, 3479, 3504, 3528, 3552, 3572};
constexpr int32_t kKSlopes[136] = {
    80, 79, 78, 78, 71, 69, 71, 71, 69, 71, 69, 71, 71, 71, 71, 69, 71, 71, 71, 71, 71, 71, 71, 71, 71, 71, 74, 71,
    71, 71, 74, 71, 71, 74, 71, 74, 71, 74, 71, 74, 71, 74, 74, 71, 74, 74, 74, 71, 74, 74, 74, 74, 74, 74, 74, 74,
    74, 74, 77, 74, 74, 74, 77, 74, 74, 77, 74, 77, 74, 77, 74, 77, 74, 77, 77, 77, 74, 77, 77, 77, 77, 74, 77, 77,
    77, 77, 77, 80, 77, 77, 77, 77, 77, 80, 77, 77, 80, 77, 80, 77, 80, 77, 80, 77, 80, 77, 80, 80, 80, 77, 80, 80,
    80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 80, 83, 80, 80, 80, 83, 80, 83, 80, 80, 83, 93, 93, 93};

struct TThermocouple {
  const int32_t* thresholds;
  const int32_t* slopes;
  long count;
  long scale;
  long baseOffset;  // the base value of interval j is 10 j + baseOffset
  long clamp;       // the largest value; 0 for none
};
const TThermocouple PtTable = {kPtThresholds, kPtSlopes, long(std::size(kPtThresholds)), 600, -200, 0};
const TThermocouple JTable = {kJThresholds, kJSlopes, long(std::size(kJThresholds)), 200, 0, 750};
const TThermocouple KTable = {kKThresholds, kKSlopes, long(std::size(kKThresholds)), 200, 0, 1200};

constexpr int32_t kNtcThresholds[14] = {4092, 3580, 3312, 2976, 2584, 2172, 1776, 1416, 1112, 864, 668, 516, 56, 0};
constexpr int32_t kNtcSlopes[14] = {146, 104, 83, 71, 68, 71, 78, 92, 113, 143, 184, 55, 0, 0};

zqreal Thermocouple(const TThermocouple& t, long raw) {
  const long i = FindArrayPosition(t.thresholds, t.count, raw);
  const long j = i > 0 ? i - 1 : 0;
  zqreal v = ThermoUtil(10 * j + t.baseOffset, raw - t.thresholds[j], t.slopes[j], t.scale);
  if (t.clamp != 0) {
    const zqreal c = FromLong(t.clamp);
    if (zq::LT(c, v)) v = c;
  }
  return v;
}

// The window time of each probe id, stored by id plus 1; the first entry belongs to no probe.
struct TWindowList {
  uint32_t ms[kLastProbe + 2];
};
constexpr TWindowList MakeWindowList() {
  TWindowList w{};
  w.ms[0] = 10000;
  for (long p = 0; p <= kLastProbe; ++p) w.ms[p + 1] = Probes[p].row.windowMs;
  return w;
}
constexpr TWindowList WindowList = MakeWindowList();

struct TUnitGroup {
  const wchar_t* names[5];
  long count;
};
const TUnitGroup UnitGroups[] = {
    {{}, 0},
    {{L"m", L"ft"}, 2},
    {{L"\u00B0C", L"\u00B0F", L"K"}, 3},
    {{L"g",
      L"m/s\x0008"
      L"2",
      L"ft/s\x0008"
      L"2"},
     3},
    {{L"N", L"kgf", L"lbf"}, 3},
    {{L"mV"}, 1},
    {{L"V"}, 1},
    {{L"mA"}, 1},
    {{L"A"}, 1},
    {{L"lx", L"fc"}, 2},
    {{L"klx", L"kfc"}, 2},
    {{L"mS"}, 1},
    {{L"pH"}, 1},
    {{L"kPa", L"mbar", L"atm", L"mmHg", L"psi"}, 5},
    {{L"mbar", L"kPa", L"atm", L"mmHg", L"psi"}, 5},
    {{L"mg/L"}, 1},
    {{L"L/m", L"L/s"}, 2},
    {{L"NTU"}, 1},
    {{L"%"}, 1},
    {{L"Bq"}, 1},
    {{L"mm"}, 1},
    {{L"\u00B0"}, 1},
    {{L"Km/h"}, 1},
    {{L"m/s"}, 1},
    {{L"mT"}, 1},
    {{L"dB"}, 1},
    {{L"ppm"}, 1},
    {{L"uC"}, 1},
    {{L"Wm"}, 1},
    {{L"cbar", L"kPa"}, 2},
};

}  // namespace

const TProbeRow& ProbeRow(long probe) { return Probes[probe >= 0 && probe <= kLastProbe ? probe : 0].row; }

zqreal ThermoUtil(long base, long delta, long slope, long scale) {
  return Add(Div(Mul(FromLong(delta), FromLong(slope)), FromLong(scale)), FromLong(base));
}

long FindArrayPosition(const int32_t* table, long count, long raw) {
  long i = 0;
  while (i < count && raw >= table[i]) ++i;
  return i;
}

long ReverseFindArrayPosition(const int32_t* table, long last, long raw) {
  long b = last;
  while (b >= 0 && table[b] <= raw) --b;
  return b;
}

zqreal ThermocouplePT(long raw) { return Thermocouple(PtTable, raw); }
zqreal ThermocoupleJ(long raw) { return Thermocouple(JTable, raw); }
zqreal ThermocoupleK(long raw) { return Thermocouple(KTable, raw); }

zqreal ThermistorNTC(long raw) {
  const long b = ReverseFindArrayPosition(kNtcThresholds, 13, raw);
  const long m = b < 0 ? 0 : b;
  zqreal v = raw >= 3580 ? Add(Div(Mul(FromLong(3580 - raw), FromLong(146)), FromLong(28)), FromLong(1))
                         : Add(Div(Mul(FromLong(kNtcThresholds[m] - raw), FromLong(kNtcSlopes[m])), FromLong(28)),
                               FromLong(1000 * m - 1000));
  const zqreal high = FromLong(11000), low = FromLong(-2500);
  if (zq::LT(high, v)) v = high;
  if (zq::LT(v, low)) v = low;
  return Div(v, FromLong(100));
}

zqreal SoundConversion(long raw) {
  return Add(Div(Div(Mul(FromLong(raw - 175), FromLong(26)), FromLong(33)), FromLong(10)), FromLong(45));
}

zqreal SampleToNonAdjustedValue(long probe, long raw) {
  const TProbe& p = Probes[probe >= 0 && probe <= kLastProbe ? probe : 0];
  switch (p.rule) {
    case PT:
      return ThermocouplePT(raw);
    case J:
      return ThermocoupleJ(raw);
    case K:
      return ThermocoupleK(raw);
    case NTC:
      return ThermistorNTC(raw);
    case Sound:
      return SoundConversion(raw);
    case Zero:
      // The row's four parameters are 0: its divisors would divide by zero.
      return ZQ_0;
    case AsProbe0:
      return SampleToNonAdjustedValue(0, raw);
    case Linear:
      break;
  }
  return Div(Div(Mul(FromLong(raw - p.offset), FromLong(p.multiplier)), FromLong(p.divisor1)), FromLong(p.divisor2));
}

zqreal DisplayRounded(const zqreal& value) {
  if (!zqIsFinite(&value)) return value;
  zqreal r;
  firnd(&value, 4, &r);
  zqreal magnitude = r;
  if (zq::LT(magnitude, ZQ_0)) magnitude = zq::Neg(magnitude);
  if (zq::LT(magnitude, Div(FromLong(1), FromLong(10000)))) return ZQ_0;
  return r;
}

zqreal SampleToValue(long probe, long raw) { return DisplayRounded(SampleToNonAdjustedValue(probe, raw)); }

uint32_t GetProbeWindowTime(long index) { return WindowList.ms[index >= 1 && index <= kLastProbe + 1 ? index : 0]; }

const wchar_t* GetNthUnitString(long group, long n) {
  if (group < 0 || group >= long(std::size(UnitGroups)) || UnitGroups[group].count == 0) return L"";
  const TUnitGroup& g = UnitGroups[group];
  return g.names[n >= 0 && n < g.count ? n : 0];
}

const wchar_t* UnitOfProbe(long probe) { return GetNthUnitString(ProbeRow(probe).unitGroup, 0); }

long SecondsToMs(const zqreal& seconds) {
  const zqreal ms = zq::Round12(Mul(seconds, FromLong(1000)));
  zqreal whole;
  fitrunc(&ms, 0, &whole);
  return long(fZQToi64(&whole));
}

zqreal MsToSeconds(long ms) { return zq::Round12(Div(FromLong(ms), FromLong(1000))); }

}  // namespace streamer
