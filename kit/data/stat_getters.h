// The two interfaces through which the statistics views reach their data: the editor's list of
// columns of one data set, and the analyses' data with the accessors handed to the statistics
// library.
#pragma once

#include <cstdint>

class CApp;

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/data/stat_data.h"
#include "kit/formula/formula.h"
#include "numlib/stats_types.h"
#include "ui/windows/menu.h"

class ABCStatEditorDataGetter {
 public:
  virtual ~ABCStatEditorDataGetter() = default;
  virtual long GetDataSetID() = 0;
  // The data set, loaded and marked changed; null without one.
  virtual TStatDat *DataSet() = 0;
  virtual long GetNbFixedCols() { return StatFixedCols; }
  // The editor's columns are the data set's columns by default; a getter may show some of them in
  // an order of its own.
  virtual long GetNbCols() {
    TStatDat *d = DataSet();
    return d != nullptr ? d->ColumnCount() : StatFixedCols;
  }
  virtual TStatColumn *GetColumn(long index) {
    TStatDat *d = DataSet();
    return d != nullptr ? d->Column(index) : nullptr;
  }
  // The longest column's count plus one.
  virtual long GetMaxRows() {
    TStatDat *d = DataSet();
    return d != nullptr ? long(d->LongestCount()) + 1 : 1;
  }
  virtual const wchar_t *GetColName(long index) {
    TStatDat *d = DataSet();
    return d != nullptr ? d->ColumnName(index) : L"";
  }
  long GetColLength(long index) {
    const TStatColumn *c = GetColumn(index);
    return c != nullptr ? long(c->count) : 0;
  }
  virtual bool AddColumn() {
    TStatDat *d = DataSet();
    return d != nullptr && d->AddColumn();
  }
  virtual void DeleteColumn(long k) {
    if (TStatDat *d = DataSet()) d->DeleteColumn(k);
  }
  virtual const TMenuItem *GetStatsMenu() = 0;
  virtual bool CanAddColumns() { return true; }
};

class ABCStatFitDataGetter {
 public:
  virtual ~ABCStatFitDataGetter() = default;
  virtual void *GetAppData() = 0;
  virtual TStatGet GetXAccessor() = 0;
  virtual TStatFreq GetFAccessor() = 0;
  virtual TStatGet GetXSortedAccessor() = 0;
  virtual TStatFreq GetFSortedAccessor() = 0;
  // The plain functions (analysis, row) giving a row's packed data value, second value and
  // frequency from the current app of the getter's type; none for getters over data of their own.
  using TNumFunc = uint64_t (*)(long analysis, long row);
  virtual TNumFunc GetIndepNumFunc() { return nullptr; }
  virtual TNumFunc GetDepNumFunc() { return nullptr; }
  virtual TNumFunc GetFreqNumFunc() { return nullptr; }
  virtual long GetCount(long analysis) = 0;
  virtual bool IsChecked(long analysis) = 0;
  virtual bool HasFreq() = 0;
  virtual long GetPlotType(long analysis) = 0;
  virtual long GetNbAnalyses() = 0;
  // A row's data value, second value (the data value again where there is none) and frequency (1
  // without frequencies), read through the accessors.
  zqreal RowValue(long analysis, long row);
  zqreal RowSecond(long analysis, long row);
  zqreal RowFrequency(long analysis, long row);
  // The edit text of the analysis' formula k (0 data, 1 frequency), or none; setting a formula
  // from a text (where the app keeps formulas the plot makes).
  virtual const wchar_t *GetFormulaText(long, long) { return nullptr; }
  virtual void SetFormulaText(long, long, const wchar_t *) {}
  // The mark drawn for the analysis' points and its colour 0xRRGGBB.
  virtual long GetMarkType(long) { return 0; }
  virtual unsigned GetColor(long) { return 0; }
  // Where the app keeps its histogram settings, an autoscale stores the range and bar width it
  // computed.
  virtual void SetHistogramRange(const zqreal &, const zqreal &, const zqreal &) {}
  // The app's stored one-variable statistics record (a TCalcStatistics1Var of the block of
  // GetAppData), which takes an analysis' results when they are computed; none for the getters of
  // other apps, whose blocks are only handed to their own accessors.
  virtual void *GetStatsRecord() { return nullptr; }
};

// The accessors of a statistics app's analyses: the values and the frequencies, as they stand and
// sorted, and the packed values of a row of the current app of the type.
struct TStatAccessors {
  TStatGet values;
  TStatFreq freqs;
  TStatGet sortedValues;
  TStatFreq sortedFreqs;
  ABCStatFitDataGetter::TNumFunc indepNum;
  ABCStatFitDataGetter::TNumFunc depNum;
  ABCStatFitDataGetter::TNumFunc freqNum;
};

// The fit data interface over the analyses of an app of a statistics app type: its accessors and
// number of analyses; the frequency accessors only when the getter has frequencies.
class CAppStatFitGetter : public ABCStatFitDataGetter {
 public:
  CAppStatFitGetter(CApp *app, bool hasFreq, const TStatAccessors &accessors, long analyses)
      : app(app), hasFreq(hasFreq), accessors(accessors), analyses(analyses) {}
  TStatGet GetXAccessor() override { return accessors.values; }
  TStatFreq GetFAccessor() override { return hasFreq ? accessors.freqs : nullptr; }
  TStatGet GetXSortedAccessor() override { return accessors.sortedValues; }
  TStatFreq GetFSortedAccessor() override { return hasFreq ? accessors.sortedFreqs : nullptr; }
  TNumFunc GetIndepNumFunc() override { return accessors.indepNum; }
  TNumFunc GetDepNumFunc() override { return accessors.depNum; }
  TNumFunc GetFreqNumFunc() override { return accessors.freqNum; }
  bool HasFreq() override { return hasFreq; }
  long GetNbAnalyses() override { return analyses; }

  CApp *app;
  bool hasFreq;

 private:
  const TStatAccessors &accessors;
  long analyses;
};

// The fit data interface over the analyses of an app of data of block TData, whose analyses are
// its formula groups, each with its prepared values in `plot.fit` (their count of rows): the block
// (reading it marks the app changed), an analysis' count of rows and whether it is checked.
template <class TData>
class TDataFitGetter : public CAppStatFitGetter {
 public:
  static constexpr long Analyses = TData::CAT::NbAnalyses;
  TDataFitGetter(CApp *app, bool hasFreq, const TStatAccessors &accessors)
      : CAppStatFitGetter(app, hasFreq, accessors, Analyses) {}
  void *GetAppData() override {
    TData *d = Data();
    if (d != nullptr) app->state |= AppStateSave;
    return d;
  }
  long GetCount(long analysis) override {
    TData *d = Data();
    return d != nullptr && Holds(analysis) ? d->plot.fit[analysis].count : 0;
  }
  bool IsChecked(long analysis) override {
    TData *d = Data();
    return d != nullptr && Holds(analysis) && (d->symb.group[analysis].flags & FormulaChecked) != 0;
  }

 protected:
  TData *Data() const { return TData::Kit::DataOf(app); }
  static bool Holds(long analysis) { return analysis >= 0 && analysis < Analyses; }
};

// The data set of the current app of block TData for its data editor, null without one: reading it
// marks the app to be saved and replotted, once `reading` (when given) prepared the block.
template <class TData>
TStatDat *CurrentDataSetOf(void (*reading)(TData &d) = nullptr) {
  CApp *app = CurrentApp();
  TData *d = TData::Kit::DataOf(app);
  if (d == nullptr) return nullptr;
  app->state |= AppStateSave | AppStatePlot;
  if (reading != nullptr) reading(*d);
  return &d->numb.dat;
}

// The editor interface over the data set of the current app of a statistics app type: CAT gives
// the data set (CAT::CurrentDataSet, through CurrentDataSetOf), its id and its Stats soft key
// (CAT::StatsMenu).
template <class CAT>
class CStatDefDataGetter final : public ABCStatEditorDataGetter {
 public:
  long GetDataSetID() override { return CAT::DataSetID; }
  TStatDat *DataSet() override { return CAT::CurrentDataSet(); }
  const TMenuItem *GetStatsMenu() override { return CAT::StatsMenu; }
};
