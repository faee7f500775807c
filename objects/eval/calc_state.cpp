// Construction, destruction and the mode accessors of the calculator's state.
#include "objects/eval/calc_state.h"

#include <cstring>

#include "decimal/complex.h"
#include "decimal/constants.h"
#include "decimal/matrix.h"
#include "objects/eval/names.h"
#include "objects/core/object.h"
#include "runtime/retained_settings.h"

// Sets up a fresh calculator's variables and settings, releases them at the end, and answers which
// modes are in effect. The accessors work the modes out from calcData, the current app's angle
// mode and the flags; UpdateModes copies the results into services. A change to calcData therefore
// reaches readers of services only after UpdateModes has run.
CCalcState *CalcState = nullptr;

namespace {

// The shared complex 0 that Z0-Z9 hold by default: a complex object without the heap bit.
constexpr ZQ_Complex ZeroComplex = {ZQRaw(ZQKindPos, 0, 0, ZQObjComplex), ZQ_0};

// Theme flag byte of a fresh calculator: the light colours, shade index 4.
constexpr uint8_t DefaultThemeFlags = 0x08;

TZQObj *SharedZeroComplex() { return reinterpret_cast<TZQObj *>(const_cast<ZQ_Complex *>(&ZeroComplex)); }

void ReleaseAll(TZQObj **slots, long n) {
  for (long i = 0; i < n; ++i) {
    TZQObj::Release(slots[i]);
    slots[i] = nullptr;
  }
}

}  // namespace

CCalcState::CCalcState() : services{}, numberModes_{} {
  services.themeFlags = DefaultThemeFlags;
  memcpy(services.themeColors, kRetainedLightColors, sizeof services.themeColors);
  Ans = ZQObjZero();
  RPNAns = ZQObjZero();
  for (TZQObj *&v : RARZT) v = ZQObjZero();
  // All ten slots share one static object, so a store must replace it or work on a copy.
  for (TZQObj *&z : Z0Z9) z = SharedZeroComplex();
  for (long i = 0; i < CalcSlotVarCount; ++i) {
    lists[i] = nullptr;
    matrices[i] = nullptr;
  }
  for (long i = 0; i < CalcHistorySize; ++i) {
    stacko[i] = nullptr;
    RPNstacko[i] = nullptr;
  }
  // Called from the constructor, this runs the version in this class even when a derived class
  // overrides it, so a derived class has to publish its own additions later.
  UpdateModes();
}

CCalcState::~CCalcState() {
  TZQObj::Release(Ans);
  TZQObj::Release(RPNAns);
  ReleaseAll(RARZT, CalcRealVarCount);
  ReleaseAll(Z0Z9, CalcSlotVarCount);
  ReleaseAll(lists, CalcSlotVarCount);
  for (TZQMatrice *&m : matrices) {
    TZQObj::Release(reinterpret_cast<TZQObj *>(m));
    m = nullptr;
  }
  ClearStack(false);
  ClearStack(true);
  HomeVarsFree(&services);
}

TAngleMode CCalcState::GetAngleMode() const {
  // An app angle mode of 0 or more overrides the Home setting; -1 falls back to it.
  return TAngleMode(appAngleMode >= 0 ? uint32_t(appAngleMode) : calcData.angleMode);
}

uint32_t CCalcState::GetDisplayMode() const { return calcData.displayMode; }

uint32_t CCalcState::GetDisplayPrecision() const { return GetDisplayMode() == 0 ? 11 : calcData.displayPrecision; }

bool CCalcState::GetComplexMode() const { return (calcData.ComplexBitField & 1) != 0; }

uint32_t CCalcState::GetEntryMode() const { return (calcData.VariousFlagsBitField & CalcEntryMask) >> CalcEntryShift; }

// Only bits 7 and 8 change: mode 2 turns the default 0x0A1C into 0x0B1C. Higher bits of mode are
// masked off, so 4 would be stored as 0.
void CCalcState::SetEntryMode(uint32_t mode) {
  calcData.VariousFlagsBitField =
      (calcData.VariousFlagsBitField & ~CalcEntryMask) | (mode << CalcEntryShift & CalcEntryMask);
}

bool CCalcState::IsRPN() const { return GetEntryMode() == CalcEntryRPN && (flags & CalcFlagCasViewOpen) == 0; }

void CCalcState::UpdateModes() {
  services.angleMode = uint8_t(GetAngleMode());
  services.integerBase = calcData.integerBase;
  services.integerWordSize = calcData.integerBits;
  const uint32_t set = calcData.NumberSeparator;
  numberModes_ = TNumberModes{modes::DecSeparators[set], modes::ArgSeparators[set], modes::ThousandsSeparators[set],
                              GetDisplayMode(),          GetDisplayPrecision(),     uint32_t(calcData.SystemFont)};
  // The services record points into this object, so the pointer is valid only as long as the state
  // lives.
  services.numberModes = &numberModes_;
}
