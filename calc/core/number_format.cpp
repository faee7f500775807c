// Pixel widths of the number formatter and the calculator's number modes with the app's overrides.
#include "calc/core/number_format.h"

#include "kit/core/app.h"
#include "kit/core/grapher_data.h"
#include "calc/core/calc.h"
#include "ui/gfx/text.h"
#include "calc/core/views.h"
#include "cas/modes.h"
#include "objects/core/object.h"

wchar_t *CCalc::RealToString(const zqreal *x, wchar_t *out) {
  CCalcScreenPrintData settings(false);
  RealToDisplayText(x, out, DisplayTextCapacity, &settings);
  return out;
}

void CCalc::UpdateModes() {
  // The current app's own angle mode holds wherever the calculator is, Home included, so that the
  // app's functions typed at Home reckon as in the app (stored as the mode + 1; 0: Home's).
  const CApp *app = services.currentApp;
  appAngleMode = app != nullptr && app->record.angleMode > 0 ? int8_t(app->record.angleMode - 1) : -1;
  CCalcState::UpdateModes();
  // Its own notation and digits.
  appModes = services.numberModes != nullptr ? *services.numberModes : CurrentNumberModes();
  if (app != nullptr) {
    if (app->record.displayMode > 0) {
      appModes.displayMode = uint32_t(app->record.displayMode - 1);
      appModes.displayPrecision = appModes.displayMode == 0 ? 11 : uint32_t(app->record.displayPrecision);
    }
  }
  services.numberModes = &appModes;
  // The drawing library's font size follows the setting, its one owner.
  SetCalcFontSizeIndex(long(calcData.SystemFont));
  // The engine's plot ranges follow the window the current app shows (the standard window without
  // an app of its own). An app whose data is not in memory keeps the ranges as they are: loading it
  // here would read its record back over changes not yet saved; the next view of the app pushes
  // its window.
  if (app != nullptr && app->record.data == nullptr && app->record.base != nullptr && app->record.base->dataSize > 0) {
    CasPushModes(services.angleMode, nullptr);
    return;
  }
  const CApp::CGraphixPtr mapper;
  const TDRect window = mapper.graphix->Window();
  const double plotWindow[4] = {ZQRealToDouble(&window.xX.lower), ZQRealToDouble(&window.xX.upper),
                                ZQRealToDouble(&window.yY.lower), ZQRealToDouble(&window.yY.upper)};
  CasPushModes(services.angleMode, plotWindow);
}

void CCalc::SetAngleMode(long mode) {
  if (mode < 0 || mode > 2) return;
  CApp *app = services.currentApp;
  if (app != nullptr && app->record.angleMode > 0) {
    app->record.angleMode = int32_t(mode + 1);
    app->state |= AppStateSave;
  } else {
    calcData.angleMode = uint32_t(mode);
  }
  UpdateModes();
}
