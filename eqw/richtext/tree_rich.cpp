// The tree as a holder of text and documents: the default attribute records, empty documents,
// clearing and setting text with attributes, and reading and applying the document, paragraph
// and character attributes.
#include <climits>

#include "eqw/hooks.h"
#include "eqw/node.h"
#include "eqw/nodes/line.h"
#include "eqw/richtext/document.h"
#include "eqw/richtext/document_selection.h"
#include "eqw/richtext/word.h"

using Attributes = CEqw5Tree::Attributes;

namespace {

constexpr unsigned kWrapToWindow = 4294967295U;

// The character part starts with no limit on width or length and with the font and both colours
// marked as default, so the zero colours are placeholders until a word gets its own.
constexpr Attributes MakeAttributes(bool editing, int kind, int alignment, unsigned wrap, unsigned flags) {
  return {{editing, editing, editing, kind, CEqw5Tree::Display1D, static_cast<CEqw5Tree::Alignment>(alignment), -1, 0},
          {wrap},
          {0, 0},
          {{LONG_MAX, LONG_MAX, flags, 0, 0}, true, true, true, 0}};
}

// Null when the cursor has no node or no paragraph encloses it, as in an expression tree.
CEqw5NodeParagraph* ParagraphOf(const CEqw5Tree::CCursor& c) {
  return c.node() ? static_cast<CEqw5NodeParagraph*>(c.node()->GetParentOfType(Eqw5Paragraph)) : nullptr;
}

}  // namespace

const Attributes CEqw5Tree::NotesDefaultAttributes = MakeAttributes(true, 2, AlignLeft, kWrapToWindow, 0x800);
const Attributes CEqw5Tree::NotesViewerDefaultAttributes = MakeAttributes(false, 2, AlignCentred, 0, 0x800);
const Attributes CEqw5Tree::NotesInfoDefaultAttributes = MakeAttributes(false, 1, AlignLeft, kWrapToWindow, 0x800);
const Attributes CEqw5Tree::HelpDefaultAttributes = MakeAttributes(false, 1, AlignLeft, kWrapToWindow, 0x800);
const Attributes CEqw5Tree::ProgramDefaultAttributes = MakeAttributes(true, 1, AlignLeft, 0, 0x100800);

CEqw5Tree::CEqw5Tree(const Attributes& attributes, const wchar_t* text) {
  // Set chooses between expression and document by the tree's own editor record and deletes the
  // old root, so Init has to run first.
  Init(attributes.editor);
  Set(attributes, text);
}

// Builds the smallest document a cursor can stand in: one paragraph, one line and one empty word
// that carries the character attributes for the text to come. The caller owns the returned root;
// the cursor put in "at" points into it.
CEqw5Node* CEqw5Tree::CreateEmptyDocumentTree(const Attributes& attributes, CCursor* at) {
  CEqw5NodeDocument* document = new CEqw5NodeDocument;
  document->wrapWidth = attributes.document.wrapWidth;
  CEqw5NodeParagraph* paragraph = new CEqw5NodeParagraph;
  paragraph->indent = attributes.paragraph.indent;
  paragraph->alignment = attributes.paragraph.alignment;
  paragraph->AttachToParent(document, -1);
  CEqw5Node* line = new CEqw5NodeParagraphLine;
  line->AttachToParent(paragraph, -1);
  CEqw5NodeFormattedText* word = new CEqw5NodeFormattedText(attributes.character);
  word->AttachToParent(line, -1);
  if (at) at->Set(*word, 0);
  return document;
}

void CEqw5Tree::Clear() {
  EQW_FIRMWARE_THREAD_ONLY();
  CancelSelection();
  if (editor.contentKind == 0) {
    delete root;
    root = CreateEmptyExpressionTree(&cursor);
    return;
  }
  // The attributes are read from the root and from the cursor's paragraph and word, so they must
  // be copied before the delete. The emptied document thereby keeps its wrap width and, when the
  // cursor is shown, the formatting at the cursor.
  const Attributes attributes = GetAttributes();
  delete root;
  root = CreateEmptyDocumentTree(attributes, &cursor);
  CCursorCollection cursors(cursor);
  cursor.node()->HandleText(L"", cursors, false);
}

// On an expression tree the attributes are ignored and only the text is set. On a document the
// editor part of the attributes is not applied here; the constructor hands it to Init. Null text
// counts as empty.
void CEqw5Tree::Set(const Attributes& attributes, const wchar_t* text) {
  EQW_FIRMWARE_THREAD_ONLY();
  if (editor.contentKind == 0) {
    Set(text);
    return;
  }
  CancelSelection();
  delete root;
  root = CreateEmptyDocumentTree(attributes, &cursor);
  CCursorCollection cursors(cursor);
  cursor.node()->HandleText(text ? text : L"", cursors, false);
  cursor.Normalize();
}

// The mask tells the caller which fields were really read. An expression tree reports the editor
// part alone, and with the cursor hidden the paragraph and character fields keep their empty
// values with their bits clear.
CEqw5Tree::AttributesWithSelection CEqw5Tree::GetAttributes() const {
  AttributesWithSelection attributes = EmptyAttributesNoSelection;
  attributes.editor = editor;
  attributes.mask = MaskEditor;
  if (editor.contentKind == 0) return attributes;
  if (const CEqw5NodeDocument* document = AsDocument(root)) attributes.document.wrapWidth = document->wrapWidth;
  attributes.mask = MaskEditor | MaskWrapWidth;
  if (editor.showCursor) {
    if (const CEqw5NodeParagraph* paragraph = ParagraphOf(cursor)) {
      attributes.paragraph = {paragraph->indent, paragraph->alignment};
      attributes.mask |= MaskIndent | MaskParagraphAlignment;
    }
    if (const CEqw5NodeFormattedText* word = AsWord(cursor.node())) {
      attributes.character = word->character;
      attributes.mask |= MaskCharacter;
    }
  }
  // The selection's mask replaces the bits gathered at the cursor instead of adding to them, while
  // the values remain those read at the cursor.
  if (editor.allowSelection && selection && !selection->IsEmpty())
    attributes.mask = selection->GetAttributes().mask | MaskEditor | MaskWrapWidth;
  return attributes;
}

// Each part gets the whole mask and picks out its own bits, so a mask that names one attribute
// leaves the others alone.
void CEqw5Tree::SetAttributes(const Attributes& attributes, unsigned mask) {
  EQW_FIRMWARE_THREAD_ONLY();
  SetEditorAttributes(attributes.editor, mask);
  SetDocumentAttributes(attributes.document, mask);
  SetParagraphAttributes(attributes.paragraph, mask);
  SetCharacterAttributes(attributes.character, mask);
}

void CEqw5Tree::SetDocumentAttributes(const Attributes::Document& document, unsigned mask) {
  if (CEqw5NodeDocument* d = AsDocument(root)) d->SetDocumentAttributes(document, mask);
}

void CEqw5Tree::SetParagraphAttributes(const Attributes::Paragraph& paragraph, unsigned mask) {
  if (!(mask & (MaskIndent | MaskParagraphAlignment))) return;
  // A selection object takes precedence over the cursor even when it holds nothing: then no
  // paragraph changes, and the cursor's paragraph is not used instead.
  if (selection) {
    if (selection->actual) selection->actual->SetParagraphAttributes(paragraph, mask);
    return;
  }
  if (CEqw5NodeParagraph* p = ParagraphOf(cursor)) p->SetParagraphAttributes(paragraph, mask);
}

void CEqw5Tree::SetCharacterAttributes(const Attributes::Character& character, unsigned mask) {
  EQW_FIRMWARE_THREAD_ONLY();
  if (!(mask & MaskCharacter)) return;
  if (selection) {
    if (!selection->actual) return;
    CCursorCollection cursors(cursor, selection);
    // Lock and Unlock must stay paired around the edit, so no return may come between them.
    selection->Lock();
    selection->actual->SetCharacterAttributes(character, mask, cursors);
    selection->Unlock();
    return;
  }
  CEqw5NodeFormattedText* word = AsWord(cursor.node());
  if (!word) return;
  // Without a selection the change covers every word joined to this one without a space. If "foo"
  // is bold and "bar" directly behind it is plain, a cursor in either recolours both.
  CSelection group = word->SelectWord();
  CCursorCollection cursors(cursor);
  if (group.actual && !group.actual->IsEmpty()) {
    // The group's own ends are not kept through the edit; it is dropped afterwards unread.
    group.Lock();
    group.actual->SetCharacterAttributes(character, mask, cursors);
    return;
  }
  // With an empty group the attributes go onto the cursor's own word, ready for text typed into
  // it. Rejoining comes last because the word may now look like a neighbour and be merged, so it
  // is not used afterwards.
  word->SetCharacterAttributes(character, mask);
  word->RejoinTextNodes(cursors);
}
