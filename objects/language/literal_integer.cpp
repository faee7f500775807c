// "#" integer literals: #[-]digits[:[-]size][b|o|d|h].
#include "objects/language/literal.h"

namespace {

constexpr wchar_t MinusSign = 0x2212;
constexpr long MaxWordSize = 64;

bool IsRunDigit(wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F'); }

long DigitValue(wchar_t c) { return c <= L'9' ? c - L'0' : c - L'A' + 10; }

// The base code of a base letter (0 when none), and its radix.
long BaseCodeOf(wchar_t c) {
  switch (c) {
    case L'b':
      return ZQBaseBinary;
    case L'o':
      return ZQBaseOctal;
    case L'd':
      return ZQBaseDecimal;
    case L'h':
      return ZQBaseHex;
    default:
      return ZQBaseDefault;
  }
}

constexpr unsigned RadixOfDefault[] = {2, 8, 10, 16};
constexpr unsigned RadixOfCode[] = {0, 2, 8, 10, 16};

// Reads ":[-]digits"; 22 when the size is outside 1..64 (signed: 1..63).
Errors ReadWordSize(TParseData *pd, long *size) {
  bool isSigned = false;
  if (*pd->pos == L'-' || *pd->pos == MinusSign) {
    isSigned = true;
    ++pd->pos;
  }
  long n = 0;
  bool any = false;
  for (; *pd->pos >= L'0' && *pd->pos <= L'9'; ++pd->pos) {
    any = true;
    if (n <= MaxWordSize) n = n * 10 + (*pd->pos - L'0');
  }
  if (!any || n < 1 || n > (isSigned ? MaxWordSize - 1 : MaxWordSize)) return ERSyntax;
  *size = isSigned ? -n : n;
  return ERNone;
}

}  // namespace

Errors ParseBasedInteger(TParseData *pd) {
  ++pd->pos;
  SkipBlanks(pd);
  bool negative = false;
  if (*pd->pos == L'-' || *pd->pos == MinusSign) {
    negative = true;
    ++pd->pos;
  }
  const wchar_t *run = pd->pos;
  while (IsRunDigit(*pd->pos)) ++pd->pos;
  const wchar_t *runEnd = pd->pos;
  long size = pd->integerWordSize;
  if (*pd->pos == L':') {
    ++pd->pos;
    Errors e = ReadWordSize(pd, &size);
    if (e != ERNone) return e;
  }
  const long baseCode = BaseCodeOf(*pd->pos);
  if (baseCode != ZQBaseDefault) ++pd->pos;
  const unsigned radix = baseCode != ZQBaseDefault ? RadixOfCode[baseCode] : RadixOfDefault[pd->integerBase & 3];
  if (run == runEnd) return ERSyntax;
  uint64_t value = 0;
  for (const wchar_t *p = run; p < runEnd; ++p) {
    const long d = DigitValue(*p);
    if (d >= long(radix)) return ERSyntax;
    value = value * radix + uint64_t(d);
  }
  if (negative) value = ~value + 1;
  if (size == 0) size = negative ? -(MaxWordSize - 1) : MaxWordSize;
  // Reduce to the word: clear the bits above the size; a negative value in a signed word is
  // sign-extended from the word's top bit, so that "#-0" is zero and "#-129:-8" wraps to 127.
  const long bits = size < 0 ? -size : size;
  if (bits < MaxWordSize) {
    const uint64_t mask = (uint64_t(1) << bits) - 1;
    value &= mask;
    if (size < 0 && negative && (value >> (bits - 1)) != 0) value |= ~mask;
  }
  return pd->PushObject(TZQObj::NewInt((long long)value, size, baseCode));
}
