/*
 * Gives programs access to the results and analyses, and computes statistics on demand. The shared
 * state is fitinfo in the stored statistics: its low 16 bits name an analysis, and the Follow bit
 * says that the values track that analysis' data. While the bit is set, GetResultVar recomputes
 * before it reads. Writing a column or setting a formula by function drops the bit, and the stored
 * values then stand until they are computed again. Failures come back as error objects, not as a
 * status.
 */
#include "apps/statistics/stat1_vars.h"

#include <cwchar>

#include "kit/core/app_vars.h"
#include "kit/core/formula_vars.h"
#include "apps/statistics/stat1_app.h"
#include "apps/statistics/stat_analysis_vars.h"
#include "objects/eval/zqobj.h"

namespace Statistics1Var {

namespace {

using StatAnalysisVars::AnalysisNamed;
using StatAnalysisVars::IntegerOf;
using StatAnalysisVars::Quoted;
using StatAnalysisVars::StoreFormula;
using CAT = Stats1VarConstantsAndTypes;
constexpr long ItemCount = 5, ColourItem = 5;

TZQObj *Fail(Errors code) { return ZQStaticError(code); }

// Marks the app it is given, whereas the Symbolic view marks the current one.
void Touched(CApp *app) { app->state |= AppStateSave | AppStatePlot; }

// Items count from 1: data formula, frequency formula, plot type, option, colour. Type and option
// are stored from 0 and reported from 1, so a stored type 0 reads as 1.
TZQObj *Item(TStat1Data &d, long a, long k) {
  auto &g = d.symb.group[a];
  const TFit &fit = d.plot.fit[a];
  switch (k) {
    case 1:
    case 2:
      return Quoted(g.formulas[k - 1]);
    case 3:
      return TZQObj::NewReal(long(fit._fitType) + 1);
    case 4:
      return TZQObj::NewReal(PlotKindOf(fit._fitType).OptionCount() > 0 ? long(fit._fitSubType) + 1 : 0L);
    // A type without options reads as 0, whatever option is stored, which keeps 0 distinct from
    // the first option.
    case 5:
      return g.brushes[0].AsNewInt();
    default:
      return Fail(ERInvalidInput);
  }
}

// Stores item k of analysis a; the result of the store (value on success).
TZQObj *StoreItem(CApp *app, TStat1Data &d, long a, long k, TZQObj *value) {
  auto &g = d.symb.group[a];
  TFit &fit = d.plot.fit[a];
  long long v = 0;
  switch (k) {
    case 1:
    case 2: {
      TZQObj *refusal = nullptr;
      // A refused formula returns before the fit is cleared or the app marked.
      if (StoreFormula(g.formulas[k - 1], value, true, &refusal) == StatAnalysisVars::FormulaRefused) return refusal;
      fit.Clear();
      // An emptied data formula unchecks the analysis. Setting one does not check it here, unlike
      // in the Symbolic view.
      if (g.formulas[0].Obj() == nullptr) g.flags &= ~FormulaChecked;
      Touched(app);
      return value;
    }
    case 3:
      if (!IntegerOf(value, &v) || !fit.SetType(long(v - 1))) return Fail(ERInvalidInput);
      Touched(app);
      return value;
    case 4:
      // A 0 is accepted and changes nothing, so the value that Item reports for a type without
      // options can be written back. A 2 stores option 1.
      if (!IntegerOf(value, &v) || (v != 0 && !fit.SetOption(long(v - 1)))) return Fail(ERInvalidInput);
      Touched(app);
      return value;
    case 5:
      // SetColor returns an object only to report an error, and null means the colour was taken.
      if (TZQObj *e = g.brushes[0].SetColor(value)) return e;
      Touched(app);
      return value;
    default:
      return Fail(ERInvalidInput);
  }
}

// The row's param is the analysis index. Both outputs are written even when the result is null, so
// callers must test the result before using them.
TStat1Data *RowData(const TZQVarFuncDef *row, CApp **app, long *a) {
  *app = AppOfRow(row);
  *a = long(row->param);
  if (*app == nullptr || *a < 0 || *a >= CAT::NbAnalyses) return nullptr;
  return Stat1DataOf(*app);
}

// The statistics of analysis a computed into the app's stored statistics, which then follow it.
Errors Describe(CApp *app, TStat1Data &d, long a) {
  if (const Errors e = CalculateFitData(d, a); e > ERInexact) return e;
  const bool hasFreq = d.HasFrequencies(a);
  Stat1VarGetter getter(app, hasFreq);
  // This copy is dropped on return. Callers read the values from the block's stored statistics.
  TStats one{};
  return CalculateStatData1Var(getter, a, 0, &one, nullptr);
}

// The stored statistics computed again from the data: those of the analysis they follow while it
// is checked, else those of every analysis (the first checked one kept).
Errors Refollow(CApp *app, TStat1Data &d) {
  // With 2 in the low 16 bits, H3 is computed again if it is still checked. The range test comes
  // first, because the number may lie beyond the group array.
  const long a = long(d.numb.stats.fitinfo & 0xFFFF);
  if (a < CAT::NbAnalyses && (d.symb.group[a].flags & FormulaChecked)) return Describe(app, d, a);
  long failed = -1;
  Errors e = Check1VarFits(app, &failed);
  if (e <= ERInexact) e = Check1VarStats(app, nullptr, nullptr);
  return e;
}

}  // namespace

TZQObj *GetResultVar(const TZQVarFuncDef *row, const TZQObj **, long) {
  CApp *app = AppOfRow(row);
  TStat1Data *d = app != nullptr ? Stat1DataOf(app) : nullptr;
  // The param indexes the statistics, so it is checked against their count before At uses it.
  if (d == nullptr || row->param < 0 || row->param >= TStats::Count) return Fail(ERInvalidInput);
  if (d->numb.stats.fitinfo & TStats::Follow) {
    if (const Errors e = Refollow(app, *d); e > ERInexact) return Fail(e);
  }
  return TZQObj::NewRealP(d->numb.stats.At(long(row->param)));
}

TZQObj *GetAnalysisVar(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  CApp *app;
  long a;
  TStat1Data *d = RowData(row, &app, &a);
  if (d == nullptr) return Fail(ERInvalidInput);
  return StatAnalysisVars::ReadItems<ItemCount>(args, n, ColourItem, [&](long k) { return Item(*d, a, k); });
}

TZQObj *SetAnalysisVar(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n) {
  CApp *app;
  long a;
  TStat1Data *d = RowData(row, &app, &a);
  if (d == nullptr || value == nullptr) return Fail(ERInvalidInput);
  // A whole list of up to eight values is taken, though the items beyond the fifth refuse theirs.
  return StatAnalysisVars::WriteItems(value, args, n, ColourItem, 8,
                                      [&](long k, TZQObj *v) { return StoreItem(app, *d, a, k, v); });
}

// Without Follow, GetResultVar returns the stored values as they are, and the next Do1VStats
// computes again before it answers.
void ColumnWritten(CApp *app) {
  if (TStat1Data *d = Stat1DataOf(app)) d->numb.stats.fitinfo &= ~TStats::Follow;
}

TZQObj *Do1VStats(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  CApp *app = AppOfRow(row);
  TStat1Data *d = app != nullptr ? Stat1DataOf(app) : nullptr;
  if (d == nullptr) return Fail(ERInvalidInput);
  // When nothing is being followed, all checked analyses are computed first, and an error in any
  // of them ends the call even if another one was named.
  if (!(d->numb.stats.fitinfo & TStats::Follow)) {
    long failed = -1;
    Errors e = Check1VarFits(app, &failed);
    if (e <= ERInexact) e = Check1VarStats(app, nullptr, nullptr);
    if (e > ERInexact) return Fail(e);
  }
  // Without an argument the first checked analysis is taken. If none is checked, a stays -1 and
  // the call fails.
  long a = -1;
  if (n >= 1) {
    a = AnalysisNamed(args[0], AnalysisLetter);
  } else {
    for (long g = 0; g < CAT::NbAnalyses && a < 0; ++g)
      if (d->symb.group[g].flags & FormulaChecked) a = g;
  }
  if (a < 0) return Fail(ERInvalidInput);
  // The stored statistics already follow this analysis, so no second computation is needed;
  // GetResultVar refreshes them when they are read.
  if ((d->numb.stats.fitinfo & 0xFFFF) == uint32_t(a) && (d->numb.stats.fitinfo & TStats::Follow))
    return ZQStaticReal(&ZQ_1);
  if (const Errors e = Describe(app, *d, a); e > ERInexact) return Fail(e);
  Touched(app);
  return ZQStaticReal(&ZQ_1);
}

namespace {

// SetFreq and SetSample: formula k of the named analysis becomes the name or the real.
TZQObj *SetFormulaFrom(const TZQVarFuncDef *row, const TZQObj **args, long n, long k) {
  CApp *app = AppOfRow(row);
  TStat1Data *d = app != nullptr ? Stat1DataOf(app) : nullptr;
  const long a = n >= 1 ? AnalysisNamed(args[0], AnalysisLetter) : -1;
  if (d == nullptr || a < 0 || n < 2 || args[1] == nullptr) return Fail(ERInvalidInput);
  TZQObj *value = const_cast<TZQObj *>(args[1]);
  const bool name = value->Kind() == ZQObjIdnt || value->Kind() == ZQObjCall;
  const bool real = value->Kind() == ZQObjReal || value->Kind() == ZQObjInt;
  // The kind is tested before the old formula is cleared, so a value of another kind leaves the
  // analysis as it was.
  if (!name && !real) return Fail(ERInvalidInput);
  TFormula &f = d->symb.group[a].formulas[k];
  f.Clear();
  // A frequency of exactly 1 is stored as no formula, as in the Symbolic view. The tests run in
  // order, so GetInteger is reached only for an integer.
  const bool one = real && k == 1 && value->IsAnInteger() && [&] {
    long long v = 0;
    return value->GetInteger(&v, true) && v == 1;
  }();
  if (!one && !f.Set(value)) return Fail(ERInvalidInput);
  if (k == 0 && f.Obj() == nullptr) d->symb.group[a].flags &= ~FormulaChecked;
  d->plot.fit[a].Clear();
  // The formula has changed, so the stored statistics no longer describe this analysis and must
  // stop following it.
  d->numb.stats.fitinfo &= ~TStats::Follow;
  Touched(app);
  return ZQStaticReal(&ZQ_1);
}

}  // namespace

// The last argument picks the formula: 1 is the frequency and 0 the data.
TZQObj *SetFreq(const TZQVarFuncDef *row, const TZQObj **args, long n) { return SetFormulaFrom(row, args, n, 1); }
TZQObj *SetSample(const TZQVarFuncDef *row, const TZQObj **args, long n) { return SetFormulaFrom(row, args, n, 0); }

}  // namespace Statistics1Var
