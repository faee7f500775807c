// Text output of trees and the mapping between the cursor and offsets in that text.
#include "eqw/nodes/text_output.h"

#include "decimal/realtext.h"
#include "runtime/calc_services.h"
#include "tests/eqw/eqw_test_util.h"

using namespace eqwtest;
using CCursor = CEqw5Tree::CCursor;

namespace {

// Checks the text written for a tree and the mapping between cursor places and offsets in that
// text. Punctuation that a node or the balancing of brackets adds is part of the text, so the
// mapping has to count characters that belong to no text node. Trees are mostly built by hand to
// get loose brackets and empty texts in exact places. The helper in the middle walks a whole tree
// and checks the mapping in both directions, and the tests after it pin single offsets and the
// limits.
CEqw5NodeBracket* Brace(int kind) { return new CEqw5NodeBracket(kind); }

// A missing opening bracket is written in both modes, so a)b becomes (a)b. A missing closing one
// is added only when the flag is false: (a+b) against (a+b without its end. A round bracket closed
// by a brace counts as a pair and gets nothing added.
TEST(Eqw5TextOutput, LooseBracketsAreBalanced) {
  struct TCase {
    CEqw5NodeLine* line;
    const wchar_t* closed;
    const wchar_t* open;
  } cases[] = {
      {Line(Text(L""), Open(), Text(L"a+b")), L"(a+b)", L"(a+b"},
      {Line(Text(L"a"), Close(), Text(L"b")), L"(a)b", L"(a)b"},
      {Line(Text(L""), Open(), Text(L"a"), Brace(CEqw5NodeBracket::CloseBrace), Text(L"")), L"(a}", L"(a}"},
      {Line(Text(L""), Brace(CEqw5NodeBracket::OpenBrace), Text(L""), Open(), Text(L"1,2")), L"{(1,2)}", L"{(1,2"},
      {Line(Text(L"x"), Close(), Text(L""), Brace(CEqw5NodeBracket::CloseBrace), Text(L"")), L"({x)}", L"({x)}"},
      {Line(), L"", L""},
      {Line(Text(L"")), L"", L""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.closed)));
    EXPECT_EQ(Output(c.line, false), c.closed);
    EXPECT_EQ(Output(c.line, true), c.open);
    delete c.line;
  }
}

// These nodes join their neighbours without a product sign, so the text a, a string and the text b
// run straight on. A delimiter of 0 writes nothing.
TEST(Eqw5TextOutput, DelimitedNodesWriteTheirForms) {
  struct TCase {
    CEqw5Node* node;
    const wchar_t* text;
  } cases[] = {
      {new CEqw5NodeString(Line(Text(L"hi"))), L"\"hi\""},
      {new CEqw5NodeQuote(Line(Text(L"x+1"))), L"'x+1'"},
      {new CEqw5NodeBackQuote(Line(Text(L"n"))), L"`n`"},
      {new CEqw5NodeUnit(Line(Text(L"m/s"))), L"_(m/s)"},
      {new CEqw5NodeContainer(L'[', L']', Line(Text(L"1"))), L"[1]"},
      {new CEqw5NodeContainer(0, L'|', Line(Text(L"1"))), L"1|"},
      {new CEqw5NodeContainer(L'|', 0, Line(Text(L"1"))), L"|1"},
      {new CEqw5NodeString(), L"\"\""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.node->GetType());
    CEqw5NodeLine* line = Line(Text(L"a"), c.node, Text(L"b"));
    EXPECT_EQ(Output(line), std::wstring(L"a") + c.text + L"b");
    EXPECT_FALSE(line->IsEmptyTree());
    delete line;
  }
}

// Every cursor position of the tree maps to an offset and back to the same position.
void ExpectRoundTrips(CEqw5Tree& tree) {
  std::vector<CEqw5NodeText*> texts;
  for (CEqw5NodeText* t = CEqw5NodeText::FindFirstTextNode(tree.root); t;) {
    texts.push_back(t);
    CEqw5Node* n = t;
    CEqw5NodeText* following = nullptr;
    // The next text node in document order.
    while (n && !following) {
      // Looks through the later siblings for one that contains a text and, if there is none, goes
      // on from the parent. The walk ends when it has climbed past the root.
      for (CEqw5Node* s = n->next; s && !following; s = s->next) following = CEqw5NodeText::FindFirstTextNode(s);
      n = n->parent;
    }
    t = following;
  }
  ASSERT_FALSE(texts.empty());
  for (CEqw5NodeText* t : texts) {
    // The end of the text is a cursor place too, so the length itself is included.
    for (long offset = 0; offset <= t->Length(); ++offset) {
      tree.cursor = CCursor(t, offset);
      long position = tree.GetCursorPosition();
      ASSERT_GE(position, 0);
      // Emptying the cursor keeps a SetCursorPosition that does nothing from passing.
      tree.cursor = CCursor();
      ASSERT_TRUE(tree.SetCursorPosition(static_cast<unsigned long>(position)));
      // Boundaries shared by two empty texts belong to the earlier one; compare positions.
      EXPECT_EQ(tree.GetCursorPosition(), position);
      // Offset 0 may share its position with the end of an earlier text, so the exact node is
      // compared only after at least one character.
      if (t->Length() > 0 && offset > 0) {
        EXPECT_EQ(tree.cursor, CCursor(t, offset));
      }
    }
  }
}

TEST(Eqw5TextOutput, CursorPositionsRoundTrip) {
  CEqw5Tree tree(Editor());
  CEqw5NodeText* inner = Text(L"xy");
  CEqw5NodeText* tail = Text(L"b");
  Adopt(tree, Line(Text(L"12"), Close(), Text(L"a"), new CEqw5NodeUnit(Line(inner)), tail, Open(), Text(L"cd")));
  EXPECT_EQ(TreeText(tree), L"(12)a_(xy)b(cd)");
  ExpectRoundTrips(tree);
  tree.cursor = CCursor(inner, 1);
  // The opening bracket added for the loose one counts as well: (12)a_( is seven characters and x
  // makes eight.
  EXPECT_EQ(tree.GetCursorPosition(), 8);
  tree.cursor = CCursor(tail, 1);
  EXPECT_EQ(tree.GetCursorPosition(), 11);
  EXPECT_EQ(tree.GetTextLength(),
            14);  // the closing ")" written after the last text is not counted
  // The closing parenthesis is counted by the walk but claimed by nobody.
  EXPECT_TRUE(tree.SetCursorPosition(14));
  // One past the counted length is refused, and the cursor keeps its place at the end of cd.
  EXPECT_FALSE(tree.SetCursorPosition(15));
  EXPECT_EQ(tree.cursor.offset, 2);
  // The largest 32-bit value, which a signed number of that width would read as -1, has to be
  // refused as well.
  EXPECT_FALSE(tree.SetCursorPosition(4294967295UL));
}

// In "s" the offset 2 lies between the letter and the closing quote and belongs to the inner text.
// Offset 3 is behind the quote and belongs to the empty text after the node.
TEST(Eqw5TextOutput, OffsetInsideTrailingPunctuationLandsAtTheEndOfTheSlot) {
  CEqw5Tree tree(Editor());
  CEqw5NodeText* inner = Text(L"s");
  CEqw5NodeText* after = Text(L"");
  Adopt(tree, Line(Text(L""), new CEqw5NodeString(Line(inner)), after));
  EXPECT_EQ(TreeText(tree), L"\"s\"");
  ASSERT_TRUE(tree.SetCursorPosition(2));
  EXPECT_EQ(tree.cursor, CCursor(inner, 1));
  ASSERT_TRUE(tree.SetCursorPosition(3));
  EXPECT_EQ(tree.cursor, CCursor(after, 0));
  EXPECT_EQ(tree.GetTextLength(), 3);
}

TEST(Eqw5TextOutput, EmptyTreeHasLengthZero) {
  CEqw5Tree tree(Editor());
  tree.Clear();
  EXPECT_EQ(tree.GetTextLength(), 0);
  EXPECT_EQ(tree.GetCursorPosition(), 0);
  EXPECT_EQ(TreeText(tree), L"");
  EXPECT_TRUE(tree.IsEmpty());
}

TEST(Eqw5TextOutput, ArgumentSeparatorFollowsTheNumberSeparatorSetting) {
  // This test has not installed any number modes yet, so the comma is the answer without them.
  // Services left behind by another test could change it.
  EXPECT_EQ(EqwArgumentSeparator(), L',');
  for (int mode = 0; mode <= 10; ++mode) {
    SCOPED_TRACE(mode);
    TNumberModes modes{modes::DecSeparators[mode], modes::ArgSeparators[mode], nullptr, 0, 11, 3};
    TCalcServices services{};
    services.numberModes = &modes;
    CalcServices = &services;
    // Modes 4 to 8 use a comma as decimal mark, so the separator has to be a semicolon there.
    bool commaDecimal = mode >= 4 && mode <= 8;
    EXPECT_EQ(EqwArgumentSeparator(), commaDecimal ? L';' : L',');
    // The structures live only for one pass of the loop, so the global pointer is cleared before
    // they go.
    CalcServices = nullptr;
  }
}

}  // namespace
