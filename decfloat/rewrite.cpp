// Whole texts for the engine and back: numbers in calculator syntax become engine floats, the
// engine's floats become decimal text.
#include <cstring>

#include "decfloat/decfloat.h"
#include "decfloat/utf8.h"

namespace zqcas {

namespace {

constexpr char32_t MinusSign = 0x2212;
// The calculator's imaginary unit, a character of its own font, and what the engine reads for it
// in every mode ("i" alone would read as a parameter named i inside a function).
constexpr char32_t ImaginaryUnit = 0xE003;
constexpr char EngineImaginaryUnit[] = "%i";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a character continues a name, so that a digit after it is part of that name.
bool IsNameChar(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'_' ||
         (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x370 && c <= 0x3FF);
}

// Copies a string literal that starts at p (a quote); returns the position after it.
const char *CopyString(const char *p, const char *end, std::string &out) {
  const char *q = p + 1;
  while (q < end && *q != '"') q += (*q == '\\' && q + 1 < end) ? 2 : 1;
  if (q < end) ++q;
  out.append(p, q);
  return q;
}

// An engine float of a finite real: "d.ddde<exponent>"; with at least minDigits digits, which
// makes the engine read it as a long float.
void AppendEngineFloat(const zqreal &x, std::string &out, int minDigits = 1) {
  if (zqIsNeg(&x)) out += '-';
  char digits[LongFloatDigits + 1];
  int n = 0;
  for (int i = 14; i >= 0; --i) digits[n++] = char('0' + ((x.mant >> (4 * i)) & 0xF));
  while (n > 1 && digits[n - 1] == '0') --n;
  while (n < minDigits) digits[n++] = '0';
  out += digits[0];
  out += '.';
  if (n > 1) out.append(digits + 1, size_t(n - 1));
  out += 'e';
  out += std::to_string(zqIsZero(&x) ? 0 : x.exp);
}

// Whether the number text uses syntax that only the calculator reads.
bool UsesCalculatorSyntax(const char *from, const char *to, char32_t decimalMark) {
  for (const char *p = from; p < to;) {
    int bytes;
    const char32_t c = DecodeAt(p, &bytes);
    if (c == PrintExponentMark || c == DegreeSign || (c == decimalMark && c != U'.')) return true;
    p += bytes;
  }
  return false;
}

// The length of the engine's number token at p: digits, a point and digits, an exponent.
size_t EngineNumberLength(const char *p, const char *end, bool *isFloat) {
  const char *q = p;
  while (q < end && IsDigit(*q)) ++q;
  *isFloat = false;
  if (q < end && *q == '.') {
    *isFloat = true;
    ++q;
    while (q < end && IsDigit(*q)) ++q;
  }
  if (q < end && (*q == 'e' || *q == 'E')) {
    const char *r = q + 1;
    if (r < end && (*r == '+' || *r == '-')) ++r;
    if (r < end && IsDigit(*r)) {
      *isFloat = true;
      q = r;
      while (q < end && IsDigit(*q)) ++q;
    }
  }
  return size_t(q - p);
}

// The value of an engine number token (digits, a point, digits, an exponent with an optional
// sign), unrounded; false when it is none.
bool EngineTokenValue(const char *p, size_t n, zqreal *x) {
  std::string token;
  for (size_t i = 0; i < n; ++i)
    if (!(p[i] == '+' && i > 0 && (p[i - 1] == 'e' || p[i - 1] == 'E'))) token += p[i];
  CCalcPrintData settings(true);
  settings.decimalMark = L'.';
  settings.exponentMark = L'e';
  return parse_bcd_string(token.c_str(), x, nullptr, true, settings) == ERNone;
}

// Whether a finite real lies beyond the decimal exponents that a double holds with 12 digits.
bool BeyondDoubles(const zqreal &x) {
  return zqIsFinite(&x) && !zqIsZero(&x) && (x.exp > DoubleExponentLimit || x.exp < -DoubleExponentLimit);
}

// Whether a minus sign after this character is a sign rather than a subtraction.
bool SignPosition(char previous) { return previous == 0 || strchr("([{,=<>+-*/^;:", previous); }

}  // namespace

std::string UnitsForEngine(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  const char *p = utf8.data();
  const char *const end = p + utf8.size();
  while (p < end) {
    if (*p == '"') {
      p = CopyString(p, end, out);
      continue;
    }
    int bytes;
    const char32_t c = DecodeAt(p, &bytes);
    p += bytes;
    if (c != ImaginaryUnit) {
      out.append(p - bytes, size_t(bytes));
      continue;
    }
    out += EngineImaginaryUnit;
    // The unit is a name of one character: a name, a number or a unit right after it is a factor
    // of its own, not the rest of the unit's name.
    if (p < end) {
      const char32_t next = DecodeAt(p, &bytes);
      if (IsNameChar(next) || next == ImaginaryUnit) out += '*';
    }
  }
  return out;
}

std::string TextForEngine(std::string_view utf8) {
  const std::string text = UnitsForEngine(utf8);  // the scanner needs a terminated text
  const CCalcPrintData settings = ScanSettings();
  std::string out;
  out.reserve(text.size());
  const char *p = text.c_str();
  const char *const end = p + text.size();
  bool afterName = false;
  while (p < end) {
    if (*p == '"') {
      p = CopyString(p, end, out);
      afterName = false;
      continue;
    }
    int bytes;
    const char32_t c = DecodeAt(p, &bytes);
    if (c == MinusSign) {
      out += '-';
      p += bytes;
      afterName = false;
      continue;
    }
    if (!afterName && IsDigit(*p)) {
      zqreal value;
      const char *stop = p;
      if (parse_bcd_string(p, &value, &stop, false, settings) == ERNone &&
          UsesCalculatorSyntax(p, stop, char32_t(settings.decimalMark))) {
        AppendEngineFloat(value, out);
        p = stop;
        continue;
      }
      while (p < end && IsDigit(*p)) out += *p++;
      afterName = true;  // what follows the digits belongs to them
      continue;
    }
    out.append(p, size_t(bytes));
    p += bytes;
    afterName = IsNameChar(c);
  }
  return out;
}

std::string TextFromEngine(std::string_view utf8, const TCasPrintSettings &settings) {
  std::string out;
  out.reserve(utf8.size());
  const char *p = utf8.data();
  const char *const end = p + utf8.size();
  bool afterName = false;
  char previous = 0;  // the last character written that is not a blank
  while (p < end) {
    if (*p == '"') {
      p = CopyString(p, end, out);
      afterName = false;
      previous = '"';
      continue;
    }
    if (!afterName && IsDigit(*p)) {
      bool isFloat;
      const size_t n = EngineNumberLength(p, end, &isFloat);
      zqreal value;
      if (isFloat && EngineTokenValue(p, n, &value)) {
        // A float after a sign minus carries the sign itself, written as the calculator writes it.
        if (previous == '-' && !out.empty() && out.back() == '-') {
          const std::string before = out.substr(0, out.size() - 1);
          size_t k = before.find_last_not_of(' ');
          if (SignPosition(k == std::string::npos ? 0 : before[k])) {
            out.pop_back();
            fichs2(&value, &value);
          }
        }
        fNorm_L(ERNone, &value);
        out += print_FLOAT_(fUnExpand(&value), settings);
      } else {
        out.append(p, n);
      }
      p += n;
      previous = '0';
      afterName = true;
      continue;
    }
    int bytes;
    const char32_t c = DecodeAt(p, &bytes);
    out.append(p, size_t(bytes));
    p += bytes;
    afterName = IsNameChar(c) || c == U'.';
    if (c != U' ') previous = c < 0x80 ? char(c) : 'a';
  }
  return out;
}

std::string WideRangeLiterals(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  const char *p = utf8.data();
  const char *const end = p + utf8.size();
  bool afterName = false;
  while (p < end) {
    if (*p == '"') {
      p = CopyString(p, end, out);
      afterName = false;
      continue;
    }
    if (!afterName && IsDigit(*p)) {
      bool isFloat;
      const size_t n = EngineNumberLength(p, end, &isFloat);
      zqreal value;
      if (isFloat && EngineTokenValue(p, n, &value) && (fNorm(ERNone, &value), BeyondDoubles(value)))
        AppendEngineFloat(value, out, LongFloatDigits);
      else
        out.append(p, n);
      p += n;
      afterName = true;
      continue;
    }
    int bytes;
    const char32_t c = DecodeAt(p, &bytes);
    out.append(p, size_t(bytes));
    p += bytes;
    afterName = IsNameChar(c) || c == U'.';
  }
  return out;
}

}  // namespace zqcas
