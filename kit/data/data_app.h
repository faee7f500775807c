// The app kit's data policy: an app of columns and analyses (a data set of columns in its block's
// numeric part, analyses over them) made from its facts. The app gives its data block TData (a
// graphing block whose numeric part holds the data set `dat`, with the kit's statics), its facts
// (TDataFacts), its views' facts and its rows (TDataRows); the policy expands them at compile
// time into the view table, the type record, the default record and the type's column access
// (TDataColumns: what another app reads of its data set, and the help of its Numeric editor's
// Make dialog), and gives the block's part-0 read its skeleton (ReadDataBlock).
#pragma once

#include <array>
#include <cstdlib>
#include <cstring>
#include <span>

#include "kit/core/app.h"
#include "kit/core/app_kit.h"
#include "kit/data/stat_column_vars.h"
#include "kit/data/stat_data.h"
#include "kit/curve/graphing_type.h"
#include "ui/windows/window_hooks.h"

// What another part reads of an app of data through its type record.
struct TDataColumns {
  // The app's data set (its block loaded), null without a block; a null reader: the app offers
  // its columns to no other app.
  TStatDat *(*dataSet)(CApp *app);
  // Whether the app's analyses are of one variable (each column a sample of its own).
  bool oneVariable;
  // The help of the Numeric editor's Make dialog in the app; 0: the dialog's own.
  THelpID makeHelp;
};

// What tells one app of data from another, besides its data block and its views.
struct TDataFacts {
  TAppFacts app;
  // Whether its analyses are of one variable, whether it offers its columns to other apps' imports,
  // whether it opens on its Numeric view, and its Make dialog's help (0: the dialog's own).
  bool oneVariable = false;
  bool offersColumns = true;
  bool opensOnNumeric = false;
  THelpID makeHelp = 0;
};

// What an app of data lists for programs (the name resolution reads the same groups' rows), and
// what it adds to its type.
struct TDataRows {
  std::span<const TVarGroup> varGroups = {}, funcGroups = {};
  TAppNameHook nameHook = nullptr;
  // Null: no exam-mode items of its own.
  long (*GetExtraPTTInfo)(TBaseApp::TExtraPTTType kind, long index) = nullptr;
};

// The columns of an app's type, null when the app is not one of data (or of no type).
inline const TDataColumns *DataColumnsOf(const CApp *app) {
  return app != nullptr && app->record.base != nullptr ? app->record.base->dataColumns : nullptr;
}

// The app of data of block TData, facts F and views ViewFacts (a std::array of TViewFacts): its
// view table, its type record from its rows, its default record and its install.
template <class TData, const TDataFacts &F, const auto &ViewFacts>
struct TDataApp {
  static_assert(F.app.version == TData::Version, "the default record carries the block's version");
  static constexpr auto DataSet = TDataColumnVars<TData>::DataSet;
  static constexpr TDataColumns Columns = {F.offersColumns ? DataSet : nullptr, F.oneVariable, F.makeHelp};
  static constexpr auto Views = ViewTable(ViewFacts, TData::ExamId);

  static bool OpenOnNumeric(CApp *) {
    if (WindowHooks.calc.setAppView != nullptr) WindowHooks.calc.setAppView(kViewNum, nullptr, false);
    return false;
  }
  // Made once, after the rows' groups.
  static TBaseApp Base(const TDataRows &rows) {
    TBaseApp b = GraphingBaseApp<TData>({.type = F.app.type,
                                         .nameId = F.app.nameId,
                                         .helpId = F.app.helpId,
                                         .views = Views,
                                         .varGroups = rows.varGroups,
                                         .funcGroups = rows.funcGroups,
                                         .GetExtraPTTInfo = rows.GetExtraPTTInfo});
    if (F.opensOnNumeric) b.OnStart = OpenOnNumeric;
    b.persistedType = TData::persisted_type;
    b.CanYouMakeSenseOfCB = rows.nameHook;
    b.names.nameHook = rows.nameHook;
    b.dataColumns = &Columns;
    return b;
  }
  static constexpr TApp Record(const TBaseApp *base) { return AppRecord(F.app, &TData::defaults, base); }
};

// The part-0 read of a data block: a copy of the defaults that `read` fills (false: refused, the
// copy ended by `freeBlock` and released, and the record keeps its block), which then takes the
// place of the record's block (ended and released); a block of the older raw layout takes the
// type's current version. False also without memory.
template <class TData, class TRead>
bool ReadDataBlock(TApp *record, void (*freeBlock)(TData &), bool raw, TRead &&read) {
  auto *d = static_cast<TData *>(malloc(sizeof(TData)));
  if (d == nullptr) return false;
  memcpy(static_cast<void *>(d), &TData::defaults, sizeof(TData));
  if (!read(*d)) {
    freeBlock(*d);
    free(d);
    return false;
  }
  if (record->data != nullptr) {
    freeBlock(*static_cast<TData *>(record->data));
    free(record->data);
  }
  record->data = d;
  if (raw) record->version = SystemApps[TData::AppType().type]->version;
  return true;
}
