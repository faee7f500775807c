// The records of the rich-text classes in the serialised form.
//
// A word's character attributes take 8 units: a packed 64-bit word (limits, style bits, font size
// and the low 16 bits of both colours), the three default flags and the vertical position. The
// low 16 bits alone lose most colours (red 0xFF0000 would read back black), so a word whose
// colours need more sets bit 31 of the packed word, unused before, and 2 units follow with the
// high 16 bits of the text and the background colour. A record without the mark reads as it
// always did.
#include "eqw/richtext/records.h"

#include <climits>
#include <cstdint>

#include "eqw/richtext/document.h"
#include "eqw/richtext/word.h"
#include "eqw/serialize_reader.h"
#include "ui/gfx/text.h"

namespace {

// Where each stored bit of the flag word lives in the packed word.
struct TPackedFlag {
  int bit;
  unsigned flag;
};
constexpr TPackedFlag kPackedFlags[] = {
    {9, kTextEllipsis},    {10, kTextBold},         {11, kTextItalic},   {12, kTextUnderline},
    {13, kTextBackground}, {14, kTextStrike},       {18, kTextMono},     {19, kTextCentre},
    {20, kTextRight},      {28, kTextDrawOverflow}, {29, kTextTightBox}, {30, kTextAnchored},
};
static_assert(sizeof(kPackedFlags) / sizeof(kPackedFlags[0]) == 12, "twelve flag bits are stored");
constexpr int kFontShift = 15;
constexpr int kCharsShift = 21;
constexpr uint64_t kWideColours = 1ULL << 31;
constexpr long kNoWidth = 511;
constexpr long kNoChars = 127;

uint64_t Pack(const CEqw5Tree::Attributes::Character& c, bool wide) {
  const CTextOutFlags& f = c.textFlags;
  uint64_t p = static_cast<uint64_t>(f.maxWidth < 0 || f.maxWidth > kNoWidth ? kNoWidth : f.maxWidth);
  for (const TPackedFlag& row : kPackedFlags)
    if (f.flags & row.flag) p |= 1ULL << row.bit;
  p |= static_cast<uint64_t>(f.flags & 7) << kFontShift;
  p |= static_cast<uint64_t>(f.maxChars < 0 || f.maxChars > kNoChars ? kNoChars : f.maxChars) << kCharsShift;
  if (wide) p |= kWideColours;
  p |= static_cast<uint64_t>(f.color & 0xFFFF) << 32;
  p |= static_cast<uint64_t>(f.backgroundColor & 0xFFFF) << 48;
  return p;
}

void Unpack(uint64_t p, CEqw5Tree::Attributes::Character& c) {
  CTextOutFlags& f = c.textFlags;
  const long width = static_cast<long>(p & 0x1FF);
  f.maxWidth = width == kNoWidth ? LONG_MAX : width;
  const long chars = static_cast<long>((p >> kCharsShift) & 0x7F);
  f.maxChars = chars == kNoChars ? LONG_MAX : chars;
  f.flags = static_cast<unsigned>((p >> kFontShift) & 7);
  for (const TPackedFlag& row : kPackedFlags)
    if (p & (1ULL << row.bit)) f.flags |= row.flag;
  f.color = static_cast<unsigned>((p >> 32) & 0xFFFF);
  f.backgroundColor = static_cast<unsigned>((p >> 48) & 0xFFFF);
}

bool Value64(TEqwReader& in, uint64_t& v) {
  unsigned long low = 0, high = 0;
  if (!in.Value32(low) || !in.Value32(high)) return false;
  v = static_cast<uint64_t>(low) | (static_cast<uint64_t>(high) << 32);
  return true;
}

}  // namespace

void CEqw5NodeDocument::Serialize(CEditableZqString& out) const {
  EqwReserve(out, 3);
  out.Append(static_cast<unsigned short>(Eqw5Document));
  EqwAppend32(out, wrapWidth);
  EqwSerializeChildren(this, out);
}

void CEqw5NodeParagraph::Serialize(CEditableZqString& out) const {
  EqwReserve(out, 5);
  out.Append(static_cast<unsigned short>(Eqw5Paragraph));
  EqwAppend32(out, static_cast<uint32_t>(indent));
  EqwAppend32(out, static_cast<uint32_t>(alignment));
  EqwSerializeChildren(this, out);
}

void CEqw5NodeParagraphLine::Serialize(CEditableZqString& out) const {
  EqwReserve(out, 1);
  out.Append(static_cast<unsigned short>(Eqw5ParagraphLine));
  EqwSerializeChildren(this, out);
}

void CEqw5NodeFormattedText::Serialize(CEditableZqString& out) const {
  const CTextOutFlags& f = character.textFlags;
  const bool wide = (f.color >> 16) != 0 || (f.backgroundColor >> 16) != 0;
  EqwReserve(out, 12);
  out.Append(static_cast<unsigned short>(Eqw5FormattedText));
  const uint64_t p = Pack(character, wide);
  EqwAppend32(out, static_cast<unsigned long>(p & 0xFFFFFFFFULL));
  EqwAppend32(out, static_cast<unsigned long>(p >> 32));
  out.Append(static_cast<unsigned short>((character.defaultFont ? 1 : 0) | (character.defaultColor ? 0x100 : 0)));
  out.Append(static_cast<unsigned short>(character.defaultEraseColor ? 1 : 0));
  EqwAppend32(out, static_cast<uint32_t>(character.verticalPosition));
  if (wide) {
    out.Append(static_cast<unsigned short>(f.color >> 16));
    out.Append(static_cast<unsigned short>(f.backgroundColor >> 16));
  }
  out.Append(HasSpace() ? L' ' : L'x');
  EqwAppendText(out, text);
}

CEqw5Node* ReadDocumentRecord(TEqwReader& in) {
  unsigned long wrap = 0;
  if (!in.Value32(wrap)) return nullptr;
  CEqw5NodeDocument* document = new CEqw5NodeDocument;
  document->wrapWidth = static_cast<unsigned>(wrap);
  return document;
}

CEqw5Node* ReadParagraphRecord(TEqwReader& in) {
  unsigned long indent = 0, alignment = 0;
  if (!in.Value32(indent) || !in.Value32(alignment)) return nullptr;
  // Levels above 3 exist nowhere; such a record is damage.
  if (indent > 3) return nullptr;
  CEqw5NodeParagraph* paragraph = new CEqw5NodeParagraph;
  paragraph->indent = static_cast<int>(indent);
  paragraph->alignment = static_cast<int>(static_cast<int32_t>(alignment));
  return paragraph;
}

CEqw5Node* ReadParagraphLineRecord(TEqwReader&) { return new CEqw5NodeParagraphLine; }

CEqw5Node* ReadFormattedTextRecord(TEqwReader& in) {
  uint64_t packed = 0;
  unsigned short flags1 = 0, flags2 = 0, space = 0;
  unsigned long vertical = 0;
  if (!Value64(in, packed) || !in.Unit(flags1) || !in.Unit(flags2) || !in.Value32(vertical)) return nullptr;
  CEqw5Tree::Attributes::Character character{};
  Unpack(packed, character);
  character.defaultFont = (flags1 & 0xFF) != 0;
  character.defaultColor = (flags1 >> 8) != 0;
  character.defaultEraseColor = (flags2 & 0xFF) != 0;
  character.verticalPosition = static_cast<int>(static_cast<int32_t>(vertical));
  if (packed & kWideColours) {
    unsigned short textHigh = 0, backgroundHigh = 0;
    if (!in.Unit(textHigh) || !in.Unit(backgroundHigh)) return nullptr;
    character.textFlags.color |= static_cast<unsigned>(textHigh) << 16;
    character.textFlags.backgroundColor |= static_cast<unsigned>(backgroundHigh) << 16;
  }
  CEditableWString text;
  if (!in.Unit(space) || !in.Text(text)) return nullptr;
  return new CEqw5NodeFormattedText(character, text.c_str(), static_cast<unsigned long>(text.length),
                                    space == L' ' ? 1 : 0);
}
