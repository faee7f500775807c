// The Inference app's data editors: the statistics data editor over the observed and second
// lists of the goodness-of-fit test, the X and Y lists of the regression, or the ANOVA groups
// (I1 to I4 and the further columns), each with the Calc key.
#include "apps/inference/inference_editors.h"

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "apps/inference/inference_app.h"
#include "apps/inference/inference_views.h"

namespace Inference {

namespace {

using CAT = InferenceConstantsAndTypes;

// The current app's data set, loaded and marked changed: what the editor writes no longer has
// results computed from it.
TStatDat *CurrentSet() {
  CApp *app = CurrentApp();
  TInferData *d = InferDataOf(app);
  if (d == nullptr) return nullptr;
  app->state |= AppStateSave | AppStatePlot;
  d->Invalidate();
  return &d->numb.dat;
}

bool ExpectedCounts() {
  const TInferData *d = TInferData::Current();
  return d != nullptr && CAT::DataTypeField.Of(d->numb.flags) == 1;
}

}  // namespace

long CStatGOFDataGetter::ColumnOf(long k) {
  return k == 0 ? CAT::ObsList : ExpectedCounts() ? CAT::ExpList : CAT::ProbList;
}
const wchar_t *CStatGOFDataGetter::NameOf(long k) {
  return k == 0 ? L"ObsList" : ExpectedCounts() ? L"ExpList" : L"ProbList";
}

long CStatLinRegDataGetter::ColumnOf(long k) { return k == 0 ? CAT::Xlist : CAT::Ylist; }
const wchar_t *CStatLinRegDataGetter::NameOf(long k) { return k == 0 ? L"Xlist" : L"Ylist"; }

TStatDat *CStatAnovaDataGetter::DataSet() { return CurrentSet(); }

long CStatAnovaDataGetter::GetNbCols() {
  TStatDat *d = DataSet();
  return d != nullptr ? long(d->extraCount) + 4 : 4;
}

TStatColumn *CStatAnovaDataGetter::GetColumn(long k) {
  TStatDat *d = DataSet();
  return d != nullptr && k >= 0 ? d->Column(k + CAT::I1) : nullptr;
}

long CStatAnovaDataGetter::GetMaxRows() {
  long longest = 0;
  for (long k = 0; k < GetNbCols(); ++k) longest = GetColLength(k) > longest ? GetColLength(k) : longest;
  return longest + 1;
}

const wchar_t *CStatAnovaDataGetter::GetColName(long k) {
  TStatDat *d = DataSet();
  return d != nullptr && k >= 0 ? d->ColumnName(k + CAT::I1) : L"";
}

const TMenuItem *CStatAnovaDataGetter::GetStatsMenu() { return &CalcMenu; }

TStatDat *CStatPairDataGetter::DataSet() { return CurrentSet(); }

TStatColumn *CStatPairDataGetter::GetColumn(long k) {
  TStatDat *d = DataSet();
  return d != nullptr && k >= 0 && k < 2 ? d->Column(ColumnOf(k)) : nullptr;
}

long CStatPairDataGetter::GetMaxRows() {
  long longest = 0;
  for (long k = 0; k < 2; ++k) longest = GetColLength(k) > longest ? GetColLength(k) : longest;
  return longest + 1;
}

const TMenuItem *CStatPairDataGetter::GetStatsMenu() { return &CalcMenu; }

}  // namespace Inference
