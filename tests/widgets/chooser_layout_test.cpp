// Chooser layout, scrolling, navigation, search, taps and placement.
#include <algorithm>
#include <string>
#include <vector>

#include "ui/events/gestures.h"
#include "tests/widgets/chooser_test_util.h"
#include "widgets/chooser/chooser_menu_item.h"

namespace {

// Grid cells: the generated texts, 20 by 20 pixels.
const TChoose2GridItem kCell = {{Choose2Header(kChooseGridItem), nullptr}, ListText, 0, 0};
const TChoose2Obj* CellGetter(CChoose2*, long) { return &kCell; }

TChoose2GridContainer Grid(uint8_t rows, uint8_t columns) {
  TChoose2GridContainer g{};
  g.header = Choose2Header(kChooseGridContainer);
  g.getter = CellGetter;
  g.counter = ListCount;
  g.cellWidth = 20;
  g.cellHeight = 20;
  g.visibleRows = rows;
  g.columns = columns;
  return g;
}

using ChooserLayout = ChooserFixture;

TEST_F(ChooserLayout, NarrowEntriesGiveMinimumWidth) {
  Fill(3);
  list.width = 20;
  root = GeneratedList();
  CChoose2* ch = new CChoose2Auto(desktop, &root, nullptr, 0, 0, nullptr, 0);
  EXPECT_EQ(ch->layout.contentWidth, 52);
  // Margins 1 and 2 and the hot-key column of 7.
  EXPECT_EQ(ch->width, 1 + 52 + 2 + 7);
}

TEST_F(ChooserLayout, LastGridRowIsFilledWithBackground) {
  Fill(11);
  TChoose2GridContainer grid = Grid(3, 4);
  CChoose2* ch = new CChoose2GridDropdown(desktop, &grid, nullptr, 10, 10, 0, 0, nullptr, 0);
  desktop->DoDraw();
  // The fourth slot of the last row (row 2, column 3) is plain list colour; the third is a cell
  // with its right-edge line.
  long slotX = ch->marginLeft + 3 * 20 + 10, slotY = ch->marginTop + 2 * 20 + 10;
  EXPECT_EQ(Pixel(ch->x + slotX, ch->y + slotY), ChooseListColour());
  EXPECT_EQ(Pixel(ch->x + ch->marginLeft + 3 * 20 - 1, ch->y + slotY), ChooseDisabledColour());
  delete ch;
}

// A grid dropped down at a cell near the right edge (the colour column of a symbolic view) moves
// left so that every column shows on the screen.
TEST_F(ChooserLayout, GridDropdownNearTheRightEdgeStaysOnTheScreen) {
  Fill(8);
  TChoose2GridContainer grid = Grid(3, 3);
  for (const long at : {0L, 200L, 283L, 319L}) {
    CChoose2* ch = new CChoose2GridDropdown(desktop, &grid, nullptr, at, 40, 0, 0, nullptr, 0);
    EXPECT_LE(ch->x + ch->width, desktop->width) << "dropped at " << at;
    EXPECT_GE(ch->x, 0) << "dropped at " << at;
    EXPECT_EQ(ch->x, std::min(at, desktop->width - ch->width)) << "dropped at " << at;
    delete ch;
  }
}

TEST_F(ChooserLayout, TallSelectedEntryShowsItsBottom) {
  list.texts = {L"a", L"b", L"c"};
  list.heights = {21, 400, 21};
  root = GeneratedList();
  CChoose2* ch = new CChoose2Auto(desktop, &root, nullptr, 0, 0, nullptr, 0);
  ch->SetSelected(1);
  long usable = ch->layout.windowHeight - ch->marginTop - ch->marginBottom;
  EXPECT_EQ(ch->layout.scroll, 421 - usable);
  EXPECT_TRUE(ch->options & kChooseScrollBar);
}

TEST_F(ChooserLayout, ContentBeyond16BitsKeepsHitTests) {
  Fill(3500);
  root = GeneratedList();
  CChoose2* ch = new CChoose2Fullscreen(desktop, &root, nullptr, 0, nullptr, 0);
  EXPECT_EQ(ch->layout.contentHeight, 3500 * 21);
  ch->SetSelected(3499);
  EXPECT_EQ(ch->GetItemAt(5, ch->layout.windowHeight - 1), 3499);
  ch->Draw();
  EXPECT_EQ(ch->lastDrawn, 3499);
}

TEST_F(ChooserLayout, GridShiftDownGoesToSameColumnOfLastRow) {
  struct TCase {
    long cells, from, expected;
  };
  for (TCase c : {TCase{16, 1, 13}, TCase{11, 3, 10}, TCase{11, 1, 9}}) {
    Fill(c.cells);
    TChoose2GridContainer grid = Grid(4, 4);
    CChoose2* ch = new CChoose2GridDropdown(desktop, &grid, nullptr, 0, 0, 0, c.from, nullptr, 0);
    Key(KS_Down);
    EXPECT_EQ(ch->Selected(), c.expected) << c.cells << " cells from " << c.from;
    delete ch;
  }
}

TEST_F(ChooserLayout, UpWrapsAndSkipsSkipEntries) {
  static const TChoose2Obj* entries[] = {&kListItem, &kSkipItem, &kListItem, &kSkipItem};
  Fill(4);
  root =
      TChoose2Container{{Choose2Header(kChooseContainer), nullptr}, entries, 4, nullptr, nullptr, nullptr, 0, nullptr};
  CChoose2* ch = new CChoose2Auto(desktop, &root, nullptr, 0, 0, nullptr, 0);
  std::vector<long> visited;
  for (int i = 0; i < 4; ++i) {
    Key(K_Up);
    visited.push_back(ch->Selected());
  }
  EXPECT_EQ(visited, (std::vector<long>{2, 0, 2, 0}));
  Key(K_Down);
  EXPECT_EQ(ch->Selected(), 2);
}

TEST_F(ChooserLayout, TypeToSearchResetsAfterFiveSeconds) {
  list.texts = {L"apple", L"Island", L"sand", L"Silk", L"ink"};
  root = GeneratedList();
  CChoose2* ch = new CChoose2Auto(desktop, &root, nullptr, 0, 0, nullptr, 0);
  TTextEvent s{msgText, const_cast<wchar_t*>(L"s"), 0, 0, 0, 0, 0};
  TTextEvent i{msgText, const_cast<wchar_t*>(L"i"), 0, 0, 0, 0, 0};
  ch->TextEvent(&s);
  EXPECT_EQ(ch->Selected(), 2);
  now += 4000;
  ch->TextEvent(&i);
  EXPECT_EQ(ch->Selected(), 3);  // "si" matches "Silk" in any case
  now += 5001;
  ch->TextEvent(&i);
  EXPECT_EQ(ch->Selected(), 4);  // "i" alone, searched from the selection on
  // Backspace ends the search first, then goes to normal handling.
  EXPECT_TRUE(Key(K_Bksp));
  EXPECT_FALSE(ch->search.active);
  EXPECT_TRUE(ch->search.text.empty());
}

class ChooserTaps : public ChooserFixture {
 protected:
  // A tap delivered to the chooser as the topmost pop-up, at a screen point on target.
  bool GlobalTap(CChoose2* ch, Cwindow* target, long x, long y) {
    TFinger finger{};
    finger.target = target;
    finger.rawX = x;
    finger.rawY = y;
    TMouseEvent e{msgTap, x, y, 0, 0, 0, &finger};
    return ch->MouseEvent(&e, true);
  }
};

std::vector<long> pressed;
bool RecordPress(const TMenuItem*, long key) {
  pressed.push_back(key);
  return true;
}
const TMenuItem kPress = {nullptr, 0, RecordPress, nullptr};
const TMenuStructure kKeys = {{&kPress, &kPress, &kPress, &kPress, &kPress, &kPress}, 0, nullptr};

TEST_F(ChooserTaps, SoftKeyTaps) {
  bar->SetMenu(kKeys, false);
  Fill(3);
  root = GeneratedList();
  pressed.clear();
  // The key that opened the menu: closed, no action.
  CChoose2* ch = new CChoose2MenuSelection(desktop, &root, nullptr, 2, 0, nullptr, 0);
  EXPECT_TRUE(GlobalTap(ch, bar, 2 * 53 + 10, 230));
  EXPECT_EQ(Desktop->keyTarget, sink);
  EXPECT_TRUE(pressed.empty());
  // Another key: closed and pressed.
  ch = new CChoose2MenuSelection(desktop, &root, nullptr, 2, 0, nullptr, 0);
  EXPECT_TRUE(GlobalTap(ch, bar, 4 * 53 + 10, 230));
  EXPECT_EQ(Desktop->keyTarget, sink);
  EXPECT_EQ(pressed, std::vector<long>{4});
}

TEST_F(ChooserTaps, KeysOverTheChoosersOwnMenuAreTheOnesPressed) {
  // A chooser that keeps its own menu while open, with tab keys laid over it (as a menu of tabs
  // does): closing it puts the covered menu back, yet the tapped key is the one that was shown.
  bar->SetMenu(NullMenuStructure, false);
  Fill(3);
  root = GeneratedList();
  pressed.clear();
  CChoose2* ch = new CChoose2MenuSelection(desktop, &root, nullptr, 0, 0, nullptr, kChooseOwnMenu);
  kKeys.Overlay();
  EXPECT_TRUE(GlobalTap(ch, bar, 3 * 53 + 10, 230));
  EXPECT_EQ(Desktop->keyTarget, sink);
  EXPECT_EQ(pressed, std::vector<long>{3});
  EXPECT_EQ(bar->current.items[3], NullMenuStructure.items[3]) << "the covered menu is back";
}

TEST_F(ChooserTaps, TapOutsideClosesAndPassesOn) {
  Fill(3);
  root = GeneratedList();
  CChoose2* ch = new CChoose2Auto(desktop, &root, nullptr, 0, 0, nullptr, 0);
  EXPECT_FALSE(GlobalTap(ch, sink, 300, 100));
  EXPECT_EQ(Desktop->keyTarget, sink);
}

TEST_F(ChooserTaps, TapChoosesAndTwoTapFirstOnlySelects) {
  Fill(4);
  root = GeneratedList();
  CChoose2* ch = new CChoose2Auto(desktop, &root, nullptr, 0, 0, nullptr, kChooseTwoTap);
  TMouseEvent tap{msgTap, 10, ch->marginTop + 21 + 5, 0, 0, 0, nullptr};
  EXPECT_TRUE(ch->MouseEvent(&tap, false));
  EXPECT_EQ(ch->Selected(), 1);
  EXPECT_EQ(Focused(), ch);
  EXPECT_TRUE(ch->MouseEvent(&tap, false));
  EXPECT_EQ(sink->typed, L"e1");
}

TEST_F(ChooserLayout, MenuFromSoftKeyLinesUpWithTheKey) {
  Fill(3);
  list.width = 60;
  root = GeneratedList();
  CChoose2* ch = new CChoose2MenuSelection(desktop, &root, nullptr, 2, 0, nullptr, 0);
  EXPECT_EQ(ch->marginRight, 2);
  EXPECT_EQ(ch->x + ch->width, 159);
  EXPECT_EQ(ch->y, 219 - ch->height);
}

TEST_F(ChooserLayout, CentredChooserNeverAboveThirty) {
  Fill(9);
  root = GeneratedList(nullptr, kChooseTitle);
  CChoose2* ch = new CChoose2Centered(desktop, &root, nullptr, 0, nullptr, 0);
  EXPECT_GE(ch->y, 30);
  EXPECT_EQ(ch->x, 160 - ch->width / 2);
  delete ch;
  Fill(40);
  ch = new CChoose2Centered(desktop, &root, nullptr, 0, nullptr, 0);
  EXPECT_GE(ch->y, 30);
  EXPECT_TRUE(ch->options & kChooseScrollBar);
}

TEST_F(ChooserLayout, InfoBoxShowsAtMostFiveLines) {
  std::wstring text;
  for (int i = 0; i < 40; ++i) text += L"word ";
  CInfoArea* box = CInfoArea::Start(desktop, 300, 10, text.c_str());
  ASSERT_NE(box, nullptr);
  EXPECT_GT(box->lineCount, 5);
  EXPECT_EQ(box->x, 300 - CInfoArea::kWidth);
  box->Draw();
  // Any key closes it and is passed on.
  TKeyEvent e{msgKey, K_Up};
  EXPECT_FALSE(box->KeyEvent(&e));
  EXPECT_EQ(Desktop->keyTarget, sink);
}

}  // namespace

namespace {

const TMenuItem kTabItem = {TMenuItem::LabelCB<L'M'>, 0, nullptr, ChooserTabMenuItem};
const TMenuStructure kTabMenu = {{&kTabItem, &kTabItem, &kTabItem, &kTabItem, &kTabItem, &kTabItem}, 0, nullptr};

TEST_F(ChooserTaps, OpeningKeyIsDrawnAsOpenTab) {
  bar->SetMenu(kTabMenu, false);
  Fill(3);
  root = GeneratedList();
  new CChoose2MenuSelection(desktop, &root, nullptr, 1, 0, nullptr, 0);
  bar->Draw();
  // Key 1 is filled with the selection colour under its label; key 3 keeps the plain look.
  EXPECT_EQ(Pixel(53 + 3, 219 + 18), ChooseSelectionColour(true));
  EXPECT_NE(Pixel(3 * 53 + 3, 219 + 18), ChooseSelectionColour(true));
}

}  // namespace

namespace {

TEST_F(ChooserLayout, NewOnDesktopPlacesByKey) {
  Fill(3);
  root = GeneratedList();
  CChoose2* centred = root.NewOnDesktop(6, nullptr, 1, nullptr, 0);
  EXPECT_NE(dynamic_cast<CChoose2Centered*>(centred), nullptr);
  EXPECT_EQ(centred->Selected(), 1);
  EXPECT_EQ(centred->menuKey, -1);
  delete centred;
  CChoose2* menu = root.NewOnDesktop(2, nullptr, 0, nullptr, 0);
  EXPECT_NE(dynamic_cast<CChoose2MenuSelection*>(menu), nullptr);
  EXPECT_EQ(menu->menuKey, 2);
}

}  // namespace

namespace {

TEST_F(ChooserLayout, GridHotKeysFollowTheKeypadRows) {
  Fill(9);
  TChoose2GridContainer grid = Grid(3, 3);
  struct TCase {
    long key;
    const wchar_t* typed;  // empty: not a hot key of this grid
  };
  for (TCase c : {TCase{K_8, L"e1"}, TCase{K_4, L"e3"}, TCase{K_3, L"e8"}, TCase{K_Div, L""}, TCase{K_0, L""}}) {
    sink->typed.clear();
    CChoose2* ch = new CChoose2GridDropdown(desktop, &grid, nullptr, 0, 0, 0, 0, nullptr, 0);
    ch->options &= ~kChooseNoHotkeys;
    Key(c.key);
    EXPECT_EQ(sink->typed, c.typed) << c.key;
    if (Focused() == ch) delete ch;
  }
}

TEST_F(ChooserLayout, ResizeKeepsTheSelectionWithinTheNewCount) {
  Fill(10);
  root = GeneratedList();
  CChoose2* ch = new CChoose2Centered(desktop, &root, nullptr, 8, nullptr, 0);
  long before = ch->height;
  Fill(4);
  ch->Resize();
  EXPECT_EQ(ch->GetNbObjs(), 4);
  EXPECT_EQ(ch->Selected(), 3);
  EXPECT_LT(ch->height, before);
  EXPECT_GE(ch->y, 30);
}

// A full-screen grid is laid out twice (for its cells' full-screen size): the initial selection
// holds through both, as the Apps library's current app needs.
TEST_F(ChooserLayout, AFullScreenGridOpensOnItsInitialSelection) {
  Fill(17);
  TChoose2GridContainer grid = Grid(3, 4);
  for (long initial : {0L, 5L, 16L}) {
    CChoose2* ch = new CChoose2FullscreenGrid(desktop, &grid, nullptr, initial, nullptr, 0);
    EXPECT_EQ(ch->Selected(), initial);
    EXPECT_EQ(ch->layout.previous, initial);
    delete ch;
  }
}

}  // namespace
