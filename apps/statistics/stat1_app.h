// The one-variable statistics app (app type 2): five analyses H1 to H5 over the data columns D1 to
// D0 (and the further columns from D10), each a data formula, an optional frequency formula, a
// plot type with its option and a colour; the statistics of the first enabled analysis, kept for
// the app's variables; and the data set itself.
#pragma once

#include <cstdint>

#include "kit/formula/dorm.h"
#include "kit/core/app.h"
#include "kit/curve/graphing_kit.h"
#include "kit/data/data_block.h"
#include "kit/data/stat_data.h"
#include "kit/data/one_var_stats.h"
#include "kit/data/plot_kinds.h"
#include "kit/data/stat_getters.h"

namespace Statistics1Var {
// The Stats soft key of the Numeric view.
extern const TMenuItem StatsMenu;
}  // namespace Statistics1Var

struct Stats1VarConstantsAndTypes {
  static constexpr long NbAnalyses = 5;
  static constexpr uint8_t ConstData = 1, ConstFreq = 2;
  // What the data editor's getter reads of the type.
  static constexpr long DataSetID = 68;
  static TStatDat *CurrentDataSet();
  static constexpr const TMenuItem *StatsMenu = &Statistics1Var::StatsMenu;

  // The plot settings and prepared values of the analyses, and the histogram settings.
  struct Plot {
    // One analysis once prepared: where its values come from (a column, or a list of its own) and
    // how many rows it has. Only the plot type and option are stored.
    struct CCalcStat1VarFit {
      uint8_t constFlags;
      uint8_t _fitType;
      uint8_t _fitSubType;
      int32_t count;
      int32_t dataColumn;  // -1: none
      int32_t freqColumn;  // -1: none
      uint64_t *ownData;
      int64_t ownDataCount;
      uint64_t *ownFreq;
      int64_t ownFreqCount;

      // Forgets the prepared values (the plot type and option stay).
      void Clear();
      // Takes another plot type (an option it does not have becomes 0), or the option of its type;
      // false, nothing changed, for one beyond them.
      bool SetType(long type);
      bool SetOption(long option);
      static constexpr unsigned TypeId = 1;
      static const TPersistedTypeBase *const persisted_type;
    };
    CCalcStat1VarFit fit[NbAnalyses];
    zqreal HWidth;
    TRange<zqreal> hH;

    static constexpr unsigned TypeId = 207;
    static const TPersistedTypeBase *const persisted_type;
  };

  using TCalcStatistics1Var = ::TCalcStatistics1Var;

  struct Numb {
    TStatDat dat;
    TCalcStatistics1Var stats;

    static constexpr unsigned TypeId = 208;
    static const TPersistedTypeBase *const persisted_type;
  };
};

template <typename CAT>
struct GutsDatatype;

template <>
struct GutsDatatype<Stats1VarConstantsAndTypes>
    : TGraphingData<Stats1VarConstantsAndTypes::Plot, TFormulaHomeT<2, 5>, 0, Stats1VarConstantsAndTypes::Numb>,
      TDataBlockStatics<GutsDatatype<Stats1VarConstantsAndTypes>> {
  using Kit = TGraphingKit<GutsDatatype>;
  using CAT = Stats1VarConstantsAndTypes;

  static constexpr wchar_t FormulaLetters[] = L"HH";
  static constexpr uint32_t ExamId = 63;
  static constexpr unsigned RecordId = 4602;
  static constexpr uint32_t Version = 96;
  static constexpr int32_t RawVersion = 47;
  static constexpr TGraphingHelp Help = {261, 262, 264, 263, 1476};

  // Checking needs a data formula; the frequency formula is optional.
  bool CheckGroup(long g);
  void UncheckGroup(long g);
  // Every analysis' prepared values forgotten.
  void InitPointers();
  // Whether an analysis reads its frequency formula: its plot type does, and it is defined.
  bool HasFrequencies(long g);

  static bool Load(long part, const unsigned char *bytes, long size, TApp *record, int32_t version);
  static void OnFree(CApp *app);
  static GutsDatatype *Current() { return Kit::Current(); }
};
using TStat1Data = GutsDatatype<Stats1VarConstantsAndTypes>;

namespace Statistics1Var {

using TFit = Stats1VarConstantsAndTypes::Plot::CCalcStat1VarFit;
using TStats = Stats1VarConstantsAndTypes::TCalcStatistics1Var;
// The letter of the analyses' names (H1 to H5).
inline constexpr wchar_t AnalysisLetter = TStat1Data::FormulaLetters[0];

// The fit data interface over an app's analyses.
class Stat1VarGetter : public TDataFitGetter<TStat1Data> {
 public:
  Stat1VarGetter(CApp *app, bool hasFreq) : TDataFitGetter(app, hasFreq, Accessors) {}
  long GetPlotType(long analysis) override;
  // The data formula's text, and the frequency formula's when the getter has frequencies.
  const wchar_t *GetFormulaText(long analysis, long k) override;
  // Into Hmin, Hmax and Hwidth.
  void SetHistogramRange(const zqreal &minimum, const zqreal &maximum, const zqreal &width) override;
  void *GetStatsRecord() override;

  static const zqreal *GetDataX(const void *temp, const void *data, unsigned count, unsigned index);
  static const zqreal *GetDataF(const void *temp, const void *data, unsigned count, unsigned index);
  static const zqreal *GetDataXSorted(const void *temp, const void *data, unsigned count, unsigned index);
  static const zqreal *GetDataFSorted(const void *temp, const void *data, unsigned count, unsigned index);
  // The packed data value and frequency of a row of the current app's analysis.
  static uint64_t GetIndepNum(long analysis, long row);
  static uint64_t GetFreqNum(long analysis, long row);
  // One variable: the second value is the data value again.
  static constexpr TStatAccessors Accessors = {GetDataX,    GetDataF,    GetDataXSorted, GetDataFSorted,
                                               GetIndepNum, GetIndepNum, GetFreqNum};
};

// The packed data value and frequency of row i of an analysis of the block.
uint64_t DataValue(const TStat1Data &d, long analysis, long row);
uint64_t FreqValue(const TStat1Data &d, long analysis, long row);

// Index 0 to 9 of the fixed column whose name is the text, else -1.
long matchesNamedColumn(const TStat1Data &d, const wchar_t *text);
// Prepares an analysis' values from its formulas.
Errors parseStatEquations(TStat1Data &d, long analysis);
// Prepares an enabled analysis with a data formula; clears any other (32 when it is enabled).
Errors CalculateFitData(TStat1Data &d, long analysis);
// Prepares H1 to H5; the first error with its analysis, else failed = -1.
Errors Check1VarFits(CApp *app, long *failed);
// The statistics of every enabled analysis; out (when not null) receives a new array of one record
// per enabled analysis (free it), and count its length.
Errors Check1VarStats(CApp *app, TStats **out, long *count);
using ::CalculateStatData1Var;
// Whether field f of an analysis shows in the Symbolic view (1 frequency, 9 the plot option).
bool SetVisibles(const TStat1Data &d, long analysis, long field);
// The Stats soft key: computes every enabled analysis and opens the results view, or shows the
// error (with the failing analysis' name).
void ShowStats();
void StatErrorBox(Errors code, long analysis);

}  // namespace Statistics1Var

extern const TApp AppStatistics1Var;

// Puts the one-variable statistics app's type in place (once).
void Statistics1VarAppInstall();

inline TStat1Data *Stat1DataOf(CApp *app) { return TStat1Data::Kit::DataOf(app); }
