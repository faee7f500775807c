// The headless firmware: input posted from the test thread reaches the windows, which draw into
// the framebuffer on the firmware's own thread.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/harness.h"
#include "ui/windows/desktop.h"

namespace {

constexpr long kLeft = 40, kTop = 30, kWidth = 60, kHeight = 20;
constexpr unsigned kInk = 0x00000000u, kPaper = 0x00FFFFFFu;

// Counts the keys it gets and draws the count in the draw pass; collects the text typed at it.
class TCounter : public Cwindow {
 public:
  TCounter() : Cwindow(Desktop, kLeft, kTop, kWidth, kHeight) {}
  bool KeyEvent(TKeyEvent*) override {
    ++count;
    return true;
  }
  bool TextEvent(TTextEvent* e) override {
    typed += e->text;
    return true;
  }
  bool Draw() override {
    Cwindow::Draw();
    TextOutFont8(2, 2, kWidth - 4, std::to_wstring(count).c_str(), kInk, kPaper);
    return false;
  }
  bool MouseEvent(TMouseEvent* e, bool) override {
    if (e->type == msgTap) {
      taps.push_back({e->x, e->y});
      keysBeforeTap = count;
    }
    return true;
  }
  bool GetTestSystemText(wchar_t*& buffer, long& length, long& capacity, long) override {
    std::wstring text = L"count=" + std::to_wstring(count) + L" typed=" + typed;
    return AddToMallocedString(text.c_str(), buffer, length, capacity);
  }
  long count = 0;
  long keysBeforeTap = -1;
  std::wstring typed;
  std::vector<std::pair<long, long>> taps;
};

// What the counter's rectangle shows for a count: drawn the same way on a bitmap of its own.
std::vector<unsigned> Expected(long count) {
  Cbitmap picture(nullptr, 0, 0, kWidth, kHeight);
  picture.SetPixels(0, 0, kWidth, kHeight, kPaper);
  picture.TextOutFont8(2, 2, kWidth - 4, std::to_wstring(count).c_str(), kInk, kPaper);
  return std::vector<unsigned>(picture.pixels, picture.pixels + kWidth * kHeight);
}

std::vector<unsigned> CounterArea(const CFirmwareHarness& h) {
  std::vector<unsigned> area;
  for (long y = kTop; y < kTop + kHeight; ++y)
    for (long x = kLeft; x < kLeft + kWidth; ++x) area.push_back(h.Pixel(x, y));
  return area;
}

TEST(FirmwareHarness, ThreePostedKeysShowTheCountOnTheScreen) {
  CFirmwareHarness h;
  TCounter* counter = nullptr;
  h.RunOnFirmware([&] {
    counter = new TCounter();
    counter->FocusAndRaise();
  });
  EXPECT_EQ(CounterArea(h), Expected(0));
  for (long key : {long(K_1), long(K_Up), long(K_Enter)}) ASSERT_TRUE(h.PostKey(key));
  h.WaitIdle();
  ASSERT_NE(Expected(3), Expected(2));  // the digits differ in pixels
  EXPECT_EQ(CounterArea(h), Expected(3));
  EXPECT_EQ(h.KeyTargetText(), L"count=3 typed=");
  h.RunOnFirmware([&] { delete counter; });
}

TEST(FirmwareHarness, TextReachesTheKeyTargetInOrder) {
  CFirmwareHarness h;
  TCounter* counter = nullptr;
  h.RunOnFirmware([&] {
    counter = new TCounter();
    counter->FocusAndRaise();
  });
  for (const wchar_t* text : {L"ab", L"c", L"\u03c0"}) ASSERT_TRUE(h.PostText(text));
  h.WaitIdle();
  EXPECT_EQ(h.KeyTargetText(), L"count=0 typed=abc\u03c0");
  h.RunOnFirmware([&] { delete counter; });
  EXPECT_EQ(h.KeyTargetText(), L"");
}

TEST(FirmwareHarness, TimersRunOnTheFakeClock) {
  CFirmwareHarness h;
  TCounter* counter = nullptr;
  h.RunOnFirmware([&] {
    counter = new TCounter();
    counter->FocusAndRaise();
  });
  const std::vector<unsigned> plain = h.Framebuffer();
  h.RunOnFirmware([] { Desktop->SetCursor(40, 4, 10, false); });
  EXPECT_EQ(h.Pixel(kLeft + 40, kTop + 4), kInk);
  h.Advance(400);
  EXPECT_EQ(h.Pixel(kLeft + 40, kTop + 4), kInk);
  h.Advance(100);  // the blink takes the cursor off
  EXPECT_EQ(h.Framebuffer(), plain);
  h.Advance(500);
  EXPECT_EQ(h.Pixel(kLeft + 40, kTop + 13), kInk);
  h.RunOnFirmware([&] { delete counter; });
  EXPECT_EQ(h.Framebuffer()[(kTop + 4) * 320 + kLeft + 40], kPaper);
}

TEST(FirmwareHarness, ATapReachesTheWindowUnderTheFinger) {
  CFirmwareHarness h;
  TCounter* counter = nullptr;
  h.RunOnFirmware([&] { counter = new TCounter(); });
  h.Touch(kLeft + 7, kTop + 5, 0);
  h.Release(0);
  h.Touch(5, 200, 0);  // on the desktop: consumed there
  h.Release(0);
  std::vector<std::pair<long, long>> taps;
  h.RunOnFirmware([&] {
    taps = counter->taps;
    delete counter;
  });
  EXPECT_EQ(taps, (std::vector<std::pair<long, long>>{{7, 5}}));
}

// The host posts the raw point; the firmware hit-tests it when it dispatches it, so a window made
// by work that was running when the finger came down takes the touch, and the tap it makes comes
// before a key the host pressed after lifting the finger.
TEST(FirmwareHarness, ATouchIsHitTestedWhenTheFirmwareDispatchesIt) {
  CFirmwareHarness h;
  TCounter* counter = nullptr;
  std::atomic<bool> busy{false}, posted{false};
  std::thread work([&] {
    h.RunOnFirmware([&] {
      busy = true;
      while (!posted) std::this_thread::yield();
      counter = new TCounter();
      counter->FocusAndRaise();
    });
  });
  while (!busy) std::this_thread::yield();
  h.Touch(kLeft + 7, kTop + 5, 0);
  h.Release(0);
  ASSERT_TRUE(h.PostKey(K_1));
  posted = true;
  work.join();
  std::vector<std::pair<long, long>> taps;
  long keysBeforeTap = -1, keys = 0;
  h.RunOnFirmware([&] {
    taps = counter->taps;
    keysBeforeTap = counter->keysBeforeTap;
    keys = counter->count;
    delete counter;
  });
  EXPECT_EQ(taps, (std::vector<std::pair<long, long>>{{7, 5}}));
  EXPECT_EQ(keysBeforeTap, 0);
  EXPECT_EQ(keys, 1);
}

}  // namespace
