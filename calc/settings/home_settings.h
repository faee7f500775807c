// Home Settings: the pages through which the user sets the calculator-wide modes, and the view
// that shows them.
#pragma once

#include "widgets/dialog/dialog.h"

struct TView;

namespace modes {

extern const TDialogDef ModeDialog1;
extern const TDialogDef ModeDialog2;

// The view's start and exit (the rows of the system view table).
void StartHomeSettings(const TView *view);
void ExitHomeSettings(const TView *view);
// Closes a settings view's dialog (a chooser and a message box over it first) and forgets it.
void CloseSettingsDialog(Cdialog *&open);
// The open Home Settings dialog, or null.
Cdialog *HomeSettingsDialog();
// Opens Home Settings (from Home) and turns to page (0-based) when it exists.
void OpenHomeSettingsPage(long page);

// The options of the settings pages' choose fields, which the first-start wizard's pages share.
struct TSettingsOptions {
  const TChoose2Obj *formats, *digits, *separators, *languages;
  const TChoose2Obj *fonts, *themes, *shades, *clocks, *dateFormats, *days;
};
const TSettingsOptions &SettingsOptions();

// The language of item n of the language chooser, and the item of a language (0 when none).
long LanguageOfItem(long item);
long LanguageReverseLookup(long language);

// Refreshes the time and date fields of page 2 (or of a page laid out as page 2).
void UpdateTimeDateDisplay(Cdialog *dialog);
// The common value checks and changes of the time, date, clock, calendar and theme fields of
// page 2, shared with the first-start wizard's page; true when field was one of them.
bool Page2Accept(Cdialog *dialog, TDialogEventCallBack *cb, long field);
bool Page2Change(Cdialog *dialog, TDialogEventCallBack *cb, long field);

}  // namespace modes
