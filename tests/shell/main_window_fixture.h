// The main window on the generated skin, the firmware running in a temporary calculator folder.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <memory>

#include "shell/main_window.h"
#include "tests/shell/shell_test_util.h"
#include "tests/support/harness_calc.h"

class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    UseBuiltResources();
    window = std::make_unique<ZQKeldaApp>(settings);
    window->init();
  }
  void TearDown() override { window.reset(); }

  QAction* LanguageAction(TLanguageId id) {
    for (QAction* action : window->LanguageGroup()->actions())
      if (action->data().toInt() == id) return action;
    return nullptr;
  }

  CCalcFolder folder;
  TShellSettings settings;
  std::unique_ptr<ZQKeldaApp> window;
};
