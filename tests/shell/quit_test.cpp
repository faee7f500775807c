#include <gtest/gtest.h>

#include <QFile>
#include <QThread>

#include "calc/calc.h"
#include "shell/emulator.h"
#include "shell/firmware_calls.h"
#include "tests/shell/shell_test_util.h"
#include "tests/support/harness_calc.h"

namespace {

TEST(Quit, StoppingTheEmulatorSavesTheStateAndEndsBothThreads) {
  EnsureApplication();
  CCalcFolder folder;
  {
    QtEmulatorWidget widget;
    widget.setSkin(std::make_unique<QtSkin>(QByteArray("<skin><matrix width='320' height='240'/></skin>")));
    widget.start();
    for (int waited = 0; (ShellCalc() == nullptr || ShellCalc()->passes.load() == 0) && waited < 10000; waited += 10)
      QThread::msleep(10);
    ASSERT_NE(ShellCalc(), nullptr);
    // Start-up may have written the settings; the stop must write them again.
    QFile::remove(QString::fromStdString(folder.Path("calc.zqsettings")));
    EXPECT_TRUE(widget.Stop(5000));
    EXPECT_EQ(Calc, nullptr);
    // A second stop (another quit path) does nothing more.
    EXPECT_FALSE(widget.Stop(100));
  }
  EXPECT_TRUE(QFile::exists(QString::fromStdString(folder.Path("calc.zqsettings"))));
}

}  // namespace
