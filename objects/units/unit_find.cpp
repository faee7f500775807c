// Unit names: the row of a typed unit symbol.
#include "objects/core/name_index.h"
#include "objects/units/unit.h"

namespace {

// The characters a unit symbol is made of.
bool IsUnitNameChar(wchar_t c) {
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'2' || c == L'\u00B0' || c == L'\u00C5';
}

// Whether name is exactly the n characters at run.
bool NameIs(const wchar_t *name, const wchar_t *run, long n) {
  for (long i = 0; i < n; ++i) {
    if (name[i] != run[i]) return false;
  }
  return name[n] == 0;
}

}  // namespace

long FindUnit(const wchar_t **text) {
  if (text == nullptr || *text == nullptr) return -1;
  const wchar_t *run = *text;
  long n = 0;
  while (IsUnitNameChar(run[n])) ++n;
  if (n == 0) return -1;
  static const TNameIndex<UnitDefsCount> index(false, [](long i) { return UnitDefs[i].name; });
  const long row = index.Find(run, n, [&](long i) {
    return (UnitDefs[i].unitFlags & UnitFlagCompound) == 0 && NameIs(UnitDefs[i].name, run, n);
  });
  if (row >= 0) *text = run + n;
  return row;
}

long stringsStartsBy(const wchar_t *text, const wchar_t *word, long n) {
  if (text == nullptr || word == nullptr || n < 0) return 0;
  for (long i = 0; i < n; ++i) {
    if (word[i] == 0 || text[i] != word[i]) return 0;
  }
  return word[n] == 0 ? n : 0;
}
