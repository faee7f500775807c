// What the dialog's files share: theme colours by role, fixed ids and periods.
#pragma once

#include <cstdint>

#include "runtime/resfile_types.h"
#include "ui/gfx/theme.h"
#include "widgets/chooser/choose2.h"

struct TZQObj;

// The theme colours of the calculator a dialog draws with, by colour index.
enum TDialogColour : int {
  kDialogFG = 0,
  kDialogBG = 2,
  kDialogShade = 3,        // page background
  kDialogArrowShadow = 4,  // shadow of the drop-down arrow
  kDialogButton = 5,       // choose and date buttons, highlighted edit fields
  kDialogArrow = 6,        // drop-down arrow, first underline
  kDialogFrame = 7,        // field frames, second underline
};
inline unsigned DialogColour(TDialogColour role) { return ThemeColour(role); }
// The transparent fill of a frame.
inline constexpr unsigned kClearFill = 0xFF000000;

// The help id the command line shows while it edits a field.
inline constexpr THelpID kDialogCommandLineHelp = 0x5C4;
// The title alternation's period.
inline constexpr uint32_t kDialogTitlePeriod = 5000;

// String ids.
inline constexpr TStringID kStrCancel = 0x2;
inline constexpr TStringID kStrOK = 0x3;
inline constexpr TStringID kStrPage = 0x4;
inline constexpr TStringID kStrEdit = 0x5;
inline constexpr TStringID kStrChoose = 0x6;
inline constexpr TStringID kStrCheck = 0x7;
inline constexpr TStringID kStrCheckMark = 0x8;
inline constexpr TStringID kStrCopy = 0xE;
inline constexpr TStringID kStrInvalidInput = 0x3418;

// Frees an object nobody holds (count 0); held objects and statics are left alone.
void DropObject(TZQObj* object);
