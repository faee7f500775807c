// The terminal: appending and trimming, drawing with and without a scroll bar, scrolling, keys,
// copying and showing.
#include "tests/ui/cmdline_test_util.h"

#include <cwchar>

#include "objects/core/object.h"
#include "ui/gfx/font.h"
#include "ui/gfx/theme.h"
#include "ui/windows/menu.h"
#include "ui/windows/word_wrap.h"

namespace {

using namespace cmdlinetest;

class Terminal : public CmdLineFixture {
 protected:
  // Adds up the heights afresh, to check the total that the terminal keeps while lines come and
  // go.
  long SumOfHeights() const {
    long sum = 0;
    for (long i = 0; i < terminal->lineCount; ++i) sum += terminal->lines[i]->height;
    return sum;
  }
  // Whether the scroll bar's thumb colour shows in the bar's column.
  bool ScrollBarShown() {
    // Starts at row 20 because the title takes up the rows above it.
    for (long y = 20; y < 240; ++y)
      if (Pixel(317, y) == ThemeColour(kThemeDisabledText)) return true;
    return false;
  }
  // The first row below the title, from the top, with a dark (text) pixel at x < 100.
  long FirstInkRow() {
    for (long y = 20; y < 240; ++y)
      for (long x = 0; x < 100; ++x)
        if ((Pixel(x, y) & 0xFF) < 0x80) return y;
    return -1;
  }
};

TEST_F(Terminal, KeepsTheNewest128Lines) {
  for (int i = 0; i < 130; ++i) {
    wchar_t text[16];
    std::swprintf(text, 16, L"line %d", i);
    terminal->append(text, 2, 0, 0);
  }
  ASSERT_EQ(terminal->lineCount, CTerminal::kMaxLines);
  EXPECT_EQ(std::wstring(terminal->lines[0]->text), L"line 2");
  EXPECT_EQ(terminal->contentHeight, SumOfHeights());
  EXPECT_EQ(terminal->contentHeight, 128 * FontGetHeight(2));
}

TEST_F(Terminal, LongTextWrapsIntoRows) {
  std::wstring words;
  for (int i = 0; i < 40; ++i) words += L"word ";
  terminal->append(words.c_str(), 2, 0, 0);
  const CTerminal::CLine& line = *terminal->lines[0];
  EXPECT_GT(line.rowCount, 1);
  EXPECT_EQ(line.height, line.rowCount * FontGetHeight(2));
  long covered = 0;
  // wraps holds a pair for each row, its start and its length, so the odd entries are the lengths.
  // They must add up to 40 * 5 = 200 characters.
  for (long r = 0; r < line.rowCount; ++r) covered += line.wraps[2 * r + 1];
  EXPECT_EQ(covered, long(words.size()));  // the breaks lose nothing
}

TEST_F(Terminal, WordWrapRows) {
  struct Case {
    const wchar_t* text;
    long width;
    std::vector<long> pairs;
  };
  long w = 0;
  // Measures one letter, so that the widths below can be given as a number of letters whatever the
  // font.
  desktop->TextAdvance(L"a", &w, 2, 0, 0, 0, LONG_MAX, 1);
  // The pairs are start and length. A line break belongs to no row, so "a\nb" goes from 0 to 2,
  // and a break at the end opens an empty row. Empty text still gives one row. A space at a wrap
  // stays with the row before it.
  const Case cases[] = {
      {L"", 100, {0, 0}},
      {L"a\nb", 100, {0, 1, 2, 1}},
      {L"a\n", 100, {0, 1, 2, 0}},
      {L"aaaa", 2 * w, {0, 2, 2, 2}},   // no space: cut where the width runs out
      {L"aa aa", 4 * w, {0, 3, 3, 2}},  // after the last space that fits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
    long* wraps = nullptr;
    long rows = 0;
    ASSERT_TRUE(WordWrap(desktop, c.text, &wraps, &rows, c.width, 2));
    EXPECT_EQ(std::vector<long>(wraps, wraps + 2 * rows), c.pairs);
    // WordWrap hands over an array that its caller has to release with free.
    std::free(wraps);
  }
}

TEST_F(Terminal, FewLinesStartUnderTheTitleWithoutScrollBar) {
  for (int i = 0; i < 5; ++i) terminal->append(L"Hello", 2, 0, 0);
  EXPECT_FALSE(ScrollBarShown());
  long ink = FirstInkRow();
  EXPECT_GE(ink, 20);
  EXPECT_LT(ink, 20 + FontGetHeight(2));
}

TEST_F(Terminal, DragShowsOlderLinesAndShiftUpTheNewest) {
  for (int i = 0; i < 40; ++i) terminal->append(L"Hello", 2, 0, 0);
  EXPECT_TRUE(ScrollBarShown());
  EXPECT_EQ(terminal->scrollUp, 0);
  TMouseEvent drag{msgDrag, 0, 30, 0, 30, 0, nullptr};
  EXPECT_TRUE(terminal->MouseEvent(&drag, false));
  EXPECT_EQ(terminal->scrollUp, 30);
  // The handler takes the huge distance as it is. Only drawing limits it, so Draw has to run
  // before the check.
  TMouseEvent far{msgDrag, 0, 100000, 0, 0, 0, nullptr};
  terminal->MouseEvent(&far, false);
  terminal->Draw();  // clamped to the oldest at the next drawing
  // 220 is the height below the title, 240 - 20, so the oldest line ends up at the top of that
  // area.
  EXPECT_EQ(terminal->scrollUp, terminal->contentHeight - 220);
  TKeyEvent newest{msgKey, KS_Up};
  EXPECT_TRUE(terminal->KeyEvent(&newest));
  EXPECT_EQ(terminal->scrollUp, 0);
}

TEST_F(Terminal, AppendingShowsTheTerminalAndDiscardsQueuedKeys) {
  TKeyEvent key{msgKey, K_5};
  // Any ordinary key closes the terminal, so one still waiting in the queue would hide the output
  // as soon as it appeared. That is why append empties the queue.
  ASSERT_TRUE(queue.Post(nullptr, &key, true, nullptr));
  EXPECT_TRUE(terminal->IsHidden());
  terminal->append(L"out", 2, 0, 0);
  EXPECT_FALSE(terminal->IsHidden());
  EXPECT_EQ(desktop->keyTarget, terminal);
  // The terminal remembers who had the keys, so that closing it can give them back.
  EXPECT_EQ(terminal->returnFocus, owner);
  EXPECT_EQ(queue.Peek(), nullptr);
  // Any other key closes it and gives the keys back.
  EXPECT_TRUE(terminal->KeyEvent(&key));
  EXPECT_TRUE(terminal->IsHidden());
  EXPECT_EQ(desktop->keyTarget, owner);
  // False means that there was nothing to hide, as the key above had already closed it.
  EXPECT_FALSE(terminal->MakeUnvisible());
}

TEST_F(Terminal, CopyJoinsLinesWithLineBreaks) {
  terminal->append(L"12", 2, 0, 0);
  terminal->append(L"34", 2, 0, 0);
  TKeyEvent copy{msgKey, KS_View};
  EXPECT_TRUE(terminal->KeyEvent(&copy));
  // The break stands only between lines; none follows the last.
  EXPECT_EQ(clipboard, L"12\n34");
}

TEST_F(Terminal, BackspaceClears) {
  terminal->append(L"12", 2, 0, 0);
  TKeyEvent bksp{msgKey, K_Bksp};
  EXPECT_TRUE(terminal->KeyEvent(&bksp));
  EXPECT_EQ(terminal->lineCount, 0);
  EXPECT_EQ(terminal->contentHeight, 0);
  // Clearing is not closing: the terminal stays visible and empty.
  EXPECT_FALSE(terminal->IsHidden());
}

TEST_F(Terminal, ObjectLinesHoldOneReferenceAndPrintTheirText) {
  TZQObj* five = TZQObj::NewReal(5L, true);
  // This is the test's own reference. It keeps the object alive after ClearLines gives up the
  // line's, so the count can still be read.
  five->IncRef();
  terminal->append(five, 3, 0, 0);
  EXPECT_EQ(five->refCount, 2);
  const CTerminal::CLine& line = *terminal->lines[0];
  EXPECT_GT(line.height, 0);
  // The content is as wide as its widest line, which is the only one here.
  EXPECT_EQ(terminal->contentWidth, line.width);
  TKeyEvent copy{msgKey, KS_View};
  terminal->KeyEvent(&copy);
  EXPECT_EQ(clipboard, L"5");
  terminal->ClearLines();
  EXPECT_EQ(five->refCount, 1);
  TZQObj::Release(five);
}

TEST_F(Terminal, CentredObjectIsDrawnInTheMiddle) {
  TZQObj* five = TZQObj::NewReal(5L, true);
  // No reference is taken here, so the line's is the only one and the object must not be used
  // after the line is gone.
  terminal->append(five, 3, 0x00000000, CTerminal::kCentred);
  long first = 320, last = -1;
  for (long y = 20; y < 240; ++y)
    for (long x = 0; x < 320; ++x)
      if ((Pixel(x, y) & 0xFF) < 0x80) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  ASSERT_LE(first, last);
  // 160 is the middle of the 320-pixel screen. The tolerance allows for a digit whose ink is not
  // centred in its box.
  EXPECT_NEAR((first + last) / 2, 160, 8);
}

}  // namespace
