// Rich-text containers: text output, cloning, attributes, the paragraph's word wrapping with indent,
// bullet and alignment, and the stacking of paragraphs.
#include "eqw/richtext/document.h"

#include <algorithm>
#include <climits>

#include "eqw/editable_string.h"
#include "eqw/nodes/metrics.h"
#include "eqw/nodes/text_output.h"
#include "eqw/richtext/word.h"
#include "ui/gfx/bitmap.h"
#include "ui/gfx/theme.h"

namespace {
// Pixels per indent level: indent 2 starts its lines at x = 32.
constexpr int kIndentStep = 16;
// Wrap widths beyond any screen (the notes' default has all bits set until the editor gives it
// its width) are laid out as this one, which keeps every coordinate far inside the int range.
constexpr long long kWidestWrap = 1LL << 24;

void OutputChildren(const CEqw5Node* node, CEditableWString& out, CCursorToPosition* request) {
  for (CEqw5Node* c = node->firstChild; c; c = c->next) c->OutputText(out, request, false);
}

bool WalkChildren(CEqw5Node* node, unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) {
  for (CEqw5Node* c = node->firstChild; c; c = c->next)
    if (c->CursorInOutputText(offset, counter, cursor)) return true;
  return false;
}

// Children that are not words, and words with a negative spacing, add no space.
int SpaceOf(const CEqw5Node* child) {
  const CEqw5NodeFormattedText* w = AsWord(child);
  return w && w->spaceAfter > 0 ? static_cast<int>(w->spaceAfter) : 0;
}

// The paragraph computes the boxes of its lines itself, so it also marks them and everything below
// them as laid out.
void MarkValid(CEqw5Node* node) {
  node->flags |= CEqw5Node::LayoutValid;
  for (CEqw5Node* c = node->firstChild; c; c = c->next) MarkValid(c);
}
}  // namespace

const wchar_t* CEqw5Tree::Attributes::Paragraph::StringForIndent(unsigned level) {
  static const wchar_t* const bullets[] = {L"\u2717", L"\u25CF", L"\u25CB", L"\u25B7"};
  return level < 4 ? bullets[level] : nullptr;
}

// ---- Text output ----

void CEqw5NodeDocument::OutputText(CEditableWString& out, CCursorToPosition* request, bool) const {
  for (CEqw5Node* c = firstChild; c; c = c->next) {
    if (c != firstChild) out.Append(L'\n');
    c->OutputText(out, request, false);
  }
}

bool CEqw5NodeDocument::CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) {
  for (CEqw5Node* c = firstChild; c; c = c->next) {
    // Counts the newline that OutputText writes between paragraphs; the two must agree. For
    // paragraphs writing "ab" and "cd", offset 2 is the end of the first and offset 3 the start of
    // the second.
    if (c != firstChild) ++counter;
    if (c->CursorInOutputText(offset, counter, cursor)) return true;
  }
  return false;
}

void CEqw5NodeParagraph::OutputText(CEditableWString& out, CCursorToPosition* request, bool) const {
  OutputChildren(this, out, request);
}

bool CEqw5NodeParagraph::CursorInOutputText(unsigned long offset, unsigned long& counter, CEqw5Tree::CCursor& cursor) {
  return WalkChildren(this, offset, counter, cursor);
}

void CEqw5NodeParagraphLine::OutputText(CEditableWString& out, CCursorToPosition* request, bool) const {
  OutputChildren(this, out, request);
}

bool CEqw5NodeParagraphLine::CursorInOutputText(unsigned long offset, unsigned long& counter,
                                                CEqw5Tree::CCursor& cursor) {
  return WalkChildren(this, offset, counter, cursor);
}

// ---- Cloning and attributes ----

CEqw5Node* CEqw5NodeDocument::CloneNode() const {
  // Only the node's own setting is copied here, not its children.
  CEqw5NodeDocument* copy = new CEqw5NodeDocument;
  copy->wrapWidth = wrapWidth;
  return copy;
}

CEqw5Node* CEqw5NodeParagraph::CloneNode() const {
  CEqw5NodeParagraph* copy = new CEqw5NodeParagraph;
  copy->indent = indent;
  copy->alignment = alignment;
  return copy;
}

void CEqw5NodeDocument::SetDocumentAttributes(const CEqw5Tree::Attributes::Document& document, unsigned mask) {
  if (mask & CEqw5Tree::MaskWrapWidth) wrapWidth = document.wrapWidth;
  InvalidateAll();
}

void CEqw5NodeParagraph::SetParagraphAttributes(const CEqw5Tree::Attributes::Paragraph& paragraph, unsigned mask) {
  if (mask & CEqw5Tree::MaskIndent) indent = paragraph.indent;
  if (mask & CEqw5Tree::MaskParagraphAlignment) alignment = paragraph.alignment;
  InvalidateAll();
}

// ---- Layout ----

void CEqw5NodeDocument::LayoutNode(const Cbitmap*, const CEqw5Tree::Attributes::Editor&) {
  width = height = 0;
  baseHeight = firstChild ? firstChild->baseHeight : 0;
  for (CEqw5Node* c = firstChild; c; c = c->next) {
    c->x = 0;
    c->y = height;
    height += c->height;
    width = std::max(width, c->width);
  }
}

// Undoes the previous wrapping: all words return to the first line, so that BreakLines can start
// from a single line. A line's words are moved out before the line is deleted.
void CEqw5NodeParagraph::MergeLines() {
  CEqw5Node* first = firstChild;
  if (!first) return;
  while (CEqw5Node* line = first->next) {
    if (line->firstChild) line->firstChild->AttachMultipleToParent(nullptr, first, -1);
    delete line;
  }
}

// Fills lines greedily. With avail 100 and words 40 wide with a space of 10, two words bring used
// to 100 and the third opens a new line. The space is added after the fit test, so a word that
// fits exactly stays even if its space does not.
void CEqw5NodeParagraph::BreakLines(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor,
                                    long long avail) {
  // Splitting replaces one word node by two, and is limited to editors with neither a cursor nor
  // selection.
  const bool splits = !editor.showCursor && !editor.allowSelection;
  CEqw5Node* line = firstChild;
  long long used = 0;
  for (CEqw5Node* child = firstChild->firstChild; child;) {
    // Read before the child moves, because attaching it to another line changes its next pointer.
    CEqw5Node* following = child->next;
    // The test on used keeps a word wider than the line from leaving an empty line before it.
    if (used != 0 && used + child->width > avail) {
      CEqw5Node* nextLine = new CEqw5NodeParagraphLine;
      nextLine->AttachAfter(line);
      line = nextLine;
      used = 0;
    }
    if (child->parent != line) child->AttachToParent(line, -1);
    used += child->width;
    CEqw5NodeFormattedText* word = AsWord(child);
    if (word && splits && word->width > avail && word->Length() > 1) {
      // Split at the first character whose middle reaches the edge; at least one character
      // stays, so the split always progresses.
      long i = 0;
      long long s = 0;
      for (; i < word->Length(); ++i) {
        const int w = i < word->widthsLength ? word->widths[i] : 0;
        if (s + (w + 1) / 2 >= avail) break;
        s += w;
      }
      long long before = 0;
      for (long j = 0; j < i && j < word->widthsLength; ++j) before += word->widths[j];
      // Rounding at the middle can take one character too many. With characters 10 wide and avail
      // 36 the loop stops at i = 4, which is 40 wide, so i drops to 3.
      if (i > 0 && before > avail) --i;
      // The upper bound leaves at least one character for the rest; the length check above keeps
      // the range valid.
      i = std::clamp(i, 1L, word->Length() - 1);
      // The rest is built before the word is truncated and its space cleared, since it takes over
      // both the tail and the space.
      CEqw5NodeFormattedText* rest = new CEqw5NodeFormattedText(
          word->character, word->text.c_str() + i, static_cast<unsigned long>(word->Length() - i), word->spaceAfter);
      word->text.Truncate(i);
      word->spaceAfter = 0;
      const int oldWidth = word->width;
      word->Invalidate();
      word->Layout(target, editor);
      rest->AttachAfter(word);
      rest->Layout(target, editor);
      // used already contains the full width of the word, so only the difference is applied.
      used += word->width - oldWidth;
      // The rest goes through the loop as the next child, where it can move to a new line and be
      // split again; its width is read there, hence the layout above.
      following = rest;
    } else {
      used += SpaceOf(child);
    }
    child = following;
  }
}

void CEqw5NodeParagraph::LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor& editor) {
  CEqw5NodeDocument* document = AsDocument(parent);
  const long long wrap = document ? std::min(static_cast<long long>(document->wrapWidth), kWidestWrap) : 0;
  // A wrap width of 200 with indent 2 leaves 168 for the words. A wrap of 0 means one unbroken
  // line without alignment.
  const long long avail = wrap - kIndentStep * static_cast<long long>(indent);
  MergeLines();
  if (!firstChild) {
    width = height = baseHeight = 0;
    return;
  }
  if (wrap != 0) BreakLines(target, editor, avail);
  width = height = 0;
  for (CEqw5Node* line = firstChild; line; line = line->next) {
    // Words share a baseline. One with base 10 and height 13 beside one with base 14 and height 18
    // gives ascent 14 and descent 4: the line is 18 high and the first word sits at y = 4.
    int ascent = 0, descent = 0;
    for (CEqw5Node* c = line->firstChild; c; c = c->next) {
      ascent = std::max(ascent, c->baseHeight);
      descent = std::max(descent, c->height - c->baseHeight);
    }
    int run = 0;
    for (CEqw5Node* c = line->firstChild; c; c = c->next) {
      c->x = run;
      c->y = ascent - c->baseHeight;
      run += c->width;
      // The space after the last word is left out, so it does not shift centred or right-aligned
      // lines.
      if (c->next) run += SpaceOf(c);
    }
    line->width = run;
    line->height = ascent + descent;
    line->baseHeight = ascent;
    long long lineX = kIndentStep * static_cast<long long>(indent);
    // Centres within the part right of the indent: wrap 200, indent 1 and run 84 give 16 + (184 -
    // 84) / 2 = 66. Right alignment ends at the wrap edge instead, here x = 116.
    if (wrap != 0 && alignment == 1) lineX += (avail - run) / 2;
    if (wrap != 0 && alignment == 2) lineX = wrap - run;
    line->x = static_cast<int>(lineX);
    line->y = height;
    height += line->height;
    width = std::max(width, line->x + run);
    MarkValid(line);
  }
  baseHeight = firstChild->baseHeight;
}

void CEqw5NodeParagraph::DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned foreground, unsigned,
                                  const CEqw5Tree::Attributes::Editor& editor) const {
  // Indent 0 has no bullet drawn, and levels above 3 have no string.
  if (indent < 1 || indent > 3 || !firstChild) return;
  const long font = EqwFontIndex(editor);
  CTextOutFlags flags{LONG_MAX, LONG_MAX, static_cast<unsigned>(font) | kTextDrawOverflow, foreground, GetColorBG()};
  // Puts the bullet on the baseline of the first line, whatever the height of its words. It is
  // drawn one indent step left of where unaligned text begins.
  const int top = ay + firstChild->y + firstChild->baseHeight - EqwTextAscent(font);
  bitmap->TextOut(CEqw5Tree::Attributes::Paragraph::StringForIndent(static_cast<unsigned>(indent)),
                  ax + kIndentStep * indent - kIndentStep, top, flags, nullptr, nullptr);
}
