// The tree control: check states and their propagation, visibility under collapsed parents,
// labels, keys and taps, and the test-system text.
#include <string>
#include <vector>

#include "tests/support/build_paths.h"
#include "tests/ui/windows_test_util.h"
#include "ui/gfx/theme.h"
#include "widgets/tree/tree_control.h"

// Qt last: its keyword macros would clash with the firmware headers.
#include <QDir>

namespace {

using TreeControl = WindowsFixture;

// root ─ a ─ a1, a2, a3
//      └ b ─ b1 ─ b11
struct TSample {
  // The initialisers run in declaration order, so a parent must stand above its children. The
  // states are taken as given: a starts unchecked although a1 and a2 are checked. TSample frees
  // nothing: a test either deletes root or passes it to a CTreeControl and deletes the control,
  // not both.
  TNode* root = new TNode(L"root", nullptr, -1, TNode::kUnchecked);
  TNode* a = new TNode(L"a", root, -2, TNode::kUnchecked);
  TNode* a1 = new TNode(L"a1", a, 11, TNode::kChecked);
  TNode* a2 = new TNode(L"a2", a, 12, TNode::kChecked);
  TNode* a3 = new TNode(L"a3", a, 13, TNode::kUnchecked);
  TNode* b = new TNode(L"b", root, -3, TNode::kChecked);
  TNode* b1 = new TNode(L"b1", b, 21, TNode::kChecked);
  TNode* b11 = new TNode(L"b11", b1, 211, TNode::kChecked);
};

TEST_F(TreeControl, CheckingTheLastUncheckedChildChecksTheGroup) {
  TSample s;
  // a3 was the only unchecked leaf. Once it is checked, a follows, and as b was built checked,
  // root follows too.
  s.a3->Check(TNode::kToggle, nullptr);
  EXPECT_EQ(s.a3->CheckState(), TNode::kChecked);
  EXPECT_EQ(s.a->CheckState(), TNode::kChecked);
  EXPECT_EQ(s.root->CheckState(), TNode::kChecked);
  delete s.root;
}

TEST_F(TreeControl, UncheckingOneChildMakesTheAncestorsMixed) {
  TSample s;
  // Checking the group also checks a3, so the test goes on from a fully checked tree.
  s.a->Check(TNode::kChecked, nullptr);
  EXPECT_EQ(s.root->CheckState(), TNode::kChecked);
  // b1 and b have one child each, so the unchecked state passes straight through them. root then
  // has a checked and b unchecked, which makes it mixed.
  s.b11->Check(TNode::kToggle, nullptr);
  EXPECT_EQ(s.b1->CheckState(), TNode::kUnchecked) << "its only child decides";
  EXPECT_EQ(s.b->CheckState(), TNode::kUnchecked);
  EXPECT_EQ(s.root->CheckState(), TNode::kMixed);
  s.a2->Check(TNode::kUnchecked, nullptr);
  EXPECT_EQ(s.a->CheckState(), TNode::kMixed);
  s.a->Check(TNode::kToggle, nullptr);
  EXPECT_EQ(s.a->CheckState(), TNode::kChecked) << "a mixed node toggles to checked";
  EXPECT_EQ(s.a2->CheckState(), TNode::kChecked) << "and its children with it";
  delete s.root;
}

TEST_F(TreeControl, AStopEndsTheWalkUp) {
  TSample s;
  // The callback returns true for root alone, the one node without a parent. a is still updated,
  // but root keeps its built state although both of its children are now checked.
  s.a3->Check(TNode::kChecked, [](TNode* n) { return n->parent == nullptr; });
  EXPECT_EQ(s.a->CheckState(), TNode::kChecked);
  EXPECT_EQ(s.root->CheckState(), TNode::kUnchecked);
  delete s.root;
}

TEST_F(TreeControl, ALongLabelIsCutTo39Characters) {
  const std::wstring forty(40, L'x');
  // This node has no parent and lives on the stack, so nothing has to delete it.
  TNode n(forty.c_str(), nullptr, 1, TNode::kNoCheck);
  EXPECT_EQ(std::wstring(n.label), std::wstring(39, L'x'));
  EXPECT_FALSE(n.HasCheck());
}

TEST_F(TreeControl, NodesUnderACollapsedParentAreNotRows) {
  TSample s;
  auto* tree = new CTreeControl(desktop, 0, nullptr, s.root, false, 0);
  std::vector<TNode*> shown;
  for (const auto& r : tree->rows)
    if (r.node) shown.push_back(r.node);
  // root itself gets no row, and a and b start collapsed, which leaves two rows out of eight
  // nodes.
  EXPECT_EQ(shown, (std::vector<TNode*>{s.a, s.b}));
  EXPECT_EQ(tree->selection, s.a);
  // The node is added after the control was built, and it lies under two collapsed parents, b and
  // b1.
  auto* late = new TNode(L"late", s.b1, 7, TNode::kNoCheck);
  EXPECT_EQ(s.b->NextNode(), nullptr) << "collapsed: the tree ends";
  EXPECT_TRUE(tree->SetSelection(late));
  EXPECT_FALSE(s.b->Collapsed());
  EXPECT_FALSE(s.b1->Collapsed());
  EXPECT_EQ(s.b1->NextNode(), s.b11) << "expanded for the selection";
  EXPECT_TRUE(s.a->before(late));
  EXPECT_FALSE(late->before(s.a));
  // isChild also accepts deeper descendants: late hangs under b1, not directly under b.
  EXPECT_TRUE(s.b->isChild(late));
  EXPECT_EQ(s.root->FindID(211), s.b11);
  delete tree;
}

TEST_F(TreeControl, KeysMoveExpandAndToggle) {
  // The callback captures nothing, so it can reach the list only because that is static. A static
  // list outlives the test, hence the clear before use.
  static std::vector<std::pair<TNode*, long>> calls;
  calls.clear();
  TSample s;
  auto* tree = new CTreeControl(
      desktop, 0, [](TNode* n, long event) { calls.emplace_back(n, event); }, s.root, false, 0);
  auto key = [&](long code) {
    TKeyEvent e{msgKey, code};
    return tree->KeyEvent(&e);
  };
  key(K_Right);
  EXPECT_FALSE(s.a->Collapsed());
  // With a expanded, its first child is the next row, so Down lands on a1 and not on b.
  key(K_Down);
  EXPECT_EQ(tree->selection, s.a1);
  // Plus reports event 1 and Enter event 0, both for the selected a1.
  key(K_Plus);
  key(K_Enter);
  EXPECT_EQ(calls, (std::vector<std::pair<TNode*, long>>{{s.a1, 1}, {s.a1, 0}}));
  key(K_Left);
  EXPECT_EQ(tree->selection, s.a) << "a leaf goes to its parent";
  // The first Left only moved the selection to a; the second one, now on an expanded group,
  // collapses it. The next move down therefore skips a's children and reaches b.
  key(K_Left);
  EXPECT_TRUE(s.a->Collapsed());
  key(KS_Down);
  EXPECT_EQ(tree->selection, s.b);
  key(KS_Up);
  EXPECT_EQ(tree->selection, s.a);
  EXPECT_FALSE(key(K_5)) << "other keys are left to others";
  EXPECT_TRUE(key(K_Home)) << "view changes are swallowed";
  delete tree;
}

TEST_F(TreeControl, TapsOnTheBoxesAndTheLabels) {
  static std::vector<long> events;
  events.clear();
  TSample s;
  auto* tree = new CTreeControl(
      desktop, 0, [](TNode*, long event) { events.push_back(event); }, s.root, false, 0);
  const long h = tree->rowHeight;
  auto tap = [&](long x, long y) {
    TMouseEvent e{msgTap, x, y, 0, 0, 0, nullptr};
    tree->MouseEvent(&e, false);
  };
  // Boxes are as wide as a row is high, so x counts in steps of h. The extra 2 lands just inside
  // the box, and h / 2 is the middle of the first row.
  tap(s.a->depth * h + 2, h / 2);  // a's expand box
  EXPECT_FALSE(s.a->Collapsed());
  // a1 is in the second row now that a is expanded. Its check box lies one box width to the right
  // of the expand box position, hence depth + 1. Such a tap reports event 1 and leaves the
  // selection on a.
  tap((s.a1->depth + 1) * h + 2, h + h / 2);  // a1's check box
  EXPECT_EQ(events, std::vector<long>{1});
  EXPECT_EQ(tree->selection, s.a);
  tap(200, h + h / 2);
  EXPECT_EQ(tree->selection, s.a1);
  tap(200, h + h / 2);
  EXPECT_EQ(events, (std::vector<long>{1, 0})) << "a tap on the selection activates it";
  // a1 is selected at this point and loses its row when a collapses, so the selection has to move
  // to a node that is still shown.
  tap(s.a->depth * h + 2, h / 2);
  EXPECT_EQ(tree->selection, s.a) << "collapsing over the selection selects the group";
  delete tree;
}

TEST_F(TreeControl, TestTextIsTheLabelAndALineBreak) {
  TSample s;
  auto* tree = new CTreeControl(desktop, 0, nullptr, s.root, false, 0);
  // The call starts without a buffer and allocates one itself. The test then owns it and must
  // release it with free, not delete.
  wchar_t* buffer = nullptr;
  long length = 0, capacity = 0;
  tree->GetTestSystemText(buffer, length, capacity, 0);
  EXPECT_EQ(std::wstring(buffer), L"a\n") << "a group id has no help text";
  free(buffer);
  delete tree;
}

TEST_F(TreeControl, TestTextAddsTheHelpOfTheSelectedNode) {
  // Qt keeps search paths for the whole process, so the old ones are put back at the end. The
  // checks in between are EXPECTs, which let the test run on to that line even when the text
  // differs.
  const QStringList saved = QDir::searchPaths(QStringLiteral("resource"));
  QDir::setSearchPaths(QStringLiteral("resource"), {QString::fromUtf8(buildpaths::kResourceBuildDir)});
  auto* root = new TNode(L"root", nullptr, -1, TNode::kNoCheck);
  // The node is reached through root, so its pointer need not be kept. As the first row it is
  // selected from the start.
  new TNode(L"Modes", root, 5, TNode::kNoCheck);
  auto* tree = new CTreeControl(desktop, 0, nullptr, root, false, 0);
  wchar_t* buffer = nullptr;
  long length = 0, capacity = 0;
  tree->GetTestSystemText(buffer, length, capacity, 0);
  EXPECT_EQ(std::wstring(buffer), L"Modes\nThe modes set the angle measure, the number format and the entry method.");
  free(buffer);
  delete tree;
  QDir::setSearchPaths(QStringLiteral("resource"), saved);
}

TEST_F(TreeControl, DrawingShowsTheSelectedLabelOnTheSelectionColour) {
  TSample s;
  auto* tree = new CTreeControl(desktop, 0, nullptr, s.root, false, 0);
  desktop->DoDraw();
  bool found = false;
  // The selected a is drawn in the first row, so only that height is searched, and one matching
  // pixel is enough.
  for (long x = 0; x < 320 && !found; ++x)
    for (long y = 0; y < tree->rowHeight && !found; ++y) found = Pixel(x, y) == ThemeColour(4);
  EXPECT_TRUE(found);
  delete tree;
}

}  // namespace
