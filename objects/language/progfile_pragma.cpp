// Pragma lines: the separators and the integer defaults for the rest of the file.
#include "objects/language/progfile_internal.h"
#include "objects/language/statement_internal.h"

namespace {

constexpr wchar_t UnicodeMinus = 0x2212;
constexpr long MinWordSize = -63;
constexpr long MaxWordSize = 64;

// After "separator(": up to three characters, a ")" ending the list early.
Errors ParseSeparators(TParseData *pd) {
  wchar_t *targets[] = {&pd->decimalSeparator, &pd->argumentSeparator, &pd->statementSeparator};
  for (wchar_t *target : targets) {
    const wchar_t c = *pd->pos;
    if (c == L')') break;
    if (c == 0) return ERSyntax;
    *target = c;
    ++pd->pos;
  }
  if (*pd->pos != L')') return ERSyntax;
  ++pd->pos;
  return ERNone;
}

// After "integer(": a base letter and an optional size, or ")" to keep the base.
Errors ParseInteger(TParseData *pd) {
  const wchar_t c = *pd->pos | 0x20;
  const wchar_t *letters = L"bodh";
  for (long base = 0; base < 4; ++base) {
    if (c != letters[base]) continue;
    ++pd->pos;
    pd->integerBase = uint8_t(base);
    bool negative = false;
    if (*pd->pos == L'-' || *pd->pos == UnicodeMinus) {
      negative = true;
      ++pd->pos;
    }
    long size = 0;
    long digits = 0;
    for (; digits < 3 && *pd->pos >= L'0' && *pd->pos <= L'9'; ++digits, ++pd->pos)
      size = size * 10 + (*pd->pos - L'0');
    if (negative) size = -size;
    if (digits > 0) {
      if (size < MinWordSize || size > MaxWordSize) return ERSyntax;
      pd->integerWordSize = int8_t(size);
    }
    break;
  }
  if (*pd->pos != L')') return ERSyntax;
  ++pd->pos;
  return ERNone;
}

}  // namespace

Errors ParseProgramPragma(TParseData *pd) {
  SkipBlanksAndComments(pd);
  if (!(ParseStartsWith(pd->pos, L"mode", false) == 4 && pd->pos[4] == L'(')) return ERSyntax;
  pd->pos += 5;
  for (;;) {
    SkipBlanks(pd);
    if (*pd->pos == L')') {
      ++pd->pos;
      return ERNone;
    }
    Errors e;
    if (ParseStartsWith(pd->pos, L"separator(", false) == 10) {
      pd->pos += 10;
      e = ParseSeparators(pd);
    } else if (ParseStartsWith(pd->pos, L"integer(", false) == 8) {
      pd->pos += 8;
      e = ParseInteger(pd);
    } else {
      return ERSyntax;
    }
    if (e != ERNone) return e;
  }
}
