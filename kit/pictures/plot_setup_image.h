// The background picture page of the graphing apps' Plot Setup: the picture strip, the placement
// (none, centred, stretched, fitted, or pinned to a data range), the opacity and the data range of
// placement by range, all written into the app's image record as soon as they change. Soft keys
// import a picture from another app (the import dialog) and fit one range bound to the chosen
// picture's proportions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/resfile_types.h"
#include "widgets/dialog/dialog.h"

namespace BasePlotSetup {
namespace ImagePage {

// What the page of an app edits: whether placement by range is offered, and where the image
// record lies in the app data (32-bit words).
struct CGenericHandlerParams {
  bool byRange;
  long position;
};
// The page keeps a copy in the dialog's stash under this kind, the newest one counting.
inline constexpr long kParamsStash = 5;
// The standard layout of the graphing apps: the record at word 34, placement by range offered.
inline constexpr CGenericHandlerParams kStandard = {true, 34};

struct TScheme {
  uint16_t type;
  TStringID label, cue;
};
extern const TScheme image_scheme[5];

// The placement rows a dialog's page offers: all five, or the first four without placement by
// range.
class CSchemeParams {
 public:
  // With no dialog: the first dialog from the key target down its chain of previous windows.
  explicit CSchemeParams(Cdialog *dialog = nullptr);
  const TScheme &SchemeFor(long index) const { return image_scheme[index]; }
  long NumItems() const { return 4 + (byRange ? 1 : 0); }
  // The row offering the type; 0 when none does.
  long ChooserIndexFor(uint16_t type) const;

  bool byRange = true;
};

// Choose 0 the picture strip, choose 1 the placement; edit 0 the opacity, 1-4 x min, x max,
// y min, y max.
extern const TDialogChoose chooses[2];
extern const TDialogEdit edits[5];

void UpdateFieldVisibilityForImageScheme(Cdialog *dialog);
bool GenericHandleDialogEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field,
                              const CGenericHandlerParams &params);
// The page of the standard layout.
bool HandleDialogEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field);

}  // namespace ImagePage
}  // namespace BasePlotSetup

// The dialog that copies a picture of another app into the current app's folder and chooses it.
namespace ImageImport {

// The apps offered: every app but the current one; kept in the dialog's stash under kAppsStash.
struct CAppsWithImages {
  std::vector<std::wstring> names;
};
inline constexpr long kAppsStash = 1;

// Its page: choose 0 the dialog's own strip (without the built-in pictures), choose 1 the app.
// The user data is the strip of the page that opened it.
extern const TDialogDef dialog;

bool HandleDialogEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field);
// With ok: copies the picture chosen in the dialog's strip into the current app's folder and
// chooses it in the page's strip; a failed copy shows its error. The dialog always closes.
bool OnDialogExit(Cdialog *&dialog, bool ok);

}  // namespace ImageImport
