// The calculator's wiring: the rows it walks are the ones the architecture document lists, every
// published record is filled while the calculator runs and given back byte for byte when it goes
// (a planted row that fills a record and never empties it is found), and the calls that go up
// through them reach the calculator.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "kit/core/app_core.h"
#include "builtins/backups.h"
#include "builtins/builtins_hooks.h"
#include "builtins/cascmd.h"
#include "builtins/data_editors.h"
#include "builtins/graphics.h"
#include "builtins/matrix.h"
#include "builtins/program_io.h"
#include "builtins/random.h"
#include "builtins/stored_objects.h"
#include "calc/core/calc.h"
#include "calc/core/view_host.h"
#include "calc/core/views.h"
#include "calc/core/wiring.h"
#include "cas/debugger.h"
#include "cas/name_hooks.h"
#include "cas/modes.h"
#include "cas/terminal.h"
#include "eqw/hooks.h"
#include "home/home_hooks.h"
#include "link/link_state.h"
#include "kit/menus/menu_host.h"
#include "objects/core/vardef.h"
#include "objects/eval/calc_state.h"
#include "objects/eval/eval.h"
#include "objects/eval/eval_hooks.h"
#include "objects/eval/names_host.h"
#include "objects/eval/numserv.h"
#include "objects/language/progfile.h"
#include "kit/plot/plot_state.h"
#include "runtime/calc_services.h"
#include "runtime/limitedwsprintf.h"
#include "tests/support/harness_calc.h"
#include "tests/support/source_path.h"
#include "widgets/cmdline/command_line.h"
#include "widgets/cmdline/terminal.h"
#include "ui/events/key_codes.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/menu.h"
#include "ui/windows/window_hooks.h"
#include "widgets/dialog/dialog.h"

namespace {

// A published record as bytes: its name, where it lies and its size.
struct TRecordBytes {
  const char *name;
  const void *at;
  size_t size;
};
#define ZQ_RECORD(record) \
  TRecordBytes { #record, &(record), sizeof(record) }

// Every record the calculator (its wiring and its constructor) fills, and the one the engine's
// name recognition publishes and nothing fills.
const TRecordBytes PublishedRecords[] = {
    ZQ_RECORD(Calc),
    ZQ_RECORD(ViewHost),
    ZQ_RECORD(CalcState),
    ZQ_RECORD(CalcServices),
    ZQ_RECORD(WindowHooks.menuBar),
    ZQ_RECORD(CalcElements.commandLine),
    ZQ_RECORD(CalcElements.terminal),
    ZQ_RECORD(RealPrinter),
    ZQ_RECORD(NameHost),
    ZQ_RECORD(EvalHooks.nameRows),
    ZQ_RECORD(EvalHooks.programName),
    ZQ_RECORD(EvalHooks.debug),
    ZQ_RECORD(DialogHooks.appData),
    ZQ_RECORD(WindowHooks.calc),
    ZQ_RECORD(WindowHooks.settings),
    ZQ_RECORD(EqwHooks.objects),
    ZQ_RECORD(EvalHooks.language.newVariableQuestion),
    ZQ_RECORD(EvalHooks.numserv),
    ZQ_RECORD(DialogHooks.calc),
    ZQ_RECORD(EqwHooks.calc),
    ZQ_RECORD(AppCore),
    ZQ_RECORD(WindowHooks.menuTheme),
    ZQ_RECORD(HomeHooks),
    ZQ_RECORD(CasTerminal),
    ZQ_RECORD(CasModeHost),
    ZQ_RECORD(EvalHooks.language.casSectionParser),
    ZQ_RECORD(CasDebugHost),
    ZQ_RECORD(EvalHooks.casNameBinder),
    ZQ_RECORD(MatrixCas),
    ZQ_RECORD(CasCommands),
    ZQ_RECORD(BuiltinsHooks.graphics),
    ZQ_RECORD(BuiltinsHooks.programIO),
    ZQ_RECORD(DataEditors),
    ZQ_RECORD(BuiltinsHooks.storedObjects),
    ZQ_RECORD(BuiltinsHooks.storedNameInvalid),
    ZQ_RECORD(MenuHost),
    ZQ_RECORD(BuiltinsHooks.backup),
    ZQ_RECORD(Link),
    ZQ_RECORD(SystemViews),
    ZQ_RECORD(PlotState),
    ZQ_RECORD(CasNameHooks.geometryVar),
    ZQ_RECORD(CasNameHooks.knownName),
};

using TBytes = std::vector<std::vector<unsigned char>>;

TBytes Snapshot(const TRecordBytes *records, long count) {
  TBytes bytes;
  for (long i = 0; i < count; ++i) {
    const auto *at = static_cast<const unsigned char *>(records[i].at);
    bytes.emplace_back(at, at + records[i].size);
  }
  return bytes;
}

// The names of the records whose bytes are (same) or are not (!same) the ones of before.
std::set<std::string> Compare(const TRecordBytes *records, long count, const TBytes &before, bool same) {
  const TBytes now = Snapshot(records, count);
  std::set<std::string> names;
  for (long i = 0; i < count; ++i)
    if ((now[size_t(i)] == before[size_t(i)]) == same) names.insert(records[i].name);
  return names;
}

// The records that life leaves other than it found them.
std::set<std::string> LeftBehind(const TRecordBytes *records, long count, const std::function<void()> &life) {
  const TBytes before = Snapshot(records, count);
  life();
  return Compare(records, count, before, false);
}

template <size_t N>
std::set<std::string> LeftBehind(const TRecordBytes (&records)[N], const std::function<void()> &life) {
  return LeftBehind(records, long(N), life);
}

// The first column's names of a table under the document's section heading.
std::set<std::string> DocumentedNames(const std::string &section) {
  std::ifstream doc(SourcePath("docs/architecture.md"));
  std::set<std::string> names;
  const std::regex row("^\\| `([^`]+)` \\|");
  bool inSection = false;
  for (std::string line; std::getline(doc, line);) {
    if (line.rfind("## ", 0) == 0) inSection = line == section;
    std::smatch m;
    if (inSection && std::regex_search(line, m, row)) names.insert(m[1]);
  }
  return names;
}

std::set<std::string> RowNames() {
  std::set<std::string> names;
  for (long i = 0; i < CCalcWiring::TableSize; ++i) names.insert(CCalcWiring::Table[i].name);
  return names;
}

TEST(Wiring, TheDocumentListsExactlyTheRowsTheWiringWalks) {
  const std::set<std::string> documented = DocumentedNames("## The calculator's wiring");
  ASSERT_FALSE(documented.empty());
  EXPECT_EQ(documented, RowNames());
  EXPECT_EQ(long(RowNames().size()), CCalcWiring::TableSize) << "a row is named twice";
}

TEST(Wiring, EveryRecordIsFilledWhileTheCalculatorRunsAndGivenBackAfterIt) {
  for (int round = 0; round < 2; ++round) {
    const TBytes before = Snapshot(PublishedRecords, long(std::size(PublishedRecords)));
    std::set<std::string> untouched;
    bool published = false;
    const std::set<std::string> left = LeftBehind(PublishedRecords, [&] {
      CCalcFolder folder;
      CCalcHarness harness;
      harness.RunOnCalc([&](CCalc &calc) {
        untouched = Compare(PublishedRecords, long(std::size(PublishedRecords)), before, true);
        published = Calc == &calc && CalcElements.commandLine == calc.commandLine;
      });
    });
    EXPECT_EQ(untouched, std::set<std::string>{"CasNameHooks.knownName"}) << "round " << round;
    EXPECT_TRUE(published) << "round " << round;
    EXPECT_EQ(left, std::set<std::string>{}) << "left behind by calculator " << round;
  }
}

TEST(Wiring, ACalculatorBuiltWhileAnotherLivesKeepsItsRecords) {
  const TBytes before = Snapshot(PublishedRecords, long(std::size(PublishedRecords)));
  const std::set<std::string> left = LeftBehind(PublishedRecords, [&] {
    auto first = std::make_unique<CCalc>();
    auto second = std::make_unique<CCalc>();
    first.reset();
    EXPECT_EQ(Calc, second.get());
    EXPECT_EQ(Compare(PublishedRecords, long(std::size(PublishedRecords)), before, true),
              (std::set<std::string>{"WindowHooks.menuBar", "CalcElements.commandLine", "CalcElements.terminal",
                                     "CasNameHooks.knownName"}))
        << "no desktop";
    second.reset();
  });
  EXPECT_EQ(left, std::set<std::string>{});
}

// The check at work on a fixture of its own: a table of two rows over two records, the second
// planted to fill its record and never empty it.
struct TFakeRecord {
  void (*call)();
  long word;
};
TFakeRecord EmptiedRecord, PlantedRecord;

const CCalcWiring::TRow PlantedRows[] = {
    {"EmptiedRecord",
     [](CCalc &) {
       EmptiedRecord = {[] {}, 1};
     },
     [](CCalc &) { EmptiedRecord = {}; }},
    {"PlantedRecord",
     [](CCalc &) {
       PlantedRecord = {[] {}, 2};
     },
     nullptr},
};
const TRecordBytes PlantedRecords[] = {ZQ_RECORD(EmptiedRecord), ZQ_RECORD(PlantedRecord)};

TEST(Wiring, APlantedRowThatNeverEmptiesItsRecordIsFound) {
  CCalc calc;
  const std::set<std::string> left = LeftBehind(PlantedRecords, [&] {
    CCalcWiring::Install(PlantedRows, long(std::size(PlantedRows)), calc);
    EXPECT_EQ(EmptiedRecord.word, 1);
    CCalcWiring::Clear(PlantedRows, long(std::size(PlantedRows)), calc);
  });
  EXPECT_EQ(left, std::set<std::string>{"PlantedRecord"});
  PlantedRecord = {};
}

TEST(Wiring, TheHelpKeyOnTheCommandLineAsksForTheCommandUnderTheCursor) {
  struct THelpAsked {
    THelpID id = 0;
    long start = 0, length = 0;
  };
  static THelpAsked asked;
  asked = {};
  CCalcFolder folder;
  CCalcHarness harness;
  // The help viewer is not built: a fake stands in for it.
  harness.RunOnCalc([](CCalc &) {
    WindowHooks.calc.help = [](THelpID id, long start, long length) { asked = {id, start, length}; };
  });
  ASSERT_TRUE(harness.PostKey(K_Sin));
  harness.WaitIdle();
  ASSERT_EQ(harness.KeyTargetText(), L"SIN()");
  ASSERT_TRUE(harness.PostKey(K_Help));
  harness.WaitIdle();
  harness.RunOnCalc([](CCalc &) { WindowHooks.calc.help = nullptr; });
  EXPECT_EQ(asked.id, THelpID(0x4C8)) << "the help item of SIN";
  EXPECT_EQ(asked.start, -4);
  EXPECT_EQ(asked.length, 5);
  EXPECT_EQ(harness.KeyTargetText(), L"SIN()");
}

}  // namespace
