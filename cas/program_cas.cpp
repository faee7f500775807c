// The engine reports a syntax error by its line, the lexer's column in bytes of UTF-8 and the
// offending token; the calculator places errors in characters, so the column is counted again in
// characters over the line's text.
#include "cas/program_cas.h"

#include <cstring>
#include <new>
#include <string>

#include "cas/bridge.h"
#include "cas/log_eval.h"

namespace {

// Characters (code points) in the first bytes of UTF-8 text.
long Characters(const char *text, long bytes) {
  long n = 0;
  for (long i = 0; i < bytes && text[i] != 0; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++n;
  return n;
}

// The start of the 1-based line in the text; the text's end when it has fewer lines.
const char *LineStart(const char *text, long line) {
  const char *p = text;
  for (long l = 1; l < line; ++l) {
    const char *newline = strchr(p, '\n');
    if (newline == nullptr) return p + strlen(p);
    p = newline + 1;
  }
  return p;
}

bool IsErrorValue(const giac::gen &g) { return g.type == giac::_STRNG && g.subtype == -1; }

}  // namespace

bool CasParseWithPlace(const char *utf8, TCasValue *out, long *line, long *column, long *tokenLength) {
  giac::gen *result = new (out) giac::gen(0);
  try {
    giac::context *ctx = zqcas::CalculatorContext();
    bool ok;
    const giac::gen parsed = ParseEngineText(utf8, ctx, &ok);
    if (ok) {
      *result = parsed;
      return true;
    }
    *line = giac::first_error_line(ctx);
    const std::string token = giac::error_token_name(ctx);
    *tokenLength = token == "end of input" ? -1 : Characters(token.c_str(), long(token.size()));
    const char *start = LineStart(utf8, *line);
    *column = Characters(start, giac::lexer_column_number(ctx));
    return false;
  } catch (...) {
    *line = 1;
    *column = 0;
    *tokenLength = -1;
    return false;
  }
}

bool CasApproximateDouble(const TCasValue *value, double *out) {
  try {
    giac::context *ctx = zqcas::CalculatorContext();
    const giac::gen g = giac::evalf(zqcas::AsGen(value), 1, ctx);
    if (g.type != giac::_DOUBLE_) return false;
    *out = g._DOUBLE_val;
    return true;
  } catch (...) {
    return false;
  }
}

bool CasEvaluateSection(const TZQObj *section) {
  if (section == nullptr || section->Kind() != ZQObjGen) return false;
  try {
    giac::context *ctx = zqcas::CalculatorContext();
    giac::gen value;
    if (!zqcas::ZQObjTogen(section, false, value)) return false;
    return !IsErrorValue(giac::log_protecteval(value, 1, ctx));
  } catch (...) {
    return false;
  }
}
