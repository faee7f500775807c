// The Home settings as rows: reading gives the setting, storing checks and sets it.
#include "builtins/vars_internal.h"
#include "runtime/platform_language.h"

namespace {

// The complex mode byte's two options as the setting reads them: 10 x bit 1 + bit 0.
constexpr uint32_t ComplexResults = 0x1;
constexpr uint32_t ComplexSecondOption = 0x2;

// The auto-off period a store accepts, in ms.
constexpr long long AutoOffLeast = 5000;
constexpr long long AutoOffMost = (1LL << 29) - 1;
constexpr long AutoOffWordBits = 30;

// Reads a field of the calculator as a setting.
template <typename Read>
TZQObj *ReadSetting(Read read) {
  return CalcState != nullptr ? TZQObj::NewReal(static_cast<long long>(read(*CalcState))) : VarsNoCalculator();
}

// Stores an integer from low to high with set, then publishes the modes.
template <typename Write>
TZQObj *StoreSetting(TZQObj *value, long long low, long long high, Write write) {
  long long v;
  if (TZQObj *refused = VarsSettingValue(value, low, high, &v)) return refused;
  write(*CalcState, v);
  CalcState->UpdateModes();
  return value;
}

long long WordBits(const CCalcState &c) { return c.calcData.integerBits; }

}  // namespace

TZQObj *CallHAngle(const TZQVarFuncDef *, const TZQObj **, long) {
  return ReadSetting([](const CCalcState &c) { return c.calcData.angleMode; });
}
TZQObj *SetHAngle(const TZQVarFuncDef *, TZQObj *value, const TZQObj **, long) {
  return StoreSetting(value, 0, 2, [](CCalcState &c, long long v) { c.calcData.angleMode = uint32_t(v); });
}

TZQObj *CallHDigits(const TZQVarFuncDef *, const TZQObj **, long) {
  return ReadSetting([](const CCalcState &c) { return c.calcData.displayPrecision; });
}
TZQObj *SetHDigits(const TZQVarFuncDef *, TZQObj *value, const TZQObj **, long) {
  return StoreSetting(value, 0, 11, [](CCalcState &c, long long v) { c.calcData.displayPrecision = uint32_t(v); });
}

TZQObj *CallHFormat(const TZQVarFuncDef *, const TZQObj **, long) {
  return ReadSetting([](const CCalcState &c) { return c.calcData.displayMode; });
}
TZQObj *SetHFormat(const TZQVarFuncDef *, TZQObj *value, const TZQObj **, long) {
  return StoreSetting(value, 0, 5, [](CCalcState &c, long long v) { c.calcData.displayMode = uint32_t(v); });
}

TZQObj *CallHSeparator(const TZQVarFuncDef *, const TZQObj **, long) {
  return ReadSetting([](const CCalcState &c) { return c.calcData.NumberSeparator; });
}
TZQObj *SetHSeparator(const TZQVarFuncDef *, TZQObj *value, const TZQObj **, long) {
  return StoreSetting(value, 0, 10, [](CCalcState &c, long long v) { c.calcData.NumberSeparator = uint32_t(v); });
}

TZQObj *CallHComplex(const TZQVarFuncDef *, const TZQObj **, long) {
  return ReadSetting([](const CCalcState &c) {
    const uint32_t bits = c.calcData.ComplexBitField;
    return 10 * ((bits & ComplexSecondOption) != 0) + ((bits & ComplexResults) != 0);
  });
}
TZQObj *SetHComplex(const TZQVarFuncDef *, TZQObj *value, const TZQObj **, long) {
  if (CalcState == nullptr) return VarsNoCalculator();
  long long v;
  if (!value->GetInteger(&v) || (v != 0 && v != 1 && v != 10 && v != 11)) {
    return TZQObj::NewError(ERBadArguementType);
  }
  uint32_t &bits = CalcState->calcData.ComplexBitField;
  bits &= ~(ComplexResults | ComplexSecondOption);
  if (v >= 10) bits |= ComplexSecondOption;
  if (v % 10 == 1) bits |= ComplexResults;
  CalcState->UpdateModes();
  return value;
}

TZQObj *CallEntry(const TZQVarFuncDef *, const TZQObj **, long) {
  return ReadSetting([](const CCalcState &c) {
    const uint32_t mode = c.GetEntryMode();
    return mode > CalcEntryRPN ? CalcEntryRPN : mode;
  });
}
TZQObj *SetEntry(const TZQVarFuncDef *, TZQObj *value, const TZQObj **, long) {
  return StoreSetting(value, 0, 2, [](CCalcState &c, long long v) { c.SetEntryMode(uint32_t(v)); });
}

TZQObj *CallBase(const TZQVarFuncDef *, const TZQObj **, long) {
  return ReadSetting([](const CCalcState &c) { return c.calcData.integerBase; });
}
TZQObj *SetBase(const TZQVarFuncDef *, TZQObj *value, const TZQObj **, long) {
  return StoreSetting(value, 0, 3, [](CCalcState &c, long long v) { c.calcData.integerBase = uint8_t(v); });
}

TZQObj *CallBits(const TZQVarFuncDef *, const TZQObj **, long) { return ReadSetting(WordBits); }
// The word becomes unsigned of that size.
TZQObj *SetBits(const TZQVarFuncDef *, TZQObj *value, const TZQObj **, long) {
  return StoreSetting(value, 1, 64, [](CCalcState &c, long long v) { c.calcData.integerBits = int8_t(v); });
}

TZQObj *CallSigned(const TZQVarFuncDef *, const TZQObj **, long) {
  return ReadSetting([](const CCalcState &c) { return c.calcData.integerBits < 0 ? 1 : 0; });
}
// Any integer: non-zero makes the word signed, zero unsigned, keeping its size.
TZQObj *SetSigned(const TZQVarFuncDef *, TZQObj *value, const TZQObj **, long) {
  if (CalcState == nullptr) return VarsNoCalculator();
  if (!value->IsAnInteger()) return TZQObj::NewError(ERBadArguementType);
  long long v;
  const bool makeSigned = !value->GetInteger(&v) || v != 0;
  int8_t &bits = CalcState->calcData.integerBits;
  const int8_t size = bits < 0 ? int8_t(-bits) : bits;
  bits = makeSigned ? int8_t(-size) : size;
  CalcState->UpdateModes();
  return value;
}

TZQObj *CallLanguage(const TZQVarFuncDef *, const TZQObj **, long) {
  return ReadSetting([](const CCalcState &) { return GetCurrentLanguage(); });
}
TZQObj *SetLanguage(const TZQVarFuncDef *, TZQObj *value, const TZQObj **, long) {
  return StoreSetting(value, 1, 8, [](CCalcState &, long long v) { SetCurrentLanguage(TLanguageId(v)); });
}

// The period as an unsigned 30-bit integer shown in the integer base of the settings.
TZQObj *CallTOff(const TZQVarFuncDef *, const TZQObj **, long) {
  if (CalcState == nullptr) return VarsNoCalculator();
  return TZQObj::NewInt(CalcState->calcData.AutoPowerOffTime, AutoOffWordBits, ZQBaseDefault);
}
// A period out of range is refused and leaves the current one; an accepted one asks the main loop
// to re-arm the auto-off timer.
TZQObj *SetTOff(const TZQVarFuncDef *, TZQObj *value, const TZQObj **, long) {
  return StoreSetting(value, AutoOffLeast, AutoOffMost, [](CCalcState &c, long long v) {
    c.calcData.AutoPowerOffTime = int32_t(v);
    c.flags |= CalcFlagRestartAutoOff;
  });
}
