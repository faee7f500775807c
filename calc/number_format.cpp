// Pixel widths of the number formatter and the calculator's number modes with the app's overrides.
#include "calc/number_format.h"

#include "apps/framework/app.h"
#include "calc/calc.h"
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
  CCalcState::UpdateModes();
  // The current app's own notation, digits and angle mode (each stored as the mode + 1; 0: Home's).
  const CApp *app = services.currentApp;
  appModes = services.numberModes != nullptr ? *services.numberModes : CurrentNumberModes();
  if (app != nullptr) {
    if (app->record.displayMode > 0) {
      appModes.displayMode = uint32_t(app->record.displayMode - 1);
      appModes.displayPrecision = appModes.displayMode == 0 ? 11 : uint32_t(app->record.displayPrecision);
    }
    if (app->record.angleMode > 0) services.angleMode = uint8_t(app->record.angleMode - 1);
  }
  services.numberModes = &appModes;
  // The apps have no plot window to offer yet: the engine's plot ranges keep their defaults.
  CasPushModes(services.angleMode, nullptr);
}
