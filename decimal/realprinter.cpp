// Reals in bounded formatted printing, with the standard print settings.
#include "decimal/realprinter.h"

#include "decimal/convert.h"
#include "decimal/realtext.h"
#include "runtime/limitedwsprintf.h"

static_assert(DisplayTextCapacity <= RealPrinterCapacity, "a display text fits the printer's room");

namespace {

void PrintReal(const zqreal &value, wchar_t *text, long capacity) {
  const CZQPrintData settings;
  RealToDisplayText(&value, text, capacity, &settings);
}

void PrintRealArgument(va_list *args, wchar_t *text, long capacity) {
  PrintReal(va_arg(*args, zqreal), text, capacity);
}

// Cut to the first four significant digits, not rounded.
void PrintDouble(double d, wchar_t *text, long capacity) {
  zqreal value;
  fDoubleToZQ(d, &value);
  if (zqIsFinite(&value)) value.mant &= 0x0FFFF00000000000ULL;
  PrintReal(value, text, capacity);
}

constexpr TRealPrinter DecimalRealPrinter = {PrintRealArgument, PrintDouble};

}  // namespace

void InstallRealPrinter() { RealPrinter = &DecimalRealPrinter; }
