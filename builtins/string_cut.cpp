// INSTRING, LEFT, RIGHT, MID, ROTATE, LOWER and UPPER: searching, cutting, rotating and case
// mapping of strings.
#include <cwchar>

#include "builtins/graphics.h"
#include "builtins/strcmd.h"
#include "runtime/casefold.h"
#include "runtime/wstring_search.h"

namespace {

bool IsString(const TZQObj *o) { return o->Kind() == ZQObjString; }
long Length(const TZQObj *s) { return long(s->String()->length); }

// A new string of length characters of s from from (0-based).
TZQObj *Part(const TZQObj *s, long from, long length) { return TZQObj::NewString(s->String()->Text() + from, length); }

// A count or position: integral and not negative.
bool Count(const TZQObj *o, long *out) {
  // Read at full width and then capped at one more than the longest string, so that a huge count
  // cannot wrap when narrowed to long and still compares as too long.
  unsigned long long v;
  if (!o->GetInteger(&v, false)) return false;
  *out = v > (unsigned long long)ZQObjMaxStringLength ? ZQObjMaxStringLength + 1 : long(v);
  return true;
}

TZQObj *Cut(const TZQObj **args, bool right) {
  long k;
  if (!IsString(args[0]) || !Count(args[1], &k)) return TZQObj::NewError(ERBadArguementType);
  const long length = Length(args[0]);
  // A count of 0 means the whole string, as does one beyond the end. With "abcde" and 2, LEFT
  // takes 2 characters from offset 0 ("ab") and RIGHT 2 from offset 3 ("de").
  if (k == 0 || k > length) k = length;
  return Part(args[0], right ? length - k : 0, k);
}

// LOWER and UPPER.
TZQObj *MapCase(const TZQObj *s, wchar_t *(*map)(wchar_t *)) {
  if (!IsString(s)) return TZQObj::NewError(ERBadArguementType);
  if (Length(s) == 0) return const_cast<TZQObj *>(s);
  // The mapping writes in place, so it must work on a new string and not on the caller's argument.
  TZQObj *r = Part(s, 0, Length(s));
  if (!r->IsError()) map(r->String()->Text());
  return r;
}

}  // namespace

TZQObj *CallINSTRING(const TZQVarFuncDef *, const TZQObj **args, long) {
  if (!IsString(args[0]) || !IsString(args[1])) return TZQObj::NewError(ERBadArguementType);
  const wchar_t *text = args[0]->String()->Text();
  const wchar_t *hit = wcsstr2(text, args[1]->String()->Text());
  // Positions count from 1, which leaves 0 free for "not found": "nan" in "banana" gives 3.
  return TZQObj::NewReal(hit != nullptr ? long(hit - text) + 1 : 0L);
}

TZQObj *CallLEFT(const TZQVarFuncDef *, const TZQObj **args, long) { return Cut(args, false); }

TZQObj *CallRIGHT(const TZQVarFuncDef *, const TZQObj **args, long) { return Cut(args, true); }

TZQObj *CallMID(const TZQVarFuncDef *, const TZQObj **args, long n) {
  long start;
  // Without a third argument this stands for "up to the end", because the count is clipped to the
  // remaining length below.
  long count = ZQObjMaxStringLength;
  if (!IsString(args[0]) || !Count(args[1], &start) || start < 1 || (n == 3 && !Count(args[2], &count))) {
    return TZQObj::NewError(ERBadArguementType);
  }
  const long length = Length(args[0]);
  // Must come before the clamping: with length 0, start would become 0 and the offset start - 1
  // negative.
  if (length == 0) return const_cast<TZQObj *>(args[0]);
  // A start past the end moves back to the last character, so MID("abc", 9) gives "c".
  // MID("abcdef", 3, 2) reads 2 characters from offset 2: "cd".
  if (start > length) start = length;
  if (count > length - start + 1) count = length - start + 1;
  return Part(args[0], start - 1, count);
}

TZQObj *CallROTATE(const TZQVarFuncDef *, const TZQObj **args, long n) {
  // Whatever is not a string goes to the graphics form with its own argument count, so the test
  // for two arguments applies to strings only.
  if (!IsString(args[0])) return RotateGraphic(args, n);
  if (n != 2) return TZQObj::NewError(ERInvalidInput);
  long long k;
  if (!args[1]->GetInteger(&k, false)) return TZQObj::NewError(ERBadArguementType);
  const long length = Length(args[0]);
  const long long magnitude = k < 0 ? -k : k;
  // A shift of the whole length or more is not reduced modulo the length; the string comes back
  // unchanged. This also covers the empty string.
  if (k == 0 || magnitude >= length) return const_cast<TZQObj *>(args[0]);
  // Left by k: the first k characters move to the end; right by |k|: left by length - |k|.
  const long shift = k > 0 ? long(k) : length - long(magnitude);
  TZQObj *r = TZQObj::NewString(length);
  if (r->IsError()) return r;
  const wchar_t *text = args[0]->String()->Text();
  wchar_t *out = r->String()->Text();
  // The tail goes first, then the first shift characters. "abcde" by 2 gives "cdeab"; by -1 the
  // shift is 4 and the result "eabcd".
  wmemcpy(out, text + shift, size_t(length - shift));
  wmemcpy(out + (length - shift), text, size_t(shift));
  return r;
}

TZQObj *CallLOWER(const TZQVarFuncDef *, const TZQObj **args, long) { return MapCase(args[0], wcstolower); }

TZQObj *CallUPPER(const TZQVarFuncDef *, const TZQObj **args, long) { return MapCase(args[0], wcstoupper); }
