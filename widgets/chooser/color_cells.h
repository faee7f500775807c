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
