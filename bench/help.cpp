// The help search over every topic's title and text, each decoded from the language resource
// file as the search reaches it; a text that no topic holds makes it walk all of them.
#include <benchmark/benchmark.h>

#include "calc/views/help/help_viewer.h"
#include "runtime/resfile.h"
#include "tests/support/build_paths.h"

// After the firmware headers: the toolkit defines "slots" as a word of its own.
#include <QDir>

namespace {

void HelpSearchOverAllBodies(benchmark::State& state) {
  QDir::setSearchPaths(QStringLiteral("resource"), {QString::fromUtf8(buildpaths::kResourceBuildDir)});
  CResourceFile* file = CResourceFile::GetResourceFile(1, false);
  if (file == nullptr || file->LargestHelpId() == 0) {
    state.SkipWithError("no English resource file");
    return;
  }
  if (_help::SearchTopics(0, L"symbolic expressions", true) == 0) state.SkipWithError("the search finds nothing");
  for (auto _ : state) benchmark::DoNotOptimize(_help::SearchTopics(0, L"no topic says this", true));
  state.counters["topics"] = double(file->LargestHelpId());
}
BENCHMARK(HelpSearchOverAllBodies)->Unit(benchmark::kMillisecond);

}  // namespace
