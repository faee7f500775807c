#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "calc/core/calc.h"
#include "shell/emulator.h"
#include "shell/firmware_calls.h"
#include "shell/firmware_input.h"
#include "tests/shell/shell_test_util.h"
#include "tests/support/host_clock.h"
#include "tests/support/harness_calc.h"
#include "ui/events/event_host.h"
#include "ui/windows/calc_state_words.h"
#include "ui/windows/desktop.h"
#include "ui/windows/screen_copy.h"

namespace {

// The real firmware in the emulator widget, on the offscreen platform, with its frame timer.
class Emulator : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    UseBuiltResources();
    widget = std::make_unique<QtEmulatorWidget>();
    widget->setSkin(QStringLiteral("3_Kelda_small.keldaskin"));
    widget->start();
  }
  void TearDown() override {
    EXPECT_TRUE(widget->Stop(5000));
    EXPECT_EQ(Calc, nullptr);
    widget.reset();
  }
  // Runs the event loop (the window's wake-ups) until done or 10 s.
  bool RunUntil(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
      if (timer.elapsed() > 10000) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      QThread::msleep(5);
    }
    return true;
  }
  // Whether the screen's image shows the firmware's presented frame, every pixel made opaque; only
  // while the firmware waits.
  bool ScreenShowsTheFramebuffer() {
    if ((CalcEvalState.idleByte.load() & kIdleWaiting) == 0) return false;
    const QImage& image = widget->Screen().Image();
    std::vector<unsigned> pixels(320 * 240);
    if (image.size() != QSize(320, 240) || !SharedScreenCopy().CopyTo(pixels.data(), 320, 240)) return false;
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x)
        if (image.pixel(x, y) != (pixels[y * 320 + x] | 0xFF000000u)) return false;
    return true;
  }

  CCalcFolder folder;
  std::unique_ptr<QtEmulatorWidget> widget;
};

TEST_F(Emulator, TheScreenShowsHomeOnceTheFirmwareIsIdleAfterStartUp) {
  ASSERT_TRUE(RunUntil([&] { return ShellCalc() != nullptr && ScreenShowsTheFramebuffer(); }));
  // Home's soft-key bar: the copy is no blank screen.
  const QImage& image = widget->Screen().Image();
  bool twoColours = false;
  for (int x = 0; x < 320 && !twoColours; ++x) twoColours = image.pixel(x, 239) != image.pixel(0, 100);
  EXPECT_TRUE(twoColours);
}

// The window is woken by the firmware: a presented frame reaches the screen without the window's
// timer, and an idle calculator never runs that timer.
TEST_F(Emulator, AFramePresentedReachesTheWindowWithoutATimerAndAnIdleCalculatorRunsNone) {
  ASSERT_TRUE(RunUntil([&] { return ShellCalc() != nullptr && ScreenShowsTheFramebuffer(); }));
  const long timerWakes = widget->TimerWakes();
  const long firmwareWakes = widget->FirmwareWakes();
  // A frame no draw pass makes, presented from a thread of its own while the firmware idles.
  std::vector<unsigned> marked(320 * 240, 0x00123456u);
  std::thread presenter([&] { SharedScreenCopy().Present(marked.data(), 320, 240); });
  presenter.join();
  EXPECT_TRUE(RunUntil([&] { return widget->Screen().Image().pixel(160, 120) == 0xFF123456u; }));
  EXPECT_GT(widget->FirmwareWakes(), firmwareWakes);
  // A while of idling: the cursor's blinks wake the window; nothing else does.
  QElapsedTimer idle;
  idle.start();
  RunUntil([&] { return idle.elapsed() > 1200; });
  EXPECT_EQ(widget->TimerWakes(), timerWakes);
}

TEST_F(Emulator, CopyReadsTheEntryOfAnIdleFirmware) {
  // The first pass has begun: the loop's start empties the queue.
  ASSERT_TRUE(RunUntil([&] { return ShellCalc() != nullptr && ShellCalc()->passes.load() > 0; }));
  ASSERT_TRUE(ShellPostText(QStringLiteral("2+3"), false));
  QString text;
  ASSERT_TRUE(RunUntil([&] {
    text = ShellFocusedText(3, 2000);
    return !text.isEmpty();
  }));
  EXPECT_EQ(text, QStringLiteral("2+3"));
}

// Typed into the window right after the start, while the firmware is still starting (its loop
// empties the message queue as it begins): the keys reach the entry all the same.
TEST_F(Emulator, KeysTypedRightAfterTheStartReachTheEntry) {
  const struct {
    int key;
    const char* text;
  } typed[] = {{Qt::Key_7, "7"}, {Qt::Key_Asterisk, "*"}, {Qt::Key_6, "6"}};
  for (const auto& k : typed) {
    QKeyEvent press(QEvent::KeyPress, k.key, Qt::NoModifier, QString::fromLatin1(k.text));
    QApplication::sendEvent(widget.get(), &press);
    QKeyEvent release(QEvent::KeyRelease, k.key, Qt::NoModifier, QString::fromLatin1(k.text));
    QApplication::sendEvent(widget.get(), &release);
  }
  QString text;
  EXPECT_TRUE(RunUntil([&] {
    text = ShellFocusedText(3, 2000);
    return text == QStringLiteral("7*6");
  }));
  EXPECT_EQ(text, QStringLiteral("7*6"));
}

}  // namespace

namespace {

// Runs job on the firmware thread and waits for it.
bool OnFirmware(const std::function<void()>& job) {
  auto done = std::make_shared<std::atomic<bool>>(false);
  if (!ShellOnFirmware([job, done] {
        job();
        done->store(true);
      }))
    return false;
  for (int waited = 0; waited < 10000 && !done->load(); waited += 5) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(5);
  }
  return done->load();
}

QColor LedColour(QtEmulatorWidget& widget, QPoint centre) {
  QCoreApplication::processEvents();
  return widget.grab().toImage().pixelColor(centre);
}

// On the firmware's thread: the host clock fixed at 10:00:01, an exam without end whose LEDs
// blink, started.
void StartBlinkingExam() {
  CFixedHostClock::Set(2026, 3, 10, 10, 0, 1);
  KeldaSetHostTimeSource(CFixedHostClock::Source());
  CCalc* calc = ShellCalc();
  calc->exam.config = CTestMode(L"Skin");
  calc->exam.config.duration = 0;
  calc->exam.config.SetLedMode(2);
  calc->exam.active = 1;
  calc->exam.endTime = 0;
  calc->StartPTTMode(false, nullptr);
}

TEST_F(Emulator, TheExamLedBlinksOnTheSkinAtOddSecondsAndAllAreDarkWithoutAnExam) {
  ASSERT_TRUE(RunUntil([&] { return ShellCalc() != nullptr && ShellCalc()->passes.load() > 0; }));
  const QPoint red(340, 22), green(354, 22), blue(368, 22);
  ASSERT_TRUE(OnFirmware([] {
    StartBlinkingExam();
    ShellCalc()->set_LEDs();
  }));
  QColor lit = LedColour(*widget, green);
  EXPECT_GT(lit.green(), 200);
  EXPECT_LT(lit.red(), 60);
  EXPECT_EQ(LedColour(*widget, red), QColor(0, 0, 0));
  EXPECT_EQ(LedColour(*widget, blue), QColor(0, 0, 0));

  ASSERT_TRUE(OnFirmware([] {
    CFixedHostClock::Set(2026, 3, 10, 10, 0, 2);
    ShellCalc()->set_LEDs();
  }));
  EXPECT_EQ(LedColour(*widget, green), QColor(0, 0, 0));

  ASSERT_TRUE(OnFirmware([] {
    CFixedHostClock::Set(2026, 3, 10, 10, 0, 3);
    ShellCalc()->set_LEDs();
    ShellCalc()->EndPTTMode(false);
    ShellCalc()->set_LEDs();
    KeldaSetHostTimeSource(nullptr);
  }));
  for (QPoint led : {red, green, blue}) EXPECT_EQ(LedColour(*widget, led), QColor(0, 0, 0));
}

// The exam LEDs blink while the calculator idles: the window's own once-a-second upkeep sets them
// from the running exam's plan, without waking the firmware.
TEST_F(Emulator, TheExamLedBlinksEverySecondWhileTheCalculatorIdles) {
  ASSERT_TRUE(RunUntil([&] { return ShellCalc() != nullptr && ShellCalc()->passes.load() > 0; }));
  const QPoint green(354, 22);
  ASSERT_TRUE(OnFirmware([] { StartBlinkingExam(); }));
  ASSERT_TRUE(RunUntil([&] { return (CalcEvalState.idleByte.load() & kIdleWaiting) != 0; }));
  for (int second = 1; second <= 4; ++second) {
    CFixedHostClock::Set(2026, 3, 10, 10, 0, second);
    const bool lit = second % 2 == 1;
    EXPECT_TRUE(RunUntil([&] { return (LedColour(*widget, green).green() > 200) == lit; })) << second;
  }
  ASSERT_TRUE(OnFirmware([] {
    ShellCalc()->EndPTTMode(false);
    KeldaSetHostTimeSource(nullptr);
  }));
}

}  // namespace
