// The Inference app (app type 4): hypothesis tests and confidence intervals on one or two means or
// proportions, chi-square goodness-of-fit and two-way tests, linear-regression inference and a
// one-way analysis of variance. Its data block holds the selector word (procedure and state), the
// inputs and results as packed reals, a statistics data set for its lists and three matrices.
#pragma once

#include <cstdint>

#include "kit/core/app.h"
#include "kit/curve/graphing_kit.h"
#include "kit/data/data_block.h"
#include "kit/data/stat_data.h"

struct TZQObj;

struct InferenceConstantsAndTypes {
  // The histogram settings of the residual plots.
  struct Plot {
    zqreal HWidth;
    TRange<zqreal> hH;

    static constexpr unsigned TypeId = 207;
    static const TPersistedTypeBase *const persisted_type;
  };

  // Inputs and results, packed, in their stored order; the last two are never stored.
  enum TVar : long {
    sampMean,
    sampMean2,
    n,
    n2,
    popStdDev,
    popStdDev2,
    sampStdDev,
    sampStdDev2,
    p,
    p2,
    prop0,
    mu0,
    C,
    alpha,
    TestScore,
    TestValue,
    TestProb,
    CritScore,
    CritVal1,
    CritVal2,
    plotStdDev,
    plotDF,
    reject,
    slope,
    intercept,
    seSlope,
    seInter,
    corr,
    coefDet,
    seLine,
    serrY,
    Xval,
    Yval,
    SS,
    SSerror,
    DFerror,
    MS,
    MSerror,
    Fval,
    prop1,
    prop2,
    VarCount
  };
  static constexpr long StoredVars = 39;
  struct TInferenceVars {
    uint64_t v[VarCount];
    uint64_t &operator[](long k) { return v[k]; }
    const uint64_t &operator[](long k) const { return v[k]; }
    static constexpr unsigned TypeId = 2;
    static const TPersistedTypeBase *const persisted_type;
  };

  // The three matrices: observed, expected and contributions of the two-way test.
  enum TMat : long { ObsMat = 0, ExpMat = 1, ContribMat = 2, MatCount = 3 };
  // The columns of the data set by role.
  enum TColumn : long { ObsList = 0, ProbList = 1, ExpList = 2, ContribList = 3, Xlist = 4, Ylist = 5, I1 = 6 };

  struct Numb {
    uint32_t flags;
    uint32_t unused;
    TStatDat dat;
    TInferenceVars stats;
    TZQObj *mat[MatCount];

    static constexpr unsigned TypeId = 208;
    static const TPersistedTypeBase *const persisted_type;
  };

  // The selector word.
  enum TMethod : uint32_t { HypTest = 0, ConfInt = 1, Chi2 = 2, Regression = 3, Anova = 4 };
  enum TType : uint32_t { Z1mean = 0, Z2mean = 1, Z1prop = 2, Z2prop = 3, T1mean = 4, T2mean = 5 };
  static constexpr uint32_t Computed = 1u << 0;
  static constexpr uint32_t Pooled = 1u << 1;
  // A field of the selector word: its lowest bit and its width.
  struct TField {
    uint32_t shift, bits;
    constexpr uint32_t Mask() const { return ((1u << bits) - 1) << shift; }
    constexpr uint32_t Of(uint32_t word) const { return (word & Mask()) >> shift; }
    constexpr uint32_t With(uint32_t word, uint32_t value) const {
      return (word & ~Mask()) | ((value << shift) & Mask());
    }
  };
  static constexpr TField MethodField{2, 3}, TypeField{5, 3}, AltField{8, 2}, Chi2TypeField{10, 2},
      DataTypeField{12, 2}, RegTypeField{16, 3}, AnovaTypeField{19, 2};
};

template <typename CAT>
struct GutsDatatype;

template <>
struct GutsDatatype<InferenceConstantsAndTypes>
    : TGraphingData<InferenceConstantsAndTypes::Plot, TFormulaHomeT<1, 1>, 0, InferenceConstantsAndTypes::Numb>,
      TDataBlockStatics<GutsDatatype<InferenceConstantsAndTypes>> {
  using Kit = TGraphingKit<GutsDatatype>;
  using CAT = InferenceConstantsAndTypes;

  static constexpr wchar_t FormulaLetters[] = L"A";
  static constexpr uint32_t ExamId = 125;
  static constexpr unsigned RecordId = 4604;
  static constexpr uint32_t Version = 0x60;
  static constexpr int32_t RawVersion = 16;
  static constexpr TGraphingHelp Help = {331, 332, 334, 333, 1476};

  uint32_t Method() const { return CAT::MethodField.Of(numb.flags); }
  uint32_t Type() const { return CAT::TypeField.Of(numb.flags); }
  uint32_t Alt() const { return CAT::AltField.Of(numb.flags); }
  bool IsTest() const { return Method() == CAT::HypTest; }
  // The stored results no longer belong to the inputs.
  void Invalidate() { numb.flags &= ~CAT::Computed; }
  bool IsComputed() const { return (numb.flags & CAT::Computed) != 0; }
  zqreal Real(long k) const;
  void SetReal(long k, const zqreal &value);
  // The matrix in slot k, made a 1 x 1 real matrix first when the slot holds none.
  TZQObj *Matrix(long k);
  // Every slot that holds no real matrix gets a 1 x 1 one (its old object given back).
  void SoundMatrices();
  // Frees what the block owns: the formula, the data set and the matrices.
  void Free();

  static bool Load(long part, const unsigned char *bytes, long size, TApp *record, int32_t version);
  static void OnFree(CApp *app);
  static GutsDatatype *Current() { return Kit::Current(); }
};
using TInferData = GutsDatatype<InferenceConstantsAndTypes>;

extern const TApp AppInference;

// Puts the Inference app's type in place (once).
void InferenceAppInstall();

inline TInferData *InferDataOf(CApp *app) { return TInferData::Kit::DataOf(app); }
