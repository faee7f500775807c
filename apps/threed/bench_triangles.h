// The 3D view's built-in rendering benchmark: the plot area filled with a mesh of small random
// triangles for one second per configuration, in sixteen configurations (the scan converter or the
// window system's triangle routine; random opaque colours or one nearly transparent yellow; with
// or without a depth test), counting the triangles drawn. A configuration also ends when the ON
// key's bit is set, and the run then stops: a user (or the emulator quitting) is never kept
// waiting by it.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/threed/scan_convert.h"

class CBenchTriangles {
 public:
  static constexpr unsigned kConfigurations = 16;
  static constexpr uint32_t kRunMs = 1000;
  // Configuration bits: the scan converter, the colour mode (4 alone: the translucent yellow),
  // the depth test.
  static constexpr unsigned kScanConvert = 1, kColourMode = 6, kTranslucent = 4, kDepth = 8;
  static constexpr uint32_t kYellow = 0xF8FFFF00u, kBlue = 0x000000FFu;
  // The cells of the mesh: 8 pixels.
  static constexpr unsigned long kShift = 3;

  // The window of the counts beside a mosaic of the pictures (apps/threed/app/threed_bench.h).
  class CResults;

  // The random tables from the seed.
  CBenchTriangles(Cbitmap &target, CZedBuf &zed, unsigned long long &seed);

  // One configuration for one second: the triangles drawn until its first quad past the second,
  // the pass run to its end; or, when the ON bit is set first, the count so far at once. The scan
  // converter is made for the run, over the depth buffer when the configuration tests depth.
  uint64_t Bench(unsigned long shift, unsigned long f);
  // Whether the last Bench ended on the ON bit.
  bool Stopped() const { return stopped; }

  // The tables: x and y offsets of the grid points, red, green and blue values.
  std::vector<uint16_t> xOffsets, yOffsets;
  std::vector<uint8_t> reds, greens, blues;

 private:
  Cbitmap &target;
  CZedBuf &zed;
  std::vector<unsigned char> depth8;
  bool stopped = false;
};
