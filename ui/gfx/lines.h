// Segment clipping used by the sub-pixel line painters.
#pragma once

// Moves the ends of a segment (first end with the smaller or equal x) onto the inclusive
// rectangle; returns whether anything of the segment lies in it.
bool ClipLineToRect(long left, long top, long right, long bottom, long& x1, long& y1, long& x2, long& y2);
