// The import of sample statistics from the statistics apps into the mean procedures of the
// Inference app: the record of the apps and columns offered, their statistics, the dialogs (one per
// mean type) and the Import key of the Numeric view.
#pragma once

#include <string>
#include <vector>

#include "kit/data/stat_import.h"
#include "decimal/zqreal.h"
#include "ui/windows/menu.h"
#include "widgets/dialog/dialog.h"

class CApp;

namespace Inference {

// The dialog's user data: the statistics apps that hold a column of two values or more (their
// names copied), and the statistics of the samples chosen (mean, standard deviation, size of
// sample 1, then of sample 2).
struct CImport {
  // Lists the sources of the calculator's apps after the first, each made current for its scan.
  CImport(long type, CApp *owner);
  // The statistics of a source's column into three reals, rounded; not-a-number on an error.
  Errors Calculate(long source, long column, zqreal *out) const;
  // Copies the statistics into the inputs of the app the import started from: means and sizes, and
  // for the T procedures the standard deviations.
  void ReturnData() const;

  std::vector<StatImport::TSource> sources;
  long type;
  CApp *owner;
  zqreal stats[6] = {ZQ_NaN, ZQ_NaN, ZQ_NaN, ZQ_NaN, ZQ_NaN, ZQ_NaN};
};

// The import dialogs by type (the proportion types have none).
extern const TDialogDef ImportDefs[6];
// The Import key: the refusal signal for a proportion procedure, the message that nothing can be
// imported, or the dialog.
bool ImportClick(const TMenuItem *item, long key);
extern const TMenuItem MenuImport;

}  // namespace Inference
