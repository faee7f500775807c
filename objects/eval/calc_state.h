// The calculator's state that the language reads and writes: its settings, modes and built-in
// variables.
//
// The calculator object (calc/) lives above the language and owns exactly one such state while the
// firmware runs; it publishes it in CalcState, so that built-in commands reach the variables and
// settings without seeing the calculator object. The settings record calcData holds the Home
// settings; the platform layer cannot see this class either, so the state also keeps the record
// services (CalcServices): the fields the platform layer keeps itself (clock offsets, name,
// serial, theme), and the effective modes derived from calcData, refreshed by UpdateModes after
// every change. The state of the random commands lives here too: its seed is a setting, which the
// calculator saves.
#pragma once

#include <cstdint>

#include "decimal/realtext.h"
#include "decimal/transcendental.h"
#include "decimal/zqreal.h"
#include "runtime/calc_services.h"

struct TZQObj;
struct TZQMatrice;

inline constexpr long CalcRealVarCount = 27;  // A-Z and θ
inline constexpr long CalcSlotVarCount = 10;  // Z0-Z9, M0-M9, L0-L9
inline constexpr long CalcHistorySize = 128;

// The property word of a Home history entry: the entry number times 8, plus CalcEntryIsResult for
// a result line, and the entry's horizontal pan.
struct TStackProperty {
  uint32_t tag;
  uint32_t pan;
};
inline constexpr uint32_t CalcEntryIsResult = 1;

// Bits of CCalcState::flags used here.
enum : uint32_t {
  CalcFlagCasViewOpen = 0x400,       // the CAS Home view is open: no RPN entry
  CalcFlagRestartAutoOff = 0x20000,  // re-arm the auto-off timer at the next pass
  CalcFlagUpkeep = 0x40000,          // the host asked for the periodic upkeep
};

// The Home entry modes (bits 7-8 of VariousFlagsBitField).
enum : uint32_t {
  CalcEntryRPN = 2,  // 0 and 1 are the two algebraic forms
  CalcEntryShift = 7,
  CalcEntryMask = 0x180,
};

inline constexpr int32_t CalcDefaultAutoOff = 300000;  // five minutes, in ms

// The Home settings (defaults of a fresh calculator).
struct TCalcData {
  uint32_t NumberSeparator = 0;  // separator set 0-10
  int32_t AutoPowerOffTime = CalcDefaultAutoOff;
  uint32_t ComplexBitField = 0;  // bit 0: complex results allowed; bit 1 the second complex option
  uint32_t angleMode = AngleRadians;
  uint32_t displayMode = 0;                // number format 0-5, 0 standard
  uint32_t displayPrecision = 8;           // digits of the non-standard formats, 0-11
  uint32_t VariousFlagsBitField = 0x0A1C;  // bits 7-8 the Home entry mode
  int32_t stackSize = 0;
  int32_t RPNstackSize = 0;
  TStackProperty stackProperty[CalcHistorySize] = {};
  TStackProperty RPNstackProperty[CalcHistorySize] = {};
  int32_t SystemFont = 3;
  int8_t integerBits = 32;  // word size of new integers: 1-64 unsigned, -1 to -63 signed
  uint8_t integerBase = 3;  // 0 binary, 1 octal, 2 decimal, 3 hexadecimal
};

// The state shared by every random command: one 15-digit decimal generator whose state is a single
// 64-bit word.
struct TRandomState {
  // Up to 15 BCD digits; 0 means not seeded: the next draw starts from the default state.
  unsigned long long RandomSeed;
  // The second, unscaled value of the last pair of normal values drawn, or not-a-number when there
  // is none. RANDSEED leaves it alone; it is not stored.
  zqreal gaussSpare = ZQ_NaN;
};

class CCalcState {
 public:
  // The default settings and variables of a fresh calculator; published by its owner.
  CCalcState();
  // Releases every variable.
  virtual ~CCalcState();
  CCalcState(const CCalcState &) = delete;
  CCalcState &operator=(const CCalcState &) = delete;

  // ---- Modes -------------------------------------------------------------------------------------
  TAngleMode GetAngleMode() const;
  uint32_t GetDisplayMode() const;
  // The digit count of the current number format: 11 in the standard format.
  uint32_t GetDisplayPrecision() const;
  // Whether real operations may give complex results.
  bool GetComplexMode() const;
  uint32_t GetEntryMode() const;
  void SetEntryMode(uint32_t mode);
  // True when Home takes RPN entries (and the CAS view is not open).
  bool IsRPN() const;
  // Publishes the effective modes after a change of the settings; the calculator object adds what
  // lies above this library (the current app's modes, the CAS).
  virtual void UpdateModes();

  // ---- Variables ---------------------------------------------------------------------------------
  // The slot of Ln / Mn (n 0-9), made live first: an empty list / a 1 x 1 zero matrix when the
  // variable holds nothing yet. Null when n is out of range or memory runs out.
  TZQObj **ListsGetList(long n);
  TZQMatrice **MatriceGetData(long n);
  // Pushes obj as the newest entry of a Home history (one reference taken); the oldest of 128
  // entries is dropped.
  bool AddToStack(TZQObj *obj, TStackProperty property, bool rpn);
  // Releases every entry of a Home history.
  void ClearStack(bool rpn);

  TCalcData calcData;
  TCalcServices services;
  uint32_t flags = 0;
  uint8_t examActive = 0;  // an exam is running
  // The angle mode of the app whose view is current when that app sets its own; -1 otherwise.
  int8_t appAngleMode = -1;
  // The value toggle of the menus' choosers: the units menu's Const tab flips it (constants carry
  // their units while it is set) and the Vars menu's app chooser pastes values instead of names.
  // Every opening of the units menu or of the Toolbox's app functions clears it.
  bool chooserValueToggle = false;
  TRandomState randomState{};

  // Each slot holds one reference on its object (statics are not counted).
  TZQObj *Ans;     // the algebraic answer
  TZQObj *RPNAns;  // the RPN answer
  TZQObj *RARZT[CalcRealVarCount];
  TZQObj *Z0Z9[CalcSlotVarCount];
  TZQObj *lists[CalcSlotVarCount];         // null until first used
  TZQMatrice *matrices[CalcSlotVarCount];  // null until first used
  TZQObj *stacko[CalcHistorySize];         // newest first
  TZQObj *RPNstacko[CalcHistorySize];
  // The arguments of the last command that took its arguments from an RPN stack, as a list.
  TZQObj *LastArgs = nullptr;

 private:
  TNumberModes numberModes_;
};

// The calculator's state, or null while no calculator exists.
extern CCalcState *CalcState;

// The effective modes, with the defaults of a fresh calculator while none exists.
inline TAngleMode CalcAngleMode() { return CalcState != nullptr ? CalcState->GetAngleMode() : AngleRadians; }
inline bool CalcComplexMode() { return CalcState != nullptr && CalcState->GetComplexMode(); }
