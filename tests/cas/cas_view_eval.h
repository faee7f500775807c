// A CAS entry evaluated as the CAS view evaluates it: the view's parser, its evaluation and the
// text it shows, with the minus sign U+2212 written as '-'.
#pragma once

#include <climits>
#include <string>

#include "cas/cas.h"
#include "cas/parse_link.h"
#include "tests/support/cas_values.h"

inline std::string CasViewResult(const char *entry) {
  const std::string text(entry);
  const std::wstring wide(text.begin(), text.end());
  CasVal parsed, result;
  if (CasParseWide(CasParseAt, wide.c_str(), parsed.Out(), LONG_MAX) != nullptr) return "syntax error";
  CasEvaluateValue(parsed.Get(), result.Out());
  char *message = nullptr;
  if (CasIsError(result.Get(), &message)) {
    std::string error = "error: " + std::string(message != nullptr ? message : "");
    free(message);
    return error;
  }
  // The view shows its history with its own print settings.
  const CCasPrintScope printing(CasPrintCasView);
  std::string shown = CalcText(result);
  for (size_t at; (at = shown.find("\u2212")) != std::string::npos;) shown.replace(at, 3, "-");
  return shown;
}
