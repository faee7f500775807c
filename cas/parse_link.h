// CAS text parsed for the calculator's command line and dialog fields: where a syntax error lies,
// and the number a parsed value stands for.
#pragma once

#include "cas/value/casvalue.h"

// Parses UTF-8 text in the calculator's CAS context into *out (which must hold nothing). True on
// success; else the 1-based line of the error, the lexer's column in characters (just past the
// offending token) and the token's length in characters, -1 when the error is the end of the text.
bool CasParseAt(const char *utf8, TCasValue *out, long *line, long *column, long *tokenLength);
// The value's numeric approximation: true and the double when it is a real number.
bool CasApproximateNumber(const TCasValue *value, double *out);

// A parser of UTF-8 text with the error's place, shaped as CasParseAt.
using TCasParseFunction = bool (*)(const char *utf8, TCasValue *out, long *line, long *column, long *tokenLength);
// Parses at most maxLength characters of text with parse, the exponent mark U+1D07 read as "e" and
// the minus sign U+2212 as "-". Null on success (*out replaced); else the position of the error in
// text (*out unchanged), never beyond the text's end.
const wchar_t *CasParseWide(TCasParseFunction parse, const wchar_t *text, TCasValue *out, long maxLength);
