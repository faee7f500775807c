// The colour grid of the equation list's colour cells: the item's colours in a 3 by 3 drop-down
// grid over the cell, and in the last cell the complex colour picker for any other colour. A grid
// choice is set as its index; a picked colour with bit 31 set.
#include <cstdint>

#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/choose2_obj.h"
#include "widgets/chooser/color_cells.h"
#include "widgets/eqlist/eq_list.h"
#include "widgets/picker/complex_color_picker.h"

namespace {

constexpr uint32_t kExplicitColour = 0x80000000u;

// The cells of the open grid (one grid is open at a time), and the cell they colour.
TChoose2GridItem cells[kColourGridCells];
struct TTarget {
  long entry = -1, item = -1;
  const TEQListItem *cell = nullptr;
} target;

const TChoose2Obj *Cell(CChoose2 *, long n) { return n >= 0 && n < kColourGridCells ? &cells[n] : nullptr; }

void PickerChose(unsigned colour, void *) {
  if (target.cell && target.cell->setChoice)
    target.cell->setChoice(target.entry, target.item, long(int32_t((colour & 0xFFFFFF) | kExplicitColour)));
  if (CEQList *list = dynamic_cast<CEQList *>(Desktop ? Desktop->keyTarget : nullptr)) list->flags |= Cwindow::kRepaint;
}

long GridEvent(CChoose2 *chooser, long event, void *param) {
  if (event != kChooseEvChoose) return event;
  const long n = static_cast<long>(reinterpret_cast<intptr_t>(param));
  CEQList *list = dynamic_cast<CEQList *>(chooser->GetPreviousWindow());
  chooser->CloseAll();
  if (!target.cell) return 0;
  if (n >= kColourGridColours) {
    const unsigned initial = target.cell->colourOf ? target.cell->colourOf(target.entry, target.item) : 0;
    new CComplexColorPicker(Desktop, PickerChose, nullptr, initial, nullptr);
    return 0;
  }
  if (target.cell->setChoice) target.cell->setChoice(target.entry, target.item, n);
  if (list) {
    list->CalcHeightsAndWidths();
    list->flags |= Cwindow::kRepaint;
  }
  return 0;
}

const TChoose2GridContainer kGrid = ColourGrid(Cell);

}  // namespace

CChoose2 *CEQList::ChooseColour(CEQList *list, long entry, long item) {
  const TEQListItem *cell = list ? list->Definition()->GetEqListItem(entry, item) : nullptr;
  if (!cell || !cell->choiceColours) return nullptr;
  target = {entry, item, cell};
  FillColourGrid(cells, [cell](long n) { return n < cell->choiceCount ? cell->choiceColours[n] : 0u; });
  const long current = cell->currentChoice ? cell->currentChoice(entry, item) : 0;
  return kGrid.NewOnDesktop(list->CellX(entry, item), list->CellBottom(entry, item), GridEvent,
                            current >= 0 && current < kColourGridCells ? current : kColourGridColours);
}
