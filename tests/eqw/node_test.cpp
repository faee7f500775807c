// Linking, walks and document order of nodes.
#include <vector>

#include "tests/eqw/eqw_test_util.h"

using namespace eqwtest;

namespace {

std::vector<CEqw5Node*> Children(const CEqw5Node* parent) {
  std::vector<CEqw5Node*> out;
  // Follows next alone, so the test of the links checks previous separately.
  for (CEqw5Node* c = parent->firstChild; c; c = c->next) out.push_back(c);
  return out;
}

TEST(Eqw5Node, AttachIndexPlacesTheNodeFromEitherEnd) {
  // A negative index counts from the end of the finished list, so -1 is the last place and -2 the
  // one before it. Indexes out of range go to the nearer end: 7 gives position 3 and -9 gives 0.
  struct TCase {
    int index;
    int expectedPosition;  // among the four children after the attach
  } cases[] = {{0, 0}, {1, 1}, {-1, 3}, {-2, 2}, {7, 3}, {-9, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.index);
    CEqw5NodeLine line;
    CEqw5Node* a = Text(L"a");
    CEqw5Node* b = Text(L"b");
    CEqw5Node* d = Text(L"d");
    a->AttachToParent(&line, -1);
    b->AttachToParent(&line, -1);
    d->AttachToParent(&line, -1);
    CEqw5Node* added = Text(L"x");
    added->AttachToParent(&line, c.index);
    std::vector<CEqw5Node*> children = Children(&line);
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children[c.expectedPosition], added);
    EXPECT_EQ(added->parent, &line);
    // The links stay consistent both ways.
    for (size_t i = 0; i < children.size(); ++i) {
      EXPECT_EQ(children[i]->previous, i ? children[i - 1] : nullptr);
      EXPECT_EQ(children[i]->GetChildNumber(), static_cast<int>(i));
    }
    EXPECT_EQ(line.GetChild(-1), children[3]);
  }
}

TEST(Eqw5Node, AttachingAChildOfTheSameParentMovesIt) {
  CEqw5Node* a = Text(L"a");
  CEqw5Node* b = Text(L"b");
  CEqw5NodeLine* line = Line(a, b, Text(L"c"));
  // The node leaves its old place when it is inserted at the new one, so the count stays 3: abc
  // becomes bca, then cab, then acb.
  a->AttachToParent(line, -1);
  EXPECT_EQ(Output(line), L"bca");
  EXPECT_EQ(line->GetChildrenCount(), 3);
  b->AttachAfter(a);
  EXPECT_EQ(Output(line), L"cab");
  a->AttachBefore(line->firstChild);
  EXPECT_EQ(Output(line), L"acb");
  delete line;
}

// Counts the layouts of its node, so a test sees which nodes an edit sends to layout again.
class CCountingText : public CEqw5NodeText {
 public:
  explicit CCountingText(const wchar_t* s, int* counter) : CEqw5NodeText(s), counter(counter) {}
  void LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) override {
    // Counts real layouts: for a node whose layout is still valid, Layout does not come here.
    ++*counter;
    CEqw5NodeText::LayoutNode(target, editor);
  }
  // Points to an int of the test that its counting nodes share, so it holds the total for the
  // tree.
  int* counter;
};

class CCountingLine : public CEqw5NodeLine {
 public:
  explicit CCountingLine(int* counter) : counter(counter) {}
  void LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) override {
    ++*counter;
    CEqw5NodeLine::LayoutNode(target, editor);
  }
  int* counter;
};

TEST(Eqw5Node, AttachInvalidatesExactlyThePathToTheRoot) {
  Cbitmap screen(nullptr, 0, 0, 320, 240);
  int layouts = 0;
  // root line: text, container(inner line: text), text, container(other line: text), text
  CCountingLine* root = new CCountingLine(&layouts);
  CCountingLine* inner = new CCountingLine(&layouts);
  CCountingLine* other = new CCountingLine(&layouts);
  CEqw5Node* texts[5];
  for (int i = 0; i < 5; ++i) texts[i] = new CCountingText(L"t", &layouts);
  texts[0]->AttachToParent(root, -1);
  (new CEqw5NodeContainer(L'(', L')', inner))->AttachToParent(root, -1);
  texts[1]->AttachToParent(inner, -1);
  texts[2]->AttachToParent(root, -1);
  (new CEqw5NodeContainer(L'[', L']', other))->AttachToParent(root, -1);
  texts[3]->AttachToParent(other, -1);
  texts[4]->AttachToParent(root, -1);
  auto editor = Editor();
  // The first layout sets the valid marks; without it the flags checked below would prove nothing.
  // The two containers are plain nodes and do not count.
  root->Layout(&screen, editor);
  EXPECT_EQ(layouts, 8);  // three lines and five texts
  layouts = 0;
  root->Layout(&screen, editor);
  EXPECT_EQ(layouts, 0);

  // A new text in the inner line: the inner line and the root line are laid out again, and the
  // new node itself; the other branch keeps its layout.
  CCountingText* added = new CCountingText(L"b", &layouts);
  added->AttachToParent(inner, -1);
  EXPECT_FALSE(inner->flags & CEqw5Node::LayoutValid);
  EXPECT_FALSE(inner->parent->flags & CEqw5Node::LayoutValid);
  EXPECT_FALSE(root->flags & CEqw5Node::LayoutValid);
  EXPECT_TRUE(other->flags & CEqw5Node::LayoutValid);
  EXPECT_TRUE(texts[1]->flags & CEqw5Node::LayoutValid);
  root->Layout(&screen, editor);
  // The new text, the inner line and the root line make 3. The container between the two lines was
  // invalidated too, but it is not a counting class.
  EXPECT_EQ(layouts, 3);
  delete root;
}

TEST(Eqw5Node, ComparePositionFollowsDocumentOrder) {
  CEqw5Node* a = Text(L"a");
  CEqw5NodeLine* innerLine = Line(Text(L"x"));
  CEqw5Node* container = new CEqw5NodeContainer(L'(', L')', innerLine);
  CEqw5Node* b = Text(L"b");
  CEqw5NodeLine* line = Line(a, container, b);
  CEqw5NodeLine* otherTree = Line(Text(L"z"));
  // The answers are -1 for before, 1 for after, 0 for the same node or one inside the other, and 2
  // for nodes of different trees. Nodes at unequal depth are ordered by the branches they lie in.
  EXPECT_EQ(a->ComparePosition(*b), -1);
  EXPECT_EQ(b->ComparePosition(*a), 1);
  EXPECT_EQ(innerLine->firstChild->ComparePosition(*b), -1);
  EXPECT_EQ(a->ComparePosition(*innerLine->firstChild), -1);
  EXPECT_EQ(container->ComparePosition(*innerLine->firstChild), 0);  // a descendant
  EXPECT_EQ(innerLine->firstChild->ComparePosition(*line), 0);
  EXPECT_EQ(a->ComparePosition(*a), 0);
  EXPECT_EQ(a->ComparePosition(*otherTree->firstChild), 2);  // across trees
  EXPECT_EQ(line->ComparePosition(*otherTree), 2);
  delete line;
  delete otherTree;
}

TEST(Eqw5Node, WalksAnswerNullOutOfRange) {
  CEqw5NodeLine empty;
  EXPECT_EQ(empty.GetChild(-1), nullptr);
  EXPECT_EQ(empty.GetChild(0), nullptr);
  EXPECT_EQ(empty.FindClosestChildX(0, false, 0), nullptr);
  CEqw5Node* a = Text(L"a");
  CEqw5Node* b = Text(L"b");
  CEqw5NodeLine* line = Line(a, b);
  EXPECT_EQ(line->GetChild(2), nullptr);
  EXPECT_EQ(line->GetChild(-3), nullptr);
  EXPECT_EQ(line->GetChild(-2), a);
  EXPECT_EQ(a->GetSibling(1), b);
  EXPECT_EQ(a->GetSibling(2), nullptr);
  EXPECT_EQ(b->GetSibling(-1), a);
  // Bit i of the mask leaves out child i: 0x3 skips a and b, 0x1 skips just a.
  EXPECT_EQ(line->FindClosestChildX(0, false, 0x3), nullptr);  // every child skipped
  EXPECT_EQ(line->FindClosestChildX(0, false, 0x1), b);
  // A node that is itself a direct child of the argument is its own answer; asked the other way
  // round, the result is null.
  EXPECT_EQ(a->GetParentThatIsChildOf(line), a);
  EXPECT_EQ(line->GetParentThatIsChildOf(a), nullptr);
  EXPECT_EQ(a->CalculateDepth(), 1);
  delete line;
}

TEST(Eqw5Node, MultipleRunsMoveInOrder) {
  CEqw5Node* a = Text(L"a");
  CEqw5Node* b = Text(L"b");
  CEqw5Node* c = Text(L"c");
  CEqw5Node* d = Text(L"d");
  CEqw5NodeLine* from = Line(a, b, c, d);
  CEqw5NodeLine* to = Line(Text(L"x"), Text(L"y"));
  // A run goes from the node it is called on up to, but not including, the first argument, so b to
  // d moves b and c. At index 1 they land between x and y.
  b->AttachMultipleToParent(d, to, 1);
  EXPECT_EQ(Output(from), L"ad");
  EXPECT_EQ(Output(to), L"xbcy");
  EXPECT_EQ(c->parent, to);
  // By now c->next is y, because the run sits in the other list. The end of a run is taken from
  // the list it currently lies in, so d would no longer serve here.
  b->AttachMultipleAfter(c->next, d);
  EXPECT_EQ(Output(from), L"adbc");
  EXPECT_EQ(Output(to), L"xy");
  b->AttachMultipleBefore(b, a);  // an empty run attaches nothing
  EXPECT_EQ(Output(from), L"adbc");
  // The clone is a tree of its own with no parent, so it is deleted separately from the line it
  // came from.
  CEqw5Node* copy = from->Clone();
  EXPECT_EQ(Output(copy), L"adbc");
  EXPECT_EQ(copy->parent, nullptr);
  delete copy;
  delete from;
  delete to;
}

}  // namespace
