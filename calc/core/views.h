// The system views (Home, Home Settings, the catalogs and editors, the settings pages) and the
// exported functions of programs that stand in for views.
#pragma once

#include "apps/framework/app_types.h"

class CProgram;
struct TZQObj;

enum TSystemView : long {
  ViewHome = 0,
  ViewHomeSettings = 1,
  ViewMemoryManager = 2,
  ViewApps = 3,
  ViewAppInfo = 4,
  ViewMatrixCatalog = 5,
  ViewMatrixEditor = 6,
  ViewListCatalog = 7,
  ViewListEditor = 8,
  ViewProgramCatalog = 9,
  ViewProgramEditor = 10,
  ViewNotesCatalog = 11,
  ViewNoteEditor = 12,
  ViewCasSettings = 13,
  ViewPoll = 14,
  SystemViewCount = 15,
};

// The app index of a system view.
inline constexpr uint32_t SystemViewApp = 0xFFFFFFFF;

// The system views by number. A view whose windows are not built yet has no start function: asking
// for it warns and keeps the current view. The views fill their rows as they come.
extern TView SystemViews[SystemViewCount];

// The exported function of that name of a program (the program is loaded when it must be), or null.
const TZQObj *FindProgramFunction(CProgram *program, const wchar_t *name);
