// The equation editor window: construction, focus, drawing with the scroll arrows and the text
// cursor, and the keys, text, touches and clipboard records it passes to its tree.
#include "eqw/edit/editor_window.h"

#include <algorithm>
#include <cstdlib>

#include "eqw/node.h"
#include "eqw/richtext/document.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/theme.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/title.h"

namespace {

// As a document's wrap width this stands for the width of the window, which Adopt fills in.
constexpr unsigned kWrapToWindow = 4294967295U;
// Physical key bits of the keys that repeat while held.
constexpr long kShiftPlane = 51;

// Calls the tree directly: going through the window's KeyEvent would set up the repeat again for
// each repeated key. The window has to be a CEqw5, since the cast is not checked.
unsigned RepeatKey(Cwindow* window, void*, long key) {
  CEqw5* editor = static_cast<CEqw5*>(window);
  TKeyEvent event{};
  event.key = key;
  const bool taken = editor->eq->KeyEvent(&event, editor);
  if (taken) editor->flags |= Cwindow::kRepaint;
  return taken ? 1 : 0;
}

// An arrow of the scroll marks: a filled triangle 7 wide and 4 high (or 4 wide and 7 high),
// pointing in the direction of the hidden content.
void Arrow(Cbitmap* b, long x, long y, int direction, unsigned colour) {
  for (long i = 0; i < 4; ++i) {
    // Each step loses one pixel at both ends, giving lines of 7, 5, 3 and 1. For the up arrow the
    // line of 7 lies at y + 3 and the tip at y.
    for (long j = i; j < 7 - i; ++j) {
      switch (direction) {
        case 0:  // up
          b->SetPixel(x + j, y + 3 - i, colour);
          break;
        case 1:  // down
          b->SetPixel(x + j, y + i, colour);
          break;
        case 2:  // left
          b->SetPixel(x + 3 - i, y + j, colour);
          break;
        default:  // right
          b->SetPixel(x + i, y + j, colour);
          break;
      }
    }
  }
}

}  // namespace

CEqw5* CEqw5::eqwForMenus = nullptr;

// The caller owns the result. With a contentKind of 0 only the editor attributes are used and the
// text is set without the others.
CEqw5Tree* CEqw5::NewTree(const CEqw5Tree::Attributes& attributes, const wchar_t* text) {
  CEqw5Tree* tree = new CEqw5Tree(attributes.editor);
  if (attributes.editor.contentKind != 0)
    tree->Set(attributes, text);
  else
    tree->Set(text);
  return tree;
}

CEqw5::CEqw5(Cwindow* parent, long x, long y, long w, long h, bool viewer, const wchar_t* text)
    : Cwindow(parent, x, y, w, h) {
  eq = new CEqw5Tree(viewer ? CEqw5Tree::ExpressionViewerDefaultSettings : CEqw5Tree::ExpressionEditorDefaultSettings);
  eq->Set(text);
  TakeText(!viewer);
  if (viewer) eq->SetAlignment(CEqw5Tree::AlignCentred);
  eq->SetContainerSize(w, h);
  TakeFocus(false);
  ShowOkMenu();
}

CEqw5::CEqw5(Cwindow* parent, long x, long y, long w, long h, bool viewer, CEqw5Tree* tree, bool own)
    : Cwindow(parent, x, y, w, h) {
  eq = new CEqw5Tree(tree ? tree->GetAttributes().editor : CEqw5Tree::ExpressionViewerDefaultSettings);
  // The window works on a clone, so edits never reach the tree passed in. With own set, that tree
  // is merely kept until the destructor deletes it.
  eq->root = tree && tree->root ? tree->root->Clone() : CEqw5Tree::CreateEmptyExpressionTree(nullptr);
  eq->GoToEnd();
  if (own) ownedSource = tree;
  TakeText(!viewer);
  // The editor settings came from the source tree and may contradict viewer. When they do, the
  // flag is turned round and all nodes are invalidated, as their layout was made for the other
  // mode.
  if (eq->editor.writable == viewer) {
    eq->editor.writable = !viewer;
    eq->root->InvalidateAll();
  }
  if (viewer) eq->SetAlignment(CEqw5Tree::AlignCentred);
  eq->SetContainerSize(w, h);
  TakeFocus(false);
  ShowOkMenu();
}

CEqw5::CEqw5(Cwindow* parent, long x, long y, long w, long h, const CEqw5Tree::Attributes& attributes,
             const wchar_t* text, const wchar_t* titleText, long ownerTag)
    : Cwindow(parent, x, y, w, h) {
  tag = ownerTag;
  Adopt(NewTree(attributes, text), attributes, titleText);
}

CEqw5::CEqw5(Cwindow* parent, long x, long y, long w, long h, const CEqw5Tree::Attributes& attributes,
             TEqwNoteData* noteData, const wchar_t* titleText, long ownerTag, bool readOnly)
    : Cwindow(parent, x, y, w, h) {
  // The note is only referenced: GetUpdatedNoteData writes back into it, and the destructor does
  // not delete it, so it has to outlive its use here.
  note = noteData;
  tag = ownerTag;
  CEqw5Tree* tree = note ? EqwNoteToTree(*note, attributes, noteRecordRefused) : nullptr;
  // A missing note, or one that gives no tree, opens as an empty document.
  Adopt(tree ? tree : NewTree(attributes, L""), attributes, titleText);
  if (readOnly) SetEditorOrViewer(false);
}

// Takes ownership of the tree and finishes the set-up shared by the two constructors that take
// attributes.
void CEqw5::Adopt(CEqw5Tree* tree, const CEqw5Tree::Attributes& attributes, const wchar_t* titleText) {
  eq = tree;
  if (titleText) title.Append(titleText);
  TakeText(attributes.editor.writable);
  CEqw5NodeDocument* document = AsDocument(eq->root);
  if (attributes.document.wrapWidth == kWrapToWindow && document) {
    // A window 320 wide wraps at 318. The lower limit of 0 keeps a very narrow window from turning
    // into a huge unsigned width.
    document->wrapWidth = static_cast<unsigned>(std::max(0L, width - 2));
    document->InvalidateAll();
  }
  eq->SetContainerSize(width, height - TitleHeight());
  TakeFocus(true);
}

void CEqw5::TakeText(bool takes) {
  if (takes)
    flags &= ~kTakesNoText;
  else
    flags |= kTakesNoText;
}

// The old key target has to be read before SetTarget replaces it, as the destructor hands the
// focus back to it. The backing store filled here is likewise given back there. targetFirst only
// chooses whether the focus moves before or after the window is placed and the store filled.
void CEqw5::TakeFocus(bool targetFirst) {
  returnFocus = Desktop ? Desktop->keyTarget : nullptr;
  if (targetFirst && Desktop) Desktop->SetTarget(this, nullptr, nullptr, 0, 0);
  if (parent) parent->SetChildPos(this, 0);
  backingStore << *this;
  if (!targetFirst && Desktop) Desktop->SetTarget(this, nullptr, nullptr, 0, 0);
  flags |= kRepaint;
}

CEqw5::~CEqw5() {
  delete eq;
  eq = nullptr;
  HideMenu();
  // Focus goes back only if this window still holds it; if another window has taken it since, that
  // one keeps it.
  if (Desktop && Desktop->keyTarget == this) {
    Desktop->KillCursor();
    Desktop->SetTarget(returnFocus, nullptr, nullptr, 0, 0);
  }
  delete ownedSource;
  backingStore >> *this;
}

bool CEqw5::GetTestSystemText(wchar_t*& buffer, long& length, long& capacity, long arg) {
  eq->GetTestSystemText(buffer, length, capacity, arg);
  return true;
}

// Coordinates are those of the area below the title. The four tests are independent, so a tree
// larger than the window in both directions can show several arrows. In a window 320 wide the
// right arrow covers columns 316 to 319.
void CEqw5::DrawArrows(Cbitmap* area, long contentHeight) {
  const unsigned colour = GetColorFG();
  const CEqw5Node* root = eq->root;
  if (!root) return;
  if (root->x < 0) Arrow(area, 0, (contentHeight - 7) / 2, 2, colour);
  if (root->x + root->width > width) Arrow(area, width - 4, (contentHeight - 7) / 2, 3, colour);
  if (root->y < 0) Arrow(area, (width - 7) / 2, 0, 0, colour);
  if (root->y + root->height > contentHeight) Arrow(area, (width - 7) / 2, contentHeight - 4, 1, colour);
}

void CEqw5::PlaceTextCursor() {
  if (!Desktop) return;
  const long c = height - TitleHeight();
  const long cw = eq->GetCursorW(), ch = eq->GetCursorH();
  const long cx = eq->GetCursorX(), cy = eq->GetCursorY();
  // Any cursor lying wholly outside the content area, or without focus or width, is removed rather
  // than clipped.
  if (!HasFocus() || cw <= 0 || cy >= c || cx + cw <= 0 || cx >= width || cy + ch <= 0) {
    Desktop->KillCursor();
    return;
  }
  // Only the part inside the content area is shown. A cursor 20 high at y -5 keeps 15 rows from
  // the top; at y 190 in an area of 200 it keeps 10.
  const long visible = cy < 0 ? cy + ch : (cy + ch > c ? c - cy : ch);
  Desktop->SetCursor(cx, std::max(cy, 0L) + TitleHeight(), visible, true);
}

bool CEqw5::Draw() {
  return DrawWithHooks([&] {
    // Layout comes first because the arrows and the text cursor both read the positions it
    // computes.
    eq->Calcwh(this);
    const long top = TitleHeight(), c = height - top;
    {
      Cbitmap area(this, 0, top, width, c);
      area.SetPixels(0, 0, width, c, GetColorBG());
      eq->Draw(&area);
      DrawArrows(&area, c);
    }
    if (top) CTitle::Draw(this, 0, 0, width, title.c_str(), true, false);
    // The cursor is drawn into the window itself, so only once the content's bitmap, a child that
    // covers the window below the title and would clip the cursor away, is gone.
    PlaceTextCursor();
  });
}

void CEqw5::DrawIndicClockTitle() {
  if (title.length == 0 || !Desktop) return;
  if (Desktop->flags & 0x8000) CTitle::DrawIndic(this, 0, 0, false);
  if (Desktop->flags & 0x4000) CTitle::DrawClock(this, width - 39, 0, 39, false);
}

bool CEqw5::MouseEvent(TMouseEvent* event, bool) {
  if (!HasFocus() || !event) return false;
  if (TitleHeight() && CTitle::MouseHandling(event, x, y, 0, 0, width)) return true;
  // The tree lies below the title; drag steps are relative and stay as they are.
  const long shift = event->type == msgDrag ? 0 : TitleHeight();
  event->y -= shift;
  const bool taken = eq->MouseEvent(event, this);
  // The shift was made in the caller's own event, so it is undone whether or not the tree took the
  // touch.
  event->y += shift;
  if (taken) flags |= kRepaint;
  return taken;
}

bool CEqw5::KeyEvent(TKeyEvent* event) {
  // The hook sees each key first and can keep it from the window altogether.
  if (keyHook && keyHook(this, event, false)) return true;
  const long key = event->key;
  // Read before the switch because Esc calls HideMenu, after which the menu bar no longer tells
  // which menu was up.
  const bool selectionMenu =
      WindowHooks.menuBar && (WindowHooks.menuBar->current.flags & TMenuStructure::kSelectionMenu);
  switch (key) {
    case K_Esc:
      // Esc undoes one thing at a time: first a selection that holds something, then the selection
      // menu, and only then is the window offered to EscCancel. If that declines, the key goes on
      // to the tree.
      if (eq->selection && !eq->IsSelectionEmpty()) {
        eq->CancelSelection();
        flags |= kRepaint;
        return true;
      }
      HideMenu();
      if (selectionMenu) return true;
      if (EscCancel(this)) return true;
      break;
    case K_Up:
    case K_Left:
    case K_Right:
    case K_Down:
    case K_Bksp:
    case KS_Bksp: {
      // A shifted key lies 51 above its plain key and shares its physical bit, so code 60 would be
      // watched as bit 9. The key counts as handled even if the tree could not move.
      const long physical = key >= kShiftPlane ? key - kShiftPlane : key;
      // The repeat's set-up makes the first move itself; without a desktop it is made here.
      if (!event->AutoRepeat(this, RepeatKey, nullptr, 1ULL << physical)) RepeatKey(this, nullptr, key);
      return true;
    }
    case KS_View:
      if (selectionMenu || !eq->editor.allowSelection)
        CalcWarning();
      else
        ShowCopyMenu();
      return true;
    default:
      break;
  }
  if (eq->KeyEvent(event, this)) {
    flags |= kRepaint;
    return true;
  }
  // Keys the tree does not want fall through to the plain window's handling.
  return Cwindow::KeyEvent(event);
}

bool CEqw5::TextEvent(TTextEvent* event) {
  const bool taken = eq->TextEvent(event, this);
  if (taken) flags |= kRepaint;
  return taken;
}

bool CEqw5::PasteEvent(TClipboard* clipboard) {
  if (!clipboard) return false;
  const bool taken = eq->PasteEvent(*clipboard, this);
  if (taken) flags |= kRepaint;
  return taken;
}

// The window's flag has to change with the tree's mode, or the window would go on announcing that
// it takes text, or does not, as before.
void CEqw5::SetEditorOrViewer(bool editing) {
  eq->SetEditorOrViewer(editing);
  TakeText(editing);
}

void CEqw5::SetAlignment(CEqw5Tree::Alignment alignment) { eq->SetAlignment(alignment); }

void CEqw5::SetAttributes(const CEqw5Tree::Attributes& attributes, unsigned mask) {
  eq->SetAttributes(attributes, mask);
  // Without this bit in the mask the writable field is not part of the request, so the flag must
  // not follow it.
  if (mask & CEqw5Tree::MaskWritable) TakeText(attributes.editor.writable);
}

void CEqw5::SetEditorAttributes(const CEqw5Tree::Attributes::Editor& editor, unsigned mask) {
  eq->SetEditorAttributes(editor, mask);
  if (mask & CEqw5Tree::MaskWritable) TakeText(editor.writable);
}

void CEqw5::SetDocumentAttributes(const CEqw5Tree::Attributes::Document& document, unsigned mask) {
  // Ignored for a tree whose root is not a document, such as a single expression.
  if (!AsDocument(eq->root)) return;
  eq->SetDocumentAttributes(document, mask);
}

void CEqw5::SetParagraphAttributes(const CEqw5Tree::Attributes::Paragraph& paragraph, unsigned mask) {
  eq->SetParagraphAttributes(paragraph, mask);
}

void CEqw5::SetCharacterAttributes(const CEqw5Tree::Attributes::Character& character, unsigned mask) {
  eq->SetCharacterAttributes(character, mask);
}

void CEqw5::SetExpressionFont(int font) { eq->SetExpressionFont(font); }

// The old tree is destroyed, so pointers to it or its nodes must not be used after this call.
void CEqw5::Clear(const CEqw5Tree::Attributes& attributes) {
  delete eq;
  eq = NewTree(attributes, L"");
}

// Writes the tree's present content into the note the window was opened with and returns that same
// object, not a copy; null if there was none.
TEqwNoteData* CEqw5::GetUpdatedNoteData() {
  if (!note) return nullptr;
  EqwTreeToNote(*eq, *note, noteRecordRefused);
  return note;
}
