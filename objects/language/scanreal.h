// Reads a decimal real written in calculator text.
#pragma once

#include "decimal/realtext.h"
#include "decimal/zqreal.h"

// Reads the decimal real at the start of text into result. The settings give the decimal mark,
// the exponent mark (besides "E" and "e") and the minus sign; null settings mean the standard ones.
// Accepts "+Inf", "Inf", "-Inf", "NaN" and degrees-minutes-seconds input (12°30′15.5″, which gets
// the degree display mark). end, when not null, receives the first character not consumed; with
// wholeText a character left after the number is ERSyntax. Codes: 0, or 19 (exponent), 20 (second
// decimal mark), 21 (no digits), 22 (malformed degrees or text left over); on every error the
// result is not-a-number.
Errors ScanRealLiteral(const wchar_t *text, zqreal *result, const wchar_t **end, bool wholeText,
                       const CZQPrintData *printSettings);
