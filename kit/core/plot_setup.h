// What the graphing apps' Plot Setup pages share: page 2 (plot cursor and graphing method choices
// and four graphing check boxes bound to bits of the app data's graphing word) with its handlers,
// which write into the app data as soon as a value changes.
#pragma once

#include <cstdint>

#include "widgets/dialog/dialog.h"

namespace BasePlotSetup {

// Binds check fields 0..count-1 to bit masks (0: not bound) of 32-bit word `word` of the app data.
bool HandleGraphingFlags(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field, long count,
                         const uint32_t *masks, long word);

namespace Page2 {

extern const uint32_t graphing_flags[4];
extern const TDialogChoose chooses[2];
extern const TDialogCheck checks[4];

// Choose field n bound to bits 4-5 (cursor) or 6-7 (method) of the graphing word.
bool HandleCursorGraphingChoice(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field, long n);
bool HandleMethodGraphingChoice(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field, long n);
bool HandleStandardGraphingChoices(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field);
bool GenericHandleDialogEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field, long word);
// The handler of the shared page: the graphing word is word 32.
bool HandleDialogEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field);
// The same page with its cursor choice alone (no graphing method).
bool HandleCursorDialogEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field);

}  // namespace Page2
}  // namespace BasePlotSetup
