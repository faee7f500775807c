// The one-variable analyses: each analysis' formulas resolved into values (a column, a list or a
// single value), and the thirteen statistics computed through the statistics library.
#include <cstdlib>
#include <cstring>

#include "kit/core/app_core.h"
#include "apps/statistics/stat1_app.h"
#include "apps/statistics/stat_formula_values.h"
#include "decimal/constants.h"
#include "decimal/packed.h"
#include "numlib/stats_descriptive.h"

namespace Statistics1Var {

namespace {

using CAT = Stats1VarConstantsAndTypes;

// The values of one formula (see StatResolveFormula), into the analysis' record.
Errors Resolve(TStat1Data &d, long analysis, long k, int32_t &column, uint64_t *&own, int64_t &count, bool &constant) {
  // The outputs are copied even when the result is an error, so a caller that gives up must clear
  // the record itself, as parseStatEquations does.
  TStatFormulaValues v;
  const Errors e =
      StatResolveFormula(d.numb.dat, d.symb.FormulaText(analysis, k, true), d.symb.group[analysis].formulas[k], 0, v);
  column = v.column;
  own = v.own;
  count = v.count;
  constant = v.constant;
  return e;
}

}  // namespace

// An analysis outside 0 to 4 shows no field. Within that range only fields 1 and 9 depend on the
// plot type; every other field number shows.
bool SetVisibles(const TStat1Data &d, long analysis, long field) {
  if (analysis < 0 || analysis >= CAT::NbAnalyses) return false;
  const TPlotKind &kind = PlotKindOf(d.plot.fit[analysis]._fitType);
  if (field == 1) return kind.frequencies;
  if (field == 9) return kind.OptionCount() > 0;
  return true;
}

long matchesNamedColumn(const TStat1Data &d, const wchar_t *text) { return StatFixedColumnNamed(d.numb.dat, text); }

// Clears the record first, so nothing of an earlier preparation mixes with the new values. The row
// count is stored last, only once data and frequencies agree.
Errors parseStatEquations(TStat1Data &d, long analysis) {
  TFit &fit = d.plot.fit[analysis];
  fit.Clear();
  bool constant = false;
  int64_t n = 0;
  // ERNone and ERInexact let the work go on; only codes above ERInexact stop it. The same test is
  // used throughout these functions.
  if (Errors e = Resolve(d, analysis, 0, fit.dataColumn, fit.ownData, fit.ownDataCount, constant); e > ERInexact) {
    fit.Clear();
    return e;
  }
  // A column index of 0 or more takes the column's own count; otherwise the length of the
  // formula's own list counts.
  n = fit.dataColumn >= 0 ? d.numb.dat.data[fit.dataColumn].count : fit.ownDataCount;
  if (constant) fit.constFlags |= CAT::ConstData;
  const bool withFreq = d.HasFrequencies(analysis);
  if (!withFreq) {
    if (n == 0) return ERInsufisantData;
    fit.count = int32_t(n);
    return ERNone;
  }
  bool freqConstant = false;
  if (Errors e = Resolve(d, analysis, 1, fit.freqColumn, fit.ownFreq, fit.ownFreqCount, freqConstant); e > ERInexact) {
    fit.Clear();
    return e;
  }
  // With 8 data rows and a constant frequency of count 1, n = 8 and m = 1 both become 8, and
  // FreqValue then reads row 0 for each row.
  int64_t m = fit.freqColumn >= 0 ? d.numb.dat.data[fit.freqColumn].count : fit.ownFreqCount;
  if (freqConstant) fit.constFlags |= CAT::ConstFreq;
  // A constant side takes the other side's count.
  if (constant || freqConstant) n = m = n > m ? n : m;
  if (n == 0) return ERInsufisantData;
  // Two lists that are not constant must match exactly: 8 values against 6 frequencies is an
  // error, not a cut to 6.
  if (n != m) return ERStatDataNotEqual;
  fit.count = int32_t(n);
  return ERNone;
}

// A disabled analysis returns ERNone after clearing, so it does not stop the loop in
// Check1VarFits.
Errors CalculateFitData(TStat1Data &d, long analysis) {
  auto &group = d.symb.group[analysis];
  const bool enabled = (group.flags & FormulaChecked) != 0;
  if (enabled && group.formulas[0].Obj() != nullptr) return parseStatEquations(d, analysis);
  d.plot.fit[analysis].Clear();
  return enabled ? ERInsufisantData : ERNone;
}

// A null app means the current one. The loop ends at the first error, so the analyses after the
// failing one are not prepared again by this call.
Errors Check1VarFits(CApp *app, long *failed) {
  if (failed != nullptr) *failed = -1;
  TStat1Data *d = app != nullptr ? Stat1DataOf(app) : TStat1Data::Current();
  if (d == nullptr) return ERInvalidInput;
  for (long a = 0; a < CAT::NbAnalyses; ++a)
    if (const Errors e = CalculateFitData(*d, a); e > ERInexact) {
      if (failed != nullptr) *failed = a;
      return e;
    }
  return ERNone;
}

// Works on the row counts left by CalculateFitData and does not prepare them, so Check1VarFits has
// to run first. Both outputs are reset at once, so each error return leaves them null and 0.
Errors Check1VarStats(CApp *app, TStats **out, long *count) {
  if (out != nullptr) *out = nullptr;
  if (count != nullptr) *count = 0;
  if (app == nullptr) app = CurrentApp();
  TStat1Data *d = Stat1DataOf(app);
  if (d == nullptr) return ERInvalidInput;
  long enabled = 0;
  for (long a = 0; a < CAT::NbAnalyses; ++a)
    if (d->symb.group[a].flags & FormulaChecked) {
      // The test is on rows, not on the sum of frequencies: one value with frequency 10 is still
      // refused.
      if (d->plot.fit[a].count < 2) return ERInsufisantData;
      ++enabled;
    }
  if (enabled == 0) return ERNotEnoughDefinitions;
  auto *array = static_cast<TStats *>(calloc(size_t(enabled), sizeof(TStats)));
  if (array == nullptr) return ERInsufisantMemory;
  long j = 0;
  for (long a = 0; a < CAT::NbAnalyses; ++a) {
    if (!(d->symb.group[a].flags & FormulaChecked)) continue;
    const bool hasFreq = d->HasFrequencies(a);
    Stat1VarGetter getter(app, hasFreq);
    // The records are packed without gaps: with only H1 and H4 enabled, a = 0 goes to record 0 and
    // a = 3 to record 1.
    if (const Errors e = CalculateStatData1Var(getter, a, j++, array, nullptr); e > ERInexact) {
      free(array);
      return e;
    }
  }
  if (out != nullptr) {
    *out = array;
    // The count is written only together with the array; a caller passing a null out gets 0 even
    // on success.
    if (count != nullptr) *count = enabled;
  } else {
    free(array);
  }
  return ERNone;
}

// An own list takes precedence over a column. A constant maps every row to row 0, and a row past
// the end reads as zero.
uint64_t DataValue(const TStat1Data &d, long analysis, long row) {
  const TFit &fit = d.plot.fit[analysis];
  const long r = (fit.constFlags & CAT::ConstData) ? 0 : row;
  if (fit.ownDataCount > 0) return r < fit.ownDataCount ? fit.ownData[r] : PZQ_0;
  const TStatColumn *c = d.numb.dat.Column(fit.dataColumn);
  return c != nullptr && r >= 0 && r < c->count ? c->nums[r] : PZQ_0;
}

uint64_t FreqValue(const TStat1Data &d, long analysis, long row) {
  const TFit &fit = d.plot.fit[analysis];
  // Without any frequency source each row weighs 1, so callers need no separate case for
  // unweighted data.
  if (fit.ownFreqCount == 0 && fit.freqColumn < 0) return PZQ_1;
  const long r = (fit.constFlags & CAT::ConstFreq) ? 0 : row;
  if (fit.ownFreqCount > 0) return r < fit.ownFreqCount ? fit.ownFreq[r] : PZQ_0;
  const TStatColumn *c = d.numb.dat.Column(fit.freqColumn);
  return c != nullptr && r >= 0 && r < c->count ? c->nums[r] : PZQ_0;
}

namespace {

// Unpacks into the caller's scratch record, hence the const_cast, and returns a pointer into it.
// The next value read with the same record overwrites it.
const zqreal *Unpacked(const void *temp, uint64_t packed) {
  auto *t = static_cast<TTempStat *>(const_cast<void *>(temp));
  fUnpack(packed, &t->x);
  t->y = t->x;
  return &t->x;
}
// Uses a slot apart from x and y, so a value and its frequency can be held at the same time.
const zqreal *UnpackedFreq(const void *temp, uint64_t packed) {
  auto *t = static_cast<TTempStat *>(const_cast<void *>(temp));
  fUnpack(packed, &t->f);
  return &t->f;
}
long Analysis(const void *temp) { return long(static_cast<const TTempStat *>(temp)->index); }
// Turns a sorted position into a row: if order starts 2, 0, 1, index 0 reads row 2.
long Sorted(const void *temp, unsigned index) { return static_cast<const TTempStat *>(temp)->order[index]; }
const TStat1Data &Block(const void *data) { return *static_cast<const TStat1Data *>(data); }

}  // namespace

void *Stat1VarGetter::GetStatsRecord() {
  auto *d = static_cast<TStat1Data *>(GetAppData());
  return d != nullptr ? &d->numb.stats : nullptr;
}
long Stat1VarGetter::GetPlotType(long analysis) {
  TStat1Data *d = Data();
  return d != nullptr && Holds(analysis) ? d->plot.fit[analysis]._fitType : 0;
}

const zqreal *Stat1VarGetter::GetDataX(const void *temp, const void *data, unsigned, unsigned index) {
  return Unpacked(temp, DataValue(Block(data), Analysis(temp), long(index)));
}
const zqreal *Stat1VarGetter::GetDataF(const void *temp, const void *data, unsigned, unsigned index) {
  return UnpackedFreq(temp, FreqValue(Block(data), Analysis(temp), long(index)));
}
const zqreal *Stat1VarGetter::GetDataXSorted(const void *temp, const void *data, unsigned, unsigned index) {
  return Unpacked(temp, DataValue(Block(data), Analysis(temp), Sorted(temp, index)));
}
// Goes through the same order as GetDataXSorted, which keeps each frequency paired with its value.
const zqreal *Stat1VarGetter::GetDataFSorted(const void *temp, const void *data, unsigned, unsigned index) {
  return UnpackedFreq(temp, FreqValue(Block(data), Analysis(temp), Sorted(temp, index)));
}
const wchar_t *Stat1VarGetter::GetFormulaText(long analysis, long k) {
  TStat1Data *d = Data();
  // Only k = 0 (data) and k = 1 (frequency) exist, and k = 1 gives null when the getter was built
  // without frequencies.
  if (d == nullptr || !Holds(analysis) || k < 0 || k > 1 || (k == 1 && !hasFreq)) return nullptr;
  return d->symb.FormulaText(analysis, k, true);
}
void Stat1VarGetter::SetHistogramRange(const zqreal &minimum, const zqreal &maximum, const zqreal &width) {
  TStat1Data *d = Data();
  if (d == nullptr) return;
  d->plot.hH = {minimum, maximum};
  d->plot.HWidth = width;
  app->state |= AppStateSave;
}
// Has no block argument, unlike the accessors above, so it reads the current app's data whatever
// app a getter was made for.
uint64_t Stat1VarGetter::GetIndepNum(long analysis, long row) {
  const TStat1Data *d = TStat1Data::Current();
  return d != nullptr && analysis >= 0 && analysis < CAT::NbAnalyses ? DataValue(*d, analysis, row) : PZQ_0;
}
// Falls back to 1 rather than 0 when there is no block or the analysis is out of range, the same
// neutral weight FreqValue gives.
uint64_t Stat1VarGetter::GetFreqNum(long analysis, long row) {
  const TStat1Data *d = TStat1Data::Current();
  return d != nullptr && analysis >= 0 && analysis < CAT::NbAnalyses ? FreqValue(*d, analysis, row) : PZQ_1;
}

}  // namespace Statistics1Var
