// The calculator's state files: "calc.zqsettings" (settings, Home state, notes list and the
// orders of the programs and apps), "calc.zqvars" (the Home variables) and the object files of
// L0-L9 and M0-M9.
//
// Every file is written to a temporary file beside it that then takes its place, so a failed or
// interrupted save keeps the previous file whole; the save functions report the failure.
#pragma once

#include "objects/persist/persist.h"

class CCalc;

inline constexpr const wchar_t *CalcSettingsFileName = L"calc.zqsettings";
inline constexpr const wchar_t *CalcVarsFileName = L"calc.zqvars";

// The descriptors of the two files (for tests that read the files back).
extern const TPersistedTypeBase &CalcSettingsFileType;
extern const TPersistedTypeBase &CalcVarsFileType;

// "calc.zqsettings" alone. Load: false when the file is missing or unreadable; the calculator then
// keeps the state it had. Save: false when the file could not be written (the old one is kept).
bool LoadCalcData(CCalc &calc);
bool SaveCalcData(CCalc &calc);
// Once the apps and programs of the store are built: puts them in the order the settings file
// recorded (the app current at the save first), then forgets that order.
void RestoreSavedOrders(CCalc &calc);

// "calc.zqvars": the struct form, or the older form of counted records. Save deletes the file when
// no Home variable exists.
bool LoadHomeVarsData(CCalc &calc);
bool SaveHomeVarsData(CCalc &calc);

// L0-L9 (object type 3, "L0".."L9") and M0-M9 (type 4): read every existing file, a missing one
// leaves the variable empty until first used; and write those whose content changed since read or
// last written (n = -1: all ten). False when a write failed.
void LoadListsAndMatrices(CCalc &calc);
bool ListSave(CCalc &calc, long n);
bool MatriceSave(CCalc &calc, long n);

// The whole state, in order: settings, Home variables, changed lists and matrices, apps from the
// last to the first, programs from the last to the first. Every part is tried; false when any
// failed.
bool SaveAllCalcData(CCalc &calc);
// The same save in pieces of a few files at most, in the same order, so that the idle save can
// let a key that came in go first: how many pieces there are now, and the save of one (false when
// it failed; a piece past the end saves nothing).
long SavePieceCount(const CCalc &calc);
bool SavePiece(CCalc &calc, long piece);
