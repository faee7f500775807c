// How a line places the nodes that belong to their neighbour: powers, conditions and fractions.
// The template classes are stood in for by small fakes of the same type codes.
#include "eqw/nodes/text_output.h"
#include "tests/eqw/eqw_test_util.h"
#include "ui/gfx/font.h"

using namespace eqwtest;
using CCursor = CEqw5Tree::CCursor;

namespace {

// A node of a given type code with slot lines as children, laid out as its slots side by side.
class CFakeTemplate : public CEqw5Node {
 public:
  CFakeTemplate(EEqw5NodeType type, CEqw5Node* a, CEqw5Node* b = nullptr) : CEqw5Node(a, b), type(type) {}
  EEqw5NodeType GetType() const override { return type; }
  void OutputText(CEditableWString& out, CCursorToPosition* request, bool) const override {
    for (CEqw5Node* c = firstChild; c; c = c->next) c->OutputText(out, request, false);
  }
  // The counter is passed on by reference, so it runs from slot to slot until one of them holds
  // the offset.
  bool CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) override {
    for (CEqw5Node* c = firstChild; c; c = c->next)
      if (c->CursorInOutputText(offset, counter, cursor)) return true;
    return false;
  }
  CEqw5Node* CloneNode() const override { return nullptr; }
  // Places the slots at y 0 without aligning their base lines. The extra height of powers and
  // conditions and the shift of their slots come from the line afterwards, and that is what the
  // tests measure.
  void LayoutNode(const Cbitmap*, const CEqw5Tree::Attributes::Editor&) override {
    width = height = baseHeight = 0;
    for (CEqw5Node* c = firstChild; c; c = c->next) {
      c->x = width;
      c->y = 0;
      width += c->width;
      height = std::max(height, c->height);
      baseHeight = std::max(baseHeight, c->baseHeight);
    }
  }
  void DrawNode(Cbitmap*, int, int, unsigned, unsigned, const CEqw5Tree::Attributes::Editor&) const override {}
  EEqw5NodeType type;
};

struct TLaidOut {
  Cbitmap screen{nullptr, 0, 0, 320, 240};
  CEqw5Tree::Attributes::Editor editor = Editor(3);
  int H = static_cast<int>(FontGetHeight(3));
};

TEST(Eqw5LineTemplates, PowerRisesAboveItsBase) {
  TLaidOut t;
  CEqw5NodeText* base = Text(L"x");
  CEqw5NodeLine* exponent = Line(Text(L"2"));
  CFakeTemplate* power = new CFakeTemplate(Eqw5Power, exponent);
  CEqw5NodeLine* line = Line(base, power, Text(L""));
  line->Layout(&t.screen, t.editor);
  // k is the part of the exponent above the top of its base. If H and both texts were 10 high,
  // 2H/5 = 4 pixels would overlap and k would be 6, so the power would be 16 high and the base
  // would start at y 6.
  int k = exponent->height - (2 * t.H) / 5;
  EXPECT_EQ(power->height, base->height + k);
  EXPECT_EQ(power->baseHeight, base->baseHeight + k);
  // The exponent's bottom lies 2H/5 below the top of its base.
  EXPECT_EQ(power->y + exponent->height, base->y + (2 * t.H) / 5);
  delete line;
}

TEST(Eqw5LineTemplates, AnEmptyBaseShowsABoxAndTheBaseIsTheNodeBefore) {
  TLaidOut t;
  CEqw5NodeText* emptyBase = Text(L"");
  CEqw5NodeLine* line = Line(emptyBase, new CFakeTemplate(Eqw5Power, Line(Text(L"2"))), Text(L""));
  line->Layout(&t.screen, t.editor);
  EXPECT_EQ(emptyBase->placeholder, 1);
  delete line;

  // The empty text in between is passed over and the container counts as the base, so the power is
  // H/2 taller than the container.
  CEqw5Node* tall = new CEqw5NodeContainer(L'(', L')', Line(Text(L"a")));
  CEqw5NodeText* between = Text(L"");
  CEqw5Node* power = new CFakeTemplate(Eqw5PowerText, Text(L"3"));
  line = Line(Text(L""), tall, between, power, Text(L""));
  line->Layout(&t.screen, t.editor);
  EXPECT_EQ(between->placeholder, 0);  // not the first child: shows nothing
  EXPECT_EQ(power->height, tall->height + t.H / 2);
  delete line;
}

TEST(Eqw5LineTemplates, ConditionHangsBelowItsBase) {
  TLaidOut t;
  CEqw5NodeText* base = Text(L"f");
  CEqw5NodeLine* condition = Line(Text(L"x=1"));
  CFakeTemplate* where = new CFakeTemplate(Eqw5Where, condition);
  CEqw5NodeLine* line = Line(base, where, Text(L""));
  line->Layout(&t.screen, t.editor);
  // The condition overlaps the base by half a line: with H and the base 10 high it would start at
  // y 5. Since baseHeight stays that of the base, the node grows downwards only.
  EXPECT_EQ(condition->y, base->height - t.H / 2);
  EXPECT_EQ(where->baseHeight, base->baseHeight);
  EXPECT_EQ(where->height, condition->y + condition->height);
  delete line;
}

TEST(Eqw5LineTemplates, FractionBeforeAPowerGainsParenthesesWithoutANewLayout) {
  TLaidOut t;
  CEqw5NodeLine* numerator = Line(Text(L"1"));
  CFakeTemplate* fraction = new CFakeTemplate(Eqw5Fraction, numerator, Line(Text(L"2")));
  // The gap has to be empty for the fraction to count as the base of the power.
  CEqw5NodeText* gap = Text(L"");
  CEqw5NodeLine* line = Line(Text(L""), fraction, gap, new CFakeTemplate(Eqw5Power, Line(Text(L"3"))), Text(L""));
  line->Layout(&t.screen, t.editor);
  EXPECT_TRUE(fraction->flags & CEqw5Node::LayoutMark);
  // Measured with the parentheses on: 5 pixels on either side move the numerator from 0 to 5 and
  // add 10 to the width.
  int width = fraction->width, x = numerator->x;
  EXPECT_EQ(x, 5);
  // The append goes straight into the text, so Invalidate has to be called by hand. The fraction
  // itself is not marked, so it is the line that takes back the 10 pixels of width and the
  // numerator's shift of 5.
  gap->text.Append(L'a');  // typed between: the parentheses go
  gap->Invalidate();
  line->Layout(&t.screen, t.editor);
  EXPECT_FALSE(fraction->flags & CEqw5Node::LayoutMark);
  EXPECT_EQ(fraction->width, width - 10);
  EXPECT_EQ(numerator->x, 0);
  delete line;
}

TEST(Eqw5LineTemplates, MovingUpFromBesideAPowerEntersItsExponent) {
  TLaidOut t;
  CEqw5NodeText* before = Text(L"x");
  CEqw5NodeText* exponent = Text(L"23");
  CEqw5NodeText* after = Text(L"+1");
  CEqw5NodeLine* line = Line(before, new CFakeTemplate(Eqw5Power, Line(exponent)), after);
  line->Layout(&t.screen, t.editor);
  // The cursor has to touch the power: offset 1 is the end of x, and offset 0 below is the start
  // of +1. Between + and 1 the move finds no exponent.
  CCursor c(before, 1);
  EXPECT_TRUE(line->MoveOutUp(before, 0, 0, c));
  EXPECT_EQ(c.node(), exponent);
  c = CCursor(after, 0);
  EXPECT_TRUE(line->MoveOutUp(after, 0, 0, c));
  EXPECT_EQ(c.node(), exponent);
  c = CCursor(after, 1);  // elsewhere: leaves the line, and the root has nothing above
  EXPECT_FALSE(line->MoveOutUp(after, 0, 0, c));
  c = CCursor(before, 1);  // no condition next to it
  EXPECT_FALSE(line->MoveOutDown(before, 0, 0, c));
  delete line;
}

}  // namespace

namespace {

TEST(Eqw5LineTemplates, LimitDirectionShowsSignsAndAnEmptyBox) {
  TLaidOut t;
  struct TCase {
    const wchar_t* typed;
    const wchar_t* shown;
    bool writable;
    int placeholder;
  } cases[] = {{L"1", L"+", true, 0}, {L"-1", L"-", true, 0}, {L"\u22121", L"-", true, 0},
               {L"0", L"", true, 2},  {L"0", L"", false, 7},  {L"2", L"2", true, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.typed)) + (c.writable ? " editor" : ""));
    CEqw5NodeText* direction = Text(c.typed);
    CEqw5Node* limit = new CFakeTemplate(Eqw5Limit, Line(Text(L"f")), Line(direction));
    CEqw5NodeLine* line = Line(Text(L""), limit, Text(L""));
    line->Layout(&t.screen, Editor(3, c.writable));
    EXPECT_EQ(std::wstring(direction->text.c_str()), c.shown);
    EXPECT_EQ(direction->placeholder, c.placeholder);
    delete line;
  }
}

}  // namespace
