// The Spreadsheet app's type (app type 16): its views, its variable groups (the Cell variable and
// the modes), its name hook for cell references, the stored form of its sheet in the struct file
// ("TSpreadsheet" with its cell and plot records) and the reading of the older raw chunks, the
// variables made from named cells, the walk over the sheet's objects and the access routines of
// programs.
#pragma once

#include <cstdint>

#include "kit/core/app_types.h"
#include "apps/spreadsheet/sheet.h"

namespace spreadsheet {

inline constexpr long AppType = 16;
inline constexpr long LegacyMainSize = 160;
// Version 3 wrote a main record 12 bytes short (144); mended, it is 156 bytes. Both hold every
// field the loader reads (the last at byte 136) at the same places as the full record.
inline constexpr long ShortMainSize = 144;
inline constexpr long MendedMainSize = 156;
static_assert(MendedMainSize - ShortMainSize == 12 && ShortMainSize > 136);
inline constexpr long LegacyCellSize = 36;

extern const TApp AppSpreadsheet;
extern const TPersistedTypeBase *const SheetRecord;

// Puts the type in place (once).
void SpreadsheetAppInstall();

// Mends a whole older file written by version 3, whose main record (the first chunk, 144 bytes)
// lacks its last 12 bytes: the record is given 12 zero bytes, the chunk's size 156 and the header
// version 6, and the size grows by 12. False, with nothing changed, for any other file.
bool BadFileVersion(void *&data, long &size, int32_t version);
// Sorts the lists, drops repeated records and records outside the grid, clamps the cursor,
// scroll and sizes, and recomputes the largest row and column: a stored sheet is never trusted.
void Sanitize(TSpreadsheet &sheet);
// Ends a pending conversion of the older form (its main record freed, the sheet sanitized).
void FinishLegacy(TSpreadsheet &sheet);

// The named-cell variables: request 0 the number of groups (3) when a record has a name, 1 the
// groups, 2 frees them; -1 otherwise.
long AppDataCallback(CApp *app, TBaseApp::TCallBackType kind, void **out, long index, void **inOut);

// Largest row and column in use of the current app's sheet.
long GetMaxRows();
long GetMaxColumns();

}  // namespace spreadsheet
