#include "runtime/identifier.h"

namespace {

constexpr wchar_t ReservedName = 0xE003;  // a name character of its own
constexpr wchar_t Pi = 0x03C0;
constexpr wchar_t StoreArrow = 0x25B6;

bool IsAsciiLetter(wchar_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool CanStart(wchar_t c) { return IsAsciiLetter(c) || c == '%' || c == 0x60 || (c >= 0x80 && c != StoreArrow); }

// Characters from 0x80 up belong to a name, except the operators that end one.
bool CanContinue(wchar_t c) {
  if (IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_') return true;
  if (c < 0x80) return false;
  switch (c) {
    case 0x00B2:  // superscript two
    case 0x2212:  // minus sign
    case 0x221A:  // square root
    case 0x2260:  // not equal
    case 0x2264:  // less or equal
    case 0x2265:  // greater or equal
    case 0xE004:
    case StoreArrow:
      return false;
    default:
      return true;
  }
}

}  // namespace

long FindEndOfValidIdentifier(const wchar_t *text, wchar_t) {
  if (text == nullptr) return 0;
  if (text[0] == ReservedName) return 1;
  if (text[0] == Pi && text[1] < 0x80) return 1;
  if (!CanStart(text[0])) return 0;
  long n = 1;
  while (CanContinue(text[n])) ++n;
  return n;
}
