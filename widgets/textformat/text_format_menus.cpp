// The static chooser trees of the text-format menus and their item records.
#include <iterator>

#include "widgets/chooser/choose2.h"
#include "widgets/chooser/color_cells.h"
#include "widgets/textformat/text_format.h"

namespace TextFormat {

// Holds the constant records the choosers read to show the Format, Style and Insert menus.
// FormatMenu lists four submenus, and each of these, like StyleMenu, names a handler in its
// callbacks record. Rows come from a fixed entry array or from a getter called with the row
// number. That number is also what the handlers receive as the choice, so the order of the tables
// here must agree with the arithmetic and tables in the handlers.
const unsigned Palette[kPaletteCells] = {0x000000, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x555555, 0xFF0000,
                                         0xFFA500, 0xFFFF00, 0xFFD700, 0x00FF00, 0x00FFFF, 0x0000FF,
                                         0xFF00FF, 0x800000, 0x808000, 0x008000, 0x008080, 0x0099D7};

namespace {

// String ids of the menus' titles and texts.
constexpr TStringID kFormatTitle = 0x3202;
constexpr TStringID kCentreText = 0x3203;
constexpr TStringID kLeftText = 0x3204;
constexpr TStringID kRightText = 0x3205;
constexpr TStringID kAlignTitle = 0x3206;
constexpr TStringID kFontTitle = 0x3207;
constexpr TStringID kStyleTitle = 0x3208;
constexpr TStringID kBackgroundTitle = 0x320C;
constexpr TStringID kTextColourTitle = 0x320D;
constexpr TStringID kInsertTitle = 0x61C;
constexpr TStringID kInlineExpressionText = 0x4C;
// The geometry of both colour grids: 35 by 35 pixel cells, 5 rows shown, 4 columns.
constexpr uint8_t kCellSize = 0x23, kGridRows = 5, kGridColumns = 4;
// The 20 cells are the theme cell, 18 palette cells and the picker cell. Adding a colour means
// changing the grid shape along with the palette.
static_assert(kGridRows * kGridColumns == kColourCells, "the colour grids show every cell");

// Row n stands for font number n + 1: choosing "12" at row 1 makes ChooseSize store 2, and
// SizeItem subtracts 1 to select the row again. Reordering the texts would make the labels
// disagree with the sizes applied.
const wchar_t* const kFontSizeTexts[kFontSizes] = {L"10", L"12", L"14", L"16", L"18", L"20", L"22"};
// Same order as kStyles in the handlers, since row i is bit i of the tick word. The last two set
// vertical positions 1 and 2 instead of a flag bit.
const wchar_t* const kStyleTexts[] = {L"B", L"I", L"U", L"ABC", L"A\u00B2", L"A\u2082"};

// One record serves every size row, because the text is fetched by row number through
// ChooseFontSizeItem.
const TChoose2Item kFontItem = {{Choose2Header(kChooseItem), nullptr}, ChooseFontSizeItem, 0, nullptr};

const TChoose2Callbacks kStyleItemClass = {nullptr, FontStyleDraw, nullptr, nullptr, nullptr};
const TChoose2Item kStyleItem = {{Choose2Header(kChooseItem), &kStyleItemClass}, GetStyleText, 0, nullptr};

// The row number is stored unchanged as the paragraph's alignment, so left, centre and right must
// stay 0, 1 and 2. The string ids run in a different order and cannot be used for sorting.
const TChoose2Obj kAlignItems[] = {{Choose2Header(kChooseTextOnly, kLeftText), nullptr},
                                   {Choose2Header(kChooseTextOnly, kCentreText), nullptr},
                                   {Choose2Header(kChooseTextOnly, kRightText), nullptr}};

// Cells of the colour grids; the theme and picker cells carry no colour.
constexpr TChoose2GridItem ColourCell(const TChoose2Callbacks* cls, uint32_t colour) {
  return {{Choose2Header(kChooseGridItem), cls}, nullptr, 0, colour};
}
// Cell n shows Palette[n - 1], the same shift ChooseColour uses: cell 6 shows Palette[5],
// 0xFF0000. Palette is defined earlier in this file, so its values are set before they are copied
// here.
const TChoose2GridItem kCells[kColourCells] = {
    ColourCell(&UndefinedColorItem, 0),
    ColourCell(&DefaultGridColorItem, Palette[0]),
    ColourCell(&DefaultGridColorItem, Palette[1]),
    ColourCell(&DefaultGridColorItem, Palette[2]),
    ColourCell(&DefaultGridColorItem, Palette[3]),
    ColourCell(&DefaultGridColorItem, Palette[4]),
    ColourCell(&DefaultGridColorItem, Palette[5]),
    ColourCell(&DefaultGridColorItem, Palette[6]),
    ColourCell(&DefaultGridColorItem, Palette[7]),
    ColourCell(&DefaultGridColorItem, Palette[8]),
    ColourCell(&DefaultGridColorItem, Palette[9]),
    ColourCell(&DefaultGridColorItem, Palette[10]),
    ColourCell(&DefaultGridColorItem, Palette[11]),
    ColourCell(&DefaultGridColorItem, Palette[12]),
    ColourCell(&DefaultGridColorItem, Palette[13]),
    ColourCell(&DefaultGridColorItem, Palette[14]),
    ColourCell(&DefaultGridColorItem, Palette[15]),
    ColourCell(&DefaultGridColorItem, Palette[16]),
    ColourCell(&DefaultGridColorItem, Palette[17]),
    ColourCell(&PickerGridColorItem, 0),
};

// In each of these records the fourth slot holds the menu's event handler; the null slots supply
// nothing.
const TChoose2Callbacks kFontMenuClass = {nullptr, nullptr, nullptr, FontSizeHandler, nullptr};
const TChoose2Callbacks kFGMenuClass = {nullptr, nullptr, nullptr, FGColorHandler, nullptr};
const TChoose2Callbacks kBGMenuClass = {nullptr, nullptr, nullptr, BGColorHandler, nullptr};
const TChoose2Callbacks kAlignMenuClass = {nullptr, nullptr, nullptr, VAlignHandler, nullptr};
const TChoose2Callbacks kStyleMenuClass = {nullptr, nullptr, nullptr, FontStyleContHandler, nullptr};

// A list menu: its title, its event slot, and its entries from a static array or a getter.
constexpr TChoose2Container ListMenu(TStringID title, const TChoose2Callbacks* cls, long count,
                                     const TChoose2Obj* const* entries, TChoose2Getter getter,
                                     TChoose2Kind kind = kChooseContainer) {
  // Callers pass either entries or a getter and leave the other null; count is needed in both
  // cases.
  return {{Choose2Header(kind, title), cls}, entries, count, getter, nullptr, nullptr, 0, nullptr};
}
// A colour grid of every cell, with its title and event slot.
constexpr TChoose2GridContainer ColourGrid(TStringID title, const TChoose2Callbacks* cls) {
  return {ListMenu(title, cls, kColourCells, nullptr, GetColorGridObj, kChooseGridContainer), kCellSize, kCellSize,
          kGridRows, kGridColumns};
}

const TChoose2Container kFontMenu = ListMenu(kFontTitle, &kFontMenuClass, kFontSizes, nullptr, GetFontObj);
const TChoose2GridContainer kTextColourMenu = ColourGrid(kTextColourTitle, &kFGMenuClass);
const TChoose2GridContainer kBackgroundMenu = ColourGrid(kBackgroundTitle, &kBGMenuClass);
const TChoose2Container kAlignMenu =
    ListMenu(kAlignTitle, &kAlignMenuClass, long(std::size(kAlignItems)), nullptr, GetVAlignObj);

const TChoose2Obj* const kFormatEntries[] = {&kFontMenu, &kTextColourMenu, &kBackgroundMenu, &kAlignMenu};
const TChoose2Obj kInlineExpressionItem = {Choose2Header(kChooseTextOnly, kInlineExpressionText), nullptr};
// InsertHandler acts on row 0 only, so the inline expression must stay first.
const TChoose2Obj* const kInsertEntries[] = {&kInlineExpressionItem};

}  // namespace

const TChoose2Container FormatMenu =
    ListMenu(kFormatTitle, nullptr, long(std::size(kFormatEntries)), kFormatEntries, nullptr);
// The count follows kStyleTexts, while the handler ignores rows beyond its own kStyles, so a new
// style needs an entry in both.
const TChoose2Container StyleMenu =
    ListMenu(kStyleTitle, &kStyleMenuClass, long(std::size(kStyleTexts)), nullptr, GetStyleObj);
const TChoose2Container InsertMenu =
    ListMenu(kInsertTitle, nullptr, long(std::size(kInsertEntries)), kInsertEntries, nullptr);

const TChoose2Obj* GetFontObj(CChoose2*, long) { return &kFontItem; }
const TChoose2Obj* GetStyleObj(CChoose2*, long) { return &kStyleItem; }
// Unlike the font and style getters, which ignore the row number, each alignment row has its own
// record, so a row out of range gives null.
const TChoose2Obj* GetVAlignObj(CChoose2*, long n) {
  return n >= 0 && n < long(std::size(kAlignItems)) ? &kAlignItems[n] : nullptr;
}

// A row out of range gives an empty text, not null.
const wchar_t* ChooseFontSizeItem(CChoose2*, long n) { return n >= 0 && n < kFontSizes ? kFontSizeTexts[n] : L""; }

const wchar_t* GetStyleText(CChoose2*, long n) {
  return n >= 0 && n < long(std::size(kStyleTexts)) ? kStyleTexts[n] : L"";
}

}  // namespace TextFormat

// A negative row gives null, and any row from kPickerCell up gives the picker cell, matching
// ChooseColour, which opens the picker for the same range.
const TChoose2Obj* GetColorGridObj(CChoose2*, long n) {
  if (n < 0) return nullptr;
  return &TextFormat::kCells[n < TextFormat::kPickerCell ? n : TextFormat::kPickerCell];
}
