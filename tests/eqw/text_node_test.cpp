// Text nodes and the delimited nodes: measuring, placeholders, moves, backspace, delete, rejoining.
#include <climits>

#include "eqw/nodes/metrics.h"
#include "tests/eqw/eqw_test_util.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"

using namespace eqwtest;
using CCursor = CEqw5Tree::CCursor;

namespace {

// Checks single text nodes and the nodes that wrap a line in delimiters, from measuring and
// drawing to cursor moves and deletion. Layout tests build a line, lay it out against a bitmap and
// compare sizes, often with widths measured separately in the same font. Editing tests call the
// node handlers directly with a cursor collection and then look at both the text and the cursors.
// Nodes must be laid out before their widths or hit positions are read, while the editing tests
// work without a layout.
long Measure(const wchar_t* text, long font) {
  Cbitmap probe(nullptr, 0, 0, 1, 1);
  long width = 0;
  probe.TextSize(text, &width, nullptr, font, LONG_MAX, LONG_MAX, 0, 0, 0);
  return width;
}

// Keeps one bitmap for the whole test and takes the editor attributes per call, so a test can lay
// out trees with several fonts or with writing switched off.
struct TLaidOut {
  Cbitmap screen{nullptr, 0, 0, 320, 240};
  void Layout(CEqw5Node* root, const CEqw5Tree::Attributes::Editor& editor) { root->Layout(&screen, editor); }
};

// A point exactly in the middle of a character still belongs to its left edge. With characters 6
// wide, 3 gives offset 0 and 4 gives 1, then 9 gives 1 and 10 gives 2. Points and offsets past the
// end are held at the end.
TEST(Eqw5Text, ClosestOffsetSplitsEachCharacterInTheMiddle) {
  TLaidOut t;
  CEqw5NodeText* text = Text(L"AA");
  CEqw5NodeLine* line = Line(text);
  t.Layout(line, Editor(0));
  ASSERT_EQ(text->width, 12);  // 6 + 6 in the embedded face
  EXPECT_EQ(text->FindClosestPositionToOffset(3), 0);
  EXPECT_EQ(text->FindClosestPositionToOffset(4), 1);
  EXPECT_EQ(text->FindClosestPositionToOffset(9), 1);
  EXPECT_EQ(text->FindClosestPositionToOffset(10), 2);
  EXPECT_EQ(text->FindClosestPositionToOffset(500), 2);
  EXPECT_EQ(text->CalculateOffsetToPosition(1), 6);
  EXPECT_EQ(text->CalculateOffsetToPosition(99), 12);
  // Characters typed since the layout are not measured yet: nothing is read beyond the widths.
  text->text.Append(L"AAAA", 4);
  EXPECT_EQ(text->CalculateOffsetToPosition(6), 12);
  // The far right answers with the present length of 6, although only two characters have been
  // measured.
  EXPECT_EQ(text->FindClosestPositionToOffset(500), 6);
  delete line;
}

TEST(Eqw5Text, HeightAndAscentFollowTheFontSize) {
  TLaidOut t;
  for (long font : {0L, 2L, 3L, 5L}) {
    SCOPED_TRACE(font);
    CEqw5NodeText* text = Text(L"x");
    CEqw5NodeLine* line = Line(text);
    t.Layout(line, Editor(font));
    EXPECT_EQ(text->height, FontGetHeight(font));
    // baseHeight is the distance from the top of the node to the baseline, which the drawing test
    // adds to y to place its reference text.
    EXPECT_EQ(text->baseHeight, font == 2 ? 6 : (font == 3 ? 8 : 9));
    EXPECT_EQ(text->width, Measure(L"x", font));
    delete line;
  }
}

// The box needs a writable editor and a slot inside another node, and a string's slot never shows
// it, since an empty string is complete as it stands.
TEST(Eqw5Text, EmptySlotShowsItsBoxOnlyInEditors) {
  TLaidOut t;
  const long font = 3;
  struct TCase {
    bool writable;
    bool inString;
    int placeholder;
  } cases[] = {{true, false, 1}, {false, false, 0}, {true, true, 0}};
  for (const TCase& c : cases) {
    // Gives each row its own number in a failure message: 10, 0 and 11.
    SCOPED_TRACE(c.writable * 10 + c.inString);
    CEqw5NodeText* slot = Text(L"");
    CEqw5Node* holder = c.inString ? static_cast<CEqw5Node*>(new CEqw5NodeString(Line(slot)))
                                   : new CEqw5NodeContainer(L'(', L')', Line(slot));
    CEqw5NodeText* lead = Text(L"");
    CEqw5NodeLine* line = Line(lead, holder, Text(L""));
    t.Layout(line, Editor(font, c.writable));
    EXPECT_EQ(slot->placeholder, c.placeholder);
    // Without a box the empty text takes no width at all, so a viewer leaves no gap.
    EXPECT_EQ(slot->width, c.placeholder ? Measure(L"\u25A3", font) : 0);
    EXPECT_EQ(lead->placeholder, 0);  // an empty text in the root line shows nothing
    if (c.placeholder) {
      // In an empty slot the cursor stands in the middle of the box, not at its left edge.
      EXPECT_EQ(slot->CalculateOffsetToPosition(0), slot->width / 2);
    }
    delete line;
  }
}

TEST(Eqw5Text, DelimitedNodesWrapTheirLine) {
  TLaidOut t;
  const long font = 3;
  struct TCase {
    CEqw5Node* node;
    // Round and curly brackets add a fixed 10 to the width and 2 to the height, while the other
    // delimiters take the width of their characters and add no height. A delimiter of 0 is absent
    // and takes no room.
    int extraWidth, extraHeight;
  } cases[] = {
      {new CEqw5NodeContainer(L'(', L')', Line(Text(L"ab"))), 10, 2},
      {new CEqw5NodeContainer(L'{', L'}', Line(Text(L"ab"))), 10, 2},
      {new CEqw5NodeContainer(L'[', L']', Line(Text(L"ab"))),
       static_cast<int>(Measure(L"[", font) + Measure(L"]", font)), 0},
      {new CEqw5NodeContainer(0, L'|', Line(Text(L"ab"))), static_cast<int>(Measure(L"|", font)), 0},
      {new CEqw5NodeString(Line(Text(L"ab"))), 2 * static_cast<int>(Measure(L"\"", font)), 0},
      {new CEqw5NodeQuote(Line(Text(L"ab"))), 2 * static_cast<int>(Measure(L"'", font)), 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.node->GetType());
    CEqw5NodeLine* line = Line(Text(L""), c.node, Text(L""));
    t.Layout(line, Editor(font));
    CEqw5Node* inner = c.node->firstChild;
    EXPECT_EQ(c.node->width, inner->width + c.extraWidth);
    EXPECT_EQ(c.node->height, inner->height + c.extraHeight);
    // The extra height is split evenly above and below, so the baseline moves down by half of it,
    // 1 for round brackets.
    EXPECT_EQ(c.node->baseHeight, inner->baseHeight + c.extraHeight / 2);
    delete line;
  }
}

// The underscore takes room in both modes. An editor adds 5 on either side for the parentheses, so
// the contents start at u + 5 there and at u in a viewer.
TEST(Eqw5Text, UnitShowsParenthesesOnlyInEditors) {
  TLaidOut t;
  const long font = 3;
  long u = Measure(L"_", font);
  for (bool writable : {true, false}) {
    CEqw5NodeUnit* unit = new CEqw5NodeUnit(Line(Text(L"m")));
    CEqw5NodeLine* line = Line(Text(L"2"), unit, Text(L""));
    t.Layout(line, Editor(font, writable));
    CEqw5Node* inner = unit->firstChild;
    EXPECT_EQ(unit->width, inner->width + u + (writable ? 10 : 0));
    EXPECT_EQ(unit->height, inner->height + (writable ? 2 : 0));
    EXPECT_EQ(inner->x, u + (writable ? 5 : 0));
    delete line;
  }
}

// Backspace at offset 2 of abcd removes b. Offsets from 2 upwards drop by one, so the selection
// goes from 3 and 4 to 2 and 3, while the cursor at 1 stays on its place.
TEST(Eqw5Text, BackspaceMovesOnlyTheCursorsAtOrAfterIt) {
  CEqw5NodeText* t = Text(L"abcd");
  CEqw5NodeLine* line = Line(t);
  CCursor main(t, 2), before(t, 1), after(t, 3);
  CCursorCollection cursors(main);
  cursors.AddCursor(&before);
  CEqw5Tree::CSelection selection(CCursor(t, 3), CCursor(t, 4));
  cursors.AddSelection(&selection);
  EXPECT_TRUE(t->HandleBackspace(nullptr, cursors));
  EXPECT_EQ(Output(line), L"acd");
  EXPECT_EQ(main.offset, 1);
  EXPECT_EQ(before.offset, 1);
  EXPECT_EQ(selection.begin.offset, 2);
  EXPECT_EQ(selection.end.offset, 3);
  // The edit has to reach the parent as well, because the line's size depends on the text inside
  // it.
  EXPECT_FALSE(line->flags & CEqw5Node::LayoutValid);

  // The collection refers to main, so assigning to it moves the cursor that the handlers will use.
  main = CCursor(t, 1);
  EXPECT_TRUE(t->HandleDelete(nullptr, cursors));
  EXPECT_EQ(Output(line), L"ad");
  EXPECT_EQ(main.offset, 1);
  // Delete removed c behind the cursor, so main stays at 1 and the selection's start moves from 2
  // to 1.
  EXPECT_EQ(selection.begin.offset, 1);

  main = CCursor(t, 2);  // delete at the end of the root: nothing to do
  EXPECT_FALSE(t->HandleDelete(nullptr, cursors));
  main = CCursor(t, 0);
  // At the start of the root there is nothing to remove or step into, so the answer is false and
  // the text stays as it was.
  EXPECT_FALSE(t->HandleBackspace(nullptr, cursors));
  EXPECT_EQ(Output(line), L"ad");
  delete line;
}

// At the edge of a text the first key press just moves the cursor into the neighbour, at its end
// for backspace and at its start for delete. The text is the same after both.
TEST(Eqw5Text, BackspaceAndDeleteStepIntoTheNeighbouringNode) {
  CEqw5NodeText* inside = Text(L"xy");
  CEqw5NodeText* before = Text(L"a");
  CEqw5NodeText* after = Text(L"b");
  CEqw5NodeLine* line = Line(before, new CEqw5NodeContainer(L'(', L')', Line(inside)), after);
  CCursor main(after, 0);
  CCursorCollection cursors(main);
  EXPECT_TRUE(after->HandleBackspace(nullptr, cursors));
  EXPECT_EQ(main, CCursor(inside, 2));  // moved into the node, nothing deleted
  main = CCursor(before, 1);
  EXPECT_TRUE(before->HandleDelete(nullptr, cursors));
  EXPECT_EQ(main, CCursor(inside, 0));
  EXPECT_EQ(Output(line), L"a(xy)b");
  delete line;
}

// The node on which the call is made survives and takes the earlier text in front of its own. A
// cursor in cd therefore shifts by the 2 characters of ab, from 1 to 3. A cursor in ab keeps
// offset 2 but must change node, because ab is no longer in the line.
TEST(Eqw5Text, RejoiningKeepsTheCursorsOnTheirCharacters) {
  CEqw5NodeText* ab = Text(L"ab");
  CEqw5NodeText* cd = Text(L"cd");
  CEqw5NodeLine* line = Line(ab, cd);
  CCursor main(cd, 1), second(ab, 2);
  CCursorCollection cursors(main);
  cursors.AddCursor(&second);
  cd->RejoinTextNodes(cursors);
  EXPECT_EQ(line->GetChildrenCount(), 1);
  EXPECT_EQ(line->firstChild, cd);
  EXPECT_EQ(Output(line), L"abcd");
  EXPECT_EQ(main, CCursor(cd, 3));
  EXPECT_EQ(second, CCursor(cd, 2));
  delete line;
}

TEST(Eqw5Text, CursorMovesWalkCharactersAndLeaveAtTheEdges) {
  TLaidOut t;
  CEqw5NodeText* a = Text(L"AB");
  CEqw5NodeText* inside = Text(L"C");
  CEqw5NodeText* b = Text(L"D");
  CEqw5NodeLine* line = Line(a, new CEqw5NodeContainer(L'(', L')', Line(inside)), b);
  // FindClosestCursor below works with laid-out positions, so the line has to be measured first.
  t.Layout(line, Editor(0));
  CCursor c(a, 1);
  EXPECT_TRUE(a->MoveInRight(0, 0, c));
  EXPECT_EQ(c, CCursor(a, 2));
  EXPECT_TRUE(a->MoveInRight(0, 0, c));  // at the end: into the container
  EXPECT_EQ(c, CCursor(inside, 0));
  c = CCursor(b, 0);
  EXPECT_TRUE(b->MoveInLeft(0, 0, c));  // at the start: into the container from the right
  EXPECT_EQ(c, CCursor(inside, 1));
  c = CCursor(a, 0);
  EXPECT_FALSE(a->MoveInLeft(0, 0, c));  // nothing before the root's start
  // A point 40 to the right of the line is held at the end of its last text.
  CCursor found = line->FindClosestCursor(line->width + 40, 3);
  EXPECT_EQ(found, CCursor(b, 1));
  delete line;
}

TEST(Eqw5Text, DrawingWritesTheCharactersOnTheBaseline) {
  Cbitmap screen(nullptr, 0, 0, 60, 20);
  Cbitmap expected(nullptr, 0, 0, 60, 20);
  // Both bitmaps start with the same background, so pixels that neither drawing touches compare
  // equal.
  screen.SetPixels(0, 0, 60, 20, 0x00FFFFFF);
  expected.SetPixels(0, 0, 60, 20, 0x00FFFFFF);
  CEqw5NodeLine* line = Line(Text(L"A+1"));
  auto editor = Editor(0);
  line->Layout(&screen, editor);
  line->Draw(&screen, 3, 2, 0, 0x00FFFFFF, editor);
  // The reference text takes its y on the baseline, while the line is drawn from its top edge at
  // 2.
  EqwDrawText(&expected, L"A+1", 3, 2 + line->firstChild->baseHeight, 0, 0);
  long inked = 0;
  for (long i = 0; i < 60 * 20; ++i) {
    EXPECT_EQ(screen.pixels[i], expected.pixels[i]) << i;
    inked += screen.pixels[i] != 0x00FFFFFF;
  }
  // Two blank bitmaps would also match, so at least one pixel must differ from the background.
  EXPECT_GT(inked, 0);
  delete line;
}

}  // namespace
