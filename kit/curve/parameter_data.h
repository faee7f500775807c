// The data block of an app whose curves run over a parameter of its own (the Parametric app's T,
// the Polar app's θ): the kit's graphing block over the parameter's plot block, with the facts the
// kit, the rows and the views read given once as a TParameterFacts, and the kit's statics made
// from them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "kit/curve/formula_access.h"
#include "kit/curve/graphing_kit.h"
#include "kit/curve/parameter_plot.h"

// What tells one parameter app from another.
struct TParameterFacts {
  wchar_t formulaLetters[3];  // one letter per formula of a group, then 0
  wchar_t independent;        // the numeric view's variable
  uint32_t examId;
  unsigned recordId;
  int32_t rawTag;         // the tag of the older raw block
  uint64_t rawResultsAt;  // where the results lie in it
  TGraphingHelp help;
  wchar_t parameterNames[3][6];                // the range's ends and the step ("Tmin" ...)
  bool formulasInOrder;                        // the formula variables listed 1 to 9 and 0 (else in keypad order)
  wchar_t plotRangeName[8], plotStepName[12];  // the plot block's members as the app names them
  TRange<zqreal> defaultRange;                 // the parameter's range and step in a fresh block
  zqreal defaultStep;
  const TApp *appRecord;  // the type's default record
};

// The struct "Plot" of the parameter's range and step with its record under the app's names.
template <TParameterFacts F>
struct TParameterPlotOf : TParameterPlot {
  static constexpr unsigned TypeId = 0xCF;
  static inline const TPersistedType<2, 1> record = ParameterPlotRecord(TypeId, F.plotRangeName, F.plotStepName);
  static inline const TPersistedTypeBase *const persisted_type = &record;
};

template <typename CAT>
struct GutsDatatype;

template <class Self, class THome, TParameterFacts F>
struct TParameterData : TGraphingData<TParameterPlotOf<F>, THome, 8> {
  using Kit = TGraphingKit<Self>;

  static constexpr std::array<wchar_t, THome::Formulas + 1> LettersOfGroup() {
    std::array<wchar_t, THome::Formulas + 1> letters{};
    for (size_t b = 0; b < size_t(THome::Formulas); ++b) letters[b] = F.formulaLetters[b];
    return letters;
  }
  static constexpr std::array<wchar_t, THome::Formulas + 1> FormulaLetters = LettersOfGroup();
  static constexpr wchar_t Independent = F.independent;
  static constexpr uint32_t ExamId = F.examId;
  static constexpr unsigned RecordId = F.recordId;
  static constexpr uint32_t Version = 0x60;
  static constexpr int32_t RawTag = F.rawTag;
  static constexpr uint64_t RawResultsAt = F.rawResultsAt;
  static constexpr TGraphingHelp Help = F.help;
  static constexpr const wchar_t *ParameterNames[3] = {F.parameterNames[0], F.parameterNames[1], F.parameterNames[2]};
  static constexpr bool FormulasInOrder = F.formulasInOrder;

  static const Self defaults;
  static const TPersistedTypeBase *const persisted_type;
  static const CFormulaDorm::TAccess access;
  static const TApp &AppType() { return *F.appRecord; }
};

template <class Self, class THome, TParameterFacts F>
const Self TParameterData<Self, THome, F>::defaults = ParameterDefaults<Self>(F.defaultRange, F.defaultStep);
template <class Self, class THome, TParameterFacts F>
const TPersistedTypeBase *const TParameterData<Self, THome, F>::persisted_type = Kit::Record();
template <class Self, class THome, TParameterFacts F>
const CFormulaDorm::TAccess TParameterData<Self, THome, F>::access = TFormulaAccess<Self>::access;
