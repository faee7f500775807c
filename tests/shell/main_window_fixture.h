// The main window on the generated skin, the firmware running in a temporary calculator folder.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

#include "shell/firmware_calls.h"
#include "shell/main_window.h"
#include "tests/shell/shell_test_util.h"
#include "tests/support/harness_calc.h"

// Runs job on the firmware thread and waits, handling the window's events, until it ran; false
// when the firmware did not run it within 30 seconds.
inline bool OnFirmwareAndWait(const std::function<void()>& job) {
  auto ran = std::make_shared<std::atomic<bool>>(false);
  for (int waited = 0; waited < 30000; waited += 10) {
    if (ShellOnFirmware([job, ran] {
          job();
          ran->store(true);
        }))
      break;
    QThread::msleep(10);
  }
  for (int waited = 0; !ran->load() && waited < 30000; waited += 5) {
    QCoreApplication::processEvents();
    QThread::msleep(5);
  }
  QCoreApplication::processEvents();
  return ran->load();
}

class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    UseBuiltResources();
    window = std::make_unique<ZQKeldaApp>(settings);
    window->init();
  }
  void TearDown() override { window.reset(); }

  // Waits until the calculator has started and loaded its own settings, its language among them.
  void WaitForTheCalculator() {
    ASSERT_TRUE(OnFirmwareAndWait([] {}));
  }

  QAction* LanguageAction(TLanguageId id) {
    for (QAction* action : window->LanguageGroup()->actions())
      if (action->data().toInt() == id) return action;
    return nullptr;
  }

  CCalcFolder folder;
  TShellSettings settings;
  std::unique_ptr<ZQKeldaApp> window;
};
