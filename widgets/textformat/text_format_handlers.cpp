// The event slots of the text-format menus: pre-selection when a menu opens, and the choices.
#include <climits>
#include <cstdint>
#include <vector>

#include "eqw/edit/format_target.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"
#include "widgets/picker/complex_color_picker.h"
#include "widgets/textformat/text_format.h"

namespace TextFormat {

namespace {

using Character = CEqw5Tree::Attributes::Character;

// The style items of the Style menu: the flag-word bit each sets (0 for the vertical positions)
// and its mask.
struct TStyleItem {
  unsigned flag;
  int verticalPosition;  // the position a ticked item sets, 0 for the flag-word items
  unsigned mask;
};
constexpr TStyleItem kStyles[] = {
    {kTextBold, 0, MaskBold},           {kTextItalic, 0, MaskItalic},
    {kTextUnderline, 0, MaskUnderline}, {kTextStrike, 0, MaskStrikeThrough},
    {0, 1, MaskVerticalPosition},       {0, 2, MaskVerticalPosition},
};
constexpr long kStyleCount = long(sizeof(kStyles) / sizeof(kStyles[0]));

// The two colour grids: which field of a character they set.
struct TColourField {
  unsigned mask;
  bool Character::*useTheme;
  unsigned CTextOutFlags::*colour;
  CComplexColorPicker::TColourCB pickerChoice;
  unsigned (*themeColour)();
};
const TColourField kTextColour = {MaskTextColour, &Character::defaultColor, &CTextOutFlags::color, SetTextColorCB,
                                  GetColorFG};
const TColourField kBackground = {MaskBackgroundColour, &Character::defaultEraseColor, &CTextOutFlags::backgroundColor,
                                  SetBackgroundColorCB, GetColorBG};

long IndexOf(void* param) { return long(reinterpret_cast<intptr_t>(param)); }

void ApplyColour(CEqw5FormatTarget* editor, const TColourField& field, unsigned colour) {
  CEqw5Tree::Attributes a = FreshAttributes();
  a.character.textFlags.*field.colour = colour;
  a.character.*field.useTheme = false;
  editor->SetAttributes(a, field.mask);
}

void PickerChoice(const TColourField& field, unsigned colour, void* window) {
  if (auto* editor = dynamic_cast<CEqw5FormatTarget*>(static_cast<Cwindow*>(window)))
    ApplyColour(editor, field, colour);
}

// The cell of the current colour: the theme cell, the first palette cell of the colour, or the
// picker cell for any other colour.
template <const TColourField& Field>
long ColourCell(const CEqw5Tree::Attributes& a) {
  if (a.character.*Field.useTheme) return kThemeCell;
  for (long i = 0; i < kPaletteCells; ++i)
    if (Palette[i] == a.character.textFlags.*Field.colour) return i + 1;
  return kPickerCell;
}

template <const TColourField& Field>
void ChooseColour(CEqw5FormatTarget* editor, long n, Cwindow* window) {
  if (n >= kPickerCell) {
    const Character c = editor->GetAttributes().character;
    const unsigned initial = c.*Field.useTheme ? Field.themeColour() : c.textFlags.*Field.colour;
    new CComplexColorPicker(Desktop, Field.pickerChoice, window, initial, nullptr);
  } else if (n == kThemeCell) {
    // The theme's colour again, the other valid attributes set again unchanged.
    CEqw5Tree::AttributesWithSelection a = editor->GetAttributes();
    a.character.*Field.useTheme = true;
    editor->SetAttributes(a, a.mask);
  } else if (n > 0) {
    ApplyColour(editor, Field, Palette[n - 1]);
  }
}

long SizeItem(const CEqw5Tree::Attributes& a) {
  const Character& c = a.character;
  return (c.defaultFont ? CalcFontSizeIndex() : long(c.textFlags.flags & kTextFontMask)) - 1;
}

void ChooseSize(CEqw5FormatTarget* editor, long n, Cwindow*) {
  CEqw5Tree::Attributes a = FreshAttributes();
  a.character.textFlags.flags = unsigned(n + 1) | kPlainTextFlags;
  a.character.defaultFont = false;
  editor->SetAttributes(a, MaskFontSize);
}

long AlignmentItem(const CEqw5Tree::Attributes& a) { return a.paragraph.alignment; }

void ChooseAlignment(CEqw5FormatTarget* editor, long n, Cwindow*) {
  CEqw5Tree::Attributes a = FreshAttributes();
  a.paragraph.alignment = int(n);
  editor->SetAttributes(a, MaskParagraphAlignment);
}

// A Format submenu that picks one value: the item of the current value, and what choosing item n
// does for the editor (window is the editor's window).
struct TValueMenu {
  long (*current)(const CEqw5Tree::Attributes& a);
  void (*choose)(CEqw5FormatTarget* editor, long n, Cwindow* window);
};
const TValueMenu kSizeMenu = {SizeItem, ChooseSize};
const TValueMenu kTextColourMenu = {ColourCell<kTextColour>, ChooseColour<kTextColour>};
const TValueMenu kBackgroundMenu = {ColourCell<kBackground>, ChooseColour<kBackground>};
const TValueMenu kAlignmentMenu = {AlignmentItem, ChooseAlignment};

// The Format submenus: the value mark when opening, the current value selected once open, and the
// choice applied once the menus are closed.
long ValueMenuHandler(const TValueMenu& menu, CChoose2* chooser, long event, void* param) {
  CEqw5FormatTarget* editor = EditorOf(chooser);
  switch (event) {
    case kChooseEvOpening:
      chooser->options |= kChooseValueMark;
      return 0;
    case kChooseEvOpened:
      if (editor) chooser->SetSelectedAndPrev(menu.current(editor->GetAttributes()));
      return 0;
    case kChooseEvChoose: {
      const long n = IndexOf(param);
      Cwindow* window = chooser->GetTopChooseParent()->GetPreviousWindow();
      chooser->CloseAll();
      if (editor) menu.choose(editor, n, window);
      return 0;
    }
    default:
      return event;
  }
}

// The Style menu's ticks from the attributes at the editor's cursor or selection.
uint64_t Ticks(const Character& c) {
  uint64_t bits = 0;
  for (long i = 0; i < kStyleCount; ++i) {
    const TStyleItem& s = kStyles[i];
    if (s.flag ? (c.textFlags.flags & s.flag) != 0 : c.verticalPosition == s.verticalPosition) bits |= 1ull << i;
  }
  return bits;
}

}  // namespace

CEqw5FormatTarget* EditorOf(CChoose2* chooser) {
  return chooser ? dynamic_cast<CEqw5FormatTarget*>(chooser->GetTopChooseParent()->GetPreviousWindow()) : nullptr;
}

CEqw5Tree::Attributes FreshAttributes() {
  CEqw5Tree::Attributes a = CEqw5Tree::EmptyAttributesNoSelection;
  a.character.textFlags = {LONG_MAX, LONG_MAX, kPlainTextFlags, 0, 0};
  a.character.defaultFont = a.character.defaultColor = a.character.defaultEraseColor = true;
  a.character.verticalPosition = 0;
  return a;
}

long FontSizeHandler(CChoose2* chooser, const TChoose2Obj*, long event, void* param) {
  return ValueMenuHandler(kSizeMenu, chooser, event, param);
}

long FGColorHandler(CChoose2* chooser, const TChoose2Obj*, long event, void* param) {
  return ValueMenuHandler(kTextColourMenu, chooser, event, param);
}

long BGColorHandler(CChoose2* chooser, const TChoose2Obj*, long event, void* param) {
  return ValueMenuHandler(kBackgroundMenu, chooser, event, param);
}

long VAlignHandler(CChoose2* chooser, const TChoose2Obj*, long event, void* param) {
  return ValueMenuHandler(kAlignmentMenu, chooser, event, param);
}

void SetTextColorCB(unsigned colour, void* editor) { PickerChoice(kTextColour, colour, editor); }

void SetBackgroundColorCB(unsigned colour, void* editor) { PickerChoice(kBackground, colour, editor); }

long FontStyleContHandler(CChoose2* chooser, const TChoose2Obj*, long event, void* param) {
  if (event != kChooseEvOpened && event != kChooseEvChoose && event != kChooseEvToggleMark) return event;
  CEqw5FormatTarget* editor = EditorOf(chooser);
  // One bit per item; the chooser keeps them when it is opened with check marks.
  std::vector<uint64_t>& ticks = chooser->layout.marks;
  if (ticks.empty()) ticks.assign(1, 0);
  switch (event) {
    case kChooseEvOpened:
      if (editor) ticks[0] = Ticks(editor->GetAttributes().character);
      chooser->flags |= Cwindow::kRepaint;
      return 0;
    default: {
      const long n = IndexOf(param);
      if (n < 0 || n >= kStyleCount) return 0;
      ticks[0] ^= 1ull << n;
      chooser->flags |= Cwindow::kRepaint;
      if (!editor) return 0;
      const bool ticked = (ticks[0] >> n) & 1;
      const TStyleItem& s = kStyles[n];
      CEqw5Tree::Attributes a = FreshAttributes();
      if (ticked) a.character.textFlags.flags |= s.flag;
      a.character.verticalPosition = ticked ? s.verticalPosition : 0;
      editor->SetAttributes(a, s.mask);
      return 0;
    }
  }
}

long InsertHandler(CChoose2* chooser, long event, void* param) {
  if (event != kChooseEvChoose) return event;
  const long n = IndexOf(param);
  Cwindow* below = chooser->CloseAll();
  if (n == 0 && below) {
    // Two backticks: the editor's typing turns them into an inline expression at the cursor.
    wchar_t text[] = L"``";
    TTextEvent e{msgText, text, 0, 0, 0, 0, 0};
    below->TextEvent(&e);
  }
  return 0;
}

}  // namespace TextFormat
