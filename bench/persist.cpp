// Saving and loading a list of 10,000 reals as an object file of the file store.
#include "objects/persist/persist.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdlib>

#include "decimal/convert.h"
#include "objects/persist/image.h"
#include "objects/core/object.h"
#include "runtime/shell_workfolder.h"

namespace {

constexpr long Elements = 10000;

// A prepared work folder in a temporary folder, for as long as the benchmark runs.
class TTemporaryWorkFolder {
 public:
  TTemporaryWorkFolder() { ShellWorkFolder().init(folder.path() + "/work", nullptr); }

 private:
  QTemporaryDir folder;
};

// The list {0.5, 1.5, 2.5, ...}: reals that are not shared statics.
TZQObj *BigList() {
  TZQObj *list = TZQObj::NewList(Elements);
  for (long i = 0; i < Elements; ++i) {
    zqreal r;
    fDoubleToZQ(double(i) + 0.5, &r);
    list->List()->setVerify(i, TZQObj::NewReal(&r));
  }
  return list;
}

void BM_SaveListFile(benchmark::State &state) {
  TTemporaryWorkFolder work;
  TZQObj *list = BigList();
  for (auto _ : state) benchmark::DoNotOptimize(SaveToFile(list, OT_List, L"Big"));
  state.SetBytesProcessed(state.iterations() * SaveToMemSize(list));
  list->Delete();
}
BENCHMARK(BM_SaveListFile);

void BM_LoadListFile(benchmark::State &state) {
  TTemporaryWorkFolder work;
  TZQObj *list = BigList();
  SaveToFile(list, OT_List, L"Big");
  const long size = SaveToMemSize(list);
  list->Delete();
  for (auto _ : state) {
    void *buffer = nullptr;
    long remaining = GetStruct(OT_List, L"Big", &buffer, 0, nullptr, nullptr);
    const unsigned char *p = static_cast<unsigned char *>(buffer);
    TZQObj *back = NewFromMem2(remaining, p);
    benchmark::DoNotOptimize(back);
    back->Delete();
    free(buffer);
  }
  state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_LoadListFile);

}  // namespace
