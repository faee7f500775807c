// The cells of colour grids: a swatch of the colour the cell stores, the cell that stands for the
// theme's colour (no colour of its own), and the cell that opens the complex colour picker. Each
// is a callback table that a grid item record names.
#pragma once

#include "widgets/chooser/choose2_obj.h"

extern const TChoose2Callbacks DefaultGridColorItem;
extern const TChoose2Callbacks UndefinedColorItem;
extern const TChoose2Callbacks PickerGridColorItem;

// The cell painters the tables above hold (the chooser's draw slot).
bool DefaultColorDraw(const TChoose2Obj* item, Cbitmap* b, long x, long y, long width, long height, long flags,
                      long index);
bool UndefinedColorItemDraw(const TChoose2Obj* item, Cbitmap* b, long x, long y, long width, long height, long flags,
                            long index);
bool PickerGridColorItemDraw(const TChoose2Obj* item, Cbitmap* b, long x, long y, long width, long height, long flags,
                             long index);

// The drop-down colour grid: 3 by 3 cells of 35 pixels, eight colour cells and, last, the cell of
// the complex colour picker.
inline constexpr long kColourGridCells = 9;
inline constexpr long kColourGridColours = kColourGridCells - 1;

// The grid whose cells the getter answers (from cells that FillColourGrid filled).
constexpr TChoose2GridContainer ColourGrid(TChoose2Getter cells) {
  return {{{Choose2Header(kChooseGridContainer, 0x1C68), nullptr},
           nullptr,
           kColourGridCells,
           cells,
           nullptr,
           nullptr,
           0,
           nullptr},
          0x23,
          0x23,
          3,
          3};
}

// Cell n of the first eight shows colour(n), the last opens the picker.
template <class Colour>
void FillColourGrid(TChoose2GridItem (&cells)[kColourGridCells], Colour colour) {
  for (long n = 0; n < kColourGridColours; ++n)
    cells[n] = {{Choose2Header(kChooseGridItem), &DefaultGridColorItem}, nullptr, 0, colour(n)};
  cells[kColourGridColours] = {{Choose2Header(kChooseGridItem), &PickerGridColorItem}, nullptr, 0, 0};
}
