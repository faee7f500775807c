// CAS parsing with the error's position, and numeric approximation, for the calculator's parser.
#include "cas/parse_link.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "cas/bridge.h"
#include "runtime/textconv.h"

namespace {

// Characters (code points) in the first bytes of UTF-8 text.
long Characters(const char *text, long bytes) {
  long n = 0;
  for (long i = 0; i < bytes && text[i] != 0; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++n;
  return n;
}

// The start of the 1-based line in the text; null when the text has fewer lines (the lexer places
// an error at the end of the input on the line after the last one).
const char *LineStart(const char *text, long line) {
  const char *p = text;
  for (long l = 1; l < line; ++l) {
    const char *newline = strchr(p, '\n');
    if (newline == nullptr) return nullptr;
    p = newline + 1;
  }
  return p;
}

// The bytes of the character at p: its first byte and the continuation bytes after it.
long Utf8SequenceLength(const char *p) {
  long n = 1;
  while (p[n] != 0 && (static_cast<unsigned char>(p[n]) & 0xC0) == 0x80) ++n;
  return n;
}

// The characters of a line of the text that stand before the first `rewritten` characters of the
// same line once UnitsForEngine has written its imaginary units as the engine's (longer) unit: so
// that an error after a unit is placed where the user typed it.
long SourceColumn(const char *line, long rewritten) {
  long source = 0;
  bool inString = false;
  bool escaped = false;  // the character after a backslash in a string
  for (const char *p = line; rewritten > 0 && *p != 0 && *p != '\n'; ++source) {
    const long bytes = Utf8SequenceLength(p);
    long written = 1;
    if (inString) {
      inString = escaped || *p != '"';
      escaped = !escaped && *p == '\\';
    } else if (*p == '"') {
      inString = true;
    } else if (bytes > 1) {
      // What this character and the next become, less the next.
      const long next = p[bytes] != 0 ? Utf8SequenceLength(p + bytes) : 0;
      const std::string piece = zqcas::UnitsForEngine(std::string_view(p, size_t(bytes + next)));
      written = Characters(piece.c_str(), long(piece.size())) - (next > 0 ? 1 : 0);
    }
    rewritten -= written;
    p += bytes;
  }
  return source;
}

void AppendUtf8(std::string &out, wchar_t c) {
  char bytes[4];
  out.append(bytes, size_t(Utf8EncodeChar(uint32_t(c), bytes)));
}

}  // namespace

bool CasParseAt(const char *utf8, TCasValue *out, long *line, long *column, long *tokenLength) {
  giac::gen &result = *new (out) giac::gen(0);
  *line = 1;
  *column = 0;
  *tokenLength = -1;
  try {
    giac::context *ctx = zqcas::CalculatorContext();
    // Numbers beyond a double's range are read as long floats; the imaginary unit as the engine's.
    const std::string wide = zqcas::WideRangeLiterals(utf8);
    const std::string text = zqcas::UnitsForEngine(wide);
    size_t deep = 0;
    if (!EngineTextNestingWithin(text, &deep)) {
      // At the first bracket too deep, on its line.
      const size_t newline = text.rfind('\n', deep);
      const size_t lineStart = newline == std::string::npos ? 0 : newline + 1;
      *line = 1 + long(std::count(text.begin(), text.begin() + long(lineStart), '\n'));
      *column =
          SourceColumn(LineStart(wide.c_str(), *line), Characters(text.c_str() + lineStart, long(deep - lineStart))) +
          1;
      *tokenLength = 1;
      return false;
    }
    bool ok = false;
    const giac::gen parsed = ParseEngineText(text, ctx, &ok);
    if (ok) {
      result = parsed;
      return true;
    }
    const int errorLine = giac::first_error_line(ctx);
    *line = errorLine;
    // The lexer counts the column in bytes; the calculator places errors in characters. A line
    // past the text has no characters to count: the lexer's column stands.
    const char *lineText = LineStart(text.c_str(), errorLine);
    const long lexerColumn = giac::lexer_column_number(ctx);
    *column = lineText != nullptr ? SourceColumn(LineStart(wide.c_str(), errorLine), Characters(lineText, lexerColumn))
                                  : lexerColumn;
    const std::string token = giac::error_token_name(ctx);
    if (token != "end of input") *tokenLength = Characters(token.c_str(), long(token.size()));
  } catch (...) {
  }
  result = giac::gen(0);
  return false;
}

bool CasApproximateNumber(const TCasValue *value, double *out) {
  try {
    const giac::gen d = giac::evalf_double(zqcas::AsGen(value), 1, zqcas::CalculatorContext());
    if (d.type != giac::_DOUBLE_) return false;
    *out = d._DOUBLE_val;
    return true;
  } catch (...) {
    return false;
  }
}

const wchar_t *CasParseWide(TCasParseFunction parse, const wchar_t *text, TCasValue *out, long maxLength) {
  if (text == nullptr) return nullptr;
  long n = 0;
  while (n < maxLength && text[n] != 0) ++n;
  std::string utf8;
  for (long i = 0; i < n; ++i) {
    const wchar_t c = text[i];
    if (c == L'\u1D07')
      utf8 += 'e';
    else if (c == L'\u2212')
      utf8 += '-';
    else
      AppendUtf8(utf8, c);
  }
  TCasValue parsed = {};
  long line = 0, column = 0, tokenLength = -1;
  if (parse(utf8.c_str(), &parsed, &line, &column, &tokenLength)) {
    CasValueRelease(out);
    *out = parsed;
    return nullptr;
  }
  // The start of the error's line; a line beyond the text's lines stands at the text's end.
  long start = 0;
  for (long l = 1; l < line && start < n; ++l) {
    while (start < n && text[start] != L'\n') ++start;
    if (start < n) ++start;
  }
  // Back from the lexer's column over the offending token, to the character before it.
  long c = column;
  if (tokenLength >= 0) c -= tokenLength + 1;
  const long at = start + (c > 0 ? c : 0) + 1;
  return text + (at < n ? at : n);
}
