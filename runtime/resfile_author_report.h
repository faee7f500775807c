// The authoring side's reports: a formatted line handed to the caller's report function, if any.
#pragma once

#include "runtime/limitedwsprintf.h"

namespace resfile_author {

constexpr long kReportSize = 256;

template <typename... A>
void Report(void (*report)(const wchar_t *), const wchar_t *format, A... args) {
  if (!report) return;
  wchar_t text[kReportSize];
  Limitedwsprintf(text, kReportSize, format, args...);
  report(text);
}

}  // namespace resfile_author
