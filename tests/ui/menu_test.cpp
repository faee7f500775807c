// The soft-key bar: definitions and their save stack, presses and taps, labels and drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "runtime/calc_services.h"
#include "tests/ui/windows_test_util.h"
#include "ui/gfx/text.h"
#include "ui/gfx/text_scaffold.h"
#include "runtime/platform_language.h"
#include "ui/gfx/theme.h"
#include "ui/windows/menu.h"
#include "ui/windows/window_hooks.h"

namespace {

// These three are file-wide because the menu callbacks receive no fixture to write to. They keep
// their values between tests, so SetUp has to reset them all.
std::vector<long> clicked;
int exits = 0;
int warnings = 0;

bool RecordClick(const TMenuItem*, long key) {
  clicked.push_back(key);
  return true;
}
void CountExit(Cmenu*, bool, bool) { ++exits; }

// kRecorder has a click function and no label, so a press is recorded. kTyping has a label and no
// click function, so a press types "ab" into the key target. kEmptyLabel has neither, so a press
// has nothing to do.
const TMenuItem kRecorder = {nullptr, 0, RecordClick, nullptr};
const TMenuItem kTyping = {TMenuItem::LabelCB<L'a', L'b'>, 0, nullptr, nullptr};
const TMenuItem kEmptyLabel = {nullptr, 0, nullptr, nullptr};
const TMenuStructure kAll = {{&kRecorder, &kRecorder, &kRecorder, &kRecorder, &kRecorder, &kRecorder}, 0, nullptr};
// kFirst and kSecond share one exit function, so exits counts either of them. Same tells them
// apart by the key that holds kTyping and by the 0x8000 bit.
const TMenuStructure kFirst = {{&kTyping, nullptr, nullptr, nullptr, nullptr, nullptr}, 0x8000, CountExit};
const TMenuStructure kSecond = {{nullptr, &kTyping, nullptr, nullptr, nullptr, nullptr}, 0, CountExit};

class Menu : public WindowsFixture {
 protected:
  // The base fixture runs first because the bar becomes a child of the desktop. The bar is then
  // entered in WindowHooks.menuBar, since a definition's Set, Push and Overlay take no bar as an
  // argument.
  void SetUp() override {
    WindowsFixture::SetUp();
    clicked.clear();
    exits = 0;
    warnings = 0;
    WindowHooks.calc.warning = [] { ++warnings; };
    bar = new Cmenu();
    WindowHooks.menuBar = bar;
  }
  void TearDown() override {
    // The bar goes before the base fixture is torn down, while its parent desktop still exists.
    delete bar;
    WindowsFixture::TearDown();
  }
  // Taps in the bar's own coordinates: y 5 lies inside the 21-pixel bar although the bar starts at
  // desktop row 219.
  bool Tap(long x) {
    TMouseEvent e{};
    e.type = msgTap;
    e.x = x;
    e.y = 5;
    return bar->MouseEvent(&e, false);
  }
  Cmenu* bar = nullptr;
};

// Compares the item pointers, not what the items hold, so two separate items with equal labels
// count as different.
bool Same(const TMenuStructure& a, const TMenuStructure& b) {
  for (int k = 0; k < 6; ++k)
    if (a.items[k] != b.items[k]) return false;
  return a.flags == b.flags && a.exitCB == b.exitCB;
}

}  // namespace

TEST_F(Menu, BarSitsOnTheMenuStripAndTakesTapsAtTouchDown) {
  EXPECT_EQ(bar->parent, desktop);
  EXPECT_EQ(bar->y, 219);
  EXPECT_EQ(bar->width, 320);
  EXPECT_EQ(bar->height, 21);
  EXPECT_NE(bar->flags & Cwindow::kTouchClick, 0u);
  // Keys start every 53 pixels with one gap column between them: key 0 covers x 0 to 51, key 1
  // starts at 53. Key 5 starts at 5 * 53 = 265 and takes the remaining 55 pixels up to 320.
  EXPECT_EQ(Cmenu::KeyWidth(4, 320), 52);
  EXPECT_EQ(Cmenu::KeyWidth(5, 320), 55);
}

TEST_F(Menu, TapPressesTheKeyUnderIt) {
  kAll.Set();
  struct Case {
    long x, key;
  };
  // The gap columns belong to the key on their left: 52 presses key 0 and 264 presses key 4. The
  // right edge needs a limit, because 319 / 53 is 6 while the last key is 5.
  for (Case c : {Case{0, 0}, Case{52, 0}, Case{53, 1}, Case{263, 4}, Case{264, 4}, Case{265, 5}, Case{319, 5}}) {
    clicked.clear();
    EXPECT_TRUE(Tap(c.x));
    EXPECT_EQ(clicked, std::vector<long>{c.key}) << "x " << c.x;
  }
  // Only taps are taken.
  TMouseEvent down{};
  down.type = msgTouchDown;
  clicked.clear();
  EXPECT_FALSE(bar->MouseEvent(&down, false));
  EXPECT_TRUE(clicked.empty());
}

TEST_F(Menu, PushAndPopRestoreThePreviousBar) {
  bar->SetMenu(kFirst, false);
  // The second argument decides whether the current definition is saved first. After the push
  // below, the stack holds kFirst and then kSecond, with kAll showing.
  bar->SetMenu(kSecond, true);
  kAll.Push();
  EXPECT_EQ(bar->savedCount, 2);
  EXPECT_TRUE(Same(bar->current, kAll));

  // SetMenu has already marked the bar, so the mark is cleared here. Otherwise the later check
  // could not show that ClearMenu asks for a repaint itself.
  bar->flags &= ~Cwindow::kRepaint;
  EXPECT_TRUE(bar->ClearMenu(true, false));
  EXPECT_TRUE(Same(bar->current, kSecond));
  EXPECT_NE(bar->flags & Cwindow::kRepaint, 0u);
  EXPECT_EQ(exits, 0) << "kAll has no exit function";

  // Silent: the exit function of kSecond does not run.
  EXPECT_TRUE(bar->ClearMenu(true, true));
  EXPECT_TRUE(Same(bar->current, kFirst));
  EXPECT_EQ(exits, 0);
  EXPECT_EQ(bar->savedCount, 0);
  // The pointer goes back to null when the last saved definition is popped, so a count of 0 and a
  // null stack go together.
  EXPECT_EQ(bar->saved, nullptr);

  // An empty stack: the exit function runs and the bar shows the empty definition.
  EXPECT_FALSE(bar->ClearMenu(true, false));
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(Same(bar->current, NullMenuStructure));
}

TEST_F(Menu, PushingAStackedDefinitionKeepsItIntact) {
  kFirst.Set();
  kSecond.Push();
  kAll.Push();
  // Re-install the bottom saved definition while pushing: the stack grows under the reference.
  bar->SetMenu(bar->saved[0], true);
  // The push adds kAll as a third entry, which may move the array that the argument refers to. The
  // bar must therefore show kFirst's values as they were before the stack grew, and the pop below
  // must bring back kAll.
  EXPECT_TRUE(Same(bar->current, kFirst));
  EXPECT_TRUE(bar->ClearMenu(true, true));
  EXPECT_TRUE(Same(bar->current, kAll));
}

TEST_F(Menu, NullDefinitionShowsEmptyKeysThatWarn) {
  bar->SetMenu(static_cast<const TMenuStructure*>(nullptr), false);
  for (long k = 0; k < 6; ++k) {
    // A null definition fills the bar with MenuItemNull, whose press warns and counts as handled.
    // A null slot inside a real definition behaves differently: its press returns false, as
    // PressWithoutClickFunctionTypesTheLabel shows.
    EXPECT_EQ(bar->current.items[k], &MenuItemNull);
    EXPECT_EQ(std::wstring(bar->GetMenuItemText(k)), L"");
    EXPECT_TRUE(bar->Pressed(k));
  }
  EXPECT_EQ(warnings, 6);
  // Key numbers outside 0 to 5 are refused on both sides.
  EXPECT_FALSE(bar->Pressed(6));
  EXPECT_FALSE(bar->Pressed(-1));
}

TEST_F(Menu, PressWithoutClickFunctionTypesTheLabel) {
  TTextSink sink(desktop, 0, 0, 100, 100);
  // Typed labels go to the desktop's key target, so the sink must be installed before any key is
  // pressed.
  desktop->SetTarget(&sink, nullptr, nullptr, 0, 0);
  const TMenuStructure m = {{&kTyping, &kEmptyLabel, nullptr, &StoMenuItem, nullptr, nullptr}, 0, nullptr};
  m.Set();
  EXPECT_TRUE(bar->Pressed(0));
  EXPECT_FALSE(bar->Pressed(1)) << "an empty label types nothing";
  EXPECT_FALSE(bar->Pressed(2)) << "an empty key";
  EXPECT_TRUE(bar->Pressed(3));
  // Only keys 0 and 3 add text: "ab" from kTyping and the arrow from StoMenuItem. The two refused
  // presses in between leave no trace.
  EXPECT_EQ(sink.typed, L"ab\u25B6");
  // The sink is a local object, so the desktop must let go of it before the test returns. The last
  // check then uses the missing target.
  desktop->SetTarget(nullptr, nullptr, nullptr, 0, 0);
  EXPECT_FALSE(bar->Pressed(0)) << "no key target to type into";
}

TEST_F(Menu, OverlayChangesOnlyTheKeysItSets) {
  // Bit k of the low flags keeps key k from being drawn, and 0x80 << k is its pass-through bit. So
  // base draws only key 5 and passes key 1 through, and over sets the pass-through bit of key 2.
  const TMenuStructure base = {
      {&kRecorder, &kRecorder, &kRecorder, &kRecorder, &kRecorder, &kRecorder}, 0x8000 | 0x1F | 0x80 << 1, CountExit};
  const TMenuStructure over = {{nullptr, nullptr, &kTyping, nullptr, nullptr, nullptr}, 0x80 << 2, nullptr};
  bar->SetMenu(base, false);
  over.Overlay();
  const TMenuStructure& c = bar->current;
  EXPECT_EQ(c.items[2], &kTyping);
  for (int k : {0, 1, 3, 4, 5}) EXPECT_EQ(c.items[k], &kRecorder);
  // Key 2 takes over's bits (not drawn cleared, pass-through set); 0x8000 needs both.
  EXPECT_EQ(c.flags, (0x1Fu & ~0x4u) | 0x80u << 1 | 0x80u << 2);
  // A null exit function in the overlay leaves the one already installed in place.
  EXPECT_EQ(c.exitCB, &CountExit);
  // Merging a definition with itself changes no flag. 0x8000 survives here because both sides
  // carry it.
  EXPECT_EQ((base << base).flags, base.flags);
}

TEST(MenuLabels, SubscriptAndSuperscriptDigits) {
  struct Case {
    long n;
    std::wstring sub, super;
  };
  // Superscript 1, 2 and 3 have code points apart from the other digits (U+00B9, U+00B2, U+00B3
  // against U+2070 and up), so 12 and 39 cover the exceptions, alone and mixed with a regular
  // digit.
  for (const Case& c :
       {Case{0, L"\u2080", L"\u2070"}, Case{7, L"\u2087", L"\u2077"}, Case{12, L"\u2081\u2082", L"\u00B9\u00B2"},
        Case{39, L"\u2083\u2089", L"\u00B3\u2079"}, Case{40, L"\u2084\u2080", L"\u2074\u2070"}}) {
    // The x filling shows how far the functions write: after two digits the third place must still
    // be x. The closing 0 is the test's own.
    wchar_t buffer[4] = {L'x', L'x', L'x', 0};
    wchar_t* p = buffer;
    // The pointer is passed by reference and ends just behind the last digit, so a caller can go
    // on writing there and must end the string itself.
    Cmenu::Subscript(c.n, p);
    EXPECT_EQ(p - buffer, static_cast<long>(c.sub.size()));
    EXPECT_EQ(std::wstring(buffer, p), c.sub);
    EXPECT_EQ(*p, L'x') << "no terminator is written";
    p = buffer;
    Cmenu::Superscript(c.n, p);
    EXPECT_EQ(std::wstring(buffer, p), c.super);
  }
  wchar_t buffer[2];
  wchar_t* p = buffer;
  // 100 would need three digits. The pointer stays where it was, so the caller's text is simply
  // not extended.
  Cmenu::Subscript(100, p);
  EXPECT_EQ(p, buffer) << "out of range writes nothing";
}

TEST(MenuLabels, DisabledTextIsLightenedInTheDarkTheme) {
  TCalcServices services{};
  services.themeColors[kThemeDisabledText] = 0x00FF00FF;
  PublishCalcServices(&services);
  EXPECT_EQ(TMenuItem::DisabledTextOutFlags(52).color, 0x00FF00FFu);
  services.themeFlags = 1;
  CTextOutFlags f = TMenuItem::DisabledTextOutFlags(52);
  // Only green moves, from 0x00 to 0x9F; red and blue are already at 0xFF.
  EXPECT_EQ(f.color, 0x00FF9FFFu);
  EXPECT_EQ(f.flags, 0x1803u);
  // The text may use the key's width less two pixels: 52 - 2 = 50.
  EXPECT_EQ(f.maxWidth, 50);
  // The services object lives on this test's stack, so it must be withdrawn before it goes out of
  // scope.
  PublishCalcServices(nullptr);
}

TEST(MenuLabels, WithoutEllipsis) {
  struct Case {
    const wchar_t* in;
    std::wstring out;
  };
  // A label that is nothing but an ellipsis is kept, since cutting it would leave the key blank.
  for (const Case& c : {Case{L"Zoom\u2026", L"Zoom"}, Case{L"\u2026", L"\u2026"}, Case{L"Plot", L"Plot"}}) {
    wchar_t buffer[16];
    // The capacity of 15 leaves the last of the 16 places for the terminator.
    CStrScaff_NC out{15, buffer, buffer};
    EXPECT_EQ(std::wstring(TMenuItem::WithoutEllipsis(c.in, out)), c.out);
  }
}

TEST_F(Menu, DrawsOnlyTheKeysItOwnsAndOnlyWhenMarked) {
  constexpr unsigned kGround = 0x00123456;
  // Writes the pixels directly, without marking the bar, so whatever differs from kGround
  // afterwards was put there by Draw.
  auto paint = [&] {
    for (long i = 0; i < desktop->width * desktop->height; ++i) desktop->pixels[i] = kGround;
  };
  // Bits 0 to 4 exclude keys 0 to 4, which leaves key 5 as the only one the bar may draw.
  const TMenuStructure m = {{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}, 0x801F, nullptr};
  bar->SetMenu(m, false);
  paint();
  bar->Draw();
  EXPECT_EQ(bar->flags & Cwindow::kRepaint, 0u);
  // Key 5's outline (x 265 .. 319, rows 220 .. 239) in the foreground colour; keys 0-4 untouched.
  EXPECT_EQ(Pixel(270, 220), GetColorFG());
  EXPECT_EQ(Pixel(265, 230), GetColorFG());
  EXPECT_EQ(Pixel(20, 220), kGround);
  // Column 264 is the gap just left of key 5, so it shows that drawing does not spill over the
  // key's edge.
  EXPECT_EQ(Pixel(264, 225), kGround);
  EXPECT_EQ(desktop->backBufferInUse, false);

  paint();
  bar->Draw();
  EXPECT_EQ(Pixel(270, 220), kGround) << "not marked: not drawn";
  // Pressing marks the bar for repainting even though key 5 is empty.
  bar->Pressed(5);
  bar->Draw();
  EXPECT_EQ(Pixel(270, 220), GetColorFG());
}

// A key looks the same whatever it showed before: a label that goes away leaves nothing behind
// (after a message box's OK, a cleared selection's Copy, a closed list's own keys).
TEST_F(Menu, AKeyShowsNothingOfItsPreviousLabel) {
  const TMenuStructure labelled = {{&kTyping, nullptr, nullptr, nullptr, nullptr, nullptr}, 0, nullptr};
  const TMenuStructure blank = {{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}, 0, nullptr};
  // Reads the whole area of key 0, 52 columns by 21 rows, so even one leftover pixel makes the
  // comparison fail.
  auto key0 = [&] {
    std::vector<unsigned> pixels;
    for (long y = 219; y < 240; ++y)
      for (long x = 0; x < 52; ++x) pixels.push_back(Pixel(x, y));
    return pixels;
  };
  bar->SetMenu(blank, false);
  bar->Draw();
  const std::vector<unsigned> fresh = key0();
  bar->SetMenu(labelled, false);
  bar->Draw();
  // Without this check the final comparison would also pass if labels were never drawn at all.
  ASSERT_NE(key0(), fresh) << "the label is shown";
  bar->SetMenu(blank, false);
  bar->Draw();
  EXPECT_EQ(key0(), fresh);
}

TEST_F(Menu, LongLabelsAreCutToFiftyPixels) {
  const wchar_t* longLabel = L"Abcdefghijklmnopqrstuvwxyz";
  long full = 0;
  // LONG_MAX lifts the size limits, so this is the label's full width in font 3. It has to exceed
  // 50, or nothing below would be cut.
  desktop->TextSize(longLabel, &full, nullptr, 3, LONG_MAX, LONG_MAX, 0, 0, 0);
  ASSERT_GT(full, 50) << "the label font measures text";
  // There is room for one character only. That is enough because neither a fitting text nor null
  // is written to the scaffold.
  wchar_t shortBuffer[2];
  CStrScaff_NC unused{1, shortBuffer, shortBuffer};
  EXPECT_STREQ(TMenuItem::AbbreviatedToFit(L"Ab", unused), L"Ab") << "a fitting text is returned as is";
  EXPECT_EQ(TMenuItem::AbbreviatedToFit(nullptr, unused), nullptr);

  // The language is global state, so it is put back at the end for the tests that follow.
  long saved = GetCurrentLanguage();
  struct Case {
    long language;
    bool period;
  };
  for (Case c : {Case{1, true}, Case{3, true}, Case{4, false}}) {
    SetCurrentLanguage(c.language);
    wchar_t buffer[40];
    CStrScaff_NC out{39, buffer, buffer};
    std::wstring cut = TMenuItem::AbbreviatedToFit(longLabel, out);
    long w = 0;
    desktop->TextSize(cut.c_str(), &w, nullptr, 3, LONG_MAX, LONG_MAX, 0, 0, 0);
    EXPECT_LE(w, 50) << c.language;
    EXPECT_EQ(cut.back() == L'.', c.period) << c.language;
    // The period is not part of the label, so it is taken off before the rest is compared with the
    // label's beginning.
    std::wstring stem = c.period ? cut.substr(0, cut.size() - 1) : cut;
    EXPECT_EQ(std::wstring(longLabel).substr(0, stem.size()), stem);
    // Guards against a cut that fits only because hardly anything is left of the label.
    EXPECT_GT(stem.size(), 2u);
  }
  SetCurrentLanguage(saved);
}

// A label too wide for its key in the label face is drawn whole in a smaller face, centred, not
// cut at the key's edge.
TEST_F(Menu, ALabelTooWideForItsKeyIsDrawnWholeInASmallerFace) {
  // The label is static so that the lambda below can use it without a capture. A lambda with a
  // capture could not become the plain function pointer that the item needs.
  static const wchar_t* label = L"Example";
  const TMenuItem item = {[](const TMenuItem*) { return label; }, 0, nullptr, nullptr};
  const TMenuStructure labelled = {{&item, nullptr, nullptr, nullptr, nullptr, nullptr}, 0, nullptr};
  const TMenuStructure blank = {{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}, 0, nullptr};
  const long keyWidth = Cmenu::KeyWidth(0, 320);
  auto width = [&](long font) {
    long w = 0;
    desktop->TextSize(label, &w, nullptr, font, LONG_MAX, LONG_MAX, 0, 0, 0);
    return w;
  };
  ASSERT_GT(width(3), keyWidth - 2) << "the label does not fit in the label face";
  bar->SetMenu(blank, false);
  bar->Draw();
  // The blank key is the reference image. Pixels that differ from it later belong to the label,
  // whatever outline and fill the key has.
  std::vector<unsigned> fresh;
  for (long y = 219; y < 240; ++y)
    for (long x = 0; x < keyWidth; ++x) fresh.push_back(Pixel(x, y));
  bar->SetMenu(labelled, false);
  bar->Draw();
  // The columns where the label changed the key.
  long left = keyWidth, right = -1;
  for (long y = 219, i = 0; y < 240; ++y)
    for (long x = 0; x < keyWidth; ++x, ++i)
      if (Pixel(x, y) != fresh[size_t(i)]) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  ASSERT_GE(right, left);
  // The label counts as whole if some face both fits the key and is at most three columns wider
  // than the ink. The slack covers the blank columns at the sides of the glyphs. Clipped text
  // would be narrower than its face measures.
  const long ink = right - left + 1;
  bool whole = false;
  for (long font = 1; font <= 3; ++font)
    if (width(font) <= keyWidth - 2 && ink <= width(font) && ink >= width(font) - 3) whole = true;
  EXPECT_TRUE(whole) << "ink " << ink << " of a key " << keyWidth << " wide";
  // Compares the free columns on both sides. On a 52-pixel key, ink from 5 to 46 leaves 5 on the
  // left and 51 - 46 = 5 on the right.
  EXPECT_LE(std::abs((keyWidth - 1 - right) - left), 3) << "centred on the key";
}

// A label that not even the smallest face fits is cut as abbreviated labels are: it is drawn as
// its longest fitting prefix ending in "." in English, not clipped through a letter at the edge.
TEST_F(Menu, ALabelNoFaceFitsIsCutAndEndsInAPeriod) {
  static const wchar_t* label = L"Abcdefghijklmnopqrstuvwxyz";
  // Static for the lambda's sake, like the label. It is filled by the loop below, before the item
  // that returns it is drawn.
  static std::wstring cut;
  const TMenuItem whole = {[](const TMenuItem*) { return label; }, 0, nullptr, nullptr};
  const TMenuItem abbreviated = {[](const TMenuItem*) { return cut.c_str(); }, 0, nullptr, nullptr};
  const long keyWidth = Cmenu::KeyWidth(0, 320);
  long smallest = 0;
  desktop->TextSize(label, &smallest, nullptr, 1, LONG_MAX, LONG_MAX, 0, 0, 0);
  ASSERT_GT(smallest, keyWidth - 2) << "no face fits the label";
  const long saved = GetCurrentLanguage();
  SetCurrentLanguage(1);
  // The longest prefix that fits with its period in the smallest face.
  for (size_t n = 1; n < std::wcslen(label); ++n) {
    const std::wstring t = std::wstring(label, n) + L".";
    long w = 0;
    desktop->TextSize(t.c_str(), &w, nullptr, 1, LONG_MAX, LONG_MAX, 0, 0, 0);
    if (w > keyWidth - 2) break;
    cut = t;
  }
  ASSERT_FALSE(cut.empty());
  auto keyPixels = [&](const TMenuItem& item) {
    const TMenuStructure m = {{&item, nullptr, nullptr, nullptr, nullptr, nullptr}, 0, nullptr};
    bar->SetMenu(m, false);
    bar->Draw();
    std::vector<unsigned> pixels;
    for (long y = 219; y < 240; ++y)
      for (long x = 0; x < keyWidth; ++x) pixels.push_back(Pixel(x, y));
    return pixels;
  };
  const std::vector<unsigned> drawn = keyPixels(whole);
  // Both drawings go through the same key, so equal pixels mean the bar arrived at the same cut
  // text by itself.
  EXPECT_EQ(drawn, keyPixels(abbreviated)) << "drawn as \"" << std::string(cut.begin(), cut.end()) << "\"";
  SetCurrentLanguage(saved);
}

TEST_F(Menu, RenderersRefuseMissingLabels) {
  using TRenderer = bool (*)(const TMenuItem*, long, Cbitmap*, long, long, long, long);
  struct Case {
    TRenderer renderer;
    bool drawsWithoutLabel;
  };
  // The plain and disabled renderers draw a key even when there is no label or no item. The
  // submenu and chooser renderers return false for both.
  for (Case c : {Case{PlainMenuItem, true}, Case{DisabledMenuItem, true}, Case{SubMenuItem, false},
                 Case{ChooserMenuItem, false}, Case{ChooserMenuItemIfTexted, false}}) {
    EXPECT_EQ(c.renderer(&kEmptyLabel, 0, bar, 0, 0, 52, 21), c.drawsWithoutLabel);
    EXPECT_EQ(c.renderer(nullptr, 0, bar, 0, 0, 52, 21), c.drawsWithoutLabel);
    EXPECT_TRUE(c.renderer(&kTyping, 0, bar, 0, 0, 52, 21));
  }
}

TEST_F(Menu, DrawHookCanTakeOverTheKeys) {
  constexpr unsigned kGround = 0x00123456;
  for (long i = 0; i < desktop->width * desktop->height; ++i) desktop->pixels[i] = kGround;
  // The hooks have no captures, so the record has to be static. It is cleared because it would
  // survive a repeated run of the test.
  static std::vector<bool> calls;
  calls.clear();
  bar->drawHook = [](Cwindow*, bool before) {
    calls.push_back(before);
    return true;
  };
  bar->SetMenu(kAll, false);
  bar->Draw();
  EXPECT_EQ(calls, std::vector<bool>{true}) << "a taking hook skips the keys and its after-call";
  EXPECT_EQ(Pixel(270, 220), kGround);
  bar->drawHook = [](Cwindow*, bool before) {
    calls.push_back(before);
    return false;
  };
  calls.clear();
  // The keys are painted now without a new SetMenu or press in between, so the draw that the hook
  // took over has not used up the pending repaint.
  bar->Draw();
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
  EXPECT_EQ(Pixel(270, 220), GetColorFG());
  bar->drawHook = nullptr;
}
