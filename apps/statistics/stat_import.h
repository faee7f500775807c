// The columns of a statistics app's data set as another app imports them (the Inference app's
// import of sample statistics): their counts, names and the mean, sample deviation and size of a
// column. A null set has no columns.
#pragma once

#include "apps/statistics/stat_data.h"

namespace StatImport {

long Length(const TStatDat *set, long column);
long ColCount(const TStatDat *set);
long MaxLen(const TStatDat *set);
const wchar_t *ColName(const TStatDat *set, long column);
// The statistics of the column that temp.index names; 32 for an empty column.
Errors ImportStat(const TStatDat *set, TTempStat &temp, zqreal *mean, zqreal *sampleDev, zqreal *n);

}  // namespace StatImport
