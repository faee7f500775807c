// Painting the onion's skins into a picture: runs of equal colour, overlapping skins blended.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/implicit/carve/skin.h"

class Cbitmap;

// Paints every pixel some skin holds in its blended colour (COnion::BlendedColour), skin i
// painting colours[i]; the other pixels are left as they are.
void PaintBlended(const COnion &onion, const std::vector<uint32_t> &colours, Cbitmap &picture);
