// The arrow heads of the cash-flow graph's stems.
#pragma once

class Cbitmap;

namespace Finance {

// The side of the arrow heads in pixels.
inline constexpr long ArrowSize = 7;

// Draws an arrow head with its tip row at the top (pointing up) or at the bottom (pointing down),
// its top-left corner at (left, top), in the colour over the background colour; its other pixels
// stay as they are.
void DrawArrowHead(Cbitmap &target, long left, long top, bool up, unsigned colour, unsigned background);

}  // namespace Finance
