// Rich-text word: attributes, measuring, drawing, text output and the neighbouring words.
#include "eqw/richtext/word.h"

#include <climits>

#include "eqw/nodes/metrics.h"
#include "eqw/nodes/text_output.h"
#include "eqw/richtext/document.h"
#include "ui/gfx/bitmap.h"
#include "ui/gfx/font.h"
#include "ui/gfx/theme.h"

using Character = CEqw5Tree::Attributes::Character;

namespace {
// The two tables are read in parallel: entry i of the masks decides whether entry i of the style
// bits is compared or copied. The assertion checks their sizes but not their order, so a new style
// has to go at the same place in both.
constexpr unsigned kStyleBits[] = {kTextMono, kTextBold, kTextItalic, kTextUnderline, kTextStrike};
constexpr unsigned kStyleMasks[] = {CEqw5Tree::MaskMono, CEqw5Tree::MaskBold, CEqw5Tree::MaskItalic,
                                    CEqw5Tree::MaskUnderline, CEqw5Tree::MaskStrike};
static_assert(sizeof(kStyleBits) == sizeof(kStyleMasks), "one mask bit per style bit");
// Bits 0 to 20 of the flag word take part in the comparison of two words.
constexpr unsigned kComparedFlags = 0x1FFFFF;
}  // namespace

// The stored size bits count only when the word does not follow the default font; measuring and
// drawing both come through here so that they agree on the size.
long Character::ResolvedFont() const {
  return defaultFont ? CalcFontSizeIndex() : long(textFlags.flags & kTextFontMask);
}

// Only attributes named by the mask are compared. A default and an explicit value always differ,
// even if they look the same, while two defaults are equal whatever is stored beneath them: with
// both on the default text colour, stored colours 0 and 0xFF make no difference.
bool Character::IsDifferent(const Character& other, unsigned mask) const {
  if (mask & CEqw5Tree::MaskFontSize) {
    if (defaultFont != other.defaultFont) return true;
    if (!defaultFont && (textFlags.flags & kTextFontMask) != (other.textFlags.flags & kTextFontMask)) return true;
  }
  for (size_t i = 0; i < sizeof(kStyleBits) / sizeof(kStyleBits[0]); ++i)
    if ((mask & kStyleMasks[i]) && (textFlags.flags & kStyleBits[i]) != (other.textFlags.flags & kStyleBits[i]))
      return true;
  if (mask & CEqw5Tree::MaskTextColor) {
    if (defaultColor != other.defaultColor) return true;
    if (!defaultColor && textFlags.color != other.textFlags.color) return true;
  }
  if (mask & CEqw5Tree::MaskBackgroundColor) {
    if (defaultEraseColor != other.defaultEraseColor) return true;
    if (!defaultEraseColor && textFlags.backgroundColor != other.textFlags.backgroundColor) return true;
  }
  return (mask & CEqw5Tree::MaskVerticalPosition) && verticalPosition != other.verticalPosition;
}

// Comparing the default flags as well as the resolved values keeps a word in the default colour
// apart from one given that same colour explicitly. Merging the two would make one of them lose or
// gain its tie to the default.
bool WordAttributesEqual(const Character& a, const Character& b) {
  CTextOutFlags x = a.ResolvedTextFlags(), y = b.ResolvedTextFlags();
  return x.maxWidth == y.maxWidth && x.maxChars == y.maxChars &&
         (x.flags & kComparedFlags) == (y.flags & kComparedFlags) && x.color == y.color &&
         x.backgroundColor == y.backgroundColor && a.defaultFont == b.defaultFont && a.defaultColor == b.defaultColor &&
         a.defaultEraseColor == b.defaultEraseColor && a.verticalPosition == b.verticalPosition;
}

CEqw5NodeFormattedText::CEqw5NodeFormattedText(const Character& attributes) : character(attributes) {}

CEqw5NodeFormattedText::CEqw5NodeFormattedText(const Character& attributes, const wchar_t* characters,
                                               unsigned long count, long long space)
    : CEqw5NodeText(characters, count), character(attributes), spaceAfter(space) {}

// The copy takes the text, the attributes and the space mark, but not the measured character
// widths, so it needs its own layout.
CEqw5Node* CEqw5NodeFormattedText::CloneNode() const {
  return new CEqw5NodeFormattedText(character, text.c_str(), static_cast<unsigned long>(text.length), spaceAfter);
}

// The following space is not part of the stored text and has to be added here. CursorInOutputText
// must count it in the same way, or cursor positions drift by one for each space passed.
void CEqw5NodeFormattedText::OutputText(CEditableWString& out, CCursorToPosition* request, bool keepOpen) const {
  CEqw5NodeText::OutputText(out, request, keepOpen);
  if (HasSpace()) out.Append(L' ');
}

bool CEqw5NodeFormattedText::CursorInOutputText(unsigned long offset, unsigned long& counter,
                                                CEqw5Tree::CCursor& cursor) {
  if (CEqw5NodeText::CursorInOutputText(offset, counter, cursor)) return true;
  // The space takes up one output position but is no cursor position inside this word, so the
  // search goes on behind it.
  if (HasSpace()) ++counter;
  return false;
}

void CEqw5NodeFormattedText::LayoutNode(const Cbitmap* target, const CEqw5Tree::Attributes::Editor&) {
  const long font = character.ResolvedFont();
  const long bold = (character.textFlags.flags & kTextBold) ? 1 : 0;
  const long italic = (character.textFlags.flags & kTextItalic) ? 1 : 0;
  const long mono = (character.textFlags.flags & kTextMono) ? 1 : 0;
  placeholder = 0;
  width = 0;
  if (text.length > 0) {
    // One byte per character. The result goes to a temporary because a failed realloc returns null
    // and leaves the old block allocated; the word then keeps that block and lays out with width
    // 0.
    unsigned char* grown = static_cast<unsigned char*>(realloc(widths, static_cast<size_t>(text.length)));
    if (grown) {
      widths = grown;
      widthsLength = text.length;
      width = static_cast<int>(target->TextCharacterWidths(text.c_str(), widths, font, bold, italic, mono));
    }
  } else {
    free(widths);
    widths = nullptr;
    widthsLength = 0;
  }
  // Raised and lowered text enlarge the box on opposite sides. With a line height of 16, position
  // 2 adds 5 at the bottom and leaves the baseline, while position 1 adds 8 at the top and moves
  // the baseline down by 8, so the glyphs drawn at the top stand 8 pixels above it.
  const int h = EqwLineHeight(font);
  height = h;
  baseHeight = EqwTextAscent(font);
  if (character.verticalPosition == 2) {
    height += h / 3;
  } else if (character.verticalPosition == 1) {
    height += h / 2;
    baseHeight += h / 2;
  }
  // This field is both the space mark and the space's width, so only a word that already has a
  // space is measured. The width is kept apart from the word's own width.
  if (spaceAfter > 0) {
    long advance = 0;
    const TFont* face = FontGet(font, bold, mono);
    // When the styled face has no space glyph, the regular face of the same size supplies the
    // width.
    if (!face || !face->GlyphExists(L' ', italic, &advance, nullptr, nullptr)) {
      const TFont* regular = FontGet(font, 0, 0);
      if (regular) regular->GlyphInfo(L' ', 0, &advance, nullptr, nullptr);
    }
    // A face without a space glyph still keeps the mark.
    spaceAfter = advance > 0 ? advance : 1;
  }
}

void CEqw5NodeFormattedText::DrawNode(Cbitmap* bitmap, int ax, int ay, unsigned, unsigned,
                                      const CEqw5Tree::Attributes::Editor&) const {
  // An empty word draws nothing, not even its background.
  if (text.length == 0) return;
  const CTextOutFlags flags = character.ResolvedTextFlags();
  // The fill covers the word's box alone, without the space behind it, and is left out when the
  // word uses the default background.
  if (!character.defaultEraseColor) bitmap->Rect(ax, ay, width, height, flags.backgroundColor, flags.backgroundColor);
  const int ascent = EqwTextAscent(character.ResolvedFont());
  int top = ay;
  // Position 1 keeps the top of the box, because layout has already put the extra height above the
  // baseline; the other positions are placed from the baseline.
  if (character.verticalPosition == 0) top = ay + baseHeight - ascent;
  if (character.verticalPosition == 2) top = ay + baseHeight + height / 3 - ascent;
  bitmap->TextOut(text.c_str(), ax, top, flags, nullptr, nullptr);
}

// Looks at the sibling first, then the last node of the line above and, if allowed, the last line
// of an earlier paragraph, passing over paragraphs without lines. A node that is not a direct
// child of a paragraph line and has no earlier sibling gives null.
CEqw5Node* CEqw5NodeFormattedText::NodeBefore(const CEqw5Node* node, bool crossParagraphs) {
  if (node->previous) return node->previous;
  const CEqw5Node* line = node->parent;
  if (!IsParagraphLine(line)) return nullptr;
  if (line->previous) return line->previous->LastChild();
  if (!crossParagraphs || !line->parent) return nullptr;
  for (CEqw5Node* p = line->parent->previous; p; p = p->previous) {
    CEqw5Node* last = p->LastChild();
    if (last) return last->LastChild();
  }
  return nullptr;
}

// The mirror image of NodeBefore: it enters the next line or paragraph at its first node.
CEqw5Node* CEqw5NodeFormattedText::NodeAfter(const CEqw5Node* node, bool crossParagraphs) {
  if (node->next) return node->next;
  const CEqw5Node* line = node->parent;
  if (!IsParagraphLine(line)) return nullptr;
  if (line->next) return line->next->firstChild;
  if (!crossParagraphs || !line->parent) return nullptr;
  for (CEqw5Node* p = line->parent->next; p; p = p->next)
    if (p->firstChild) return p->firstChild->firstChild;
  return nullptr;
}

CEqw5NodeFormattedText* CEqw5NodeFormattedText::PrevInParagraph() const { return AsWord(NodeBefore(this, false)); }
CEqw5NodeFormattedText* CEqw5NodeFormattedText::NextInParagraph() const { return AsWord(NodeAfter(this, false)); }
CEqw5NodeFormattedText* CEqw5NodeFormattedText::PrevInDocument() const { return AsWord(NodeBefore(this, true)); }
CEqw5NodeFormattedText* CEqw5NodeFormattedText::NextInDocument() const { return AsWord(NodeAfter(this, true)); }

CEqw5NodeFormattedText* CEqw5NodeFormattedText::PrevFormattedTextInDocument() const {
  // Any node of a line can be stepped from, so nodes that are not words are passed over instead of
  // ending the search.
  for (CEqw5Node* n = NodeBefore(this, true); n; n = NodeBefore(n, true))
    if (CEqw5NodeFormattedText* w = AsWord(n)) return w;
  return nullptr;
}

CEqw5NodeFormattedText* CEqw5NodeFormattedText::NextFormattedTextInDocument() const {
  for (CEqw5Node* n = NodeAfter(this, true); n; n = NodeAfter(n, true))
    if (CEqw5NodeFormattedText* w = AsWord(n)) return w;
  return nullptr;
}

// Changes this word alone and merges nothing; the caller rejoins neighbours afterwards. A mask
// without character bits returns before the word is invalidated.
void CEqw5NodeFormattedText::SetCharacterAttributes(const Character& a, unsigned mask) {
  if (!(mask & CEqw5Tree::MaskCharacter)) return;
  unsigned& flags = character.textFlags.flags;
  if (mask & CEqw5Tree::MaskFontSize) {
    character.defaultFont = a.defaultFont;
    // Switching to the default leaves the stored size bits as they were, and the colours below
    // follow the same rule.
    if (!a.defaultFont) flags = (flags & ~kTextFontMask) | (a.textFlags.flags & kTextFontMask);
  }
  // Only the chosen bits are replaced: clearing bold on a bold italic word, with only bold in the
  // mask, leaves italic set.
  for (size_t i = 0; i < sizeof(kStyleBits) / sizeof(kStyleBits[0]); ++i)
    if (mask & kStyleMasks[i]) flags = (flags & ~kStyleBits[i]) | (a.textFlags.flags & kStyleBits[i]);
  if (mask & CEqw5Tree::MaskTextColor) {
    character.defaultColor = a.defaultColor;
    if (!a.defaultColor) character.textFlags.color = a.textFlags.color;
  }
  if (mask & CEqw5Tree::MaskBackgroundColor) {
    character.defaultEraseColor = a.defaultEraseColor;
    if (!a.defaultEraseColor) character.textFlags.backgroundColor = a.textFlags.backgroundColor;
  }
  // Values other than 1 and 2 become 0, the normal position, so layout and drawing get no unknown
  // position from here.
  if (mask & CEqw5Tree::MaskVerticalPosition)
    character.verticalPosition = a.verticalPosition == 1 || a.verticalPosition == 2 ? a.verticalPosition : 0;
  // Size, style and vertical position all enter into the measured width, height and baseline, so
  // the old layout no longer holds.
  Invalidate();
}
