// The cursor images of the sketch: one arrow for each side a requested position may lie beyond,
// the cross inside, and the tracing cross shown while the strike point is not fully defined.
#include "kit/plot/sketch/sketch.h"

// Pastes 0x onto three bare two-digit tokens, so that R(00, FC, FF) becomes { 0x00, 0xFC, 0xFF }.
// A cursor is its hot spot, x then y, followed by nine such rows.
#define R(a, b, c) \
  { 0x##a, 0x##b, 0x##c }

// The order is fixed by SetCursorPosAndType, which picks entry rowClass * 3 + columnClass, with
// class 0 before the sketch, 1 inside it and 2 beyond it. A point above the sketch and past its
// right edge gives 0 * 3 + 2 = 2, whose hot spot (8, 0) is the top right pixel of the image. Entry
// 4 is the image a new sketch starts with.
const TCursor PositionCursors[9] = {
    {0,
     0,
     {R(00, FC, FF), R(00, FF, FF), R(C0, FF, FF), R(30, FF, FF), R(FC, FC, FF), R(FF, F3, FF), R(FF, CF, FF),
      R(FF, FF, FF), R(FF, FF, FF)}},
    {4,
     0,
     {R(FF, FC, FF), R(3F, F0, FF), R(0F, C0, FF), R(03, 00, FF), R(FF, FC, FF), R(FF, FC, FF), R(FF, FC, FF),
      R(FF, FC, FF), R(FF, FC, FF)}},
    {8,
     0,
     {R(FF, 00, FC), R(FF, 03, FC), R(FF, 0F, FC), R(FF, 33, FC), R(FF, FC, FC), R(3F, FF, FF), R(CF, FF, FF),
      R(FF, FF, FF), R(FF, FF, FF)}},
    {0,
     4,
     {R(FF, FF, FF), R(3F, FF, FF), R(0F, FF, FF), R(03, FF, FF), R(00, 00, FC), R(03, FF, FF), R(0F, FF, FF),
      R(3F, FF, FF), R(FF, FF, FF)}},
    {4,
     4,
     {R(FF, FC, FF), R(FF, FC, FF), R(FF, FC, FF), R(FF, FC, FF), R(00, 03, FC), R(FF, FC, FF), R(FF, FC, FF),
      R(FF, FC, FF), R(FF, FC, FF)}},
    {8,
     4,
     {R(FF, FF, FF), R(FF, F3, FF), R(FF, C3, FF), R(FF, 03, FF), R(00, 00, FC), R(FF, 03, FF), R(FF, C3, FF),
      R(FF, F3, FF), R(FF, FF, FF)}},
    {0,
     8,
     {R(FF, FF, FF), R(FF, FF, FF), R(FF, CF, FF), R(FF, F3, FF), R(FC, FC, FF), R(30, FF, FF), R(C0, FF, FF),
      R(00, FF, FF), R(00, FC, FF)}},
    {4,
     8,
     {R(FF, FC, FF), R(FF, FC, FF), R(FF, FC, FF), R(FF, FC, FF), R(FF, FC, FF), R(03, 00, FF), R(0F, C0, FF),
      R(3F, F0, FF), R(FF, FC, FF)}},
    {8,
     8,
     {R(FF, FF, FF), R(FF, FF, FF), R(CF, FF, FF), R(3F, FF, FF), R(FF, FC, FC), R(FF, 33, FC), R(FF, 0F, FC),
      R(FF, 03, FC), R(FF, 00, FC)}},
};

// ShowCursor recognises this image by its address and keeps its centre 4 pixels inside the edges.
const TCursor TracingCursor = {4,
                               4,
                               {R(CF, CF, FF), R(03, 03, FF), R(10, 10, FC), R(43, 04, FF), R(0F, C1, FF),
                                R(43, 04, FF), R(10, 10, FC), R(03, 03, FF), R(CF, CF, FF)}};

#undef R
