// The Solve app (app type 1): ten equations (or expressions, equal to 0) E1 to E9 and E0 with their
// check marks and colours, the current variable (the one last picked or solved for, against which
// the Plot view draws the one checked equation), and the Numeric view's memory of the current set
// of checked equations. Its data block is a graphing block of the kit with a current variable in
// place of results and a numeric memory of its own.
#pragma once

#include <cstdint>

#include "kit/formula/dorm.h"
#include "kit/core/app.h"
#include "kit/curve/graphing_kit.h"
#include "ui/windows/menu.h"

struct SolveConstantsAndTypes {
  // The current variable.
  struct Plot {
    static constexpr long NameRoom = 66;  // characters with the terminator
    wchar_t cCurrVar[NameRoom];

    static constexpr unsigned TypeId = 0xCF;
    static const TPersistedTypeBase *const persisted_type;
    // The first free name of the object (definitions expanded) becomes the current variable; no
    // object, no free name, or a name that does not fit leave it as it is.
    void AutopickVariable(const TZQObj *object);
    // The name becomes the current variable when it fits (true); otherwise nothing changes.
    bool Pick(const wchar_t *name);
  };
  // The Numeric view's memory: the field focused and the page shown when it was left, and one
  // unknown mark per variable of the view (1: an unknown of the system). None of it is stored.
  struct Numb {
    uint8_t field;
    uint8_t page;
    int64_t markCount;
    uint8_t *marks;

    static constexpr unsigned TypeId = 0xD0;
    static const TPersistedTypeBase *const persisted_type;
    // Forgets all of it (the marks freed).
    void Clear();
    // The marks become a copy of the bytes (false: no memory, the memory cleared).
    bool TakeMarks(const unsigned char *bytes, long n);
  };
};

template <typename CAT>
struct GutsDatatype;

// The key of the Symbolic view's equations that types the equals sign.
extern const TMenuItem SolveEqualsKey;

template <>
struct GutsDatatype<SolveConstantsAndTypes>
    : TGraphingData<SolveConstantsAndTypes::Plot, TFormulaHome, 8, SolveConstantsAndTypes::Numb> {
  using Kit = TGraphingKit<GutsDatatype>;

  static constexpr wchar_t FormulaLetters[] = L"E";
  static constexpr uint32_t ExamId = 52;
  static constexpr unsigned RecordId = 0x11F9;
  static constexpr uint32_t Version = 0x60;
  static constexpr TGraphingHelp Help = {0x1AC, 0x1AD, 0x1AF, 0x1AE, 0x5C4};
  // The soft keys of an equation cell: the equals sign, while current and while edited.
  static constexpr const TMenuItem *FormulaKeys[4] = {&SolveEqualsKey, nullptr, nullptr, nullptr};
  // The tag of the older raw image, and the blocks of the older layout after the data record:
  // blocks 1-10 the equations, then the unknown marks (block 11 packed, block 12 raw).
  static constexpr int32_t RawTag = 32;
  static constexpr long MarksBlock = 11, RawMarksBlock = 12;
  // Where the raw image holds the current variable (264 bytes), the focused field and the page.
  static constexpr uint64_t RawCurrVarAt = 260, RawFieldAt = 392, RawPageAt = 393;

  static const GutsDatatype defaults;
  static const TPersistedTypeBase *const persisted_type;
  static const CFormulaDorm::TAccess access;
  static const TApp &AppType();

  // Checking a group (which needs an equation) picks the current variable from its equation;
  // every change of the checks forgets the Numeric view's memory, which belongs to the old set.
  bool CheckGroup(long g);
  void UncheckGroup(long g);

  static bool Load(long index, const unsigned char *bytes, long size, TApp *record, int32_t tag);
  static void OnFree(CApp *app);
  // The current app's data block, loaded first; null when the current app is of another type.
  static GutsDatatype *Current() { return Kit::Current(); }
};
using TSolveData = GutsDatatype<SolveConstantsAndTypes>;
static_assert(sizeof(SolveConstantsAndTypes::Plot) == 264, "the current variable is 66 wide characters");
static_assert(sizeof(SolveConstantsAndTypes::Numb) == 24, "the numeric memory is 24 bytes");
static_assert(sizeof(TSolveData) == 1096, "the Solve app's data block is 1096 bytes");
static_assert(offsetof(TSolveData, symb) == 552 && offsetof(TSolveData, plot) == 800 &&
                  offsetof(TSolveData, numb) == 1064,
              "the block's members lie where the app's variables find them");

// The app type's default record.
extern const TApp AppSolve;

// Puts the Solve app's type in place (once; later calls do nothing).
void SolveAppInstall();

// The data block of an app of type 1, loaded first; null for another type or no memory.
inline TSolveData *SolveDataOf(CApp *app) { return TSolveData::Kit::DataOf(app); }
