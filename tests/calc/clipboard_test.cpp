// The calculator clipboard: its blocks, their text forms and what the calculator keeps of them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "calc/core/calc.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/calc_state_words.h"
#include "ui/windows/clipboard.h"

namespace {

using Rows = std::vector<std::vector<std::wstring>>;

// The first tests build clipboard blocks and check their size, text, walk and soundness. The later
// ones give blocks and texts to a calculator and check what it keeps. Cells are fetched through a
// callback that returns null past a row's last cell and says whether the block must free the text.
// A finished block is one piece of memory, released by a single free. Two flags carry ownership:
// GetText reports whether the text is the caller's to free, and CopyToClipboard is told whether it
// takes over its argument or copies it.
const wchar_t *CellOf(long column, long row, void *data, bool &owned) {
  const Rows &rows = *static_cast<const Rows *>(data);
  owned = false;
  if (row >= long(rows.size()) || column >= long(rows[size_t(row)].size())) return nullptr;
  // Every other cell comes as an owned copy, which the block must free.
  if ((row + column) % 2 == 1) {
    owned = true;
    return wcsdup(rows[size_t(row)][size_t(column)].c_str());
  }
  return rows[size_t(row)][size_t(column)].c_str();
}

// New takes its data as a plain void pointer, hence the cast. CellOf turns it back to const and
// only reads the rows.
TClipboard *Block(const Rows &rows, wchar_t open, wchar_t close, bool columnsAsRows = false) {
  return TClipboard2DItems::New(long(rows.size()), open, close, CellOf, const_cast<Rows *>(&rows), columnsAsRows);
}

// Copies the text before freeing it, and turns null into a visible word, so a failed comparison
// shows it.
std::wstring TextOf(TClipboard *block) {
  bool owned = false;
  wchar_t *text = block->GetText(owned);
  std::wstring s = text != nullptr ? text : L"<null>";
  if (owned) free(text);
  return s;
}

TEST(ClipboardBlock, PlainTextBlockHoldsItsCharactersAndTerminator) {
  TClipboard *block = TClipboard::NewText(L"abc");
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->kind, kClipboardText);
  // A 12-byte header and four wide characters of 4 bytes, the closing zero included: 12 + 16 = 28.
  EXPECT_EQ(block->size, 28u);
  EXPECT_TRUE(TClipboard::IsSound(block));
  // Starts as the opposite of what is expected, so the check below proves that GetText sets it.
  // The text lies inside the block.
  bool owned = true;
  EXPECT_STREQ(block->GetText(owned), L"abc");
  EXPECT_FALSE(owned);
  free(block);
}

TEST(ClipboardBlock, CellBlocksReadAsNestedListsOrOneRow) {
  // One row reads as a flat list with a space after it, unless columnsAsRows asks for the nested
  // form. An empty text is still a cell and keeps its separator, while a row without cells reads
  // as a bare pair of brackets.
  const struct {
    Rows rows;
    wchar_t open, close;
    bool columnsAsRows;
    const wchar_t *text;
  } cases[] = {
      {{{L"1", L"2"}, {L"3", L"4"}}, L'[', L']', false, L"[ [ 1, 2 ], [ 3, 4 ] ]"},
      {{{L"1", L"2"}}, L'{', L'}', false, L"{ 1, 2 } "},
      {{{L"1", L"2"}}, L'{', L'}', true, L"{ { 1, 2 } }"},
      {{{L"", L"x"}, {}}, L'[', L']', false, L"[ [ , x ], [ ] ]"},
  };
  for (const auto &c : cases) {
    TClipboard *block = Block(c.rows, c.open, c.close, c.columnsAsRows);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->kind, kClipboard2D);
    EXPECT_EQ(TextOf(block), c.text);
    free(block);
  }
}

TEST(ClipboardBlock, CellTextsUseTheArgumentSeparatorAndCommaInTheCas) {
  // The state word is global, so it is put back at the end for the tests that follow.
  const unsigned long savedState = CalcEvalState.stateWord;
  const Rows rows = {{L"1", L"2"}, {L"3", L"4"}};
  TClipboard *block = Block(rows, L'[', L']');
  ASSERT_NE(block, nullptr);
  CCalc calc;
  calc.calcData.NumberSeparator = 4;
  // The new separator setting is brought into force before the text is made.
  calc.UpdateModes();
  const std::wstring sep = modes::ArgSeparators[4];
  // If entry 4 were a comma, the two texts below would be equal and the test would show nothing.
  ASSERT_NE(sep, L",");
  EXPECT_EQ(TextOf(block), L"[ [ 1" + sep + L" 2 ]" + sep + L" [ 3" + sep + L" 4 ] ]");
  // The block is not rebuilt: separators are chosen when the text is made, so one block gives both
  // forms.
  CalcEvalState.stateWord |= kCalcCasMode;
  EXPECT_EQ(TextOf(block), L"[ [ 1, 2 ], [ 3, 4 ] ]");
  CalcEvalState.stateWord = savedState;
  free(block);
}

TEST(ClipboardBlock, WalkGivesEventsAndCoordinatesInOrder) {
  const Rows rows = {{L"a", L"b"}, {L"c"}};
  for (bool swap : {false, true}) {
    TClipboard *block = Block(rows, L'(', L')', swap);
    ASSERT_NE(block, nullptr);
    std::wstring trace;
    // The event number is a sum of bits: 1 and 16 open and close the whole, 2 and 8 open and close
    // a row, and 4 says that another item follows. The first row's end is thus 8 + 4 = 12 and the
    // last one's 8. A coordinate that does not apply is -1, and with columns as rows the two
    // change places: b moves from 0,1 to 1,0.
    auto visit = [](wchar_t *text, unsigned event, TClipboard *, void *data, long row, long column) {
      *static_cast<std::wstring *>(data) += std::wstring(text) + L":" + std::to_wstring(event) + L"@" +
                                            std::to_wstring(row) + L"," + std::to_wstring(column) + L" ";
      return true;
    };
    EXPECT_TRUE(TClipboard2DItems::ForAll(block, visit, &trace));
    if (!swap)
      EXPECT_EQ(trace, L"(:1@-1,-1 (:2@0,-1 a:4@0,0 b:0@0,1 ):12@0,-1 (:2@1,-1 c:0@1,0 ):8@1,-1 ):16@-1,-1 ");
    else
      EXPECT_EQ(trace, L"(:1@-1,-1 (:2@-1,0 a:4@0,0 b:0@1,0 ):12@-1,0 (:2@-1,1 c:0@0,1 ):8@-1,1 ):16@-1,-1 ");
    // A visit returning false stops the walk.
    long calls = 0;
    auto stop = [](wchar_t *, unsigned event, TClipboard *, void *data, long, long) {
      ++*static_cast<long *>(data);
      return event != TClipboard2DItems::kRowStart;
    };
    EXPECT_FALSE(TClipboard2DItems::ForAll(block, stop, &calls));
    // The opening bracket of the whole is let through and the first row's start is refused, which
    // makes two calls.
    EXPECT_EQ(calls, 2);
    free(block);
  }
}

// Ends each row after one empty cell, the smallest row that still has a cell.
const wchar_t *EmptyCell(long column, long, void *, bool &owned) {
  owned = false;
  return column == 0 ? L"" : nullptr;
}

TEST(ClipboardBlock, RowCountBeyondSixteenBitsIsRefusedNotWrapped) {
  // One row above the limit and a negative count both give null, while the limit itself still
  // works.
  EXPECT_EQ(TClipboard2DItems::New(TClipboard2DItems::kMaxRows + 1, L'[', L']', EmptyCell, nullptr, false), nullptr);
  EXPECT_EQ(TClipboard2DItems::New(-1, L'[', L']', EmptyCell, nullptr, false), nullptr);
  TClipboard *block = TClipboard2DItems::New(TClipboard2DItems::kMaxRows, L'[', L']', EmptyCell, nullptr, false);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(static_cast<TClipboard2DItems *>(block)->rows, TClipboard2DItems::kMaxRows);
  // Each row takes 8 bytes: a 4-byte cell count and the 4-byte closing zero of its empty text.
  EXPECT_EQ(block->size, TClipboard2DItems::kHeaderSize + 8u * TClipboard2DItems::kMaxRows);
  EXPECT_TRUE(TClipboard::IsSound(block));
  free(block);
}

TEST(ClipboardBlock, BlocksWhoseSizeOrContentsDisagreeAreNotRead) {
  const Rows rows = {{L"1", L"2"}, {L"3", L"4"}};
  TClipboard *good = Block(rows, L'[', L']');
  ASSERT_NE(good, nullptr);
  const uint32_t size = good->size;
  // The damage is done to a copy. The good block stays whole, and each case starts from it again.
  std::vector<unsigned char> bytes(size);
  auto *block = reinterpret_cast<TClipboard *>(bytes.data());
  auto reset = [&] { memcpy(bytes.data(), good, size); };
  // Recorded sizes that cut the last cell, the header, or claim more rows than the block holds.
  const struct {
    const char *what;
    // Each function breaks one thing. The cut of 4 bytes takes the closing zero of the last cell,
    // and a size of 20 is less than the 24-byte header.
    void (*spoil)(TClipboard *);
  } spoils[] = {
      {"size cuts the last cell", [](TClipboard *b) { b->size -= 4; }},
      {"size below the header", [](TClipboard *b) { b->size = 20; }},
      {"more rows than held", [](TClipboard *b) { static_cast<TClipboard2DItems *>(b)->rows = 3; }},
      {"a cell count beyond the block",
       [](TClipboard *b) {
         // As a count of 4-byte items this is 2^32 bytes, which is 0 in 32 bits, so a bounds check
         // done in 32 bits would let it pass.
         uint32_t huge = 0x40000000;
         memcpy(reinterpret_cast<unsigned char *>(b) + TClipboard2DItems::kHeaderSize, &huge, 4);
       }},
      {"unknown kind", [](TClipboard *b) { b->kind = 9; }},
  };
  for (const auto &s : spoils) {
    reset();
    s.spoil(block);
    EXPECT_FALSE(TClipboard::IsSound(block)) << s.what;
    // Both ways to the text have to check the block themselves, as either may be called first.
    EXPECT_EQ(TClipboard2DItems::GetPasteContentString(block), nullptr) << s.what;
    bool owned = false;
    EXPECT_EQ(block->GetText(owned), nullptr) << s.what;
  }
  // A text block without its terminator inside the recorded size.
  TClipboard *text = TClipboard::NewText(L"abc");
  // 24 bytes are left: the header and the three letters, without the closing zero.
  text->size -= 4;
  EXPECT_FALSE(TClipboard::IsSound(text));
  free(text);
  free(good);
}

TEST(CalcClipboard, TextCopiesAndEmptyTextEmpties) {
  CCalc calc;
  calc.CopyToClipboard(L"12", false, true);
  ASSERT_NE(calc.Clipboard(), nullptr);
  wchar_t *text = nullptr;
  bool owned = true;
  EXPECT_TRUE(calc.ClipboardHasText(&text, &owned));
  EXPECT_STREQ(text, L"12");
  EXPECT_FALSE(owned);
  // Handed over, the text is the callee's to free (ASan checks it).
  calc.CopyToClipboard(wcsdup(L"345"), true, true);
  EXPECT_STREQ(calc.Clipboard()->DataText(), L"345");
  calc.CopyToClipboard(wcsdup(L""), true, true);
  EXPECT_EQ(calc.Clipboard(), nullptr);
  EXPECT_FALSE(calc.ClipboardHasText(nullptr, nullptr));
  calc.CopyToClipboard(L"x", false, true);
  // The cast picks the text overload, since a bare null would fit the one for blocks as well.
  calc.CopyToClipboard(static_cast<const wchar_t *>(nullptr), false, true);
  EXPECT_EQ(calc.Clipboard(), nullptr);
}

TEST(CalcClipboard, BlockCopiedWithoutHandOverIsIndependent) {
  CCalc calc;
  const Rows rows = {{L"1", L"2"}, {L"3", L"4"}};
  TClipboard *block = Block(rows, L'[', L']');
  ASSERT_NE(block, nullptr);
  calc.CopyToClipboard(block, false, true);
  ASSERT_NE(calc.Clipboard(), nullptr);
  EXPECT_NE(calc.Clipboard(), block);
  // Overwrites everything after the 24-byte header of the original, so a clipboard that still
  // pointed into it would give a wrong text.
  memset(reinterpret_cast<unsigned char *>(block) + TClipboard2DItems::kHeaderSize, 0xFF, block->size - 24);
  free(block);
  wchar_t *text = nullptr;
  bool owned = false;
  ASSERT_TRUE(calc.ClipboardHasText(&text, &owned));
  EXPECT_STREQ(text, L"[ [ 1, 2 ], [ 3, 4 ] ]");
  // A text made from cells is built anew for each request, so it is the caller's to free, unlike
  // that of a plain text block.
  EXPECT_TRUE(owned);
  free(text);
}

TEST(CalcClipboard, BlocksWithoutTextOrUnsoundEmptyTheClipboard) {
  CCalc calc;
  // Something is on the clipboard first, so a null afterwards shows that it was emptied.
  calc.CopyToClipboard(L"keep", false, true);
  calc.CopyToClipboard(TClipboard::NewText(L""), true, true);
  EXPECT_EQ(calc.Clipboard(), nullptr);
  calc.CopyToClipboard(L"keep", false, true);
  TClipboard *text = TClipboard::NewText(L"abc");
  // Less than the 12-byte header, so the block is not sound.
  text->size = 4;
  calc.CopyToClipboard(text, true, true);  // freed: ASan would report a leak
  EXPECT_EQ(calc.Clipboard(), nullptr);
  // A spreadsheet block without its paste text tests its data's first word: the reference text
  // "7" padded to two characters, then a shape of one cell and no entries.
  auto *cells = static_cast<TClipboard *>(calloc(1, 32));
  cells->kind = kClipboardSpreadsheet;
  cells->size = 32;
  // The fourth word, at byte 12, is the first after the header. The next word stays zero from
  // calloc, and the six shape numbers fill bytes 20 to 31 of the 32.
  reinterpret_cast<uint32_t *>(cells)[3] = 7;
  const uint16_t shape[6] = {1, 1, 1, 1, 0, 0};
  memcpy(reinterpret_cast<unsigned char *>(cells) + 20, shape, sizeof shape);
  calc.CopyToClipboard(cells, true, true);
  // The same pointer: a block handed over is kept as it is, not copied, so the test does not free
  // it.
  EXPECT_EQ(calc.Clipboard(), cells);
  EXPECT_FALSE(calc.ClipboardHasText(nullptr, nullptr));  // its text is the spreadsheet's, not built here
}

}  // namespace
