// The tree document: construction, content and the editor attributes.
#include "eqw/tree.h"

#include <cstdlib>

#include "decimal/realtext.h"
#include "eqw/build/parser.h"
#include "eqw/hooks.h"
#include "eqw/node.h"
#include "eqw/nodes/line.h"
#include "eqw/nodes/text.h"
#include "eqw/richtext/clear_question.h"
#include "objects/core/object.h"
#include "ui/gfx/theme.h"

namespace {
// Content kind 0, font -1 and options 0 are the same for every preset, so a preset varies only in
// its three switches, display and alignment. Display and alignment come in as plain ints and are
// cast back to their enums.
constexpr CEqw5Tree::Attributes::Editor MakeEditor(bool c, bool s, bool w, int display, int alignment) {
  return {c,  s, w, 0, static_cast<CEqw5Tree::ExpressionDisplay>(display), static_cast<CEqw5Tree::Alignment>(alignment),
          -1, 0};
}

// With all three default flags set, the font and both colours are looked up when the attributes
// are resolved, so the colour values stored here are not used as long as the flags stay set.
CEqw5Tree::Attributes::Character DefaultCharacter() {
  return {{LLONG_MAX, LLONG_MAX, 0x800, 0, 0}, true, true, true, 0};
}
}  // namespace

const CEqw5Tree::Attributes::Editor CEqw5Tree::ExpressionEditorDefaultSettings =
    MakeEditor(true, true, true, DisplayFollowEntry, AlignLeft);
const CEqw5Tree::Attributes::Editor CEqw5Tree::Expression1DEditorDefaultSettings =
    MakeEditor(true, true, true, Display1D, AlignLeft);
const CEqw5Tree::Attributes::Editor CEqw5Tree::ExpressionViewerDefaultSettings =
    MakeEditor(false, false, false, DisplayFollowTextbook, AlignLeft);
const CEqw5Tree::Attributes::Editor CEqw5Tree::Expression2DViewerDefaultSettings =
    MakeEditor(false, false, false, Display2D, AlignCentred);
const CEqw5Tree::AttributesWithSelection CEqw5Tree::EmptyAttributesNoSelection = {
    {MakeEditor(false, false, false, Display2D, AlignLeft), {0}, {0, 0}, DefaultCharacter()}, 0};

unsigned CEqw5Tree::Attributes::Character::ResolvedColor() const {
  return defaultColor ? GetColorFG() : textFlags.color;
}

unsigned CEqw5Tree::Attributes::Character::ResolvedEraseColor() const {
  return defaultEraseColor ? GetColorBG() : textFlags.backgroundColor;
}

// Works on a copy, so the stored flags keep their own font and colours. Only the font bits are
// swapped for the calculator's size; the other style bits pass through.
CTextOutFlags CEqw5Tree::Attributes::Character::ResolvedTextFlags() const {
  CTextOutFlags resolved = textFlags;
  if (defaultFont) resolved.flags = (resolved.flags & ~kTextFontMask) | static_cast<unsigned>(CalcFontSizeIndex());
  resolved.color = ResolvedColor();
  resolved.backgroundColor = ResolvedEraseColor();
  return resolved;
}

CEqw5Tree::CEqw5Tree(const Attributes::Editor& editorAttributes) { Init(editorAttributes); }

// Init has to come before Set, because Set chooses between plain text and parsed nodes by the
// editor attributes, which have no initial value of their own.
CEqw5Tree::CEqw5Tree(const Attributes::Editor& editorAttributes, const wchar_t* text) {
  Init(editorAttributes);
  Set(text);
}

// Virtual calls made while this constructor runs reach CEqw5Tree's own versions, so a subclass's
// PasteReal takes no part in this first filling.
CEqw5Tree::CEqw5Tree(const Attributes::Editor& editorAttributes, TZQObj* object, const CCalcPrintData& print) {
  Init(editorAttributes);
  Set(object, print, false);
}

CEqw5Tree::CEqw5Tree(const Attributes::Editor& editorAttributes, TZQObj* object, bool standard) {
  Init(editorAttributes);
  Set(object, standard);
}

// Takes over the editor attributes and a clone of the nodes, but not the selection, scroll state
// or cursor. The other tree's cursor points into its own nodes, so this one starts at the end of
// the clone.
CEqw5Tree::CEqw5Tree(const CEqw5Tree& other) {
  Init(other.GetAttributes().editor);
  root = other.root ? other.root->Clone() : nullptr;
  GoToEnd();
}

CEqw5Tree::~CEqw5Tree() {
  // The question outlives neither the tree nor its link to it: it is told to forget before
  // anything is deleted. The selection goes before the root because its cursors point into the
  // nodes.
  if (clearQuestion) clearQuestion->Forget();
  delete selection;
  delete root;
}

void CEqw5Tree::GetMargins(int& horizontal, int& vertical) const { horizontal = vertical = 0; }

void CEqw5Tree::GetCursorMargins(int& horizontal, int& vertical) const { horizontal = vertical = 0; }

// Overwrites root and selection without deleting them, so the tree must own neither when this
// runs. The cursor, clearQuestion and pasteNesting are left to their member initializers.
void CEqw5Tree::Init(const Attributes::Editor& editorAttributes) {
  root = nullptr;
  editor = editorAttributes;
  selection = nullptr;
  containerWidth = containerHeight = 0;
  for (int i = 0; i < 4; ++i) cursorBox[i] = selectionBox[i] = 0;
  stickyAxis = stickyCoordinate = 0;
  touchState = TouchIdle;
  touchDown[0] = touchDown[1] = 0;
  firstObject = 0;
}

CEqw5Tree* CEqw5Tree::CreateNode(const wchar_t* text, Cbitmap* bitmap) {
  CEqw5Tree* tree = new CEqw5Tree(MakeEditor(false, false, false, DisplayFollowTextbook, AlignLeft));
  tree->Set(text);
  tree->Calcwh(bitmap);
  return tree;
}

CEqw5Node* CEqw5Tree::CreateEmptyExpressionTree(CCursor* at) {
  CEqw5NodeText* text = new CEqw5NodeText();
  CEqw5Node* line = new CEqw5NodeLine(text);
  if (at) at->Set(*text, 0);
  return line;
}

// Takes ownership of newRoot, which must not be the current root. The selection is cancelled while
// its nodes still exist, and the cursor is emptied by hand so that GoToEnd does not start from a
// deleted node.
void CEqw5Tree::ReplaceRoot(CEqw5Node* newRoot) {
  CancelSelection();
  delete root;
  root = newRoot;
  cursor.textNode = nullptr;
  cursor.offset = 0;
  GoToEnd();
}

void CEqw5Tree::Set(const wchar_t* text) {
  EQW_FIRMWARE_THREAD_ONLY();
  if (Is1D()) {
    Clear();
    PasteText(text, static_cast<unsigned long>(-1), 0);
    return;
  }
  ReplaceRoot(ParseToLine(text, editor.writable));
}

void CEqw5Tree::Set(TZQObj* object, const CCalcPrintData& print, bool) {
  EQW_FIRMWARE_THREAD_ONLY();
  Clear();
  // The tree is already cleared here, so a null object, or one whose print gives null below,
  // leaves it without the old content.
  if (!object) return;
  if (CurrentExpressionDisplay() == Display2D) {
    firstObject = 0;
    PasteZQObj(object, print, false, false);
    return;
  }
  wchar_t* text = object->print(&print);
  if (!text) return;
  PasteText(text, static_cast<unsigned long>(-1), 0);
  free(text);
}

void CEqw5Tree::Set(TZQObj* object, bool standard) {
  CCalcPrintData print(standard);
  Set(object, print, false);
}

// Fixed displays (0 to 2) come back unchanged. DisplayFollowEntry with entry mode 2 gives
// Display1DRPN, with 0 Display2D, with any other mode Display1D. The result is not stored, so a
// following tree can resolve differently after a mode change.
int CEqw5Tree::ResolveDisplay(int display) {
  if (display <= Display1DRPN) return display;
  if (display == DisplayFollowEntry) {
    long entry = EqwEntryMode();
    return entry == 0 ? Display2D : (entry == 2 ? Display1DRPN : Display1D);
  }
  return EqwTextbookDisplay() ? Display2D : Display1D;
}

int CEqw5Tree::CurrentExpressionDisplay() const { return ResolveDisplay(editor.expressionDisplay); }

bool CEqw5Tree::Is1D() const {
  int display = CurrentExpressionDisplay();
  return display == Display1D || display == Display1DRPN;
}

long CEqw5Tree::ExpressionFontIndex() const {
  return editor.expressionFont < 0 ? CalcFontSizeIndex() : static_cast<long>(editor.expressionFont);
}

// Only fields whose mask bit is set are read from changed: mask 0x24 applies writable and
// alignment alone.
void CEqw5Tree::SetEditorAttributes(const Attributes::Editor& changed, unsigned mask) {
  EQW_FIRMWARE_THREAD_ONLY();
  if (mask & MaskShowCursor) editor.showCursor = changed.showCursor;
  if (mask & MaskAllowSelection) {
    editor.allowSelection = changed.allowSelection;
    if (!editor.allowSelection) CancelSelection();
  }
  if (mask & MaskWritable) editor.writable = changed.writable;
  // A new content kind discards the content and starts an empty tree of that kind, with the cursor
  // in it. Without a root only the kind is recorded.
  if ((mask & MaskContentKind) && changed.contentKind != editor.contentKind) {
    editor.contentKind = changed.contentKind;
    if (root) {
      CancelSelection();
      delete root;
      root = editor.contentKind != 0 ? CreateEmptyDocumentTree(NotesDefaultAttributes, &cursor)
                                     : CreateEmptyExpressionTree(&cursor);
    }
  }
  // Comes after the content kind, so a display change in the same call works on the new tree and
  // not on the one just deleted.
  if (mask & MaskExpressionDisplay) SetExpressionDisplay(changed.expressionDisplay);
  if ((mask & MaskAlignment) && changed.alignment != editor.alignment) {
    editor.alignment = changed.alignment;
    if (root) root->InvalidateAll();
    AdjustPosition();
  }
  if ((mask & MaskExpressionFont) && changed.expressionFont != editor.expressionFont) {
    editor.expressionFont = changed.expressionFont;
  }
  // Also covers the font change above, which does not invalidate the layout itself.
  if (root) root->InvalidateAll();
}

void CEqw5Tree::SetExpressionDisplay(ExpressionDisplay display) {
  EQW_FIRMWARE_THREAD_ONLY();
  if (editor.expressionDisplay == display) return;
  int before = CurrentExpressionDisplay();
  editor.expressionDisplay = display;
  // Compares resolved displays: going from DisplayFollowEntry to Display2D while entry mode is 0
  // changes the setting but keeps the nodes. Otherwise the content goes through its text, and Set
  // rebuilds it under the display stored above.
  if (CurrentExpressionDisplay() == before || !root || root->IsEmptyTree()) return;
  wchar_t* text = GetText(false);
  Set(text);
  free(text);
}

void CEqw5Tree::SetAlignment(Alignment alignment) {
  if (editor.alignment == alignment) return;
  editor.alignment = alignment;
  if (root) root->InvalidateAll();
  AdjustPosition();
}

void CEqw5Tree::SetExpressionFont(long font) {
  if (editor.expressionFont == font) return;
  editor.expressionFont = font;
  if (root) root->InvalidateAll();
}

// Switches the three abilities together and keeps the content; a viewer may not hold a selection,
// so an existing one is dropped.
void CEqw5Tree::SetEditorOrViewer(bool editing) {
  EQW_FIRMWARE_THREAD_ONLY();
  editor.showCursor = editor.allowSelection = editor.writable = editing;
  if (!editing) CancelSelection();
  if (root) root->InvalidateAll();
}

bool CEqw5Tree::IsEmptyTree(const CEqw5Node* node) { return !node || node->IsEmptyTree(); }

void CEqw5Tree::PrintStructure() const {
  if (root) root->PrintStructure(0);
}
