// Debug trace lines, written to the host's debug log. Every diagnostic of the program goes through
// this one switch, which is off by default: a start prints nothing unless it is turned on.
#pragma once

#include "runtime/limitedwsprintf.h"

// The switch: the toolkit's logging category "zq.trace" at debug level, which the logging rules
// (QT_LOGGING_RULES="zq.trace.debug=true") or SetTraceEnabled turn on.
bool TraceEnabled();
void SetTraceEnabled(bool on);

// Room of one trace line in characters, the terminator included; longer texts are cut.
constexpr long kTraceSize = 999;

// The C-variadic entry points behind mytrace; the arguments travel as Limitedwsprintf takes them.
void mytraceArguments(const wchar_t* format, ...);
void mytraceNarrowArguments(const char* format, ...);

// Writes a text already formatted as one line to the debug log, when the switch is on.
void TraceText(const wchar_t* text);

// Formats as Limitedwsprintf does and writes the text as one line to the debug log, when the switch
// is on; a trailing line end is the line's own.
template <typename... A>
void mytrace(const wchar_t* format, A... args) {
  mytraceArguments(format, LimitedwsprintfArgument(args)...);
}

// The same for a narrow format, each of whose bytes stands for one character.
template <typename... A>
void mytrace(const char* format, A... args) {
  mytraceNarrowArguments(format, LimitedwsprintfArgument(args)...);
}
