// String literals and quoted expressions.
#include "objects/core/buildins.h"
#include "objects/language/literal.h"

Errors ParseString(TParseData *pd) {
  const wchar_t *text = ++pd->pos;
  long n = 0;
  wchar_t c;
  // Two double quotes in a row stand for one; a lone one closes the string.
  while (!(pd->pos[0] == L'"' && pd->pos[1] != L'"')) {
    if (!ReadEscapedChar(pd->pos, &c)) return ERSyntax;
    ++n;
  }
  ++pd->pos;
  return pd->PushObject(TZQObj::NewString(text, n, true));
}

Errors ParseQuoted(TParseData *pd) {
  const wchar_t quote = *pd->pos++;
  Errors e = ParseExpression(pd);
  if (e > ERInexact) return e;
  SkipBlanks(pd);
  if (*pd->pos != quote) return ERSyntax;
  ++pd->pos;
  const long row = quote == L'\'' ? BuildInsQuote : BuildInsBackQuote;
  return ParseReduce(pd, &BuildIns[row], 1);
}
