// The type record of a graphing app, made from its data block TData (its ExamId, Load, OnFree,
// persisted record and size) and what the app has of its own: its type number and ids, its views,
// its variable and function groups with the rows the name resolution reads, and its callbacks.
// The program drawing commands reach its Plot window through the kit's graphics target.
#pragma once

#include <span>

#include "kit/core/app_types.h"
#include "kit/plot/view/plot_graphix.h"

struct TGraphingType {
  long type;
  TStringID nameId;
  uint32_t helpId;
  std::span<const TView> views;
  std::span<const TVarGroup> varGroups;
  std::span<const TVarGroup> funcGroups;
  std::span<const TAppRowGroup> nameVarGroups;
  std::span<const TAppRowGroup> nameFuncGroups;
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

template <class TData>
TBaseApp GraphingBaseApp(const TGraphingType &t) {
  TBaseApp b{};
  b.id = uint32_t(t.type);
  b.examId = TData::ExamId;
  b.nameId = t.nameId;
  b.helpId = t.helpId;
  b.Load = TData::Load;
  b.persistedType = TData::Kit::Record();
  b.viewCount = int32_t(t.views.size());
  b.views = t.views.data();
  b.varGroupCount = int32_t(t.varGroups.size());
  b.varGroups = t.varGroups.data();
  b.funcGroupCount = int32_t(t.funcGroups.size());
  b.funcGroups = t.funcGroups.data();
  b.OnFree = TData::OnFree;
  b.dataSize = sizeof(TData);
  b.GetAppDataCB = t.GetAppDataCB != nullptr ? t.GetAppDataCB : GraphingNoAppData<TData>;
  b.GetExtraPTTInfo = t.GetExtraPTTInfo;
  b.NewGraphixCB = GraphingNewGraphix;
  b.names = {t.type,
             t.nameVarGroups.data(),
             long(t.nameVarGroups.size()),
             t.nameFuncGroups.data(),
             long(t.nameFuncGroups.size()),
             nullptr};
  return b;
}
