/*
 * Describes the ten formula groups to the persistence system and runs the operations on them. The
 * type records nest: the home holds an array of groups, and each group wraps a base record of
 * flags, brush and formula. Texts are printed on demand and kept per group, in either edit or
 * display form, until the number format changes.
 */
#include "apps/framework/formula_home.h"

#include <cstddef>
#include <cstdlib>

namespace {

// Added to the count of the final member in each record below.
constexpr uint32_t Last = PersistCountLast;
constexpr unsigned GroupId = 317, GroupBaseId = 318;

// The group's stored part: flags, brush and formula, the same bytes as TFormulaGroup.
const TPersistedType<3, 2> GroupBaseType = {
    {GroupBaseId, sizeof(TFormulaGroup), 0, 0, nullptr, L"TFormulaGroupBase_k", nullptr, nullptr, 3, 2},
    {PersistMember(PersistKey(PersistU32, PersistInline, 1, offsetof(TFormulaGroup, flags)), 1, L"flags"),
     PersistMember(PersistKey(PersistStruct, PersistInline, 2, offsetof(TFormulaGroup, brush), BrushTypeId), 1,
                   L"brushes"),
     PersistMember(PersistKey(PersistStruct, PersistInline, 3, offsetof(TFormulaGroup, formula), FormulaTypeId),
                   1 | Last, L"formulas")},
    {BrushPersistedType, FormulaPersistedType}};

// The single member sits at offset 0 and the sizes are equal, so this wrapper adds a level of
// nesting but no bytes.
const TPersistedType<1, 1> GroupType = {
    {GroupId, sizeof(TFormulaGroup), 0, 0, nullptr, L"TFormulaGroup_k", nullptr, nullptr, 1, 1},
    {PersistMember(PersistKey(PersistStruct, PersistInline, 1, 0, GroupBaseId), 1 | Last, L"base")},
    {&GroupBaseType}};

// Only the group array is listed, which keeps the format and the display mask out of storage.
const TPersistedType<1, 1> HomeType = {
    {FormulaHomeTypeId, sizeof(TFormulaHome), 0, 0, nullptr, L"TFormulaHome_k", nullptr, nullptr, 1, 1},
    {PersistMember(PersistKey(PersistStruct, PersistInline, 1, offsetof(TFormulaHome, group), GroupId),
                   TFormulaHome::Groups | Last, L"group")},
    {&GroupType}};

}  // namespace

const TPersistedTypeBase *const FormulaHomePersistedType = &HomeType;

// The returned text belongs to the formula and lasts only until a reprint or a format change frees
// it.
const wchar_t *TFormulaHome::FormulaText(long a, long b, bool edit) {
  if (a < 0 || a >= Groups || b != 0) return nullptr;
  const uint32_t now = CurrentNumberFormatting();
  // All groups are dropped together, because one format value covers all their texts.
  if (now != format) {
    for (TFormulaGroup &g : group) {
      free(g.formula.text);
      g.formula.text = nullptr;
    }
    format = now;
    displayMask = 0;
  }
  const uint32_t bit = uint32_t(1) << (a + b);
  // For group 3 the bit is 8. A display request on a clear mask does not match, so the text is
  // reprinted and the bit set; a later edit request wants 0, reprints and clears it.
  const uint32_t wanted = edit ? 0 : bit;
  TFormula &f = group[a].formula;
  f.Obj();
  if (f.text != nullptr && (displayMask & bit) == wanted) return f.text;
  f.ReprintText(edit);
  displayMask = (displayMask & ~bit) | wanted;
  return f.text;
}

long TFormulaHome::FirstEmptyFormula() const {
  for (long i = 0; i < Groups; ++i)
    if (group[i].formula.obj.f == nullptr) return i;
  return -1;
}

void TFormulaHome::PackUnpack(XferBytewise &x, const TFormulaHome &) {
  // When writing, this is the mask that goes out; when reading, Word replaces it, and the flags
  // change only if the transfer has not failed.
  uint32_t checked = CheckedMask();
  x.Word(&checked);
  if (x.mode == XferBytewise::Read && !x.Failed())
    for (long i = 0; i < Groups; ++i) group[i].flags = (group[i].flags & ~FormulaChecked) | (checked >> i & 1);
  for (TFormulaGroup &g : group) {
    x.ShuffleBlock(4, &g.brush);
    // The formulas themselves come as blocks of their own; the slot keeps only whether it mirrors
    // its defaults, and the defaults of this form hold no texts.
    uint8_t same = 0;
    x.ShuffleBlock(1, &same);
    if (x.mode == XferBytewise::Read) g.formula.DropText();
  }
}

void TFormulaHome::ReapDefaults() {
  // The leading colons reach the free function; without them the name would find this member,
  // which takes no arguments.
  for (TFormulaGroup &g : group) ::ReapDefaults(g.flags, 1, &g.formula);
}

void TFormulaHome::FreeFormulas() {
  for (TFormulaGroup &g : group) g.formula.Clear();
}

uint32_t TFormulaHome::CheckedMask() const {
  uint32_t mask = 0;
  // Relies on FormulaChecked being bit 0: with groups 0 and 3 checked the mask is 1 + 8 = 9.
  for (long i = 0; i < Groups; ++i) mask |= (group[i].flags & FormulaChecked) << i;
  return mask;
}
