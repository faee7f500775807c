// Bounded formatted printing into wide strings.
//
// Conversions (no flags, widths or precisions):
//   %%        a percent sign
//   %c        one character (the low 32 bits of the argument; above U+FFFF a surrogate pair)
//   %d %u %x  a signed or unsigned decimal, or lower-case hexadecimal without leading zeros
//   %nx       n from 1 to 8: the low 4n bits in hexadecimal without leading zeros ("0" for zero)
//   %0nx      exactly n hexadecimal digits of the low 4n bits; "%0x" prints "0"
//             (in both forms any character from "x" up may stand in place of the "x")
//   %s        a wide string; null prints nothing
//   %f        a double, cut to its first four significant digits, as the calculator shows numbers
//   %h        a zqreal, passed by value, as the calculator shows numbers
//   %D        a pointer and a count: the bytes as upper-case hexadecimal pairs, nothing between
//   %b %bN    a pointer and a count of N-byte little-endian elements (N 1, 2, 4 or 8; 1 when no
//             digit follows), each as 2N upper-case hexadecimal digits and a space
// %D and %b print NULL for a null pointer and write only whole pairs or elements. Anything else
// after a "%" prints the "%" and goes on with the next character as ordinary text.
//
// The text never passes the buffer: size is its capacity in characters including the terminator
// (nothing is written when size <= 0), and the text is cut where the room runs out. Numbers use
// the fixed standard print settings: decimal point, exponent mark U+1D07, minus sign U+2212.
//
// Reals are printed by the decimal library, which sits above this layer and publishes its printer
// in RealPrinter. While none is published, %f prints four significant digits in the C library's
// form and the text ends at a %h, whose argument cannot be taken without knowing its type.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <type_traits>

// Characters of the text of one real, terminator included.
inline constexpr long RealPrinterCapacity = 64;

// How %h and %f print; published by the decimal library.
struct TRealPrinter {
  // Takes the next argument, a zqreal passed by value, from args and writes its display text into
  // text (capacity characters, terminator included).
  void (*printRealArgument)(va_list *args, wchar_t *text, long capacity);
  // The display text of a double from its first four significant digits (cut, not rounded).
  void (*printDouble)(double value, wchar_t *text, long capacity);
};

extern const TRealPrinter *RealPrinter;

// Formats into buffer and returns buffer. The arguments must be passed as the variadic forms
// below pass them: integers as 64-bit values, reals as double, zqreal by value, pointers. With a
// null buffer nothing is written and the result is the would-be end of the text counted from
// address 0, at most size - 1 characters.
wchar_t *Limitedwsprintf(wchar_t *buffer, long size, const wchar_t *format, va_list args);

// The C-variadic entry points behind the templates below; each argument must already be one of
// the types that LimitedwsprintfArgument produces.
wchar_t *LimitedwsprintfArguments(wchar_t *buffer, long size, const wchar_t *format, ...);
wchar_t *NewLimitedwsprintfArguments(const wchar_t *format, ...);

// How an argument travels to the formatter: every integer (characters, booleans and enumerations
// included) as a 64-bit value with its own sign, floating-point values as double, null as a null
// pointer, anything else (pointers, zqreal) as it is.
template <typename T>
auto LimitedwsprintfArgument(T value) {
  if constexpr (std::is_same_v<T, std::nullptr_t>) {
    return static_cast<const void *>(nullptr);
  } else if constexpr (std::is_enum_v<T>) {
    return LimitedwsprintfArgument(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    return static_cast<long long>(value);
  } else if constexpr (std::is_integral_v<T>) {
    return static_cast<unsigned long long>(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    return static_cast<double>(value);
  } else {
    return value;
  }
}

// Formats into buffer; returns buffer.
template <typename... A>
wchar_t *Limitedwsprintf(wchar_t *buffer, long size, const wchar_t *format, A... args) {
  return LimitedwsprintfArguments(buffer, size, format, LimitedwsprintfArgument(args)...);
}

// A new malloc string holding exactly the formatted text; null when allocation fails.
template <typename... A>
wchar_t *NewLimitedwsprintf(const wchar_t *format, A... args) {
  return NewLimitedwsprintfArguments(format, LimitedwsprintfArgument(args)...);
}
