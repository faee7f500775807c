#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSettings>
#include <QThread>

#include "calc/core/calc.h"
#include "calc/core/settings.h"
#include "calc/core/views.h"
#include "calc/settings/home_settings.h"
#include "runtime/platform_signals.h"
#include "runtime/shell_workfolder.h"
#include "shell/firmware_calls.h"
#include "shell/firmware_input.h"
#include "shell/main_window.h"
#include "tests/shell/main_window_fixture.h"
#include "tests/shell/shell_test_util.h"
#include "tests/support/harness_calc.h"

namespace {

TEST(FullScreen, TheScreenTakesTheLargestFourByThreeAreaLeftOfTheKeyboardPart) {
  EXPECT_EQ(QtEmulatorWidget::FullScreenDisplaySize(QSize(1440, 877), 200), QSize(1169, 877));
  // A narrow area: the width decides.
  EXPECT_EQ(QtEmulatorWidget::FullScreenDisplaySize(QSize(815, 877), 200), QSize(600, 450));
  // An area smaller than the keyboard part (as the window passes through while it maximizes):
  // an empty screen, never a negative size.
  EXPECT_EQ(QtEmulatorWidget::FullScreenDisplaySize(QSize(150, 300), 200), QSize(0, 0));
  EXPECT_EQ(QtEmulatorWidget::FullScreenDisplaySize(QSize(0, 0), 200), QSize(0, 0));
}

TEST(FullScreen, PlacesTheScreenTopLeftAndTheLayoutComesBack) {
  EnsureApplication();
  UseBuiltResources();
  // A child widget: the offscreen platform keeps top-level windows within its small screen.
  QWidget parent;
  QtEmulatorWidget emulator;
  emulator.setParent(&parent);
  emulator.setSkin(QStringLiteral("3_Kelda_small.keldaskin"));
  const QSize picture = emulator.Skin()->pictureSize;
  const QRect screenRect = emulator.Skin()->screenRect;
  emulator.setFullscreen(QSize(1440, 877), true);
  EXPECT_TRUE(emulator.FullScreen());
  EXPECT_EQ(emulator.size(), QSize(1440, 877));
  // The side picture is the whole picture here.
  const QSize display = QtEmulatorWidget::FullScreenDisplaySize(QSize(1440, 877), picture.width());
  EXPECT_EQ(emulator.Screen().geometry(), QRect(QPoint(0, 0), display));
  EXPECT_NEAR(emulator.Screen().ScaleX(), display.width() / 320.0, 1e-9);
  // The generated skin has no cut-out: the whole picture stands at the right edge, centred.
  EXPECT_EQ(emulator.PictureOffset(), QPoint(1440 - picture.width(), 877 / 2 - picture.height() / 2));
  emulator.setFullscreen(picture, false);
  EXPECT_EQ(emulator.size(), picture);
  EXPECT_EQ(emulator.Screen().geometry(), screenRect);
  EXPECT_EQ(emulator.PictureOffset(), QPoint(0, 0));
}

// The emulator widget on the generated skin, as a child (the offscreen platform keeps top-level
// windows within its small screen).
class SkinWidget : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    UseBuiltResources();
    parent = std::make_unique<QWidget>();
    emulator = new QtEmulatorWidget;
    emulator->setParent(parent.get());
    emulator->setSkin(QStringLiteral("3_Kelda_small.keldaskin"));
  }
  void Mouse(QEvent::Type type, QPoint point, Qt::MouseButton button = Qt::LeftButton) {
    QMouseEvent event(type, point, type == QEvent::MouseMove ? Qt::NoButton : button,
                      type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(emulator, &event);
  }
  void Key(QEvent::Type type, int key) {
    QKeyEvent event(type, key, Qt::NoModifier);
    QApplication::sendEvent(emulator, &event);
  }

  PostedMessages posted;
  std::unique_ptr<QWidget> parent;
  QtEmulatorWidget* emulator = nullptr;  // a child of parent
  const QPoint appsKey{30, 310};         // the Apps key (0) of the generated skin
};

TEST_F(SkinWidget, TheHighlightGoesWhenThePointerLeavesTheWindow) {
  Mouse(QEvent::MouseMove, appsKey);
  EXPECT_TRUE(emulator->Hovering());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(emulator, &leave);
  EXPECT_FALSE(emulator->Hovering());
}

// The PC Control key held while a skin key is clicked: Shift is held too, until Control goes up.
TEST_F(SkinWidget, AClickWhileControlIsDownHoldsShiftUntilItsRelease) {
  Key(QEvent::KeyPress, Qt::Key_Control);
  Mouse(QEvent::MouseButtonPress, appsKey);
  Mouse(QEvent::MouseButtonRelease, appsKey);
  EXPECT_EQ(posted.Keys(), (std::vector<long>{kShiftKey, K_Apps}));
  EXPECT_TRUE(ShellKeyBit(kShiftKey));
  Key(QEvent::KeyRelease, Qt::Key_Control);
  EXPECT_TRUE(posted.Keys().empty());
  EXPECT_EQ(ShellKeyMask(), 0u);
  EXPECT_TRUE(emulator->Skin()->pressedKeys.isEmpty());
}

TEST(WindowTitle, CarriesTheFormAndTheCalculatorsTitle) {
  EnsureApplication();
  const int64_t saved = ShellWorkFolder().instanceNumber;
  ShellWorkFolder().instanceNumber = 3;
  TShellSettings settings;
  ZQKeldaApp window(settings);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Beta Version - ZQ Kelda_3"));
  ShellWorkFolder().instanceNumber = saved;
  Q_EMIT PlatformSignals().changeTitle(QStringLiteral("ZQ Kelda - Lab 4"));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Beta Version - ZQ Kelda - Lab 4"));
}

using Window = MainWindow;

// The language the running calculator stores in its settings file, read on its thread; 0 while no
// firmware answers within a second.
int CalculatorLanguage() {
  auto answer = std::make_shared<std::atomic<int>>(0);
  if (!ShellOnFirmware([answer] {
        TCalcDataFile file{};
        if (Calc != nullptr) CalcSettingsToFile(*Calc, file);
        answer->store(Calc != nullptr ? int(file.CurrentLanguage) : -1);
      }))
    return 0;
  for (int waited = 0; answer->load() == 0 && waited < 1000; waited += 5) {
    QCoreApplication::processEvents();
    QThread::msleep(5);
  }
  return answer->load();
}

TEST_F(Window, ChoosingALanguageStoresItMarksItAndReachesTheFirmware) {
  WaitForTheCalculator();
  QAction* german = LanguageAction(4);
  ASSERT_NE(german, nullptr);
  german->trigger();
  EXPECT_TRUE(german->isChecked());
  EXPECT_EQ(window->Language().Language(), 4);
  EXPECT_EQ(QSettings().value("Language").toInt(), 4);
  // The choice reaches the calculator's record on its thread.
  int kept = 0;
  for (int waited = 0; waited < 30000 && (kept != 4 || GetCurrentLanguage() != 4); waited += 10) {
    kept = CalculatorLanguage();
    QThread::msleep(10);
  }
  EXPECT_EQ(kept, 4);
  EXPECT_EQ(GetCurrentLanguage(), 4);
  // Russian has no menu entry: English is marked.
  window->LanguageGroup()->actions().first()->trigger();
  EXPECT_TRUE(LanguageAction(1)->isChecked());
}

// Home Settings' language field: the fifth choose field of its first page.
constexpr long kHomeSettingsLanguageField = 4;

// The language item Home Settings' page shows, read on the firmware thread; -1 without the page.
long HomeSettingsLanguageItem() {
  long item = -1;
  OnFirmwareAndWait([&item] {
    if (Cdialog* page = modes::HomeSettingsDialog()) item = page->GetChooseValue(kHomeSettingsLanguageField);
  });
  return item;
}

// The calculator's language is the one language setting: chosen in Home Settings, the window's
// menus, its marked entry and its stored Language key follow; chosen in the menu, Home Settings
// shows it.
TEST_F(Window, TheLanguageMenuAndHomeSettingsShowOneLanguage) {
  WaitForTheCalculator();
  ASSERT_TRUE(OnFirmwareAndWait([] {
    Calc->SetView(&SystemViews.rows[ViewHomeSettings], false);
    Cdialog* page = modes::HomeSettingsDialog();
    ASSERT_NE(page, nullptr);
    page->ChangeChooseFieldValue(kHomeSettingsLanguageField, modes::LanguageReverseLookup(4));
  }));
  for (int waited = 0; waited < 5000 && !LanguageAction(4)->isChecked(); waited += 5) {
    QCoreApplication::processEvents();
    QThread::msleep(5);
  }
  EXPECT_TRUE(LanguageAction(4)->isChecked());
  EXPECT_EQ(window->menuBar()->actions().first()->text(), QStringLiteral("Rechner"));
  EXPECT_EQ(QSettings().value("Language").toInt(), 4);

  // Chosen in the menu while the page is open, the page shows it at its next drawing.
  LanguageAction(5)->trigger();
  for (int waited = 0; waited < 5000 && HomeSettingsLanguageItem() != modes::LanguageReverseLookup(5); waited += 5) {
    QCoreApplication::processEvents();
    QThread::msleep(5);
  }
  EXPECT_EQ(HomeSettingsLanguageItem(), modes::LanguageReverseLookup(5));

  LanguageAction(3)->trigger();
  // The page shows the language it finds when it opens.
  ASSERT_TRUE(OnFirmwareAndWait([] {
    Calc->SetView(&SystemViews.rows[ViewHome], false);
    Calc->SetView(&SystemViews.rows[ViewHomeSettings], false);
  }));
  EXPECT_EQ(HomeSettingsLanguageItem(), modes::LanguageReverseLookup(3));
  EXPECT_EQ(QSettings().value("Language").toInt(), 3);
  EXPECT_EQ(CalculatorLanguage(), 3);
  LanguageAction(1)->trigger();
}

TEST_F(Window, MaximizingEntersFullScreenOnceStartedAndRestoringLeavesIt) {
  window->show();
  window->showMaximized();  // before the window counts as started: nothing
  EXPECT_FALSE(window->FullScreen());
  window->showNormal();
  window->SetStarted();
  window->showMaximized();
  EXPECT_TRUE(window->FullScreen());
  EXPECT_TRUE(window->Emulator()->FullScreen());
  EXPECT_FALSE(window->HideTitlebarAction()->isEnabled());
  window->showNormal();
  EXPECT_FALSE(window->FullScreen());
  EXPECT_FALSE(window->Emulator()->FullScreen());
  EXPECT_TRUE(window->HideTitlebarAction()->isEnabled());
  EXPECT_EQ(window->Emulator()->size(), window->Emulator()->Skin()->pictureSize);
}

// However the window comes back from maximized (here by way of minimized), it shows the skin.
TEST_F(Window, AnyWayBackFromMaximizedEndsInTheWindowLayout) {
  window->show();
  window->SetStarted();
  window->showMaximized();
  ASSERT_TRUE(window->FullScreen());
  window->setWindowState(Qt::WindowMaximized | Qt::WindowMinimized);
  EXPECT_TRUE(window->FullScreen());
  window->setWindowState(Qt::WindowNoState);
  EXPECT_FALSE(window->FullScreen());
  EXPECT_FALSE(window->Emulator()->FullScreen());
  EXPECT_EQ(window->Emulator()->size(), window->Emulator()->Skin()->pictureSize);
}

// The full-screen layout lies within the window's central area, whatever the menu bar takes.
TEST_F(Window, TheFullScreenLayoutStaysInsideTheWindow) {
  window->show();
  window->SetStarted();
  window->showMaximized();
  QCoreApplication::processEvents();
  const QRect area = window->centralWidget()->rect();
  QtEmulatorWidget* emulator = window->Emulator();
  EXPECT_EQ(emulator->geometry(), area);
  EXPECT_TRUE(QRect(QPoint(0, 0), emulator->size()).contains(emulator->Screen().geometry()));
  // The keyboard part (here the whole picture) ends at the right edge.
  EXPECT_EQ(emulator->PictureOffset().x() + emulator->Skin()->pictureSize.width(), area.width());
}

TEST_F(Window, AnEnlargedWindowCentresTheSkin) {
  window->show();
  window->resize(window->size() + QSize(200, 100));
  QCoreApplication::processEvents();
  const QRect area = window->centralWidget()->rect();
  const QSize picture = window->Emulator()->Skin()->pictureSize;
  EXPECT_EQ(window->Emulator()->geometry(),
            QRect(QPoint((area.width() - picture.width()) / 2, (area.height() - picture.height()) / 2), picture));
}

TEST_F(Window, TheTitleBarToggleStoresWhetherTheBarIsHidden) {
  EXPECT_FALSE(settings.hideTitlebar);
  window->HideTitlebarAction()->trigger();
  EXPECT_TRUE(settings.hideTitlebar);
  EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(window->HideTitlebarAction()->isChecked());
  window->HideTitlebarAction()->trigger();
  EXPECT_FALSE(settings.hideTitlebar);
  EXPECT_FALSE(window->windowFlags() & Qt::FramelessWindowHint);
  window->Shutdown();
  EXPECT_FALSE(QSettings().value("HideTitlebar").toBool());
}

// A quit right after start-up, before the firmware's loop first waited, still saves and stops at
// once (the stop's wake-up was cleared with the queue at the loop's start).
TEST_F(Window, AQuitRightAfterStartUpSavesAndStops) {
  QFile::remove(QString::fromStdString(folder.Path("calc.zqsettings")));
  window->Shutdown();
  EXPECT_TRUE(QFile::exists(QString::fromStdString(folder.Path("calc.zqsettings"))));
  EXPECT_EQ(Calc, nullptr);
}

TEST_F(Window, ASkinThatCannotBeInstalledLeavesThePreviousOne) {
  const QString before = settings.skin;
  ASSERT_FALSE(window->SkinsGroup()->actions().isEmpty());
  QAction missing(QStringLiteral("gone"));
  missing.setData(QStringLiteral("gone.keldaskin"));
  window->onSkinChange(&missing);
  EXPECT_EQ(settings.skin, before);
  EXPECT_FALSE(window->ShutDown());
  EXPECT_NE(window->Emulator()->Skin(), nullptr);
}

TEST_F(Window, GeometryAndStateComeBackAtTheNextStartButAreNotStoredFromFullScreen) {
  window->show();
  window->move(60, 70);
  QCoreApplication::processEvents();
  const QRect place = window->geometry();
  window->Shutdown();
  const QByteArray geometry = QSettings().value("mainWindowGeometry").toByteArray();
  EXPECT_FALSE(geometry.isEmpty());
  EXPECT_FALSE(QSettings().value("mainWindowState").toByteArray().isEmpty());
  window.reset();

  TShellSettings stored = ShellLoadSettings();
  ZQKeldaApp again(stored);
  again.init();
  EXPECT_EQ(again.geometry(), place);
  again.show();
  again.SetStarted();
  again.showMaximized();
  ASSERT_TRUE(again.FullScreen());
  again.Shutdown();
  EXPECT_EQ(QSettings().value("mainWindowGeometry").toByteArray(), geometry);
}

}  // namespace
