// The selection inside one line: its box, inversion, deletion and copy.
#include <algorithm>

#include "eqw/nodes/line.h"
#include "eqw/nodes/text.h"
#include "ui/gfx/bitmap.h"

using CSelectionInLine = CEqw5NodeLine::CActualSelectionInLine;

CSelectionInLine::CActualSelectionInLine(CEqw5Tree::CSelection& owner, const CEqw5Tree::CCursor& begin,
                                         const CEqw5Tree::CCursor& end, CEqw5NodeLine* line)
    : CActualSelection(owner), begin(begin), end(end), line(line) {}

CActualSelection* CSelectionInLine::Clone(CEqw5Tree::CSelection& owner) const {
  return new CActualSelectionInLine(owner, begin, end, line);
}

bool CSelectionInLine::IsEmpty() const { return begin == end; }

void CSelectionInLine::GetBox(int& bx, int& by, int& bw, int& bh) const {
  bx = begin.node()->CalculateAbsoluteXInTop() + begin.node()->CalculateOffsetToPosition(begin.offset);
  int ex = end.node()->CalculateAbsoluteXInTop() + end.node()->CalculateOffsetToPosition(end.offset);
  bw = ex - bx + 1;
  by = line->CalculateAbsoluteYInTop();
  bh = line->height;
}

void CSelectionInLine::Invert(Cbitmap* bitmap, int ox, int oy) const {
  int bx = begin.node()->CalculateAbsoluteX() + begin.node()->CalculateOffsetToPosition(begin.offset);
  int ex = end.node()->CalculateAbsoluteX() + end.node()->CalculateOffsetToPosition(end.offset);
  bitmap->Invert(bx + ox, line->CalculateAbsoluteY() + oy, ex - bx + 1, line->height);
}

void CSelectionInLine::DeleteSelection(CCursorCollection& cursors) {
  if (IsEmpty()) return;
  CEqw5Tree::CCursor from(begin), to(end);
  CEqw5NodeText* startNode = from.node();
  CEqw5NodeText* endNode = to.node();
  long startOffset = std::min(from.offset, startNode->Length());
  long endOffset = std::min(to.offset, endNode->Length());
  cursors.Lock();
  selection->Lock();
  selection->begin = from;
  selection->end = from;
  cursors.MoveIfBetween(from, to, false, from);
  cursors.MoveIfAfterText(endNode, static_cast<unsigned long>(endOffset), true,
                          static_cast<int>(startOffset - endOffset), startNode != endNode ? startNode : nullptr);
  if (startNode != endNode) {
    while (startNode->next && startNode->next != endNode) delete startNode->next;
    startNode->text.Truncate(startOffset);
    startNode->text.InsertRange(startOffset, endNode->text, endOffset,
                                static_cast<unsigned long>(endNode->Length() - endOffset));
    delete endNode;
  } else {
    startNode->text.Remove(startOffset, endOffset - startOffset);
  }
  startNode->Invalidate();
  selection->Unlock();
  cursors.Unlock();
}

CEqw5Node* CSelectionInLine::CopySelection() const {
  if (IsEmpty()) return nullptr;
  int startIndex = begin.node()->GetChildNumber();
  int endIndex = end.node()->GetChildNumber();
  CEqw5Node* copy = line->Clone();
  if (!copy) return nullptr;
  CEqw5NodeText* endCopy = AsText(copy->GetChild(endIndex));
  CEqw5NodeText* startCopy = AsText(copy->GetChild(startIndex));
  if (!endCopy || !startCopy) {
    delete copy;
    return nullptr;
  }
  while (endCopy->next) delete endCopy->next;
  endCopy->text.Truncate(end.offset);
  while (startCopy->previous) delete startCopy->previous;
  startCopy->text.Remove(0, std::min(begin.offset, startCopy->Length()));
  return copy;
}
