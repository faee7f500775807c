// The form policy over the graphing kit: an app of worksheets and dialogs that opens on one of its
// views, whose data block is a graphing block (TGraphingData: its stored form, Load and Plot view
// come from the graphing kit). An app gives its facts and its views:
//
//   constexpr TGraphingFormFacts Facts = {.app = {.type = 8, .nameId = N, .helpId = H, .version = V},
//                                         .firstView = kViewSymb, .varGroups = VarGroups, ...};
//   constexpr std::array<TViewFacts, 8> Views = {{{ViewSymb, SymbStart, SymbExit, 0x5C4}, ...}};
//   using App = TGraphingFormApp<TData, Facts, Views>;
//   const TApp AppMine = App::Record();
//   void MineAppInstall() { InstallAppOnce(AppMine); }
#pragma once

#include <span>

#include "kit/core/app_kit.h"
#include "kit/form/form_app.h"
#include "kit/curve/graphing_type.h"

// What names a form app on a graphing block and what its type record holds beside its views.
struct TGraphingFormFacts {
  TAppFacts app;
  TAppViewType firstView;  // the view the app opens on
  // Constants (the type record reads them as it is made); the name resolution reads their rows.
  std::span<const TVarGroup> varGroups;
  std::span<const TVarGroup> funcGroups;
  int32_t displayMode = 0;       // the default record's: 0 Home's, n Home's number format n - 1
  int32_t displayPrecision = 4;  // its digits while it has a number format of its own
};

template <class TData, const TGraphingFormFacts &F, const auto &ViewFacts>
struct TGraphingFormApp {
  static constexpr auto Views = ViewTable(ViewFacts, TData::ExamId);
  static bool Start(CApp *) { return OpenFirstFormView(F.firstView); }
  static TBaseApp MakeBase() {
    TBaseApp b = GraphingBaseApp<TData>({.type = F.app.type,
                                         .nameId = F.app.nameId,
                                         .helpId = F.app.helpId,
                                         .views = Views,
                                         .varGroups = F.varGroups,
                                         .funcGroups = F.funcGroups});
    b.OnStart = Start;
    return b;
  }
  static inline const TBaseApp Base = MakeBase();

  static constexpr TApp Record() {
    TApp record = AppRecord(F.app, &TData::defaults, &Base);
    record.displayMode = F.displayMode;
    record.displayPrecision = F.displayPrecision;
    return record;
  }
};
