// The text-format menus of the rich-text editor: what each pre-selects from the editor's
// attributes, and the one field each choice applies.
#include <gtest/gtest.h>

#include <vector>

#include "eqw/edit/format_target.h"
#include "tests/widgets/chooser_test_util.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "widgets/chooser/color_cells.h"
#include "widgets/picker/complex_color_picker.h"
#include "widgets/textformat/text_format.h"
#include "widgets/widget_images.h"

namespace {

using TextFormat::FreshAttributes;

// An editor window that answers fixed attributes and records what the menus apply.
class TFakeEditor : public TTextSink, public CEqw5FormatTarget {
 public:
  using TTextSink::TTextSink;
  CEqw5Tree::AttributesWithSelection GetAttributes() const override { return current; }
  // Keeps every call with its mask and leaves current unchanged, so a menu that opens later does
  // not see what an earlier choice applied.
  void SetAttributes(const CEqw5Tree::Attributes& a, unsigned mask) override { applied.push_back({a, mask}); }

  struct TApplied {
    CEqw5Tree::Attributes attributes;
    unsigned mask;
  };
  CEqw5Tree::AttributesWithSelection current = {FreshAttributes(), 0x7FFFF};
  std::vector<TApplied> applied;
};

// Each test sets the attributes through Current(), opens a menu, chooses entries with Choose and
// then reads what reached the editor with Last().
class TextFormatMenus : public ChooserFixture {
 protected:
  void SetUp() override {
    ChooserFixture::SetUp();
    SetCalcFontSizeIndex(3);
    editor = new TFakeEditor(desktop, 0, 20, 320, 199);
    // The menus work on the window that has the keys when they open, so the editor must be the key
    // target before any of them is created.
    desktop->SetTarget(editor, nullptr, nullptr, 0, 0);
  }
  void TearDown() override {
    // Windows above the editor go first. Deleting a chooser passes the keys on, possibly to
    // another chooser, so the loop runs until none has them; the editor, to which the keys return,
    // is deleted last.
    if (auto* open = dynamic_cast<CComplexColorPicker*>(desktop->keyTarget)) delete open;
    while (CChoose2* open = Focused()) delete open;
    delete editor;
    ChooserFixture::TearDown();
  }
  CEqw5Tree::Attributes::Character& Current() { return editor->current.character; }
  CChoose2* Focused() { return dynamic_cast<CChoose2*>(desktop->keyTarget); }
  CChoose2* Open(const TChoose2Obj& menu, unsigned options = 0) {
    return new CChoose2MenuSelection(desktop, &menu, nullptr, 0, 0, nullptr, options);
  }
  // Opens entry n of the Format menu and answers its submenu.
  CChoose2* OpenFormat(long n) {
    // Choosing the entry gives the keys to its submenu, so the focused chooser is the submenu, or
    // null if none opened.
    Choose(Open(TextFormat::FormatMenu), n);
    return Focused();
  }
  static void Choose(CChoose2* chooser, long n) {
    // Moves the selection and then sends the choice, as a user would. The event's data is the
    // index itself, cast to a pointer.
    chooser->SetSelected(n);
    chooser->DispatchEvent(kChooseEvChoose, reinterpret_cast<void*>(n));
  }
  // Needs at least one applied entry. The reference points into a vector, so it holds only until
  // the next SetAttributes.
  const TFakeEditor::TApplied& Last() { return editor->applied.back(); }

  TFakeEditor* editor = nullptr;
};

TEST_F(TextFormatMenus, FontSizeMenuPreselectsTheCurrentSizeAndAppliesOnlyTheSize) {
  // Text in the calculator's own size (index 3) pre-selects "14".
  CChoose2* sizes = OpenFormat(0);
  ASSERT_NE(sizes, nullptr);
  EXPECT_EQ(sizes->GetNbObjs(), 7);
  EXPECT_EQ(sizes->Selected(), 2);
  EXPECT_EQ(std::wstring(sizes->GetNthItemText(sizes->Selected())), L"14");
  EXPECT_TRUE(sizes->options & kChooseValueMark);
  Choose(sizes, 6);
  EXPECT_EQ(desktop->keyTarget, editor);
  ASSERT_EQ(editor->applied.size(), 1u);
  const CEqw5Tree::Attributes::Character& c = Last().attributes.character;
  EXPECT_EQ(Last().mask, TextFormat::MaskFontSize);
  // A size is stored as its item number plus one: item 6 gives 7, and the calculator's index 3
  // pre-selects item 2.
  EXPECT_EQ(c.textFlags.flags, 7u | 0x800u);
  // Only the font stops following the default. The colour flags stay set, and the mask limits the
  // change to the size in any case.
  EXPECT_FALSE(c.defaultFont);
  EXPECT_TRUE(c.defaultColor);
  EXPECT_TRUE(c.defaultEraseColor);
  EXPECT_EQ(c.verticalPosition, 0);
  // A stored size pre-selects its own item.
  Current().defaultFont = false;
  // Size 5 belongs to item 4. The default flag has to be off, or the calculator's size would be
  // pre-selected instead of the stored one.
  Current().textFlags.flags = 5 | 0x800;
  sizes = OpenFormat(0);
  EXPECT_EQ(sizes->Selected(), 4);
  EXPECT_EQ(std::wstring(sizes->GetNthItemText(4)), L"18");
}

TEST_F(TextFormatMenus, ColourGridsPreselectTheThemePaletteOrPickerCell) {
  // The theme flag wins over the stored colour: red with the flag set gives cell 0, and without it
  // cell 6. In the same way black gives 0 or 1. Colours that match no cell exactly, such as
  // 0xFFFFFE, go to the picker cell, 19.
  struct {
    long entry;  // 1 text colour, 2 background
    bool theme;
    unsigned colour;
    long cell;
  } cases[] = {
      {1, true, 0xFF0000, 0}, {1, false, 0xFF0000, 6}, {1, false, 0x0099D7, 18}, {1, false, 0x123456, 19},
      {2, true, 0x000000, 0}, {2, false, 0x000000, 1}, {2, false, 0xFFFFFE, 19},
  };
  for (const auto& c : cases) {
    Current().defaultColor = Current().defaultEraseColor = c.theme;
    Current().textFlags.color = Current().textFlags.backgroundColor = c.colour;
    CChoose2* grid = OpenFormat(c.entry);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetNbObjs(), 20);
    EXPECT_EQ(grid->Selected(), c.cell) << c.entry << " " << std::hex << c.colour;
    // Closes without a choice, so the next case opens its own menu and nothing is applied.
    grid->CloseAll();
  }
  EXPECT_TRUE(editor->applied.empty());
}

TEST_F(TextFormatMenus, PaletteCellAppliesItsColourAndTheThemeCellGivesTheColourBack) {
  Current().defaultColor = true;
  Choose(OpenFormat(1), 6);
  EXPECT_EQ(Last().mask, TextFormat::MaskTextColour);
  EXPECT_EQ(Last().attributes.character.textFlags.color, 0xFF0000u);
  EXPECT_FALSE(Last().attributes.character.defaultColor);
  EXPECT_TRUE(Last().attributes.character.defaultFont);
  // The theme cell of the background grid sets the theme flag again with the mask the editor gave,
  // so the other valid attributes are set unchanged.
  Current().defaultEraseColor = false;
  Current().textFlags.backgroundColor = 0x00FF00;
  Current().textFlags.flags = 0x800 | kTextBold | 4;
  // The two parts join to 0x7FFFF, bits 0 to 18. The theme cell must hand this mask back whole,
  // unlike a palette cell, which uses the mask of its one field.
  editor->current.mask = 0x3FF | 0x7FC00;
  Choose(OpenFormat(2), 0);
  EXPECT_EQ(Last().mask, 0x3FFu | 0x7FC00u);
  EXPECT_TRUE(Last().attributes.character.defaultEraseColor);
  // Bold and size 4 come back exactly as the editor gave them. This matters because the wide mask
  // makes the editor set them again.
  EXPECT_EQ(Last().attributes.character.textFlags.flags, 0x800u | kTextBold | 4u);
  EXPECT_EQ(editor->applied.size(), 2u);
}

TEST_F(TextFormatMenus, PickerCellOpensThePickerWhoseOkColoursTheText) {
  Current().defaultColor = false;
  Current().textFlags.color = 0x123456;
  Choose(OpenFormat(1), 19);
  auto* picker = dynamic_cast<CComplexColorPicker*>(desktop->keyTarget);
  ASSERT_NE(picker, nullptr);
  // The grid is closed by now, so the picker must return the keys to the editor and not to the
  // chooser that opened it.
  EXPECT_EQ(picker->returnFocus, editor);
  EXPECT_TRUE(editor->applied.empty());
  picker->SetOkPos(0, 64);
  picker->ok();
  EXPECT_EQ(desktop->keyTarget, editor);
  ASSERT_EQ(editor->applied.size(), 1u);
  EXPECT_EQ(Last().mask, TextFormat::MaskTextColour);
  // The expected colour is read from the palette image at the position given to SetOkPos, so the
  // test does not depend on a fixed colour there.
  EXPECT_EQ(Last().attributes.character.textFlags.color, ComplexColorPalette.LowLevelGetPixel(0, 64));
  EXPECT_FALSE(Last().attributes.character.defaultColor);
  // The background picker starts on the theme's background when the text follows it; Cancel
  // applies nothing.
  Current().defaultEraseColor = true;
  // With the theme flag set the grid opens on cell 0; Choose selects the picker cell regardless.
  Choose(OpenFormat(2), 19);
  picker = dynamic_cast<CComplexColorPicker*>(desktop->keyTarget);
  ASSERT_NE(picker, nullptr);
  // Only the low 24 bits are compared, since the top byte is not part of the colour being checked.
  EXPECT_EQ(picker->Colour() & 0xFFFFFF, GetColorBG() & 0xFFFFFF);
  picker->EscCancel(picker);
  EXPECT_EQ(editor->applied.size(), 1u);
}

TEST_F(TextFormatMenus, StyleMenuTicksTheCurrentStylesAndTogglesStayingOpen) {
  Current().textFlags.flags = 0x800 | kTextItalic | kTextStrike;
  Current().verticalPosition = 2;
  CChoose2* style = Open(TextFormat::StyleMenu, kChooseMultiMarks);
  ASSERT_EQ(style->GetNbObjs(), 6);
  // Italic and strike-out are entries 1 and 3, and vertical position 2 ticks entry 5, the
  // subscript.
  for (long n = 0; n < 6; ++n) EXPECT_EQ(style->IsMarked(n), n == 1 || n == 3 || n == 5) << n;
  // "B" twice: bold, then plain again, the menu open in between.
  Choose(style, 0);
  EXPECT_EQ(Focused(), style);
  EXPECT_EQ(Last().mask, TextFormat::MaskBold);
  // Italic and strike-out are set in the editor but missing here: a toggle fills in only its own
  // style, and the mask keeps the editor from reading the others as switched off.
  EXPECT_EQ(Last().attributes.character.textFlags.flags, 0x800u | kTextBold);
  // The editor still answers its old attributes, without bold, so the second choice can turn bold
  // off only by following the menu's own tick.
  Choose(style, 0);
  EXPECT_EQ(Focused(), style);
  EXPECT_EQ(Last().mask, TextFormat::MaskBold);
  EXPECT_EQ(Last().attributes.character.textFlags.flags, 0x800u);
  // Superscript on, subscript off: the vertical position with its own mask.
  Choose(style, 4);
  EXPECT_EQ(Last().mask, TextFormat::MaskVerticalPosition);
  EXPECT_EQ(Last().attributes.character.verticalPosition, 1);
  // Entry 5 was ticked when the menu opened, so choosing it unticks it and the position becomes 0,
  // not 2.
  Choose(style, 5);
  EXPECT_EQ(Last().attributes.character.verticalPosition, 0);
  // A tap's toggle event does the same.
  style->DispatchEvent(kChooseEvToggleMark, reinterpret_cast<void*>(2));
  EXPECT_EQ(Last().mask, TextFormat::MaskUnderline);
  EXPECT_EQ(Last().attributes.character.textFlags.flags, 0x800u | kTextUnderline);
  // Two changes of bold, two of the vertical position and one of the underline.
  EXPECT_EQ(editor->applied.size(), 5u);
  EXPECT_EQ(std::wstring(style->GetNthItemText(4)), L"A\u00B2");
}

TEST_F(TextFormatMenus, AlignmentMenuPreselectsAndAppliesTheParagraphAlignment) {
  editor->current.paragraph.alignment = 2;
  CChoose2* align = OpenFormat(3);
  ASSERT_EQ(align->GetNbObjs(), 3);
  // The alignment value is also the entry's index, both when it is pre-selected and when it is
  // applied.
  EXPECT_EQ(align->Selected(), 2);
  Choose(align, 1);
  EXPECT_EQ(Last().mask, TextFormat::MaskParagraphAlignment);
  EXPECT_EQ(Last().attributes.paragraph.alignment, 1);
}

TEST_F(TextFormatMenus, InsertTypesTwoBackticksIntoTheEditor) {
  auto* insert =
      new CChoose2MenuSelection(desktop, &TextFormat::InsertMenu, TextFormat::InsertHandler, 5, 0, nullptr, 0);
  Choose(insert, 0);
  // The choice closes the menu and gives the keys back to the editor, which receives the typed
  // text.
  EXPECT_EQ(desktop->keyTarget, editor);
  EXPECT_EQ(editor->typed, L"``");
}

TEST_F(TextFormatMenus, WithoutAnEditorAChoiceOnlyClosesTheMenu) {
  // The sink takes the keys from the editor, so the menus find nothing to format. The editor
  // itself still exists, which lets the last check show that nothing reached it.
  desktop->SetTarget(sink, nullptr, nullptr, 0, 0);
  Choose(OpenFormat(0), 3);
  // The picker cell opens no picker here, or the keys would not be back at the sink.
  Choose(OpenFormat(1), 19);
  EXPECT_EQ(desktop->keyTarget, sink);
  CChoose2* style = Open(TextFormat::StyleMenu, kChooseMultiMarks);
  Choose(style, 0);
  // The tick follows the choice even with no editor to apply it to.
  EXPECT_TRUE(style->IsMarked(0));
  style->CloseAll();
  EXPECT_TRUE(editor->applied.empty());
}

TEST_F(TextFormatMenus, ColourCellsDrawTheirSwatchFramesAndThePickerThumbnail) {
  // A bitmap of exactly one cell, so the cell can be drawn and read without a chooser or the
  // desktop.
  Cbitmap cell(nullptr, 0, 0, 35, 35);
  const TChoose2GridItem red = {{Choose2Header(kChooseGridItem), &DefaultGridColorItem}, nullptr, 0, 0xFF0000};
  DefaultColorDraw(&red, &cell, 0, 0, 35, 35, kChooseDrawSelected, 6);
  EXPECT_EQ(cell.LowLevelGetPixel(17, 17), 0xFF0000u);
  // The selected cell's frame is black at (0, 0) and (1, 1) and white at x = 2; the swatch fills
  // the middle.
  EXPECT_EQ(cell.LowLevelGetPixel(2, 17), 0xFFFFFFu);
  EXPECT_EQ(cell.LowLevelGetPixel(0, 0), 0u);
  EXPECT_EQ(cell.LowLevelGetPixel(1, 1), 0u);
  // Outside a chooser the picker's cell draws as a swatch; inside one it shows the thumbnail.
  PickerGridColorItemDraw(&red, &cell, 0, 0, 35, 35, 0, 19);
  EXPECT_EQ(cell.LowLevelGetPixel(17, 17), 0xFF0000u);
  CChoose2* grid = OpenFormat(1);
  ASSERT_NE(grid, nullptr);
  // The picker cell is the last of the fifth row: its thumbnail's middle shows the palette.
  const long cx = grid->marginLeft + 3 * 35 + 3 + 14, cy = grid->marginTop + 4 * 35 + 3 + 14;
  // The grid has to be drawn before its pixels can be read from the desktop.
  desktop->DoDraw();
  // The thumbnail starts 3 pixels inside its cell, so its pixel (14, 14) lies at 17, 17 there. In
  // column 3 and row 4 that is 122 right of the left margin and 157 below the top one.
  EXPECT_EQ(Pixel(grid->x + cx, grid->y + cy), ComplexColorThumbnail.LowLevelGetPixel(14, 14));
}

}  // namespace
