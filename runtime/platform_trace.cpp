#include "runtime/platform_trace.h"

#include <QDebug>
#include <QString>
#include <cstdlib>
#include <cstring>

namespace {

void WriteTrace(const wchar_t* format, va_list args) {
  wchar_t line[kTraceSize];
  line[0] = 0;
  Limitedwsprintf(line, kTraceSize, format, args);
  qDebug().noquote() << QString::fromWCharArray(line);
}

}  // namespace

void mytraceArguments(const wchar_t* format, ...) {
  if (!format) return;
  va_list args;
  va_start(args, format);
  WriteTrace(format, args);
  va_end(args);
}

void mytraceNarrowArguments(const char* format, ...) {
  if (!format) return;
  size_t length = std::strlen(format);
  wchar_t* wide = static_cast<wchar_t*>(std::malloc((length + 1) * sizeof(wchar_t)));
  if (!wide) return;
  for (size_t i = 0; i <= length; ++i) wide[i] = static_cast<unsigned char>(format[i]);
  va_list args;
  va_start(args, format);
  WriteTrace(wide, args);
  va_end(args);
  std::free(wide);
}
