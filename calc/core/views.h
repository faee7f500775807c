// The system views (Home, Home Settings, the catalogs and editors, the settings pages) and the
// exported functions of programs that stand in for views.
#pragma once

#include "kit/core/app_types.h"
#include "calc/core/view_action.h"

class CChoose2;
class CProgram;
class Cdialog;
struct TDialogDef;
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

// The row of a system view that is not built (or no longer wired).
constexpr TView UnbuiltSystemView(long number) {
  return {nullptr, nullptr, SystemViewApp, uint32_t(number), 0, 0, 0, 0, 0};
}

// The exported function of that name of a program (the program is loaded when it must be), or null.
const TZQObj *FindProgramFunction(CProgram *program, const wchar_t *name);

// What the calculator core asks of the views, menus and pages above it; a null field does nothing.
struct TSystemViewCalls {
  // Lists the notes again in an open notes catalog.
  void (*notesChanged)();
  // Hand the text of an open note or program editor to its note or program, the editor staying
  // open, before the state is saved.
  void (*storeEditedNote)();
  void (*storeEditedProgram)();
  // Opens Home Settings (from Home) at page (0-based).
  void (*openHomeSettingsPage)(long page);
  // The Define dialog of Home.
  Cdialog *(*defineDialog)();
  // The menus whose picks type text: Math, units, and the quick template, character and test menus.
  CChoose2 *(*mathMenu)();
  CChoose2 *(*unitsMenu)();
  CChoose2 *(*quickTemplate)();
  CChoose2 *(*quickChar)();
  CChoose2 *(*quickTest)();
  // The exam page that follows the second page of Home Settings.
  const TDialogDef *(*examSettingsPage)();
  // Creates and opens the example program of a name (a help example starting with "__$"); false
  // when it could not.
  bool (*createAndEditExampleProgram)(const wchar_t *name);
};

// What the calculator core reaches of the system views above it: their rows by number and the
// calls it makes on them, which the calculator's wiring fills together (InstallSystemViews) and
// empties when it goes. A view whose windows are not built yet has no start function: asking for
// it warns and keeps the current view.
struct TSystemViews {
  TView rows[SystemViewCount];
  TSystemViewCalls calls;
};
extern TSystemViews SystemViews;
