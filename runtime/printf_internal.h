// Shared parts of the formatted printing: the parsed conversion and the per-conversion buffer.
#pragma once

#include <cstdarg>
#include <cstddef>

#include "runtime/printf.h"

namespace fmtprint {

// One parsed conversion.
struct TConversion {
  bool left = false, plus = false, blank = false, alternate = false, bang = false, zeroPad = false;
  long width = 0;
  long precision = -1;  // -1: none given
  bool wide = false;    // "l" or "ll": 64-bit integers
  char letter = 0;
};

// The scratch buffer of one conversion: 70 bytes in place, or a malloc buffer when a conversion
// needs more; freed at the end of the conversion.
class TScratch {
 public:
  static constexpr size_t InPlace = 70;
  ~TScratch();
  // A buffer of at least size bytes; null (and the accumulator's failure flag set) when it cannot
  // be allocated.
  char *Get(size_t size, StrAccum *accum);

 private:
  char local_[InPlace];
  char *heap_ = nullptr;
};

// Appends text of the given length justified to the conversion's width with spaces.
void AppendJustified(StrAccum *accum, const TConversion &conv, const char *text, long length);

// The floating-point conversions f F e E g G; false when formatting must stop.
bool FormatFloat(StrAccum *accum, const TConversion &conv, double value);
// The hexadecimal floating-point conversions a A.
void FormatHexFloat(StrAccum *accum, const TConversion &conv, double value);

}  // namespace fmtprint
