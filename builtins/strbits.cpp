// Bitwise combination of strings character by character.
#include "builtins/strbits.h"

namespace {

// Picks the operator inside Combine, so that the three public functions share one type check, one
// length rule and one loop.
enum class BitOp { And, Or, Xor };

// Gives 0 past the end of a string: OR and XOR then keep the longer string's characters, while AND
// turns them into 0 characters.
wchar_t CharAt(const TZQObj *s, long i) { return i < long(s->length) ? s->String()->Text()[i] : wchar_t(0); }

TZQObj *Combine(const TZQObj **strings, long count, BitOp op) {
  long longest = 0;
  for (long k = 0; k < count; ++k) {
    if (strings[k]->Kind() != ZQObjString) return TZQObj::NewError(ERBadArguementType);
    if (long(strings[k]->length) > longest) longest = long(strings[k]->length);
  }
  // The type check above has already run, so a single argument that is not a string still ends in
  // an error.
  if (count == 1) return const_cast<TZQObj *>(strings[0]);
  TZQObj *result = TZQObj::NewString(longest);
  if (result->IsError() || longest == 0) return result;
  wchar_t *out = result->String()->Text();
  for (long i = 0; i < longest; ++i) {
    uint32_t c = uint32_t(CharAt(strings[0], i));
    // Folds the other strings into the first one's character: 'a' XOR 'b' is 0x61 ^ 0x62 = 3.
    for (long k = 1; k < count; ++k) {
      const uint32_t d = uint32_t(CharAt(strings[k], i));
      switch (op) {
        case BitOp::And:
          c &= d;
          break;
        case BitOp::Or:
          c |= d;
          break;
        case BitOp::Xor:
          c ^= d;
          break;
      }
    }
    out[i] = wchar_t(c);
  }
  return result;
}

}  // namespace

TZQObj *StringBitAnd(const TZQObj **strings, long count) { return Combine(strings, count, BitOp::And); }

TZQObj *StringBitOr(const TZQObj **strings, long count) { return Combine(strings, count, BitOp::Or); }

TZQObj *StringBitXor(const TZQObj **strings, long count) { return Combine(strings, count, BitOp::Xor); }
