// The tree's cursor, selection, text and clipboard operations.
#include <cstdlib>

#include "eqw/hooks.h"
#include "eqw/node.h"
#include "eqw/nodes/text.h"
#include "eqw/nodes/text_output.h"
#include "eqw/richtext/clipboard_record.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/window.h"

// A cursor counts only if its node hangs under the present root, so one left behind in a detached
// subtree is also sent to the end of the text.
void CEqw5Tree::EnsureCursorExists() {
  if (cursor.node() && root && cursor.node()->GetRoot() == root) return;
  GoToEnd();
}

void CEqw5Tree::GoToEnd() {
  CEqw5NodeText* last = CEqw5NodeText::FindLastTextNode(root);
  cursor.textNode = last;
  cursor.offset = last ? last->Length() : 0;
  cursor.Normalize();
}

// Codes are tested in order: 5 formatted text, 3 matrix editing, 4 the top line of a 1D tree, 2 a
// line directly inside a string, 1 a line at depth 18 or more, 0 any other line. Without a text
// node on a line, the display mode picks 0 for 2D and 4 otherwise. IsCursorIn1D accepts all codes
// but 0 and 3.
int CEqw5Tree::GetCursorContext() const {
  CEqw5NodeText* t = cursor.node();
  if (t) {
    if (t->GetType() == Eqw5FormattedText) return 5;
    if (t->GetType() == Eqw5MatrixEditing) return 3;
    CEqw5Node* line = t->parent;
    if (line && line->GetType() == Eqw5Line) {
      if (!line->parent && Is1D()) return 4;
      if (line->parent && line->parent->GetType() == Eqw5String) return 2;
      return t->CalculateDepth() >= 18 ? 1 : 0;
    }
  }
  return CurrentExpressionDisplay() == Display2D ? 0 : 4;
}

bool CEqw5Tree::IsCursorIn1D() const {
  int context = GetCursorContext();
  return context == 1 || context == 2 || context == 4 || context == 5;
}

// Does nothing when a selection exists, so the setters below can call it first to be sure of a
// non-null pointer. A new selection has both ends at the cursor and is empty.
void CEqw5Tree::StartSelection() {
  if (selection) return;
  EnsureCursorExists();
  selection = new CSelection(cursor, cursor);
}

void CEqw5Tree::ResetSelection() {
  if (!selection) {
    StartSelection();
    return;
  }
  selection->Set(cursor, cursor);
}

void CEqw5Tree::SetSelectionBegin() {
  StartSelection();
  selection->SetBegin(cursor);
}

void CEqw5Tree::SetSelectionEnd() {
  StartSelection();
  selection->SetEnd(cursor);
}

void CEqw5Tree::CancelSelection() {
  delete selection;
  // The other methods take a null pointer as "no selection", so it must be cleared together with
  // the delete.
  selection = nullptr;
}

void CEqw5Tree::CancelSelectionIfEmpty() {
  if (selection && selection->IsEmpty()) CancelSelection();
}

void CEqw5Tree::DropEmptySelection() { CancelSelectionIfEmpty(); }

bool CEqw5Tree::IsSelectionEmpty(const CSelection* s) { return !s || s->IsEmpty(); }

void CEqw5Tree::SelectAll() {
  EQW_FIRMWARE_THREAD_ONLY();
  if (!root || root->IsEmptyTree()) {
    CancelSelection();
    return;
  }
  StartSelection();
  CEqw5NodeText* first = CEqw5NodeText::FindFirstTextNode(root);
  CEqw5NodeText* last = CEqw5NodeText::FindLastTextNode(root);
  selection->Set(CCursor(first, 0), CCursor(last, -1));
}

bool CEqw5Tree::IsEmpty() const { return !root || root->IsEmptyTree(); }

// Null means the tree's own selection. A selection passed in is not freed here and stays with the
// caller.
void CEqw5Tree::DeleteSelection(CSelection* s) {
  EQW_FIRMWARE_THREAD_ONLY();
  CSelection* target = s ? s : selection;
  if (!target || target->IsEmpty()) return;
  CCursorCollection cursors(cursor, selection);
  target->Lock();
  target->actual->DeleteSelection(cursors);
  target->Unlock();
  // The tree's own selection is used up by the deletion. When another one was deleted, the tree's
  // survives unless the removal left it empty.
  if (target == selection) {
    CancelSelection();
  } else {
    CancelSelectionIfEmpty();
  }
}

CEqw5Node* CEqw5Tree::CopySelection(CSelection* s) const {
  const CSelection* target = s ? s : selection;
  if (!target || target->IsEmpty()) return nullptr;
  return target->CopySelection();
}

// The copied nodes belong to this method and are deleted once written out. The returned string
// passes to the caller, which releases it with free as GetTestSystemText does.
wchar_t* CEqw5Tree::GetSelectedText() const {
  CEqw5Node* copy = CopySelection(nullptr);
  if (!copy) return nullptr;
  CEditableWString text;
  copy->OutputText(text, nullptr, false);
  delete copy;
  return text.Release();
}

wchar_t* CEqw5Tree::GetText(bool keepOpen) const {
  EQW_FIRMWARE_THREAD_ONLY();
  CEditableWString text;
  if (root) root->OutputText(text, nullptr, keepOpen);
  return text.Release();
}

bool CEqw5Tree::GetTestSystemText(wchar_t*& buffer, long& length, long& capacity, long) const {
  wchar_t* text = GetSelectedText();
  // An empty selection text is treated like no selection, and the whole tree's text is used
  // instead.
  if (text && !text[0]) {
    free(text);
    text = nullptr;
  }
  if (!text) text = GetText(false);
  Cwindow::AddToMallocedString(text, buffer, length, capacity);
  free(text);
  return true;
}

void CEqw5Tree::CopySelectionToClipboard() const {
  EQW_FIRMWARE_THREAD_ONLY();
  CEqw5Node* copy = CopySelection(nullptr);
  if (!copy) return;
  CEditableWString text;
  copy->OutputText(text, nullptr, false);
  if (copy->GetType() == Eqw5Document && editor.contentKind == 2 && WindowHooks.calc.copyRecordToClipboard) {
    // The record is built from the copied nodes, so it has to be made before they are deleted.
    TClipboard* record = EqwDocumentRecord(*copy, text);
    delete copy;
    if (record) WindowHooks.calc.copyRecordToClipboard(record, true, false);
    return;
  }
  delete copy;
  EqwCopyTextToClipboard(text.c_str(), false, false);
}

void CEqw5Tree::CutSelectionToClipboard() {
  // Copying must come first, since DeleteSelection also drops the tree's selection.
  CopySelectionToClipboard();
  DeleteSelection(nullptr);
}
