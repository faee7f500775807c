// The palette grid: 20 cells of 35 pixels in 4 columns and 5 rows, cell 0 the automatic colour
// (no colour of its own: the owner's default), cells 1 to 18 the colours of the palette and cell
// 19 the complex colour picker for any other colour. The colour choosers and keys of graphing
// views and the colour grids of format menus share it, as a drop-down of its own or as a grid of
// a menu tree whose handler passes its choices on.
#pragma once

#include <cstdint>

#include "widgets/chooser/choose2_obj.h"

class CChoose2;

inline constexpr long kPaletteGridCells = 20;
inline constexpr long kPaletteColourCount = 18;
inline constexpr long kPaletteAutomaticCell = 0;
inline constexpr long kPalettePickerCell = kPaletteGridCells - 1;
static_assert(kPaletteColourCount == kPalettePickerCell - kPaletteAutomaticCell - 1, "the colours lie between");
// The colour word of the automatic cell: no colour chosen.
inline constexpr uint32_t kPaletteAutomatic = 0xFF000000;

// The colours of cells 1 to 18, as 0xRRGGBB.
extern const uint32_t PaletteGridColours[kPaletteColourCount];

// Cell n of the grid, as a container's getter (the picker cell for n beyond it).
const TChoose2Obj* PaletteGridCell(CChoose2* chooser, long n);

// The cell that shows a colour word: the automatic cell for a word with the top bit set (the
// automatic colour, or a negative "no single colour" summary), the cell of a palette colour, else
// the picker cell.
long PaletteGridCellOf(uint32_t colour);

// What a palette grid reports: the colour chosen, with the owner's data. The automatic cell
// reports kPaletteAutomatic; the picker reports the colour picked, and nothing when cancelled.
struct TPaletteGridChoice {
  void (*chosen)(unsigned colour, void* data);
  void* data;
};

// The choice of a cell of an open grid: closes the chooser's chain, then reports the automatic
// colour or the palette colour of cells 0 to 18, or opens the complex colour picker on the
// desktop (cell 19 and beyond) with the cross-hair on current.
void PaletteGridChoose(CChoose2* chooser, long cell, uint32_t current, const TPaletteGridChoice& choice);

// A grid of a menu tree: its title and the class whose event slot handles it (passing a choice
// on to PaletteGridChoose).
constexpr TChoose2GridContainer PaletteGrid(TStringID title, const TChoose2Callbacks* events) {
  return {{{Choose2Header(kChooseGridContainer, title), events},
           nullptr,
           kPaletteGridCells,
           PaletteGridCell,
           nullptr,
           nullptr,
           0,
           nullptr},
          35,
          35,
          5,
          4};
}

// Opens the grid as a drop-down at (x, y) of the desktop with the cell of current selected; a
// choice is carried out as PaletteGridChoose does. One grid is open at a time.
CChoose2* OpenPaletteGrid(long x, long y, uint32_t current, const TPaletteGridChoice& choice);
