// The calculator's state files with full Home histories (saving and loading "calc.zqsettings", and
// the whole save that runs when the main loop goes idle after a change, which a key arriving
// meanwhile waits for), how often the idle main loop wakes when only the title-bar clock runs, and
// backups (writing a store of 20 MB, listing 100 backups).
// The firmware's headers come before Qt's, whose keyword macros (slots) would clash with them.
#include "calc/core/backup.h"
#include "calc/core/calc.h"
#include "calc/settings/home_settings.h"
#include "calc/views/memory/memory_view.h"
#include "calc/core/views.h"
#include "calc/core/exam_list.h"
#include "calc/core/state_files.h"
#include "kit/core/program.h"
#include "objects/core/object.h"
#include "objects/eval/eval.h"
#include "objects/language/eval_text.h"
#include "runtime/shell_workfolder.h"
#include "ui/events/message_queue.h"
#include "ui/events/timers.h"
#include "ui/windows/desktop.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace {

// A calculator with both histories full (reals and lists) and 50 Home variables, on a work folder
// of its own.
struct TFullCalc {
  QTemporaryDir folder;
  CCalc calc;

  TFullCalc() {
    ShellWorkFolder().init(folder.path() + "/work", nullptr);
    for (int i = 0; i < CalcHistorySize; ++i) {
      TZQObj *entry = EvalText(i % 2 ? L"{1.5,2,3,4,5,6}" : L"3.14159265359*7");
      calc.AddToStack(entry, {uint32_t(8 * i), 0}, false);
      calc.AddToStack(entry, {uint32_t(8 * i + 1), 0}, true);
    }
    for (int i = 0; i < 50; ++i) calc.AddVar((L"V" + std::to_wstring(i)).c_str(), EvalText(L"{1,2,3}"));
  }
};

void BM_SaveCalcData(benchmark::State &state) {
  TFullCalc full;
  for (auto _ : state) benchmark::DoNotOptimize(SaveCalcData(full.calc));
}
BENCHMARK(BM_SaveCalcData)->Unit(benchmark::kMillisecond);

// The idle save: every state file whose content may have changed, through the safe writes.
void BM_IdleSave(benchmark::State &state) {
  TFullCalc full;
  for (auto _ : state) benchmark::DoNotOptimize(SaveAllCalcData(full.calc));
}
BENCHMARK(BM_IdleSave)->Unit(benchmark::kMillisecond);

void BM_LoadCalcData(benchmark::State &state) {
  TFullCalc full;
  SaveCalcData(full.calc);
  for (auto _ : state) benchmark::DoNotOptimize(LoadCalcData(full.calc));
}
BENCHMARK(BM_LoadCalcData)->Unit(benchmark::kMillisecond);

// Passes of the main loop per second while nothing happens but the clock tick.
void BM_IdleLoopWakeUps(benchmark::State &state) {
  for (auto _ : state) {
    long passes = 0;
    std::thread firmware([&] {
      CTimers timers;
      Timerss = &timers;
      auto *desktop = new CDesktop(320, 240);
      CMessageQueue queue;
      MessageQueue = &queue;
      {
        CCalc calc;
        calc.nextClockTick = calc.clock() + 1000;
        timers.GetTimer(
            2500,
            [](long, Cwindow *) -> unsigned {
              Calc->stopFlag = true;
              return 0;
            },
            nullptr);
        calc.ExecuteREPLoop(&calc.stopFlag, true);
        passes = calc.passes;
      }
      MessageQueue = nullptr;
      delete desktop;
      Timerss = nullptr;
    });
    firmware.join();
    state.counters["wakeups/s"] = double(passes) / 2.5;
  }
}
BENCHMARK(BM_IdleLoopWakeUps)->Iterations(1)->Unit(benchmark::kMillisecond);

// Opening Home Settings from Home and drawing the frame that shows its first page; a frame of the
// screen lasts 25 ms.
void BM_OpenHomeSettings(benchmark::State &state) {
  QTemporaryDir folder;
  ShellWorkFolder().init(folder.path() + "/work", nullptr);
  std::thread firmware([&] {
    CTimers timers;
    Timerss = &timers;
    auto *desktop = new CDesktop(320, 240);
    CMessageQueue queue;
    MessageQueue = &queue;
    {
      CCalc calc;
      calc.SetView(&SystemViews.rows[ViewHome], false);
      desktop->DoDraw();
      for (auto _ : state) {
        calc.SetView(&SystemViews.rows[ViewHomeSettings], false);
        desktop->DoDraw();
        state.PauseTiming();
        if (modes::HomeSettingsDialog() == nullptr) state.SkipWithError("Home Settings did not open");
        calc.SetView(&SystemViews.rows[ViewHome], false);
        desktop->DoDraw();
        state.ResumeTiming();
      }
    }
    MessageQueue = nullptr;
    delete desktop;
    Timerss = nullptr;
  });
  firmware.join();
}
BENCHMARK(BM_OpenHomeSettings)->Unit(benchmark::kMillisecond);

}  // namespace

// A store of 200 files of 100 KB each (20 MB) that compress as little as real data does, written
// into one backup.
void BM_Backup200Files(benchmark::State &state) {
  TFullCalc full;
  const QString store = ShellWorkFolder().objectFolder();
  QDir().mkpath(store);
  uint32_t x = 1;
  QByteArray bytes(100 * 1024, 0);
  for (int f = 0; f < 200; ++f) {
    for (char &c : bytes) c = char((x = x * 1103515245u + 12345u) >> 24);
    QFile file(store + QString("/f%1.zqvar").arg(f));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
  }
  for (auto _ : state)
    if (!Backup(L"bench", false)) state.SkipWithError("the backup failed");
}
BENCHMARK(BM_Backup200Files)->Unit(benchmark::kMillisecond);

// The list of 100 backups.
void BM_ListBackups100(benchmark::State &state) {
  TFullCalc full;
  QDir().mkpath(ShellWorkFolder().backupsFolder);
  for (int b = 0; b < 100; ++b) {
    QFile file(ShellWorkFolder().backupsFolder + QString("/backup %1.zip").arg(b));
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray(2048, 'z'));
  }
  for (auto _ : state) {
    TZQObj *list = ListBackups(true);
    benchmark::DoNotOptimize(list);
    list->Delete();
  }
}
BENCHMARK(BM_ListBackups100)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}

namespace {

// The once-a-second LED step of a running exam whose configuration shows its blink pattern.
void BM_SetLedsWithPattern(benchmark::State &state) {
  QTemporaryDir folder;
  ShellWorkFolder().init(folder.path() + "/work", nullptr);
  CCalc calc;
  calc.exam.config = CTestMode(L"Bench");
  calc.exam.config.duration = 0;
  calc.exam.config.SetLedMode(3);
  calc.exam.config.config.Set(7, true);
  calc.exam.active = 1;
  calc.exam.endTime = 0;
  calc.PublishExamState();
  for (auto _ : state) calc.set_LEDs();
  calc.exam.active = 0;
  calc.PublishExamState();
}
BENCHMARK(BM_SetLedsWithPattern)->Unit(benchmark::kMicrosecond);

// Loading the exam list from a store of 50 configuration files.
void BM_LoadFiftyExamConfigurations(benchmark::State &state) {
  QTemporaryDir folder;
  ShellWorkFolder().init(folder.path() + "/work", nullptr);
  CCalc calc;
  QDir().mkpath(folder.path() + "/work/Calculators/Kelda");
  for (int i = 0; i < 50; ++i) {
    const std::wstring name = L"Exam " + std::to_wstring(i);
    CTestMode record(name.c_str());
    record.config.Set(i + 100, true);
    record.set_Checksum();
    SaveExamConfiguration(record);
  }
  CExamList list;
  for (auto _ : state) {
    list.Load();
    if (list.count() != 51) state.SkipWithError("not every configuration was listed");
  }
}
BENCHMARK(BM_LoadFiftyExamConfigurations)->Unit(benchmark::kMillisecond);

// The memory manager's figures of a calculator with 1,000 programs and 1,000 notes: the lists it
// builds when it opens and the size of every kind, as its rows show them.
void BM_MemoryManagerSizes(benchmark::State &state) {
  QTemporaryDir folder;
  ShellWorkFolder().init(folder.path() + "/work", nullptr);
  CCalc calc;
  for (int i = 0; i < 1000; ++i) {
    const std::wstring name = L"P" + std::to_wstring(i);
    calc.AddProgram(new CProgram(name.c_str(), true));
    const long note = calc.AddNote((L"N" + std::to_wstring(i)).c_str());
    calc.notes[note].fileSize = 2 * i + 2;
  }
  for (auto _ : state) {
    MemoryView::TLists *lists = MemoryView::BuildLists();
    uint64_t total = 0;
    for (long kind = 0; kind < MemoryKindCount; ++kind) total += MemoryView::KindBytes(*lists, kind);
    benchmark::DoNotOptimize(total);
    MemoryView::FreeLists(lists);
  }
}
BENCHMARK(BM_MemoryManagerSizes)->Unit(benchmark::kMillisecond);

// The same on the first opening: every program read back from its file, so that no size is known
// yet and each is taken from the store.
void BM_MemoryManagerSizesFirstOpening(benchmark::State &state) {
  QTemporaryDir folder;
  ShellWorkFolder().init(folder.path() + "/work", nullptr);
  CCalc calc;
  for (int i = 0; i < 1000; ++i) {
    delete new CProgram((L"P" + std::to_wstring(i)).c_str(), true);
    const long note = calc.AddNote((L"N" + std::to_wstring(i)).c_str());
    calc.notes[note].fileSize = 2 * i + 2;
  }
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 1000; ++i) calc.AddProgram(new CProgram((L"P" + std::to_wstring(i)).c_str(), false));
    state.ResumeTiming();
    MemoryView::TLists *lists = MemoryView::BuildLists();
    uint64_t total = 0;
    for (long kind = 0; kind < MemoryKindCount; ++kind) total += MemoryView::KindBytes(*lists, kind);
    if (total == 0) state.SkipWithError("no sizes");
    benchmark::DoNotOptimize(total);
    MemoryView::FreeLists(lists);
    state.PauseTiming();
    while (calc.services.programCount > 0) delete calc.services.programs[--calc.services.programCount];
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MemoryManagerSizesFirstOpening)->Unit(benchmark::kMillisecond);

}  // namespace
