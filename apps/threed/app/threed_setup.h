// The 3D app's Plot Setup: page 1 the box's ranges and ticks; page 2 the sampling grid, the
// surface style with its checkerboard and the key axes with their colours; page 3 the box's
// sides, frame, axes, grid lines and dots with their colours, and the labels; page 4 the cursor,
// the box scale and the pose; then the background image. Values go into the app as they change.
#pragma once

#include <cstdint>

#include "widgets/dialog/dialog.h"

struct TView;

namespace ThreeD::PlotSetup {

void Start(const TView *view);
void Exit(const TView *next);

// The pages' handlers; the checks of the Plot view name them as where a setup is mended.
namespace Page1 {
bool HandleDialogEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field);
}
namespace Page2 {
bool HandleDialogEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field);
bool OKForGridDim(const unsigned *value);
bool OKForStepping(const unsigned *value);
// The choose fields, the edits and the check box of the page.
enum : long { ChooseStyle = 0, ChooseKeyX = 1, ChooseKeyY = 2, ChooseKeyZ = 3 };
enum : long { EditGridX = 0, EditGridY = 1, EditCheckerX = 2, EditCheckerY = 3 };
}  // namespace Page2
namespace Page3 {
bool HandleDialogEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field);
// The choose fields: the sides and their three colours, then each mark and its colour.
enum : long {
  ChooseSides = 0,
  ChooseBoxX,
  ChooseBoxY,
  ChooseBoxZ,
  ChooseFrame,
  ChooseFrameColour,
  ChooseAxes,
  ChooseAxesColour,
  ChooseLines,
  ChooseLinesColour,
  ChooseDots,
  ChooseDotsColour
};
// A mark's choice (0 none, 1 rear, 2 front and rear) as the settings word holds it, and back.
void SetFrontAndRearChoice(uint32_t &word, unsigned shift, long choice);
long DecodedFrontAndRear(uint32_t word, unsigned shift);
void UpdateFieldVisibility(Cdialog *dialog);
// The settings bits the page's reset sets.
inline constexpr uint32_t kResetBits = 0x2FD, kPageBits = 0x7FF;
}  // namespace Page3
namespace Page4 {
bool HandleDialogEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field);
}
bool HandleBackgroundImageDialogEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field);
// The refusal of a box scale, its marks replaced by the bounds.
const wchar_t *BoxScaleMessage(const zqreal *value, CStrScaff_NC &out);

extern const TDialogDef page1, page2, page3, page4, image_page;

}  // namespace ThreeD::PlotSetup

namespace ThreeD::NumSetup {
void Start(const TView *view);
void Exit(const TView *next);
}  // namespace ThreeD::NumSetup
