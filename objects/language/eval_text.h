// Text evaluated as an entry: parsed, then evaluated in a fresh environment.
#pragma once

struct TZQObj;

// Parses the text and evaluates it; a parse error is returned as it is.
TZQObj *EvalText(const wchar_t *text);
