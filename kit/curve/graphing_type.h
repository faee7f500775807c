// The type record of a graphing app, made from its data block TData (its ExamId, Load and OnFree
// (the kit's unless it has its own), persisted record and size) and what the app has of its own: its
// type number and ids, its views, its variable and function groups (the name resolution reads the
// same groups' rows) and its callbacks. The program drawing commands reach its Plot window through
// the kit's graphics target.
#pragma once

#include <span>
#include <vector>

#include "kit/core/app_kit.h"
#include "kit/core/app_types.h"
#include "kit/plot/view/plot_graphix.h"

struct TGraphingType {
  long type;
  TStringID nameId;
  uint32_t helpId;
  std::span<const TView> views;
  std::span<const TVarGroup> varGroups;
  std::span<const TVarGroup> funcGroups;
  // Null: the app answers no data requests of its own (GraphingNoAppData).
  long (*GetAppDataCB)(CApp *app, TBaseApp::TCallBackType kind, void **out, long index, void **inOut) = nullptr;
  long (*GetExtraPTTInfo)(TBaseApp::TExtraPTTType kind, long index) = nullptr;  // null: no extra columns
};

// The data requests of an app with none of its own: the block is loaded, and nothing is answered
// (the variable key then types the app's variable).
template <class TData>
long GraphingNoAppData(CApp *app, TBaseApp::TCallBackType, void **, long, void **) {
  TData::Kit::DataOf(app);
  return -1;
}

// A block type makes one type record, whose groups are made before it: the rows the name resolution
// reads of them are kept here.
template <class TData>
TBaseApp GraphingBaseApp(const TGraphingType &t) {
  static const std::vector<TAppRowGroup> nameVars = NameRowsOf(t.varGroups), nameFuncs = NameRowsOf(t.funcGroups);
  TBaseApp b{};
  b.id = uint32_t(t.type);
  b.examId = TData::ExamId;
  b.nameId = t.nameId;
  b.helpId = t.helpId;
  if constexpr (requires { &TData::Load; })
    b.Load = TData::Load;
  else
    b.Load = TData::Kit::Load;
  b.persistedType = TData::Kit::Record();
  b.viewCount = int32_t(t.views.size());
  b.views = t.views.data();
  b.varGroupCount = int32_t(t.varGroups.size());
  b.varGroups = t.varGroups.data();
  b.funcGroupCount = int32_t(t.funcGroups.size());
  b.funcGroups = t.funcGroups.data();
  if constexpr (requires { &TData::OnFree; })
    b.OnFree = TData::OnFree;
  else
    b.OnFree = TData::Kit::OnFree;
  b.dataSize = sizeof(TData);
  b.GetAppDataCB = t.GetAppDataCB != nullptr ? t.GetAppDataCB : GraphingNoAppData<TData>;
  b.GetExtraPTTInfo = t.GetExtraPTTInfo;
  b.NewGraphixCB = GraphingNewGraphix;
  b.names = {t.type, nameVars.data(), long(nameVars.size()), nameFuncs.data(), long(nameFuncs.size()), nullptr};
  return b;
}
