/*
 * Each handler finds the app and its data block from the variable's row, then reads or writes that
 * block. Reading a result or a prediction goes through EnsureValid, which fits the analyses again
 * only when the stored statistics are out of date. Writing a formula or a fit type invalidates
 * those statistics, so the next read pays for the new fit. The stored record is shared: the low 16
 * bits of its fitinfo say which analysis it describes, and Do2VStats changes that choice for later
 * reads. Computations are guarded by a flag in the app's live data, so one cannot start inside
 * another.
 */
#include "apps/statistics/stat2_vars.h"

#include <cstdlib>

#include "kit/core/app_vars.h"
#include "kit/data/data_live.h"
#include "kit/core/formula_vars.h"
#include "apps/statistics/stat2_app.h"
#include "apps/statistics/stat_analysis_vars.h"
#include "kit/data/stat_column_vars.h"
#include "decimal/constants.h"
#include "decimal/packed.h"
#include "objects/eval/zqobj.h"

namespace Statistics2Var {

namespace {

using StatAnalysisVars::AnalysisNamed;
using StatAnalysisVars::IntegerOf;
using StatAnalysisVars::Quoted;
using StatAnalysisVars::StoreFormula;
// Items count from 1. A colour request without a number goes to item 6, the analysis colour, and
// not to item 8, the mark's colour.
constexpr long ItemCount = 8, ColourItem = 6;

TZQObj *Fail(Errors code) { return ZQStaticError(code); }

void Touched(CApp *app) { app->state |= AppStateSave | AppStatePlot; }

// Marks the app's analyses as being computed while it lives: a column formula that asks for a
// prediction or residuals while it is evaluated must not start the computation again.
class CRunning {
 public:
  explicit CRunning(CDataLive &live) : live(live) { live.computing = true; }
  ~CRunning() { live.computing = false; }
  // A copy would clear the flag when it died, while the first object's computation was still
  // running.
  CRunning(const CRunning &) = delete;
  CRunning &operator=(const CRunning &) = delete;

 private:
  CDataLive &live;
};

// The analyses recomputed; results and count as CheckFits gives them.
Errors Recompute(CApp *app, TStats **results = nullptr, long *count = nullptr) {
  CDataLive *live = DataLiveOf(app != nullptr ? app : CurrentApp(), true);
  if (live == nullptr) return ERInvalidInput;
  // This test must come before the guard is built: a nested guard would clear the outer
  // computation's flag on leaving.
  if (live->computing) return ERRecursionLimit;
  const CRunning running(*live);
  long failed = -1;
  return CheckFits(app, &failed, results, count);
}

// The stored statistics, recomputed first when they no longer describe the data: every analysis
// is fitted again, and the statistics stay those of the analysis they described while it is
// still computed (else the first computed one's, as the computation leaves them).
Errors EnsureValid(CApp *app, TStat2Data &d) {
  if (StatsCurrent(d)) return ERNone;
  // Read before Recompute, which replaces the stored statistics and with them the number of the
  // analysis they described.
  const uint32_t described = d.numb.stats.fitinfo & 0xFFFF;
  TStats *results = nullptr;
  long count = 0;
  const Errors e = Recompute(app, &results, &count);
  // ERInexact still counts as success here and throughout; only codes above it are failures, and
  // then no result is copied.
  for (long k = 0; k < count && e <= ERInexact; ++k)
    if ((results[k].fitinfo & 0xFFFF) == described) {
      d.numb.stats = results[k];
      d.numb.stats.fitinfo = results[k].fitinfo | TStats::Valid;
    }
  // The array belongs to this caller on failure too; freeing null does nothing.
  free(results);
  return e;
}

// Sets *app as well, which is null when the row has no app; the callers test only the returned
// data.
TStat2Data *DataOfRow(const TZQVarFuncDef *row, CApp **app) {
  *app = AppOfRow(row);
  return *app != nullptr ? Stat2DataOf(*app) : nullptr;
}

TZQObj *Item(TStat2Data &d, long a, long k) {
  auto &g = d.symb.group[a];
  switch (k) {
    case 1:
    case 2:
    case 3:
      return Quoted(g.formulas[k - 1]);
    case 4:
      // Types are stored from 0 but shown from 1, so a stored fit type 0 reads as 1; StoreItem
      // subtracts the 1 again. The mark type in item 7 works the same way.
      return TZQObj::NewReal(long(d.plot.fit[a]._fitType) + 1);
    case 5:
      return Quoted(g.formulas[CAT::FitFormula]);
    case 6:
      return g.brushes[0].AsNewInt();
    case 7:
      return TZQObj::NewReal(long(g.extra.markType) + 1);
    case 8:
      return g.extra.markBrush.AsNewInt();
    default:
      return Fail(ERInvalidInput);
  }
}

// An integer item from 1 to top: 24 for a value that is not an integer, 18 out of range.
TZQObj *Ranged(TZQObj *value, long top, long long *v) {
  // A null return means accepted, with the number left in *v; otherwise the error object is
  // returned for the caller to pass on.
  if (!IntegerOf(value, v)) return Fail(ERInvalidInput);
  if (*v < 1 || *v > top) return Fail(ERooBounds);
  return nullptr;
}

// Stores item k of analysis a; the result of the store (value on success).
TZQObj *StoreItem(CApp *app, TStat2Data &d, long a, long k, TZQObj *value) {
  auto &g = d.symb.group[a];
  TFit &fit = d.plot.fit[a];
  long long v = 0;
  switch (k) {
    case 1:
    case 2:
    case 3:
    case 5: {
      // Items 1 to 3 are formulas 0 to 2, and item 5 is the fit formula. Only the first three may
      // also take a list of values as their data.
      TFormula &f = g.formulas[k == 5 ? CAT::FitFormula : k - 1];
      TZQObj *refusal = nullptr;
      const auto done = StoreFormula(f, value, k != 5, &refusal);
      // A refusal leaves before the flags, the prepared values and the statistics are touched.
      if (done == StatAnalysisVars::FormulaRefused) return refusal;
      // A typed fit is flagged as the user's, and clearing it drops both flags. Clearing column 1
      // or 2 unchecks the analysis, but clearing item 3, the frequency, does not, since an
      // analysis can do without one.
      if (k == 5)
        fit.flags1 = done == StatAnalysisVars::FormulaStored ? uint8_t(TFit::HasFit | TFit::UserFitFlag) : uint8_t(0);
      else if (done == StatAnalysisVars::FormulaCleared && k != 3)
        g.flags &= ~FormulaChecked;
      fit.Clear();
      d.Invalidate();
      Touched(app);
      // Handing back the same pointer is the sign of success: WriteItems compares it with the
      // list's item and stops at anything else.
      return value;
    }
    case 4:
      if (TZQObj *e = Ranged(value, CAT::NbFitTypes, &v)) return e;
      fit._fitType = uint16_t(v - 1);
      // The old equation and its flags go with the old type, so a typed fit does not outlive the
      // choice of a new type.
      g.formulas[CAT::FitFormula].Clear();
      fit.flags1 = 0;
      d.Invalidate();
      Touched(app);
      return value;
    case 7:
      // Marks and colours affect only the drawing, so these cases leave the statistics valid.
      if (TZQObj *e = Ranged(value, CAT::NbMarkTypes, &v)) return e;
      g.extra.markType = uint32_t(v - 1);
      Touched(app);
      return value;
    case 6:
    case 8:
      if (TZQObj *e = (k == 6 ? g.brushes[0] : g.extra.markBrush).SetColor(value)) return e;
      Touched(app);
      return value;
    // WriteItems checks only that an index is an integer, so a write to item 0 or 9 is refused
    // here.
    default:
      return Fail(ERInvalidInput);
  }
}

// The analysis an optional argument names: it must be checked; without one the first checked
// analysis (62 when there is none).
Errors NamedAnalysis(const TStat2Data &d, const TZQObj **args, long n, long *a) {
  *a = -1;
  if (n >= 1) {
    *a = AnalysisNamed(args[0], AnalysisLetter);
    if (*a < 0 || !(d.symb.group[*a].flags & FormulaChecked)) return ERInvalidInput;
    return ERNone;
  }
  // Stops at the first hit: with S2 and S4 checked, *a becomes 1.
  for (long g = 0; g < CAT::NbAnalyses && *a < 0; ++g)
    if (d.symb.group[g].flags & FormulaChecked) *a = g;
  return *a < 0 ? ERNotEnoughDefinitions : ERNone;
}

bool RealArg(const TZQObj *arg, zqreal *x) {
  unsigned long long packed = 0;
  if (arg == nullptr || (arg->Kind() != ZQObjReal && arg->Kind() != ZQObjInt) || !arg->GetReal(&packed)) return false;
  fUnpack(packed, x);
  return true;
}

// The prediction uses whichever analysis the stored statistics describe; the caller cannot name
// one. The argument is checked first, so a bad one does not cause a fit.
TZQObj *Predict(const TZQVarFuncDef *row, const TZQObj **args, long n, bool ofY) {
  CApp *app;
  TStat2Data *d = DataOfRow(row, &app);
  if (d == nullptr) return Fail(ERInvalidInput);
  zqreal in;
  if (n < 1 || !RealArg(args[0], &in)) return Fail(ERBadArguementType);
  if (const Errors e = EnsureValid(app, *d); e > ERInexact) return Fail(e);
  const long analysis = long(d->numb.stats.fitinfo & 0xFFFF);
  // The number indexes the fits and groups below, so it is checked before use.
  if (analysis >= CAT::NbAnalyses) return Fail(ERInvalidInput);
  // The rows of the analysis the statistics describe, for the fits that predict from them.
  if (const Errors e = parseStatEquations(*d, analysis); e > ERInexact) return Fail(e);
  zqreal out;
  const Errors e =
      ofY ? PredictY(*d, analysis, d->numb.stats, in, &out) : PredictX(*d, analysis, d->numb.stats, in, &out);
  if (e > ERInexact) return Fail(e);
  return TZQObj::NewReal(&out);
}

TZQObj *SetColumnFormula(const TZQVarFuncDef *row, const TZQObj **args, long n, long k) {
  CApp *app;
  TStat2Data *d = DataOfRow(row, &app);
  const long a = n >= 1 ? AnalysisNamed(args[0], AnalysisLetter) : -1;
  if (d == nullptr || a < 0 || n < 2 || args[1] == nullptr) return Fail(ERInvalidInput);
  TZQObj *value = const_cast<TZQObj *>(args[1]);
  const auto kind = value->Kind();
  if (kind != ZQObjIdnt && kind != ZQObjCall && kind != ZQObjReal && kind != ZQObjInt) return Fail(ERInvalidInput);
  TFormula &f = d->symb.group[a].formulas[k];
  f.Clear();
  if (!f.Set(value)) return Fail(ERInvalidInput);
  // Without an object the column has no formula, and the analysis cannot stay checked.
  if (f.Obj() == nullptr) d->UncheckGroup(a);
  d->plot.fit[a].Clear();
  d->Invalidate();
  Touched(app);
  return ZQStaticReal(&ZQ_1);
}

}  // namespace

TZQObj *GetResultVar(const TZQVarFuncDef *row, const TZQObj **, long) {
  CApp *app;
  TStat2Data *d = DataOfRow(row, &app);
  if (d == nullptr || row->param < 0 || row->param >= TStats::Count) return Fail(ERInvalidInput);
  if (const Errors e = EnsureValid(app, *d); e > ERInexact) return Fail(e);
  // The row's param picks the statistic, already checked against TStats::Count above.
  return TZQObj::NewRealP(d->numb.stats.At(long(row->param)));
}

TZQObj *GetAnalysisVar(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  CApp *app;
  TStat2Data *d = DataOfRow(row, &app);
  const long a = long(row->param);
  if (d == nullptr || a < 0 || a >= CAT::NbAnalyses) return Fail(ERInvalidInput);
  return StatAnalysisVars::ReadItems<ItemCount>(args, n, ColourItem, [&](long k) { return Item(*d, a, k); });
}

TZQObj *SetAnalysisVar(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n) {
  CApp *app;
  TStat2Data *d = DataOfRow(row, &app);
  const long a = long(row->param);
  if (d == nullptr || value == nullptr || a < 0 || a >= CAT::NbAnalyses) return Fail(ERInvalidInput);
  // With a list, items are stored one by one: if the third is refused, the first two stay stored.
  return StatAnalysisVars::WriteItems(value, args, n, ColourItem, ItemCount,
                                      [&](long k, TZQObj *v) { return StoreItem(app, *d, a, k, v); });
}

void ColumnWritten(CApp *app) {
  // Nothing is computed here, so filling a column value by value costs one fit at the next read,
  // not one per write.
  if (TStat2Data *d = Stat2DataOf(app)) d->Invalidate();
}

TZQObj *PredX(const TZQVarFuncDef *row, const TZQObj **args, long n) { return Predict(row, args, n, false); }
TZQObj *PredY(const TZQVarFuncDef *row, const TZQObj **args, long n) { return Predict(row, args, n, true); }

TZQObj *Resid(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  CApp *app;
  TStat2Data *d = DataOfRow(row, &app);
  if (d == nullptr) return Fail(ERInvalidInput);
  long a = -1;
  if (const Errors e = NamedAnalysis(*d, args, n, &a); e != ERNone) return Fail(e);
  // The analyses are prepared again, so the rows are those of the data as it is now.
  TStats *results = nullptr;
  long count = 0;
  if (const Errors e = Recompute(app, &results, &count); e > ERInexact) return Fail(e);
  // Points into results, so the residuals must be calculated before the array is freed. It stays
  // null when the analysis was not among those computed, which gives an error.
  const TStats *mine = nullptr;
  for (long k = 0; k < count && mine == nullptr; ++k)
    if ((results[k].fitinfo & 0xFFFF) == uint32_t(a)) mine = &results[k];
  TZQObj *list = mine != nullptr ? ResidualCalc(*d, a, *mine) : Fail(ERInvalidInput);
  free(results);
  return list;
}

TZQObj *Do2VStats(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  CApp *app;
  TStat2Data *d = DataOfRow(row, &app);
  if (d == nullptr) return Fail(ERInvalidInput);
  if (const Errors e = EnsureValid(app, *d); e > ERInexact) return Fail(e);
  long a = -1;
  if (const Errors e = NamedAnalysis(*d, args, n, &a); e != ERNone) return Fail(e);
  // Nothing to do when the valid statistics already describe this analysis.
  if ((d->numb.stats.fitinfo & 0xFFFF) == uint32_t(a) && StatsCurrent(*d)) return ZQStaticReal(&ZQ_1);
  if (const Errors e = parseStatEquations(*d, a); e > ERInexact) return Fail(e);
  const long type = d->plot.fit[a]._fitType;
  // The count must exceed minRows: a type with minRows 1 needs at least two rows.
  if (d->plot.fit[a].count <= FitTypes[type].minRows) return Fail(ERInsufisantData);
  // Frequencies are used only when the fit type honours them and a frequency formula is there.
  Stat2VarGetter getter(app, canHaveFreq(*d, a) && d->symb.group[a].formulas[CAT::Freq].Obj() != nullptr);
  // A fit typed by the user keeps its own text instead of taking the computed equation.
  const bool keepText = (d->plot.fit[a].flags1 & TFit::UserFitFlag) != 0 || type == CAT::UserFit;
  TStats r{};
  wchar_t *text = nullptr;
  if (const Errors e = CalculateStatData(getter, a, r, keepText, &text); e > ERInexact) {
    free(text);
    return Fail(e);
  }
  SetFitText(*d, a, text, keepText);
  free(text);
  // The stored record is replaced only after the calculation succeeded, so a failure above leaves
  // the earlier statistics in place. From here on, results and predictions are those of analysis
  // a.
  d->numb.stats = r;
  d->numb.stats.fitinfo = r.fitinfo | TStats::Valid;
  Touched(app);
  return ZQStaticReal(&ZQ_1);
}

TZQObj *SetDepend(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  return SetColumnFormula(row, args, n, CAT::Depen);
}
TZQObj *SetIndep(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  return SetColumnFormula(row, args, n, CAT::Indep);
}

}  // namespace Statistics2Var
