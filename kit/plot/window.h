// The plot window in data units: its constant windows, its two forms (the stored form, x lower on
// column 1, and the extent form spanning the whole bitmap) and the range checks of Plot Setup and
// zooms, which answer the id of the message to show or 0.
#pragma once

#include "kit/core/grapher_data.h"
#include "decimal/transcendental.h"

// Message ids of the range checks.
enum TPlotRangeMessage : unsigned {
  PlotRangeOK = 0,
  PlotXRangeInvalid = 7224,
  PlotXMinNotBelowMax = 7252,
  PlotXRangeTooSmall = 7253,
  PlotYMinNotBelowMax = 7254,
  PlotYRangeTooSmall = 7255,
  PlotYRangeInvalid = 7271,
};

namespace PlotWindow {

extern const TRange<zqreal> decimal_xX;
extern const TRange<zqreal> decimal_yY;
extern const TRange<zqreal> integer_xX;
extern const TRange<zqreal> trig_rad_xX;
extern const TRange<zqreal> trig_deg_xX;
extern const TRange<zqreal> trig_grad_xX;
extern const TRange<zqreal> trig_yY;

void SetToTrig(TDRect &r, TAngleMode mode);
zqreal XStep(const TDRect &r);
bool IsFinite(const TDRect &r);

TRange<zqreal> D2P_X(const TRange<zqreal> &r, bool split);
TRange<zqreal> P2D_X(const TRange<zqreal> &r, bool split);
TRange<zqreal> D2P_Y(const TRange<zqreal> &r, bool split);
TRange<zqreal> P2D_Y(const TRange<zqreal> &r, bool split);

bool RangeIsWideEnough(const TRange<zqreal> &r);
TPlotRangeMessage PlotSetupErrMessage_xX(const TRange<zqreal> &r, bool split);
TPlotRangeMessage PlotSetupErrMessage_yY(const TRange<zqreal> &r, bool split);
TPlotRangeMessage PlotSetupErrMessage(const TDRect &r, bool checkX, bool checkY, bool split);
bool CanZoomTo(const TDRect &r, bool split);

}  // namespace PlotWindow
