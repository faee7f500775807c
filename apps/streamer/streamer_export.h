// Handing a run to a statistics app: whole runs exported as lists, one per column, and single
// readings captured one row at a time; the three column lists that choose the target app and its
// columns; the go-to, experiment, sampling and capture dialogs.
#pragma once

#include <string>

#include "decimal/zqreal.h"

class CApp;
class CEQList;

namespace DataStreamer {

// The default target app's name.
inline constexpr const wchar_t* kDefaultStatApp = L"Zudadovazu 2Zez";

// The display name of the app that receives exported columns, kept in the current Data Streamer's
// block (the default name without one); setting it keeps the text as given (it may come from any
// source: it is never evaluated) and marks the app changed, so that it is saved with the app.
std::wstring StatAppName();
void SetStatAppName(const std::wstring& name);

// The app named so, searched from the end of the calculator's list; null when none.
CApp* FindAppNamed(const std::wstring& name);
// The target variable of a column entry (0 time, 1 to 4 the channels): the app's name with
// blanks as "_", then ".C" (".D" for a one-variable target) and the digit (column + 1) mod 10.
std::wstring ColumnName(long entry);
// Whether the text is a qualified name (name "." name) of letters, digits and "_" only: the only
// targets the export stores into.
bool IsColumnName(const std::wstring& name);
// The number of elements of the column's list, the column resolved as a name (no text is
// evaluated); -1 when the name is not a column name, 0 when it holds no list.
long ColumnSize(long entry);
// The five column numbers pairwise different; otherwise message 7786 and false.
bool CheckColumns();

// The export of the run's range into the columns; false when a check or a store failed (the
// list then stays open).
bool ExportToColumns();
// The capture keys: one row appended from the cursor, from the Numeric view, or with x as the
// time value.
void CaptureCursorValues();
void NumericCapture();
void CaptureValues(const zqreal& x);
long NextCaptureIndex();
// The target app started (the calculator's first app when none bears the name).
void StartTargetApp();
// The position of the target within the candidate apps (one- and two-variable statistics apps),
// the name repaired to the default when no app bears it; -1 when it is not a candidate.
long TargetAppPosition();

// The three column lists.
CEQList* OpenExportList();
CEQList* OpenExportSetupList();
CEQList* OpenEntryList();

// The dialogs.
void OpenGotoTimeDialog();
void OpenExperimentDialog();
void OpenExportSamplingDialog();
void OpenCaptureValueDialog();

}  // namespace DataStreamer
