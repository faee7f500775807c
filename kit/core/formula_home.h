// The formula home of a graphing app: its groups of formulas (one formula each in Function, Polar
// and Sequence; X and Y in Parametric; more in the Statistics apps), each with its checked flag,
// its colours and an optional extra of the app's own; the cache of the formulas' texts in the
// current number format, and the operations the apps share on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <type_traits>

#include "kit/formula/brush.h"
#include "kit/formula/formula.h"
#include "kit/core/xfer.h"
#include "objects/persist/persist.h"

// The extra of a group that has none. An extra of an app is a trivially copyable struct with a
// static persisted_type (its struct record) and a TypeId, stored as the group's member "extra".
struct TNoGroupExtra {};

// A group of F formulas and B brushes; the one-formula, one-brush group names them brush and
// formula, the others brushes[] and formulas[]. Brush(c) and Formula(b) reach both.
template <long F, long B, class TExtra>
struct TFormulaGroupT {
  static_assert(F >= 1 && B >= 1, "a group holds at least one formula and one brush");
  uint32_t flags;  // FormulaChecked, FormulaReaped
  TBrush brushes[B];
  TFormula formulas[F];
  [[no_unique_address]] TExtra extra;

  TBrush &Brush(long c) { return brushes[c]; }
  const TBrush &Brush(long c) const { return brushes[c]; }
  TFormula &Formula(long b) { return formulas[b]; }
  const TFormula &Formula(long b) const { return formulas[b]; }
  static constexpr size_t BrushesAt() { return offsetof(TFormulaGroupT, brushes); }
  static constexpr size_t FormulasAt() { return offsetof(TFormulaGroupT, formulas); }
};

template <class TExtra>
struct TFormulaGroupT<1, 1, TExtra> {
  uint32_t flags;  // FormulaChecked, FormulaReaped
  TBrush brush;
  TFormula formula;
  [[no_unique_address]] TExtra extra;

  TBrush &Brush(long) { return brush; }
  const TBrush &Brush(long) const { return brush; }
  TFormula &Formula(long) { return formula; }
  const TFormula &Formula(long) const { return formula; }
  static constexpr size_t BrushesAt() { return offsetof(TFormulaGroupT, brush); }
  static constexpr size_t FormulasAt() { return offsetof(TFormulaGroupT, formula); }

  // Where the raw image of an older block holds the check word and the brush.
  static constexpr uint64_t RawCheckAt = 132, RawBrushAt = 140;
  // The older packed form of the group: a word whose bit 0 checks the group (a clear bit leaves
  // the check as it was; 0 when counting or writing), the brush word, then the formula against
  // the default group's. Raw, the two words come from the image at RawCheckAt and RawBrushAt.
  void PackUnpack(XferBytewise &x, const TFormulaGroupT &defaults, const unsigned char *image = nullptr,
                  uint64_t imageSize = 0) {
    uint32_t check = 0;
    if (x.mode == XferBytewise::kRaw) {
      if (RawAt(image, imageSize, RawCheckAt, &check, 4) && (check & 1) != 0) flags |= FormulaChecked;
      RawAt(image, imageSize, RawBrushAt, &brush, 4);
    } else {
      if (Xfer::Word(x, &check) && x.mode == XferBytewise::kRead && (check & 1) != 0) flags |= FormulaChecked;
      x.ShuffleBlock(4, &brush);
    }
    TFormula::PackUnpack(x, 1, &formula, &defaults.formula);
  }
};

template <long F, long G, long B = 1, class TExtra = TNoGroupExtra>
struct TFormulaHomeT {
  static constexpr long Formulas = F;
  static constexpr long Groups = G;
  static constexpr long Brushes = B;
  static constexpr bool HasExtra = !std::is_empty_v<TExtra>;
  using TGroup = TFormulaGroupT<F, B, TExtra>;
  using TGroupExtra = TExtra;
  static_assert(G >= 1 && G * F <= 32, "one bit of the display-form mask per formula");
  static_assert(std::is_trivially_copyable_v<TExtra>, "a group's extra is plain bytes");

  uint32_t format;       // the number format the cached texts were made in (not stored)
  uint32_t displayMask;  // bit a*F+b: the cached text of group a's formula b is the display form (not stored)
  TGroup group[G];

  // The text of group a's formula b in the edit or display form, cached until the number format
  // changes; null without a formula or for a place outside the home.
  const wchar_t *FormulaText(long a, long b, bool edit) {
    if (a < 0 || a >= G || b < 0 || b >= F) return nullptr;
    const uint32_t now = CurrentNumberFormatting();
    if (now != format) {
      for (TGroup &g : group)
        for (long i = 0; i < F; ++i) {
          free(g.Formula(i).text);
          g.Formula(i).text = nullptr;
        }
      format = now;
      displayMask = 0;
    }
    const uint32_t bit = uint32_t(1) << (a * F + b);
    const uint32_t wanted = edit ? 0 : bit;
    TFormula &f = group[a].Formula(b);
    f.Obj();
    if (f.text != nullptr && (displayMask & bit) == wanted) return f.text;
    f.ReprintText(edit);
    displayMask = (displayMask & ~bit) | wanted;
    return f.text;
  }
  // The first group whose (first) formula holds no object, -1 when all have one.
  long FirstEmptyFormula() const {
    for (long i = 0; i < G; ++i)
      if (group[i].Formula(0).obj.f == nullptr) return i;
    return -1;
  }
  // The older packed form: a checked-bit word, then each group's brushes and its formulas against
  // their defaults (one flag byte; the formulas themselves come as blocks of their own).
  void PackUnpack(XferBytewise &x, const TFormulaHomeT &defaults) {
    uint32_t checked = CheckedMask();
    Xfer::Word(x, &checked);
    if (x.mode == XferBytewise::kRead && !x.Failed())
      for (long i = 0; i < G; ++i) group[i].flags = (group[i].flags & ~FormulaChecked) | (checked >> i & 1);
    for (long i = 0; i < G; ++i) {
      TGroup &g = group[i];
      for (long c = 0; c < B; ++c) x.ShuffleBlock(4, &g.Brush(c));
      TFormula::PackUnpack(x, F, &g.Formula(0), &defaults.group[i].Formula(0));
    }
  }
  void ReapDefaults() {
    for (TGroup &g : group) ::ReapDefaults(g.flags, F, &g.Formula(0));
  }
  void FreeFormulas() {
    for (TGroup &g : group)
      for (long b = 0; b < F; ++b) g.Formula(b).Clear();
  }
  // The mask of checked groups (bit n group n).
  uint32_t CheckedMask() const {
    uint32_t mask = 0;
    for (long i = 0; i < G; ++i) mask |= (group[i].flags & FormulaChecked) << i;
    return mask;
  }
  // The struct record "TFormulaHome_k" of this instance.
  static const TPersistedTypeBase *PersistedType();
};

// The home of ten groups of one formula and one brush (Function, Polar, Sequence ...).
using TFormulaHome = TFormulaHomeT<1, 10>;
using TFormulaGroup = TFormulaHome::TGroup;
static_assert(sizeof(TFormulaGroup) == 24, "a formula group is 24 bytes");
static_assert(offsetof(TFormulaGroup, brush) == 4 && offsetof(TFormulaGroup, formula) == 8,
              "flags, brush and formula as the stored form has them");
static_assert(sizeof(TFormulaHome) == 248 && offsetof(TFormulaHome, group) == 8, "the formula home is 248 bytes");

// The struct records of every instance share these ids: a record nests in its app's own data record.
inline constexpr unsigned FormulaHomeTypeId = 316;
inline constexpr unsigned FormulaGroupTypeId = 317;
inline constexpr unsigned FormulaGroupBaseTypeId = 318;

// The struct records of a home, made from its shape: "TFormulaHome_k" holds the array "group" of
// "TFormulaGroup_k", whose "base" ("TFormulaGroupBase_k") holds "flags", the group's "brushes",
// its "formulas" and, when the app keeps one, its "extra". They are built on first use, so that an
// app's data record that nests them may be built at start-up.
template <long F, long G, long B, class TExtra>
const TPersistedTypeBase *TFormulaHomeT<F, G, B, TExtra>::PersistedType() {
  constexpr uint32_t Last = PersistCountLast;
  using TGroup = typename TFormulaHomeT::TGroup;
  constexpr long Members = HasExtra ? 4 : 3;
  using TGroupBase = TPersistedType<Members, Members - 1>;
  static const TGroupBase base = [] {
    TGroupBase t{};
    static_cast<TPersistedTypeBase &>(t) = {FormulaGroupBaseTypeId, sizeof(TGroup), 0,       0,       nullptr,
                                            L"TFormulaGroupBase_k", nullptr,        nullptr, Members, Members - 1};
    t.members[0] = PersistMember(PersistKey(PersistU32, PersistInline, 1, offsetof(TGroup, flags)), 1, L"flags");
    t.members[1] = PersistMember(PersistKey(PersistStruct, PersistInline, 2, TGroup::BrushesAt(), BrushTypeId),
                                 uint32_t(B), L"brushes");
    t.members[2] = PersistMember(PersistKey(PersistStruct, PersistInline, 3, TGroup::FormulasAt(), FormulaTypeId),
                                 uint32_t(F) | (HasExtra ? 0 : Last), L"formulas");
    t.subTypes[0] = BrushPersistedType;
    t.subTypes[1] = FormulaPersistedType;
    if constexpr (HasExtra) {
      t.members[3] = PersistMember(PersistKey(PersistStruct, PersistInline, 4, offsetof(TGroup, extra), TExtra::TypeId),
                                   1 | Last, L"extra");
      t.subTypes[2] = TExtra::persisted_type;
    }
    return t;
  }();
  static const TPersistedType<1, 1> group = {
      {FormulaGroupTypeId, sizeof(TGroup), 0, 0, nullptr, L"TFormulaGroup_k", nullptr, nullptr, 1, 1},
      {PersistMember(PersistKey(PersistStruct, PersistInline, 1, 0, FormulaGroupBaseTypeId), 1 | Last, L"base")},
      {&base}};
  static const TPersistedType<1, 1> home = {
      {FormulaHomeTypeId, sizeof(TFormulaHomeT), 0, 0, nullptr, L"TFormulaHome_k", nullptr, nullptr, 1, 1},
      {PersistMember(PersistKey(PersistStruct, PersistInline, 1, offsetof(TFormulaHomeT, group), FormulaGroupTypeId),
                     uint32_t(G) | Last, L"group")},
      {&group}};
  return &home;
}
