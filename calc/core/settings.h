// The calculator's settings record as "calc.zqsettings" stores it, and the settings only the
// calculator keeps.
//
// The language reads its settings from CCalcState::calcData and the platform layer from
// CalcServices; TCalcDataFile gathers them with the settings kept here into the one record the
// settings file stores member by member, and defcalc holds the defaults of a fresh calculator.
#pragma once

#include <cstdint>
#include <string>

#include "objects/eval/calc_state.h"

// The settings no command reads: screen, catalog and editor state. The language is the platform
// layer's (GetCurrentLanguage); the settings file stores the current one.
struct TCalcMoreSettings {
  int32_t contrast;
  uint8_t savedChooseInfo[24];
  uint32_t CommandLineSavedFirstChar;
  uint32_t CommandLineSavedCursor;
  uint8_t footing[168];
  uint8_t PrgAlphaSort;
  uint8_t NoteAlphaSort;
  uint8_t HomeScreenCas;  // Home shows the CAS view (1) or Home (0)
  uint8_t UserKeys;       // user-key state, cycles 0, 1, 2
  uint8_t ClockDisplayBitField;
  int32_t ListsFont[4];
  // The text from which the key of locked programs is derived. Not in the settings file: it is the
  // build's (DefaultProgramLockKey), which every calculator that exchanges locked programs, and
  // every program locked before, shares.
  std::wstring programLockKey;
};

// The build's text of the key of locked programs.
extern const wchar_t DefaultProgramLockKey[];

// The settings record in the layout its file members describe. The three sort and view flags lie
// before IntegerBits and UserKeys and are stored as 32-bit values covering the bytes after them;
// loading goes in member order, so IntegerBits and UserKeys settle those bytes last.
struct TCalcDataFile {
  int32_t contrast;
  uint32_t NumberSeparator;
  int32_t AutoPowerOffTime;
  uint32_t ComplexBitField;
  uint32_t angleMode;
  uint32_t displayMode;
  uint32_t displayPrecision;
  int32_t CurrentLanguage;
  uint8_t themeIndexBitField;
  uint32_t theme[12];
  uint32_t unstored;  // not a member of the file
  int64_t RandomSeed;
  uint8_t savedChooseInfo[24];
  uint32_t CommandLineSavedFirstChar;
  uint32_t CommandLineSavedCursor;
  uint32_t VariousFlagsBitField;
  int32_t stackSize;
  int32_t RPNstackSize;
  TStackProperty stackProperty[CalcHistorySize];
  TStackProperty RPNstackProperty[CalcHistorySize];
  int32_t SystemFont;
  wchar_t name[32];
  uint8_t footing[168];
  uint8_t PrgAlphaSort;
  uint8_t NoteAlphaSort;
  uint8_t HomeScreenCas;
  uint8_t IntegerBits[2];  // word size and base
  uint8_t UserKeys;
  uint32_t DeltaSeconds[2];
  uint8_t ClockDisplayBitField;
  int32_t ListsFont[4];
};

// The settings of a fresh calculator.
extern const TCalcDataFile defcalc;

class CCalc;

// The calculator's settings gathered into the file form, and the file form spread back over them.
void CalcSettingsToFile(const CCalc &calc, TCalcDataFile &out);
void CalcSettingsFromFile(CCalc &calc, const TCalcDataFile &in);
// The calculator-only settings of a fresh calculator.
void CalcMoreDefaults(TCalcMoreSettings &m);
