// The text of a unit factor list, such as "m", "(m^3)", "(m/s²)" or "((kg*m²)/s²)".
#include "objects/units/unit.h"

namespace {

// Counts the characters of a text and writes them into a buffer of capacity characters, the last
// one kept for the terminator. Without a buffer it only counts.
class TUnitTextWriter {
 public:
  TUnitTextWriter(wchar_t *out, long capacity) : out_(out), capacity_(capacity) {}

  void Put(wchar_t c) {
    if (out_ != nullptr && length_ < capacity_ - 1) out_[length_] = c;
    ++length_;
  }
  void Put(const wchar_t *text) {
    while (*text != 0) Put(*text++);
  }
  long Length() const { return length_; }

 private:
  wchar_t *out_;
  long capacity_;
  long length_ = 0;
};

bool IsValidFactor(const signed char *factor) {
  return factor[0] >= UnitNoPrefix && factor[0] < UnitModifiersCount && uint8_t(factor[1]) < UnitDefsCount;
}

// A factor: its prefix, the unit's name and the magnitude of its power ("²" for 2, none for 1).
void PutFactor(TUnitTextWriter &w, const signed char *factor) {
  if (factor[0] != UnitNoPrefix) w.Put(UnitModifiers[factor[0]]);
  w.Put(UnitDefs[uint8_t(factor[1])].name);
  const int power = factor[2] < 0 ? -factor[2] : factor[2];
  if (power == 1) return;
  if (power == 2) {
    w.Put(L'\u00B2');
    return;
  }
  w.Put(L'^');
  if (power >= 100) w.Put(wchar_t(L'0' + power / 100));
  if (power >= 10) w.Put(wchar_t(L'0' + power / 10 % 10));
  w.Put(wchar_t(L'0' + power % 10));
}

// The factors of one sign (positive or negative powers), separated by "*".
void PutFactors(TUnitTextWriter &w, const signed char *factors, long count, bool negative) {
  bool first = true;
  for (long i = 0; i < count; ++i) {
    const signed char *factor = factors + 3 * i;
    if (factor[2] == 0 || (factor[2] < 0) != negative) continue;
    if (!first) w.Put(L'*');
    PutFactor(w, factor);
    first = false;
  }
}

// Writes the text without its terminator; false when a factor names no prefix or row.
bool WriteUnitText(const signed char *factors, long length, TUnitTextWriter &w) {
  const long count = factors != nullptr && length > 0 ? length / 3 : 0;
  long positive = 0, negative = 0;
  const signed char *single = nullptr;
  for (long i = 0; i < count; ++i) {
    const signed char *factor = factors + 3 * i;
    if (!IsValidFactor(factor)) return false;
    if (factor[2] > 0) ++positive;
    if (factor[2] < 0) ++negative;
    if (factor[2] != 0) single = factor;
  }
  if (positive + negative == 0) return true;
  const bool bare = positive + negative == 1 && single[2] == 1;
  if (!bare) w.Put(L'(');
  if (positive > 0) {
    const bool group = positive >= 2 && negative > 0;
    if (group) w.Put(L'(');
    PutFactors(w, factors, count, false);
    if (group) w.Put(L')');
  } else {
    w.Put(L'1');
  }
  if (negative > 0) {
    w.Put(L'/');
    if (negative >= 2) w.Put(L'(');
    PutFactors(w, factors, count, true);
    if (negative >= 2) w.Put(L')');
  }
  if (!bare) w.Put(L')');
  return true;
}

}  // namespace

long UnitTextSize(const signed char *factors, long length) {
  TUnitTextWriter w(nullptr, 0);
  if (!WriteUnitText(factors, length, w)) return 0;
  return w.Length() + 1;
}

wchar_t *UnitText(const signed char *factors, long length, wchar_t *out, long capacity) {
  const long size = UnitTextSize(factors, length);
  if (out == nullptr || size == 0 || size > capacity) return nullptr;
  TUnitTextWriter w(out, capacity);
  WriteUnitText(factors, length, w);
  out[w.Length()] = 0;
  return out + w.Length();
}
