// The table-driven sine of whole 1/4096 turns.
#include <cmath>
#include <numbers>

#include "ui/gfx/shapes.h"

namespace {

// round(32768 * sin(2 pi i / 4096)) for i = 0 to 1024: a quarter wave.
struct QuarterWave {
  unsigned short t[1025];
  QuarterWave() {
    for (int i = 0; i <= 1024; ++i)
      t[i] = static_cast<unsigned short>(std::lround(32768.0 * std::sin(2.0 * std::numbers::pi * i / 4096.0)));
  }
};

QuarterWave const& Table() {
  static QuarterWave const table;
  return table;
}

}  // namespace

long Sin4096(long angle) {
  unsigned short const* t = Table().t;
  long i = angle & 0xFFF;
  if (i <= 1024) return 2L * t[i];
  if (i <= 2048) return 2L * t[2048 - i];
  if (i <= 3072) return -2L * t[i - 2048];
  return -2L * t[4096 - i];
}

int compare4(void const* a, void const* b) {
  long x = *static_cast<long const*>(a), y = *static_cast<long const*>(b);
  return x < y ? -1 : x > y ? 1 : 0;
}
