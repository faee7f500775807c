// Pixel widths of the number formatter and the calculator's number modes with the app's overrides.
#include "calc/core/number_format.h"

#include "apps/framework/app.h"
#include "calc/core/calc.h"
#include "calc/core/views.h"
#include "cas/modes.h"
#include "ui/gfx/text_advance.h"

long CCalcScreenPrintData::CharWidth(wchar_t c, bool) const {
  const long font = long(format >> 15 & 0xFF);
  return TextCharAdvance(c, font, long(format >> 23 & 1), long(format >> 24 & 1), long(format >> 25 & 1));
}

wchar_t *CCalc::RealToString(const zqreal *x, wchar_t *out) {
  CCalcScreenPrintData settings(false);
  RealToDisplayText(x, out, DisplayTextCapacity, &settings);
  return out;
}

void CCalc::UpdateModes() {
  // The current app's own angle mode holds while one of its views is current (stored as the mode
  // + 1; 0: Home's).
  const CApp *app = services.currentApp;
  const bool inApp = currentView != nullptr && currentView->appId != SystemViewApp;
  appAngleMode = app != nullptr && inApp && app->record.angleMode > 0 ? int8_t(app->record.angleMode - 1) : -1;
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
  // The apps have no plot window to offer yet: the engine's plot ranges keep their defaults.
  CasPushModes(services.angleMode, nullptr);
}

void CCalc::SetAngleMode(long mode) {
  if (mode < 0 || mode > 2) return;
  CApp *app = services.currentApp;
  const bool inApp = currentView != nullptr && currentView->appId != SystemViewApp;
  if (app != nullptr && inApp && app->record.angleMode > 0) {
    app->record.angleMode = int32_t(mode + 1);
    app->state |= AppStateSave;
  } else {
    calcData.angleMode = uint32_t(mode);
  }
  UpdateModes();
}
