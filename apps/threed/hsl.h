// An integer hue-saturation-lightness colour and a stepper along a gradient between two of them,
// for the 3D grapher's height and slope colourings. Lightness 0 to 16383 (an 8-bit channel v
// enters as 64 v + 32), saturation 0 to 0x4000, hue 0 to 0x18000 with 0x4000 a sixth of the
// circle: red 0, yellow 0x4000, green 0x8000, cyan 0xC000, blue 0x10000, magenta 0x14000.
#pragma once

#include <cstdint>

class CHSL {
 public:
  static constexpr int64_t kCircle = 0x18000;

  // From 0x00RRGGBB.
  explicit CHSL(uint32_t rgb);
  CHSL(int64_t hue, int64_t saturation, int64_t lightness) : hue(hue), saturation(saturation), lightness(lightness) {}
  void SetFromRGB8(uint32_t red, uint32_t green, uint32_t blue);
  // As 0x00RRGGBB.
  uint32_t Color() const;
  // One channel of the conversion to RGB at hue position t.
  static int64_t GreenComponent(int64_t p, int64_t q, int64_t t);

  int64_t hue, saturation, lightness;

  // A walk from one colour to another in a number of steps, in units shifted left by 13 bits.
  class CStepper;
};

class CHSL::CStepper {
 public:
  static constexpr int kShift = 13;
  static constexpr int64_t kFull = kCircle << kShift;
  // The way round the hue circle: the shorter (half a circle keeps its sign), towards increasing
  // hue (no turn for equal hues), towards increasing hue with a full turn for equal hues; any
  // other value the plain difference.
  enum THueTrip : unsigned { TripShorter = 0, TripUp = 1, TripUpTurning = 2, TripPlain = 3 };

  CStepper(const CHSL &from, const CHSL &to, int64_t count, unsigned trip);
  // The next colour's values; answers the hue.
  int64_t Step();
  uint32_t Color() const;
  // The current colour into out[0], then count steps into out[1] to out[count]; the last colour.
  uint32_t FillAndStep(int64_t count, uint32_t *out);

  int64_t hue, saturation, lightness;
  int64_t dHue, dSaturation, dLightness;
};
