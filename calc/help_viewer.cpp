// The help viewer's text page: the topic's title, its text wrapped at word boundaries, and its
// examples, scrolled by the cursor keys; OK or Esc closes it and gives the keys back.
#include "calc/help_viewer.h"

#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "runtime/platform_language.h"
#include "runtime/resfile.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/calc_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"

namespace _help {

// Keeps at most one help window, reached through CurrentHelp. ShowHelp rejects hidden topics, then
// reuses the open window or creates one, which registers itself, puts up its menu and loads the
// topic. Draw wraps the text anew each time, so scrolling just changes a line index and asks for a
// repaint. Each way of closing ends in CloseHelp, whose delete lets the destructor free the texts,
// clear the menu and return the keys.
CHelp *CurrentHelp = nullptr;

namespace {

constexpr long kHeight = 219;
constexpr long kMargin = 4;
constexpr long kFont = 3;
constexpr TStringID kOkText = 0x3;
enum : int { kColorFG = 0, kColorBG = 2, kColorBG2 = 3, kColorSDW2 = 7 };

// Topics that are never shown.
constexpr THelpID kHiddenHelpIds[] = {1476, 229,  230,  443,  448,  548,  857,  858, 1200,
                                      1489, 1490, 1492, 1493, 1495, 1496, 1634, 1678};
// Adding or removing a topic above means changing this number as well.
static_assert(sizeof kHiddenHelpIds / sizeof *kHiddenHelpIds == 17, "17 hidden topics");

bool OkClick(const TMenuItem *, long) {
  CloseHelp();
  return true;
}
const TMenuItem kOkItem = {nullptr, kOkText, OkClick, nullptr};
const TMenuStructure kTextPageMenu = {
    {&MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull, &kOkItem}, 0, nullptr};

long LineHeight(Cbitmap *b) {
  long w = 0, h = 0;
  b->TextSize(L"Ag", &w, &h, kFont, LONG_MAX, LONG_MAX, 0, 0, 0);
  // The fallback keeps lines apart if the font measures as zero.
  return h > 0 ? h : 16;
}

// The lines of text wrapped to width at blanks (a word longer than the width gets a line of its
// own); line feeds end lines.
std::vector<std::wstring> Wrap(Cbitmap *b, const wchar_t *text, long width) {
  // If five characters fit, "ab cd\nef" gives "ab cd" and "ef"; if four fit, "ab", "cd" and "ef".
  // Null text gives no lines, empty text one empty line.
  std::vector<std::wstring> lines;
  if (text == nullptr) return lines;
  std::wstring line, word;
  auto fits = [&](const std::wstring &s) {
    long w = 0, h = 0;
    b->TextSize(s.c_str(), &w, &h, kFont, LONG_MAX, LONG_MAX, 0, 0, 0);
    return w <= width;
  };
  auto flushWord = [&] {
    // Runs of blanks collapse to one, because a second blank finds no word to flush.
    if (word.empty()) return;
    const std::wstring joined = line.empty() ? word : line + L" " + word;
    // An empty line takes the word even if it is too wide; otherwise an overlong word would push
    // an empty line ahead of itself.
    if (fits(joined) || line.empty()) {
      line = joined;
    } else {
      lines.push_back(line);
      line = word;
    }
    word.clear();
  };
  for (const wchar_t *p = text;; ++p) {
    // The terminator counts as a line end, so the last line is stored even without a line feed.
    if (*p == L' ' || *p == L'\n' || *p == 0) {
      flushWord();
      if (*p == L'\n' || *p == 0) {
        lines.push_back(line);
        line.clear();
      }
      if (*p == 0) break;
    } else {
      word += *p;
    }
  }
  return lines;
}

}  // namespace

CHelp::CHelp(THelpID id, long start, long length)
    : Cwindow(Desktop, 0, 0, Desktop != nullptr ? Desktop->width : 320, kHeight), wordStart(start), wordLength(length) {
  CurrentHelp = this;
  if (MenuBar != nullptr) MenuBar->SetMenu(kTextPageMenu, true);
  Show(id);
  FocusAndRaise();
}

// The keys go back only if this window still holds them, so a window that took the focus meanwhile
// keeps it.
CHelp::~CHelp() {
  FreeTexts();
  if (CurrentHelp == this) CurrentHelp = nullptr;
  if (MenuBar != nullptr) MenuBar->ClearMenu(true, true);
  if (Desktop != nullptr && Desktop->keyTarget == this) Desktop->SetTarget(returnFocus, nullptr, nullptr, 0, 0);
}

void CHelp::FreeTexts() {
  free(title);
  free(text);
  free(examples);
  // Nulling the pointers makes a repeated call harmless; both Show and the destructor call this.
  title = text = examples = nullptr;
  exampleCount = 0;
}

void CHelp::Show(THelpID id) {
  FreeTexts();
  helpId = id;
  scroll = 0;
  // Remembered so that LanguageChanged can tell when the loaded texts are in another language than
  // the current one.
  language = long(GetCurrentLanguage());
  CResourceFile::GetHelp(id, text, title, exampleCount, examples, 0);
  SetHelpID(id);
  flags |= kRepaint;
}

void CHelp::LanguageChanged() {
  // Loading again also returns to the top, since line positions differ between languages.
  if (language != long(GetCurrentLanguage())) Show(helpId);
}

bool CHelp::Draw() {
  return DrawWithHooks([&] {
    LanguageChanged();
    const unsigned fg = ThemeColour(kColorFG), bg = ThemeColour(kColorBG);
    SetPixels(0, 0, width, height, bg);
    const long lineHeight = LineHeight(this);
    SetPixels(0, 0, width, lineHeight + 4, ThemeColour(kColorBG2));
    TextOut(title != nullptr ? title : L"", kMargin, 2,
            CTextOutFlags{width - 2 * kMargin, LONG_MAX, unsigned(kFont) | kTextEllipsis, fg, ThemeColour(kColorBG2)},
            nullptr, nullptr);
    SetPixels(0, lineHeight + 4, width, 1, ThemeColour(kColorSDW2));
    std::vector<std::wstring> lines = Wrap(this, text, width - 2 * kMargin);
    // The examples lie one after another, each ended by a zero: from "A" the step is 2 to reach
    // the next. They are not wrapped.
    const wchar_t *example = examples;
    for (long i = 0; i < exampleCount && example != nullptr; ++i) {
      lines.push_back(example);
      example += wcslen(example) + 1;
    }
    // With a line height of 16 the title bar takes 20 pixels, the rule lies at 20 and text starts
    // at 23. In a height of 219, 13 lines are drawn, the last from 215 and cut off.
    long y = lineHeight + 7;
    for (size_t i = size_t(scroll); i < lines.size() && y < height; ++i, y += lineHeight)
      TextOut(lines[i].c_str(), kMargin, y, CTextOutFlags{width - 2 * kMargin, LONG_MAX, unsigned(kFont), fg, bg},
              nullptr, nullptr);
  });
}

bool CHelp::KeyEvent(TKeyEvent *event) {
  switch (event->key) {
    case K_Esc:
    case K_On:
      // This deletes the window, so nothing here may use a member after it.
      CloseHelp();
      return true;
    case K_Down:
      ++scroll;
      flags |= kRepaint;
      return true;
    case K_Up:
      // Draw converts scroll to an unsigned index, so it must not fall below 0.
      if (scroll > 0) --scroll;
      flags |= kRepaint;
      return true;
    default:
      break;
  }
  if (event->IsViewChange()) {
    CloseHelp();
    // False reports the key as not handled, although help has closed.
    return false;
  }
  // The soft keys work; every other key stops here while help is open.
  Cwindow::KeyEvent(event);
  return true;
}

bool CHelp::EscCancel(Cwindow *) {
  CloseHelp();
  return true;
}

bool CHelp::CleanSlate() {
  CloseHelp();
  return true;
}

bool ValidHelpIdForVersion(THelpID id) {
  if (id == 0) return false;
  for (THelpID hidden : kHiddenHelpIds)
    if (id == hidden) return false;
  return true;
}

void ShowHelp(THelpID id, long start, long length) {
  if (Desktop == nullptr || !ValidHelpIdForVersion(id)) return;
  if (CurrentHelp != nullptr) {
    CurrentHelp->wordStart = start;
    CurrentHelp->wordLength = length;
    CurrentHelp->Show(id);
    return;
  }
  // The pointer is not kept here because the constructor stores it in CurrentHelp.
  new CHelp(id, start, length);
}

// Does nothing when no help is open, and the destructor clears CurrentHelp, so a second call is
// harmless.
void CloseHelp() { delete CurrentHelp; }

}  // namespace _help
