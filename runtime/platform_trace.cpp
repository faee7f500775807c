/*
 * Formats trace text into a fixed stack buffer and hands it to a Qt logging category as one line.
 * The entry points test the switch first, so a disabled trace costs no formatting or allocation.
 */
#include "runtime/platform_trace.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QString>
#include <cstdlib>
#include <cstring>

namespace {

// Debug messages of the category are off unless the toolkit's logging rules turn them on
// (QT_LOGGING_RULES="zq.trace.debug=true"), or SetTraceEnabled does.
QLoggingCategory& TraceLog() {
  static QLoggingCategory category("zq.trace", QtInfoMsg);
  return category;
}

void WriteLine(const wchar_t* line) {
  QString text = QString::fromWCharArray(line);
  // The log adds its own line end.
  while (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  // noquote keeps the text from being wrapped in quotation marks and escaped.
  qCDebug(TraceLog).noquote() << text;
}

void WriteTrace(const wchar_t* format, va_list args) {
  wchar_t line[kTraceSize];
  line[0] = 0;
  Limitedwsprintf(line, kTraceSize, format, args);
  WriteLine(line);
}

}  // namespace

bool TraceEnabled() { return TraceLog().isDebugEnabled(); }

void SetTraceEnabled(bool on) { TraceLog().setEnabled(QtDebugMsg, on); }

void TraceText(const wchar_t* text) {
  if (text && TraceEnabled()) WriteLine(text);
}

void mytraceArguments(const wchar_t* format, ...) {
  if (!format || !TraceEnabled()) return;
  va_list args;
  va_start(args, format);
  WriteTrace(format, args);
  va_end(args);
}

void mytraceNarrowArguments(const char* format, ...) {
  if (!format || !TraceEnabled()) return;
  size_t length = std::strlen(format);
  wchar_t* wide = static_cast<wchar_t*>(std::malloc((length + 1) * sizeof(wchar_t)));
  if (!wide) return;
  // Runs to length inclusive to copy the terminator. The cast keeps bytes above 0x7F positive:
  // 0xE9 becomes U+00E9, not a negative value.
  for (size_t i = 0; i <= length; ++i) wide[i] = static_cast<unsigned char>(format[i]);
  va_list args;
  va_start(args, format);
  WriteTrace(wide, args);
  va_end(args);
  // The widened format is needed only while WriteTrace runs, since the line is already logged when
  // it returns.
  std::free(wide);
}
