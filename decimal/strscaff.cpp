// The string scaffold: appending texts and integers.
#include "decimal/strscaff.h"

#include <cstring>

#include "decimal/strscaff_standin.h"
#include "runtime/wstring2.h"

namespace {

// Appends text, single characters and decimal integers to a bounded wide buffer, dropping what
// does not fit. Integers are turned into digits in a local buffer and then take the same path as
// text. Each append moves the write position forward by as much as it lowers the remaining count,
// so their sum stays the whole capacity; Quoted relies on this when it rebuilds the buffer from
// its start.
constexpr wchar_t Ellipsis = 0x2026;
constexpr wchar_t Quote = L'"';
const wchar_t TwoQuotes[] = {Quote, Quote, 0};
const wchar_t QuotedEllipsis[] = {Quote, Ellipsis, Quote, 0};

// The decimal digits of a magnitude, "-" first when negative, into a buffer of 22.
const wchar_t *Digits(unsigned long long magnitude, bool negative, wchar_t *buffer) {
  // Filled from the end backwards: 20 digits at most, a sign and the terminator need 22
  // characters. The result points into the buffer, so it lives no longer than that.
  wchar_t *p = buffer + 21;
  *p = 0;
  // The body runs once even for 0, which gives "0" and not an empty text.
  do {
    *--p = static_cast<wchar_t>(L'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  if (negative) *--p = L'-';
  return p;
}

long Length(const wchar_t *text) { return wcslen2(text, LONG_MAX); }

}  // namespace

void CStrScaff_NC::Append(wchar_t character) const {
  if (remaining > 0) {
    *position++ = character;
    --remaining;
  }
  *position = 0;
}

void CStrScaff_NC::Paste(const wchar_t *text) const { Paste(text, LONG_MAX); }

void CStrScaff_NC::Paste(const wchar_t *text, long n) const {
  if (!text) return;
  for (; n > 0 && remaining > 0 && *text; --n, --remaining) *position++ = *text++;
  *position = 0;
}

void CStrScaff_NC::Paste(unsigned int value) const { Paste(static_cast<unsigned long long>(value)); }

void CStrScaff_NC::Paste(int value) const { Paste(static_cast<long long>(value)); }

void CStrScaff_NC::Paste(unsigned long long value) const {
  wchar_t buffer[22];
  Paste(Digits(value, false, buffer));
}

void CStrScaff_NC::Paste(long long value) const {
  wchar_t buffer[22];
  const bool negative = value < 0;
  // Negating as unsigned also works for the lowest value, whose magnitude 9223372036854775808 does
  // not fit a long long.
  const unsigned long long magnitude =
      negative ? 0 - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  Paste(Digits(magnitude, negative, buffer));
}

void CStrScaff_NC::Paste(const TPix &point) const {
  Paste(point.x);
  Paste(L",");
  Paste(point.y);
}

void CStrScaff_NC::EllipPaste(const wchar_t *text, long n) const {
  if (!text) return;
  const long room = n < remaining ? n : remaining;
  if (room <= 0) {
    *position = 0;
    return;
  }
  // The character at room is read only when no terminator came before it. With room 3, "abc" goes
  // in whole and "abcd" becomes "ab" and the ellipsis.
  if (wcslen2Max(text, room) < room || text[room] == 0) return Paste(text, room);
  Paste(text, room - 1);
  Append(Ellipsis);
}

const wchar_t *CStrScaff_NC::Quoted(const wchar_t *text) const {
  if (!text || !*text) return TwoQuotes;
  const long all = static_cast<long>(position - start) + remaining;
  if (all < 3) return QuotedEllipsis;
  const long length = Length(text);
  const bool cut = length > all - 2;
  // A cut text gives up three places, for two quotes and the ellipsis: with capacity 5, "abcdef"
  // keeps "ab".
  const long kept = cut ? all - 3 : length;
  // The text may be the buffer's own, so it moves into place before the opening quote is written.
  memmove(start + 1, text, static_cast<size_t>(kept) * sizeof(wchar_t));
  start[0] = Quote;
  wchar_t *p = start + 1 + kept;
  if (cut) *p++ = Ellipsis;
  *p++ = Quote;
  *p = 0;
  position = p;
  remaining = all - static_cast<long>(p - start);
  return start;
}

CTempBuffStrScaff::CTempBuffStrScaff() : CStrScaff_NC{CalcScratchCapacity, CalcScratchBuffer(), CalcScratchBuffer()} {
  start[0] = 0;
}
