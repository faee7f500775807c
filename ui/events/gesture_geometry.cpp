// Directions and lengths of finger movements.
#include <cmath>
#include <climits>

#include "ui/events/gestures.h"

namespace {

using u128 = unsigned __int128;

unsigned long Magnitude(long v) { return v < 0 ? 0ul - static_cast<unsigned long>(v) : static_cast<unsigned long>(v); }

}  // namespace

long AngleFromXY(long dx, long dy) {
  if (dx == 0 && dy == 0) return -1;
  u128 ax = Magnitude(dx), ay = Magnitude(dy);
  long r = ax > ay ? static_cast<long>(4 * ay / ax) : 7 - static_cast<long>(4 * ax / ay);
  if (dx >= 0 && dy < 0) return r;
  if (dx < 0 && dy < 0) return 16 - r;
  if (dx < 0) return 16 + r;
  return (32 - r) % 32;
}

long MouseDistance(long dx, long dy) {
  u128 ax = Magnitude(dx), ay = Magnitude(dy);
  u128 square = ax * ax + ay * ay;
  // The smallest root whose square reaches the sum, from a floating estimate made exact.
  u128 root = static_cast<u128>(std::ceil(std::sqrt(static_cast<long double>(square))));
  while (root * root < square) ++root;
  while (root > 0 && (root - 1) * (root - 1) >= square) --root;
  return root > static_cast<u128>(LONG_MAX) ? LONG_MAX : static_cast<long>(root);
}
