// The one-line text form of an instruction: its name, ":= ", its definition as CAS text, and after
// "; //" its colour and the display and animation attributes that differ from the defaults. The
// reader takes everything the writer writes (reals with an exponent, "." as well as the current
// decimal separator) and is lenient about blanks; a line it refuses changes nothing.
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "apps/geometry/geometry_data.h"
#include "cas/app_cas.h"
#include "decfloat/decfloat.h"
#include "decimal/realtext.h"
#include "runtime/identifier.h"
#include "ui/gfx/text.h"
#include "ui/windows/window.h"

namespace {

// What a line's comment gives, over the reader's defaults.
struct TAttributes {
  uint32_t color = GeoNoColor;
  bool visible = true, filled = false, traced = false, labelShown = true, text = false;
  // AddInText leaves out the style when it is 4, so the two places must agree or a line would read
  // back with another style.
  long style = 4;
  long font = 3;
  double dpi = 0, textX = 0, textY = 0;
  long mode = 0, speed = 4, pause = 4;
  double start = 0, end = 1, step = 0.1;
};

// The newline and the terminating 0 are not blanks, so skipping blanks cannot run into the next
// instruction or past the end of the text.
bool Blank(wchar_t c) { return (c >= 1 && c <= 32 && c != L'\n') || (c >= 127 && c <= 160); }

// A cursor over one line. A method that fails leaves p where reading stopped, and FromText hands
// that position to its caller as the place of the error.
class CLineReader {
 public:
  explicit CLineReader(const wchar_t *text) : p(text) {}
  const wchar_t *p;

  void SkipBlanks() {
    while (Blank(*p)) ++p;
  }
  // The letter and "(" directly after it.
  bool Open(wchar_t letter) {
    SkipBlanks();
    if (p[0] != letter || p[1] != L'(') return false;
    p += 2;
    return true;
  }
  bool Close() {
    SkipBlanks();
    if (*p != L')') return false;
    ++p;
    return true;
  }
  // Decimal digits for a value of at most limit, ")" directly after them.
  bool Whole(long limit, long &out) {
    SkipBlanks();
    if (*p < L'0' || *p > L'9') return false;
    // The limit is tested after each digit, so v cannot overflow however long the number is. With
    // a limit of 7, "12" is refused at the 2, and p stays on that digit.
    long v = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p)
      if ((v = v * 10 + (*p - L'0')) > limit) return false;
    if (*p != L')') return false;
    ++p;
    out = v;
    return true;
  }
  // "0" or "1" between blanks, then ")".
  bool Flag(bool &out) {
    SkipBlanks();
    if (*p != L'0' && *p != L'1') return false;
    out = *p++ == L'1';
    return Close();
  }
  // Hexadecimal digits taken modulo 2^32, ")" directly after them.
  bool Hex(uint32_t &out) {
    SkipBlanks();
    uint32_t v = 0;
    const wchar_t *first = p;
    for (;; ++p) {
      const wchar_t c = *p;
      const int d = c >= L'0' && c <= L'9'   ? c - L'0'
                    : c >= L'a' && c <= L'f' ? c - L'a' + 10
                    : c >= L'A' && c <= L'F' ? c - L'A' + 10
                                             : -1;
      if (d < 0) break;
      // Higher digits are shifted out at the top: 1FF00FF00 is read as FF00FF00.
      v = v << 4 | uint32_t(d);
    }
    if (p == first || *p != L')') return false;
    ++p;
    out = v;
    return true;
  }
  // "(" real ")": an optional minus, digits, a fraction after "." or the current decimal
  // separator, an exponent after "e", "E" or the exponent mark; ")" directly after the number.
  bool Real(double &out) {
    if (*p != L'(') return false;
    ++p;
    SkipBlanks();
    std::string ascii;
    if (*p == L'-' || *p == L'\u2212') ascii += '-', ++p;
    const auto digits = [&] {
      const size_t before = ascii.size();
      for (; *p >= L'0' && *p <= L'9'; ++p) ascii += char(*p);
      return ascii.size() > before;
    };
    if (!digits()) return false;
    const wchar_t *separator = CurrentNumberModes().decimalSeparator;
    if (*p == L'.' || (separator != nullptr && *p == separator[0])) {
      ascii += '.';
      ++p;
      digits();
    }
    if (*p == L'e' || *p == L'E' || *p == L'\u1D07') {
      ascii += 'e';
      ++p;
      if (*p == L'-' || *p == L'\u2212')
        ascii += '-', ++p;
      else if (*p == L'+')
        ascii += '+', ++p;
      if (!digits()) return false;
    }
    if (*p != L')') return false;
    ++p;
    out = std::strtod(ascii.c_str(), nullptr);
    return true;
  }
  bool AtLineEnd() const { return *p == 0 || *p == L'\n'; }
};

// Called with "T(" already taken. An empty group pins the text with the default values; otherwise
// the font is required, and the scale, x and y may follow in that order, each of them optional.
bool ReadText(CLineReader &r, TAttributes &a) {
  a.text = true;
  r.SkipBlanks();
  if (*r.p == L')') {
    ++r.p;
    return true;
  }
  if (!r.Open(L'f') || !r.Whole(7, a.font)) return false;
  r.SkipBlanks();
  if (*r.p == L'd' && !(++r.p, r.Real(a.dpi))) return false;
  r.SkipBlanks();
  if (*r.p == L'x' && !(++r.p, r.Real(a.textX))) return false;
  r.SkipBlanks();
  if (*r.p == L'y' && !(++r.p, r.Real(a.textY))) return false;
  return r.Close();
}

// The entries may come in any order, and a repeated one overrides the earlier. Case matters: s is
// the speed and S the step.
bool ReadAnimation(CLineReader &r, TAttributes &a) {
  for (;;) {
    r.SkipBlanks();
    const wchar_t letter = *r.p;
    if (letter == L')') {
      ++r.p;
      return true;
    }
    // The test for 0 comes first so that p[1] is not read beyond the end of the text.
    if (letter == 0 || r.p[1] != L'(') return false;
    bool ok;
    switch (letter) {
      case L't':
        r.p += 2;
        ok = r.Whole(3, a.mode);
        break;
      case L's':
        r.p += 2;
        ok = r.Whole(15, a.speed);
        break;
      case L'p':
        r.p += 2;
        ok = r.Whole(15, a.pause);
        break;
      case L'b':
        // One character is skipped here and two in the cases above, because Real takes the "("
        // itself while Whole starts after it.
        ++r.p;
        ok = r.Real(a.start);
        break;
      case L'e':
        ++r.p;
        ok = r.Real(a.end);
        break;
      case L'S':
        ++r.p;
        ok = r.Real(a.step);
        break;
      default:
        return false;
    }
    if (!ok) return false;
  }
}

// On failure the attributes may be half filled. That does no harm, because FromText applies them
// after the whole line has been read.
bool ReadAttributes(CLineReader &r, TAttributes &a) {
  for (;;) {
    r.SkipBlanks();
    if (r.AtLineEnd()) return true;
    const wchar_t letter = *r.p;
    if (r.p[1] != L'(') return false;
    r.p += 2;
    bool ok = false;
    switch (letter) {
      case L'c':
        ok = r.Hex(a.color);
        break;
      case L'v':
        ok = r.Flag(a.visible);
        break;
      case L'f':
        ok = r.Flag(a.filled);
        break;
      case L't':
        ok = r.Flag(a.traced);
        break;
      case L'l':
        ok = r.Flag(a.labelShown);
        break;
      case L'p':
        ok = r.Whole(7, a.style);
        break;
      case L'T':
        ok = ReadText(r, a);
        break;
      case L'a':
        ok = ReadAnimation(r, a);
        break;
      default:
        return false;
    }
    if (!ok) return false;
  }
}

// BitField1 is rebuilt from scratch, so an attribute missing from the line returns to its default
// even on an existing instruction. In BitField2 just the mode, speed and pause are replaced and
// the other bits survive.
void Apply(TGeometry::CGeoData &g, const TAttributes &a) {
  g.color = a.color;
  g.BitField1 =
      uint8_t((a.visible ? GeoVisible : 0) | (a.filled ? GeoFilled : 0) | (a.style << GeoPointStyleShift) |
              (a.traced ? GeoTraced : 0) | (a.text ? GeoTextPinned : 0) | (a.labelShown ? 0 : GeoLabelHidden));
  g.font1 = uint8_t(a.font);
  g.dpi = a.dpi;
  g.textX = a.textX;
  g.textY = a.textY;
  constexpr uint16_t SpeedMask = 0xF << 3, PauseMask = 0xF << 8;
  // Mode 1 with speed 4 and pause 4 adds 1 + 32 + 1024 = 1057. The limits 3 and 15 in
  // ReadAnimation keep each value inside its own bits.
  g.BitField2 =
      uint16_t((g.BitField2 & ~(GeoAnimModeMask | SpeedMask | PauseMask)) | a.mode | (a.speed << 3) | (a.pause << 8));
  g.AnimationStart[0] = a.start;
  g.AnimationStart[1] = a.end;
  g.AnimationStart[2] = a.step;
}

void Append(const wchar_t *s, wchar_t *&text, long &length, long &capacity) {
  Cwindow::AddToMallocedString(s, text, length, capacity);
}

void AppendReal(double v, wchar_t *&text, long &length, long &capacity) {
  wchar_t buffer[40];
  Append(zqcas::DoubleToText(v, buffer, 40), text, length, capacity);
}

}  // namespace

void TGeometry::CGeoData::AddInText(wchar_t *&text, long &length, long &capacity) const {
  Append(name, text, length, capacity);
  Append(L":= ", text, length, capacity);
  // The text returned by CasToText belongs to this method and is freed here. When there is none,
  // the definition stays blank and the rest of the line is still written.
  if (wchar_t *definition = CasToText(def.get())) {
    Append(definition, text, length, capacity);
    free(definition);
  }
  wchar_t buffer[32];
  std::swprintf(buffer, 32, L"; // c(%08X) ", unsigned(color));
  Append(buffer, text, length, capacity);
  Append(BitField1 & GeoVisible ? L"v(1) " : L"v(0) ", text, length, capacity);
  const long style = (BitField1 & GeoPointStyleMask) >> GeoPointStyleShift;
  if (style != 4) {
    std::swprintf(buffer, 32, L"p(%ld) ", style);
    Append(buffer, text, length, capacity);
  }
  if (BitField1 & GeoFilled) Append(L"f(1) ", text, length, capacity);
  if (BitField1 & GeoTraced) Append(L"t(1) ", text, length, capacity);
  if (BitField1 & GeoLabelHidden) Append(L"l(0) ", text, length, capacity);
  if (BitField1 & GeoTextPinned) {
    std::swprintf(buffer, 32, L"T(f(%d) d(", int(font1));
    Append(buffer, text, length, capacity);
    AppendReal(dpi, text, length, capacity);
    Append(L") x(", text, length, capacity);
    AppendReal(textX, text, length, capacity);
    Append(L") y(", text, length, capacity);
    AppendReal(textY, text, length, capacity);
    Append(L")) ", text, length, capacity);
  }
  // Speed, pause and range are written along with a mode. A line without this group reads back
  // with the defaults of TAttributes.
  if (AnimationMode() != 0) {
    std::swprintf(buffer, 32, L"a(t(%ld) s(%d) p(%d) b(", AnimationMode(), (BitField2 >> 3) & 0xF,
                  (BitField2 >> 8) & 0xF);
    Append(buffer, text, length, capacity);
    AppendReal(AnimationStart[0], text, length, capacity);
    Append(L") e(", text, length, capacity);
    AppendReal(AnimationStart[1], text, length, capacity);
    Append(L") S(", text, length, capacity);
    AppendReal(AnimationStart[2], text, length, capacity);
    Append(L")) ", text, length, capacity);
  }
  Append(L"\n", text, length, capacity);
}

// On success text is left on the newline or the final 0, so a caller reading several lines has to
// step over the newline, which SkipBlanks does not do. With app null the new instruction enters no
// list, and the returned pointer is the caller's.
TGeometry::CGeoData *TGeometry::CGeoData::FromText(const wchar_t *&text, TGeometry *app) {
  if (text == nullptr) return nullptr;
  CLineReader r(text);
  const auto stop = [&] {
    text = r.p;
    return nullptr;
  };
  r.SkipBlanks();
  const long nameLength = FindEndOfValidIdentifier(r.p, 0);
  // The bound protects lineName, whose zero fill also supplies the terminator.
  if (nameLength < 1 || nameLength > GeoNameLength) return stop();
  wchar_t lineName[GeoNameLength + 1] = {};
  std::wmemcpy(lineName, r.p, size_t(nameLength));
  r.p += nameLength;
  r.SkipBlanks();
  if (r.p[0] != L':' || r.p[1] != L'=') return stop();
  r.p += 2;
  r.SkipBlanks();
  const wchar_t *definitionEnd = r.p;
  while (*definitionEnd != 0 && *definitionEnd != L'\n' && *definitionEnd != L';') ++definitionEnd;
  // The ";" is required even without attributes, since it marks where the definition ends.
  if (*definitionEnd != L';') {
    r.p = definitionEnd;
    return stop();
  }
  TGeoValue definition;
  if (const wchar_t *error = CasParseString(EngineCasParser, r.p, definition.reset(), long(definitionEnd - r.p))) {
    r.p = error;
    return stop();
  }
  r.p = definitionEnd + 1;
  TAttributes a;
  // Without a T group the text scale is that of the current window.
  a.dpi = app != nullptr ? app->dims[0].CartToPix[1] : TDims{}.CartToPix[1];
  r.SkipBlanks();
  if (!r.AtLineEnd()) {
    if (r.p[0] != L'/' || r.p[1] != L'/') return stop();
    r.p += 2;
    if (!ReadAttributes(r, a)) return stop();
  }
  // The line has been read completely at this point; earlier returns have not touched the app. A
  // known name gets the new definition in place and keeps its position, while an unknown one is
  // added at the end.
  const long existing = app != nullptr ? app->GetVarInstruction(lineName) : -1;
  CGeoData *g;
  if (existing >= 0) {
    g = app->GeoData[existing];
    g->def = definition;
  } else {
    g = new CGeoData(definition.get(), lineName, app);
    if (app != nullptr && !app->InstructionAddAtPos(g, app->Count())) return stop();
  }
  Apply(*g, a);
  text = r.p;
  return g;
}
