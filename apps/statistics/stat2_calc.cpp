// The two-variable analyses: each analysis' column formulas resolved into values, the summary
// statistics of the pairs, the thirteen fits through the statistics library with their equation
// texts, and the predictions and residuals of a stored fit.
#include <cstdlib>
#include <cwchar>
#include <string>

#include "kit/formula/napier.h"
#include "kit/core/app_core.h"
#include "kit/data/one_var_stats.h"
#include "apps/statistics/stat2_app.h"
#include "apps/statistics/stat_formula_values.h"
#include "decimal/constants.h"
#include "decimal/packed.h"
#include "decimal/realtext.h"
#include "numlib/stats_descriptive.h"
#include "numlib/stats_predict.h"
#include "numlib/stats_regression.h"
#include "objects/eval/calc_state.h"
#include "objects/eval/zqobj.h"

namespace Statistics2Var {

// A stored fit type is the index here and is also cast straight to the library's STRegMode, so the
// rows must keep the order of its Reg values. CheckFits refuses a row count equal to minRows: 1
// means at least two rows, and the quartic's 4 means at least five.
const TFitType FitTypes[CAT::NbFitTypes] = {
    {11268, L"M*X+B", 1, true},
    {11269, L"M*LN(X)+B", 1, true},
    {11270, L"B*e^(M*X)", 1, true},
    {11271, L"B*X^M", 1, true},
    {11277, L"B*M^X", 1, true},
    {11278, L"M/X+B", 1, true},
    {11276, L"L/(1+A*e^(-B*X))", 3, false},
    {11272, L"A*X^2+B*X+C", 2, false},
    {11273, L"A*X^3+B*X^2+C*X+D", 3, false},
    {11274, L"A*X^4+B*X^3+C*X^2+D*X+E", 4, false},
    {11279, L"A*SIN(B*X+C)+D", 3, false},
    {11281, L"M*X+B", 1, true},
    {11280, L"F1(X)", 1, false},
};

namespace {

// A stored type of 13 or more reads as type 0, the linear fit, which keeps each lookup in FitTypes
// inside the table.
long TypeOf(const TStat2Data &d, long analysis) {
  const long t = d.plot.fit[analysis]._fitType;
  return t < CAT::NbFitTypes ? t : 0;
}

bool HasFormula(TStat2Data &d, long analysis, long k) { return d.symb.group[analysis].formulas[k].Obj() != nullptr; }

// Formula k of the analysis (0 X, 1 Y, 2 F) resolved into column k of its fit record: a column
// name references the data-set column, an expression is evaluated into the record's own list (with
// `rows` values for a random one); its length (the largest when constant).
Errors EvalStatColumn(TStat2Data &d, long analysis, long k, long rows, int64_t *length) {
  TFit &fit = d.plot.fit[analysis];
  TStatFormulaValues v;
  const Errors e = StatResolveFormula(d.numb.dat, d.symb.FormulaText(analysis, k, true),
                                      d.symb.group[analysis].formulas[k], rows, v);
  // The record is filled in even when the resolving failed, so parseStatEquations clears it again
  // on an error.
  fit.column[k] = v.column;
  fit.own[k] = v.own;
  fit.ownCount[k] = v.count;
  // Bits are only ever added here, which is why the record has to be cleared before the first of
  // its formulas is resolved.
  if (v.constant) fit.constFlags |= uint8_t(1u << k);
  // A named column gives its length from the data set; otherwise the length is that of the
  // evaluated list.
  const TStatColumn *c = d.numb.dat.Column(v.column);
  *length = c != nullptr ? c->count : v.count;
  return e;
}

// The text of a printed real under the fixed standard settings.
std::wstring Printed(const zqreal &v) {
  wchar_t buffer[DisplayTextCapacity];
  const CCalcPrintData print(true);
  RealToDisplayText(&v, buffer, DisplayTextCapacity, &print);
  return buffer;
}

zqreal Rounded(zqreal v) {
  fNorm_L(ERNone, &v);
  return v;
}

// The polynomial's terms from the highest power down, joined by "+".
std::wstring PolyText(const zqreal *coefs, int order) {
  // coefs[i] belongs to X^i. With order 2 and coefficients 3, -2, 1 the text is 1*X^2+-2*X+3;
  // PostProcRegression later turns the "+-" into a single minus.
  std::wstring text;
  for (int i = order; i >= 0; --i) {
    if (i < order) text += L"+";
    text += Printed(coefs[i]);
    if (i >= 2)
      text += L"*X^" + std::to_wstring(i);
    else if (i == 1)
      text += L"*X";
  }
  return text;
}

// The fit of a type and its equation text into the record.
Errors Fit(ABCStatFitDataGetter &getter, long type, TTempStat &t, const void *d, unsigned n, TStats &r,
           std::wstring &text) {
  zqreal c[6];
  // A coefficient that the library leaves unwritten then reads as not-a-number instead of as
  // whatever was on the stack.
  for (zqreal &x : c) x = ZQ_NaN;
  Errors e = ERNone;
  // These three fits read their rows through the sorted accessors, which look up t.order, so the
  // order must exist before the library is called. The other fits take the rows as they come.
  const bool sorted = type == RegLogistic || type == RegTrigonometric || type == RegMedMed;
  if (sorted && !t.MakeOrder(n)) return ERInsufisantMemory;
  switch (type) {
    case RegLinear:
    case RegLogarithmic:
    case RegExponential:
    case RegPower:
    case RegExponent:
    case RegInverse:
    case RegMedMed: {
      zqreal m, b, cor, det, cs, cp;
      if (type == RegMedMed)
        e = sRegressionMedMed(&t, d, n, getter.GetXSortedAccessor(), getter.GetFSortedAccessor(), TTempStat::sortswap,
                              &m, &b, &cor, &det, &cs, &cp);
      else
        e = sRegression(&t, d, n, getter.GetXAccessor(), getter.GetFAccessor(), STRegMode(type), &m, &b, &cor, &det,
                        &cs, &cp);
      // Results up to ERInexact count as success throughout. A failure leaves the switch rather
      // than the function, so that FreeOrder below still runs.
      if (e > ERInexact) break;
      // Rounding comes before both packing and printing, so that the stored coefficients and the
      // equation text come from the same numbers.
      m = Rounded(m);
      b = Rounded(b);
      r.coef[0] = fPack(&m);
      r.coef[1] = fPack(&b);
      const zqreal rest[4] = {Rounded(cor), Rounded(det), Rounded(cs), Rounded(cp)};
      r.Corr = fPack(&rest[0]);
      r.CoefDet = fPack(&rest[1]);
      r.SampCov = fPack(&rest[2]);
      r.PopCov = fPack(&rest[3]);
      const std::wstring M = Printed(m), B = Printed(b);
      // coef[0] is M and coef[1] is B for all of these types, whatever their place in the text: M
      // = 0.5 and B = 2 give 2*e^(0.5*X) for the exponential fit and 2*0.5^X for the exponent fit.
      // The default serves the linear and the median fit.
      switch (type) {
        case RegLogarithmic:
          text = M + L"*LN(X)+" + B;
          break;
        case RegExponential:
          text = B + L"*e^(" + M + L"*X)";
          break;
        case RegPower:
          text = B + L"*X^" + M;
          break;
        case RegExponent:
          text = B + L"*" + M + L"^X";
          break;
        case RegInverse:
          text = M + L"/X+" + B;
          break;
        default:
          text = M + L"*X+" + B;
          break;
      }
      break;
    }
    case RegLogistic: {
      e = sRegressionLogistic(&t, d, n, getter.GetXSortedAccessor(), getter.GetFSortedAccessor(), TTempStat::sortswap,
                              c);
      if (e > ERInexact) break;
      for (long k = 0; k < 3; ++k) r.coef[k] = fPack(&c[k]);
      // The template already has a minus before this coefficient, and PostProcRegression only
      // merges a sign that follows a plus. A negative value is therefore printed without either
      // sign: -0.5 gives e^(0.5*X), not e^(--0.5*X).
      if (zqIsNeg(&c[2])) {
        zqreal a;
        fiabs2(&c[2], &a);
        text = Printed(c[0]) + L"/(1+" + Printed(c[1]) + L"*e^(" + Printed(a) + L"*X))";
      } else {
        text = Printed(c[0]) + L"/(1+" + Printed(c[1]) + L"*e^(-" + Printed(c[2]) + L"*X))";
      }
      break;
    }
    case RegQuadratic:
    case RegCubic:
    case RegQuartic: {
      // The types 7, 8 and 9 are the polynomials of order 2, 3 and 4. The order goes in by
      // pointer, and the coefficients stored and printed follow the value it has after the call.
      int order = int(type - 5);
      // Room for the largest order, 4, whatever the order in use.
      zqreal work[(4 + 2) * (4 + 3)];
      zqreal det = ZQ_NaN;
      e = sRegressionPoly(&t, d, n, getter.GetXAccessor(), getter.GetFAccessor(), c, &order, work, &det);
      if (e > ERInexact) break;
      for (int k = 0; k <= order; ++k) r.coef[k] = fPack(&c[k]);
      det = Rounded(det);
      // A polynomial fit fills in only this one of the four quality figures; the correlation and
      // the covariances keep the not-a-number that CalculateStatData put there.
      r.CoefDet = fPack(&det);
      text = PolyText(c, order);
      break;
    }
    case RegTrigonometric:
      // The coefficients depend on the angle mode, so CalculateStatData notes the same mode in
      // fitinfo and StatsCurrent compares it later.
      e = sRegressionTrig(&t, d, n, getter.GetXSortedAccessor(), getter.GetFSortedAccessor(), TTempStat::sortswap, c,
                          CalcAngleMode());
      if (e > ERInexact) break;
      for (long k = 0; k < 4; ++k) r.coef[k] = fPack(&c[k]);
      text = Printed(c[0]) + L"*SIN(" + Printed(c[1]) + L"*X+" + Printed(c[2]) + L")+" + Printed(c[3]);
      break;
    // The user fit type has nothing to compute: the result is ERNone with an empty text and
    // untouched coefficients.
    default:
      break;
  }
  t.FreeOrder();
  return e;
}

// The cancel callback of the polynomial fits' inverse: true while ON is down.
bool SolverStep(const zqreal *, const zqreal *, const zqreal *, const zqreal *, void *, int) {
  return CNapierFormula::OnKeyDown();
}

// An inexact result counts as a success and comes back as ERNone, but a value that is infinite or
// not a number turns even a success into ERInfiniteResult.
Errors Checked(Errors e, const zqreal &v) {
  if (e > ERInexact) return e;
  return zqIsFinite(&v) ? ERNone : ERInfiniteResult;
}

void Coefs(const TStats &record, zqreal *c) {
  for (long k = 0; k < 5; ++k) fUnpack(record.coef[k], &c[k]);
}

// The user's fit formula of the analysis at x; not-a-number when it gives no real.
zqreal UserFitAt(TStat2Data &d, long analysis, const zqreal &x) {
  TZQObj *formula = d.symb.group[analysis].formulas[CAT::FitFormula].Obj();
  if (formula == nullptr) return ZQ_NaN;
  // X in the formula is bound to cell1, so the cell has to be set before the evaluation.
  CFormulaForEval bound(L"X", zqObj(formula));
  zqObj::CEvalAccel accel;
  bound.cell1.Set(x);
  return accel.Eval(bound.formula);
}

}  // namespace

bool canHaveFreq(const TStat2Data &d, long analysis) {
  return analysis >= 0 && analysis < CAT::NbAnalyses && FitTypes[TypeOf(d, analysis)].freq;
}

bool SetVisibles(const TStat2Data &d, long analysis, long field) {
  if (analysis < 0 || analysis >= CAT::NbAnalyses) return false;
  return field != CAT::Freq || canHaveFreq(d, analysis);
}

long matchesNamedColumn(const TStat2Data &d, const wchar_t *text) { return StatFixedColumnNamed(d.numb.dat, text); }

const wchar_t *GetColName(long n) {
  static const wchar_t *const names[StatFixedCols] = {L"C1", L"C2", L"C3", L"C4", L"C5",
                                                      L"C6", L"C7", L"C8", L"C9", L"C0"};
  return n >= 0 && n < StatFixedCols ? names[n] : L"";
}

bool StatsCurrent(const TStat2Data &d) {
  const uint32_t info = d.numb.stats.fitinfo;
  // Without the valid bit the rest of fitinfo means nothing, so it is tested first.
  if (!(info & TStats::Valid)) return false;
  const long analysis = long(info & 0xFFFF);
  // Only the sine fit depends on the angle mode; the others stay current when the mode changes.
  // The type looked at is the one the analysis has now.
  if (analysis >= CAT::NbAnalyses || TypeOf(d, analysis) != RegTrigonometric) return true;
  // The mode is stored plus one, so a record with zero in these bits never matches: mode 0 is kept
  // as 1 in bits 17-18, mode 1 as 2.
  return (info & TStats::AngleMask) == TStats::AngleBits(CalcAngleMode());
}

Errors parseStatEquations(TStat2Data &d, long analysis) {
  TFit &fit = d.plot.fit[analysis];
  fit.Clear();
  int64_t nx = 0, ny = 0, nf = 0;
  // X goes first because its length tells how many values a random Y expression has to give; the
  // longer of the two then does the same for the frequencies.
  Errors e = EvalStatColumn(d, analysis, CAT::Indep, 0, &nx);
  if (e <= ERInexact) e = EvalStatColumn(d, analysis, CAT::Depen, long(nx), &ny);
  const bool freq = canHaveFreq(d, analysis) && HasFormula(d, analysis, CAT::Freq);
  if (e <= ERInexact && freq) e = EvalStatColumn(d, analysis, CAT::Freq, long(nx > ny ? nx : ny), &nf);
  if (e > ERInexact) {
    fit.Clear();
    return e;
  }
  int64_t largest = nx > ny ? nx : ny;
  if (freq && nf > largest) largest = nf;
  // A constant stretches to the longest length, so it cannot cause a mismatch: five rows of X with
  // Y given as the single value 7 make ny 5, and each row pairs with 7.
  if (fit.constFlags & 1) nx = largest;
  if (fit.constFlags & 2) ny = largest;
  if (fit.constFlags & 4) nf = largest;
  if (nx != 0 && nx == ny && (!freq || nf == nx)) {
    fit.count = int32_t(largest);
    return ERNone;
  }
  // An empty X counts as missing data; any other way of getting here is a difference in length.
  return nx != 0 ? ERStatDataNotEqual : ERInsufisantData;
}

void PostProcRegression(wchar_t *text) {
  if (text == nullptr) return;
  // The write position never passes the read position, because the text can only get shorter, so
  // no second buffer is needed.
  wchar_t *out = text;
  for (const wchar_t *in = text; *in != 0; ++in) {
    if (in[0] == L'+' && (in[1] == PrintMinusSign || in[1] == L'-')) {
      *out++ = L'-';
      ++in;
    } else {
      *out++ = *in;
    }
  }
  *out = 0;
}

void SetFitText(TStat2Data &d, long analysis, const wchar_t *text, bool userFit) {
  TFit &fit = d.plot.fit[analysis];
  TFormula &f = d.symb.group[analysis].formulas[CAT::FitFormula];
  // The formula is emptied before the text is read, so the text must not be the formula's own.
  // CalculateStatData hands out a copy, even of a typed fit that goes back unchanged.
  f.Clear();
  if (text == nullptr || text[0] == 0 || !f.Set(text)) {
    fit.flags1 &= ~TFit::HasFit;
    return;
  }
  // The user flag is set from the argument each time, not kept: with no other bits, a typed fit
  // gives 3 and a computed one gives 1. A computed fit thus stays open to being recomputed.
  fit.flags1 = uint8_t((fit.flags1 | TFit::HasFit) & ~TFit::UserFitFlag) | (userFit ? TFit::UserFitFlag : 0);
}

bool SetFnc(TStat2Data &d, long analysis, TZQObj *value) {
  TFit &fit = d.plot.fit[analysis];
  TFormula &f = d.symb.group[analysis].formulas[CAT::FitFormula];
  f.Clear();
  // Both flags fall first, so a null, an error object or one the formula refuses leaves the
  // analysis without a fit, and the next CheckFits computes it from the fit type. The result is
  // true in each case.
  fit.flags1 &= ~(TFit::HasFit | TFit::UserFitFlag);
  if (value != nullptr && !value->IsError() && f.Set(value)) fit.flags1 |= TFit::HasFit | TFit::UserFitFlag;
  return true;
}

Errors CalculateStatData(ABCStatFitDataGetter &getter, long analysis, TStats &r, bool keepText, wchar_t **text) {
  // Cleared before anything can fail, so the caller may free the text after any error.
  if (text != nullptr) *text = nullptr;
  const long n = getter.GetCount(analysis);
  if (n <= 0) return ERInsufisantData;
  auto *d = static_cast<TStat2Data *>(getter.GetAppData());
  if (d == nullptr) return ERInvalidInput;
  TTempStat t{};
  // The accessors get only t and the data, and find the analysis through this index; it must be
  // set before the first library call.
  t.index = analysis;
  TPackedMoments m{};
  Errors e = PackedMoments(getter, t, d, n, SModeX, m);
  if (e > ERInexact) return e;
  // X's moments are copied out before the next call, which reuses m for Y.
  TakeXMoments(r, m);
  e = PackedMoments(getter, t, d, n, SModeY, m);
  if (e > ERInexact) return e;
  r.SumY = m.sum;
  r.SumY2 = m.sumSq;
  r.MeanY = m.mean;
  r.StdDevY = m.sampleDev;
  r.PopDevY = m.popDev;
  r.SSY = m.sumSqDev;
  r.StdErrY = m.stdErr;
  // Of the eight places only two are used: v[0] takes the sum of the products and v[7] the number
  // of items.
  zqreal v[8];
  e = sMean(&t, d, unsigned(n), getter.GetXAccessor(), getter.GetFAccessor(), SModeXY, &v[0], nullptr, nullptr, nullptr,
            nullptr, nullptr, nullptr, nullptr, nullptr, &v[7]);
  if (e > ERInexact) return e;
  fNorm_L(ERNone, &v[0]);
  fNorm_L(ERNone, &v[7]);
  r.SumXY = fPack(&v[0]);
  r.NbItem = fPack(&v[7]);
  // Each fit type fills in only part of these, and a kept text none of them, so whatever is not
  // computed reads as not-a-number.
  r.SampCov = r.PopCov = r.Corr = r.CoefDet = PZQ_NaN;
  for (uint64_t &c : r.coef) c = PZQ_NaN;
  // The valid bit is left out here; CheckFits adds it only to the copy that the app keeps.
  r.fitinfo = uint32_t(analysis) | TStats::AngleBits(CalcAngleMode());
  std::wstring equation;
  if (keepText) {
    const wchar_t *typed = d->symb.FormulaText(analysis, CAT::FitFormula, true);
    if (typed != nullptr) equation = typed;
  } else {
    e = Fit(getter, TypeOf(*d, analysis), t, d, unsigned(n), r, equation);
    if (e > ERInexact) return e;
  }
  if (text != nullptr) {
    *text = static_cast<wchar_t *>(malloc((equation.size() + 1) * sizeof(wchar_t)));
    if (*text == nullptr) return ERInsufisantMemory;
    wcscpy(*text, equation.c_str());
    // Only a computed equation has its signs merged; a typed one goes back as it was written.
    if (!keepText) PostProcRegression(*text);
  }
  return ERNone;
}

Errors CheckFits(CApp *app, long *failed, TStats **results, long *count) {
  if (failed != nullptr) *failed = -1;
  if (results != nullptr) *results = nullptr;
  if (count != nullptr) *count = 0;
  if (app == nullptr) app = CurrentApp();
  TStat2Data *d = Stat2DataOf(app);
  if (d == nullptr) return ERInvalidInput;
  app->state |= AppStateSave | AppStatePlot;
  TStats all[CAT::NbAnalyses] = {};
  long computed = 0;
  for (long a = 0; a < CAT::NbAnalyses; ++a) {
    // Noted before the work starts, so that each early return in this pass names the analysis at
    // fault.
    if (failed != nullptr) *failed = a;
    auto &group = d->symb.group[a];
    const bool checked = (group.flags & FormulaChecked) != 0;
    // An unchecked analysis is skipped and its prepared values are forgotten, while a checked one
    // that lacks a column formula stops the whole run.
    if (!checked || !HasFormula(*d, a, CAT::Indep) || !HasFormula(*d, a, CAT::Depen)) {
      d->plot.fit[a].Clear();
      if (checked) return ERInsufisantData;
      continue;
    }
    if (const Errors e = parseStatEquations(*d, a); e > ERInexact) return e;
    const long type = TypeOf(*d, a);
    if (d->plot.fit[a].count <= FitTypes[type].minRows) return ERInsufisantData;
    Stat2VarGetter getter(app, canHaveFreq(*d, a) && HasFormula(*d, a, CAT::Freq));
    // A typed formula survives the computation, so only the summary statistics are renewed and the
    // coefficients are not-a-number.
    const bool keepText = (d->plot.fit[a].flags1 & TFit::UserFitFlag) != 0 || type == CAT::UserFit;
    wchar_t *text = nullptr;
    // The place moves on only after a success, so the results have no gaps: with S1 and S3 checked
    // they fill places 0 and 1, and each fitinfo tells which analysis it is.
    TStats &r = all[computed];
    if (const Errors e = CalculateStatData(getter, a, r, keepText, &text); e > ERInexact) {
      free(text);
      return e;
    }
    SetFitText(*d, a, text, keepText);
    free(text);
    // The app keeps the first computed analysis at once, so its statistics stay stored even when a
    // later analysis fails.
    if (computed++ == 0) {
      d->numb.stats = r;
      d->numb.stats.fitinfo = r.fitinfo | TStats::Valid;
    }
  }
  if (computed == 0) return ERNotEnoughDefinitions;
  if (failed != nullptr) *failed = -1;
  if (results != nullptr) {
    *results = static_cast<TStats *>(malloc(sizeof(TStats) * size_t(computed)));
    if (*results == nullptr) return ERInsufisantMemory;
    for (long k = 0; k < computed; ++k) (*results)[k] = all[k];
    if (count != nullptr) *count = computed;
  }
  return ERNone;
}

namespace {

bool IsUserFit(const TStat2Data &d, long analysis) {
  return TypeOf(d, analysis) == CAT::UserFit || (d.plot.fit[analysis].flags1 & TFit::UserFitFlag) != 0;
}

// The fit of an analysis as a record holds it, ready to predict Y. The record's coefficients of a
// polynomial are those of the powers of x rounded to 12 digits; far from x = 0 their terms cancel
// to far fewer digits, so the polynomial is fitted again on the analysis' prepared rows and kept
// in its centred terms.
class CPredictY {
 public:
  // The polynomial is fitted once, here, so that ResidualCalc can ask for any number of rows
  // without repeating the fit. The coefficients are copied, but the data is held by reference and
  // must outlive the object.
  CPredictY(TStat2Data &d, long analysis, const TStats &record)
      : d(d), analysis(analysis), userFit(IsUserFit(d, analysis)), type(TypeOf(d, analysis)) {
    Coefs(record, c);
    const long n = d.plot.fit[analysis].count;
    int order = int(type - 5);
    // A polynomial of order k needs k + 1 rows. An analysis that is not prepared, or has too few
    // rows, goes on with the record's coefficients, as does one whose centred fit fails.
    if (userFit || (type != RegQuadratic && type != RegCubic && type != RegQuartic) || n <= order) return;
    TTempStat t{};
    t.index = analysis;
    centred = sRegressionPolyCentred(&t, &d, unsigned(n), Stat2VarGetter::GetDataXY, &order, &fit) <= ERInexact;
  }

  Errors At(const zqreal &x, zqreal *y) const {
    *y = ZQ_NaN;
    if (userFit) {
      *y = UserFitAt(d, analysis, x);
      fNorm_L(ERNone, y);
      // A typed formula without a finite real at x gives ERInvalidInput, whereas a computed fit
      // reports ERInfiniteResult through Checked.
      return zqIsFinite(y) ? ERNone : ERInvalidInput;
    }
    Errors e = ERInvalidInput;
    switch (type) {
      case RegLogistic:
        e = sPredictYLogistic(c, &x, y);
        break;
      case RegQuadratic:
      case RegCubic:
      case RegQuartic:
        e = centred ? sPredictYPolyCentred(&fit, &x, y) : sPredictYPoly(int(type - 5), c, &x, y);
        break;
      case RegTrigonometric:
        e = sPredictYTrig(c, &x, y, CalcAngleMode());
        break;
      // The remaining types are described by two coefficients alone, M in c[0] and B in c[1].
      default:
        e = sPredictY(STRegMode(type), &c[0], &c[1], &x, y);
        break;
    }
    return Checked(e, *y);
  }

 private:
  TStat2Data &d;
  long analysis;
  bool userFit;
  long type;
  zqreal c[5];
  bool centred = false;
  TPolyFitCentred fit{};
};

}  // namespace

Errors PredictY(TStat2Data &d, long analysis, const TStats &record, const zqreal &x, zqreal *y) {
  *y = ZQ_NaN;
  if (analysis < 0 || analysis >= CAT::NbAnalyses) return ERInvalidInput;
  return CPredictY(d, analysis, record).At(x, y);
}

Errors PredictX(TStat2Data &d, long analysis, const TStats &record, const zqreal &y, zqreal *x) {
  *x = ZQ_NaN;
  // A typed formula can be evaluated at an X but is not solved backwards, so it is refused here.
  if (analysis < 0 || analysis >= CAT::NbAnalyses || IsUserFit(d, analysis)) return ERInvalidInput;
  const long type = TypeOf(d, analysis);
  zqreal c[5];
  Coefs(record, c);
  Errors e = ERInvalidInput;
  switch (type) {
    case RegLogistic:
      e = sPredictXLogistic(c, &y, x);
      break;
    case RegQuadratic:
    case RegCubic:
    case RegQuartic:
      // The inverse works on the record's coefficients, not on a centred fit, and SolverStep lets
      // the ON key stop the search.
      e = sPredictXPoly(int(type - 5), c, &y, x, SolverStep);
      break;
    default:
      e = sPredictX(STRegMode(type), &c[0], &c[1], &y, x);
      break;
  }
  return Checked(e, *x);
}

TZQObj *ResidualCalc(TStat2Data &d, long analysis, const TStats &record) {
  const TFit &fit = d.plot.fit[analysis];
  const long n = fit.count;
  // Built before the loop, so that all rows are measured against one and the same fit.
  const CPredictY predict(d, analysis, record);
  zqObj list(TZQObj::NewList(n));
  if (list->IsError()) return list.HandOver();
  for (long i = n - 1; i >= 0; --i) {
    zqreal x, y, fitted, residual;
    fUnpack(fit.Value(d.numb.dat, CAT::Indep, i), &x);
    fUnpack(fit.Value(d.numb.dat, CAT::Depen, i), &y);
    // A fit of the user's own (the user fit type, or a formula typed over a fitted one) is the
    // formula itself at X.
    const Errors e = predict.At(x, &fitted);
    // One row without a prediction gives up the whole list, and the caller gets the error object
    // instead.
    if (e > ERInexact) return ZQStaticError(e);
    // The last argument makes the addition a subtraction: y = 5 and a fitted value of 3 leave 2.
    fNorm_L(firadd(&y, &fitted, &residual, true), &residual);
    list->List()->setVerify(i, TZQObj::NewReal(&residual));
  }
  return list.HandOver();
}

namespace {

// The library passes temp as const, yet the numbers are unpacked into it. Each call overwrites the
// pair before it, so a returned pointer is good only until the next call.
const zqreal *Pair(const void *temp, const void *data, long row) {
  auto *t = static_cast<TTempStat *>(const_cast<void *>(temp));
  const auto &d = *static_cast<const TStat2Data *>(data);
  const TFit &fit = d.plot.fit[t->index];
  fUnpack(fit.Value(d.numb.dat, CAT::Indep, row), &t->x);
  fUnpack(fit.Value(d.numb.dat, CAT::Depen, row), &t->y);
  return &t->x;
}
const zqreal *Frequency(const void *temp, const void *data, long row) {
  auto *t = static_cast<TTempStat *>(const_cast<void *>(temp));
  const auto &d = *static_cast<const TStat2Data *>(data);
  const TFit &fit = d.plot.fit[t->index];
  // With neither a list nor a column for the frequency, each row weighs 1.
  if (fit.ownCount[CAT::Freq] == 0 && fit.column[CAT::Freq] < 0) return &(t->f = ZQ_1);
  fUnpack(fit.Value(d.numb.dat, CAT::Freq, row), &t->f);
  return &t->f;
}
// Turns a place in the sorted order into a row of the data; usable only between MakeOrder and
// FreeOrder.
long Sorted(const void *temp, unsigned index) { return static_cast<const TTempStat *>(temp)->order[index]; }

// The static getters receive no app, so they read the current one. Without an app, or for an
// analysis out of range, a frequency is 1 and the other values are 0; the row itself is not
// checked here.
uint64_t CurrentValue(long analysis, long k, long row) {
  const TStat2Data *d = TStat2Data::Current();
  if (d == nullptr || analysis < 0 || analysis >= CAT::NbAnalyses) return k == CAT::Freq ? PZQ_1 : PZQ_0;
  const TFit &fit = d->plot.fit[analysis];
  // Without a frequency formula every row counts once.
  if (k == CAT::Freq && fit.ownCount[k] == 0 && fit.column[k] < 0) return PZQ_1;
  return fit.Value(d->numb.dat, k, row);
}

}  // namespace

long Stat2VarGetter::GetPlotType(long analysis) {
  TStat2Data *d = Data();
  return d != nullptr && Holds(analysis) ? TypeOf(*d, analysis) : 0;
}
const zqreal *Stat2VarGetter::GetDataXY(const void *temp, const void *data, unsigned, unsigned index) {
  return Pair(temp, data, long(index));
}
const zqreal *Stat2VarGetter::GetDataF(const void *temp, const void *data, unsigned, unsigned index) {
  return Frequency(temp, data, long(index));
}
const zqreal *Stat2VarGetter::GetDataXYSorted(const void *temp, const void *data, unsigned, unsigned index) {
  return Pair(temp, data, Sorted(temp, index));
}
const zqreal *Stat2VarGetter::GetDataFSorted(const void *temp, const void *data, unsigned, unsigned index) {
  return Frequency(temp, data, Sorted(temp, index));
}
const wchar_t *Stat2VarGetter::GetFormulaText(long analysis, long k) {
  TStat2Data *d = Data();
  if (d == nullptr || !Holds(analysis)) return nullptr;
  return d->symb.FormulaText(analysis, k, true);
}
long Stat2VarGetter::GetMarkType(long analysis) {
  TStat2Data *d = Data();
  return d != nullptr && Holds(analysis) ? long(d->symb.group[analysis].extra.markType) : 0;
}
unsigned Stat2VarGetter::GetColor(long analysis) {
  TStat2Data *d = Data();
  return d != nullptr && Holds(analysis) ? d->symb.group[analysis].extra.markBrush.AsRGB() : 0;
}
uint64_t Stat2VarGetter::GetIndepNum(long analysis, long row) { return CurrentValue(analysis, CAT::Indep, row); }
uint64_t Stat2VarGetter::GetDepenNum(long analysis, long row) { return CurrentValue(analysis, CAT::Depen, row); }
uint64_t Stat2VarGetter::GetFreqNum(long analysis, long row) { return CurrentValue(analysis, CAT::Freq, row); }

}  // namespace Statistics2Var
