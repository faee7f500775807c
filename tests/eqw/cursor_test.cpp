// Cursors, selections and the tree's selection operations.
#include <string>

#include "eqw/hooks.h"
#include "tests/eqw/eqw_test_util.h"
#include "ui/windows/window_hooks.h"

using namespace eqwtest;
using CCursor = CEqw5Tree::CCursor;
using CSelection = CEqw5Tree::CSelection;

namespace {

// Checks how a cursor, a text node plus an offset, is resolved and ordered, and how a tree turns
// two cursors into a selection that it copies, cuts or deletes. A selection is brought up to the
// line that holds both ends, so a node it enters part way is taken whole. After a deletion the
// tree's cursor and its own selection still point at valid places. Trees own the nodes and the
// selection given to them, while selected texts and copied nodes go to the caller.
TEST(Eqw5Cursor, OffsetsCountFromTheEnd) {
  CEqw5NodeText t(L"abcde");
  EXPECT_EQ(CCursor(&t, -1).offset, 5);
  // A negative offset resolves as length + 1 + offset, so -3 in five characters is 3, and what is
  // still below zero becomes 0.
  EXPECT_EQ(CCursor(&t, -3).offset, 3);
  EXPECT_EQ(CCursor(&t, -9).offset, 0);
  // 4294967295 is -1 in 32 unsigned bits and also resolves to the end of the text.
  EXPECT_EQ(CCursor(&t, 4294967295L).offset, 5);
  EXPECT_EQ(CCursor(&t, 99).offset, 5);  // clamped by normalisation
  CCursor c(&t, 0);
  c.Set(t, 4294967295UL);
  EXPECT_EQ(c.offset, 5);
  c.SetPosition(-2);
  EXPECT_EQ(c.offset, 4);
  c.SetPosition(4294967295L);
  EXPECT_EQ(c.offset, 5);
  // Without a node there is nothing to count in, so the position stays 0.
  CCursor empty;
  empty.SetPosition(3);
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(empty.offset, 0);
}

TEST(Eqw5Cursor, ArithmeticBelowZeroResolvesDifferentlyForCopyAndInPlace) {
  CEqw5NodeText t(L"abcde");
  CCursor at2(&t, 2);
  // 2 - 3 = -1 and 2 - 4 = -2 are read as offsets from the end, giving 5 and 4.
  EXPECT_EQ((at2 - 3).offset, 5);
  EXPECT_EQ((at2 - 4).offset, 4);
  EXPECT_EQ((at2 + 2).offset, 4);
  CCursor a(at2), b(at2);
  // In place, both results below zero end at 5, so b -= 4 does not give the same cursor as b - 4.
  a -= 3;
  b -= 4;
  EXPECT_EQ(a.offset, 5);
  EXPECT_EQ(b.offset, 5);
  CCursor c(at2);
  c += 1;
  EXPECT_EQ(c.offset, 3);
}

TEST(Eqw5Cursor, LockedCursorIsNotNormalised) {
  CEqw5NodeText t(L"ab");
  CCursor c(&t, 1);
  c.Lock();
  c.offset = 9;
  // While locked, the offset may lie past the two characters; the unlock brings it back to 2.
  c.Normalize();
  EXPECT_EQ(c.offset, 9);
  c.Unlock();
  EXPECT_EQ(c.offset, 2);
  CCursor copy(c);
  EXPECT_EQ(copy.lockCount, 0);
}

TEST(Eqw5Cursor, OrderAndBetweenness) {
  CEqw5NodeText* a = Text(L"abc");
  CEqw5NodeLine* inner = Line(Text(L"xy"));
  CEqw5NodeText* innerText = AsText(inner->firstChild);
  CEqw5NodeText* b = Text(L"de");
  CEqw5NodeLine* line = Line(a, new CEqw5NodeContainer(L'(', L')', inner), b);
  // In reading order these are ca, cInner inside the parentheses, cb and cEnd.
  CCursor ca(a, 1), cb(b, 1), cInner(innerText, 1), cEnd(b, 2);
  EXPECT_EQ(ca.Compare(cb), -1);
  EXPECT_EQ(cb.Compare(ca), 1);
  EXPECT_TRUE(ca < cInner);
  // An empty cursor sorts before one with a node.
  EXPECT_TRUE(CCursor() < ca);
  EXPECT_FALSE(ca < CCursor());
  for (bool strict : {false, true}) {
    SCOPED_TRACE(strict);
    EXPECT_TRUE(cInner.IsBetween(ca, cb, strict));
    EXPECT_TRUE(cInner.IsBetween(cb, ca, strict));  // reversed bounds answer the same
    EXPECT_FALSE(cEnd.IsBetween(cb, ca, strict));
    EXPECT_FALSE(CCursor().IsBetween(ca, cb, strict));
  }
  EXPECT_TRUE(ca.IsBetween(ca, cb, false));
  EXPECT_FALSE(ca.IsBetween(ca, cb, true));
  CCursor first(cb), second(ca);
  CCursor::Sort(first, second);
  EXPECT_EQ(first, ca);
  EXPECT_EQ(second, cb);
  delete line;
}

TEST(Eqw5Selection, EqualEndsMakeAnEmptySelection) {
  CEqw5Tree tree(Editor(), L"abc");
  // Both ends start at the cursor, so the selection object exists but has no actual range yet.
  tree.StartSelection();
  ASSERT_NE(tree.selection, nullptr);
  EXPECT_EQ(tree.selection->actual, nullptr);
  EXPECT_TRUE(tree.IsSelectionEmpty());
  tree.CancelSelectionIfEmpty();
  EXPECT_EQ(tree.selection, nullptr);
  EXPECT_TRUE(CEqw5Tree::IsSelectionEmpty(nullptr));
}

TEST(Eqw5Selection, SelectAllOfAnEmptyTreeLeavesNoSelection) {
  CEqw5Tree tree(Editor());
  tree.Clear();
  tree.StartSelection();
  // The selection just started is removed as well when there is nothing to select.
  tree.SelectAll();
  EXPECT_EQ(tree.selection, nullptr);
  CEqw5Tree full(Editor(), L"abc");
  full.SelectAll();
  ASSERT_NE(full.selection, nullptr);
  EXPECT_FALSE(full.IsSelectionEmpty());
  wchar_t* text = full.GetSelectedText();
  EXPECT_EQ(std::wstring(text), L"abc");
  free(text);
}

// A tree "ab" (container "xy") "cd".
struct TContainerTree {
  CEqw5Tree tree{Editor()};
  CEqw5NodeText* before = Text(L"ab");
  CEqw5NodeText* inside = Text(L"xy");
  // Members are built in the order written, so inside must stay above container, which uses it.
  CEqw5NodeContainer* container = new CEqw5NodeContainer(L'(', L')', Line(inside));
  CEqw5NodeText* after = Text(L"cd");
  TContainerTree() { Adopt(tree, Line(before, container, after)); }
};

TEST(Eqw5Selection, ASelectionReachingIntoANodeCoversItWhole) {
  TContainerTree t;
  t.tree.cursor = CCursor(t.inside, 1);
  t.tree.SetSelectionBegin();
  t.tree.cursor = CCursor(t.after, 1);
  t.tree.SetSelectionEnd();
  ASSERT_FALSE(t.tree.IsSelectionEmpty());
  auto* inLine = dynamic_cast<CEqw5NodeLine::CActualSelectionInLine*>(t.tree.selection->actual);
  ASSERT_NE(inLine, nullptr);
  EXPECT_EQ(inLine->line, t.tree.root);
  // The begin was at offset 1 inside the container; it moves out to the end of "ab", so the whole
  // "(xy)" is taken.
  EXPECT_EQ(inLine->begin, CCursor(t.before, 2));
  EXPECT_EQ(inLine->end, CCursor(t.after, 1));
  wchar_t* text = t.tree.GetSelectedText();
  EXPECT_EQ(std::wstring(text), L"(xy)c");
  free(text);
  CEqw5Node* copy = t.tree.CopySelection(nullptr);
  ASSERT_NE(copy, nullptr);
  // The copy holds a text, the container and a text, so the container keeps a text node on either
  // side.
  EXPECT_EQ(copy->GetChildrenCount(), 3);
  EXPECT_EQ(copy->GetChild(1)->GetType(), Eqw5Container);
  delete copy;
  EXPECT_EQ(TreeText(t.tree), L"ab(xy)cd");  // copying changes nothing
}

TEST(Eqw5Selection, DeletingKeepsEveryPositionValid) {
  TContainerTree t;
  CEqw5Tree::CSelection range(CCursor(t.before, 1), CCursor(t.after, 1));
  t.tree.cursor = CCursor(t.inside, 2);  // inside the deleted node
  t.tree.DeleteSelection(&range);
  // What is left of "ab" and "cd" joins in the first text node, and the cursor from the deleted
  // container lands at the seam, offset 1.
  EXPECT_EQ(TreeText(t.tree), L"ad");
  EXPECT_EQ(t.tree.root->GetChildrenCount(), 1);
  EXPECT_EQ(t.tree.cursor.node(), t.before);
  EXPECT_EQ(t.tree.cursor.offset, 1);
}

TEST(Eqw5Selection, DeletingAnotherSelectionKeepsANonEmptyTreeSelection) {
  CEqw5Tree tree(Editor(), L"abcdef");
  CEqw5NodeText* t = AsText(tree.root->firstChild);
  // The tree's selection covers "ef"; removing the two characters at the front moves its ends from
  // 4 and 6 to 2 and 4.
  tree.selection = new CSelection(CCursor(t, 4), CCursor(t, 6));
  CSelection other(CCursor(t, 0), CCursor(t, 2));
  tree.DeleteSelection(&other);
  EXPECT_EQ(TreeText(tree), L"cdef");
  ASSERT_NE(tree.selection, nullptr);
  EXPECT_FALSE(tree.IsSelectionEmpty());
  EXPECT_EQ(tree.selection->begin.offset, 2);  // followed the characters
  EXPECT_EQ(tree.selection->end.offset, 4);
  // Null stands for the tree's own selection, which is gone afterwards.
  tree.DeleteSelection(nullptr);
  EXPECT_EQ(TreeText(tree), L"cd");
  EXPECT_EQ(tree.selection, nullptr);
}

// This is a global because the hook below is a lambda without captures.
std::wstring clipboard;

TEST(Eqw5Selection, CopyAndCutGoThroughTheClipboardHook) {
  // When take is set the hook owns the text and must free it.
  WindowHooks.calc.copyToClipboard = [](const wchar_t* text, bool take, bool) {
    clipboard = text ? text : L"<null>";
    if (take) free(const_cast<wchar_t*>(text));
  };
  CEqw5Tree tree(Editor(), L"hello");
  CEqw5NodeText* t = AsText(tree.root->firstChild);
  tree.selection = new CSelection(CCursor(t, 1), CCursor(t, 3));
  tree.CopySelectionToClipboard();
  EXPECT_EQ(clipboard, L"el");
  EXPECT_EQ(TreeText(tree), L"hello");
  tree.CutSelectionToClipboard();
  EXPECT_EQ(TreeText(tree), L"hlo");
  clipboard = L"untouched";
  tree.CopySelectionToClipboard();  // no selection: nothing
  EXPECT_EQ(clipboard, L"untouched");
  // The hook goes before the last copy, which tests its absence, and is then also gone for later
  // tests.
  WindowHooks.calc.copyToClipboard = nullptr;
  tree.SelectAll();
  tree.CopySelectionToClipboard();  // without the calculator: dropped
}

TEST(Eqw5Selection, CursorContextNamesThePlace) {
  CEqw5Tree tree(Editor(), L"x");
  EXPECT_EQ(tree.GetCursorContext(), 0);
  CEqw5NodeText* inString = Text(L"s");
  Adopt(tree, Line(Text(L""), new CEqw5NodeString(Line(inString)), Text(L"")));
  tree.cursor = CCursor(inString, 0);
  EXPECT_EQ(tree.GetCursorContext(), 2);
  EXPECT_TRUE(tree.IsCursorIn1D());

  // 18 ancestors or more make the deep context; each container level adds two.
  for (int levels : {8, 9}) {
    CEqw5NodeText* deep = Text(L"d");
    CEqw5Node* node = Line(deep);
    // Each pass wraps the node in a container and a line, so the depth is 17 for 8 levels and 19
    // for 9, one on each side of the limit.
    for (int i = 0; i < levels; ++i) node = Line(Text(L""), new CEqw5NodeContainer(L'[', L']', node), Text(L""));
    Adopt(tree, node);
    tree.cursor = CCursor(deep, 0);
    EXPECT_EQ(deep->CalculateDepth(), 1 + 2 * levels);
    EXPECT_EQ(tree.GetCursorContext(), levels == 8 ? 0 : 1);
  }

  CEqw5Tree oneLine(CEqw5Tree::Expression1DEditorDefaultSettings, L"x");
  EXPECT_EQ(oneLine.GetCursorContext(), 4);
  // In one dimension the answer is 4 even without a cursor.
  oneLine.cursor = CCursor();
  EXPECT_EQ(oneLine.GetCursorContext(), 4);
}

TEST(Eqw5Selection, EnsureCursorExistsRecoversALostCursor) {
  CEqw5Tree tree(Editor(), L"abc");
  CEqw5NodeText stray(L"zz");
  // The stray node is no part of the tree, so the cursor goes to the end of the tree's own text.
  tree.cursor = CCursor(&stray, 1);
  tree.EnsureCursorExists();
  EXPECT_EQ(tree.cursor.node(), tree.root->firstChild);
  EXPECT_EQ(tree.cursor.offset, 3);
}

}  // namespace
