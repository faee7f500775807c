// CAS parsing with the error's position, and numeric approximation, for the calculator's parser.
#include "cas/parse_link.h"

#include <cstring>
#include <new>

#include "cas/bridge.h"

namespace {

// Characters (not bytes) of UTF-8 text.
long CharacterCount(const std::string &utf8) {
  long n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

bool CasParseAt(const char *utf8, TCasValue *out, long *line, long *column, long *tokenLength) {
  giac::gen &result = *new (out) giac::gen(0);
  *line = 1;
  *column = 0;
  *tokenLength = -1;
  try {
    giac::context *ctx = zqcas::CalculatorContext();
    giac::gen parsed(std::string(utf8), ctx);
    const int errorLine = giac::first_error_line(ctx);
    giac::currently_scanned(ctx) = "";
    if (errorLine <= 0) {
      result = parsed;
      return true;
    }
    *line = errorLine;
    *column = giac::lexer_column_number(ctx);
    const std::string token = giac::error_token_name(ctx);
    if (token != "end of input") *tokenLength = CharacterCount(token);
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
