// The title bar: battery gauge, clock and date texts, indicators, the title text and taps.
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/windows_test_util.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/calc_state_words.h"
#include "ui/windows/key_text_buffer.h"
#include "ui/windows/message_box.h"
#include "ui/windows/title.h"
#include "ui/windows/title_images.h"

namespace {

// Draws the title bar on the fixture's 320 by 240 desktop and reads the pixels back to see which
// parts appeared. The fixture supplies the desktop and the event queue, while the tests set
// battery, settings word and calculator state through WindowHooks and CalcEvalState before they
// call the drawing code. Message boxes and the detail area are found through the desktop's key
// target, which a newly opened window takes. The formatting tests compare plain strings and need
// no drawing.
class Title : public WindowsFixture {
 protected:
  // Rows of the gauge column that carry the colour.
  long GaugeRows(long right, unsigned colour) {
    long rows = 0;
    // Each matching row adds 1, so with right at 300 the count comes from column 295 alone, rows 0
    // to 19.
    for (long y = 0; y < 20; ++y) rows += Pixel(right - 5, y) == colour;
    return rows;
  }
  // Windows on the desktop other than the ones the test made.
  long ChildWindows() { return desktop->childCount; }
};

TEST_F(Title, BatteryGaugeBarsAndColours) {
  struct Case {
    long level, bars;
    unsigned colour;
  };
  // Both 95 and 100 give 11 bars, so the gauge is already full short of 100, and 0 gives none.
  const Case cases[] = {
      {95, 11, 0x008000}, {40, 4, 0xEACE2C}, {15, 2, 0xFF0000}, {0, 0, 0xFF0000}, {100, 11, 0x008000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(CTitle::BatteryBars(c.level), c.bars);
    // The white fill wipes what the previous case drew and is the paper colour that the corner
    // check expects.
    desktop->SetPixels(0, 0, 320, 240, 0x00FFFFFF);
    CTitle::DrawBatteryLevel(desktop, 300, 0, c.level);
    if (c.bars > 0) {
      EXPECT_EQ(GaugeRows(300, c.colour), c.bars);
    }
    // The outline's cap is black, transparent corners keep the paper.
    EXPECT_EQ(Pixel(300 - 8 + 3, 1), 0x00000000u);
    EXPECT_EQ(Pixel(300 - 8, 1), 0x00FFFFFFu);
  }
}

TEST_F(Title, ChargingMarkShowsOnlyWhileCharging) {
  desktop->SetPixels(0, 0, 320, 240, 0x00FFFFFF);
  CTitle::DrawBatteryLevel(desktop, 300, 0, 0);
  // Level 0 has no bars, so this pixel at (295, 9) can differ between the two draws only through
  // the charging mark.
  unsigned before = Pixel(300 - 7 + 2, 5 + 4);
  WindowHooks.settings.battery = [] { return kBatteryCharging; };
  CTitle::DrawBatteryLevel(desktop, 300, 0, 0);
  EXPECT_NE(Pixel(300 - 7 + 2, 5 + 4), before);
}

// The message boxes that came up, each with this icon, answered with OK.
long TakeNotices(const TBitmap* icon) {
  long n = 0;
  // Answering a box must take it off the key target, or this loop would not end. It stops when the
  // target is null or another kind of window.
  while (auto* box = dynamic_cast<CMessageBox*>(Desktop->keyTarget)) {
    EXPECT_EQ(box->icon, icon);
    box->Click(true);
    ++n;
  }
  return n;
}

TEST_F(Title, BatteryNoticesShowOncePerEpisode) {
  // Static, because a lambda without captures can read and follow a local variable only if it is
  // static.
  static unsigned char battery = 0;
  WindowHooks.settings.battery = [] { return battery; };
  battery = kBatteryLow;
  CTitle::DrawBatteryLevel(desktop, 300, 0, 10);
  CTitle::DrawBatteryLevel(desktop, 300, 0, 10);
  EXPECT_EQ(TakeNotices(&InformationBitmap), 1);
  battery = kBatteryCritical;
  CTitle::DrawBatteryLevel(desktop, 300, 0, 2);
  CTitle::DrawBatteryLevel(desktop, 300, 0, 2);
  // The critical notice comes although the low one was already shown and the battery did not
  // return to normal in between, so the two states are tracked apart.
  EXPECT_EQ(TakeNotices(&WarningBitmap), 1);
  battery = 0;  // charged again: the next episode shows its notice again
  CTitle::DrawBatteryLevel(desktop, 300, 0, 80);
  EXPECT_EQ(TakeNotices(nullptr), 0);
  battery = kBatteryLow;
  CTitle::DrawBatteryLevel(desktop, 300, 0, 10);
  EXPECT_EQ(TakeNotices(&InformationBitmap), 1);
}

TEST_F(Title, ClockTexts) {
  wchar_t buf[kKeyTextBufferSize];
  // Hour 0 reads 12 on the twelve-hour clock and 00 on the other, and hour 13 reads 1 without a
  // leading zero. The second flag adds the seconds.
  EXPECT_EQ(std::wstring(FormatClockTime(buf, 0, 5, 9, true, false, false)), L"12:05");
  EXPECT_EQ(std::wstring(FormatClockTime(buf, 0, 5, 9, false, false, false)), L"00:05");
  EXPECT_EQ(std::wstring(FormatClockTime(buf, 13, 7, 9, true, true, false)), L"1:07:09");
  EXPECT_EQ(std::wstring(FormatClockTime(buf, 12, 30, 0, true, false, false)), L"12:30");
  EXPECT_EQ(std::wstring(FormatClockTime(buf, 23, 59, 59, false, true, false)), L"23:59:59");
}

TEST_F(Title, DateInEachOrder) {
  wchar_t buf[24];
  EXPECT_EQ(std::wstring(FormatClockDate(buf, 2017, 3, 14, 0)), L"2017/3/14");
  // The order is passed shifted left by one: 0 puts the year first, 1 the day and 2 the month.
  // Order 3 gives the same text as 2, and the 24-hour bit does not change it.
  EXPECT_EQ(std::wstring(FormatClockDate(buf, 2017, 3, 14, 1 << 1)), L"14/3/2017");
  EXPECT_EQ(std::wstring(FormatClockDate(buf, 2017, 3, 14, 2 << 1)), L"3/14/2017");
  EXPECT_EQ(std::wstring(FormatClockDate(buf, 2017, 3, 14, (3 << 1) | kTime24Hour)), L"3/14/2017");
}

TEST_F(Title, SystemTimeIsWrittenIntoTheKeyTextBuffer) {
  const wchar_t* text = SystemTimeString(false, false, false);
  // The same address means the text lives in the shared buffer, so the next writer of that buffer
  // replaces it.
  EXPECT_EQ(text, KeyTextBuffer());
  EXPECT_EQ(std::wcslen(text), 5u);
  EXPECT_EQ(text[2], L':');
}

TEST_F(Title, AlphaMarks) {
  struct Case {
    unsigned long state;
    bool shift;
    const wchar_t* mark;
  };
  // The letters are lower case when an odd number of kCalcLowerAlpha, kCalcCasMode and shift is
  // on: the last row has all three, hence a…z. The arrow form needs the lock or lower alpha, and
  // no shift.
  const Case cases[] = {
      {kCalcAlpha, false, L"A…Z"},
      {kCalcAlpha | kCalcCasMode, false, L"a…z"},
      {kCalcAlpha | kCalcAlphaLock, false, L"⬆AZ"},
      {kCalcAlpha | kCalcAlphaLock | kCalcCasMode, false, L"⬆az"},
      {kCalcAlpha | kCalcLowerAlpha, false, L"⬆az"},
      {kCalcAlpha | kCalcLowerAlpha | kCalcCasMode, false, L"⬆AZ"},
      {kCalcAlpha, true, L"a…z"},
      {kCalcAlpha | kCalcCasMode, true, L"A…Z"},
      {kCalcAlpha | kCalcAlphaLock | kCalcLowerAlpha, true, L"A…Z"},
      {kCalcAlpha | kCalcAlphaLock | kCalcLowerAlpha | kCalcCasMode, true, L"a…z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    EXPECT_EQ(std::wstring(CTitle::AlphaMark(c.state, c.shift)), c.mark);
  }
  // Without kCalcAlpha there is no mark even with shift held. The result is null rather than an
  // empty string, so it is compared as a pointer and not through std::wstring.
  EXPECT_EQ(CTitle::AlphaMark(0, true), nullptr);
}

TEST_F(Title, EveryCutOfTheTitleIsReported) {
  CTitle title(desktop, 0, 0, 320, 20);
  EXPECT_FALSE(title.SetText(L"Function"));
  EXPECT_EQ(std::wstring(title.GetText()), L"Function");
  EXPECT_FALSE(title.SetText(std::wstring(19, L'a').c_str()));
  // The title holds 19 characters: a text of 19 fits and reports false, while the 20th character
  // is dropped and reported with true.
  EXPECT_TRUE(title.SetText(std::wstring(20, L'b').c_str()));
  EXPECT_EQ(std::wstring(title.GetText()), std::wstring(19, L'b'));
  // Setting a string ID drops the earlier text, so GetText has no characters to return.
  title.SetText(TStringID(111));
  EXPECT_EQ(title.GetText(), nullptr);
}

TEST_F(Title, FullWidthBarAtTheTopShowsTheBlocks) {
  // A marker colour: a pixel that still has it afterwards counts as not painted.
  desktop->SetPixels(0, 0, 320, 240, 0x00123456);
  CTitle::Draw(desktop, 0, 0, 320, L"T", false, false);
  // The clock block's background is drawn even though withIndic is false.
  EXPECT_NE(Pixel(300, 5), 0x00123456u);
  EXPECT_NE(Pixel(5, 5), 0x00123456u);
  desktop->SetPixels(0, 0, 320, 240, 0x00123456);
  // This bar starts at row 40, so row 45 lies in it while row 65, 25 rows below its top, must stay
  // untouched.
  CTitle::Draw(desktop, 0, 40, 200, L"T", false, false);
  EXPECT_NE(Pixel(5, 45), 0x00123456u);  // the strip itself
  EXPECT_EQ(Pixel(5, 65), 0x00123456u);
}

// Pixels of exactly this colour in the rectangle.
long CountColour(CDesktop* d, long x0, long y0, long w, long h, unsigned colour) {
  long n = 0;
  // Nothing is clipped here, so the rectangle must lie inside the bitmap. The bitmap's width is
  // the row stride, and the whole pixel value has to match.
  for (long y = y0; y < y0 + h; ++y)
    for (long x = x0; x < x0 + w; ++x) n += d->pixels[y * d->width + x] == colour;
  return n;
}

TEST_F(Title, IndicatorsFollowTheCalculatorState) {
  CTitle::DrawIndic(desktop, 0, 0, false);
  EXPECT_GT(CountColour(desktop, 0, 0, 32, 18, 0xC2C2C2), 0);  // BETA with nothing else shown
  EXPECT_EQ(CountColour(desktop, 0, 0, 32, 18, 0xFFFFFF), 0);
  CalcEvalState.stateWord = kCalcCasMode | kCalcAlpha;
  WindowHooks.settings.userKeys = [] { return static_cast<unsigned char>(1); };
  // No fill comes before this second draw, so it must itself cover the BETA pixels for their count
  // to drop to 0.
  CTitle::DrawIndic(desktop, 0, 0, false);
  EXPECT_GT(CountColour(desktop, 0, 0, 32, 18, 0xFFFFFF), 0);  // CAS
  EXPECT_GT(CountColour(desktop, 0, 0, 32, 18, 0xFFA500), 0);  // the alpha mark
  EXPECT_GT(CountColour(desktop, 0, 0, 32, 18, 0xFFD700), 0);  // user keys
  EXPECT_EQ(CountColour(desktop, 0, 0, 32, 18, 0xC2C2C2), 0);
}

TEST_F(Title, AlgMarkOnlyInRpnEntryOutsideAnExpression) {
  static long context = 3;
  WindowHooks.settings.isRPN = [] { return true; };
  WindowHooks.calc.entryCursorContext = [] { return context; };
  // The block starts at 281 and is 39 wide, so it ends exactly at the screen's right edge of 320.
  CTitle::DrawClock(desktop, 281, 0, 39, false);
  EXPECT_GT(CountColour(desktop, 281, 0, 39, 18, 0xBBFFBB), 0);
  EXPECT_GT(CountColour(desktop, 281, 0, 39, 18, 0x00FF00), 0);  // the angle mark
  // Of the contexts tried here, 3 shows the mark while 4 and -1 do not, although RPN stays on.
  context = 4;
  CTitle::DrawClock(desktop, 281, 0, 39, false);
  EXPECT_EQ(CountColour(desktop, 281, 0, 39, 18, 0xBBFFBB), 0);
  context = -1;  // no entry tree
  CTitle::DrawClock(desktop, 281, 0, 39, false);
  EXPECT_EQ(CountColour(desktop, 281, 0, 39, 18, 0xBBFFBB), 0);
}

TEST_F(Title, AStillScreenHidesBatteryAndClockAndTheNoDelayStateDoesNot) {
  static unsigned long settings = kSettingsClock;
  WindowHooks.settings.word = [] { return settings; };
  CTitle::DrawClock(desktop, 281, 0, 39, false);
  EXPECT_NE(desktop->clockTimer, 0);  // armed for the next minute
  // Wipes the outline left by the first draw, whose black pixels could otherwise be counted below.
  desktop->SetPixels(0, 0, 320, 240, 0x00123456);
  settings = kSettingsClock | kSettingsStillTitle;
  CTitle::DrawClock(desktop, 281, 0, 39, false);
  EXPECT_EQ(CountColour(desktop, 281, 0, 39, 18, 0x000000), 0);  // no battery outline
  // Remote commands' no-delay state leaves the battery and the clock shown.
  desktop->SetPixels(0, 0, 320, 240, 0x00123456);
  settings = kSettingsClock | kSettingsNoDelay;
  CTitle::DrawClock(desktop, 281, 0, 39, false);
  EXPECT_GT(CountColour(desktop, 281, 0, 39, 18, 0x000000), 0) << "the battery outline";
}

TEST_F(Title, TapLeftOfTheClockOpensNothing) {
  long before = ChildWindows();
  TMouseEvent tap{msgTap, 100, 10, 0, 0, 0, nullptr};
  // A tap on the strip is taken even where it opens nothing, whereas the one at row 30 is left for
  // others.
  EXPECT_TRUE(CTitle::MouseHandling(&tap, 0, 0, 0, 0, 320));
  EXPECT_EQ(ChildWindows(), before);
  TMouseEvent below{msgTap, 100, 30, 0, 0, 0, nullptr};
  EXPECT_FALSE(CTitle::MouseHandling(&below, 0, 0, 0, 0, 320));
  // A drag is not taken, even at a place where a tap would open the detail area.
  TMouseEvent drag{msgDrag, 300, 10, 0, 0, 0, nullptr};
  EXPECT_FALSE(CTitle::MouseHandling(&drag, 0, 0, 0, 0, 320));
}

TEST_F(Title, TapOnTheClockOpensTheDetailAreaAndAKeyClosesIt) {
  long before = ChildWindows();
  TMouseEvent tap{msgTap, 300, 10, 0, 0, 0, nullptr};
  EXPECT_TRUE(CTitle::MouseHandling(&tap, 0, 0, 0, 0, 320));
  ASSERT_EQ(ChildWindows(), before + 1);
  auto* area = dynamic_cast<CTitleDetailArea*>(desktop->keyTarget);
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->x, 320 - 123);
  EXPECT_EQ(area->width, CTitleDetailArea::kWidth);
  area->Draw();
  TKeyEvent key{msgKey, K_5};
  // The area leaves the desktop during this call, so the pointer is not used afterwards.
  area->KeyEvent(&key);
  EXPECT_EQ(ChildWindows(), before);
}

TEST_F(Title, DetailAreaAngleButtonsSetTheMode) {
  static long mode = -1;
  WindowHooks.calc.setAngleMode = [](long m) { mode = m; };
  auto* area = CTitleDetailArea::Start(desktop, 320, 0);
  // Positions are relative to the area: its left edge lies far to the right of 60 on the screen.
  TMouseEvent degrees{msgTap, 60, 50, 0, 0, 0, nullptr};
  EXPECT_TRUE(area->MouseEvent(&degrees, false));  // closes the area
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(desktop->keyTarget, nullptr);
}

TEST_F(Title, DetailAreaClosesOnATapElsewhereAndLetsItThrough) {
  long before = ChildWindows();
  auto* area = CTitleDetailArea::Start(desktop, 320, 0);
  EXPECT_EQ(queue.ActiveCapture(), area);
  TMouseEvent elsewhere{msgTap, 10, 150, 0, 0, 0, nullptr};
  // False hands the tap on to whatever lies beneath, although the area has closed in answer to it.
  EXPECT_FALSE(area->MouseEvent(&elsewhere, true));
  EXPECT_EQ(ChildWindows(), before);
  // A capture left behind would keep directing mouse events to a window that is no longer on the
  // desktop.
  EXPECT_EQ(queue.ActiveCapture(), nullptr);
}

TEST_F(Title, DetailAreaDateTapOpensThePicker) {
  static long pickerX = -1, pickerY = -1;
  WindowHooks.calc.datePicker = [](long x, long y) { pickerX = x, pickerY = y; };
  auto* area = CTitleDetailArea::Start(desktop, 320, 0);
  TMouseEvent date{msgTap, 40, 20, 0, 0, 0, nullptr};
  EXPECT_TRUE(area->MouseEvent(&date, false));
  // The picker gets the position given to Start, 320 and 0, and not the tap's 40 and 20.
  EXPECT_EQ(pickerX, 320);
  EXPECT_EQ(pickerY, 0);
}

}  // namespace
