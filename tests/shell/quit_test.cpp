#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <QFile>
#include <QThread>

#include "calc/core/calc.h"
#include "calc/core/state_files.h"
#include "decimal/realtext.h"
#include "runtime/platform_bits.h"
#include "shell/firmware_input.h"
#include "ui/events/key_codes.h"
#include "shell/emulator.h"
#include "shell/firmware_calls.h"
#include "tests/shell/shell_test_util.h"
#include "tests/support/harness_calc.h"

namespace {

// Starts the firmware behind a widget of a bare skin and waits for its first pass.
void Start(QtEmulatorWidget& widget) {
  widget.setSkin(std::make_unique<QtSkin>(QByteArray("<skin><matrix width='320' height='240'/></skin>")));
  widget.start();
  for (int waited = 0; (ShellCalc() == nullptr || ShellCalc()->passes.load() == 0) && waited < 10000; waited += 10)
    QThread::msleep(10);
}

TEST(Quit, StoppingTheEmulatorSavesTheStateAndEndsBothThreads) {
  EnsureApplication();
  CCalcFolder folder;
  {
    QtEmulatorWidget widget;
    Start(widget);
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

// A quit while a program runs interrupts it as the ON key would, then the state is saved whole:
// the interrupted entry is in the history.
TEST(Quit, AQuitWhileAProgramRunsInterruptsItAndSavesTheHistory) {
  EnsureApplication();
  CCalcFolder folder;
  PermanentBitWrite(0);
  {
    QtEmulatorWidget widget;
    Start(widget);
    ASSERT_NE(ShellCalc(), nullptr);
    ShellPostText(QStringLiteral("FOR N FROM 1 TO 300000000 DO END"), false);
    ShellPostKey(K_Enter);
    QThread::msleep(300);
    EXPECT_TRUE(widget.Stop(5000)) << "the program was not interrupted";
  }
  CCalc loaded;
  ASSERT_TRUE(LoadCalcData(loaded));
  ASSERT_GE(loaded.calcData.stackSize, 1);
  CCalcPrintData print(true);
  wchar_t* entry = loaded.stacko[loaded.calcData.stackSize - 1]->print(&print);
  EXPECT_NE(std::wstring(entry).find(L"300000000"), std::wstring::npos);
  std::free(entry);
}

}  // namespace
