// The parser of the gallery's example texts.
#include <cstring>
#include <cwchar>
#include <string>

#include "kit/formula/brush.h"
#include "kit/numview/num_view.h"
#include "apps/implicit/gallery/gallery.h"
#include "decimal/constants.h"
#include "decimal/realtext.h"
#include "decimal/zq.h"
#include "objects/language/scanreal.h"

namespace Implicit {

namespace {

// The abbreviations of the relations.
const wchar_t *Expansion(char c) {
  switch (c) {
    case 'p':
      return L"\u03C0";
    // Only the root sign, so "q3" becomes the root of 3.
    case 'q':
      return L"\u221A";
    case 'r':
      return L"\u221A(X^2+Y^2)";
    case 's':
      return L"X^2+Y^2";
    case 't':
      // ATAN alone covers the right half-plane; for negative X the second term adds .5π*2 = π, and
      // for positive X it adds 0.
      return L"ATAN(Y/X)+.5\u03C0*(1-SIGN(X))";
    default:
      return nullptr;
  }
}

int HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

}  // namespace

CGallery::CRoom::CParser::CParser(const char *text, const wchar_t *dec, const wchar_t *arg, bool isDark)
    : at(text != nullptr ? text : ""), decimalMark(dec), argumentSeparator(arg), dark(isDark) {}

// Finds the token's end, narrows it to one theme's part if asked, then translates it character by
// character. The result 0 stands for both the end of the text and a token that does not fit.
long CGallery::CRoom::CParser::Pull(long n, wchar_t *buffer, unsigned flags) {
  if (*at == 0 || n <= 0) return 0;
  const char end = (flags & kRelation) ? '`' : ' ';
  const char *stop = at;
  while (*stop != 0 && *stop != end) ++stop;
  const char *from = at, *to = stop;
  if (flags & kThemed) {
    // "000/3" gives "000" in the light theme and "3" in the dark one; a token without a slash
    // serves both.
    const char *slash = static_cast<const char *>(memchr(at, '/', size_t(stop - at)));
    if (slash != nullptr) {
      if (dark)
        from = slash + 1;
      else
        to = slash;
    }
  }
  // Moves on before the length is checked, so a token that is too long is consumed as well.
  at = *stop != 0 ? stop + 1 : stop;
  std::wstring out;
  for (const char *c = from; c < to; ++c) {
    if (*c == '.') {
      out += decimalMark;
    } else if (*c == ',') {
      out += argumentSeparator;
    } else if (const wchar_t *e = (flags & kRelation) ? Expansion(*c) : nullptr) {
      // An expansion's own "." is a decimal mark too.
      for (const wchar_t *k = e; *k != 0; ++k) {
        if (*k == L'.')
          out += decimalMark;
        else
          out += *k;
      }
    } else {
      out += wchar_t(static_cast<unsigned char>(*c));
    }
  }
  if (long(out.size()) + 1 > n) return 0;
  std::wmemcpy(buffer, out.c_str(), out.size() + 1);
  return long(out.size());
}

zqreal CGallery::CRoom::CParser::Num() {
  wchar_t token[20];
  if (Pull(20, token, 0) == 0) return ZQ_NaN;
  CZQPrintData settings;
  // Pull has already put the format's decimal mark in place of ".", so the scanner must expect
  // that same mark.
  settings.decimalMark = decimalMark[0];
  settings.minusSign = L'-';
  zqreal r;
  if (ScanRealLiteral(token, &r, nullptr, true, &settings) != 0) return ZQ_NaN;
  return r;
}

bool CGallery::CRoom::CParser::Domain(uint32_t &flags, long width, long height, TDRect &window) {
  wchar_t origin[5];
  const long n = Pull(5, origin, 0);
  if (n == 0 || origin[0] < L'1' || origin[0] > L'9') return false;
  flags = 0x10D;
  for (long i = 1; i < n; ++i) {
    // The letters after the digit adjust the default flags in turn: "_" clears bits 1, 4 and 8,
    // "a" clears bit 1 alone.
    if (origin[i] == L'A') flags |= 1;
    if (origin[i] == L'a') flags &= ~1u;
    if (origin[i] == L'_') flags &= ~0xDu;
  }
  // The digit places the given point as on a numeric keypad: "5" is d = 4, the middle column and
  // row, while "1" is 5 pixels from the left and bottom edges.
  const long d = origin[0] - L'1';
  const long columns[3] = {5, width / 2, width - 6}, rows[3] = {5, height / 2, height - 6};
  const long px = columns[d % 3], py = rows[d / 3];
  // The three reads must stay in this order, since each one advances the text.
  const zqreal x0 = Num(), y0 = Num(), size = Num();
  if (zqIsNaN(&x0) || zqIsNaN(&y0) || zqIsNaN(&size)) return false;
  // The bounds are the first and last pixel's coordinates, width - 1 steps apart: with width 288,
  // digit 5, x0 = 0 and size .01 they are -1.44 and 1.43.
  window.xX = {NumSub(x0, NumMul(NumOfIndex(px), size)), NumAdd(x0, NumMul(NumOfIndex(width - 1 - px), size))};
  window.yY = {NumSub(y0, NumMul(NumOfIndex(py), size)), NumAdd(y0, NumMul(NumOfIndex(height - 1 - py), size))};
  return true;
}

bool CGallery::CRoom::CParser::Color(uint32_t &colour, uint32_t &repeat) {
  wchar_t token[6];
  const long n = Pull(6, token, kThemed);
  if (n == 0) return false;
  repeat = 0;
  long len = n;
  // The suffix belongs to one theme's part: "000+1/0ff" repeats once in the light theme and not in
  // the dark one.
  if (len >= 3 && token[len - 2] == L'+' && token[len - 1] >= L'0' && token[len - 1] <= L'9') {
    repeat = uint32_t(token[len - 1] - L'0');
    len -= 2;
  }
  if (len == 1 && token[0] >= L'0' && token[0] <= L'9') {
    colour = ColorLoop[(token[0] - L'0') % 8];
    return true;
  }
  if (len != 3) return false;
  colour = 0;
  for (long i = 0; i < 3; ++i) {
    const int h = HexDigit(token[i]);
    if (h < 0) return false;
    // Multiplying by 17 doubles the hex digit, so "fd8" becomes 0xFFDD88.
    colour = colour << 8 | uint32_t(h * 17);
  }
  return true;
}

}  // namespace Implicit
