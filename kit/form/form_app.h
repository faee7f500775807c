// The form policy of the app kit: apps of worksheets and dialogs, whose data block is one record of
// a fixed size with a stored form of its own, whose views are dialogs on the desktop, and which
// open on one of them. An app gives its facts and its views:
//
//   constexpr TFormFacts Facts = {.app = {.type = 9, .nameId = 10240, .helpId = 434, .version = V},
//                                 .examId = 220, .firstView = kViewNum, .record = &BlockType,
//                                 .dataSize = sizeof(TData), .varGroups = VarGroups, ...};
//   constexpr std::array<TViewFacts, 6> Views = {{{ViewSymb, nullptr, nullptr, AbsentViewHelp}, ...}};
//   using App = TFormApp<TData, Facts, Views>;
//   const TApp AppMine = App::Record();
//   void MineAppInstall() { InstallAppOnce(AppMine); }
//
// and the policy makes the view table, the type record with its start on the first view, the
// default record and the reach of the current app's block.
#pragma once

#include <cstddef>
#include <span>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/app_kit.h"
#include "ui/windows/calc_settings.h"

// The help of a view row the type lists with no view of its own.
inline constexpr uint32_t AbsentViewHelp = PresetViewHelp;

// What names a form app and what its type record holds beside its views.
struct TFormFacts {
  TAppFacts app;
  uint16_t examId;
  TAppViewType firstView;  // the view the app opens on
  const TPersistedTypeBase *record;
  size_t dataSize;
  std::span<const TVarGroup> varGroups;
  std::span<const TVarGroup> funcGroups;
  std::span<const TAppRowGroup> nameVarGroups;
  std::span<const TAppRowGroup> nameFuncGroups;
  void (*onLeave)(CApp *oldApp, CApp *newApp, bool runStart, bool openView, bool toFront) = nullptr;
  int32_t angleMode = 0;  // the default record's: 0 Home's, n Home's angle mode n - 1
};

// Opens the view of the kind as the app starts.
bool OpenFirstFormView(TAppViewType view);

// The type record of form facts over a view table.
TBaseApp FormBaseApp(const TFormFacts &facts, bool (*onStart)(CApp *), std::span<const TView> views);

// A form app of data block TData (with its `defaults`), its facts and its views.
template <class TData, const TFormFacts &F, const auto &ViewFacts>
struct TFormApp {
  static constexpr auto Views = ViewTable(ViewFacts, F.examId);
  static bool Start(CApp *) { return OpenFirstFormView(F.firstView); }
  static inline const TBaseApp Base = FormBaseApp(F, Start, Views);

  static constexpr TApp Record() {
    TApp record = AppRecord(F.app, &TData::defaults, &Base);
    record.angleMode = F.angleMode;
    return record;
  }

  // The block of an app of this type, read when it was not; null for another app.
  static TData *DataOf(CApp *app) {
    if (app == nullptr || app->record.type != F.app.type || app->record.base != &Base) return nullptr;
    if (app->record.data == nullptr) app->load();
    return static_cast<TData *>(app->record.data);
  }
  static TData *Current() { return DataOf(CurrentApp()); }
};
