// Helpers of the CAS bridge tests.
#pragma once

#include <string>

#include "decimal/convert.h"
#include "decimal/realtext.h"
#include "objects/language/scanreal.h"
#include "runtime/calc_services.h"

// Publishes the number modes of a separator mode (0-10) while it lives.
class ScopedSeparatorMode {
 public:
  explicit ScopedSeparatorMode(int mode) : saved_(CalcServices) {
    if (saved_ != nullptr) services_ = *saved_;
    modes_ = {modes::DecSeparators[mode], modes::ArgSeparators[mode], nullptr, 0, 11, 0};
    services_.numberModes = &modes_;
    CalcServices = &services_;
  }
  ~ScopedSeparatorMode() { CalcServices = saved_; }
  ScopedSeparatorMode(const ScopedSeparatorMode &) = delete;
  ScopedSeparatorMode &operator=(const ScopedSeparatorMode &) = delete;

 private:
  TCalcServices *saved_;
  TCalcServices services_{};
  TNumberModes modes_{};
};

// A real from its plain spelling ("-1.5E-7"), read by the calculator's own literal scanner.
inline zqreal ParseReal(const char *text) {
  std::wstring wide(text, text + std::char_traits<char>::length(text));
  for (wchar_t &c : wide)
    if (c == L'-') c = PrintMinusSign;
  zqreal x{};
  ScanRealLiteral(wide.c_str(), &x, nullptr, true, nullptr);
  return x;
}

// The plain text of a real, for comparisons.
inline std::wstring RealText(const zqreal &x) {
  wchar_t buffer[600];
  fZQToStringBasic(&x, buffer);
  return buffer;
}
