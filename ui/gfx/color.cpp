// Colour arithmetic: weighted blends, gradients and colour distance.
#include "ui/gfx/color.h"

#include "ui/gfx/blend.h"

namespace {

// Needed because a step outside 0..steps runs past the end colours.
long Clamp255(long v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// One channel on the way from f to s; steps 0 weighs both ends 1.
long Mix(long f, long s, long step, long steps) {
  if (steps == 0) return (s + f) / 2;
  return (s * step + f * (steps - step)) / steps;
}

// The truncated reciprocal can land one lower than the division: a third of the way from 0 to 255
// has scale 21845 and gives 84, where Mix gives 85.
long MixScaled(long f, long s, long step, long steps, long scale) {
  long sum = steps == 0 ? s + f : s * step + f * (steps - step);
  return sum * scale / 65536;
}

// Shared shortcuts of the gradient functions: true with *out set when one applies.
bool Shortcut(unsigned first, unsigned second, long step, long steps, unsigned* out) {
  // The test for step 0 comes first, so 0 of 0 steps yields first; the steps == 0 case of the
  // mixers is reached only with a nonzero step. Ends are returned whole, top byte included.
  if (first == second || step == 0) {
    *out = first;
    return true;
  }
  if (step == steps) {
    *out = second;
    return true;
  }
  return false;
}

}  // namespace

unsigned ColorBlend(unsigned first, unsigned second, long weight) {
  // The shift divides by 256 while the weights add up to 255, so full weight would turn 255 into
  // 254. Returning the ends early keeps them exact, and a negative weight never reaches the
  // unsigned cast.
  if (weight <= 0) return second;
  if (weight >= 255) return first;
  unsigned w = static_cast<unsigned>(weight);
  return Rgb((Channel(first, 16) * w + Channel(second, 16) * (255 - w)) >> 8,
             (Channel(first, 8) * w + Channel(second, 8) * (255 - w)) >> 8,
             (Channel(first, 0) * w + Channel(second, 0) * (255 - w)) >> 8);
}

unsigned ColorBlend(unsigned first, unsigned second, long step, long steps) {
  unsigned out;
  if (Shortcut(first, second, step, steps, &out)) return out;
  unsigned result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    long f = Channel(first, shift), s = Channel(second, shift);
    long c = f == s ? f : Clamp255(Mix(f, s, step, steps));
    result |= static_cast<unsigned>(c) << shift;
  }
  return result;
}

unsigned ColorBlend(unsigned first, unsigned second, long step, long steps, long scale) {
  unsigned out;
  if (Shortcut(first, second, step, steps, &out)) return out;
  unsigned result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    long f = Channel(first, shift), s = Channel(second, shift);
    // Equal channels bypass the scaling, which could darken them: 255 at both ends over 3 steps
    // would come out as 254.
    long c = f == s ? f : Clamp255(MixScaled(f, s, step, steps, scale));
    result |= static_cast<unsigned>(c) << shift;
  }
  return result;
}

unsigned ColorBlendAlpha(unsigned first, unsigned second, long step, long steps, long scale) {
  unsigned out;
  if (Shortcut(first, second, step, steps, &out)) return out;
  unsigned result = 0;
  for (int shift = 0; shift <= 24; shift += 8) {
    long f = Channel(first, shift), s = Channel(second, shift);
    long c = f == s ? f : Clamp255(MixScaled(f, s, step, steps, scale));
    result |= static_cast<unsigned>(c) << shift;
  }
  // An invisible result drops its colour bits, so it compares equal to kTransparent.
  return (result >> 24) == 0xFF ? kTransparent : result;
}

// Unlike the colour blends, the result is not clamped: step 6 of 4 from 0 to 100 gives 150.
long Interpolate(long first, long second, long step, long steps) {
  if (first == second || step == 0) return first;
  if (step == steps) return second;
  return Mix(first, second, step, steps);
}

long Interpolate(long first, long second, long step, long steps, long scale) {
  if (first == second || step == 0) return first;
  if (step == steps) return second;
  return MixScaled(first, second, step, steps, scale);
}

long TColorSqDist(unsigned a, unsigned b) {
  long sum = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    // The casts come before the subtraction because an unsigned difference would wrap when b's
    // channel is larger.
    long d = static_cast<long>(Channel(a, shift)) - static_cast<long>(Channel(b, shift));
    sum += d * d;
  }
  return sum;
}

unsigned Widen16(unsigned short pixel) {
  // Repeating the top three bits below the five stretches the range fully: 31 becomes 248 + 7 =
  // 255, and 16 becomes 128 + 4 = 132.
  auto widen = [](unsigned c) { return (c << 3) | (c >> 2); };
  // A transparent pixel keeps its colour bits, so test it against kLastColor rather than for
  // equality with kTransparent.
  unsigned alpha = (pixel & 0x8000) ? 0xFF000000u : 0;
  return alpha | widen((pixel >> 10) & 31) << 16 | widen((pixel >> 5) & 31) << 8 | widen(pixel & 31);
}
