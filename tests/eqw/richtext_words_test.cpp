// Rich-text words: typing, merging, Backspace and Delete, attributes and the layout of a word.
#include "tests/eqw/richtext_util.h"

using namespace richtest;

namespace {

// The space is not stored as a character: it becomes the following space of "ab", and "c" begins a
// new word. The empty word at the start only gives the cursor a place to stand.
TEST(RichWords, TypingASpaceEndsTheWord) {
  TNote note(Doc({Par({W(L"")})}));
  note.Put(0, 0);
  for (const wchar_t* c : {L"a", L"b", L" ", L"c", L"d"}) note.Type(c);
  EXPECT_EQ(Shape(note.Document()), L"'ab'_ 'cd'");
  EXPECT_EQ(note.tree.cursor.node(), note.Word(1));
  EXPECT_EQ(note.tree.cursor.offset, 2);
  EXPECT_EQ(eqwtest::TreeText(note.tree), L"ab cd");
}

TEST(RichWords, SpacesInsideAWordSplitIt) {
  struct TCase {
    const wchar_t* typed;
    const wchar_t* shape;
  } cases[] = {
      {L" ", L"'ab'_ 'cd'_ 'x'"},       // the second half keeps the word's following space
      {L"  ", L"'ab'_ ''_ 'cd'_ 'x'"},  // two spaces leave an empty word with a space
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.typed);
    TNote note(Doc({Par({W(L"abcd", true), W(L"x")})}));
    note.Put(0, 2);
    // Both spaces of the second case arrive in one call, so the text must be split at each space
    // and not only at the first. Every case needs a fresh note, because typing changes the
    // document.
    note.Type(c.typed);
    EXPECT_EQ(Shape(note.Document()), c.shape);
  }
}

TEST(RichWords, ANewlineEndsTheParagraphWithItsAttributes) {
  TNote note(Doc({Par({W(L"abcd", true), W(L"x")}, 2, 1)}));
  note.Put(0, 2);
  note.Type(L"\n");
  // "ab" ends its paragraph without a space, while "cd" keeps the one that followed the whole
  // word.
  EXPECT_EQ(Shape(note.Document()), L"'ab'|'cd'_ 'x'");
  auto* second = AsParagraph(note.Document()->LastChild());
  EXPECT_EQ(second->indent, 2);
  EXPECT_EQ(second->alignment, 1);
  EXPECT_EQ(note.tree.cursor.node(), note.Word(1));
  // Type normalises the cursor, yet it stays at offset 0: the end of the previous paragraph is a
  // different place, unlike the end of a joined word.
  EXPECT_EQ(note.tree.cursor.offset, 0);
  EXPECT_EQ(eqwtest::TreeText(note.tree), L"ab\ncd x");
}

// Without a space between two words, the end of the first and the start of the second are the same
// place, and Normalize settles on the first. With a space between them they are two places, so the
// cursor stays.
TEST(RichWords, ACursorAtTheStartOfAJoinedWordStandsAtTheEndOfTheOneBefore) {
  TNote joined(Doc({Par({W(L"ab"), W(L"cd", false, Bold())})}));
  joined.Put(1, 0);
  joined.tree.cursor.Normalize();
  EXPECT_EQ(joined.tree.cursor.node(), joined.Word(0));
  EXPECT_EQ(joined.tree.cursor.offset, 2);

  TNote spaced(Doc({Par({W(L"ab", true), W(L"cd")})}));
  spaced.Put(1, 0);
  spaced.tree.cursor.Normalize();
  EXPECT_EQ(spaced.tree.cursor.node(), spaced.Word(1));
}

TEST(RichWords, BackspaceOverASpaceMergesEqualWords) {
  TNote note(Doc({Par({W(L"ab", true), W(L"cd")})}));
  note.Put(1, 0);
  CCursorCollection cursors(note.tree.cursor);
  // At offset 0 Backspace takes the space of the word before, not a character. The words look
  // alike, so they merge, and the cursor before "c" moves from offset 0 to 2.
  ASSERT_TRUE(note.Word(1)->HandleBackspace(nullptr, cursors));
  EXPECT_EQ(Shape(note.Document()), L"'abcd'");
  EXPECT_EQ(note.tree.cursor.offset, 2);
}

TEST(RichWords, DeleteAtTheEndOfAWordTakesTheFirstCharacterOfTheNext) {
  TNote note(Doc({Par({W(L"ab"), W(L"cd", false, Bold())})}));
  note.Put(0, 2);
  CCursorCollection cursors(note.tree.cursor);
  // No space follows "ab", so Delete reaches into the next word and takes its "c". The remaining
  // "d" is bold and therefore does not merge.
  ASSERT_TRUE(note.Word(0)->HandleDelete(nullptr, cursors));
  EXPECT_EQ(Shape(note.Document()), L"'ab' 'd'");
}

TEST(RichWords, BoldInsideAWordSplitsItAndPlainMergesItBack) {
  TNote note(Doc({Par({W(L"abcdef")})}));
  CEqw5NodeFormattedText* word = note.Word(0);
  note.tree.StartSelection();
  note.tree.selection->Set(CEqw5Tree::CCursor(word, 2), CEqw5Tree::CCursor(word, 4));
  // The mask limits the change to bold, so no other field of the given look is applied.
  note.tree.SetCharacterAttributes(Bold(), CEqw5Tree::MaskBold);
  EXPECT_EQ(Shape(note.Document()), L"'ab' 'cd' 'ef'");
  EXPECT_TRUE(note.Word(1)->character.textFlags.flags & kTextBold);
  EXPECT_FALSE(note.Word(0)->character.textFlags.flags & kTextBold);

  // The split has changed the words, so the selection is set again on word 1, now "cd". Once it is
  // plain, all three parts look alike with no space between them and merge into one.
  note.tree.selection->Set(CEqw5Tree::CCursor(note.Word(1), 0), CEqw5Tree::CCursor(note.Word(1), 2));
  note.tree.SetCharacterAttributes(Plain(), CEqw5Tree::MaskBold);
  EXPECT_EQ(Shape(note.Document()), L"'abcdef'");
}

// Joined words count as one group up to the next space. The cursor is in "ab", so "cd" belongs to
// the group and "ef" does not, and the two merge once both are bold.
TEST(RichWords, WithoutASelectionTheWordGroupAtTheCursorTakesTheAttributes) {
  TNote note(Doc({Par({W(L"ab"), W(L"cd", true, Bold()), W(L"ef")})}));
  note.Put(0, 1);
  note.tree.SetCharacterAttributes(Bold(), CEqw5Tree::MaskBold);
  EXPECT_EQ(Shape(note.Document()), L"'abcd'_ 'ef'");
  EXPECT_TRUE(note.Word(0)->character.textFlags.flags & kTextBold);
}

// The group is found from its middle word and grows both ways. It ends with "ef", whose space cuts
// off "gh".
TEST(RichWords, SelectWordRunsOverJoinedWords) {
  TNote note(Doc({Par({W(L"ab"), W(L"cd", false, Bold()), W(L"ef", true), W(L"gh")})}));
  CEqw5Tree::CSelection group = note.Word(1)->SelectWord();
  EXPECT_EQ(group.begin.node(), note.Word(0));
  EXPECT_EQ(group.begin.offset, 0);
  EXPECT_EQ(group.end.node(), note.Word(2));
  EXPECT_EQ(group.end.offset, 2);
}

TEST(RichWords, SuperscriptsAndSubscriptsAreTallerThanTheLine) {
  struct TCase {
    int position;
    int height;
    int raise;
  } cases[] = {{0, 12, 0}, {1, 18, 6}, {2, 16, 0}};
  TNote plain(Doc({Par({W(L"x")})}));
  plain.Layout();
  // The base is measured on a plain word, so the cases check only the shift and not the font's own
  // base.
  const int base = plain.Word(0)->baseHeight;
  ASSERT_EQ(plain.Word(0)->height, 12);  // font size index 2
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.position);
    Character look = Plain();
    look.verticalPosition = c.position;
    TNote note(Doc({Par({W(L"x", false, look)})}));
    note.Layout();
    EXPECT_EQ(note.Word(0)->height, c.height);
    EXPECT_EQ(note.Word(0)->baseHeight, base + c.raise);
  }
}

// An empty word without a space holds nothing and goes when the cursor leaves it. One with a space
// stands for a second space in the text, so removing it would change the document.
TEST(RichWords, AnEmptyWordTheCursorLeavesIsRemoved) {
  TNote note(Doc({Par({W(L"ab", true), W(L""), W(L"cd", false, Bold())})}));
  note.Layout();
  note.Put(1, 0);
  TKeyEvent right{};
  right.key = K_Right;
  EXPECT_TRUE(note.tree.KeyEvent(&right, nullptr));
  EXPECT_EQ(Shape(note.Document()), L"'ab'_ 'cd'");

  TNote kept(Doc({Par({W(L"ab", true), W(L"", true), W(L"cd")})}));
  kept.Layout();
  kept.Put(1, 0);
  EXPECT_TRUE(kept.tree.KeyEvent(&right, nullptr));
  EXPECT_EQ(Shape(kept.Document()), L"'ab'_ ''_ 'cd'");
}

}  // namespace

namespace {

TEST(RichWords, TwoBackticksInsertAMathsLineAtTheCursor) {
  TNote note(Doc({Par({W(L"abcd", true), W(L"e")})}));
  note.Put(0, 2);
  wchar_t ticks[] = L"``";
  TTextEvent event{};
  event.type = msgText;
  event.text = ticks;
  ASSERT_TRUE(note.tree.TextEvent(&event, nullptr));
  const CEqw5Node* line = note.Document()->firstChild->firstChild;
  // The four children are "ab", the maths line, "cd" with its space, and "e". The backticks
  // themselves leave no text behind.
  ASSERT_EQ(line->GetChildrenCount(), 4);
  EXPECT_EQ(line->GetChild(1)->GetType(), Eqw5Line);
  EXPECT_EQ(Shape(note.Document()), L"'ab' <node> 'cd'_ 'e'");
  // The cursor now stands inside the maths line, which is why the next text event builds a
  // fraction there and not a word.
  EXPECT_EQ(note.tree.cursor.node(), line->GetChild(1)->firstChild);
  // The maths line takes expressions as any other.
  wchar_t fraction[] = L"/";
  event.text = fraction;
  ASSERT_TRUE(note.tree.TextEvent(&event, nullptr));
  EXPECT_EQ(line->GetChild(1)->firstChild->next->GetType(), Eqw5Fraction);
}

}  // namespace
