// Pasting characters, calculator text and nodes at the cursor.
#include "tests/eqw/eqw_test_util.h"

using namespace eqwtest;
using CCursor = CEqw5Tree::CCursor;

namespace {

// The count is an upper limit and the terminator ends the text earlier, so the largest 32-bit
// value means the whole string. An empty or null text and a count of 0 insert nothing.
TEST(Eqw5Paste, CountLimitsTheCharactersTaken) {
  struct TCase {
    const wchar_t* text;
    unsigned long count;
    const wchar_t* result;
  } cases[] = {{L"abc", 4294967295UL, L"xabcy"},
               {L"abc", 2, L"xaby"},
               {L"ab", 5, L"xaby"},
               {L"abc", 0, L"xy"},
               {L"", 3, L"xy"},
               {nullptr, 3, L"xy"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.count);
    CEqw5Tree tree(Editor(), L"xy");
    tree.cursor.SetPosition(1);
    tree.PasteText(c.text, c.count, 0);
    EXPECT_EQ(TreeText(tree), c.result);
    // The cursor stops behind the inserted characters and before the y: for xabcy that is 5 - 1 =
    // 4, and with nothing inserted it stays at 1.
    EXPECT_EQ(tree.cursor.offset, static_cast<long>(wcslen(c.result)) - 1);
  }
}

TEST(Eqw5Paste, CursorBackLeavesTheCursorInsideThePastedText) {
  CEqw5Tree tree(Editor(), L"f");
  // The last argument moves the cursor after the insertion: it would stand at 3 behind f(), and -1
  // puts it at 2, between the brackets.
  tree.PasteText(L"()", 4294967295UL, -1);
  EXPECT_EQ(TreeText(tree), L"f()");
  EXPECT_EQ(tree.cursor.offset, 2);
  tree.PasteCharacter(L'x');
  EXPECT_EQ(TreeText(tree), L"f(x)");
  // The character 0 is ignored; as a terminator it would cut the text short.
  tree.PasteCharacter(0);
  EXPECT_EQ(TreeText(tree), L"f(x)");
}

TEST(Eqw5Paste, ALineLandsPieceByPieceAtTheCursor) {
  CEqw5Tree tree(Editor(), L"xy");
  tree.cursor.SetPosition(1);
  CEqw5NodeContainer* node = new CEqw5NodeContainer(L'[', L']', Line(Text(L"n")));
  // The line is taken apart: its first text joins the x, its last text joins the y, and the
  // container between them moves over as the same object. The tree owns the pieces from here on.
  tree.PasteNode(Line(Text(L"a"), node, Text(L"b")));
  EXPECT_EQ(TreeText(tree), L"xa[n]by");
  ASSERT_EQ(tree.root->GetChildrenCount(), 3);
  EXPECT_EQ(Output(tree.root->GetChild(0)), L"xa");
  EXPECT_EQ(tree.root->GetChild(1), node);
  EXPECT_EQ(Output(tree.root->GetChild(2)), L"by");
  // The cursor stands behind the pasted b and before the old y, at offset 1 of by.
  EXPECT_EQ(tree.cursor, CCursor(AsText(tree.root->GetChild(2)), 1));
}

TEST(Eqw5Paste, ANodeSplitsTheTextAndTheCursorFollowsIt) {
  CEqw5Tree tree(Editor(), L"abcd");
  CEqw5NodeText* first = tree.cursor.node();
  tree.cursor.SetPosition(2);
  tree.PasteNode(new CEqw5NodeString(Line(Text(L"s"))));
  EXPECT_EQ(TreeText(tree), L"ab\"s\"cd");
  // The original text node keeps the part before the cursor, so pointers to it stay good but now
  // see only ab. The rest moves into a new node, where the cursor lands at offset 0.
  EXPECT_EQ(Output(first), L"ab");
  EXPECT_EQ(tree.cursor, CCursor(AsText(tree.root->GetChild(2)), 0));
  // Pasting must clear the root's layout flag, or the old measurements would be used for the
  // changed content.
  EXPECT_FALSE(tree.root->flags & CEqw5Node::LayoutValid);
}

TEST(Eqw5Paste, ATextNodeIsMergedIntoTheCursorsText) {
  CEqw5Tree tree(Editor(), L"ad");
  tree.cursor.SetPosition(1);
  tree.PasteNode(Text(L"bc"));
  EXPECT_EQ(TreeText(tree), L"abcd");
  EXPECT_EQ(tree.root->GetChildrenCount(), 1);
  EXPECT_EQ(tree.cursor.offset, 3);
}

// The selection covers offsets 3 to 5, the text de. Two characters inserted before it at 1 must
// shift it to 5 to 7 for it to cover the same letters.
TEST(Eqw5Paste, ANonEmptySelectionSurvivesAndFollowsTheCharacters) {
  CEqw5Tree tree(Editor(), L"abcdef");
  CEqw5NodeText* t = tree.cursor.node();
  tree.selection = new CEqw5Tree::CSelection(CCursor(t, 3), CCursor(t, 5));
  tree.cursor.SetPosition(1);
  tree.PasteText(L"XY", 4294967295UL, 0);
  ASSERT_NE(tree.selection, nullptr);
  EXPECT_FALSE(tree.IsSelectionEmpty());
  wchar_t* selected = tree.GetSelectedText();
  EXPECT_EQ(std::wstring(selected), L"de");
  // GetSelectedText returns a heap copy that the caller frees.
  free(selected);

  tree.cursor.SetPosition(2);
  // The text is aXYbcdef and splits at 2, so the selected letters move into the new right-hand
  // node, and the selection has to change both its node and its offsets, from 5 to 7 into 3 to 5.
  tree.PasteNode(new CEqw5NodeContainer(L'[', L']', Line(Text(L""))));
  ASSERT_NE(tree.selection, nullptr);
  selected = tree.GetSelectedText();
  EXPECT_EQ(std::wstring(selected), L"de");
  free(selected);

  tree.selection->Set(tree.cursor, tree.cursor);  // an empty selection is dropped by a paste
  tree.PasteCharacter(L'z');
  EXPECT_EQ(tree.selection, nullptr);
}

TEST(Eqw5Paste, ExpressionTextInAStringStaysLiteral) {
  CEqw5Tree tree(Editor());
  CEqw5NodeText* inString = Text(L"");
  Adopt(tree, Line(Text(L""), new CEqw5NodeString(Line(inString)), Text(L"")));
  // Adopt gives the tree new content, so the cursor is set anew, inside the text of the string
  // node.
  tree.cursor = CCursor(inString, 0);
  tree.PasteExpressionText(L"1/(2+x)");
  EXPECT_EQ(TreeText(tree), L"\"1/(2+x)\"");
  EXPECT_EQ(tree.cursor, CCursor(inString, 7));
  // No template is built within a string: the seven characters, slash and brackets included, stay
  // in one text node.
  EXPECT_EQ(inString->parent->GetChildrenCount(), 1);

  CEqw5Tree math(Editor(), L"a");
  math.PasteExpressionText(L"+b");
  EXPECT_EQ(TreeText(math), L"a+b");
}

TEST(Eqw5Paste, NodesWithoutACursorAreDiscarded) {
  CEqw5Tree tree(Editor(), L"a");
  // A default cursor points at no node, so there is nowhere to insert. PasteNode owns its argument
  // even then, and the tree must remain as it was.
  tree.cursor = CCursor();
  tree.PasteNode(new CEqw5NodeString(Line(Text(L"lost"))));  // freed, nothing leaks
  tree.PasteText(L"b", 1, 0);
  tree.PasteNode(nullptr);
  EXPECT_EQ(TreeText(tree), L"a");
}

TEST(Eqw5Paste, TextNodeConstructorsStopAtTheCountOrTheTerminator) {
  CEqw5NodeText counted(L"abc", 2);
  EXPECT_EQ(std::wstring(counted.text.c_str()), L"ab");
  // The capacity equals the two characters taken and does not count the terminator.
  EXPECT_EQ(counted.text.capacity, 2);
  CEqw5NodeText longer(L"ab", 9);
  EXPECT_EQ(std::wstring(longer.text.c_str()), L"ab");
  // The cast picks the wchar_t constructor, as a bare nullptr would fit the one for 16-bit units
  // as well.
  CEqw5NodeText none(static_cast<const wchar_t*>(nullptr), 3);
  EXPECT_EQ(none.Length(), 0);
  const unsigned short units[] = {'x', 0x2212, 0, 'q'};
  // The count of 9 exceeds the four units of the array, so reading has to end at the 0, before the
  // q.
  CEqw5NodeText wide(units, 9);
  EXPECT_EQ(std::wstring(wide.text.c_str()), L"x\u2212");
  CEditableWString source;
  source.Append(L"copy");
  CEqw5NodeText fromString(source);
  EXPECT_EQ(std::wstring(fromString.text.c_str()), L"copy");
}

}  // namespace
