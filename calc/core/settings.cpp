// Defaults of the settings and their file form.
#include "calc/core/settings.h"

#include <cstring>

#include "calc/core/calc.h"
#include "runtime/platform_language.h"
#include "runtime/retained_settings.h"

namespace {

// The record starts zeroed, so a setting not assigned below defaults to 0, the stack sizes and the
// name among them.
constexpr TCalcDataFile MakeDefaults() {
  TCalcDataFile d{};
  d.contrast = 3;
  d.NumberSeparator = 0;
  d.AutoPowerOffTime = CalcDefaultAutoOff;
  d.angleMode = AngleRadians;
  d.displayPrecision = 8;
  d.CurrentLanguage = 1;
  d.themeIndexBitField = 0x08;
  const uint32_t theme[12] = {0x000000, 0xEFEFEF, 0xFFFFFF, 0xE8F1F6, 0xADCCFF, 0xC2DEFE,
                              0x898989, 0xE1E1E1, 0,        0,        0,        0};
  for (int i = 0; i < 12; ++i) d.theme[i] = theme[i];
  d.VariousFlagsBitField = 0x0A1C;
  d.SystemFont = 3;
  // Only the first 16 of the 168 footing bytes are given; the others stay 0.
  const uint8_t footing[16] = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0xF0, 0x0F, 0};
  for (int i = 0; i < 16; ++i) d.footing[i] = footing[i];
  d.IntegerBits[0] = 32;
  d.IntegerBits[1] = 3;
  d.ClockDisplayBitField = 1;
  d.ListsFont[0] = 3;
  d.ListsFont[1] = 3;
  d.ListsFont[2] = -4;
  d.ListsFont[3] = -4;
  return d;
}

}  // namespace

// MakeDefaults is constexpr, so the record is filled in before any code runs, and static
// descriptors such as CalcDataType can point at it without depending on initialization order.
const TCalcDataFile defcalc = MakeDefaults();

// Collects the settings from the language's calcData, the calculator's own settings, the services
// and the random state. The live objects are only read, and everything lands in plain members of
// the record.
void CalcSettingsToFile(const CCalc &calc, TCalcDataFile &out) {
  const TCalcData &c = calc.calcData;
  const TCalcMoreSettings &m = calc.more;
  // Starting from the defaults gives a defined value even to the member that is not assigned below
  // (unstored).
  out = defcalc;
  out.contrast = m.contrast;
  out.NumberSeparator = c.NumberSeparator;
  out.AutoPowerOffTime = c.AutoPowerOffTime;
  out.ComplexBitField = c.ComplexBitField;
  out.angleMode = c.angleMode;
  out.displayMode = c.displayMode;
  out.displayPrecision = c.displayPrecision;
  // The language comes from the platform layer and is only written out: CalcSettingsFromFile does
  // not apply it.
  out.CurrentLanguage = int32_t(GetCurrentLanguage());
  out.themeIndexBitField = calc.services.themeFlags;
  memcpy(out.theme, calc.services.themeColors, sizeof out.theme);
  out.RandomSeed = int64_t(calc.randomState.RandomSeed);
  memcpy(out.savedChooseInfo, m.savedChooseInfo, sizeof out.savedChooseInfo);
  out.CommandLineSavedFirstChar = m.CommandLineSavedFirstChar;
  out.CommandLineSavedCursor = m.CommandLineSavedCursor;
  out.VariousFlagsBitField = c.VariousFlagsBitField;
  out.stackSize = c.stackSize;
  out.RPNstackSize = c.RPNstackSize;
  memcpy(out.stackProperty, c.stackProperty, sizeof out.stackProperty);
  memcpy(out.RPNstackProperty, c.RPNstackProperty, sizeof out.RPNstackProperty);
  out.SystemFont = c.SystemFont;
  memcpy(out.name, calc.services.name, sizeof out.name);
  memcpy(out.footing, m.footing, sizeof out.footing);
  out.PrgAlphaSort = m.PrgAlphaSort;
  out.NoteAlphaSort = m.NoteAlphaSort;
  out.HomeScreenCas = m.HomeScreenCas;
  // The signed word size is kept as its raw byte and cast back to int8_t on loading, so a negative
  // one survives: -32 is stored as 224 and read as -32.
  out.IntegerBits[0] = uint8_t(c.integerBits);
  out.IntegerBits[1] = c.integerBase;
  out.UserKeys = m.UserKeys;
  // The offsets may be negative and pass through unsigned members the same way: -3600 is stored as
  // 4294963696 and comes back as -3600.
  out.DeltaSeconds[0] = uint32_t(calc.services.timeOffset);
  out.DeltaSeconds[1] = uint32_t(calc.services.dateOffset);
  out.ClockDisplayBitField = m.ClockDisplayBitField;
  memcpy(out.ListsFont, m.ListsFont, sizeof out.ListsFont);
}

// Spreads the record over the calculator but leaves out the language and both histories' sizes and
// properties. LoadCalcData settles the histories through TakeHistory, since their sizes depend on
// which objects could be read.
void CalcSettingsFromFile(CCalc &calc, const TCalcDataFile &in) {
  TCalcData &c = calc.calcData;
  TCalcMoreSettings &m = calc.more;
  m.contrast = in.contrast;
  // Stored indexes outside their tables would index past them: such values fall back.
  c.NumberSeparator = in.NumberSeparator <= 10 ? in.NumberSeparator : defcalc.NumberSeparator;
  c.AutoPowerOffTime = in.AutoPowerOffTime;
  c.ComplexBitField = in.ComplexBitField;
  c.angleMode = in.angleMode <= AngleGrads ? in.angleMode : defcalc.angleMode;
  c.displayMode = in.displayMode <= 7 ? in.displayMode : defcalc.displayMode;
  // For example, a stored precision of 12 is refused and becomes the default 8, while 11 is still
  // accepted.
  c.displayPrecision = in.displayPrecision <= 11 ? in.displayPrecision : defcalc.displayPrecision;
  calc.services.themeFlags = in.themeIndexBitField;
  memcpy(calc.services.themeColors, in.theme, sizeof in.theme);
  calc.randomState.RandomSeed = uint64_t(in.RandomSeed);
  memcpy(m.savedChooseInfo, in.savedChooseInfo, sizeof m.savedChooseInfo);
  m.CommandLineSavedFirstChar = in.CommandLineSavedFirstChar;
  m.CommandLineSavedCursor = in.CommandLineSavedCursor;
  c.VariousFlagsBitField = in.VariousFlagsBitField;
  c.SystemFont = in.SystemFont;
  // The buffer is one character longer than the stored name and zeroed, so the text ends properly
  // even if all 32 stored characters are in use.
  wchar_t name[sizeof(TCalcDataFile::name) / sizeof(wchar_t) + 1] = {};
  memcpy(name, in.name, sizeof in.name);
  calc.SetName(name);
  memcpy(m.footing, in.footing, sizeof m.footing);
  m.PrgAlphaSort = in.PrgAlphaSort;
  m.NoteAlphaSort = in.NoteAlphaSort;
  m.HomeScreenCas = in.HomeScreenCas;
  c.integerBits = int8_t(in.IntegerBits[0]);
  c.integerBase = in.IntegerBits[1] <= 3 ? in.IntegerBits[1] : defcalc.IntegerBits[1];
  m.UserKeys = in.UserKeys;
  calc.services.timeOffset = int32_t(in.DeltaSeconds[0]);
  calc.services.dateOffset = int32_t(in.DeltaSeconds[1]);
  m.ClockDisplayBitField = in.ClockDisplayBitField;
  memcpy(m.ListsFont, in.ListsFont, sizeof m.ListsFont);
}

const wchar_t DefaultProgramLockKey[] = ZQ_PROGRAM_LOCK_KEY;

void CalcMoreDefaults(TCalcMoreSettings &m) {
  // The whole struct is reset first, which also empties programLockKey; the key text and the
  // non-zero defaults must therefore be assigned after this line.
  m = TCalcMoreSettings{};
  m.programLockKey = DefaultProgramLockKey;
  m.contrast = defcalc.contrast;
  memcpy(m.footing, defcalc.footing, sizeof m.footing);
  m.ClockDisplayBitField = defcalc.ClockDisplayBitField;
  memcpy(m.ListsFont, defcalc.ListsFont, sizeof m.ListsFont);
}
