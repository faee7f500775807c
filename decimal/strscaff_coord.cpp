// Reals, segments, coordinate pairs, ranges and rectangles in the string scaffold.
#include "decimal/strscaff.h"
#include "decimal/strscaff_standin.h"

namespace {

// Appends reals, segments, coordinate pairs, ranges and rectangles by turning each into text and
// handing the pieces in display order to the scaffold's bounded appends. When the capacity runs
// out, the later pieces are therefore cut or missing, closing brackets included. Only the
// coordinate pair measures its texts first, to divide a width between its two numbers.
constexpr wchar_t Ellipsis = 0x2026;
constexpr wchar_t ThinSpace = 0x2009;
constexpr wchar_t Times = 0x00D7;
constexpr wchar_t OpenAngle = 0x3008;
constexpr wchar_t CloseAngle = 0x3009;
const wchar_t CommaThinSpace[] = {L',', ThinSpace, 0};
enum : int { OpenSep = 0, CommaSep = 1, CloseSep = 2 };

long Measure(const wchar_t *text, unsigned font) { return DisplayTextAdvance(text, LONG_MAX, font); }

}  // namespace

// The temporary text lives until the end of the full expression, long enough to be copied.
void CStrScaff_NC::Paste(const zqreal &value) const { Paste(CStrung(value).text); }

void CStrScaff_NC::Paste(CSegmentedStrBase &segments) const {
  const wchar_t *segment;
  const long length = segments.Next(segment);
  // A segment ends at a separator, not at a terminator, so its length must go along. A null cursor
  // gives a null segment, which appends nothing.
  Paste(segment, length);
}

void CStrScaff_NC::Paste(CSegmentedStrBase &segments, const wchar_t *joiner) const {
  while (segments.position && *segments.position) {
    const wchar_t *segment;
    const long length = segments.Next(segment);
    Paste(segment, length);
    // A last segment ends at the terminator and gets no joiner, but "a," does get one after "a". A
    // zero separator is excluded because the terminator would match it.
    if (segments.separator && segment[length] == segments.separator) Paste(joiner);
  }
}

const wchar_t *const CStrScaff_NC::xycoord_seps[3] = {L"(", CommaThinSpace, L")"};

long CStrScaff_NC::XYCoordSepsAdvance(unsigned font) {
  return Measure(xycoord_seps[OpenSep], font) + Measure(xycoord_seps[CommaSep], font) +
         Measure(xycoord_seps[CloseSep], font);
}

long CStrScaff_NC::Paste(const CCoord &c) const {
  const unsigned font = TStrung::Font(c.flags);
  const long w = c.width - XYCoordSepsAdvance(font);
  TStrung x, y;
  // Both numbers are first formatted without a limit to learn their natural widths.
  x.Set(c.x, LONG_MAX, c.flags);
  y.Set(c.y, LONG_MAX, c.flags);
  long wx = Measure(x.text, font), wy = Measure(y.text, font);
  // x gets what y leaves when y needs less than half, else at most half of the width.
  const long m = wy < w / 2 ? w - wy : (wx < w / 2 ? wx : w / 2);
  // With w = 20, widths 15 and 6 give m = 14, so only x is shortened; widths 12 and 13 give 10 to
  // each; widths 6 and 18 leave y 14.
  if (m < wx) {
    x.Set(c.x, m, c.flags);
    wx = Measure(x.text, font);
  }
  if (w - m < wy) {
    y.Set(c.y, w - m, c.flags);
    wy = Measure(y.text, font);
  }
  Paste(xycoord_seps[OpenSep]);
  Paste(x.text);
  Paste(xycoord_seps[CommaSep]);
  Paste(y.text);
  Paste(xycoord_seps[CloseSep]);
  return w - wx - wy;
}

void Paste(const CStrScaff_NC &scaffold, const TRange<zqreal> &range) {
  scaffold.Append(OpenAngle);
  scaffold.Paste(range.lower);
  scaffold.Paste(L",");
  scaffold.Paste(range.upper);
  scaffold.Append(CloseAngle);
}

void Paste(const CStrScaff_NC &scaffold, const TRect &rect) {
  scaffold.Paste(rect.x.lower);
  scaffold.Append(Ellipsis);
  scaffold.Paste(rect.x.upper);
  scaffold.Append(Times);
  scaffold.Paste(rect.y.lower);
  scaffold.Append(Ellipsis);
  scaffold.Paste(rect.y.upper);
}
