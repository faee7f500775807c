// The document selection: attributes over it, deleting across paragraphs, copying and its box.
#include "tests/eqw/richtext_util.h"

using namespace richtest;
using CCursor = CEqw5Tree::CCursor;

namespace {

// StartSelection comes first because Set is called through tree.selection, which is null while
// nothing is selected. Word indices run on across paragraphs, and both must exist, since Word
// returns null past the last one.
void Select(TNote& note, int fromWord, long fromOffset, int toWord, long toOffset) {
  note.tree.StartSelection();
  note.tree.selection->Set(CCursor(note.Word(fromWord), fromOffset), CCursor(note.Word(toWord), toOffset));
}

TEST(RichSelection, AttributesAreUniformOnlyWhereEveryWordAgrees) {
  TNote note(Doc({Par({W(L"ab", true, Plain(2)), W(L"cd", false, Plain(4))})}));
  Select(note, 0, 0, 1, 2);
  CEqw5Tree::AttributesWithSelection a = note.tree.selection->GetAttributes();
  // Sizes 2 and 4 disagree, so the font size bit alone drops out of the character bits 0x7FF00.
  EXPECT_EQ(a.mask & CEqw5Tree::MaskFontSize, 0u);
  EXPECT_EQ(a.mask & 0x7FF00, 0x7FF00u & ~CEqw5Tree::MaskFontSize);
  EXPECT_EQ(a.character.textFlags.flags & kTextFontMask, 4u);  // the end word's values

  // The tree reports the values at the cursor with the selection's uniform fields.
  EXPECT_EQ(note.tree.GetAttributes().mask, (0x7FF00u & ~CEqw5Tree::MaskFontSize) | 0xFF);
}

// "ab" before the selection and "yz" after it become one word. Indent and alignment come from the
// first paragraph, not from the last, which had 2 and 2.
TEST(RichSelection, DeletingAcrossParagraphsKeepsTheFirstParagraph) {
  TNote note(Doc({Par({W(L"abcd")}, 1, 1), Par({W(L"middle")}), Par({W(L"wxyz")}, 2, 2)}));
  Select(note, 0, 2, 2, 2);
  note.tree.DeleteSelection(nullptr);
  EXPECT_EQ(Shape(note.Document()), L"'abyz'");
  auto* paragraph = AsParagraph(note.Document()->firstChild);
  EXPECT_EQ(paragraph->indent, 1);
  EXPECT_EQ(paragraph->alignment, 1);
  EXPECT_EQ(note.tree.cursor.node(), note.Word(0));
  EXPECT_EQ(note.tree.selection, nullptr);
}

TEST(RichSelection, DeletingInsideAWordRemovesItsCharacters) {
  TNote note(Doc({Par({W(L"abcdef")})}));
  note.tree.cursor = CCursor(note.Word(0), 6);
  Select(note, 0, 1, 0, 4);
  note.tree.DeleteSelection(nullptr);
  EXPECT_EQ(Shape(note.Document()), L"'aef'");
  // The cursor stood at 6, behind the deleted range 1 to 4. Three characters went, so it moves to
  // 3 and still stands at the end of the word.
  EXPECT_EQ(note.tree.cursor.offset, 3);
}

// Even part of one word is copied as a whole document with paragraph, line and word, so indent and
// bold travel with the text. The caller deletes the copy.
TEST(RichSelection, CopyingInsideAWordGivesOneWord) {
  TNote note(Doc({Par({W(L"abcdef", false, Bold())}, 2)}));
  Select(note, 0, 1, 0, 4);
  CEqw5Node* copy = note.tree.CopySelection(nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Shape(copy), L"'bcd'");
  EXPECT_EQ(AsParagraph(copy->firstChild)->indent, 2);
  EXPECT_TRUE(AsWord(copy->firstChild->firstChild->firstChild)->character.textFlags.flags & kTextBold);
  delete copy;
}

TEST(RichSelection, CopyingAcrossParagraphsKeepsTheirShape) {
  TNote note(Doc({Par({W(L"ab", true), W(L"cd")}), Par({W(L"ef")}), Par({W(L"gh", true), W(L"ij")}, 1)}));
  // Word 1 is "cd" and word 4 is "ij", counted over three paragraphs. The ends are cut to "d" and
  // "i", and what lies between is copied whole, with the space after "gh".
  Select(note, 1, 1, 4, 1);
  CEqw5Node* copy = note.tree.CopySelection(nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Shape(copy), L"'d'|'ef'|'gh'_ 'i'");
  EXPECT_EQ(AsParagraph(copy->LastChild())->indent, 1);
  EXPECT_EQ(eqwtest::Output(copy), L"d\nef\ngh i");
  delete copy;
}

TEST(RichSelection, TheBoxCoversTheSelectedLines) {
  TNote note(Doc({Par({W(L"abc")}), Par({W(L"defgh")})}));
  // The layout has to run before the box is asked for, since the box is compared with measured
  // sizes.
  note.Layout();
  Select(note, 0, 1, 1, 2);
  int x, y, w, h;
  note.tree.selection->GetBox(x, y, w, h);
  EXPECT_EQ(y, 0);
  // The selection touches both lines, so the box is as high as the whole document although neither
  // line is fully selected.
  EXPECT_EQ(h, note.Document()->height);
  EXPECT_EQ(x, 0);  // the second line starts at the left edge
  EXPECT_GT(w, 0);
}

}  // namespace
