// The Format menu's chooser tree and its one callback: a table row for every parameter chooser
// maps its items to the values it stores and its first item to the selection's summary; the
// colour grids open the colour picker from their last cell; the Name and size items open their
// dialogs.
#include <cstdint>
#include <iterator>
#include <string>

#include "apps/spreadsheet/sheet_format.h"
#include "apps/spreadsheet/sheet_view.h"
#include "runtime/resfile.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/choose2_obj.h"
#include "widgets/chooser/choose2_place.h"
#include "widgets/chooser/color_cells.h"
#include "widgets/dialog/dialog.h"
#include "widgets/picker/complex_color_picker.h"

namespace spreadsheet {

namespace {

constexpr TStringID FormatTitleId = 12802, UnspecifiedId = 3162;
constexpr TStringID NameTitleId = 5656, NameLabelId = 5655, WidthTitleId = 5667, WidthLabelId = 5666,
                    HeightTitleId = 5669, HeightLabelId = 5668;

// The context of the Format menu (or its dialog) open over the grid; an empty one without a grid.
TFormatContext Context() {
  // The summary is taken once, in OpenFormat, and returned here as a copy: a change to it must go
  // through menus->format. Dialogs and the picker read it after the menu has closed, so they act
  // on the selection the menu was opened for.
  const TGridMenus *menus = GridMenus();
  return menus != nullptr ? menus->format : TFormatContext{};
}

// Item i of a colour grid shows entry i - 1, as item 0 is the unspecified swatch. With 18 entries
// the picker is item 19 and the grid holds 20 items; both numbers follow the table's length.
const uint32_t ColourTable[] = {0x000000, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x555555, 0xFF0000,
                                0xFFA500, 0xFFFF00, 0xFFD700, 0x00FF00, 0x00FFFF, 0x0000FF,
                                0xFF00FF, 0x800000, 0x808000, 0x008000, 0x008080, 0x000080};
constexpr long ColourCount = long(std::size(ColourTable));
constexpr long PickerItem = ColourCount + 1;

// ---- Items ----------------------------------------------------------------------------------------

constexpr TChoose2Obj Text(TStringID id) { return {Choose2Header(kChooseTextOnly, id), nullptr}; }
constexpr TChoose2Container Menu(TStringID title, const TChoose2Obj *const *entries, long count,
                                 TChoose2Getter getter = nullptr, TChoose2Counter counter = nullptr,
                                 TChoose2TextCB text = nullptr) {
  return {{Choose2Header(kChooseContainer, title), nullptr}, entries, count, getter, counter, text, 0, nullptr};
}

const TChoose2Obj Unspecified = Text(UnspecifiedId);
// The order is what gets stored: NumberFormats[k] stands at item k + 1, which stores k, so moving
// an entry changes the value its label sets.
const TChoose2Obj NumberFormats[] = {Text(3081), Text(3082), Text(3083), Text(3084), Text(3086), Text(3085)};
const TChoose2Obj Yes = Text(5659), No = Text(5660);

// Digits: the unspecified item, then 0 to 11.
const wchar_t *DigitText(CChoose2 *, long index) {
  // The string is static so that the returned pointer outlives the call; the next call overwrites
  // it. Index 1 gives "0" and index 12 gives "11".
  static std::wstring text;
  text = std::to_wstring(index - 1);
  return text.c_str();
}
const TChoose2Item DigitItem = {{Choose2Header(kChooseItem), nullptr}, DigitText, 0, nullptr};
const TChoose2Obj *DigitObj(CChoose2 *, long index) {
  if (index == 0) return &Unspecified;
  return index > 0 && index <= 12 ? &DigitItem : nullptr;
}
const TChoose2Container DigitsMenu = Menu(5697, nullptr, 13, DigitObj);

// Number formats: the unspecified item, six formats, and the digits for a set format.
const TChoose2Obj *GetSpreadheetNumObj(CChoose2 *, long index) {
  if (index == 0) return &Unspecified;
  if (index >= 1 && index <= 6) return &NumberFormats[index - 1];
  return index == 7 ? &DigitsMenu : nullptr;
}
// The digits item appears for formats above 0. Read as int8_t, the summary's markers 253 to 255
// are negative, so an unset, missing or mixed format hides it and leaves seven items.
long GetSpreadheetNumSize(CChoose2 *, const TChoose2Obj *) { return int8_t(Context().numberFormat) > 0 ? 8 : 7; }
const TChoose2Container NumberMenu = Menu(3075, nullptr, 0, GetSpreadheetNumObj, GetSpreadheetNumSize);

// Fonts: the unspecified item, then the sizes 10 to 22.
const wchar_t *FontItemText(CChoose2 *, long index) {
  static std::wstring text;
  // GetSpreadheetFontObj returns FontItem for index 0 too, so the unspecified label has to be
  // produced here. A null string is replaced because std::wstring cannot be assigned one.
  if (index == 0) {
    const wchar_t *u = CResourceFile::StringFromID(UnspecifiedId, 0);
    text = u != nullptr ? u : L"";
  } else {
    // Index 1 gives 10 and index 7 gives 22; the value stored is one less than the index, and
    // drawing adds the one back.
    text = std::to_wstring(8 + 2 * index);
  }
  return text.c_str();
}
const TChoose2Item FontItem = {{Choose2Header(kChooseItem), nullptr}, FontItemText, 0, nullptr};
const TChoose2Obj *GetSpreadheetFontObj(CChoose2 *, long index) {
  return index >= 0 && index < 8 ? &FontItem : nullptr;
}
const TChoose2Container FontMenu = Menu(12807, nullptr, 8, GetSpreadheetFontObj);

// Colour grids: the unspecified swatch, the table, the picker.
constexpr TChoose2GridItem Swatch(const TChoose2Callbacks *cls, uint32_t colour) {
  return {{Choose2Header(kChooseGridItem), cls}, nullptr, 0, colour};
}
const TChoose2Obj *GetColorGridItem(CChoose2 *, long index) {
  // The swatch is built on demand in a single slot of the grid's menus, so a returned item holds
  // until the next call: asking for item 6 and then item 7 leaves both pointers on 0xFFA500.
  TGridMenus *menus = GridMenus();
  if (index < 0 || index > PickerItem || menus == nullptr) return nullptr;
  if (index == 0)
    menus->swatch = Swatch(&UndefinedColorItem, 0);
  else if (index <= ColourCount)
    menus->swatch = Swatch(&DefaultGridColorItem, ColourTable[index - 1]);
  else
    menus->swatch = Swatch(&PickerGridColorItem, 0);
  return &menus->swatch;
}
constexpr TChoose2GridContainer ColourMenu(TStringID title) {
  return {{{Choose2Header(kChooseGridContainer, title), nullptr},
           nullptr,
           PickerItem + 1,
           GetColorGridItem,
           nullptr,
           nullptr,
           0,
           nullptr},
          0x23,
          0x23,
          5,
          4};
}
const TChoose2GridContainer TextColourMenu = ColourMenu(9227);
const TChoose2GridContainer FillColourMenu = ColourMenu(9228);

// Alignments and strings shown raw, with the unspecified item (cells) or without (the sheet).
const TChoose2Obj HLeft = Text(5664), HCentre = Text(5662), HRight = Text(5665);
const TChoose2Obj VTop = Text(5661), VMiddle = Text(5662), VBottom = Text(5663);
// The position gives the value: left at item 1 stores 0, which the record keeps as field 1. The
// sheet's menus start one entry later, where left is item 0, hence Minus1 for the former and Same
// for the latter in ParamChoosers.
const TChoose2Obj *const HAlignItems[] = {&Unspecified, &HLeft, &HCentre, &HRight};
const TChoose2Obj *const VAlignItems[] = {&Unspecified, &VTop, &VMiddle, &VBottom};
// Yes stores 0 and No stores 1, kept as fields 1 and 2. ShownAsTree looks for textbook field 1 and
// CellValueText for raw field 2, so the order of these entries matters.
const TChoose2Obj *const YesNoItems[] = {&Unspecified, &Yes, &No};
const TChoose2Container HAlignMenu = Menu(5658, HAlignItems, 4), HAlignSheetMenu = Menu(5658, HAlignItems + 1, 3);
const TChoose2Container VAlignMenu = Menu(5657, VAlignItems, 4), VAlignSheetMenu = Menu(5657, VAlignItems + 1, 3);
const TChoose2Container RawMenu = Menu(5654, YesNoItems, 3), RawSheetMenu = Menu(5654, YesNoItems + 1, 2);
const TChoose2Container TextbookMenu = Menu(3199, YesNoItems, 3);
const TChoose2Container CacheMenu = Menu(5698, YesNoItems + 1, 2);

const TChoose2Item NameItem = {{Choose2Header(kChooseItem, NameTitleId), nullptr}, nullptr, 0, nullptr};
const TChoose2Item WidthItem = {{Choose2Header(kChooseItem, WidthTitleId), nullptr}, nullptr, 0, nullptr};
const TChoose2Item HeightItem = {{Choose2Header(kChooseItem, HeightTitleId), nullptr}, nullptr, 0, nullptr};

bool WholeSheet() { return Context().kind == SelectionSheet; }

// The menu's entries in order, each with whether the selection shows it.
struct TFormatEntry {
  const TChoose2Obj *sheetItem;  // shown for the whole sheet (null: the same as item)
  const TChoose2Obj *item;
  bool (*shown)();
};
// The whole sheet has both FormatWholeColumns and FormatWholeRows but not FormatSingle, so it
// offers width, height and cache but no name: 11 entries. One cell offers 9, one column 10.
const TFormatEntry FormatEntries[] = {
    {nullptr, &NameItem, [] { return (Context().flags & FormatSingle) != 0; }},
    {nullptr, &NumberMenu, [] { return true; }},
    {nullptr, &FontMenu, [] { return true; }},
    {nullptr, &TextColourMenu, [] { return true; }},
    {nullptr, &FillColourMenu, [] { return true; }},
    {&HAlignSheetMenu, &HAlignMenu, [] { return true; }},
    {&VAlignSheetMenu, &VAlignMenu, [] { return true; }},
    {nullptr, &WidthItem, [] { return (Context().flags & FormatWholeColumns) != 0; }},
    {nullptr, &HeightItem, [] { return (Context().flags & FormatWholeRows) != 0; }},
    {&RawSheetMenu, &RawMenu, [] { return true; }},
    {nullptr, &TextbookMenu, [] { return true; }},
    {nullptr, &CacheMenu, WholeSheet},
};

const TChoose2Obj *GetSpreadheetFormatObjs(CChoose2 *, long index) {
  for (const TFormatEntry &e : FormatEntries) {
    if (!e.shown()) continue;
    // index falls at shown entries only, so it counts what the menu displays: for one cell, index
    // 7 passes over the hidden width and height items and reaches RawMenu.
    if (index-- == 0) return WholeSheet() && e.sheetItem != nullptr ? e.sheetItem : e.item;
  }
  return nullptr;
}
long GetSpreadsheetFormatCount(CChoose2 *, const TChoose2Obj *) {
  long n = 0;
  // Uses the same shown tests as the getter; the two must agree, or the count would not match the
  // items the getter can return.
  for (const TFormatEntry &e : FormatEntries) n += e.shown() ? 1 : 0;
  return n;
}
const TChoose2Container FormatMenu =
    Menu(FormatTitleId, nullptr, 0, GetSpreadheetFormatObjs, GetSpreadsheetFormatCount);

// ---- Parameter choosers -----------------------------------------------------------------------------

// A stored two-bit field of the summary as an item: with the unspecified item the field itself,
// without it the field minus one.
long FieldItem(uint8_t field, bool unspecifiedShown) {
  // Field 2, centre, is item 2 with the unspecified item and item 1 without it. An unset field 0
  // has no item of its own in the shorter menu and opens it on the first one.
  return unspecifiedShown || field < 1 ? long(field) : long(field) - 1;
}
long ColourItem(int64_t colour) {
  // Mixed and missing colours are negative and open the grid on the unspecified swatch. 0xFF0000
  // is entry 5 and so item 6; a colour outside the table opens on the picker's item.
  if (colour < 0 || uint32_t(colour) == ColorUnset) return 0;
  for (long i = 0; i < ColourCount; ++i)
    if (ColourTable[i] == uint32_t(colour)) return i + 1;
  return PickerItem;
}

// A parameter chooser: the parameter it sets, the value of an item (NotTaken for an item that
// sets nothing) and the item the chooser opens on.
constexpr long NotTaken = -1000;
struct TParamChooser {
  const TChoose2Obj *menu;
  long param;
  long (*value)(long item);
  long (*initial)();
};
long Minus1(long item) { return item - 1; }
long Same(long item) { return item; }
// Number format items 0 to 6 store -1 to 5; item 7, the digits menu, stores nothing. The initial
// functions go the other way: a stored 3 gives item 4, and 255, read as -1, gives item 0. Textbook
// display has one menu for cells and sheet alike, with the unspecified item in both.
const TParamChooser ParamChoosers[] = {
    {&NumberMenu, ParamNumberFormat, [](long i) { return i <= 6 ? i - 1 : NotTaken; },
     [] { return long(int8_t(Context().numberFormat)) + 1; }},
    {&DigitsMenu, ParamDigits, Minus1, [] { return int8_t(Context().digits) < 0 ? 0L : long(Context().digits) + 1; }},
    {&FontMenu, ParamFont, Minus1, [] { return long(int8_t(Context().font)) + 1; }},
    {&TextColourMenu, ParamTextColor, [](long i) { return i == 0 ? long(ColorUnset) : long(ColourTable[i - 1]); },
     [] { return ColourItem(Context().text); }},
    {&FillColourMenu, ParamFillColor, [](long i) { return i == 0 ? long(ColorUnset) : long(ColourTable[i - 1]); },
     [] { return ColourItem(Context().fill); }},
    {&HAlignMenu, ParamHAlign, Minus1, [] { return FieldItem(Context().hAlign, true); }},
    {&HAlignSheetMenu, ParamHAlign, Same, [] { return FieldItem(Context().hAlign, false); }},
    {&VAlignMenu, ParamVAlign, Minus1, [] { return FieldItem(Context().vAlign, true); }},
    {&VAlignSheetMenu, ParamVAlign, Same, [] { return FieldItem(Context().vAlign, false); }},
    {&RawMenu, ParamRawStrings, Minus1, [] { return FieldItem(Context().raw, true); }},
    {&RawSheetMenu, ParamRawStrings, Same, [] { return FieldItem(Context().raw, false); }},
    {&TextbookMenu, ParamTextbook, Minus1, [] { return long(Context().textbook); }},
};

const TParamChooser *ChooserOf(const CChoose2 *chooser) {
  for (const TParamChooser &p : ParamChoosers)
    if (p.menu == chooser->root) return &p;
  return nullptr;
}

void Repaint() {
  if (Desktop != nullptr) Cwindow::RepaintClanOf(Desktop);
}

void PickedColour(long param, unsigned colour) {
  // The mask keeps the colour in the table's form, 0xRRGGBB, and the value from being negative,
  // which ApplyFormat would take for unspecified.
  ApplyFormat(Context(), param, long(colour & 0xFFFFFF));
  Repaint();
}
void ApplyPickedTextColor(unsigned colour, void *) { PickedColour(ParamTextColor, colour); }
void ApplyPickedFillColor(unsigned colour, void *) { PickedColour(ParamFillColor, colour); }

void OpenPicker(long param) {
  const int64_t current = param == ParamTextColor ? Context().text : Context().fill;
  // A mixed or missing colour is a negative marker and must not reach the picker as a colour.
  const unsigned initial = current < 0 ? ColorUnset : unsigned(current);
  if (Desktop == nullptr) return;
  auto *picker = new CComplexColorPicker(Desktop, param == ParamTextColor ? ApplyPickedTextColor : ApplyPickedFillColor,
                                         nullptr, initial, nullptr);
  // The picker takes no typed text: the typing menus stay shut over it.
  picker->flags |= Cwindow::kTakesNoText;
}

// ---- Dialogs -------------------------------------------------------------------------------------

const wchar_t *NameInitialText(long) {
  TGridMenus *menus = GridMenus();
  if (menus == nullptr) return L"";
  const TFormatContext &c = menus->format;
  const TSpreadsheet::TCell *cell = c.sheet == nullptr       ? nullptr
                                    : c.r1 == 0 && c.c1 == 0 ? &c.sheet->Sheet
                                                             : c.sheet->find(c.r1, c.c1);
  // The text is kept in the grid's menus because a pointer to it is returned; the size dialogs use
  // the same string.
  menus->dialogText = cell != nullptr ? cell->Name : L"";
  return menus->dialogText.c_str();
}
const wchar_t *SizeInitialText(long) {
  TGridMenus *menus = GridMenus();
  if (menus == nullptr) return L"";
  const TFormatContext &c = menus->format;
  // A row or column without a record starts at -1, which ApplySize takes back as unset without
  // making a record.
  long size = -1;
  const bool heights = (c.flags & FormatRowHeights) != 0;
  if (c.sheet != nullptr) {
    if (c.r1 == 0 && c.c1 == 0) {
      size = c.sheet->ColWidth[heights ? 1 : 0];
    } else if (const TSpreadsheet::TCell *cell = c.sheet->find(c.r1, c.c1)) {
      size = cell->size;
    }
  }
  menus->dialogText = std::to_wstring(size);
  return menus->dialogText.c_str();
}

// There is one function per Apply, as a dialog's exit is a plain pointer that carries no data.
// Cancelling returns true with nothing applied; a refusal sets the error and returns false without
// a repaint.
template <bool (*Apply)(const TFormatContext &, const wchar_t *)>
bool DialogOK(Cdialog *&dialog, bool ok) {
  if (!ok || dialog == nullptr) return true;
  TDialogLiveData *page = dialog->Page(0);
  const std::wstring text = page != nullptr ? page->editTexts[0] : L"";
  if (!Apply(Context(), text.c_str())) {
    dialog->error = 32;
    return false;
  }
  Repaint();
  return true;
}

constexpr TDialogEdit Field(TStringID label, const wchar_t *(*initial)(long)) {
  TDialogEdit e{};
  e.x = 94;
  e.y = 30;
  e.width = 219;
  e.label.id = label;
  e.initialText = initial;
  return e;
}
// The definition keeps a pointer to the field, so the field must live as long as the definition
// does; the constants below have namespace scope.
constexpr TDialogDef OneFieldDialog(TStringID title, const TDialogEdit *field, bool (*exit)(Cdialog *&, bool)) {
  TDialogDef d{};
  d.flags = kDialogModal;
  d.editCount = 1;
  d.edits = field;
  d.focusKind = kFieldEdit;
  d.exit = exit;
  d.title = title;
  return d;
}
const TDialogEdit NameField = Field(NameLabelId, NameInitialText);
const TDialogEdit WidthField = Field(WidthLabelId, SizeInitialText);
const TDialogEdit HeightField = Field(HeightLabelId, SizeInitialText);
const TDialogDef NameDialog = OneFieldDialog(NameTitleId, &NameField, DialogOK<ApplyName>);
// Width and height share their functions; FormatRowHeights in the context tells them apart.
const TDialogDef WidthDialog = OneFieldDialog(WidthTitleId, &WidthField, DialogOK<ApplySize>);
const TDialogDef HeightDialog = OneFieldDialog(HeightTitleId, &HeightField, DialogOK<ApplySize>);

// ---- The callback ----------------------------------------------------------------------------------

long FormatMenuCallback(CChoose2 *chooser, long event, void *) {
  if (chooser == nullptr) return event;
  if (const TParamChooser *p = ChooserOf(chooser)) {
    // A format chooser takes no typed text, so the typing menus do not open over it.
    if (event == kChooseEvOpening) {
      chooser->flags |= Cwindow::kTakesNoText;
      return 0;
    }
    if (event == kChooseEvOpened) {
      chooser->SetSelectedAndPrev(p->initial());
      return 0;
    }
    if (event != kChooseEvChoose && event != kChooseEvRight) return event;
    const long item = chooser->Selected();
    // The digits menu inside the number formats is a container: its event goes back, so that
    // choosing it neither stores a value nor closes the menus.
    if (chooser->GetNthItem(item) != nullptr && chooser->GetNthItem(item)->IsContainer()) return event;
    // Must come before p->value: the colour rows index ColourTable by item - 1, and item 19 would
    // read past its 18 entries.
    if ((p->param == ParamTextColor || p->param == ParamFillColor) && item == PickerItem) {
      chooser->CloseAll();
      OpenPicker(p->param);
      return 0;
    }
    const long value = p->value(item);
    // The item is read from the chooser before it is closed; p points into a static table and
    // stays usable afterwards.
    chooser->CloseAll();
    if (value != NotTaken) ApplyFormat(Context(), p->param, value);
    Repaint();
    return 0;
  }
  if (chooser->root == &CacheMenu) {
    if (event == kChooseEvOpening) {
      chooser->flags |= Cwindow::kTakesNoText;
      return 0;
    }
    if (event == kChooseEvOpened) {
      // Item 0 is Yes, chosen for a capacity above 0; without a sheet the menu opens on No.
      chooser->SetSelectedAndPrev(Context().sheet != nullptr && Context().sheet->cacheCapacity > 0 ? 0 : 1);
      return 0;
    }
    if (event != kChooseEvChoose && event != kChooseEvRight) return event;
    const long item = chooser->Selected();
    chooser->CloseAll();
    if (Context().sheet != nullptr) Context().sheet->CacheInit(item == 0 ? DefaultCacheSize : 0);
    return 0;
  }
  if (chooser->root != &FormatMenu || (event != kChooseEvChoose && event != kChooseEvRight)) return event;
  const TChoose2Obj *item = chooser->GetNthItem(chooser->Selected());
  const TDialogDef *dialog = item == &NameItem     ? &NameDialog
                             : item == &WidthItem  ? &WidthDialog
                             : item == &HeightItem ? &HeightDialog
                                                   : nullptr;
  if (dialog == nullptr) return event;
  // The flag is set or cleared before the dialog is made, since SizeInitialText and ApplySize read
  // it, and in menus->format because Context returns a copy.
  if (TGridMenus *menus = GridMenus(); menus != nullptr && item == &HeightItem)
    menus->format.flags |= FormatRowHeights;
  else if (menus != nullptr)
    menus->format.flags &= uint8_t(~FormatRowHeights);
  chooser->CloseAll();
  dialog->NewOnDesktop(nullptr);
  return 0;
}

}  // namespace

void OpenFormat(TSpreadsheet *s, long softKey) {
  TGridMenus *menus = GridMenus();
  if (s == nullptr || Desktop == nullptr || menus == nullptr) return;
  // Stored before the chooser is made, as the menu's getters and counters read it through Context.
  // The fresh summary also drops a FormatRowHeights left by an earlier dialog.
  menus->format = FormatContextOf(s);
  new CChoose2MenuSelection(Desktop, &FormatMenu, FormatMenuCallback, softKey, 0, nullptr, 512);
}

}  // namespace spreadsheet
