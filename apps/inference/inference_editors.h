// The editor interfaces of the Inference app's lists: the goodness-of-fit test's observed list and
// its probabilities or expected counts, the regression's X and Y lists, and the ANOVA groups from I1
// on (which may grow by further columns). Each reads the current app's data set, marks the app
// changed and forgets its computed results.
#pragma once

#include "kit/data/stat_getters.h"

namespace Inference {

// Two fixed columns of the data set, in the editor's order.
class CStatPairDataGetter : public ABCStatEditorDataGetter {
 public:
  long GetDataSetID() override { return 0; }
  TStatDat *DataSet() override;
  long GetNbFixedCols() override { return 2; }
  long GetNbCols() override { return 2; }
  TStatColumn *GetColumn(long k) override;
  long GetMaxRows() override;
  const wchar_t *GetColName(long k) override { return k >= 0 && k < 2 ? NameOf(k) : L""; }
  bool AddColumn() override { return false; }
  void DeleteColumn(long) override {}
  const TMenuItem *GetStatsMenu() override;
  bool CanAddColumns() override { return false; }

 protected:
  virtual long ColumnOf(long k) = 0;
  virtual const wchar_t *NameOf(long k) = 0;
};

class CStatGOFDataGetter final : public CStatPairDataGetter {
 protected:
  long ColumnOf(long k) override;
  const wchar_t *NameOf(long k) override;
};

class CStatLinRegDataGetter final : public CStatPairDataGetter {
 protected:
  long ColumnOf(long k) override;
  const wchar_t *NameOf(long k) override;
};

class CStatAnovaDataGetter final : public ABCStatEditorDataGetter {
 public:
  long GetDataSetID() override { return 73; }
  TStatDat *DataSet() override;
  long GetNbFixedCols() override { return 4; }
  long GetNbCols() override;
  TStatColumn *GetColumn(long k) override;
  long GetMaxRows() override;
  const wchar_t *GetColName(long k) override;
  const TMenuItem *GetStatsMenu() override;
};

}  // namespace Inference
