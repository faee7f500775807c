// Helpers of the rich-text tests: words and documents built in one expression, a note tree laid
// out on a screen-sized bitmap, and a compact picture of a document.
#pragma once

#include <initializer_list>
#include <string>

#include "eqw/richtext/document.h"
#include "eqw/richtext/word.h"
#include "tests/eqw/eqw_test_util.h"
#include "ui/events/event_records.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/text.h"

namespace richtest {

using Character = CEqw5Tree::Attributes::Character;

// Plain text in the font size index, with the theme's colours.
inline Character Plain(long font = 2) {
  Character c = CEqw5Tree::NotesDefaultAttributes.character;
  c.defaultFont = false;
  c.textFlags.flags = (c.textFlags.flags & ~kTextFontMask) | static_cast<unsigned>(font);
  return c;
}

inline Character Bold(long font = 2) {
  Character c = Plain(font);
  c.textFlags.flags |= kTextBold;
  return c;
}

inline CEqw5NodeFormattedText* W(const wchar_t* s, bool space = false, const Character& c = Plain()) {
  return new CEqw5NodeFormattedText(c, s, static_cast<unsigned long>(-1), space ? 1 : 0);
}

inline CEqw5Node* Par(std::initializer_list<CEqw5Node*> words, int indent = 0, int alignment = 0) {
  CEqw5NodeParagraph* p = new CEqw5NodeParagraph;
  p->indent = indent;
  p->alignment = alignment;
  CEqw5Node* line = new CEqw5NodeParagraphLine;
  line->AttachToParent(p, -1);
  for (CEqw5Node* w : words) w->AttachToParent(line, -1);
  return p;
}

inline CEqw5NodeDocument* Doc(std::initializer_list<CEqw5Node*> paragraphs, unsigned wrap = 0) {
  CEqw5NodeDocument* d = new CEqw5NodeDocument;
  d->wrapWidth = wrap;
  for (CEqw5Node* p : paragraphs) p->AttachToParent(d, -1);
  return d;
}

// Editor attributes of a note editor (viewer: neither cursor nor selection).
inline CEqw5Tree::Attributes Notes(bool viewer = false) {
  CEqw5Tree::Attributes a = CEqw5Tree::NotesDefaultAttributes;
  a.document.wrapWidth = 0;
  a.character = Plain();
  if (viewer) a.editor.showCursor = a.editor.allowSelection = a.editor.writable = false;
  return a;
}

// A note tree owning the document, its cursor at the end of the last word.
struct TNote {
  Cbitmap screen{nullptr, 0, 0, 320, 240};
  CEqw5Tree tree;
  explicit TNote(CEqw5NodeDocument* document, bool viewer = false) : tree(Notes(viewer).editor) {
    eqwtest::Adopt(tree, document);
  }
  void Layout() { tree.Calcwh(&screen); }
  CEqw5NodeDocument* Document() const { return static_cast<CEqw5NodeDocument*>(tree.root); }
  // The word at the index among the document's words.
  CEqw5NodeFormattedText* Word(int index) const {
    CEqw5NodeFormattedText* w = AsWord(CEqw5NodeText::FindFirstTextNode(tree.root));
    for (int i = 0; w && i < index; ++i) w = w->NextFormattedTextInDocument();
    return w;
  }
  void Put(int word, long offset) {
    tree.cursor.textNode = Word(word);
    tree.cursor.offset = offset;
  }
  void Type(const wchar_t* text) {
    CCursorCollection cursors(tree.cursor, tree.selection);
    tree.cursor.node()->HandleText(text, cursors, false);
    tree.cursor.Normalize();
  }
};

// Paragraphs separated by "|", lines by "/", words as their text with "_" for a following space.
inline std::wstring Shape(const CEqw5Node* document) {
  std::wstring out;
  for (const CEqw5Node* p = document->firstChild; p; p = p->next) {
    if (p != document->firstChild) out += L"|";
    for (const CEqw5Node* line = p->firstChild; line; line = line->next) {
      if (line != p->firstChild) out += L"/";
      for (const CEqw5Node* c = line->firstChild; c; c = c->next) {
        if (c != line->firstChild) out += L" ";
        const CEqw5NodeFormattedText* w = AsWord(c);
        out += w ? std::wstring(L"'") + w->text.c_str() + L"'" + (w->HasSpace() ? L"_" : L"") : L"<node>";
      }
    }
  }
  return out;
}

}  // namespace richtest
