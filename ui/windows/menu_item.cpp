// Soft-key items: labels, presses, the shared items and the small label helpers.
#include <climits>
#include <cstring>

#include "runtime/platform_language.h"
#include "runtime/resfile.h"
#include "ui/gfx/text.h"
#include "ui/gfx/text_scaffold.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/menu_label_fit.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/menu_images.h"

namespace {

// Turns items into labels and presses, and holds the shared items and the helpers that shorten
// labels or write small digits. A press runs the item's click function or else sends the label as
// a text event to the desktop's key target. Cutting by width goes through one function, used by
// the abbreviations and by the bar's drawing alike. Shortened text is built in the caller's
// scaffold, so that storage must outlive the returned pointer.
constexpr unsigned kLabelFlags = 0x1803;  // font 3, centred, first overflowing character cut
constexpr long kLabelFont = 3;
constexpr long kFitWidth = 50;
constexpr wchar_t kSto[] = L"\u25B6";

// Types text into the desktop's key target; false without one.
bool TypeIntoKeyTarget(const wchar_t* text) {
  if (!Desktop || !Desktop->keyTarget) return false;
  TTextEvent e{};
  e.type = msgText;
  // The event's pointer is not const, but the text may be constant data such as kSto, so the
  // receiver must not write through it.
  e.text = const_cast<wchar_t*>(text);
  Desktop->keyTarget->TextEvent(&e);
  return true;
}

// The key face of the theme: every key is drawn on a fresh face, which hides the label before.
const TBitmap* ThemeKeyImage() { return ThemeIsDark() ? &DarkMenuKeyGradient : &LightMenuKeyGradient; }

}  // namespace

// The menu theme starts on the built-in key face.
TWindowHooks WindowHooks = {
    .calc = {}, .settings = {}, .clipboard = {}, .menuTheme = {ThemeKeyImage, nullptr}, .menuBar = nullptr};

bool MenuItemNullClick(const TMenuItem*, long) {
  CalcWarning();
  return true;
}

bool StoMenuItemClick(const TMenuItem*, long) { return TypeIntoKeyTarget(kSto); }

const TMenuItem MenuItemNull = {nullptr, 0, MenuItemNullClick, nullptr};
const TMenuItem StoMenuItem = {nullptr, 1, StoMenuItemClick, nullptr};
// The slots hold MenuItemNull and not null, so a press on an empty bar warns, and overlaying this
// definition replaces all six keys.
const TMenuStructure NullMenuStructure = {
    {&MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull}, 0, nullptr};

const wchar_t* TMenuItem::GetText() const {
  if (textCB) return textCB(this);
  if (stringID == 0) return L"";
  // The top byte is read as signed: 0xFF000005 means string 5 in language -1.
  long language = static_cast<signed char>(stringID >> 24);
  return CResourceFile::StringFromID(stringID & 0xFFFFFF, language);
}

bool TMenuItem::Click(long key) const {
  if (clickCB) {
    clickCB(this, key);
    return true;
  }
  const wchar_t* label = GetText();
  if (!label || !*label) return false;
  return TypeIntoKeyTarget(label);
}

CTextOutFlags TMenuItem::TextOutFlags(long width) {
  // The two pixels taken off leave one on each side, as the renderers start the label at x + 1.
  return CTextOutFlags{width - 2, LONG_MAX, kLabelFlags, ThemeColour(kThemeMenuText), GetColorBG()};
}

CTextOutFlags TMenuItem::DisabledTextOutFlags(long width) {
  unsigned c = ThemeColour(kThemeDisabledText);
  if (ThemeIsDark()) {
    unsigned lit = c & 0xFF000000u;
    // Lifts each colour channel into the range 159 to 255: 0 becomes 1279 >> 3 = 159, 128 becomes
    // 207 and 255 stays 255. The top byte is carried over unchanged.
    for (int shift = 0; shift <= 16; shift += 8) lit |= ((3 * (c >> shift & 0xFF) + 1279) >> 3) << shift;
    c = lit;
  }
  return CTextOutFlags{width - 2, LONG_MAX, kLabelFlags, c, GetColorBG()};
}

const wchar_t* LabelCutToWidth(Cbitmap& b, const wchar_t* text, CStrScaff_NC& out, long font, long width) {
  if (!text) return nullptr;
  const auto widthOf = [&](const wchar_t* t) {
    long w = 0;
    b.TextSize(t, &w, nullptr, font, LONG_MAX, LONG_MAX, 0, 0, 0);
    return w;
  };
  // The original pointer comes back and out is not touched, so callers must use the result and not
  // out.start.
  if (widthOf(text) <= width) return text;
  // Given a width limit, TextSize returns how many characters fit, and that many are copied.
  out.Paste(text, b.TextSize(text, nullptr, nullptr, font, width, LONG_MAX, 0, 0, 0));
  long language = GetCurrentLanguage();
  if ((language == 1 || language == 3) && out.remaining > 0) {
    out.Append(L'.');
    *out.position = 0;
    // The period itself may overflow the width. Then the last letter and the period are both taken
    // back, in remaining too, and a new period is added: "Abcd." becomes "Abc.".
    if (widthOf(out.start) > width && out.position - out.start >= 2) {
      out.position -= 2;
      out.remaining += 2;
      out.Append(L'.');
    }
  }
  *out.position = 0;
  return out.start;
}

const wchar_t* TMenuItem::AbbreviatedToFit(const wchar_t* text, CStrScaff_NC& out) {
  // Without a desktop nothing measures text: every text fits.
  if (!Desktop) return text;
  return LabelCutToWidth(*Desktop, text, out, kLabelFont, kFitWidth);
}

const wchar_t* TMenuItem::WithoutEllipsis(const wchar_t* text, CStrScaff_NC& out) {
  if (!text) return nullptr;
  long n = static_cast<long>(std::wcslen(text));
  if (n > 1 && text[n - 1] == L'\u2026') --n;
  out.Paste(text, n);
  *out.position = 0;
  return out.start;
}

wchar_t Cmenu::Superscript(long d) {
  // A table is needed because 1, 2 and 3 lie apart from the other superscripts in Unicode; the
  // subscripts are consecutive, so Subscript can add to 0x2080.
  static const wchar_t digits[10] = {L'\u2070', L'\u00B9', L'\u00B2', L'\u00B3', L'\u2074',
                                     L'\u2075', L'\u2076', L'\u2077', L'\u2078', L'\u2079'};
  return d >= 0 && d <= 9 ? digits[d] : digits[0];
}

void Cmenu::Superscript(long n, wchar_t*& p) {
  // Out of range nothing is written and p stays put. Otherwise p needs room for two characters: 12
  // writes two, 7 writes one.
  if (n < 0 || n > 99) return;
  if (n >= 10) *p++ = Superscript(n / 10);
  *p++ = Superscript(n % 10);
}

void Cmenu::Subscript(long n, wchar_t*& p) {
  if (n < 0 || n > 99) return;
  if (n >= 10) *p++ = static_cast<wchar_t>(0x2080 + n / 10);
  *p++ = static_cast<wchar_t>(0x2080 + n % 10);
}
