// Keys in an equation-writer tree: cursor moves that keep a remembered column or row across a run,
// page moves, the scrolling of viewers, and the editing keys (Esc, Clear, On, Backspace, Delete,
// the sign key, Enter and the base key). A key the tree does not take goes back to its window.
#include <algorithm>

#include "decimal/realtext.h"
#include "eqw/hooks.h"
#include "eqw/node.h"
#include "eqw/nodes/text.h"
#include "eqw/richtext/clear_question.h"
#include "eqw/richtext/word.h"
#include "objects/core/object.h"
#include "objects/print/print.h"
#include "ui/events/event_records.h"
#include "ui/events/key_codes.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/calc_state_words.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/window.h"

namespace {

constexpr int kScrollStep = 8;
// Alpha-entry bits of the calculator's state word, cleared by On on an empty entry.
constexpr unsigned long kAlphaEntryBits = kCalcAlpha | kCalcAlphaLock | kCalcLowerAlpha;

bool SelectionMenuShown() {
  return WindowHooks.menuBar && (WindowHooks.menuBar->current.flags & TMenuStructure::kSelectionMenu);
}

// Types the accepted value of the integer-base editor into the window.
void baseDoneEqw(Cwindow* window, long, TZQObj* value) {
  // A null value types nothing. The printed text belongs to this function and is freed only after
  // TextEvent has returned, so the event just lends it to the window.
  if (!window || !value) return;
  wchar_t* text = PrintEdit(value);
  if (!text) return;
  TTextEvent event{};
  event.type = msgText;
  event.text = text;
  window->TextEvent(&event);
  free(text);
}

}  // namespace

// The remembered column or row belongs to content that is now gone, so it is dropped together with
// the tree's content.
void CEqw5Tree::CompleteClear() {
  Clear();
  stickyAxis = StickyNone;
}

// Decides whether a cursor key counts as taken. Normally that needs a placed or changed cursor;
// after a finished drag (TouchScrolled) a key that moves nothing is taken too, which lets KeyEvent
// set the touch state back to idle and lay the tree out again.
bool CEqw5Tree::FinishMove(const CCursor& old, bool placed) {
  if (placed || cursor.node() != old.node() || cursor.offset != old.offset) {
    LeftNode(old);
    return true;
  }
  return touchState == TouchScrolled;
}

// Call this after cursor has its new value: the comparison with cursor.node() keeps the run the
// cursor still stands in from being removed. A move within one node removes nothing.
void CEqw5Tree::LeftNode(const CCursor& old) {
  if (!old.node() || old.node() == cursor.node()) return;
  CCursorCollection cursors(cursor, selection);
  RemoveEmptyRun(old.node(), cursors);
}

bool CEqw5Tree::MoveVertically(bool up) {
  CEqw5NodeText* n = cursor.node();
  if (!n) return false;
  int sumX = n->CalculateAbsoluteXInTop();
  // The column is measured only when a vertical run starts, so passing through a short line does
  // not lose it. With sumX 30 and the cursor 12 into the node, 42 is remembered; from a later node
  // at sumX 40 the search then starts at px 2.
  if (stickyAxis != StickyColumn) {
    stickyAxis = StickyColumn;
    stickyCoordinate = sumX + n->CalculateOffsetToPosition(cursor.offset);
  }
  CCursor old = cursor;
  int px = stickyCoordinate - sumX, py = n->baseHeight;
  bool placed = up ? n->MoveOutUp(nullptr, px, py, cursor) : n->MoveOutDown(nullptr, px, py, cursor);
  return FinishMove(old, placed);
}

bool CEqw5Tree::MoveHorizontally(bool left) {
  CEqw5NodeText* n = cursor.node();
  if (!n) return false;
  int sumY = n->CalculateAbsoluteYInTop();
  // The horizontal counterpart keeps the baseline's height, so moving left or right through raised
  // or lowered parts aims at the row where the run began.
  if (stickyAxis != StickyRow) {
    stickyAxis = StickyRow;
    stickyCoordinate = sumY + n->baseHeight;
  }
  CCursor old = cursor;
  int px = n->CalculateOffsetToPosition(cursor.offset), py = stickyCoordinate - sumY;
  bool placed = left ? n->MoveOutLeft(nullptr, px, py, cursor) : n->MoveOutRight(nullptr, px, py, cursor);
  return FinishMove(old, placed);
}

bool CEqw5Tree::MovePage(long key, const Cwindow* window) {
  CEqw5NodeText* n = cursor.node();
  if (!n || !root) return false;
  bool vertical = key == KA_Up || key == KA_Down;
  long page = vertical ? containerHeight : containerWidth;
  // A container size that is zero or negative is replaced by the window's own size; without a
  // window the page is 0 and the key only looks for the cursor place closest to the present one.
  if (page <= 0) page = window ? (vertical ? window->height : window->width) : 0;
  int tx, ty;
  if (vertical) {
    if (stickyAxis != StickyColumn) {
      stickyAxis = StickyColumn;
      stickyCoordinate = GetCursorX();
    }
    tx = stickyCoordinate;
    ty = GetCursorY() + static_cast<int>(key == KA_Up ? -page : page);
  } else {
    if (stickyAxis != StickyRow) {
      stickyAxis = StickyRow;
      stickyCoordinate = root->y + n->CalculateAbsoluteYInTop() + n->baseHeight;
    }
    ty = stickyCoordinate;
    tx = GetCursorX() + static_cast<int>(key == KA_Left ? -page : page);
  }
  CCursor found = root->FindClosestCursor(tx, ty);
  // When the closest place is the present one, the tree must not scroll either, so this leaves
  // before root is shifted.
  if (!found.node() || (found.node() == cursor.node() && found.offset == cursor.offset))
    return FinishMove(cursor, false);
  CCursor old = cursor;
  // The content shifts by one page against the direction of the key, while the cursor goes to the
  // place found a page further on.
  switch (key) {
    case KA_Up:
      root->y += static_cast<int>(page);
      break;
    case KA_Down:
      root->y -= static_cast<int>(page);
      break;
    case KA_Left:
      root->x += static_cast<int>(page);
      break;
    default:
      root->x -= static_cast<int>(page);
      break;
  }
  cursor = found;
  LeftNode(old);
  return true;
}

bool CEqw5Tree::MoveToEnds(bool start, bool wholeTree) {
  if (!root || !cursor.node()) return false;
  // A line end in text and documents is the end of the paragraph line; expressions have one line.
  CEqw5Node* line = root;
  if (!wholeTree && editor.contentKind != 0) {
    if (CEqw5Node* paragraphLine = cursor.node()->GetParentOfType(Eqw5ParagraphLine)) line = paragraphLine;
  }
  CEqw5NodeText* t = start ? CEqw5NodeText::FindFirstTextNode(line) : CEqw5NodeText::FindLastTextNode(line);
  if (!t) return false;
  CCursor target(t, start ? 0 : t->Length());
  // Normalising comes before the comparison, so that the target is compared in the same form in
  // which it would be stored.
  target.Normalize();
  if (target.node() == cursor.node() && target.offset == cursor.offset) return FinishMove(cursor, false);
  CCursor old = cursor;
  cursor = target;
  LeftNode(old);
  stickyAxis = wholeTree ? StickyNone : StickyRow;
  return true;
}

// Plain arrows scroll by a fixed step and are always taken here, without a check of the edges. The
// shifted ones jump to an edge and are refused when that edge already shows or the container has
// no size, so the window gets the key.
bool CEqw5Tree::ScrollViewer(long key) {
  if (!root) return false;
  switch (key) {
    case K_Up:
      root->y += kScrollStep;
      ShowFullTopLine();
      return true;
    case K_Down:
      root->y -= kScrollStep;
      HidePartialTopLine();
      return true;
    case K_Left:
      root->x += kScrollStep;
      return true;
    case K_Right:
      root->x -= kScrollStep;
      return true;
    case KS_Up:
      if (containerHeight == 0 || root->y >= 0) return false;
      root->y = 0;
      return true;
    case KS_Down:
      if (containerHeight == 0 || root->y + root->height <= containerHeight) return false;
      // Aligns the bottom edges: a container of 100 and a root height of 250 give y = -150.
      // Pressed again, -150 + 250 is no longer above 100 and the key is refused.
      root->y = containerHeight - root->height;
      return true;
    case KS_Left:
      if (containerWidth == 0 || root->x >= 0) return false;
      root->x = 0;
      return true;
    case KS_Right:
      if (containerWidth == 0 || root->x + root->width <= containerWidth) return false;
      root->x = containerWidth - root->width;
      return true;
    default:
      return false;
  }
}

// Each press undoes one thing, in this order: the selection menu, a selection that is not empty,
// then the expression. The first two steps come before the writable test, so they also work in a
// tree that cannot be edited. Text and documents are never cleared here.
bool CEqw5Tree::Escape() {
  if (SelectionMenuShown()) {
    WindowHooks.menuBar->ClearMenu(true, false);
    return true;
  }
  if (selection && selection->actual && !selection->actual->IsEmpty()) {
    CancelSelection();
    return true;
  }
  if (editor.contentKind != 0 || !editor.writable || !root || root->IsEmptyTree()) return false;
  CompleteClear();
  return true;
}

bool CEqw5Tree::Cancel(Cwindow* window) {
  if (SelectionMenuShown() || editor.contentKind != 0 || !editor.writable) return false;
  if (root && !root->IsEmptyTree()) {
    CompleteClear();
    return true;
  }
  // Reached only with an empty writable expression: alpha entry is switched off first, and then
  // the desktop's key target decides whether On is taken.
  CalcEvalState.stateWord &= ~kAlphaEntryBits;
  Cwindow* target = Desktop ? Desktop->keyTarget : nullptr;
  return target && target->EscCancel(window);
}

bool CEqw5Tree::Erase(bool backward) {
  if (!editor.writable || !cursor.node()) return false;
  // A selection that is not empty is the whole target of either key; the node handlers are asked
  // only without one.
  if (selection && !IsSelectionEmpty(selection)) {
    DeleteSelection(selection);
    stickyAxis = StickyNone;
    return true;
  }
  CCursorCollection cursors(cursor, selection);
  bool done =
      backward ? cursor.node()->HandleBackspace(nullptr, cursors) : cursor.node()->HandleDelete(nullptr, cursors);
  if (!done) return false;
  // The handler may have left a selection with nothing in it, or with no actual range, so both
  // cases are dropped before the next key looks at it.
  CancelSelectionIfEmpty();
  if (selection && !selection->actual) CancelSelection();
  stickyAxis = StickyNone;
  return true;
}

bool CEqw5Tree::ChangeSign() {
  CEqw5NodeText* t = cursor.node();
  if (!editor.writable || !t || t->GetType() == Eqw5MatrixEditing) return false;
  if (selection && !IsSelectionEmpty(selection)) {
    // Deleting the selection can put the cursor in another node, so t is read again before its
    // text is used.
    DeleteSelection(selection);
    t = cursor.node();
    if (!t) return false;
  }
  const wchar_t* decimal = CurrentNumberModes().decimalSeparator;
  wchar_t mark = decimal && decimal[0] ? decimal[0] : L'.';
  const wchar_t* chars = t->text.c_str();
  long s = std::clamp(cursor.offset, 0L, t->Length());
  // Walks back to the start of the number before the cursor. In "2+13" with the cursor at 4, s
  // stops at 2 and the minus goes in there; the next press stops at 3, finds the minus at 2 and
  // removes it again.
  while (s > 0) {
    wchar_t c = chars[s - 1];
    if ((c >= L'0' && c <= L'9') || c == mark || c == L'\u221E' || c == L'\u03C0')
      --s;
    else
      break;
  }
  // Registered and locked before the text changes, so that cursor and selection can be shifted by
  // the one character added or removed.
  CCursorCollection cursors(cursor, selection);
  cursors.Lock();
  if (s > 0 && chars[s - 1] == L'\u2212') {
    t->text.Remove(s - 1, 1);
    cursors.MoveIfAfterText(t, static_cast<unsigned long>(s), false, -1, nullptr);
  } else {
    t->text.Insert(s, L"\u2212", 1);
    cursors.MoveIfAfterText(t, static_cast<unsigned long>(s), false, 1, nullptr);
  }
  cursors.Unlock();
  t->Invalidate();
  return true;
}

bool CEqw5Tree::KeyEvent(TKeyEvent* event, Cwindow* window) {
  EQW_FIRMWARE_THREAD_ONLY();
  if (!event) return false;
  long key = event->key;
  bool taken = false;
  // A tree without a cursor is a viewer: its arrows scroll instead of moving the cursor, and page
  // moves are refused.
  bool viewer = !editor.showCursor;
  switch (key) {
    case K_Up:
    case K_Down:
    case K_Left:
    case K_Right:
      if (viewer)
        taken = ScrollViewer(key);
      else if (key == K_Up || key == K_Down)
        taken = MoveVertically(key == K_Up);
      else
        taken = MoveHorizontally(key == K_Left);
      break;
    case KS_Up:
    case KS_Down:
      if (viewer)
        taken = ScrollViewer(key);
      else
        taken = editor.contentKind != 0 && MoveToEnds(key == KS_Up, true);
      break;
    case KS_Left:
    case KS_Right:
      taken = viewer ? ScrollViewer(key) : MoveToEnds(key == KS_Left, false);
      break;
    case KA_Up:
    case KA_Down:
    case KA_Left:
    case KA_Right:
      taken = !viewer && MovePage(key, window);
      break;
    case K_Esc:
    case KA_Esc:
    case KSA_Esc:
      taken = Escape();
      break;
    case KS_Esc:
      if (!editor.writable) break;
      if (editor.contentKind != 0) {
        // Cleared only when the user answers yes; the key is taken at once.
        if (!clearQuestion) new CClearQuestion(this);
        return true;
      }
      CompleteClear();
      taken = true;
      break;
    case K_On:
      taken = Cancel(window);
      break;
    case K_Bksp:
    case KS_Bksp:
      taken = Erase(key == K_Bksp);
      break;
    case K_Neg:
      taken = ChangeSign();
      break;
    case K_Enter: {
      // In an expression Enter is left to the window. Elsewhere it is typed as a line break
      // through TextEvent, which does its own finishing and layout, hence the direct return.
      if (!editor.writable || editor.contentKind == 0) return false;
      wchar_t lineBreak[] = L"\n";
      TTextEvent text{};
      text.type = msgText;
      text.text = lineBreak;
      return TextEvent(&text, window);
    }
    case KS_Minus:
      if (!editor.writable || !EqwHooks.calc.doBase) return false;
      // The base editor gets baseDoneEqw as its callback, which types the accepted value.
      taken = EqwHooks.calc.doBase(baseDoneEqw, 0, true);
      break;
    default:
      return false;
  }
  if (!taken) return false;
  if (touchState == TouchScrolled) touchState = TouchIdle;
  if (window) Calcwh(window);
  return true;
}
