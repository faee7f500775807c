// The first-start wizard's two pages: the number settings with samples drawn in them, and the
// date, time and theme settings laid out as Home Settings page 2 without its check boxes.
#include <climits>
#include <iterator>

#include "calc/core/calc.h"
#include "calc/settings/home_settings.h"
#include "calc/settings/settings_fields.h"
#include "calc/settings/setup_wizard.h"
#include "calc/core/theme_shades.h"
#include "decimal/realtext.h"
#include "eqw/edit/cache.h"
#include "runtime/retained_settings.h"
#include "ui/gfx/text.h"
#include "ui/windows/calc_settings.h"

namespace SetupWizard {

namespace {

constexpr TStringID kTitle = 0xCA4;
constexpr THelpID kHelp = 0x5C4;
constexpr uint32_t kDefaultDigits = 8;

// ---- The number page ------------------------------------------------------------------------------

enum Page1Choose : long { kFormat, kDigits, kSeparator };

const TDialogLabel kPage1Labels[] = {{.x = 0, .y = 76, .width = 313, .text = {.id = 0xCA5}, .style = 1}};
// The order must match Page1Choose, whose values index these fields, their live values and the
// bits of chooseMask. The digits have no label because they share the row of the format, and they
// alone accept typing.
const TDialogChoose kPage1Chooses[] = {
    modes::ChooseField(141, 24, 131, modes::SettingsOptions().formats, 0xC0F, 0xC03),
    modes::ChooseField(276, 24, 37, modes::SettingsOptions().digits, 0xC10, 0, 1),
    modes::ChooseField(141, 50, 172, modes::SettingsOptions().separators, 0xCA7, 0xCA6),
};

// The samples the number page draws with the settings as they stand.
constexpr struct {
  // The samples stand 26 pixels apart below the heading. The first two have the same digits with
  // the point moved, and the others are small values, so that a change of format, digits or
  // separators shows.
  zqreal value;
  long y;
} kSamples[] = {{ZQLit("123456.789"), 102},
                {ZQLit("123.456789"), 128},
                {ZQLit("0.012345678"), 154},
                {ZQLit("0.0000123456789"), 180}};

// The one place where this page writes the three settings. The shared equation cache is emptied so
// that nothing kept under the old number format is used again, and UpdateModes runs only after all
// three values are in place. Calc must not be null, which Page1Handler checks.
void WriteFormat(uint32_t format, uint32_t digits, uint32_t separators) {
  SharedEqwCache().reset();
  TCalcData &c = Calc->calcData;
  c.displayMode = format;
  c.displayPrecision = digits;
  c.NumberSeparator = separators;
  Calc->UpdateModes();
}

// Copies the settings into the fields and changes none of them. The visibility comes last, since
// it depends on the format.
void LoadPage1(Cdialog *d) {
  const TCalcData &c = Calc->calcData;
  d->live->chooseValues[kFormat] = long(c.displayMode);
  d->live->chooseValues[kDigits] = long(c.displayPrecision);
  d->live->chooseValues[kSeparator] = long(c.NumberSeparator);
  UpdatePage1VisWiz(d);
}

// A negative field resets all three settings. Otherwise the one named gets its default and the
// others are written back as they are: resetting the digits alone calls WriteFormat with the
// present format, 8 and the present separators.
void ResetPage1(long field) {
  const TCalcData &c = Calc->calcData;
  auto is = [field](long index) { return field < 0 || field == DialogFieldId(kFieldChoose, index); };
  WriteFormat(is(kFormat) ? 0 : c.displayMode, is(kDigits) ? kDefaultDigits : c.displayPrecision,
              is(kSeparator) ? 0 : c.NumberSeparator);
}

void DrawSamples(Cdialog *d) {
  const unsigned fg = Calc->services.themeColors[0], bg = Calc->services.themeColors[2];
  for (const auto &sample : kSamples) {
    wchar_t text[DisplayTextCapacity];
    // Converts with the modes in force, which WriteFormat has already changed, so the samples
    // follow each choice without a copy of the settings.
    Calc->RealToString(&sample.value, text);
    d->TextOut(text, 143, sample.y, CTextOutFlags{LONG_MAX, LONG_MAX, 0x803, fg, bg}, nullptr, nullptr);
  }
}

bool Page1Handler(Cdialog *d, long event, TDialogEventCallBack *cb, long field) {
  if (Calc == nullptr) return false;
  // Counts as activity for a lock screen that still exists; after a confirmed language there is
  // none and the call does nothing.
  if (event == kDlgEvValueChanged || event == kDlgEvKey) CWizardScreen::Touched();
  switch (event) {
    case kDlgEvValueChanged: {
      const TCalcData &c = Calc->calcData;
      const uint32_t v = uint32_t(cb->chooseValue);
      // At most one of the three tests matches, and the other two settings are passed on
      // unchanged. Picking 3 in the digits field writes the present format, 3 and the present
      // separators.
      if (field == DialogFieldId(kFieldChoose, kFormat)) WriteFormat(v, c.displayPrecision, c.NumberSeparator);
      if (field == DialogFieldId(kFieldChoose, kDigits)) WriteFormat(c.displayMode, v, c.NumberSeparator);
      if (field == DialogFieldId(kFieldChoose, kSeparator)) WriteFormat(c.displayMode, c.displayPrecision, v);
      UpdatePage1VisWiz(d);
      return true;
    }
    case kDlgEvUserReset:
    case kDlgEvFieldReset:
      ResetPage1(event == kDlgEvUserReset ? -1 : field);
      LoadPage1(d);
      return true;
    case kDlgEvReset:
      LoadPage1(d);
      return true;
    case kDlgEvDraw:
      if (field == 1) DrawSamples(d);
      return false;
    default:
      return false;
  }
}

// ---- The date, time and theme page --------------------------------------------------------------

// The field numbers of Home Settings page 2, whose value checks and changes this page shares.
enum Page2Choose : long { kFont, kTheme, kShade, kClockForm, kDateFormat, kFirstDay };

// The positions are the field numbers that the shared Page2Change and Page2Accept go by, so the
// font keeps its place at index 0 although LoadPage2 hides it. Removing it would shift every
// number after it.
const TDialogChoose kPage2Chooses[] = {
    modes::ChooseField(141, 24, 172, modes::SettingsOptions().fonts, 0xC4A, 0xC4D),
    modes::ChooseField(141, 154, 125, modes::SettingsOptions().themes, 0xC4F, 0xC4E),
    modes::ChooseField(272, 154, 40, modes::SettingsOptions().shades, 0xC5C, 0),
    modes::ChooseField(247, 50, 40, modes::SettingsOptions().clocks, 0xC79, 0),
    modes::ChooseField(141, 102, 125, modes::SettingsOptions().dateFormats, 0xC94, 0),
    modes::ChooseField(272, 102, 40, modes::SettingsOptions().days, 0xCA3, 0),
};
// The name gets the same row as the clock, which does no harm because LoadPage2 hides the name
// field.
constexpr auto kPage2Edits = modes::NameClockEdits(50, 50, 76);

void LoadPage2(Cdialog *d) {
  TDialogLiveData &l = *d->live;
  // Clearing bit 0 hides the font among the choose fields and the name among the edit fields; the
  // others show.
  l.chooseMask = ~1u;
  l.editMask = ~1u;
  modes::UpdateTimeDateDisplay(d);
  const uint8_t clock = Calc->more.ClockDisplayBitField;
  // Bit 0 of the theme flags is the theme and bits 1 to 3 are the shade: flags of 5 give theme 1
  // and shade 2. In the clock byte, bits 1 and 2 hold the date format and bits 3 to 5 the first
  // day: 21 gives format 2 and day 2.
  l.chooseValues[kTheme] = Calc->services.themeFlags & 1;
  l.chooseValues[kShade] = (Calc->services.themeFlags >> 1) & 7;
  l.chooseValues[kDateFormat] = (clock >> 1) & 3;
  l.chooseValues[kFirstDay] = (clock >> 3) & 7;
}

// A negative field resets every choice below. The time and the date have no default, so even a
// full reset leaves them.
void ResetPage2(long field) {
  auto is = [field](long index) { return field < 0 || field == DialogFieldId(kFieldChoose, index); };
  uint8_t &clock = Calc->more.ClockDisplayBitField;
  if (is(kTheme)) {
    modes::SetTheme(false);
    SaveRetainedSettingsFile();
  }
  if (is(kShade)) {
    modes::SetShade(modes::kDefaultShade);
    SaveRetainedSettingsFile();
  }
  if (is(kClockForm)) clock |= kTime24Hour;
  // Each mask clears the bits of one setting and keeps the rest: 0x2D becomes 0x29 here, with the
  // first day untouched.
  if (is(kDateFormat)) clock &= uint8_t(~0x6);
  if (is(kFirstDay)) clock &= uint8_t(~0x38);
}

bool Page2Handler(Cdialog *d, long event, TDialogEventCallBack *cb, long field) {
  if (Calc == nullptr) return false;
  if (event == kDlgEvValueChanged || event == kDlgEvKey) CWizardScreen::Touched();
  switch (event) {
    case kDlgEvValueChanged:
      // The result only tells whether the field was one of the shared ones and is not needed here.
      // The page is reloaded in any case, so that its fields show what the settings now hold.
      modes::Page2Change(d, cb, field);
      LoadPage2(d);
      return true;
    case kDlgEvAcceptEdit:
      modes::Page2Accept(d, cb, field);
      return true;
    case kDlgEvUserReset:
    case kDlgEvFieldReset:
      ResetPage2(event == kDlgEvUserReset ? -1 : field);
      LoadPage2(d);
      return true;
    case kDlgEvReset:
      LoadPage2(d);
      return true;
    default:
      return false;
  }
}

}  // namespace

// Starts from all three fields, mask 7, and takes out bit 1 for format 0, which leaves 5. If the
// focus was on the digits it moves to the format, so that it never rests on a hidden field.
void UpdatePage1VisWiz(Cdialog *d) {
  d->live->chooseMask = (1u << std::size(kPage1Chooses)) - 1;
  if (Calc != nullptr && Calc->calcData.displayMode == 0) d->live->chooseMask &= ~(1u << kDigits);
  if (d->live->focusKind == kFieldChoose && d->live->focusIndex == kDigits && !(d->live->chooseMask & 1u << kDigits))
    d->live->focusIndex = kFormat;
}

// Confirming and cancelling end alike, because the handler has applied each change as it was made.
// The reference is set to null so that the caller keeps no pointer to the deleted dialog.
bool WizDialog2Exit(Cdialog *&dialog, bool) {
  delete dialog;
  dialog = nullptr;
  return false;
}

const TDialogDef WizDialog1 = {.flags = kDialogModal,
                               .labelCount = long(std::size(kPage1Labels)),
                               .labels = kPage1Labels,
                               .chooseCount = long(std::size(kPage1Chooses)),
                               .chooses = kPage1Chooses,
                               .focusKind = kFieldChoose,
                               .handler = Page1Handler,
                               .title = kTitle,
                               .help = kHelp};
// The focus starts on the hours, since edit field 0, the name, is hidden.
const TDialogDef WizDialog2 = {.flags = kDialogModal,
                               .chooseCount = long(std::size(kPage2Chooses)),
                               .chooses = kPage2Chooses,
                               .editCount = long(std::size(kPage2Edits)),
                               .edits = kPage2Edits.data(),
                               .focusKind = kFieldEdit,
                               .focusIndex = modes::kHours,
                               .exit = WizDialog2Exit,
                               .handler = Page2Handler,
                               .title = kTitle,
                               .help = kHelp};

}  // namespace SetupWizard
