// The formula access record of a graphing app (the Plot and Numeric views' way to its formulas),
// made from its data block TData: formula b of group a is named by TData::FormulaLetters[b] and
// the digit a + 1 (group 9 is 0), so F1..F9 and F0, or X1 and Y1.
#pragma once

#include <cstring>
#include <cwchar>

#include "apps/formula/dorm.h"
#include "apps/framework/app.h"
#include "apps/framework/app_core.h"
#include "apps/framework/graphing/graphing_kit.h"

// The app of the data block marked changed by bits (AppStateSave, AppStatePlot).
inline void MarkCurrentAppChanged(int32_t bits) {
  if (CApp *app = CurrentApp()) app->state |= bits;
}

// Writes formula b's name of group a ("F1", "Y0") into text when room allows both characters.
template <class TData>
void FormulaNameOf(long a, long b, wchar_t *text, long room) {
  if (room < 3) return;
  text[0] = TData::FormulaLetters[b];
  text[1] = wchar_t(L'0' + (a + 1) % 10);
  text[2] = 0;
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
