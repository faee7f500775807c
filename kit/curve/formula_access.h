// The formula access record of a graphing app (the Plot and Numeric views' way to its formulas),
// made from its data block TData: formula b of group a is named by the app's prefix (if any),
// TData::FormulaLetters[b] and the digit a + 1 (group 9 is 0), so F1..F9 and F0, X1 and Y1, or FZ1.
#pragma once

#include <cstring>
#include <cwchar>

#include "kit/formula/dorm.h"
#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/curve/graphing_kit.h"

// The app of the data block marked changed by bits (AppStateSave, AppStatePlot).
inline void MarkCurrentAppChanged(int32_t bits) {
  if (CApp *app = CurrentApp()) app->state |= bits;
}

// The letters before each formula's own letter: TData::FormulaPrefix when the app gives one ("F"
// of FZ1), none otherwise.
template <class TData>
constexpr const wchar_t *FormulaPrefixOf() {
  if constexpr (requires { TData::FormulaPrefix; })
    return TData::FormulaPrefix;
  else
    return L"";
}
// The length of a formula's name: the prefix, the formula's letter and the group's digit.
template <class TData>
constexpr long FormulaNameLength() {
  long n = 0;
  for (const wchar_t *p = FormulaPrefixOf<TData>(); *p != 0; ++p) ++n;
  return n + 2;
}
// The longest name a formula has, with room for its terminating zero.
inline constexpr long FormulaNameRoom = 5;

// Writes formula b's name of group a ("F1", "Y0", "FZ3") into text, which has room for it.
template <class TData>
constexpr void WriteFormulaName(long a, long b, wchar_t *text) {
  static_assert(FormulaNameLength<TData>() < FormulaNameRoom, "a prefix of at most two letters");
  long n = 0;
  for (const wchar_t *p = FormulaPrefixOf<TData>(); *p != 0; ++p) text[n++] = *p;
  text[n++] = TData::FormulaLetters[b];
  text[n++] = wchar_t(L'0' + (a + 1) % 10);
  text[n] = 0;
}
// Writes formula b's name of group a into text when room allows the whole name.
template <class TData>
void FormulaNameOf(long a, long b, wchar_t *text, long room) {
  if (room <= FormulaNameLength<TData>()) return;
  WriteFormulaName<TData>(a, b, text);
}

template <class TData>
struct TFormulaAccess {
  using THome = typename TData::THomeType;
  using TGroup = typename THome::TGroup;
  static_assert(sizeof(TData::FormulaLetters) / sizeof(wchar_t) == size_t(THome::Formulas) + 1,
                "one letter per formula of a group");

  // Group a of the current app, null for another app or a place outside the home.
  static TGroup *Group(long a) {
    TData *d = TGraphingKit<TData>::Current();
    return d != nullptr && a >= 0 && a < THome::Groups ? &d->symb.group[a] : nullptr;
  }
  static bool InGroup(long b) { return b >= 0 && b < THome::Formulas; }

  // Appends the name to the text.
  static void GetNameCB(long a, long b, wchar_t *text, long room) {
    const long have = long(wcslen(text));
    if (InGroup(b)) FormulaNameOf<TData>(a, b, text + have, room - have);
  }
  static const wchar_t *GetDefnTextCB(long a, long b) {
    TData *d = TGraphingKit<TData>::Current();
    if (d == nullptr) return nullptr;
    MarkCurrentAppChanged(AppStateSave);
    return d->symb.FormulaText(a, b, false);
  }
  static TZQObj *GetDefnCB(long a, long b) {
    TGroup *g = Group(a);
    return g != nullptr && InGroup(b) ? g->Formula(b).Obj() : nullptr;
  }
  // The check stays as it was.
  static bool SetDefnCB(long a, long b, TZQObj *obj) {
    TGroup *g = Group(a);
    if (g == nullptr || !InGroup(b)) return false;
    MarkCurrentAppChanged(AppStateSave | AppStatePlot);
    return g->Formula(b).Set(obj);
  }
  static long NumBrushesCB(long) { return THome::Brushes; }
  static uint32_t GetBrushCB(long a, long, long c) {
    TGroup *g = Group(a);
    uint32_t w = 0;
    if (g != nullptr && c >= 0 && c < THome::Brushes) memcpy(&w, &g->Brush(c), 4);
    return w;
  }
  static void SetBrushCB(long a, long, long c, TBrush brush) {
    TGroup *g = Group(a);
    if (g == nullptr || c < 0 || c >= THome::Brushes) return;
    g->Brush(c) = brush;
    MarkCurrentAppChanged(AppStateSave | AppStatePlot);
  }

  static constexpr CFormulaDorm::TAccess access = {THome::Formulas == 2 ? CFormulaDorm::AccessPaired : 0,
                                                   GetNameCB,
                                                   GetDefnTextCB,
                                                   GetDefnCB,
                                                   nullptr,
                                                   SetDefnCB,
                                                   NumBrushesCB,
                                                   GetBrushCB,
                                                   SetBrushCB};
};

// The formulas the Plot and Numeric views of TData show: through the block's own access where
// its views read them their own way (TData::viewAccess), else through the kit's.
template <class TData>
const CFormulaDorm::TAccess &KitViewAccess() {
  if constexpr (requires { TData::viewAccess; })
    return TData::viewAccess;
  else
    return TFormulaAccess<TData>::access;
}
