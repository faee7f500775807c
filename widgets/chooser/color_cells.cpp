// Drawing of the colour cells of a grid.
#include "widgets/chooser/color_cells.h"

#include "ui/gfx/theme.h"
#include "widgets/chooser/choose2.h"
#include "widgets/draw_util.h"
#include "widgets/widget_images.h"

namespace {

constexpr unsigned kWhite = 0x00FFFFFF;
constexpr unsigned kBlack = 0x00000000;

// The line ends are inclusive, hence the -1: a width of 35 at x = 10 covers columns 10 to 44.
void Outline(Cbitmap* b, long x, long y, long width, long height, unsigned colour) {
  WHLine(b, x, x + width - 1, y, colour);
  WHLine(b, x, x + width - 1, y + height - 1, colour);
  WVLine(b, x, y, y + height - 1, colour);
  WVLine(b, x + width - 1, y, y + height - 1, colour);
}

// The two frames round a cell: its outline and the one a pixel inside it.
void DoubleFrame(Cbitmap* b, long x, long y, long width, long height, unsigned colour) {
  Outline(b, x, y, width, height, colour);
  Outline(b, x + 1, y + 1, width - 2, height - 2, colour);
}

bool Selected(long flags) { return (flags & kChooseDrawSelected) != 0; }

}  // namespace

// In a 35-pixel cell the swatch is 31 pixels wide, leaving a margin of 2. Selection fills that
// margin with the two black frames and puts a white ring on the swatch's own edge, so the frames
// stay visible round a dark colour. An item that is not a grid item shows black.
bool DefaultColorDraw(const TChoose2Obj* item, Cbitmap* b, long x, long y, long width, long height, long flags, long) {
  WFill(b, x, y, width, height, GetColorBG());
  const unsigned colour = item->Kind() == kChooseGridItem ? static_cast<const TChoose2GridItem*>(item)->colour : kBlack;
  WFill(b, x + 2, y + 2, width - 4, height - 4, colour);
  if (Selected(flags)) {
    Outline(b, x + 2, y + 2, width - 4, height - 4, kWhite);
    DoubleFrame(b, x, y, width, height, kBlack);
  }
  return true;
}

bool UndefinedColorItemDraw(const TChoose2Obj*, Cbitmap* b, long x, long y, long width, long height, long flags, long) {
  const unsigned fg = GetColorFG(), bg = GetColorBG();
  WFill(b, x, y, width, height, bg);
  Outline(b, x + 2, y + 2, width - 4, height - 4, Selected(flags) ? kWhite : bg);
  // The hatching takes two passes that meet on the diagonal of a square cell. At 35 pixels, i runs
  // from 0 to 26: this pass ends with the line from (x+30, y+3) to (x+3, y+30), and the next
  // starts at (x+31, y+4).
  for (long i = 0; i < width - 7; i += 2) b->Line(x + 4 + i, y + 3, 0, x + 3, y + 4 + i, 0, fg, fg, nullptr);
  for (long i = 0; i < height - 7; i += 2)
    b->Line(x + width - 4, y + 4 + i, 0, x + 4 + i, y + height - 4, 0, fg, fg, nullptr);
  DoubleFrame(b, x, y, width, height, Selected(flags) ? fg : bg);
  return true;
}

bool PickerGridColorItemDraw(const TChoose2Obj* item, Cbitmap* b, long x, long y, long width, long height, long flags,
                             long index) {
  // The thumbnail is for cells painted straight into a chooser window. On another bitmap the cell
  // falls back to a swatch of its stored colour.
  if (!dynamic_cast<CChoose2*>(b)) return DefaultColorDraw(item, b, x, y, width, height, flags, index);
  // The interior is not filled here, so the thumbnail has to cover what lies inside this ring.
  Outline(b, x + 2, y + 2, width - 4, height - 4, GetColorBG());
  long left = x + 3, right = x + 3 + ComplexColorThumbnail.width, top = y + 3,
       bottom = y + 3 + ComplexColorThumbnail.height;
  b->BlitIn2(left, right, top, bottom, &ComplexColorThumbnail);
  DoubleFrame(b, x, y, width, height, Selected(flags) ? GetColorFG() : GetColorBG());
  return true;
}

const TChoose2Callbacks DefaultGridColorItem = {nullptr, DefaultColorDraw, nullptr, nullptr, nullptr};
const TChoose2Callbacks UndefinedColorItem = {nullptr, UndefinedColorItemDraw, nullptr, nullptr, nullptr};
const TChoose2Callbacks PickerGridColorItem = {nullptr, PickerGridColorItemDraw, nullptr, nullptr, nullptr};
