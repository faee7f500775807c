// The character chooser on a small fixture Pinyin table: movement, the Pinyin view and its taps,
// syllables by their letters, tones, the echo line and OK.
#include <cwchar>
#include <string>

#include "tests/ui/windows_test_util.h"
#include "ui/gfx/font.h"
#include "ui/gfx/theme.h"
#include "ui/gfx/font_groups.h"
#include "widgets/charmap/char_chooser.h"
#include "widgets/chooser/choose2.h"
#include "ui/windows/menu.h"
#include "ui/windows/window_hooks.h"

namespace {

// The characters run consecutively from U+4E00, so kLong[n] is 0x4E00 + n and a wrong position
// shows as a different character. kEntries takes c_str() from this string, so it must be defined
// first.
const std::wstring kLong = [] {
  std::wstring s;
  for (wchar_t c = 0x4E00; s.size() < 197; ++c) s += c;
  return s;
}();
// Ordered by syllable and then by tone, the digit ending each name. kIndex refers to entries by
// position, so inserting one shifts the first entry of the syllables after it.
const TPinyinEntry kEntries[] = {
    {L"a1", L"\x554A"},           {L"a5", L"\x963F"},     {L"ba3", L"\x628A"},     {L"zha2", L"\x672D"},
    {L"zhong1", L"\x4E2D\x5FE0"}, {L"zhong4", L"\x91CD"}, {L"zi3", kLong.c_str()},
};
// A syllable gives the position of its first entry, then a mark for each of the tones 1 to 5 it
// has. For zhong, 4 with marks at tones 1 and 4 puts tone 1 at entry 4 and tone 4 at entry 5.
const TPinyinIndex kIndex[] = {
    {0, {1, 0, 0, 0, 1}, 0}, {2, {0, 0, 1, 0, 0}, 0}, {3, {0, 1, 0, 0, 0}, 0},
    {4, {1, 0, 0, 1, 0}, 0}, {6, {0, 0, 1, 0, 0}, 0},
};
const TPinyinTable kTable = {kEntries, 7, kIndex, 5};

class CharChooser : public WindowsFixture {
 protected:
  void SetUp() override {
    WindowsFixture::SetUp();
    warnings = 0;
    WindowHooks.calc.warning = [] { ++warnings; };
    // The sink gets the keys before the chooser is created, so it is the window that Esc and OK
    // return to.
    sink = new TTextSink(desktop, 0, 0, 320, 219);
    desktop->SetTarget(sink, nullptr, nullptr, 0, 0);
    chooser = new CCharChooser(desktop, 0, 0, 320, 219, kTable);
  }
  void TearDown() override {
    // A test that left by Esc or OK has already given the keys back to the sink, and the pointer
    // must not be deleted again.
    if (Desktop->keyTarget == chooser) delete chooser;
    delete sink;
    WindowsFixture::TearDown();
  }
  bool Key(long code) {
    TKeyEvent e{msgKey, code};
    return chooser->KeyEvent(&e);
  }
  void Tap(long x, long y) {
    TMouseEvent e{msgTap, x, y, 0, 0, 0, nullptr};
    chooser->MouseEvent(&e, false);
  }
  // Delivers the queued messages (OK's text).
  void Deliver() { queue.ProcessMessages(nullptr); }

  // Static because the warning hook is a lambda without captures; it outlives a single test, hence
  // the reset in SetUp.
  static inline int warnings = 0;
  TTextSink* sink = nullptr;
  CCharChooser* chooser = nullptr;
};

TEST_F(CharChooser, MovesWrapAroundTheDrawableCharacters) {
  EXPECT_EQ(chooser->current, chooser->firstGlyph);
  EXPECT_TRUE(FontGlyphExistsFast(chooser->lastGlyph));
  chooser->SetCurrentChar(chooser->lastGlyph);
  Key(K_Right);
  EXPECT_EQ(chooser->current, chooser->firstGlyph);
  Key(K_Left);
  EXPECT_EQ(chooser->current, chooser->lastGlyph);
  Key(KS_Up);
  Key(K_Down);
  // GetYfromChar answers the lower edge of a character's row, so the second row gives two cell
  // heights.
  EXPECT_EQ(chooser->GetYfromChar(chooser->current), 2 * CCharChooser::kCellHeight) << "one row down";
  Key(K_Up);
  EXPECT_EQ(chooser->current, chooser->firstGlyph);
  Key(K_Up);
  EXPECT_EQ(chooser->current, chooser->lastGlyph) << "above the first row: the end";
  EXPECT_GT(chooser->scroll, 0) << "and scrolled to it";
}

TEST_F(CharChooser, TheRowIndexHasAnEntryEveryTenRows) {
  long height = 0;
  const long entries = chooser->FindChars(CCharChooser::kFirstCode, &height);
  EXPECT_EQ(entries, long(chooser->rowIndex.size()));
  ASSERT_GE(entries, 2);
  EXPECT_EQ(chooser->rowIndex[1].y, 240);
  // The last index entry may stand for fewer than ten rows, so the height is only bounded from
  // below.
  EXPECT_GE(height, (entries - 1) * 240);
  EXPECT_EQ(chooser->GetYfromChar(chooser->rowIndex[1].first), 240 + CCharChooser::kCellHeight);
}

TEST_F(CharChooser, ALongSyllableFillsThirteenRows) {
  ASSERT_TRUE(chooser->SelectSyllable(L"zi"));
  ASSERT_TRUE(chooser->NumClick(3));
  // At 16 characters a row, 197 characters need 13 rows, and 13 * 24 pixels are 312.
  EXPECT_EQ(chooser->pinyinHeight, 312);
  // With ten rows scrolled away, a tap in the top row at column 5 means 10 * 16 + 5 = 165.
  chooser->pinyinScroll = 10 * CCharChooser::kCellHeight;
  Tap(5 * CCharChooser::kCellWidth + 3, CCharChooser::kTitleHeight + 3);  // row 11, column 5
  EXPECT_EQ(chooser->pinyinPos, 165);
  Tap(5 * CCharChooser::kCellWidth + 3, CCharChooser::kTitleHeight + 3);
  EXPECT_EQ(std::wstring(chooser->echo), std::wstring(1, kLong[165])) << "a second tap echoes";
  // Three rows further down is row index 13, past the last row at index 12, so the position is
  // held at 196.
  Tap(3, CCharChooser::kTitleHeight + 3 * CCharChooser::kCellHeight + 3);
  EXPECT_EQ(chooser->pinyinPos, 196) << "below the last character: the last one";
  Key(K_Right);
  EXPECT_EQ(chooser->pinyinPos, 0);
  Key(K_Esc);
  EXPECT_FALSE(chooser->InPinyinView());
  EXPECT_EQ(Desktop->keyTarget, chooser);
}

TEST_F(CharChooser, LettersFindTheFirstSyllableAndAMissingToneChangesNothing) {
  std::wstring zh = L"zh";
  TTextEvent typed{msgText, zh.data(), 0, 0, 0, 0, 0};
  chooser->TextEvent(&typed);
  EXPECT_EQ(chooser->syllable, 2);
  // Syllable 2 is zha, the first that starts with zh, and it has tone 2 only.
  EXPECT_FALSE(chooser->NumClick(1));
  EXPECT_EQ(warnings, 1);
  EXPECT_FALSE(chooser->InPinyinView());
  EXPECT_TRUE(chooser->SelectSyllable(L"zho"));
  EXPECT_TRUE(chooser->NumClick(4));
  EXPECT_EQ(chooser->CurrentPinyinChar(), L'\x91CD');
  // The first syllable has tones 1 and 5, so tone 5 is its second entry, 0 + 1; a tone it lacks
  // answers -1.
  EXPECT_EQ(kTable.Entry(0, 5), 1);
  EXPECT_EQ(kTable.Entry(0, 2), -1);
}

TEST_F(CharChooser, OKWithAnEmptyEchoSendsTheCurrentCharacter) {
  Key(K_Right);
  // Read before Enter, because OK closes the chooser.
  const wchar_t sent = chooser->current;
  Key(K_Enter);
  Deliver();
  EXPECT_EQ(sink->typed, std::wstring(1, sent));
  EXPECT_EQ(Desktop->keyTarget, sink);
}

TEST_F(CharChooser, TheEchoLineHolds127Characters) {
  for (int i = 0; i < 127; ++i) ASSERT_TRUE(chooser->Echo(L'a'));
  EXPECT_FALSE(chooser->Echo(L'b'));
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(std::wstring(chooser->echo), std::wstring(127, L'a'));
  Key(K_Bksp);
  EXPECT_EQ(std::wcslen(chooser->echo), 126u);
  chooser->echo[0] = 0;
  Key(K_Bksp);
  EXPECT_EQ(warnings, 2) << "nothing to remove";
}

TEST_F(CharChooser, DrawsItsCellsAndEscLeaves) {
  desktop->DoDraw();
  EXPECT_EQ(Pixel(5, CCharChooser::kTitleHeight + 5), ThemeColour(4)) << "the current cell";
  Key(K_Esc);
  EXPECT_EQ(Desktop->keyTarget, sink);
  // Without delivering the queue, a text wrongly sent by Esc would go unnoticed.
  Deliver();
  EXPECT_TRUE(sink->typed.empty());
}

TEST_F(CharChooser, TheBlockChooserGoesToTheFirstCharacterOfABlock) {
  ASSERT_NE(chooser->groups, nullptr);
  ASSERT_GE(chooser->groups->count, 2);
  EXPECT_EQ(chooser->GetCharGroupIndex(), 0);
  CChoose2* blocks = chooser->ShowCharGroupChoose();
  ASSERT_NE(blocks, nullptr);
  EXPECT_EQ(blocks->GetNbObjs(), chooser->groups->count);
  blocks->SetSelected(1);
  blocks->DispatchEvent(kChooseEvChoose, reinterpret_cast<void*>(1));
  EXPECT_EQ(Desktop->keyTarget, chooser);
  // The block's first code may have no glyph, so a later character is accepted as long as it can
  // be drawn.
  EXPECT_GE(unsigned(chooser->current), chooser->groups->groups[1]->first);
  EXPECT_TRUE(FontGlyphExistsFast(chooser->current));
  EXPECT_EQ(chooser->GetCharGroupIndex(), 1);
}

// Opened as the calculator opens it, on the generated tables, with the soft keys.
TEST_F(CharChooser, TypedLettersOpenTheSyllablesAndAToneKeyTheirCharacters) {
  delete chooser;
  Cmenu bar;
  WindowHooks.menuBar = &bar;
  chooser = CharsChoose();
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(bar.current.items[5], CCharChooser::MainMenu.items[5]);
  std::wstring zh = L"zh";
  TTextEvent typed{msgText, zh.data(), 0, 0, 0, 0, 0};
  chooser->TextEvent(&typed);
  auto* grid = dynamic_cast<CChoose2*>(Desktop->keyTarget);
  ASSERT_NE(grid, nullptr);
  const long s = grid->Selected();
  EXPECT_EQ(std::wstring(PinyinTable.entries[PinyinTable.index[s].first].name).substr(0, 2), L"zh");
  // The syllable before must not match, which shows that the selection is the first match and not
  // just any.
  EXPECT_NE(std::wstring(PinyinTable.entries[PinyinTable.index[s - 1].first].name).substr(0, 2), L"zh");
  long tone = 1;
  while (PinyinTable.Entry(s, tone) < 0) ++tone;
  // Soft keys count from 0 and tones from 1, so key 0 stands for tone 1.
  bar.Pressed(tone - 1);
  EXPECT_EQ(Desktop->keyTarget, chooser);
  ASSERT_TRUE(chooser->InPinyinView());
  EXPECT_EQ(chooser->CurrentPinyinChar(), PinyinTable.entries[PinyinTable.Entry(s, tone)].chars[0]);
  bar.Pressed(5);  // the Pinyin view's OK echoes and returns
  EXPECT_FALSE(chooser->InPinyinView());
  EXPECT_EQ(std::wcslen(chooser->echo), 1u);
  EXPECT_EQ(bar.current.items[5], CCharChooser::MainMenu.items[5]);
  delete chooser;
  EXPECT_EQ(bar.savedCount, 0) << "the menu before the chooser is back";
  // The bar is local to this test, so the hook must not keep pointing at it.
  WindowHooks.menuBar = nullptr;
}

}  // namespace
