// Unit suffixes: "_" and one factor with its power, or several factors in parentheses.
#include "objects/language/literal.h"
#include "objects/units/unit.h"

namespace {

constexpr long MaxGroups = 16;
constexpr long MaxFactorBytes = 256;
constexpr wchar_t MinusSign = 0x2212;
constexpr wchar_t PowerMinusOne = 0xE004;
constexpr wchar_t Squared = 0x00B2;

struct TUnitGroup {
  bool flipped;      // opened in a flipped position
  long firstFactor;  // byte offset of its first factor
};

// Collects the suffix as three bytes per factor: prefix, unit and signed power. An open group
// remembers where its factors begin, so its own power can be applied to them when it closes.
struct TUnitReader {
  TParseData *pd;
  signed char factors[MaxFactorBytes];
  long bytes = 0;
  TUnitGroup groups[MaxGroups];
  long depth = 0;

  // A power after a factor or a group: "^" [(] [-] one or two digits [)], U+E004 or "²".
  Errors ReadPower(long *power) {
    const wchar_t *&p = pd->pos;
    *power = 1;
    if (*p == PowerMinusOne || *p == Squared) {
      *power = *p == Squared ? 2 : -1;
      ++p;
      return ERNone;
    }
    if (*p != L'^') return ERNone;
    ++p;
    const bool paren = *p == L'(';
    if (paren) ++p;
    const bool negative = *p == L'-' || *p == MinusSign;
    if (negative) ++p;
    long n = 0;
    long digits = 0;
    // Digits past the second are counted but not added, so a long run cannot overflow n and is
    // refused below.
    for (; *p >= L'0' && *p <= L'9'; ++p, ++digits)
      if (digits < 2) n = n * 10 + (*p - L'0');
    if (digits == 0 || digits > 2) return ERSyntax;
    if (paren) {
      if (*p != L')') return ERSyntax;
      ++p;
    }
    *power = negative ? -n : n;
    return ERNone;
  }

  // A unit name, looked up whole and then after a prefix letter.
  Errors ReadFactor(bool flipped) {
    // The lookup works on a copy, so the parse position stays put when no unit matches.
    const wchar_t *q = pd->pos;
    long prefix = UnitNoPrefix;
    long unit = FindUnit(&q);
    if (unit < 0) {
      prefix = FindUnitModifier(&q);
      if (prefix >= 0) unit = FindUnit(&q);
      if (unit < 0) return ERSyntax;
    }
    pd->pos = q;
    long power;
    Errors e = ReadPower(&power);
    if (e != ERNone) return e;
    // There is room for 85 factors (255 bytes); one more is a syntax error.
    if (bytes + 3 > MaxFactorBytes) return ERSyntax;
    factors[bytes] = static_cast<signed char>(prefix);
    factors[bytes + 1] = static_cast<signed char>(unit);
    factors[bytes + 2] = static_cast<signed char>(flipped ? -power : power);
    bytes += 3;
    return ERNone;
  }

  // ")" with its power: multiplies the powers of the group's factors.
  Errors CloseGroup() {
    ++pd->pos;
    const TUnitGroup g = groups[--depth];
    long power;
    Errors e = ReadPower(&power);
    if (e != ERNone) return e;
    // In "(a/(b*c)^2)" the inner group was opened flipped: b and c are stored with power 1, and
    // closing multiplies both by -2. Enclosing groups multiply them again when they close.
    if (g.flipped) power = -power;
    for (long i = g.firstFactor; i < bytes; i += 3) {
      const long p = factors[i + 2] * power;
      // Powers must still fit a signed byte: 99 squared by its group would be 198 and is refused.
      if (p < -127 || p > 127) return ERSyntax;
      factors[i + 2] = static_cast<signed char>(p);
    }
    return ERNone;
  }

  Errors Read() {
    bool flip = false;
    for (;;) {
      SkipBlanks(pd);
      if (pd->pos[0] == L'1' && pd->pos[1] == L'/') {
        // Toggling lets a second "1/" cancel the first.
        flip = !flip;
        pd->pos += 2;
        continue;
      }
      if (*pd->pos == L'(') {
        if (depth == MaxGroups) return ERSyntax;
        groups[depth++] = {flip, bytes};
        // The group now carries the flip, so its first factor must not be inverted as well.
        flip = false;
        ++pd->pos;
        continue;
      }
      Errors e = ReadFactor(flip);
      if (e != ERNone) return e;
      flip = false;
      for (;;) {
        // Outside parentheses one factor ends the suffix: after "_a/b" the position is left at
        // "/b" for the caller.
        if (depth == 0) return ERNone;
        SkipBlanks(pd);
        const wchar_t c = *pd->pos;
        if (c == L')') {
          e = CloseGroup();
          if (e != ERNone) return e;
          continue;
        }
        if (c != L'*' && c != L'/') return ERSyntax;
        // A slash affects only the next factor or group: "(a/b*c)" gives the powers 1, -1 and 1.
        flip = c == L'/';
        ++pd->pos;
        break;
      }
    }
  }
};

}  // namespace

Errors ParseUnitSuffix(TParseData *pd, TZQObj *value) {
  const wchar_t *text = ++pd->pos;
  TUnitReader reader;
  reader.pd = pd;
  Errors e = reader.Read();
  if (e != ERNone) {
    // The value is consumed on failure too, so the caller must not use it afterwards.
    value->Delete();
    if (pd->tolerant && reader.depth > 0) SkipToMatchingClose(pd, L'(', L')');
    return e;
  }
  return pd->PushObject(TZQObj::NewUnit(text, long(pd->pos - text), reader.factors, reader.bytes, value));
}
