// The Sequence app (app type 7): ten sequences U1 to U9 and U0, each a first term U(N0), an
// optional second term U(N0+1) and a general term U(N), explicit in N or recursive on earlier
// terms of any sequence, with its start index N0 and its colour; the plot type and the N range;
// the numeric settings. Its data block is a graphing block of the kit; the terms computed are kept
// in a small cache that belongs to the block (never stored).
#pragma once

#include <cstdint>

#include "kit/formula/dorm.h"
#include "kit/core/app.h"
#include "kit/core/app_reels.h"
#include "kit/curve/graphing_kit.h"
#include "kit/numview/num_setup.h"
#include "decimal/constants.h"
#include "widgets/dialog/dialog.h"

namespace Sequence {
struct TSequenceCache;

struct AppConstantsAndTypes {
  // The extra of one sequence: its start index, its form, and what the definition analysis found.
  struct TPerGroupXtra {
    int64_t StartIndex;     // N0, 0 to 1000
    uint8_t SequenceInNp1;  // 1: the general term gives U(N+1) (or U(N+2)) from U(N) and U(N+1)
    uint8_t status;         // StatusValid, StatusAnalysed, StatusExplicit (not stored)

    static constexpr unsigned TypeId = 0xCD;
    static const TPersistedTypeBase *const persisted_type;
  };
  // The plot type and the N range; the cache and the Symbolic view's list state are not stored.
  struct Plot {
    uint32_t nSeqPlotType;  // 0 staircase, else cobweb
    TRange<zqreal> nN;      // Nmin to Nmax
    TSequenceCache *cache;  // malloc'd on first need, freed with the block
    uint8_t listState[3];

    static constexpr unsigned TypeId = 0xCF;
    static const TPersistedTypeBase *const persisted_type;
  };
};

// Bits of a sequence's status byte.
enum : uint8_t {
  StatusValid = 0x01,     // it may be checked and evaluated
  StatusAnalysed = 0x08,  // the analysis has run
  StatusExplicit = 0x10,  // its general term refers to no term of any sequence
};

// The formula slots of a sequence.
enum : long { SlotFirst = 0, SlotSecond = 1, SlotGeneral = 2 };

// The largest index a term is asked for, and the largest N0.
inline constexpr long LargestTermIndex = 32767;
inline constexpr long LargestStartIndex = 1000;
}  // namespace Sequence

template <typename CAT>
struct GutsDatatype;

using TSequenceHome = TFormulaHomeT<3, 10, 1, Sequence::AppConstantsAndTypes::TPerGroupXtra>;

template <>
struct GutsDatatype<Sequence::AppConstantsAndTypes>
    : TGraphingData<Sequence::AppConstantsAndTypes::Plot, TSequenceHome, 8> {
  using Kit = TGraphingKit<GutsDatatype>;
  using TGroup = TSequenceHome::TGroup;

  static constexpr wchar_t FormulaLetters[] = L"UUU";
  static constexpr wchar_t Independent = L'N';
  static constexpr uint32_t ExamId = 8;
  static constexpr unsigned RecordId = 0x11FF;
  static constexpr uint32_t Version = 0x60;
  // The version of the older fixed memory image of block 0.
  static constexpr int32_t RawTag = 28;
  static constexpr TGraphingHelp Help = {0x233, 0x234, 0x236, 0x235, 0x237};

  static const GutsDatatype defaults;
  static const TPersistedTypeBase *const persisted_type;
  static const CFormulaDorm::TAccess access;
  // The views read each sequence through its general term.
  static const CFormulaDorm::TAccess &viewAccess;
  static const TApp &AppType();

  // The plot type's chooser on the first page of Plot Setup: staircase or cobweb.
  static const TDialogChoose PlotSetupChooses[1];
  static bool HandlePlotSetupChoice(Cdialog *d, long event, TDialogEventCallBack *cb, long field);

  // Numeric Setup takes whole indexes: a start of at least 0, a step above 0 and a zoom factor
  // above 1; Get From Plot proposes Nmin by 1.
  static constexpr BaseNumSetup::TChecks NumSetupChecks = {
      {{fFinIntGE0, 0x2600}, {fFinIntGT0, 0x2601}, {fFinIntGT1, 0x2602}}};
  static zqreal PlotNumStart(const GutsDatatype &d) { return d.plot.nN.lower; }
  static zqreal PlotNumStep(const GutsDatatype &) { return ZQ_1; }

  // Checking needs a valid sequence.
  bool CanCheckGroup(long g) const { return (symb.group[g].extra.status & Sequence::StatusValid) != 0; }
  bool CheckGroup(long g);
  // After a formula of group g was stored: the definitions analysed again (what became invalid
  // unchecked), then g checked when it is valid. After one was cleared the same, the forward
  // form of the general term ending first.
  void JustSetFormula(long g);
  void JustClearedFormula(long g);
  void UncheckGroup(long g);
  // The term cache, made on first need; null when memory runs out.
  Sequence::TSequenceCache *Cache();
  // N0 of group g.
  long StartIndex(long g) const { return long(symb.group[g].extra.StartIndex); }

  static bool Load(long index, const unsigned char *bytes, long size, TApp *record, int32_t tag);
  static void OnFree(CApp *app);
  static GutsDatatype *Current() { return Kit::Current(); }
};
using TSequenceData = GutsDatatype<Sequence::AppConstantsAndTypes>;
static_assert(sizeof(TSequenceHome::TGroup) == 72, "a sequence is 72 bytes");
static_assert(sizeof(TSequenceData) == 1456, "the Sequence app's data block is 1456 bytes");

// The app type's default record.
extern const TApp AppSequence;

// Puts the Sequence app's type in place (once; later calls do nothing).
void SequenceAppInstall();

// The data block of an app of type 7, loaded first; null for another type or no memory.
inline TSequenceData *SequenceDataOf(CApp *app) { return TSequenceData::Kit::DataOf(app); }
