/*
 * Converts colours between RGB and integer hue, saturation and lightness, and steps evenly from
 * one to another. A stepper works out its increments once, at construction, then adds them at each
 * step and wraps the hue; its colour is read by shifting the values back down into a CHSL.
 */
#include "apps/threed/hsl.h"

#include <algorithm>

CHSL::CHSL(uint32_t rgb) { SetFromRGB8((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

void CHSL::SetFromRGB8(uint32_t r8, uint32_t g8, uint32_t b8) {
  const int64_t r = int64_t(r8) * 64 + 32, g = int64_t(g8) * 64 + 32, b = int64_t(b8) * 64 + 32;
  const int64_t max = std::max({r, g, b}), min = std::min({r, g, b});
  const int64_t s = max + min, d = max - min;
  lightness = s >> 1;
  if (d == 0) {
    saturation = hue = 0;
    return;
  }
  // Pure red has d = 16320 and s = 16384, which gives lightness 8192, hue 0 and saturation 16320.
  if (r == max)
    hue = ((g - b) << 14) / d + (g < b ? kCircle : 0);
  else if (g == max)
    hue = ((b - r) << 14) / d + 0x8000;
  else
    hue = ((r - g) << 14) / d + 0x10000;
  saturation = (d << 14) / (s < 0x4000 ? s : 0x8000 - s);
}

int64_t CHSL::GreenComponent(int64_t p, int64_t q, int64_t t) {
  if (t > kCircle) t -= kCircle;
  if (t <= 0x3FFF) return (p * 0x4000 + t * (q - p)) >> 14;
  if (t <= 0xBFFF) return q;
  if (t <= 0xFFFF) return (p * 0x4000 + (0x10000 - t) * (q - p)) >> 14;
  return p;
}

uint32_t CHSL::Color() const {
  int64_t c[3];
  if (saturation == 0) {
    c[0] = c[1] = c[2] = lightness;
  } else {
    const int64_t q = lightness <= 8191 ? (lightness * (saturation + 0x4000)) >> 14
                                        : (saturation * 0x4000 + (0x4000 - saturation) * lightness) >> 14;
    const int64_t p = 2 * lightness - q;
    // Red and blue are read from the same curve as green, a third of the circle ahead and behind.
    const int64_t at[3] = {hue + 0x8000, hue, hue - 0x8000};
    for (int k = 0; k < 3; ++k) {
      int64_t t = at[k];
      if (t < 0) t += kCircle;
      if (t > kCircle) t -= kCircle;
      c[k] = GreenComponent(p, q, t);
    }
  }
  uint32_t rgb = 0;
  // This is just under a division by 64, so a channel entered as 64 v + 32 comes back as v: 16352
  // gives 255.
  for (int k = 0; k < 3; ++k) rgb = (rgb << 8) | uint32_t(((c[k] * 0xFFFF) >> 22) & 0xFF);
  return rgb;
}

CHSL::CStepper::CStepper(const CHSL &from, const CHSL &to, int64_t count, unsigned trip) {
  const bool grey = from.saturation == 0 || to.saturation == 0;
  // A grey has no hue of its own, so the coloured end's hue is held throughout.
  hue = (from.saturation != 0 ? from.hue : to.hue) << kShift;
  saturation = from.saturation << kShift;
  lightness = from.lightness << kShift;
  int64_t dh = grey ? 0 : (to.hue - from.hue) << kShift;
  switch (trip) {
    case TripShorter:
      // From magenta 0x14000 to red 0 the difference of -0x14000 becomes 0x4000, a sixth forward
      // through the wrap.
      if (dh > kFull / 2) dh -= kFull;
      if (dh < -kFull / 2) dh += kFull;
      break;
    case TripUp:
      if (dh < 0) dh += kFull;
      break;
    case TripUpTurning:
      if (dh <= 0) dh += kFull;
      break;
    default:
      break;
  }
  const int64_t n = count != 0 ? count : 1;
  dHue = dh / n;
  dSaturation = ((to.saturation - from.saturation) << kShift) / n;
  dLightness = ((to.lightness - from.lightness) << kShift) / n;
}

int64_t CHSL::CStepper::Step() {
  hue += dHue;
  saturation += dSaturation;
  lightness += dLightness;
  if (hue < 0) hue += kFull;
  if (hue > kFull) hue -= kFull;
  return hue;
}

uint32_t CHSL::CStepper::Color() const {
  return CHSL(hue >> kShift, saturation >> kShift, lightness >> kShift).Color();
}

// out needs room for count + 1 colours; a count of 0 or less writes just the first.
uint32_t CHSL::CStepper::FillAndStep(int64_t count, uint32_t *out) {
  out[0] = Color();
  for (int64_t k = 1; k <= count; ++k) {
    Step();
    out[k] = Color();
  }
  return out[count < 0 ? 0 : count];
}
