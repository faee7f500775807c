// The app kit's core: what every app type is made of, given once as facts and expanded at compile
// time into the records the app framework reads. An app names its facts (TAppFacts: type number,
// name and help ids, version; its views as rows of TViewFacts with their builders) and a policy
// of the kit expands them:
//   ViewTable(facts, examId)  the type's view table, each row's title by its kind's name
//   AppRecord(...)            the type's default record (the 80-byte TApp header)
//   InstallAppOnce(record)    its type put in place once
// The policies add what a family of apps shares: the curve policy (kit/curve/
// curve_app.h) the variables, views and Plot view of graphs over the graphing kit; a data policy
// columns and analyses, a form policy worksheets and dialogs, and the core policy (kit/core/
// core_app.h) an app of one record of its own kind. Each policy gives its apps a TBaseApp from the
// facts and the data block's Load and OnFree.
#pragma once

#include <array>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "kit/core/app_types.h"

// The title of each kind of view.
namespace ViewTitles {
inline constexpr TStringID Symbolic = 0x30, Plot = 0x31, Numeric = 0x32, SymbolicSetup = 0x33, PlotSetup = 0x34,
                           NumericSetup = 0x1C5E, PlotDetail = 0x1C23, PlotTable = 0x1C24, Autoscale = 0x3603,
                           ZoomDecimal = 0x3604, ZoomInteger = 0x3605, ZoomTrig = 0x1C2E;
inline constexpr TStringID OfKind(TViewKind kind) {
  constexpr TStringID byKind[] = {Symbolic,   Plot,      Numeric,   SymbolicSetup, PlotSetup,   NumericSetup,
                                  PlotDetail, PlotTable, Autoscale, ZoomDecimal,   ZoomInteger, ZoomTrig};
  return kind < std::size(byKind) ? byKind[kind] : 0;
}
}  // namespace ViewTitles
// The help of the views that only apply a preset of the Plot view (detail, table, zooms).
inline constexpr uint32_t PresetViewHelp = 0x5C4;

// One view of a type: its kind, its builders (the Start that makes it, the Exit that ends it) and
// its help; the title is its kind's unless one is given.
struct TViewFacts {
  TViewKind kind;
  void (*start)(const TView *view);
  void (*exit)(const TView *next);
  uint32_t help;
  TStringID title = 0;
};

// What names an app type.
struct TAppFacts {
  long type;
  TStringID nameId;
  uint32_t helpId;
  int32_t version = 0;  // the default record's; the core policy reads its block's record's when 0
};

// The view table of the facts' views, each carrying the app's exam id.
template <size_t N>
constexpr std::array<TView, N> ViewTable(const std::array<TViewFacts, N> &views, uint32_t examId) {
  std::array<TView, N> table{};
  for (size_t i = 0; i < N; ++i) {
    const TViewFacts &v = views[i];
    table[i] = {v.start, v.exit, 0, v.kind, v.title != 0 ? v.title : ViewTitles::OfKind(v.kind), v.help, 0, examId, 0};
  }
  return table;
}

// The default record of a type: its number and version, the default block, the type record, and
// the Home modes (standard format, 4 digits while a format of its own is chosen).
constexpr TApp AppRecord(const TAppFacts &facts, const void *defaults, const TBaseApp *base) {
  return {int32_t(facts.type),          facts.version,   0,    0,      4, 0,
          const_cast<void *>(defaults), {0, nullptr, 0}, base, {0, 0}, 0};
}

// The rows the name resolution reads of a type's groups: each group's rows, in the groups' order.
inline std::vector<TAppRowGroup> NameRowsOf(std::span<const TVarGroup> groups) {
  std::vector<TAppRowGroup> rows;
  rows.reserve(groups.size());
  for (const TVarGroup &g : groups) rows.push_back(g.rows);
  return rows;
}

// What every policy's type record takes alike from its facts: the type's numbers, its start, its
// stored form, its views and groups, and the rows of the groups for the name resolution (with no
// name hook). The policy fills in the rest.
inline TBaseApp BaseAppOf(const TAppFacts &app, uint16_t examId, bool (*onStart)(CApp *),
                          const TPersistedTypeBase *record, std::span<const TView> views,
                          std::span<const TVarGroup> varGroups, std::span<const TVarGroup> funcGroups,
                          std::span<const TAppRowGroup> nameVars, std::span<const TAppRowGroup> nameFuncs) {
  TBaseApp b{};
  b.id = uint32_t(app.type);
  b.examId = examId;
  b.nameId = app.nameId;
  b.helpId = app.helpId;
  b.OnStart = onStart;
  b.persistedType = record;
  b.viewCount = int32_t(views.size());
  b.views = views.data();
  b.varGroupCount = int32_t(varGroups.size());
  b.varGroups = varGroups.data();
  b.funcGroupCount = int32_t(funcGroups.size());
  b.funcGroups = funcGroups.data();
  b.names = {app.type, nameVars.data(), long(nameVars.size()), nameFuncs.data(), long(nameFuncs.size()), nullptr};
  return b;
}

// Puts the type of the record in place once: a later calculator finds it there.
inline void InstallAppOnce(const TApp &record) {
  if (BaseApps[record.type] != record.base) InstallAppType(&record);
}

// The part-0 skeleton of a data block TData: a copy of the defaults in place of the record's
// block, which `free` ends first (a block's own memory) and is then released; null without memory
// (the record keeps its block then).
template <class TData>
TData *FreshDataBlock(TApp *record, const TData &defaults, void (*freeBlock)(TData &)) {
  auto *d = static_cast<TData *>(malloc(sizeof(TData)));
  if (d == nullptr) return nullptr;
  memcpy(static_cast<void *>(d), &defaults, sizeof(TData));
  if (record->data != nullptr) {
    freeBlock(*static_cast<TData *>(record->data));
    free(record->data);
  }
  record->data = d;
  return d;
}
