// Rich-text paragraphs: word wrapping with indent and alignment, the split of a too wide word in a
// viewer, unindenting and joining by Backspace and Delete, and moving between lines.
#include "tests/eqw/richtext_util.h"

using namespace richtest;

namespace {

// The run of the line: its children's widths and the spaces between them.
int LineRun(const CEqw5Node* line) { return line->width; }

// One level of indent takes 16 pixels, which leaves 100 - 16 = 84 for the words of each line.
TEST(RichParagraphs, WordsWrapWithinTheWidthLessTheIndent) {
  CEqw5NodeDocument* d = Doc({Par({W(L"one", true), W(L"two", true), W(L"three", true), W(L"four", true),
                                   W(L"five", true), W(L"six", true), W(L"seven")},
                                  1)},
                             100);
  TNote note(d);
  note.Layout();
  const CEqw5Node* paragraph = d->firstChild;
  ASSERT_GT(paragraph->GetChildrenCount(), 1);
  for (const CEqw5Node* line = paragraph->firstChild; line; line = line->next) {
    EXPECT_EQ(line->x, 16);
    EXPECT_LE(LineRun(line), 84);
  }
  // Breaking into lines must not alter the text: the space at a break is still written, and no
  // line break is added.
  EXPECT_EQ(eqwtest::TreeText(note.tree), L"one two three four five six seven");
}

TEST(RichParagraphs, WithoutWrappingAParagraphIsOneLine) {
  // A wrap width of 0 turns wrapping off, but the indent still applies: level 2 puts the line at
  // 32.
  TNote note(Doc({Par({W(L"one", true), W(L"two", true), W(L"three")}, 2)}, 0));
  note.Layout();
  const CEqw5Node* paragraph = note.Document()->firstChild;
  EXPECT_EQ(paragraph->GetChildrenCount(), 1);
  EXPECT_EQ(paragraph->firstChild->x, 32);
}

// A word of letters wider than 84 pixels.
std::wstring WideWord(TNote& probe) {
  // Adds one m at a time until the laid-out word first exceeds 84 pixels, so the result is only
  // just too wide, whatever the font's widths are. The limit of 100 rounds ends the search even if
  // the width never grows.
  std::wstring s = L"m";
  for (int guard = 0; guard < 100; ++guard) {
    probe.Word(0)->text.Clear();
    probe.Word(0)->text.Append(s.c_str());
    // The text was changed directly, so the word has to be marked as changed before Layout will
    // measure it again.
    probe.Word(0)->Invalidate();
    probe.Layout();
    if (probe.Word(0)->width > 84) return s;
    s += L"m";
  }
  ADD_FAILURE() << "no word grew wider than 84 pixels";
  return s;
}

TEST(RichParagraphs, ATooWideWordIsSplitOnlyInAViewer) {
  TNote probe(Doc({Par({W(L"")})}));
  const std::wstring wide = WideWord(probe);

  // In an editor the word stays whole on its line although it exceeds the room, since 84 pixels
  // remain at indent 1. The viewer below breaks the same word into pieces that fit.
  TNote editor(Doc({Par({W(wide.c_str())}, 1)}, 100));
  editor.Layout();
  EXPECT_EQ(editor.Document()->firstChild->GetChildrenCount(), 1);

  TNote viewer(Doc({Par({W(wide.c_str())}, 1)}, 100), true);
  viewer.Layout();
  const CEqw5Node* paragraph = viewer.Document()->firstChild;
  ASSERT_GT(paragraph->GetChildrenCount(), 1);
  for (const CEqw5Node* line = paragraph->firstChild; line; line = line->next) EXPECT_LE(LineRun(line), 84);
  // The pieces carry no separators, so joined together they give the original word.
  EXPECT_EQ(eqwtest::TreeText(viewer.tree), wide);
}

TEST(RichParagraphs, AWordSplitProgressesEvenWithoutRoom) {
  // The indent leaves less than nothing: every piece still holds a character.
  TNote viewer(Doc({Par({W(L"abcdef")}, 3)}, 40), true);
  viewer.Layout();
  const CEqw5Node* paragraph = viewer.Document()->firstChild;
  EXPECT_EQ(paragraph->GetChildrenCount(), 6);
  for (const CEqw5Node* line = paragraph->firstChild; line; line = line->next)
    EXPECT_EQ(AsWord(line->firstChild)->Length(), 1);
}

// Alignment 2 is right and 1 is centred. A right-aligned line ends at the full 200, while a
// centred one lies in the 184 pixels left by the indent: a run of 24 would start at 16 + 160 / 2 =
// 96.
TEST(RichParagraphs, AlignedLinesArePlacedInTheWrapWidth) {
  TNote right(Doc({Par({W(L"abc")}, 1, 2)}, 200));
  right.Layout();
  const CEqw5Node* line = right.Document()->firstChild->firstChild;
  EXPECT_EQ(line->x, 200 - LineRun(line));  // the indent does not count

  TNote centred(Doc({Par({W(L"abc")}, 1, 1)}, 200));
  centred.Layout();
  line = centred.Document()->firstChild->firstChild;
  EXPECT_EQ(line->x, 16 + (184 - LineRun(line)) / 2);
}

TEST(RichParagraphs, TheSpaceAfterTheLastWordIsNotInTheRun) {
  TNote note(Doc({Par({W(L"ab", true)})}));
  note.Layout();
  EXPECT_EQ(LineRun(note.Document()->firstChild->firstChild), note.Word(0)->width);
}

// Backspace at the start of a paragraph first takes away one level of indent per press, 2 to 1 to
// 0, and only the third press joins it to the paragraph before.
TEST(RichParagraphs, BackspaceAtTheStartUnindentsThenJoins) {
  TNote note(Doc({Par({W(L"ab")}, 0, 1), Par({W(L"cd")}, 2, 2)}));
  note.Put(1, 0);
  TKeyEvent backspace{};
  backspace.key = K_Bksp;
  // This pointer is read only while both paragraphs exist; after the join, the remaining paragraph
  // is looked up again.
  auto* second = AsParagraph(note.Document()->LastChild());
  EXPECT_TRUE(note.tree.KeyEvent(&backspace, nullptr));
  EXPECT_EQ(second->indent, 1);
  EXPECT_TRUE(note.tree.KeyEvent(&backspace, nullptr));
  EXPECT_EQ(second->indent, 0);
  EXPECT_EQ(note.Document()->GetChildrenCount(), 2);
  EXPECT_TRUE(note.tree.KeyEvent(&backspace, nullptr));
  ASSERT_EQ(note.Document()->GetChildrenCount(), 1);
  EXPECT_EQ(Shape(note.Document()), L"'abcd'");
  EXPECT_EQ(AsParagraph(note.Document()->firstChild)->alignment, 2);  // the joined paragraph's
}

TEST(RichParagraphs, DeleteAtTheEndJoinsTheNextParagraph) {
  TNote note(Doc({Par({W(L"ab")}, 1), Par({W(L"cd")}, 2)}));
  note.Put(0, 2);
  TKeyEvent del{};
  del.key = KS_Bksp;
  EXPECT_TRUE(note.tree.KeyEvent(&del, nullptr));
  EXPECT_EQ(Shape(note.Document()), L"'abcd'");
  // Joining forward keeps the first paragraph's indent of 1, whereas joining by Backspace leaves
  // the alignment of the second.
  EXPECT_EQ(AsParagraph(note.Document()->firstChild)->indent, 1);
  del.key = KS_Bksp;
  // Offset 4 is the end of abcd with no paragraph left to join, so the key is reported as not
  // handled.
  note.Put(0, 4);
  EXPECT_FALSE(note.tree.KeyEvent(&del, nullptr));  // the end of the document
}

TEST(RichParagraphs, CursorKeysCrossLinesAndParagraphs) {
  TNote note(Doc({Par({W(L"ab")}), Par({W(L"cd")})}));
  // Moving up goes by lines, and the lines exist only once the document has been laid out.
  note.Layout();
  note.Put(0, 2);
  TKeyEvent key{};
  key.key = K_Right;
  EXPECT_TRUE(note.tree.KeyEvent(&key, nullptr));
  EXPECT_EQ(note.tree.cursor.node(), note.Word(1));
  // Moving right from the end of ab goes to the start of cd: the step across the paragraph break
  // uses up the key press, and no letter is skipped.
  EXPECT_EQ(note.tree.cursor.offset, 0);
  key.key = K_Up;
  EXPECT_TRUE(note.tree.KeyEvent(&key, nullptr));
  EXPECT_EQ(note.tree.cursor.node(), note.Word(0));
  EXPECT_FALSE(note.tree.KeyEvent(&key, nullptr));  // the first line
  key.key = KS_Right;
  EXPECT_TRUE(note.tree.KeyEvent(&key, nullptr));
  // KS_Right jumps to the end of the line, offset 2, from wherever Up has left the cursor in ab.
  EXPECT_EQ(note.tree.cursor.offset, 2);
}

TEST(RichParagraphs, BulletsFollowTheLevel) {
  EXPECT_STREQ(CEqw5Tree::Attributes::Paragraph::StringForIndent(0), L"\u2717");
  EXPECT_STREQ(CEqw5Tree::Attributes::Paragraph::StringForIndent(3), L"\u25B7");
  // Level 4 is past the last bullet, so callers must be ready for null.
  EXPECT_EQ(CEqw5Tree::Attributes::Paragraph::StringForIndent(4), nullptr);
}

}  // namespace

namespace {

// Read as a signed number, this width is -1, so right alignment, the width less the run, would put
// the line left of zero. The line must still start at the indent of 16 or beyond, and the
// document's width must stay positive.
TEST(RichParagraphs, AWrapWidthWithAllBitsSetStaysOnTheLine) {
  for (int alignment : {0, 1, 2}) {
    SCOPED_TRACE(alignment);
    TNote note(Doc({Par({W(L"abc", true), W(L"def")}, 1, alignment)}, 4294967295U));
    note.Layout();
    const CEqw5Node* paragraph = note.Document()->firstChild;
    EXPECT_EQ(paragraph->GetChildrenCount(), 1);
    EXPECT_GE(paragraph->firstChild->x, 16);
    EXPECT_GT(note.Document()->width, 0);
  }
}

}  // namespace
