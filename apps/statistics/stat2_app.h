// The two-variable statistics app (app type 3): five analyses S1 to S5, each pairing an independent
// and a dependent column formula (C1 to C0, the further columns from C10, or an expression) with an
// optional frequency formula, one of thirteen fit types and the fitted equation; the statistics of
// one analysis, kept for the app's variables and predictions; and the data set itself.
#pragma once

#include <cstdint>

#include "kit/formula/dorm.h"
#include "kit/core/app.h"
#include "kit/curve/graphing_kit.h"
#include "kit/data/data_block.h"
#include "kit/data/stat_data.h"
#include "kit/data/stat_getters.h"
#include "decimal/transcendental.h"

namespace Statistics2Var {
// The Stats soft key of the Numeric view.
extern const TMenuItem StatsMenu;
}  // namespace Statistics2Var

struct Stats2VarConstantsAndTypes {
  static constexpr long NbAnalyses = 5;
  static constexpr long NbFitTypes = 13;
  static constexpr long UserFit = 12;
  static constexpr long NbMarkTypes = 9;
  // The formulas of an analysis.
  enum : long { Indep = 0, Depen = 1, Freq = 2, FitFormula = 3 };
  // What the data editor's getter reads of the type.
  static constexpr long DataSetID = 67;
  static TStatDat *CurrentDataSet();
  static constexpr const TMenuItem *StatsMenu = &Statistics2Var::StatsMenu;

  // The scatter mark of an analysis: its colour and its mark (0 to 8).
  struct TPerGroupXtra {
    TBrush markBrush;
    uint32_t markType;
    static constexpr unsigned TypeId = 205;
    static const TPersistedTypeBase *const persisted_type;
  };

  struct Plot {
    // One analysis' fit and, once prepared, where its values come from (a column, or a list of its
    // own) and how many rows it has. Only flags1 and the fit type are stored.
    struct CCalcStatFit {
      uint8_t flags1;      // HasFit, UserFitFlag
      uint8_t constFlags;  // bit k: formula k gave a single value
      uint16_t _fitType;
      int32_t count;
      int32_t column[3];  // X, Y, F: the fixed column named, -1 for none
      uint64_t *own[3];
      int64_t ownCount[3];

      static constexpr uint8_t HasFit = 1, UserFitFlag = 2;
      // Forgets the prepared values (the flags and the fit type stay).
      void Clear();
      // The packed value of formula k (0 X, 1 Y, 2 F) at row (0-based).
      uint64_t Value(const TStatDat &set, long k, long row) const;
      static constexpr unsigned TypeId = 1;
      static const TPersistedTypeBase *const persisted_type;
    };
    CCalcStatFit fit[NbAnalyses];

    static constexpr unsigned TypeId = 207;
    static const TPersistedTypeBase *const persisted_type;
  };

  // The statistics of one analysis, packed: fitinfo bits 0-15 the analysis, bit 16 valid; then 25
  // reals, numbered 0 (MeanX) to 24 (coef5) as the variables and the results view address them.
  struct TCalcStatistics2Var {
    uint32_t fitinfo;
    uint32_t unused;
    uint64_t MeanX, StdDevX, PopDevX, StdErrX, SSX, SumX, SumX2;
    uint64_t MeanY, StdDevY, PopDevY, StdErrY, SSY, SumY, SumY2;
    uint64_t SumXY, SampCov, PopCov, Corr, CoefDet, NbItem;
    uint64_t coef[5];

    static constexpr uint32_t Valid = 1u << 16;
    // Bits 17-18: the angle mode the fit was computed in, plus one (0: not known).
    static constexpr uint32_t AngleShift = 17, AngleMask = 3u << AngleShift;
    static constexpr uint32_t AngleBits(TAngleMode mode) { return (uint32_t(mode) + 1) << AngleShift; }
    static constexpr long Count = 25;
    uint64_t &At(long k) { return (&MeanX)[k]; }
    const uint64_t &At(long k) const { return (&MeanX)[k]; }
    static constexpr unsigned TypeId = 2;
    static const TPersistedTypeBase *const persisted_type;
  };

  struct Numb {
    TStatDat dat;
    TCalcStatistics2Var stats;

    static constexpr unsigned TypeId = 208;
    static const TPersistedTypeBase *const persisted_type;
  };
};
static_assert(sizeof(Stats2VarConstantsAndTypes::TCalcStatistics2Var) == 208, "the statistics record is 208 bytes");
static_assert(sizeof(Stats2VarConstantsAndTypes::TPerGroupXtra) == 8, "a group's extra is 8 bytes");

template <typename CAT>
struct GutsDatatype;

template <>
struct GutsDatatype<Stats2VarConstantsAndTypes>
    : TGraphingData<Stats2VarConstantsAndTypes::Plot, TFormulaHomeT<4, 5, 1, Stats2VarConstantsAndTypes::TPerGroupXtra>,
                    0, Stats2VarConstantsAndTypes::Numb>,
      TDataBlockStatics<GutsDatatype<Stats2VarConstantsAndTypes>> {
  using Kit = TGraphingKit<GutsDatatype>;
  using CAT = Stats2VarConstantsAndTypes;

  static constexpr wchar_t FormulaLetters[] = L"SSSS";
  static constexpr uint32_t ExamId = 94;
  static constexpr unsigned RecordId = 4603;
  static constexpr uint32_t Version = 96;
  static constexpr int32_t RawVersion = 45;
  static constexpr TGraphingHelp Help = {294, 295, 297, 296, 1476};

  // Checking needs the independent and dependent formulas.
  bool CanCheckGroup(long g);
  bool CheckGroup(long g);
  void UncheckGroup(long g);
  // The check follows whether both column formulas are there.
  void JustClearedFormula(long g);
  // Every analysis' prepared values forgotten.
  void InitPointers();
  // The stored statistics no longer describe the data.
  void Invalidate() { numb.stats.fitinfo &= ~CAT::TCalcStatistics2Var::Valid; }

  static bool Load(long part, const unsigned char *bytes, long size, TApp *record, int32_t version);
  static void OnFree(CApp *app);
  static GutsDatatype *Current() { return Kit::Current(); }
};
using TStat2Data = GutsDatatype<Stats2VarConstantsAndTypes>;

namespace Statistics2Var {

using CAT = Stats2VarConstantsAndTypes;
using TFit = CAT::Plot::CCalcStatFit;
using TStats = CAT::TCalcStatistics2Var;
// The letter of the analyses' names (S1 to S5).
inline constexpr wchar_t AnalysisLetter = TStat2Data::FormulaLetters[0];

// The fit data interface over an app's analyses: pairs of X and Y, and the frequencies.
class Stat2VarGetter : public TDataFitGetter<TStat2Data> {
 public:
  Stat2VarGetter(CApp *app, bool hasFreq) : TDataFitGetter(app, hasFreq, Accessors) {}
  long GetPlotType(long analysis) override;
  // The formulas' edit texts: 0 X, 1 Y, 2 frequency, 3 the fit.
  const wchar_t *GetFormulaText(long analysis, long k) override;
  long GetMarkType(long analysis) override;
  unsigned GetColor(long analysis) override;

  static const zqreal *GetDataXY(const void *temp, const void *data, unsigned count, unsigned index);
  static const zqreal *GetDataF(const void *temp, const void *data, unsigned count, unsigned index);
  static const zqreal *GetDataXYSorted(const void *temp, const void *data, unsigned count, unsigned index);
  static const zqreal *GetDataFSorted(const void *temp, const void *data, unsigned count, unsigned index);
  // The packed values of a row of the current app's analysis.
  static uint64_t GetIndepNum(long analysis, long row);
  static uint64_t GetDepenNum(long analysis, long row);
  static uint64_t GetFreqNum(long analysis, long row);
  static constexpr TStatAccessors Accessors = {GetDataXY,   GetDataF,    GetDataXYSorted, GetDataFSorted,
                                               GetIndepNum, GetDepenNum, GetFreqNum};
};

// One of the twenty statistics the app names and shows: its place among the record's packed reals
// (At), the variable that reads it and the label of its row in the results view.
struct TTwoVarStat {
  long place;
  const wchar_t *name;
  TStringID label;
};
// In the order of the app's variables and of the results view's rows: the fit's six, then X's seven,
// then Y's seven.
inline constexpr TTwoVarStat TwoVarStats[20] = {
    {19, L"NbItem", 5640},     {17, L"Corr", 3708},     {18, L"CoefDet", 3710}, {15, L"sCov", 14369},
    {16, L"\u03C3Cov", 14371}, {14, L"\u03A3XY", 5639}, {0, L"MeanX", 5633},    {5, L"\u03A3X", 5634},
    {6, L"\u03A3X2", 5635},    {1, L"sX", 5641},        {2, L"\u03C3X", 5643},  {3, L"serrX", 5645},
    {4, L"ssX", 5728},         {7, L"MeanY", 5636},     {12, L"\u03A3Y", 5637}, {13, L"\u03A3Y2", 5638},
    {8, L"sY", 5642},          {9, L"\u03C3Y", 5644},   {10, L"serrY", 5646},   {11, L"ssY", 5729},
};
static_assert(
    [] {
      uint32_t seen = 0;
      for (const TTwoVarStat &s : TwoVarStats) seen |= 1u << s.place;
      return seen == (1u << 20) - 1;
    }(),
    "the table holds each of the first twenty places of the record once");

// What each fit type is: its name and template texts, the rows it needs more than, whether it
// honours frequencies.
struct TFitType {
  TStringID name;
  const wchar_t *templateText;
  long minRows;
  bool freq;
};
extern const TFitType FitTypes[CAT::NbFitTypes];

// Whether the analysis' fit type honours a frequency column (types 0-5 and 11).
bool canHaveFreq(const TStat2Data &d, long analysis);
// Index 0 to 9 of the fixed column whose name is the text, else -1.
long matchesNamedColumn(const TStat2Data &d, const wchar_t *text);
// Whether the stored statistics describe the data as they are: computed since the data last
// changed, and a sine fit in the angle mode of now.
bool StatsCurrent(const TStat2Data &d);
// Resolves the column formulas of one analysis into its fit record.
Errors parseStatEquations(TStat2Data &d, long analysis);
// Recomputes every checked analysis of the app (the current one when null): the fit texts written,
// the first computed analysis' statistics kept in the app. failed: the analysis at fault, else -1.
// results (when not null) receives a new array of one record per computed analysis (free it) and
// count its length.
Errors CheckFits(CApp *app, long *failed, TStats **results, long *count);
// The statistics and fit of one analysis into record; text receives a new equation text (free it).
Errors CalculateStatData(ABCStatFitDataGetter &getter, long analysis, TStats &record, bool keepText, wchar_t **text);
// The fit formula replaced by the text (empty or null: no fit); userFit marks a typed fit.
void SetFitText(TStat2Data &d, long analysis, const wchar_t *text, bool userFit);
// A fit the user gives: the object becomes the fit formula, kept through the computations; null or
// an error object drops it, so that the fit is computed again from the fit type.
bool SetFnc(TStat2Data &d, long analysis, TZQObj *value);
// A fitted "+" followed by a minus sign becomes one "-", in place.
void PostProcRegression(wchar_t *text);
// The predicted Y of x, or X of y, of the analysis' fit: a fit the user typed is its formula at X
// (24 when that gives no real; it has no predicted X), a computed one comes from the fit type and
// the stored fit of record (a polynomial from the analysis' prepared rows when it has them, to
// keep every digit far from x = 0); 31 when the answer is not a finite real, 24 for a fit type
// without a prediction.
Errors PredictY(TStat2Data &d, long analysis, const TStats &record, const zqreal &x, zqreal *y);
Errors PredictX(TStat2Data &d, long analysis, const TStats &record, const zqreal &y, zqreal *x);
// The residuals of an analysis, Y - the fit at X for each row, as a new list object (or error).
TZQObj *ResidualCalc(TStat2Data &d, long analysis, const TStats &record);
// Whether field f of an analysis shows in the Symbolic view (2 the frequency formula).
bool SetVisibles(const TStat2Data &d, long analysis, long field);
// Name of fixed column n: C1 to C9, C0; empty above 9.
const wchar_t *GetColName(long n);
// The Stats soft key: computes every checked analysis and opens the results view, or shows the
// error with the failing analysis' name.
void ShowStats();

}  // namespace Statistics2Var

// Writes into column n of the two-variable app that bears the base app's name (the last such app
// of the calculator's list), for another app's export. The operation: -2 answers the column's
// length; -1 appends the value; k >= 1 inserts it at position k - 1 of the column's insertion
// (0 appends, 1..count before that row); 0 empties the column, its values and its name. A
// missing app or column is left alone and the operation answered; every change forgets the
// stored statistics.
long PutStat2VarCol(const zqreal &value, long n, long op);

extern const TApp AppStatistics2Var;

// Puts the two-variable statistics app's type in place (once).
void Statistics2VarAppInstall();

inline TStat2Data *Stat2DataOf(CApp *app) { return TStat2Data::Kit::DataOf(app); }
