// The cells of the palette grid and what choosing one does.
#include "widgets/chooser/palette_grid.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/color_cells.h"
#include "widgets/picker/complex_color_picker.h"

// The order is part of the cell numbering: entry i is shown by cell i + 1, both when the cells are
// built and when a colour is looked up.
const uint32_t PaletteGridColours[kPaletteColourCount] = {0x000000, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x555555, 0xFF0000,
                                                          0xFFA500, 0xFFFF00, 0xFFD700, 0x00FF00, 0x00FFFF, 0x0000FF,
                                                          0xFF00FF, 0x800000, 0x808000, 0x008000, 0x008080, 0x000080};

namespace {

constexpr TChoose2GridItem Cell(const TChoose2Callbacks* cls, uint32_t colour) {
  return {{Choose2Header(kChooseGridItem), cls}, nullptr, 0, colour};
}

// The index pack expands to one cell per palette colour between the two special cells: 1 + 18 + 1
// = 20.
template <size_t... I>
constexpr auto MakeCells(std::index_sequence<I...>) {
  return std::array<TChoose2GridItem, kPaletteGridCells>{Cell(&UndefinedColorItem, kPaletteAutomatic),
                                                         Cell(&DefaultGridColorItem, PaletteGridColours[I])...,
                                                         Cell(&PickerGridColorItem, kPaletteAutomatic)};
}
const std::array<TChoose2GridItem, kPaletteGridCells> kCells =
    MakeCells(std::make_index_sequence<size_t(kPaletteColourCount)>());

// No event class is needed, since DropDownEvent is passed when the grid opens.
const TChoose2GridContainer kDropDown = PaletteGrid(0, nullptr);

// The drop-down grid that is open.
struct TOpenGrid {
  // A single shared record: opening another grid overwrites it.
  TPaletteGridChoice choice;
  uint32_t current;
} openGrid{};

long DropDownEvent(CChoose2* chooser, long event, void* param) {
  if (event != kChooseEvChoose) return event;
  PaletteGridChoose(chooser, long(reinterpret_cast<intptr_t>(param)), openGrid.current, openGrid.choice);
  return 0;
}

}  // namespace

// A negative index has no cell; 25, for example, is clamped to 19.
const TChoose2Obj* PaletteGridCell(CChoose2*, long n) {
  if (n < 0) return nullptr;
  return &kCells[size_t(std::min(n, kPalettePickerCell))];
}

long PaletteGridCellOf(uint32_t colour) {
  // This test comes first because the automatic word is not in the palette and would otherwise
  // land on the picker cell.
  if (colour & 0x80000000u) return kPaletteAutomaticCell;
  // The whole word must match: 0xFFA500 is entry 6 and gives cell 7, while 0x123456 is not found
  // and gives cell 19.
  const uint32_t* at = std::find(std::begin(PaletteGridColours), std::end(PaletteGridColours), colour);
  return at != std::end(PaletteGridColours) ? long(at - PaletteGridColours) + 1 : kPalettePickerCell;
}

void PaletteGridChoose(CChoose2* chooser, long cell, uint32_t current, const TPaletteGridChoice& choice) {
  // A negative cell is no choice, and the chain stays open.
  if (cell < 0) return;
  // The choice outlives the chain it came from.
  const TPaletteGridChoice report = choice;
  if (chooser != nullptr) chooser->CloseAll();
  // The picker cell must branch off before the report below, because its stored colour is the
  // automatic word and would be reported as that choice.
  if (cell >= kPalettePickerCell) {
    if (Desktop != nullptr && report.chosen != nullptr)
      new CComplexColorPicker(Desktop, report.chosen, report.data, current, nullptr);
    return;
  }
  if (report.chosen != nullptr) report.chosen(kCells[size_t(cell)].colour, report.data);
}

CChoose2* OpenPaletteGrid(long x, long y, uint32_t current, const TPaletteGridChoice& choice) {
  if (Desktop == nullptr) return nullptr;
  // The record is filled before the chooser exists, so its events find the right choice.
  openGrid = {choice, current};
  return kDropDown.NewOnDesktop(x, y, DropDownEvent, PaletteGridCellOf(current));
}
