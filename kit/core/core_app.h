// The core policy of the app kit: an app whose data block is one record of its own kind (its
// stored form, its defaults, what it holds of its own and, for some, an older part-wise form), of
// no family the other policies serve, and which opens on one of its views: Geometry, the
// Spreadsheet and the Data Streamer. An app gives its block TData (with its `defaults`), its
// facts and its view rows:
//
//   constexpr TCoreFacts<TData> Facts = {.app = {.type = 16, .nameId = 0x1666, .helpId = 387},
//                                        .examId = 216, .viewExamId = 16, .firstView = kViewNum,
//                                        .record = &SheetType, .varGroups = VarGroups, ...};
//   constexpr std::array<TViewFacts, 6> Views = {{{ViewSymb, nullptr, nullptr, PresetViewHelp}, ...}};
//   using App = TCoreApp<TData, Facts, Views>;
//   const TApp AppMine = App::Record();
//   void MineAppInstall() { InstallAppOnce(AppMine); }
//
// and the policy makes the view table, the type record (its start on the first view, the rows of
// its groups for the name resolution, the part-0 skeleton of its Load), the default record and the
// reach of an app's block.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/app_kit.h"
#include "ui/windows/window_hooks.h"

// What tells an app of the core policy from another, besides its block and its views. Each
// callback is the type record's of that name; a null one the type does without.
template <class TData>
struct TCoreFacts {
  TAppFacts app;  // a null name id: the name the type table gives the type
  uint16_t examId;
  uint32_t viewExamId;     // what the view rows carry
  TAppViewType firstView;  // the view the app opens on
  const TPersistedTypeBase *record;
  // The name resolution reads the same groups' rows.
  std::span<const TVarGroup> varGroups = {}, funcGroups = {};
  TAppNameHook nameHook = nullptr;
  // One part of the block's older part-wise form read into the block, which part 0 finds made from
  // the defaults when the record has none; null: the type has no older form.
  bool (*readPart)(TData &block, long part, const unsigned char *bytes, long size) = nullptr;
  bool (*BadFileVersion)(void *&data, long &size, int32_t version) = nullptr;
  void (*OnFree)(CApp *app) = nullptr;
  void (*OnLeave)(CApp *oldApp, CApp *newApp, bool runStart, bool openView, bool toFront) = nullptr;
  long (*GetAppDataCB)(CApp *app, TBaseApp::TCallBackType kind, void **out, long index, void **inOut) = nullptr;
  void (*visitor)(CApp *app, void (*f)(TZQObj *obj, void *context), void *context) = nullptr;
  TBaseApp::ABCGraphix *(*NewGraphixCB)(CApp *app) = nullptr;
};

// The app of block TData, facts F and views ViewFacts (a std::array of TViewFacts).
template <class TData, const auto &F, const auto &ViewFacts>
struct TCoreApp {
  static constexpr auto Views = ViewTable(ViewFacts, F.viewExamId);

  // Opens the first view; the framework then opens nothing itself.
  static bool Start(CApp *) {
    if (WindowHooks.calc.setAppView != nullptr) WindowHooks.calc.setAppView(F.firstView, nullptr, false);
    return false;
  }

  // The older form: part 0 finds the block made from the defaults (the record's block ended and
  // released) when the record has none; a later part needs the block.
  static bool Load(long part, const unsigned char *bytes, long size, TApp *record, int32_t) {
    if (record == nullptr) return false;
    if (record->data == nullptr) {
      if (part != 0) return false;
      TData *fresh = FreshDataBlock(
          record, TData::defaults, +[](TData &d) { d.OnFree(); });
      if (fresh == nullptr) return false;
      fresh->InitPointers();
    }
    return F.readPart(*static_cast<TData *>(record->data), part, bytes, size);
  }

  // Made on first use, after the facts' groups, whose rows it keeps for the name resolution.
  static const TBaseApp &Base() {
    static const std::vector<TAppRowGroup> nameVars = NameRowsOf(F.varGroups), nameFuncs = NameRowsOf(F.funcGroups);
    static const TBaseApp base = [] {
      TBaseApp b = BaseAppOf(F.app, F.examId, Start, F.record, Views, F.varGroups, F.funcGroups, nameVars, nameFuncs);
      if (F.app.nameId == 0) b.nameId = BaseApps[F.app.type]->nameId;
      b.OnLeave = F.OnLeave;
      if constexpr (F.readPart != nullptr) b.Load = Load;
      b.OnFree = F.OnFree;
      b.dataSize = sizeof(TData);
      b.CanYouMakeSenseOfCB = F.nameHook;
      b.GetAppDataCB = F.GetAppDataCB;
      b.visitor = F.visitor;
      b.NewGraphixCB = F.NewGraphixCB;
      b.names.nameHook = F.nameHook;
      b.BadFileVersion = F.BadFileVersion;
      return b;
    }();
    return base;
  }

  // The default record carries the block's version as the stored form's record states it (its two
  // halves are equal) when that record is a constant of the facts' unit; facts whose record is
  // defined elsewhere take the version from the constant that record is made with.
  static constexpr TAppFacts AppFacts = [] {
    TAppFacts app = F.app;
    if constexpr (F.app.version == 0) app.version = int32_t(F.record->version & 0xFFFF);
    return app;
  }();
  static TApp Record() { return AppRecord(AppFacts, &TData::defaults, &Base()); }

  // The block of an app of this type, read when it was not; null for another app.
  static TData *DataOf(CApp *app) {
    if (app == nullptr || app->record.type != F.app.type || app->record.base != &Base()) return nullptr;
    if (app->record.data == nullptr) app->load();
    return static_cast<TData *>(app->record.data);
  }
  static TData *Current() { return DataOf(CurrentApp()); }
};
