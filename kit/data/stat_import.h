// The columns of a statistics app's data set as another app imports them (the Inference app's
// import of sample statistics): their counts, names and the mean, sample deviation and size of a
// column. A null set has no columns.
#pragma once

#include <string>
#include <vector>

#include "kit/data/stat_data.h"

class CApp;

namespace StatImport {

long Length(const TStatDat *set, long column);
long ColCount(const TStatDat *set);
long MaxLen(const TStatDat *set);
const wchar_t *ColName(const TStatDat *set, long column);
// The statistics of the column that temp.index names; 32 for an empty column.
Errors ImportStat(const TStatDat *set, TTempStat &temp, zqreal *mean, zqreal *sampleDev, zqreal *n);

// An app of data that another app may import from: its display name (copied), its place in the
// calculator's app list, its type and its columns of two values or more (name copied, count, index).
struct TColumn {
  std::wstring name;
  long length;
  long index;
};
struct TSource {
  std::wstring name;
  long appIndex;
  bool is1Var;
  std::vector<TColumn> columns;
};
// Every app of data after the first of the calculator's list that holds a column of two values or
// more, each made current for its scan (the current app comes back).
std::vector<TSource> ListSources();
// The mean, sample deviation and size of a listed column of a source, its app made current for
// the computation; an error for a source or column no longer there.
Errors SourceStat(const TSource &source, long column, zqreal *mean, zqreal *sampleDev, zqreal *n);

// Makes an app the current one while it lives; the app before it comes back after.
class CAppSwitch {
 public:
  explicit CAppSwitch(CApp *app);
  ~CAppSwitch();
  CAppSwitch(const CAppSwitch &) = delete;
  CAppSwitch &operator=(const CAppSwitch &) = delete;

 private:
  CApp *before;
};

}  // namespace StatImport
