// The text-format choosers of the rich-text editor: Format (font size, text colour, background
// colour, paragraph alignment), Style (bold, italic, underline, strike-through, superscript and
// subscript as check items) and Insert (an inline expression).
//
// Each handler reads the attributes of the editor (the window focused before the chooser opened,
// which must be a CEqw5FormatTarget) to pre-select or tick the current value, and applies a choice
// with a fresh attribute record and the one mask bit of the field chosen.
#pragma once

#include "eqw/tree.h"
#include "widgets/chooser/choose2_obj.h"

class CChoose2;
class Cbitmap;
class CEqw5FormatTarget;

namespace TextFormat {

// Mask bits of the attributes the choosers apply (the fields of CEqw5Tree::Attributes).
inline constexpr unsigned MaskParagraphAlignment = 0x200;
inline constexpr unsigned MaskFontSize = 0x400;
inline constexpr unsigned MaskBold = 0x1000;
inline constexpr unsigned MaskItalic = 0x2000;
inline constexpr unsigned MaskUnderline = 0x4000;
inline constexpr unsigned MaskStrikeThrough = 0x8000;
inline constexpr unsigned MaskTextColour = 0x10000;
inline constexpr unsigned MaskBackgroundColour = 0x20000;
inline constexpr unsigned MaskVerticalPosition = 0x40000;
// The flag word of a character's attributes without a font size.
inline constexpr unsigned kPlainTextFlags = 0x800;

// Cells of the colour grids: the theme's colour, the palette, the picker.
inline constexpr long kThemeCell = 0;
inline constexpr long kPaletteCells = 18;
inline constexpr long kPickerCell = 19;
inline constexpr long kColourCells = 20;
// The palette colours of cells 1 to 18 (0xRRGGBB).
extern const unsigned Palette[kPaletteCells];

// Font sizes: item n shows 10 + 2n and stands for font size index n + 1.
inline constexpr long kFontSizes = 7;

// The three menus, opened by the editor's Format, Style (with check marks) and Insert soft keys.
extern const TChoose2Container FormatMenu;
extern const TChoose2Container StyleMenu;
extern const TChoose2Container InsertMenu;

// Item records of the menus, built on demand.
const TChoose2Obj* GetFontObj(CChoose2* chooser, long n);
const TChoose2Obj* GetStyleObj(CChoose2* chooser, long n);
const TChoose2Obj* GetVAlignObj(CChoose2* chooser, long n);
const wchar_t* ChooseFontSizeItem(CChoose2* chooser, long n);
const wchar_t* GetStyleText(CChoose2* chooser, long n);

// The event slots of the menus (0 when the event was handled, else the event for the default).
long FontSizeHandler(CChoose2* chooser, const TChoose2Obj* obj, long event, void* param);
long FGColorHandler(CChoose2* chooser, const TChoose2Obj* obj, long event, void* param);
long BGColorHandler(CChoose2* chooser, const TChoose2Obj* obj, long event, void* param);
long VAlignHandler(CChoose2* chooser, const TChoose2Obj* obj, long event, void* param);
long FontStyleContHandler(CChoose2* chooser, const TChoose2Obj* obj, long event, void* param);
// The Insert chooser's own callback.
long InsertHandler(CChoose2* chooser, long event, void* param);

// The colour picker's choice for the editor window given as data.
void SetTextColorCB(unsigned colour, void* editor);
void SetBackgroundColorCB(unsigned colour, void* editor);

// Draws item n of the Style chooser: a check box, the hot key and the item's text in its style.
bool FontStyleDraw(const TChoose2Obj* item, Cbitmap* chooser, long x, long y, long width, long height, long flags,
                   long n);

// The editor a chooser of these menus works on: the window focused before the first chooser of
// its chain opened, when it edits rich text; null otherwise.
CEqw5FormatTarget* EditorOf(CChoose2* chooser);
// A fresh record to apply one field: no limits, the plain flag word, colours 0, every default flag
// set, normal vertical position.
CEqw5Tree::Attributes FreshAttributes();

}  // namespace TextFormat

// Cell n of a colour grid: the theme cell, a palette colour, or the picker cell.
const TChoose2Obj* GetColorGridObj(CChoose2* chooser, long n);
