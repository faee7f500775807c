// The form policy of the app kit: apps of worksheets and dialogs, whose data block is one record of
// a fixed size with a stored form of its own, whose views are dialogs on the desktop, and which
// open on one of them. An app gives its facts and its views:
//
//   using Rows = TFormRows<220>;  // its variables' and functions' rows: Rows::Var, Rows::Func
//   constexpr TFormFacts Facts = {.app = {.type = 9, .nameId = 10240, .helpId = 434},
//                                 .examId = 220, .firstView = kViewNum, .record = &BlockType,
//                                 .dataSize = sizeof(TData), .varGroups = FormVarGroups<Variables>,
//                                 .funcGroups = FormFuncGroups<Functions>};
//   constexpr auto Views = NumericFormViews(NumStart, NumExit, 435);  // or rows of TViewFacts
//   using App = TFormApp<TData, Facts, Views>;
//   const TApp AppMine = App::Record();
//   void MineAppInstall() { InstallAppOnce(AppMine); }
//
// and the policy makes the view table, the type record with its start on the first view, the
// default record and the reach of the current app's block.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <span>
#include <vector>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/app_kit.h"
#include "kit/core/app_vars.h"
#include "kit/form/app_mode_page.h"
#include "ui/windows/calc_settings.h"

// The help of a view row the type lists with no view of its own.
inline constexpr uint32_t AbsentViewHelp = PresetViewHelp;

// The rows of a form app's own variables and functions: listed in the app section of the menus,
// with the app's exam id as their second command; a variable is case sensitive, a function is not.
template <uint16_t ExamId>
struct TFormRows {
  static constexpr uint16_t VarFlags = VarFuncVariable | VarFuncAppVisible | VarFuncCaseSensitive;
  static constexpr TZQVarFuncDef Row(const wchar_t *name, TZQEvaluate get, TZQStore set, uint8_t minArgs,
                                     uint8_t maxArgs, uint16_t mask, int64_t param, uint16_t flags, uint32_t help,
                                     uint16_t command) {
    return AppRow(name, get, set, minArgs, maxArgs, mask, param, flags, help, command, ExamId);
  }
  // A variable of up to maxArgs indexes; param is what its getter and setter read.
  static constexpr TZQVarFuncDef Var(const wchar_t *name, TZQEvaluate get, TZQStore set, uint8_t maxArgs, uint16_t mask,
                                     int64_t param, uint32_t help, uint16_t command = 0) {
    return Row(name, get, set, 0, maxArgs, mask, param, VarFlags, help, command);
  }
  static constexpr TZQVarFuncDef Func(const wchar_t *name, TZQEvaluate fn, uint8_t minArgs, uint8_t maxArgs,
                                      uint16_t mask, uint32_t help, uint16_t command) {
    return Row(name, fn, nullptr, minArgs, maxArgs, mask, 0, VarFuncAppVisible, help, command);
  }
};

// The group of a form app's own variables with the Home modes after them, and the group of its
// functions, made from the app's rows.
template <const auto &Rows>
inline constexpr TVarGroup FormVarGroups[] = {{8207, {long(std::size(Rows)), Rows}, 0}, ModesVarsGroup};
template <const auto &Rows>
inline constexpr TVarGroup FormFuncGroups[] = {{20, {long(std::size(Rows)), Rows}, 0}};

// The view rows of a form app whose one view of its own is its Numeric view: the six views of their
// kinds, the standard Symbolic Setup, no other view; `title` titles every row but the setup's
// (0: their kinds').
constexpr std::array<TViewFacts, 6> NumericFormViews(void (*numStart)(const TView *), void (*numExit)(const TView *),
                                                     uint32_t numHelp, TStringID title = 0) {
  return {{
      {ViewSymb, nullptr, nullptr, AbsentViewHelp, title},
      {ViewPlot, nullptr, nullptr, AbsentViewHelp, title},
      {ViewNum, numStart, numExit, numHelp, title},
      {ViewSymbSetup, startStandardSymbSetup, exitStandardSymbSetup, 19},
      {ViewPlotSetup, nullptr, nullptr, AbsentViewHelp, title},
      {ViewNumSetup, nullptr, nullptr, AbsentViewHelp, title},
  }};
}

// What names a form app and what its type record holds beside its views.
struct TFormFacts {
  TAppFacts app;
  uint16_t examId;
  TAppViewType firstView;  // the view the app opens on
  const TPersistedTypeBase *record;
  size_t dataSize;
  // The name resolution reads the same groups' rows.
  std::span<const TVarGroup> varGroups;
  std::span<const TVarGroup> funcGroups;
  void (*onLeave)(CApp *oldApp, CApp *newApp, bool runStart, bool openView, bool toFront) = nullptr;
  int32_t angleMode = 0;  // the default record's: 0 Home's, n Home's angle mode n - 1
};

// Opens the view of the kind as the app starts.
bool OpenFirstFormView(TAppViewType view);

// The type record of form facts over a view table, with the rows the name resolution reads.
TBaseApp FormBaseApp(const TFormFacts &facts, bool (*onStart)(CApp *), std::span<const TView> views,
                     std::span<const TAppRowGroup> nameVars, std::span<const TAppRowGroup> nameFuncs);

// A form app of data block TData (with its `defaults`), its facts and its views.
template <class TData, const TFormFacts &F, const auto &ViewFacts>
struct TFormApp {
  static constexpr auto Views = ViewTable(ViewFacts, F.examId);
  static bool Start(CApp *) { return OpenFirstFormView(F.firstView); }
  // Made on first use, after the facts' groups, whose rows it keeps for the name resolution.
  static const TBaseApp &Base() {
    static const std::vector<TAppRowGroup> nameVars = NameRowsOf(F.varGroups), nameFuncs = NameRowsOf(F.funcGroups);
    static const TBaseApp base = FormBaseApp(F, Start, Views, nameVars, nameFuncs);
    return base;
  }

  // The default record carries the block's version as its stored form's record states it (a
  // constant of the facts' unit whose two halves are equal).
  static_assert(F.app.version == 0, "a form app's version is its record's");
  static constexpr TAppFacts AppFacts = [] {
    TAppFacts app = F.app;
    app.version = int32_t(F.record->version & 0xFFFF);
    return app;
  }();

  static TApp Record() {
    TApp record = AppRecord(AppFacts, &TData::defaults, &Base());
    record.angleMode = F.angleMode;
    return record;
  }

  // The block of an app of this type, read when it was not; null for another app.
  static TData *DataOf(CApp *app) {
    if (app == nullptr || app->record.type != F.app.type || app->record.base != &Base()) return nullptr;
    if (app->record.data == nullptr) app->load();
    return static_cast<TData *>(app->record.data);
  }
  static TData *Current() { return DataOf(CurrentApp()); }
};
