// Home Settings, pages 1 and 2: every field shows a setting the calculator owns and writes it back
// at once; the dialog keeps no copy. Rows that the current app overrides show a label instead.
#include "calc/settings/home_settings.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <iterator>

#include "kit/core/app.h"
#include "calc/core/calc.h"
#include "calc/settings/settings_fields.h"
#include "calc/core/theme_shades.h"
#include "calc/core/views.h"
#include "decimal/convert.h"
#include "decimal/value_ops.h"
#include "eqw/edit/cache.h"
#include "runtime/clock.h"
#include "runtime/platform_language.h"
#include "runtime/resfile.h"
#include "runtime/retained_settings.h"
#include "runtime/wstring2.h"
#include "ui/gfx/text.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"
#include "widgets/date/date_picker.h"

namespace modes {

namespace {

constexpr TStringID kTitle = 0xC14;
constexpr TStringID kInvalidValue = 0xC30;
constexpr TStringID kInvalidTimeDate = 0x3418;
constexpr THelpID kPage1Help = 6, kPage2Help = 8;
constexpr long kWordSizeDefault = 32;
// The calculator keeps word size and signedness in one signed byte, integerBits: a positive count
// is unsigned, a negative one signed. An unsigned 64 is stored as 64, a signed 63 as -63.
constexpr long kMostSignedBits = 63, kMostUnsignedBits = 64;
constexpr uint32_t kDialogFlagHomeSettings = 0x200;
// How a dialog draws a choose field's value: no hot key, on the plain background.
constexpr long kValueDrawFlags = 0x14000;

// ---- Options --------------------------------------------------------------------------------------

const TChoose2Obj kAngleItems[] = {TextItem(0xC05), TextItem(0xC06), TextItem(0xC07)};
// The item's position is the value itself: RefreshPage1 copies displayMode into the field as an
// item index and ChangePage1 stores the index back. The order here, with 0xC0E before 0xC0D, must
// therefore follow the setting's values and not the string ids. The angle, base, entry and complex
// lists depend on their order in the same way.
const TChoose2Obj kFormatItems[] = {TextItem(0xC09), TextItem(0xC0A), TextItem(0xC0B),
                                    TextItem(0xC0C), TextItem(0xC0E), TextItem(0xC0D)};
// Unlike the other lists, the position here is not the stored value: kItemLanguages translates it,
// so both arrays have to be reordered together. The static_assert below catches a different length
// but not a different order.
const TChoose2Obj kLanguageItems[] = {TextItem(0x3F), TextItem(0x9),  TextItem(0x40), TextItem(0xA),
                                      TextItem(0x41), TextItem(0x42), TextItem(0xB),  TextItem(0xC)};
const TChoose2Obj kBaseItems[] = {TextItem(0xC5D), TextItem(0xC5E), TextItem(0xC5F), TextItem(0xC60)};
const TChoose2Obj kEntryItems[] = {TextItem(0xC7F), TextItem(0xC80), TextItem(0xC81)};
const TChoose2Obj kComplexItems[] = {TextItem(0xC85), TextItem(0xC86)};
// Item n stands for SystemFont n + 2, so font 2 is the first item and font 4 the last.
const TChoose2Obj kFontItems[] = {TextItem(0xC49), TextItem(0xC48), TextItem(0xC47)};
const TChoose2Obj kThemeItems[] = {TextItem(0xC50), TextItem(0xC51)};
// Item 0 is the 24-hour form, 1 the morning and 2 the afternoon half of the 12-hour form. The
// choice depends on the current hour as well as on the stored flag, so UpdateTimeDateDisplay works
// it out.
const TChoose2Obj kClockItems[] = {TextItem(0xC7C), TextItem(0xC7A), TextItem(0xC7B)};
const TChoose2Obj kDateFormatItems[] = {TextItem(0xC95), TextItem(0xC96), TextItem(0xC97)};

const TChoose2Container kAngles = StaticOptions<kAngleItems>();
const TChoose2Container kFormats = StaticOptions<kFormatItems>();
const TChoose2Container kLanguages = StaticOptions<kLanguageItems>();
const TChoose2Container kBases = StaticOptions<kBaseItems>();
const TChoose2Container kEntries = StaticOptions<kEntryItems>();
const TChoose2Container kComplexes = StaticOptions<kComplexItems>();
const TChoose2Container kFonts = StaticOptions<kFontItems>();
const TChoose2Container kThemes = StaticOptions<kThemeItems>();
const TChoose2Container kClocks = StaticOptions<kClockItems>();
const TChoose2Container kDateFormats = StaticOptions<kDateFormatItems>();

// Item n of the language chooser stands for language kItemLanguages[n].
constexpr long kItemLanguages[] = {4, 1, 5, 3, 6, 7, 2, 8};
static_assert(std::size(kItemLanguages) == std::size(kLanguageItems), "one language per item");

// The digits chooser: "0" to "11".
const wchar_t *DigitText(CChoose2 *, long index) {
  // The index is also the displayPrecision that gets stored. The 12 given to GeneratedOptions
  // below is the number of texts here; the two have to change together, since an index past the
  // table shows as empty text.
  static const wchar_t *const texts[] = {L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"10", L"11"};
  return index >= 0 && index < long(std::size(texts)) ? texts[index] : L"";
}
// One item serves the whole list: the container hands it out for each index, and DigitText turns
// the index into the text. The separator chooser works the same way.
const TChoose2Item kDigitItem = {{Choose2Header(kChooseItem), nullptr}, DigitText, 0, nullptr};
const TChoose2Container kDigits = GeneratedOptions(TChoose2Item::ClonesCB<kDigitItem>, 12);

// The separator chooser shows a sample of each set.
const wchar_t *SeparatorText(CChoose2 *, long index) {
  // The position of a sample is the NumberSeparator value it stands for, so a new sample belongs
  // at the end and the count of 11 below has to grow with it. Most samples group by three digits;
  // the tenth groups by four, and the last takes three digits and then pairs, as in 1,23,456.
  static const wchar_t *const samples[] = {
      L"123\uFE50456.789",      L"123'456.789",        L"123\u2009456.789",      L"123456.789",
      L"123\uFE52456\uFE50789", L"123'456\uFE50789",   L"123\u2009456\uFE50789", L"123\u02D9456\uFE50789",
      L"123456\uFE50789",       L"1234\uFE505678.901", L"1\uFE5023\uFE50456.789"};
  return index >= 0 && index < long(std::size(samples)) ? samples[index] : L"";
}
const TChoose2Item kSeparatorItem = {{Choose2Header(kChooseItem), nullptr}, SeparatorText, 0, nullptr};
const TChoose2Container kSeparators = GeneratedOptions(TChoose2Item::ClonesCB<kSeparatorItem>, 11);

// The first-day chooser: the day names 0x5E to 0x64. Its field is narrow: as the field's value a
// day shows the first two characters of its name, or in Chinese, whose day names share their first
// two, the third alone.
constexpr TStringID kFirstDayName = 0x5E;
constexpr TLanguageId kChinese = 2;
const TChoose2Obj kDayItems[] = {TextItem(kFirstDayName),     TextItem(kFirstDayName + 1), TextItem(kFirstDayName + 2),
                                 TextItem(kFirstDayName + 3), TextItem(kFirstDayName + 4), TextItem(kFirstDayName + 5),
                                 TextItem(kFirstDayName + 6)};
// Builds the short form in a static buffer, which the next call overwrites, so the result must be
// used before another day is asked for. "Monday" gives "Mo"; a three-character Chinese name gives
// from = 2 and count = 1, its last character. A missing name gives empty text, and a Chinese name
// shorter than three characters is cut from its start like the others.
const wchar_t *DayShown(CChoose2 *, long index) {
  static wchar_t shown[3];
  const wchar_t *name = CResourceFile::StringFromID(kFirstDayName + TStringID(index), 0);
  const size_t length = name != nullptr ? wcslen(name) : 0;
  const size_t from = GetCurrentLanguage() == kChinese && length >= 3 ? 2 : 0;
  const size_t count = std::min(length - from, from == 2 ? size_t(1) : size_t(2));
  std::wmemcpy(shown, name != nullptr ? name + from : L"", count);
  shown[count] = 0;
  return shown;
}
const TChoose2Item kDayShown = {{Choose2Header(kChooseItem), nullptr}, DayShown, 0, nullptr};
// Draws the chosen day in the closed field with kDayShown in place of the list item, so the open
// list still shows full names. The day is found from the item's position within kDayItems, which
// works because the container's entries come from that array. An item outside it returns false and
// is not drawn here.
bool DrawDay(Cdialog *dialog, const TChoose2Obj *, const TChoose2Obj *item, long x, long y, long w, long h) {
  const long index = long(item - kDayItems);
  if (index < 0 || index >= long(std::size(kDayItems))) return false;
  TChoose2Obj::Draw(nullptr, &kDayShown, dialog, x, y, w, h, CalcFontSizeIndex() | kValueDrawFlags, index);
  return true;
}
const TDialogChooseHooks kDayHooks = {.draw = DrawDay};
const TChoose2Callbacks kDayCallbacks = {.dialog = &kDayHooks};
const TChoose2Container kDays = {{Choose2Header(kChooseContainer, 0, kOptionHelp), &kDayCallbacks},
                                 nullptr,
                                 long(std::size(kDayItems)),
                                 TChoose2Container::EntryCB<kDayItems>,
                                 nullptr,
                                 nullptr,
                                 0,
                                 nullptr};

// The shade grid: colour 0 of each shade of the current theme.
const TChoose2GridItem *ShadeCells() {
  static TChoose2GridItem cells[2][kShadeCount];
  static bool built = false;
  if (!built) {
    for (long t = 0; t < 2; ++t)
      for (long s = 0; s < kShadeCount; ++s)
        cells[t][s] = {{Choose2Header(kChooseGridItem), &DefaultGridColorItem}, nullptr, 0, ShadeColour(t, 0, s)};
    built = true;
  }
  const long theme = Calc != nullptr ? Calc->services.themeFlags & 1 : 0;
  return cells[theme];
}
const TChoose2Obj *ShadeCell(CChoose2 *, long n) { return n >= 0 && n < kShadeCount ? &ShadeCells()[n] : nullptr; }
const TChoose2GridContainer kShades = {
    {{Choose2Header(kChooseGridContainer), nullptr}, nullptr, kShadeCount, ShadeCell, nullptr, nullptr, 0, nullptr},
    35,
    35,
    1,
    uint8_t(kShadeCount)};

// ---- Page 1 -----------------------------------------------------------------------------------------

enum Page1Choose : long { kAngle, kFormat, kDigitsField, kSeparator, kLanguage, kBase, kEntry, kComplexForm };
// The enumerators of the three page 1 lists are indexes into kPage1Chooses, kPage1Checks and
// kPage1Labels, and bit numbers in the visibility masks. Inserting a field means changing the
// enumerator and the array at the same position.
enum Page1Check : long { kComplexAllowed, kSigned };
enum Page1Label : long { kAngleLabel, kFormatLabel, kComplexLabel };

// The order is that of Page1Choose, not the order on the screen: the language field comes fifth
// but stands lowest, at y 180.
const TDialogChoose kPage1Chooses[] = {
    ChooseField(141, 24, 172, &kAngles, 0xC08, 0xC02),     ChooseField(141, 50, 131, &kFormats, 0xC0F, 0xC03),
    ChooseField(276, 50, 37, &kDigits, 0xC10, 0, 1),       ChooseField(141, 76, 172, &kSeparators, 0xCA7, 0xCA6),
    ChooseField(141, 180, 172, &kLanguages, 0xC3A, 0xC3B), ChooseField(141, 128, 94, &kBases, 0xC61, 0xC62),
    ChooseField(141, 102, 172, &kEntries, 0xC7E, 0xC7D),   ChooseField(141, 154, 94, &kComplexes, 0xC87, 0xC04),
};
const TDialogCheck kPage1Checks[] = {
    CheckField(241, 154, 37, 0xC13, 0, nullptr),
    CheckField(298, 128, 15, 0xC84, 0, L"\u00B1"),
};
const TDialogEdit kPage1Edits[] = {
    {.x = 241, .y = 128, .width = 37, .initialValue = ZQLit("32"), .flags = kEditReal | kEditInteger, .status = 0xC63},
};
// Each label takes the place of a row the app overrides and repeats its caption. The second covers
// two fields: format and digits together run from 141 to 276 + 37 = 313, which is the label's 141
// + 172.
const TDialogLabel kPage1Labels[] = {
    {.x = 141, .y = 24, .width = 172, .text = {.id = 0xC56}, .companion = {.id = 0xC02}},
    {.x = 141, .y = 50, .width = 172, .text = {.id = 0xC57}, .companion = {.id = 0xC03}},
    {.x = 141, .y = 154, .width = 172, .text = {.id = 0xC58}, .companion = {.id = 0xC04}},
};

CApp *CurrentApp() { return Calc != nullptr ? Calc->services.currentApp : nullptr; }
// An app overrides a setting when its own record holds a value above zero; zero or less leaves the
// calculator's setting in force. The three tests decide both what UpdatePage1Vis hides and what
// ResetPage1 leaves alone.
bool AppOverridesAngle() { return CurrentApp() != nullptr && CurrentApp()->record.angleMode > 0; }
bool AppOverridesFormat() { return CurrentApp() != nullptr && CurrentApp()->record.displayMode > 0; }
bool AppOverridesComplex() { return CurrentApp() != nullptr && CurrentApp()->record.Complex > 0; }

void Show(uint32_t &mask, long index, bool shown) { mask = shown ? mask | 1u << index : mask & ~(1u << index); }

// Keeps the focus off a choose field that is being hidden. It does nothing when the focus is on
// another field, or on a check or edit field that happens to have the same index.
void MoveFocusFrom(Cdialog *d, long hidden, long to) {
  if (d->live->focusKind == kFieldChoose && d->live->focusIndex == hidden) d->live->focusIndex = to;
}

// Starts from everything shown and no labels, then takes away what the app overrides, so a row
// comes back by itself once its override is gone. The angle step runs before the format step on
// purpose: with both overridden, focus on the angle goes first to the format and from there to the
// separator.
void UpdatePage1Vis(Cdialog *d) {
  TDialogLiveData &l = *d->live;
  l.chooseMask = (1u << std::size(kPage1Chooses)) - 1;
  l.checkMask = (1u << std::size(kPage1Checks)) - 1;
  l.labelMask = 0;
  if (AppOverridesAngle()) {
    Show(l.chooseMask, kAngle, false);
    Show(l.labelMask, kAngleLabel, true);
    MoveFocusFrom(d, kAngle, kFormat);
  }
  if (AppOverridesFormat()) {
    Show(l.chooseMask, kFormat, false);
    Show(l.chooseMask, kDigitsField, false);
    Show(l.labelMask, kFormatLabel, true);
    MoveFocusFrom(d, kFormat, kSeparator);
    MoveFocusFrom(d, kDigitsField, kSeparator);
  } else {
    // Display mode 0 uses no digit count, so the digits field is shown for the other modes only.
    Show(l.chooseMask, kDigitsField, Calc->calcData.displayMode != 0);
    MoveFocusFrom(d, kDigitsField, kFormat);
  }
  if (AppOverridesComplex()) {
    Show(l.chooseMask, kComplexForm, false);
    Show(l.checkMask, kComplexAllowed, false);
    Show(l.labelMask, kComplexLabel, true);
  }
}

// Loads the whole page from the calculator. The handler calls it after each change and reset too,
// so settings that affect each other show their new state at once: ticking the signed box at 64
// bits makes the size field read 63.
void RefreshPage1(Cdialog *d) {
  const TCalcData &c = Calc->calcData;
  long *v = d->live->chooseValues;
  v[kAngle] = long(c.angleMode);
  v[kFormat] = long(c.displayMode);
  v[kDigitsField] = long(c.displayPrecision);
  v[kSeparator] = long(c.NumberSeparator);
  v[kLanguage] = LanguageReverseLookup(GetCurrentLanguage());
  v[kBase] = long(c.integerBase);
  v[kEntry] = long(Calc->GetEntryMode());
  v[kComplexForm] = long(c.ComplexBitField >> 1 & 1);
  zqreal size{};
  // The size field shows the count without its sign; the sign appears as the signed check in the
  // next statement. A stored -63 reads as 63 with the box ticked.
  d->InternalChangeEditFieldValue(0, fi32ToZQ(std::abs(int32_t(c.integerBits)), &size));
  d->live->checks = (c.ComplexBitField & 1 ? 1u << kComplexAllowed : 0) | (c.integerBits < 0 ? 1u << kSigned : 0);
  UpdatePage1Vis(d);
}

// Takes a chooser item, not a language id; a caller that has an id converts it with
// LanguageReverseLookup first. Item 6, for example, selects language 2. An item outside the list
// changes nothing and saves nothing.
void SetLanguage(long item) {
  if (item < 0 || item >= long(std::size(kItemLanguages))) return;
  SetCurrentLanguage(kItemLanguages[item]);
  SaveRetainedSettingsFile();
}

// Format and digits are written together, and a caller changing one passes the current value of
// the other. The shared equation cache is dropped first, as it is for a new separator or font, so
// that nothing laid out under the old setting is reused.
void SetFormat(uint32_t format, uint32_t digits) {
  SharedEqwCache().reset();
  Calc->calcData.displayMode = format;
  Calc->calcData.displayPrecision = digits;
}

// Expects a positive count and stores the sign for signedness. A signed size is capped at 63: 64
// with isSigned set becomes -63. Clearing the flag again gives 63, not 64, because the old size is
// not remembered.
void SetWordSize(long bits, bool isSigned) {
  if (isSigned) bits = -std::min<long>(bits, kMostSignedBits);
  Calc->calcData.integerBits = int8_t(bits);
}

// Writes one changed field to the calculator. The field id holds the kind above its low byte and
// the index in it, so the outer switch picks the kind and the inner one the field. Whatever was
// changed, UpdateModes runs at the end.
void ChangePage1(Cdialog *d, TDialogEventCallBack *cb, long field) {
  TCalcData &c = Calc->calcData;
  const long index = field & 0xFF;
  const uint32_t value = uint32_t(cb->chooseValue);
  switch (field & ~0xFF) {
    case long(kFieldChoose) << 8:
      switch (index) {
        case kAngle:
          c.angleMode = value;
          break;
        case kFormat:
          SetFormat(value, c.displayPrecision);
          break;
        case kDigitsField:
          SetFormat(c.displayMode, value);
          break;
        case kSeparator:
          SharedEqwCache().reset();
          c.NumberSeparator = value;
          break;
        case kLanguage:
          SetLanguage(long(value));
          break;
        case kBase:
          c.integerBase = uint8_t(value);
          break;
        case kEntry:
          Calc->SetEntryMode(value);
          break;
        case kComplexForm:
          // ComplexBitField carries two settings: bit 0 is the check that allows complex results,
          // bit 1 the chosen form. Each write masks out its own bit only, so the other survives.
          c.ComplexBitField = (c.ComplexBitField & ~2u) | (value & 1) << 1;
          break;
        default:
          break;
      }
      break;
    case long(kFieldCheck) << 8:
      if (index == kComplexAllowed) c.ComplexBitField = (c.ComplexBitField & ~1u) | (cb->check ? 1 : 0);
      if (index == kSigned) SetWordSize(std::abs(long(c.integerBits)), cb->check);
      break;
    case long(kFieldEdit) << 8: {
      long bits = 0;
      // Changing the size keeps the signedness, which is read from the sign of the old value
      // before SetWordSize replaces it. A value that does not convert leaves the setting as it
      // was.
      if (index == 0 && fZQToInt(&cb->real, bits)) SetWordSize(bits, c.integerBits < 0);
      break;
    }
    default:
      break;
  }
  Calc->UpdateModes();
}

// Resets one field (a field id) or, with -1, every field.
void ResetPage1(long field) {
  TCalcData &c = Calc->calcData;
  const TCalcDataFile &def = defcalc;
  auto is = [field](DFieldType kind, long index) { return field < 0 || field == DialogFieldId(kind, index); };
  // A setting the app overrides is skipped even when everything is reset, because its row is
  // hidden and the user would not see the change.
  if (!AppOverridesAngle() && is(kFieldChoose, kAngle)) c.angleMode = def.angleMode;
  if (!AppOverridesFormat() && is(kFieldChoose, kFormat)) SetFormat(def.displayMode, c.displayPrecision);
  if (!AppOverridesFormat() && is(kFieldChoose, kDigitsField)) SetFormat(c.displayMode, def.displayPrecision);
  if (is(kFieldChoose, kSeparator)) {
    SharedEqwCache().reset();
    c.NumberSeparator = def.NumberSeparator;
  }
  // The default is stored as a language id, while SetLanguage wants a chooser item, hence the
  // lookup.
  if (is(kFieldChoose, kLanguage)) SetLanguage(LanguageReverseLookup(def.CurrentLanguage));
  if (is(kFieldChoose, kBase)) c.integerBase = def.IntegerBits[1];
  if (is(kFieldChoose, kEntry)) Calc->SetEntryMode((def.VariousFlagsBitField & CalcEntryMask) >> CalcEntryShift);
  if (!AppOverridesComplex() && is(kFieldChoose, kComplexForm)) c.ComplexBitField &= ~2u;
  if (!AppOverridesComplex() && is(kFieldCheck, kComplexAllowed)) c.ComplexBitField &= ~1u;
  // Size and signedness share one byte, so resetting either field resets both, to 32 bits
  // unsigned.
  if (is(kFieldEdit, 0) || is(kFieldCheck, kSigned)) c.integerBits = int8_t(kWordSizeDefault);
  Calc->UpdateModes();
}

// The word size must be a positive whole number, at most 64 unsigned and below 64 signed.
bool AcceptWordSize(Cdialog *d, const zqreal &value) {
  long bits = 0;
  const long most = d->GetCheck(kSigned) ? kMostSignedBits : kMostUnsignedBits;
  if (zqv::IsInteger(value) && fZQToInt(&value, bits) && bits >= 1 && bits <= most) return true;
  d->error = kInvalidValue;
  return false;
}

// The page after page 2 is the exam page (the running exam's page while one runs, as the view
// opened); the network page it names follows it, and the chain ends there.
bool ModesUpdatePageUpDownEvent(Cdialog *, TDialogEventCallBack *cb, long field) {
  // Pages 1 and 3 are not touched here and keep the next page their own definitions name. Without
  // an exam page callback the chain ends after page 2.
  if (field == 2)
    cb->nextPage = SystemViews.calls.examSettingsPage != nullptr ? SystemViews.calls.examSettingsPage() : nullptr;
  if (field >= 4) cb->nextPage = nullptr;
  return false;
}

// The dialog opened by StartHomeSettings, or null. It is cleared both by CloseSettingsDialog and
// by the page handlers, so it does not outlive a dialog destroyed some other way.
Cdialog *openDialog = nullptr;

bool Page1Handler(Cdialog *d, long event, TDialogEventCallBack *cb, long field) {
  // This comes before the test for a calculator so that the pointer is dropped even when the
  // dialog is destroyed after the calculator is gone. Page 2 does the same, since the dialog may
  // be showing either page at that moment.
  if (event == kDlgEvDestroy && d == openDialog) openDialog = nullptr;
  if (Calc == nullptr) return false;
  switch (event) {
    case kDlgEvReset:
      RefreshPage1(d);
      return true;
    case kDlgEvUserReset:
      ResetPage1(-1);
      RefreshPage1(d);
      return true;
    case kDlgEvFieldReset:
      ResetPage1(field);
      RefreshPage1(d);
      return true;
    // The change is written first and the page reloaded from the calculator afterwards; the other
    // order would show the old values.
    case kDlgEvValueChanged:
      ChangePage1(d, cb, field);
      RefreshPage1(d);
      return true;
    case kDlgEvAcceptEdit:
      if (field == DialogFieldId(kFieldEdit, 0)) AcceptWordSize(d, cb->real);
      return true;
    case kDlgEvPageFollows:
      return ModesUpdatePageUpDownEvent(d, cb, field);
    case kDlgEvDraw:
      // The window's menu or a program may have changed the language while the page is open.
      if (field == 0) d->live->chooseValues[kLanguage] = LanguageReverseLookup(GetCurrentLanguage());
      return false;
    default:
      return false;
  }
}

// ---- Page 2 -----------------------------------------------------------------------------------------

enum Page2Choose : long { kFont, kTheme, kShade, kClockForm, kDateFormat, kFirstDay };
enum Page2Check : long { kEntryBit2, kEntryBit4, kEntryBit3 };

const TDialogChoose kPage2Chooses[] = {
    ChooseField(141, 24, 172, &kFonts, 0xC4A, 0xC4D),    ChooseField(141, 180, 125, &kThemes, 0xC4F, 0xC4E),
    ChooseField(272, 180, 40, &kShades, 0xC5C, 0),       ChooseField(247, 102, 40, &kClocks, 0xC79, 0),
    ChooseField(141, 154, 125, &kDateFormats, 0xC94, 0), ChooseField(272, 154, 40, &kDays, 0xCA3, 0),
};
const TDialogCheck kPage2Checks[] = {
    CheckField(141, 76, 137, 0xC52, 0xC53, nullptr),
    CheckField(294, 102, 18, 0xC75, 0, nullptr),
    CheckField(282, 76, 114, 0xC55, 0xC54, nullptr),
};
constexpr auto kPage2Edits = NameClockEdits(50, 102, 128);

// The VariousFlagsBitField bit behind each check, in the order of Page2Check and kPage2Checks: the
// second check is bit 4 and the third is bit 3.
constexpr uint32_t kEntryBits[] = {1u << 2, 1u << 4, 1u << 3};

// One byte holds three settings: the kTime24Hour flag, the date format in bits 1-2 (mask 0x6) and
// the first day in bits 3-5 (mask 0x38). Date format 2 with first day 1 adds 4 and 8. A write has
// to mask out its own bits and keep the rest.
uint8_t &ClockByte() { return Calc->more.ClockDisplayBitField; }

struct TNow {
  long year, month, day, hour, minute, second;
};
TNow Now() {
  TNow t{};
  long ms = 0;
  KeldaGetDateTime(&t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second, &ms);
  return t;
}
// Sets date and time as a whole, so a caller that changes one part starts from Now() and alters
// that part only.
void SetClock(const TNow &t) { KeldaSetDateTime(t.year, t.month, t.day, t.hour, t.minute, t.second); }

// The output counts only when the result is true: a fraction or a number that does not fit is
// rejected.
bool WholeNumber(const zqreal &value, long &out) { return zqv::IsInteger(value) && fZQToInt(&value, out); }

// Loads the page from the calculator, as RefreshPage1 does for page 1. The clock form is missing
// from the values set here because it depends on the hour; UpdateTimeDateDisplay fills it in with
// the time and date.
void RefreshPage2(Cdialog *d) {
  long *v = d->live->chooseValues;
  const long font = Calc->calcData.SystemFont;
  // A font value outside 2 to 4 is shown as the middle item, the one for font 3.
  v[kFont] = font >= 2 && font <= 4 ? font - 2 : 1;
  v[kTheme] = Calc->services.themeFlags & 1;
  v[kShade] = (Calc->services.themeFlags >> 1) & 7;
  v[kDateFormat] = (ClockByte() >> 1) & 3;
  v[kFirstDay] = (ClockByte() >> 3) & 7;
  d->live->checks = 0;
  for (long i = 0; i < long(std::size(kEntryBits)); ++i)
    if (Calc->calcData.VariousFlagsBitField & kEntryBits[i]) d->live->checks |= 1u << i;
  d->InternalChangeEditFieldValue(kName, Calc->services.name);
  UpdateTimeDateDisplay(d);
}

// Resets one field, or every field for -1. Name, time and date have no default here and stay as
// they are. The three checks are reset to ticked, the clock to the 24-hour form, and the date
// format and first day to their first items.
void ResetPage2(long field) {
  auto is = [field](DFieldType kind, long index) { return field < 0 || field == DialogFieldId(kind, index); };
  if (is(kFieldChoose, kFont)) {
    SharedEqwCache().reset();
    Calc->calcData.SystemFont = defcalc.SystemFont;
  }
  if (is(kFieldChoose, kTheme)) {
    SetTheme(false);
    SaveRetainedSettingsFile();
  }
  if (is(kFieldChoose, kShade)) {
    SetShade(kDefaultShade);
    SaveRetainedSettingsFile();
  }
  if (is(kFieldChoose, kClockForm)) ClockByte() |= kTime24Hour;
  if (is(kFieldChoose, kDateFormat)) ClockByte() &= uint8_t(~0x6);
  if (is(kFieldChoose, kFirstDay)) ClockByte() &= uint8_t(~0x38);
  for (long i = 0; i < long(std::size(kEntryBits)); ++i)
    if (is(kFieldCheck, i)) Calc->calcData.VariousFlagsBitField |= kEntryBits[i];
}

void ChangePage2(Cdialog *d, TDialogEventCallBack *cb, long field) {
  // Theme, shade, clock and date fields are dealt with by Page2Change, which returns true for them
  // even when it rejects the value. Only the font, the name and the three checks reach the code
  // below.
  if (Page2Change(d, cb, field)) return;
  const long index = field & 0xFF;
  if (field == DialogFieldId(kFieldChoose, kFont)) {
    SharedEqwCache().reset();
    Calc->calcData.SystemFont = int32_t(cb->chooseValue + 2);
    Calc->UpdateModes();
  } else if (field == DialogFieldId(kFieldEdit, kName)) {
    Calc->SetName(d->GetEditFieldText(kName));
    SaveRetainedSettingsFile();
  } else if ((field & ~0xFF) == long(kFieldCheck) << 8 && index < long(std::size(kEntryBits))) {
    uint32_t &w = Calc->calcData.VariousFlagsBitField;
    w = cb->check ? w | kEntryBits[index] : w & ~kEntryBits[index];
  }
}

bool Page2Handler(Cdialog *d, long event, TDialogEventCallBack *cb, long field) {
  if (event == kDlgEvDestroy && d == openDialog) openDialog = nullptr;
  if (Calc == nullptr) return false;
  switch (event) {
    case kDlgEvReset:
      RefreshPage2(d);
      return true;
    case kDlgEvUserReset:
      ResetPage2(-1);
      RefreshPage2(d);
      return true;
    case kDlgEvFieldReset:
      ResetPage2(field);
      RefreshPage2(d);
      return true;
    case kDlgEvValueChanged:
      ChangePage2(d, cb, field);
      RefreshPage2(d);
      return true;
    case kDlgEvAcceptEdit:
      Page2Accept(d, cb, field);
      return true;
    case kDlgEvPageFollows:
      return ModesUpdatePageUpDownEvent(d, cb, field);
    default:
      return false;
  }
}

}  // namespace

const TDialogDef ModeDialog1 = {.labelCount = long(std::size(kPage1Labels)),
                                .labels = kPage1Labels,
                                .chooseCount = long(std::size(kPage1Chooses)),
                                .chooses = kPage1Chooses,
                                .checkCount = long(std::size(kPage1Checks)),
                                .checks = kPage1Checks,
                                .editCount = long(std::size(kPage1Edits)),
                                .edits = kPage1Edits,
                                .focusKind = kFieldChoose,
                                .next = &ModeDialog2,
                                .handler = Page1Handler,
                                .title = kTitle,
                                .help = kPage1Help};
// No next page is named here: which page follows can change while the calculator runs, so
// ModesUpdatePageUpDownEvent supplies it when the dialog asks.
const TDialogDef ModeDialog2 = {.chooseCount = long(std::size(kPage2Chooses)),
                                .chooses = kPage2Chooses,
                                .checkCount = long(std::size(kPage2Checks)),
                                .checks = kPage2Checks,
                                .editCount = long(std::size(kPage2Edits)),
                                .edits = kPage2Edits.data(),
                                .focusKind = kFieldChoose,
                                .previous = &ModeDialog1,
                                .handler = Page2Handler,
                                .title = kTitle,
                                .help = kPage2Help};

// Gives code outside this unit the same choosers the pages use, so that both offer equal lists.
// The initialisers go by position and have to follow the order of the members of TSettingsOptions.
const TSettingsOptions &SettingsOptions() {
  static const TSettingsOptions options = {&kFormats, &kDigits, &kSeparators, &kLanguages,   &kFonts,
                                           &kThemes,  &kShades, &kClocks,     &kDateFormats, &kDays};
  return options;
}

// The counterpart of LanguageReverseLookup: item 6 gives language 2, and looking up language 2
// gives item 6. An item outside the list gives language 1.
long LanguageOfItem(long item) {
  return item >= 0 && item < long(std::size(kItemLanguages)) ? kItemLanguages[item] : kItemLanguages[1];
}

long LanguageReverseLookup(long language) {
  for (long i = 0; i < long(std::size(kItemLanguages)); ++i)
    if (kItemLanguages[i] == language) return i;
  return 0;
}

// Shows the current time and date, or hides those fields and the second check while an exam is
// active. In an exam it returns before touching any value, so the hidden fields keep what they
// held.
void UpdateTimeDateDisplay(Cdialog *d) {
  TDialogLiveData &l = *d->live;
  const bool exam = Calc->examActive != 0;
  for (long e : {kHours, kMinutes, kDate}) Show(l.editMask, e, !exam);
  Show(l.chooseMask, kClockForm, !exam);
  Show(l.chooseMask, kDateFormat, !exam);
  Show(l.checkMask, kEntryBit4, !exam);
  if (exam) return;
  // With the fixed clock flag set, the page shows 1 January 2015, 01:01, whatever the real time
  // is. Only the display is affected; the clock itself is not set.
  TNow t = Calc->calcData.VariousFlagsBitField & kSettingsFixedClock ? TNow{2015, 1, 1, 1, 1, 1} : Now();
  const bool twelve = !(ClockByte() & kTime24Hour);
  l.chooseValues[kClockForm] = twelve ? (t.hour >= 12 ? 2 : 1) : 0;
  // In the 12-hour form hour 0 is shown as 12 in the morning, 12 stays 12 in the afternoon, and 15
  // becomes 3 in the afternoon. The 24-hour form shows the hour unchanged.
  const long shownHour = twelve ? (t.hour == 0 ? 12 : t.hour > 12 ? t.hour - 12 : t.hour) : t.hour;
  wchar_t text[8];
  swprintf(text, std::size(text), L"%02ld", shownHour);
  d->InternalChangeEditFieldValue(kHours, text);
  swprintf(text, std::size(text), L"%02ld", t.minute);
  d->InternalChangeEditFieldValue(kMinutes, text);
  const zqreal date = CDatePicker::MakeYMD(unsigned(t.year), unsigned(t.month), unsigned(t.day));
  d->InternalChangeEditFieldValue(kDate, &date);
}

bool Page2Accept(Cdialog *d, TDialogEventCallBack *cb, long field) {
  long n = 0;
  // Items 1 and 2 are the halves of the 12-hour form, so the hour must then be 1 to 12; with item
  // 0 it must be 0 to 23. Dates are not checked here: Page2Change does that when the value
  // arrives.
  const bool twelve = d->GetChooseValue(kClockForm) != 0;
  if (field == DialogFieldId(kFieldEdit, kHours)) {
    if (!WholeNumber(cb->real, n) || (twelve ? n < 1 || n > 12 : n < 0 || n > 23)) d->error = kInvalidTimeDate;
    return true;
  }
  if (field == DialogFieldId(kFieldEdit, kMinutes)) {
    if (!WholeNumber(cb->real, n) || n < 0 || n > 59) d->error = kInvalidTimeDate;
    return true;
  }
  return false;
}

bool Page2Change(Cdialog *d, TDialogEventCallBack *cb, long field) {
  TNow t = Now();
  long n = 0;
  if (field == DialogFieldId(kFieldChoose, kTheme)) {
    SetTheme(cb->chooseValue != 0);
    SaveRetainedSettingsFile();
  } else if (field == DialogFieldId(kFieldChoose, kShade)) {
    SetShade(cb->chooseValue);
    SaveRetainedSettingsFile();
  } else if (field == DialogFieldId(kFieldChoose, kClockForm)) {
    // Choosing the other half of the day moves the clock by twelve hours so that the hour shown
    // stays the same: 15 with the morning item becomes 3, and 3 with the afternoon item becomes
    // 15. Going to the 24-hour form leaves the time alone.
    if (cb->chooseValue == 1 && t.hour > 11) t.hour -= 12;
    if (cb->chooseValue == 2 && t.hour < 12) t.hour += 12;
    SetClock(t);
    ClockByte() = uint8_t((ClockByte() & ~kTime24Hour) | (cb->chooseValue == 0 ? kTime24Hour : 0));
  } else if (field == DialogFieldId(kFieldChoose, kDateFormat)) {
    ClockByte() = uint8_t((ClockByte() & ~0x6) | (cb->chooseValue & 3) << 1);
  } else if (field == DialogFieldId(kFieldChoose, kFirstDay)) {
    ClockByte() = uint8_t((ClockByte() & ~0x38) | (cb->chooseValue & 7) << 3);
  } else if (field == DialogFieldId(kFieldEdit, kHours)) {
    if (!WholeNumber(cb->real, n)) return true;
    t.hour = d->GetChooseValue(kClockForm) == 2 ? (n + 12) % 24 : n;
    if (d->GetChooseValue(kClockForm) == 1 && n == 12) t.hour = 0;
    SetClock(t);
  } else if (field == DialogFieldId(kFieldEdit, kMinutes)) {
    if (!WholeNumber(cb->real, n)) return true;
    t.minute = n;
    SetClock(t);
  } else if (field == DialogFieldId(kFieldEdit, kDate)) {
    unsigned y = 0, m = 0, day = 0;
    zqreal date = cb->real;
    // An invalid date sets the error and returns before SetClock, so the clock keeps its old date,
    // which the refresh that follows shows again.
    if (!CDatePicker::CheckDateValidFromUser(date) || !CDatePicker::Getymd(date, y, m, day)) {
      d->error = kInvalidTimeDate;
      return true;
    }
    t.year = long(y), t.month = long(m), t.day = long(day);
    SetClock(t);
  } else {
    return false;
  }
  return true;
}

Cdialog *HomeSettingsDialog() { return openDialog; }

void StartHomeSettings(const TView *) {
  openDialog = ModeDialog1.NewOnDesktop(nullptr);
  if (openDialog != nullptr) openDialog->flags |= kDialogFlagHomeSettings;
}

void ExitHomeSettings(const TView *) { CloseSettingsDialog(openDialog); }

// Takes the caller's pointer by reference and clears it before deleting anything, so code that
// runs during destruction finds no open dialog. With no dialog or no desktop nothing is deleted.
void CloseSettingsDialog(Cdialog *&open) {
  Cdialog *d = open;
  open = nullptr;
  if (d == nullptr || Desktop == nullptr) return;
  // A chooser or a message box over the dialog goes first.
  while (Desktop->keyTarget != nullptr && Desktop->keyTarget != d &&
         (dynamic_cast<CChoose2 *>(Desktop->keyTarget) != nullptr ||
          dynamic_cast<CMessageBox *>(Desktop->keyTarget) != nullptr))
    delete Desktop->keyTarget;
  delete d;
}

// Pages are counted from 0. With four pages in the chain, asking for page 9 gives page 3. The page
// is turned only if the view change succeeded and the dialog has the keys.
void OpenHomeSettingsPage(long page) {
  if (Calc == nullptr) return;
  // The view change closes what is open over the current view (a chooser over these pages too);
  // Esc presses would queue behind the key being handled and close the pages again.
  if (!Calc->SetView(&SystemViews.rows[ViewHomeSettings], true)) return;
  // A page the chain does not have gives the last one there is.
  if (openDialog != nullptr && Desktop->keyTarget == openDialog)
    openDialog->PageUpDownTo(std::min(page, openDialog->PageCount() - 1), false);
}

}  // namespace modes
