// The start-up scan of the store (17 base apps and 200 programs: app headers and program
// descriptions only) against loading every app's data block and every program's source.
// The firmware's headers come before Qt's, whose keyword macros (slots) would clash with them.
#include "kit/core/app.h"
#include "kit/core/program.h"
#include "runtime/shell_workfolder.h"
#include "tests/support/build_paths.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr int Programs = 200;

// A work folder with the base apps and the programs, for as long as the benchmark runs.
class TStore {
 public:
  TStore() {
    QDir::setSearchPaths(QStringLiteral("resource"), {QString::fromUtf8(buildpaths::kResourceBuildDir)});
    ShellWorkFolder().init(folder.path() + "/work", nullptr);
    ScanAppFolders([](CApp *app, void *) { delete app; }, nullptr);
    for (int i = 0; i < Programs; ++i) {
      std::wstring source;
      for (int f = 0; f < 8; ++f)
        source += L"EXPORT f" + std::to_wstring(f) + L"(x)\nBEGIN\n  LOCAL a := x*2;\n  RETURN a+" +
                  std::to_wstring(f) + L";\nEND;\n";
      source += L"EXPORT va, vb := 3;\n";
      wchar_t *text = static_cast<wchar_t *>(malloc(sizeof(wchar_t) * (source.size() + 1)));
      wcscpy(text, source.c_str());
      CProgram p((L"P" + std::to_wstring(i)).c_str(), true);
      p.SetSource(text, true, false);
    }
  }

 private:
  QTemporaryDir folder;
};

struct TFound {
  std::vector<CApp *> apps;
  std::vector<CProgram *> programs;
  ~TFound() {
    for (CApp *a : apps) delete a;
    for (CProgram *p : programs) delete p;
  }
};

void Scan(TFound &found, bool full) {
  ScanAppFolders([](CApp *app, void *f) { static_cast<TFound *>(f)->apps.push_back(app); }, &found);
  ScanPrograms([](CProgram *p, void *f) { static_cast<TFound *>(f)->programs.push_back(p); }, &found);
  if (!full) return;
  for (CApp *a : found.apps) a->load();
  for (CProgram *p : found.programs) p->load();
}

void Run(benchmark::State &state, bool full) {
  TStore store;
  size_t held = 0;
  for (auto _ : state) {
    const size_t before = mallinfo2().uordblks;
    TFound found;
    Scan(found, full);
    held = mallinfo2().uordblks - before;
    benchmark::DoNotOptimize(found.programs.data());
  }
  state.counters["bytes_held"] = double(held);
}

void BM_StartupScan(benchmark::State &state) { Run(state, false); }
BENCHMARK(BM_StartupScan)->Unit(benchmark::kMillisecond);

void BM_FullLoad(benchmark::State &state) { Run(state, true); }
BENCHMARK(BM_FullLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
