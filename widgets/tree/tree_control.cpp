// The tree control window: its rows laid out from the first visible node, drawing, selection and
// the settling of the rows after a drag.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "runtime/resfile.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "ui/windows/title.h"
#include "widgets/tree/tree_control.h"

namespace {

// Lays out, scrolls and paints the visible rows of a node tree. The view is fixed by two values,
// firstVisible and scrollOffset, the pixel shift of that first row; CalcNodesPositions derives the
// row table from them, and drawing and hit testing read that table. Whatever changes the view or
// collapses a node must therefore rebuild the rows before they are used again. SetSelection and
// DragClean adjust the two values so that the selection comes into view and no needless gap is
// left.
enum : int { kColorFG = 0, kColorBG = 2, kColorSEL = 4, kColorSDW = 6 };
constexpr long kRowFont = 4;
constexpr long kCheckFont = 3;
constexpr THelpID kNoHelpId = 1476;

}  // namespace

// Takes ownership of the tree. With showRootNode false, FirstNode reads root->firstChild, so the
// root must exist. rowCount is the height divided by the row height, rounded up: with 20 pixel
// rows and a height of 250 it is (19 + 250) / 20 = 13.
CTreeControl::CTreeControl(Cwindow* parentWindow, TStringID titleId, TNodeCallback callback, TNode* rootNode,
                           bool showRootNode, THelpID help)
    : Cwindow(parentWindow, 0, 0, parentWindow ? parentWindow->width : 320, parentWindow ? parentWindow->height : 240),
      helpId(help),
      rowHeight(FontGetHeight(kRowFont) + 1),
      showRoot(showRootNode),
      nodeCallback(callback),
      rowCount((FontGetHeight(kRowFont) + height) / (FontGetHeight(kRowFont) + 1)),
      root(rootNode) {
  // Without an id the title stays empty and TitleHeight is 0. An id whose string is not found
  // gives a single space, which keeps the title bar's 20 pixels.
  if (titleId) {
    const wchar_t* t = CResourceFile::StringFromID(titleId, 0);
    title = t ? t : L" ";
  }
  rows.resize(size_t(std::max(rowCount, 1L)));
  firstVisible = selection = FirstNode();
  FocusAndRaise();
  CalcNodesPositions();
}

CTreeControl::~CTreeControl() {
  delete root;
  // The focus goes back only if this window still holds it, so a target set in the meantime is not
  // disturbed.
  if (Desktop && Desktop->keyTarget == this) Desktop->SetTarget(returnFocus, nullptr, nullptr, 0, 0);
}

void CTreeControl::CalcNodesPositions() {
  // Entries past the last node must have a null node, because LastUsedRow and the tap search tell
  // used rows by it.
  for (TRow& r : rows) r = TRow{};
  long y = scrollOffset + TitleHeight();
  TNode* node = firstVisible;
  for (TRow& r : rows) {
    if (!node || y >= height) break;
    const long d = node->depth, h = rowHeight;
    // Columns are one row height wide. At depth 2 with 20 pixel rows the expand box starts at 40
    // and the check box at 60; -1 marks a box the node does not have.
    r = TRow{y, node->firstChild ? d * h : -1, node->HasCheck() ? (d + 1) * h : -1, node};
    y += h;
    node = node->NextNode();
  }
}

long CTreeControl::LastUsedRow() const {
  long last = -1;
  for (long i = 0; i < long(rows.size()); ++i)
    if (rows[size_t(i)].node) last = i;
  return last;
}

// Walks every displayed row from the first, so nodes inside collapsed subtrees are not candidates.
TNode* CTreeControl::LastNode() const {
  TNode* n = FirstNode();
  while (TNode* next = n->NextNode()) n = next;
  return n;
}

// Refuses null and a hidden root. A node above the view becomes the top row, one cut off at the
// bottom is scrolled up, and one below the view ends on the last full row.
bool CTreeControl::SetSelection(TNode* node) {
  if (!node || (node == root && !showRoot)) return false;
  selection = node;
  // Ancestors are opened before any row is computed, since the row walk skips collapsed subtrees
  // and would not reach the node.
  for (TNode* a = node->parent; a; a = a->parent) a->SetCollapsed(false);
  flags |= kRepaint;
  if (node->before(firstVisible)) {
    firstVisible = node;
    scrollOffset = 0;
    CalcNodesPositions();
    return true;
  }
  CalcNodesPositions();
  for (const TRow& r : rows)
    if (r.node == node) {
      if (r.y + rowHeight > height) {
        // With height 240 and a 20 pixel row at y 230, the row overhangs by 10, so the offset
        // drops by 10.
        scrollOffset += height - (r.y + rowHeight);
        DragClean();
      }
      return true;
    }
  // Rebuild the rows so that the node ends on the last full row.
  long room = height - rowHeight - TitleHeight();
  TNode* first = node;
  // Steps back one node for each row that fits above. With height 240, a 20 pixel title and 20
  // pixel rows, room is 200: ten steps back, which puts the node at y 220.
  for (TNode* p = node->PrevNode(); p && room - rowHeight >= 0 && (p != root || showRoot); p = p->PrevNode()) {
    room -= rowHeight;
    first = p;
  }
  firstVisible = first;
  scrollOffset = 0;
  CalcNodesPositions();
  return true;
}

void CTreeControl::MakeSelectedFullyVisible() { SetSelection(selection); }

bool CTreeControl::DragClean() {
  TNode* const startFirst = firstVisible;
  const long startOffset = scrollOffset;
  // Turns whole rows of scrolling into steps of firstVisible: an offset of -45 with 20 pixel rows
  // becomes -5, two nodes further on.
  while (scrollOffset < -rowHeight) {
    TNode* n = firstVisible->NextNode();
    if (!n) break;
    firstVisible = n;
    scrollOffset += rowHeight;
  }
  CalcNodesPositions();
  const long last = LastUsedRow();
  // When the tree's last row is on screen and ends above the bottom edge, the rows move down by
  // the gap. This runs before the next loop, which corrects any overshoot at the top.
  if (last >= 0 && !rows[size_t(last)].node->NextNode()) {
    const long bottom = rows[size_t(last)].y + rowHeight;
    if (bottom < height) scrollOffset += height - bottom;
  }
  // A positive offset leaves space above the first row, so earlier nodes are brought in: 30
  // becomes 10, then -10. At the start of the tree the offset is set to 0, which keeps a short
  // tree at the top.
  while (scrollOffset > 0) {
    TNode* p = firstVisible->PrevNode();
    if (!p || (p == root && !showRoot)) {
      scrollOffset = 0;
      break;
    }
    firstVisible = p;
    scrollOffset -= rowHeight;
  }
  CalcNodesPositions();
  flags |= kRepaint;
  return firstVisible != startFirst || scrollOffset != startOffset;
}

void CTreeControl::draw_checkbox(long x0, long y0, long x1, long y1, long state) {
  long w = 0, h = 0;
  TextSize(L"\u2713", &w, &h, kCheckFont, LONG_MAX, 1, 0, 0, 0);
  const long x = x0 + (x1 - x0 - w) / 2;
  Rect(x, y0 + 1, w, y1 - y0 - 2, ThemeColour(kColorFG), ThemeColour(kColorBG));
  if (state == TNode::kUnchecked) return;
  const unsigned colour = ThemeColour(state == TNode::kChecked ? kColorFG : kColorSDW);
  TextOut(L"\u2713", x, y0 + (y1 - y0 - h) / 2, CTextOutFlags{w, 1, unsigned(kCheckFont), colour, 0}, nullptr, nullptr);
}

// Nothing is painted above top, so a row partly under the title loses that part. The hook runs
// twice, after the background with textX 0 and at the end with the real text position.
void CTreeControl::DrawRow(const TRow& r) {
  TNode* n = r.node;
  const long h = rowHeight, d = n->depth, top = std::max(r.y, TitleHeight());
  const unsigned fg = ThemeColour(kColorFG), bg = ThemeColour(kColorBG);
  SetPixels(0, top, width, r.y + h - top, bg);
  if (rowDrawHook) rowDrawHook(this, n, true, r.expanderX, r.checkX, 0, r.y, h);
  auto vline = [&](long x, long y0, long y1) {
    y0 = std::max(y0, top);
    if (y1 > y0) SetPixels(x, y0, 1, y1 - y0, fg);
  };
  if (n != root) {
    const long cx = d * h + h / 2;
    // The line runs the full row when a sibling follows and stops at the middle for the last
    // child.
    vline(cx, r.y, n->next ? r.y + h : r.y + h / 2);
    if (r.y + h / 2 >= top) SetPixels(cx, r.y + h / 2, (d + 1) * h - cx, 1, fg);
    // Each ancestor with a later sibling has its own line passing through this row.
    for (TNode* a = n->parent; a && a != root; a = a->parent)
      if (a->next) vline(a->depth * h + h / 2, r.y, r.y + h);
  }
  if (r.expanderX >= 0 && r.y + 3 >= top) {
    const long side = h - 6, bx = r.expanderX + 3, by = r.y + 3;
    Rect(bx, by, side, side, fg, bg);
    SetPixels(bx + 2, by + side / 2, side - 4, 1, fg);
    // The vertical bar turns the minus into a plus for a collapsed node.
    if (n->Collapsed()) SetPixels(bx + side / 2, by + 2, 1, side - 4, fg);
  }
  if (r.checkX >= 0 && r.y >= top) draw_checkbox(r.checkX, r.y, r.checkX + h, r.y + h, n->CheckState());
  const long textX = (d + (n->HasCheck() ? 2 : 1)) * h;
  long tw = 0, th = 0;
  TextSize(n->label, &tw, &th, kRowFont, width - textX, LONG_MAX, 0, 0, 0);
  if (r.y + (h - th) / 2 >= top) {
    const bool selected = n == selection;
    TextOut(n->label, textX, r.y + (h - th) / 2,
            CTextOutFlags{width - textX, LONG_MAX, unsigned(kRowFont) | (selected ? kTextBackground : 0u), fg,
                          ThemeColour(kColorSEL)},
            nullptr, nullptr);
  }
  if (rowDrawHook) rowDrawHook(this, n, true, r.expanderX, r.checkX, textX, r.y, h);
}

bool CTreeControl::Draw() {
  // Nodes may have been collapsed or expanded since the last layout, so the rows are rebuilt
  // first.
  CalcNodesPositions();
  flags &= ~kRepaint;
  return DrawWithHooks([&] {
    long bottom = TitleHeight();
    for (long i = LastUsedRow(); i >= 0; --i) {
      DrawRow(rows[size_t(i)]);
      bottom = std::max(bottom, rows[size_t(i)].y + rowHeight);
    }
    if (bottom < height) SetPixels(0, bottom, width, height - bottom, ThemeColour(kColorBG));
    if (!title.empty()) CTitle::Draw(this, 0, 0, width, title.c_str(), true, true);
  });
}

bool CTreeControl::GetTestSystemText(wchar_t*& buffer, long& length, long& capacity, long) {
  if (!selection) return true;
  if (!AddToMallocedString(selection->label, buffer, length, capacity) ||
      !AddToMallocedString(L'\n', buffer, length, capacity))
    return false;
  wchar_t *text = nullptr, *helpTitle = nullptr, *examples = nullptr;
  long exampleCount = 0;
  // The id is narrowed to THelpID below, so nodes without a positive id or with the no-help id get
  // their label only.
  if (selection->id > 0 && selection->id != kNoHelpId)
    CResourceFile::GetHelp(THelpID(selection->id), text, helpTitle, exampleCount, examples, 0);
  // The result is kept until the three buffers are freed, so a failed append does not leak them.
  const bool ok = !text || AddToMallocedString(text, buffer, length, capacity);
  free(text);
  free(helpTitle);
  free(examples);
  return ok;
}
