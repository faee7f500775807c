#include "tests/support/harness_calc.h"

#include "calc/core/calc.h"
#include "runtime/shell_workfolder.h"
#include "tests/support/retained_settings_file.h"
#include "ui/events/timers.h"

// Qt last: its keywords clash with names of the firmware headers.
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

namespace {

CShellWorkFolder SavedFolder;
CCalcHarness *Starting = nullptr;

// The first pass of the calculator's loop runs the due timers: the harness is ready then.
unsigned Ready(long, Cwindow *) {
  if (Starting != nullptr) Starting->MarkReadyFromLoop();
  Starting = nullptr;
  return 0;
}

}  // namespace

CCalcFolder::CCalcFolder(bool firstStart) : temp(new QTemporaryDir) {
  // Qt takes the first thread that asks for its thread data as its main thread. The test's thread
  // asks here, before the firmware thread's first file access: otherwise the test's thread would
  // be adopted as a foreign thread whose data is never freed, since it ends by exit.
  QThread::currentThread();
  SavedFolder = ShellWorkFolder();
  ShellWorkFolder().init(temp->path() + "/work", nullptr);
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, temp->path() + "/settings");
  if (firstStart) return;
  QDir().mkpath(QString::fromStdString(Path("")));
  WriteSetUpRetainedSettings();
}

CCalcFolder::~CCalcFolder() { ShellWorkFolder() = SavedFolder; }

std::string CCalcFolder::Path(const std::string &name) const {
  return (temp->path() + "/work/Calculators/Kelda/").toStdString() + name;
}

CCalcHarness::CCalcHarness(std::function<void(CCalc &)> prepare, bool firstStart)
    : CFirmwareHarness(
          true,
          [this, prepare, firstStart] {
            calc = new CCalc;
            calc->clock = CFirmwareHarness::Now;
            if (!firstStart) calc->services.setupWizard = nullptr;
            if (prepare) prepare(*calc);
            Starting = this;
            Timerss->GetTimer(1, Ready, nullptr);
            calc->run();
            delete calc;
            calc = nullptr;
          },
          [this] {
            if (calc != nullptr) calc->stopFlag = true;
          }) {}

CCalcHarness::~CCalcHarness() = default;

void CCalcHarness::RunOnCalc(const std::function<void(CCalc &)> &job) {
  RunOnFirmware([this, &job] { job(*calc); });
}

void CCalcHarness::MarkReadyFromLoop() { MarkReady(); }
