// The palette grid: the cell it opens on for a colour, what its cells draw, and what choosing the
// automatic cell, a colour or the picker cell reports to its owner.
#include <gtest/gtest.h>

#include <ios>
#include <vector>

#include "tests/widgets/chooser_test_util.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/theme.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/palette_grid.h"
#include "widgets/picker/complex_color_picker.h"

namespace {

// The grid and the picker report through a plain function and a void pointer, so Chosen casts the
// pointer back to the TReports it was registered with. Each report is appended, which lets a test
// check the number and order of reports as well as the colour.
struct TReports {
  std::vector<unsigned> colours;
  static void Chosen(unsigned colour, void* data) { static_cast<TReports*>(data)->colours.push_back(colour); }
};

class PaletteGridTest : public ChooserFixture {
 protected:
  void TearDown() override {
    // A test that stops at a failed assertion can leave the picker holding the keys; it is deleted
    // while the desktop of the base fixture still exists. With any other key target the cast gives
    // null and nothing happens.
    if (auto* open = dynamic_cast<CComplexColorPicker*>(desktop->keyTarget)) delete open;
    ChooserFixture::TearDown();
  }
  CChoose2* Open(uint32_t current) { return OpenPaletteGrid(20, 10, current, {TReports::Chosen, &reports}); }
  // Looks the grid up through the key target instead of a kept pointer, because a choice closes
  // the grid. The result is null once the picker or the sink has the keys.
  CChoose2* Grid() const { return dynamic_cast<CChoose2*>(desktop->keyTarget); }
  static bool Key(Cwindow* w, long code) {
    TKeyEvent e{msgKey, code};
    return w->KeyEvent(&e);
  }
  TReports reports;
};

TEST_F(PaletteGridTest, OpensOnTheCellOfTheCurrentColour) {
  // Colours without a cell of their own open on the picker cell, 19. 0x01000000 is one of them
  // although its low 24 bits are black, so the top byte counts in the comparison; 0xFFFFFFFF
  // shares cell 0 with the automatic value.
  const struct {
    uint32_t colour;
    long cell;
  } cases[] = {
      {kPaletteAutomatic, 0}, {0xFFFFFFFF, 0}, {0x000000, 1},  {0xFF0000, 6},
      {0x000080, 18},         {0x0099D7, 19},  {0x123456, 19}, {0x01000000, 19},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PaletteGridCellOf(c.colour), c.cell) << std::hex << c.colour;
    CChoose2* grid = Open(c.colour);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(Grid(), grid);
    EXPECT_EQ(grid->GetNbObjs(), kPaletteGridCells);
    EXPECT_EQ(grid->Selected(), c.cell) << std::hex << c.colour;
    delete grid;
  }
  EXPECT_EQ(desktop->keyTarget, sink);
}

TEST_F(PaletteGridTest, CellsDrawTheirColoursAndTheTwoSpecialCells) {
  CChoose2* grid = Open(0xFF0000);
  desktop->DoDraw();
  // Cell n lies in row n / 4 and column n % 4 of 35-pixel cells: the middles of the black,
  // red and navy cells show their colour, the automatic cell's middle is no palette colour.
  auto middle = [&](long n) {
    // For cell 6, row 1 and column 2, this reads the pixel 2 * 35 + 17 = 87 right of the left
    // margin and 35 + 17 = 52 below the top one. The mask drops the top byte.
    return Pixel(grid->x + grid->marginLeft + n % 4 * 35 + 17, grid->y + grid->marginTop + n / 4 * 35 + 17) & 0xFFFFFF;
  };
  EXPECT_EQ(middle(1), 0x000000u);
  EXPECT_EQ(middle(6), 0xFF0000u);
  EXPECT_EQ(middle(18), 0x000080u);
  EXPECT_NE(middle(0), 0x000000u);
  EXPECT_NE(middle(19), 0x000000u);
  delete grid;
}

TEST_F(PaletteGridTest, ACellReportsItsColourAndTheAutomaticCellNoColour) {
  CChoose2* grid = Open(0xFF0000);
  // Red opens the grid on cell 6; Right leaves that cell before Enter, so the report is the
  // neighbour's 0xFFA500 and not the colour passed to Open.
  Key(grid, K_Right);
  Key(grid, K_Enter);
  EXPECT_EQ(desktop->keyTarget, sink) << "the grid closed";
  ASSERT_EQ(reports.colours, std::vector<unsigned>({0xFFA500}));
  Open(0x0000FF);
  ASSERT_EQ(Grid()->Selected(), 12);
  Grid()->SetSelected(kPaletteAutomaticCell);
  Key(Grid(), K_Enter);
  EXPECT_EQ(reports.colours, std::vector<unsigned>({0xFFA500, kPaletteAutomatic}));
  Open(0x0000FF);
  Grid()->EscCancel(Grid());
  EXPECT_EQ(desktop->keyTarget, sink);
  EXPECT_EQ(reports.colours.size(), 2u) << "Esc reports nothing";
}

TEST_F(PaletteGridTest, ThePickerCellOpensThePickerWhichReportsItsColourOrNothing) {
  Open(0x123456);
  ASSERT_EQ(Grid()->Selected(), kPalettePickerCell);
  Key(Grid(), K_Enter);
  auto* picker = dynamic_cast<CComplexColorPicker*>(desktop->keyTarget);
  ASSERT_NE(picker, nullptr) << "the picker has the keys, the grid is gone";
  EXPECT_TRUE(reports.colours.empty());
  picker->SetOkPos(10, 64);
  // Read before ok(), which closes the picker; the pointer is not used again until a new picker is
  // found.
  const unsigned picked = picker->Colour();
  picker->ok();
  ASSERT_EQ(reports.colours, std::vector<unsigned>({picked}));
  // Cancelled, the picker reports nothing.
  Open(kPaletteAutomatic);
  Grid()->SetSelected(kPalettePickerCell);
  Key(Grid(), K_Enter);
  picker = dynamic_cast<CComplexColorPicker*>(desktop->keyTarget);
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->pickX, CComplexColorPicker::kCentre) << "no colour to start from";
  picker->EscCancel(picker);
  EXPECT_EQ(reports.colours.size(), 1u);
}

}  // namespace
