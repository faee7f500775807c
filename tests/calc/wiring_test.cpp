// The calculator's wiring: the fields it fills are the ones the architecture document lists, all
// of them are filled once the calculator runs, none is left behind when it goes, and the calls
// that go up through them reach the calculator.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "calc/core/calc.h"
#include "calc/core/wiring.h"
#include "tests/support/harness_calc.h"
#include "tests/support/source_path.h"
#include "ui/cmdline/command_line.h"
#include "ui/events/key_codes.h"
#include "ui/windows/calc_hooks.h"

namespace {

// The field names of the document's table of what the calculator's wiring fills.
std::set<std::string> DocumentedFields() {
  std::ifstream doc(SourcePath("docs/architecture.md"));
  std::set<std::string> names;
  const std::regex row("^\\| `([^`]+)` \\|");
  bool inSection = false;
  for (std::string line; std::getline(doc, line);) {
    if (line.rfind("## ", 0) == 0) inSection = line == "## The calculator's wiring";
    std::smatch m;
    if (inSection && std::regex_search(line, m, row)) names.insert(m[1]);
  }
  return names;
}

std::set<std::string> WiredFields() {
  std::set<std::string> names;
  for (long i = 0; i < CCalcWiring::FieldCount; ++i) names.insert(CCalcWiring::Fields[i].name);
  return names;
}

std::set<std::string> FieldsFilled(bool filled) {
  std::set<std::string> names;
  for (long i = 0; i < CCalcWiring::FieldCount; ++i)
    if (CCalcWiring::Fields[i].filled() == filled) names.insert(CCalcWiring::Fields[i].name);
  return names;
}

TEST(Wiring, TheDocumentListsExactlyTheFieldsTheWiringFills) {
  const std::set<std::string> documented = DocumentedFields();
  ASSERT_FALSE(documented.empty());
  EXPECT_EQ(documented, WiredFields());
  EXPECT_EQ(long(WiredFields().size()), CCalcWiring::FieldCount) << "a field is named twice";
}

TEST(Wiring, EveryFieldIsFilledWhileTheCalculatorRunsAndNoneAfterIt) {
  for (int round = 0; round < 2; ++round) {
    {
      CCalcFolder folder;
      CCalcHarness harness;
      std::set<std::string> empty;
      bool published = false;
      harness.RunOnCalc([&](CCalc &calc) {
        empty = FieldsFilled(false);
        published = Calc == &calc && CalcCommandLine == calc.commandLine;
      });
      EXPECT_EQ(empty, std::set<std::string>{}) << "round " << round;
      EXPECT_TRUE(published) << "round " << round;
    }
    EXPECT_EQ(FieldsFilled(true), std::set<std::string>{}) << "left behind by calculator " << round;
  }
}

TEST(Wiring, ACalculatorBuiltWhileAnotherLivesKeepsItsRecords) {
  auto first = std::make_unique<CCalc>();
  auto second = std::make_unique<CCalc>();
  first.reset();
  EXPECT_EQ(Calc, second.get());
  EXPECT_EQ(FieldsFilled(false), (std::set<std::string>{"MenuBar", "CalcCommandLine", "CalcTerminal"})) << "no desktop";
  second.reset();
  EXPECT_EQ(FieldsFilled(true), std::set<std::string>{});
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
    CalcHooks.help = [](THelpID id, long start, long length) { asked = {id, start, length}; };
  });
  ASSERT_TRUE(harness.PostKey(K_Sin));
  harness.WaitIdle();
  ASSERT_EQ(harness.KeyTargetText(), L"SIN()");
  ASSERT_TRUE(harness.PostKey(K_Help));
  harness.WaitIdle();
  harness.RunOnCalc([](CCalc &) { CalcHooks.help = nullptr; });
  EXPECT_EQ(asked.id, THelpID(0x4C8)) << "the help item of SIN";
  EXPECT_EQ(asked.start, -4);
  EXPECT_EQ(asked.length, 5);
  EXPECT_EQ(harness.KeyTargetText(), L"SIN()");
}

}  // namespace
