// The entry points of the formatted printing.
#include <cmath>
#include <cstdlib>

#include "runtime/printf.h"

namespace {

// Wraps the formatter in the usual printf shapes. The variants that return a new string start in a
// small stack buffer and let the accumulator grow; the others write into the caller's buffer with
// growth switched off and cut what does not fit. Each variadic function only opens the argument
// list and hands it to its va_list twin.
constexpr unsigned long LocalSize = 70;
constexpr int GrowLimit = 1000000000;
constexpr unsigned long SprintfSize = 0x7FFF;

// Formats into a new malloc string; null on failure. The count goes to *count.
char *FormatToHeap(const char *format, va_list args, int *count) {
  char local[LocalSize];
  StrAccum accum;
  firStrAccumInit(&accum, local, LocalSize, GrowLimit);
  firVXPrintf(&accum, format, args);
  char *text = firStrAccumFinish(&accum);
  *count = accum.count;
  // A scratch allocation can fail while the text is still intact, so a finished string may exist
  // here and must be freed.
  if (accum.mallocFailed || accum.tooBig) {
    if (text && text != local) free(text);
    return nullptr;
  }
  return text;
}

}  // namespace

bool firIsNaN(double value) { return std::isnan(value); }

char *firvmprintf(const char *format, va_list args) {
  int count;
  return FormatToHeap(format, args, &count);
}

char *firmprintf(const char *format, ...) {
  va_list args;
  va_start(args, format);
  char *text = firvmprintf(format, args);
  va_end(args);
  return text;
}

int firvasprintf(char **out, const char *format, va_list args) {
  int count;
  char *text = FormatToHeap(format, args, &count);
  // The count is returned even when formatting failed, so a caller tells failure by the null in
  // *out.
  if (out)
    *out = text;
  else
    free(text);
  return count;
}

int firasprintf(char **out, const char *format, ...) {
  va_list args;
  va_start(args, format);
  const int count = firvasprintf(out, format, args);
  va_end(args);
  return count;
}

// Returns the length of the whole output, not of the part stored: size 4 and "hello" store "hel"
// and return 5. Size 0 leaves the buffer untouched.
int firvsnprintf(char *buffer, unsigned long size, const char *format, va_list args) {
  if (size == 0) return 0;
  StrAccum accum;
  firStrAccumInit(&accum, buffer, size, 0);
  accum.growable = 0;
  firVXPrintf(&accum, format, args);
  firStrAccumFinish(&accum);
  return accum.count;
}

int firsnprintf(char *buffer, unsigned long size, const char *format, ...) {
  va_list args;
  va_start(args, format);
  const int count = firvsnprintf(buffer, size, format, args);
  va_end(args);
  return count;
}

// The buffer must have room for the text and its terminator; output is cut at 32766 characters.
int firvsprintf(char *buffer, const char *format, va_list args) {
  return firvsnprintf(buffer, SprintfSize, format, args);
}

int firsprintf(char *buffer, const char *format, ...) {
  va_list args;
  va_start(args, format);
  const int count = firvsprintf(buffer, format, args);
  va_end(args);
  return count;
}
