// Putting content at the tree's cursor: characters, calculator text and nodes.
#include <algorithm>

#include "eqw/build/parser.h"
#include "eqw/hooks.h"
#include "eqw/node.h"
#include "eqw/nodes/bitmap.h"
#include "eqw/nodes/line.h"
#include "eqw/nodes/text.h"
#include "eqw/nodes/text_output.h"

namespace {
// Count value meaning the text runs to its terminator, with no limit of its own.
constexpr unsigned long kWhole = 4294967295UL;
}

void CEqw5Tree::PasteCharacter(wchar_t c) {
  if (c == 0 || !cursor.node()) return;
  // The count of 1 is essential: c has no terminator after it, so a scan for one would read past
  // it.
  PasteText(&c, 1, 0);
}

// Inserts at most count characters, stopping early at a null. cursorBack is added to the offset
// after the insertion, so a negative value moves the cursor back into the new text.
void CEqw5Tree::PasteText(const wchar_t* text, unsigned long count, int cursorBack) {
  EQW_FIRMWARE_THREAD_ONLY();
  if (!text || count == 0 || text[0] == 0 || !cursor.node()) return;
  DropEmptySelection();
  if (cursor.node()->GetType() == Eqw5FormattedText) {
    PasteTextIntoWord(text, count, cursorBack);
    return;
  }
  CEqw5NodeText* node = cursor.node();
  unsigned long limit = count == kWhole ? static_cast<unsigned long>(-1) : count;
  long m = 0;
  while (static_cast<unsigned long>(m) < limit && text[m] != 0) ++m;
  // The stored offset may lie outside the text, so it is clamped before use.
  long at = std::clamp(cursor.offset, 0L, node->Length());
  CCursorCollection cursors(cursor, selection);
  node->text.Insert(at, text, static_cast<unsigned long>(m));
  node->Invalidate();
  // Positions after the insertion point shift by m, the number of characters really inserted,
  // which can be less than count.
  cursors.MoveIfAfterText(node, static_cast<unsigned long>(at), false, static_cast<int>(m), nullptr);
  if (cursorBack != 0 && cursor.node()) {
    cursor.offset += cursorBack;
    cursor.Normalize();
  }
}

void CEqw5Tree::PasteExpressionText(const wchar_t* text) {
  EQW_FIRMWARE_THREAD_ONLY();
  if (!text) return;
  int context = GetCursorContext();
  // In these contexts the text goes in as plain characters; elsewhere it is parsed into nodes
  // first.
  if (context == 1 || context == 2 || context == 4 || context == 5) {
    PasteText(text, kWhole, 0);
    return;
  }
  PasteNode(ParseToLine(text, editor.writable));
}

void CEqw5Tree::PasteDynamic(ABCDynamic* content) {
  if (!content) return;
  // The node takes the content and becomes its owner.
  PasteNode(new CEqw5NodeDynamic(content));
}

// Takes over node, which is deleted, attached or handed on, so the caller must not use it
// afterwards.
void CEqw5Tree::PasteNode(CEqw5Node* node) {
  EQW_FIRMWARE_THREAD_ONLY();
  if (!node) return;
  CEqw5NodeText* at = cursor.node();
  if (!at) {
    delete node;
    return;
  }
  DropEmptySelection();
  if (at->GetType() == Eqw5FormattedText) {
    PasteDocumentIntoWord(node);
    return;
  }
  switch (node->GetType()) {
    // A document is flattened to text and pasted again, so the cursor context decides whether it
    // is parsed.
    case Eqw5Document: {
      CEditableWString text;
      node->OutputText(text, nullptr, false);
      delete node;
      PasteExpressionText(text.c_str());
      return;
    }
    case Eqw5Text: {
      CEqw5NodeText* pasted = static_cast<CEqw5NodeText*>(node);
      long offset = std::clamp(cursor.offset, 0L, at->Length());
      at->text.InsertRange(offset, pasted->text, 0, static_cast<unsigned long>(pasted->Length()));
      at->Invalidate();
      cursor.offset = offset + pasted->Length();
      cursor.Normalize();
      delete node;
      return;
    }
    case Eqw5Line: {
      for (CEqw5Node* child = node->firstChild; child;) {
        // Read before the child is detached and pasted, since pasting may delete it. Each child
        // lands at the cursor the previous one left, which keeps their order.
        CEqw5Node* following = child->next;
        child->Detach();
        PasteNode(child);
        child = following;
      }
      delete node;
      return;
    }
    default: {
      // Without a parent there is no place for siblings, so the node is dropped.
      if (!at->parent) {
        delete node;
        return;
      }
      long offset = std::clamp(cursor.offset, 0L, at->Length());
      // Copies the tail before the truncation removes it: "12+34" split at 3 leaves "12+" here and
      // "34" in rest.
      CEqw5NodeText* rest =
          new CEqw5NodeText(at->text.c_str() + offset, static_cast<unsigned long>(at->Length() - offset));
      at->text.Truncate(offset);
      at->Invalidate();
      rest->AttachAfter(at);
      // Attached after rest has been, so the order becomes at, node, rest.
      node->AttachAfter(at);
      // Other positions after the split point follow the characters into the new node.
      CCursorCollection others(cursor, selection);
      // The negative shift rebases offsets to rest: 5 with a split at 3 becomes 2.
      others.MoveIfAfterText(at, static_cast<unsigned long>(offset), true, -static_cast<int>(offset), rest);
      cursor.textNode = rest;
      cursor.offset = 0;
      cursor.Normalize();
      return;
    }
  }
}
