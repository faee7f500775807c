// The CAS Home state across restarts: "cas.zqsettings" written when the calculator saves, read
// once when the state is first needed, its engine archives read only from the file the calculator
// sealed, and a damaged or foreign file leaving the state as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "calc/core/calc.h"
#include "calc/core/state_files.h"
#include "cas/answer.h"
#include "cas/caseval.h"
#include "cas/home_state.h"
#include "cas/variables.h"
#include "home/home_view.h"
#include "objects/persist/persist.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"

namespace {

using Bytes = std::vector<unsigned char>;

std::string Text(const TCasValue *value) {
  char *text = value != nullptr ? CasValueText(value) : nullptr;
  std::string s = text != nullptr ? text : "<null>";
  free(text);
  return s;
}

struct TSnapshot {
  std::vector<std::string> items;
  std::vector<TStackProperty> properties;
  long entryNumber = 0;
  std::string answer, a;

  bool operator==(const TSnapshot &o) const {
    if (properties.size() != o.properties.size()) return false;
    for (size_t i = 0; i < properties.size(); ++i)
      if (properties[i].tag != o.properties[i].tag || properties[i].pan != o.properties[i].pan) return false;
    return items == o.items && entryNumber == o.entryNumber && answer == o.answer && a == o.a;
  }
};

TSnapshot Snapshot() {
  TSnapshot s;
  for (long n = 0; n < CasHistoryCount(); ++n) {
    s.items.push_back(Text(CasHistoryValue(n)));
    s.properties.push_back(*CasHistoryProperty(n));
  }
  s.entryNumber = CasEntryNumber();
  s.answer = Text(CasAnswer());
  TCasValue a{};
  s.a = IsCasVar("a", &a) ? Text(&a) : "<none>";
  CasValueRelease(&a);
  return s;
}

Bytes ReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string &path, const Bytes &bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
}

uint32_t Word(const Bytes &b, size_t at) {
  uint32_t w = 0;
  memcpy(&w, b.data() + at, 4);
  return w;
}

// A calculator with three CAS entries, a panned item and the CAS variable a, saved.
TSnapshot SaveThreeEntries(CCalcFolder &) {
  TSnapshot saved;
  {
    CCalcHarness harness;
    harness.RunOnCalc([&](CCalc &) { PurgeAllCasVar(); });
    EXPECT_TRUE(harness.PostKey(K_Cas));
    for (const wchar_t *entry : {L"a:=5", L"1/3+1/6", L"x^2"}) {
      EXPECT_TRUE(harness.PostText(entry));
      EXPECT_TRUE(harness.PostKey(K_Enter));
    }
    harness.WaitIdle();
    harness.RunOnCalc([&](CCalc &calc) {
      CasHistoryProperty(2)->pan = 7;
      saved = Snapshot();
      EXPECT_TRUE(SaveAllCalcData(calc));
    });
  }
  // A fresh start of the engine: the variables come back from the file alone. The calculator has
  // stopped first, so that no save of its own (on going idle, on stopping) writes the purged state.
  PurgeAllCasVar();
  return saved;
}

TEST(CasState, ThreeEntriesSurviveARestartWithTheirTagsPansNumberAnswerAndVariables) {
  CCalcFolder folder;
  const TSnapshot saved = SaveThreeEntries(folder);
  ASSERT_EQ(saved.items.size(), 6u);
  EXPECT_EQ(saved.a, "5");
  CCalcHarness harness([](CCalc &) { PurgeAllCasVar(); });
  harness.RunOnCalc([&](CCalc &calc) {
    EXPECT_TRUE(Snapshot() == saved);
    EXPECT_EQ(CasHistoryProperty(2)->pan, 7u);
    EXPECT_EQ(calc.more.HomeScreenCas, 1) << "the calculator restarts in the CAS view";
    EXPECT_NE(dynamic_cast<HomeScreen::CHomeCAS *>(HomeScreen::HomeWindow()), nullptr);
    // A second load changes nothing.
    CasHistoryRemove(0);
    const TSnapshot changed = Snapshot();
    EXPECT_FALSE(CasStateLoad());
    EXPECT_TRUE(Snapshot() == changed);
    PurgeAllCasVar();
  });
}

// Entries of integrals and their results come back from the file: the entries as they were typed.
TEST(CasState, IntegralEntriesSurviveARestart) {
  CCalcFolder folder;
  std::vector<std::string> results;
  {
    CCalcHarness harness;
    harness.RunOnCalc([&](CCalc &) { PurgeAllCasVar(); });
    EXPECT_TRUE(harness.PostKey(K_Cas));
    for (const wchar_t *entry : {L"int(x^2,x)", L"int(1/(1+x^2),x,0,1)"}) {
      EXPECT_TRUE(harness.PostText(entry));
      EXPECT_TRUE(harness.PostKey(K_Enter));
    }
    harness.WaitIdle();
    harness.RunOnCalc([&](CCalc &calc) {
      const std::vector<std::string> items = Snapshot().items;
      ASSERT_EQ(items.size(), 4u);
      results = {items[0], items[2]};
      EXPECT_TRUE(SaveAllCalcData(calc));
    });
  }
  PurgeAllCasVar();
  CCalcHarness harness([](CCalc &) { PurgeAllCasVar(); });
  harness.RunOnCalc([&](CCalc &) {
    EXPECT_EQ(Snapshot().items,
              (std::vector<std::string>{results[0], "int(1/(1+x^2),x,0,1)", results[1], "int(x^2,x)"}));
    PurgeAllCasVar();
  });
  EXPECT_EQ(results, (std::vector<std::string>{"1/4*\u03C0", "1/3*x^3"}));
}

// The engine names the parameter of a function it makes " x", which it keeps between backquotes
// (a name with a space); its archive's reader made a name of that between another pair, so the
// entry came back as "(`` x``)->cos(`` x``)", with one more pair at every restart. An uncertain
// number came back as the list of its bounds.
TEST(CasState, TheEnginesNamesAndUncertainNumbersSurviveRestarts) {
  CCalcFolder folder;
  std::vector<std::string> items;
  {
    CCalcHarness harness;
    harness.RunOnCalc([&](CCalc &) { PurgeAllCasVar(); });
    EXPECT_TRUE(harness.PostKey(K_Cas));
    for (const wchar_t *entry : {L"sin'", L"1.5?"}) {
      EXPECT_TRUE(harness.PostText(entry));
      EXPECT_TRUE(harness.PostKey(K_Enter));
    }
    harness.WaitIdle();
    harness.RunOnCalc([&](CCalc &calc) {
      items = Snapshot().items;
      EXPECT_TRUE(SaveAllCalcData(calc));
    });
  }
  EXPECT_EQ(items, (std::vector<std::string>{"[1.39999999999998..1.60000000000000]",
                                             "[1.39999999999998..1.60000000000000]", "(` x`)->cos(` x`)", "('sin')'"}));
  for (int restart = 1; restart <= 2; ++restart) {
    PurgeAllCasVar();
    CCalcHarness harness([](CCalc &) { PurgeAllCasVar(); });
    harness.RunOnCalc([&](CCalc &calc) {
      EXPECT_EQ(Snapshot().items, items) << "restart " << restart;
      EXPECT_TRUE(SaveAllCalcData(calc));
    });
  }
  PurgeAllCasVar();
}

// Entries that name the answer: the engine's archive gave undef for the answer command, so the
// entry Ans*3 came back as undef*3, and evaluated again gave nothing of what was typed.
TEST(CasState, EntriesNamingTheAnswerSurviveRestarts) {
  CCalcFolder folder;
  std::vector<std::string> items;
  {
    CCalcHarness harness;
    harness.RunOnCalc([&](CCalc &) { PurgeAllCasVar(); });
    EXPECT_TRUE(harness.PostKey(K_Cas));
    for (const wchar_t *entry : {L"7/3", L"Ans*3", L"Ans+x", L"f(t):=t*Ans"}) {
      EXPECT_TRUE(harness.PostText(entry));
      EXPECT_TRUE(harness.PostKey(K_Enter));
    }
    harness.WaitIdle();
    harness.RunOnCalc([&](CCalc &calc) {
      items = Snapshot().items;
      EXPECT_TRUE(SaveAllCalcData(calc));
    });
  }
  ASSERT_EQ(items.size(), 8u);
  EXPECT_EQ(items[5], "Ans*3");
  EXPECT_EQ(items[3], "Ans+x");
  for (int restart = 1; restart <= 2; ++restart) {
    PurgeAllCasVar();
    CCalcHarness harness([](CCalc &) { PurgeAllCasVar(); });
    harness.RunOnCalc([&](CCalc &calc) {
      EXPECT_EQ(Snapshot().items, items) << "restart " << restart;
      EXPECT_TRUE(SaveAllCalcData(calc));
    });
  }
  PurgeAllCasVar();
}

TEST(CasState, TheFileHasTheRecordLayoutOfTheState) {
  CCalcFolder folder;
  SaveThreeEntries(folder);
  const Bytes file = ReadFile(folder.Path("cas.zqsettings"));
  ASSERT_GT(file.size(), 12u);
  EXPECT_EQ(Word(file, 0), 0xB28A617Cu);
  EXPECT_EQ(Word(file, 4), 0xFFFFFFFDu);
  EXPECT_EQ(Word(file, 8), 0u);
  // The five member records in order, each a length (data + 4) and its stored word.
  std::vector<uint32_t> words;
  for (size_t at = 12; at + 8 <= file.size(); at += 4 + Word(file, at)) words.push_back(Word(file, at + 4));
  EXPECT_EQ(words, (std::vector<uint32_t>{0x0040008E, 0x00BFFE8D, 0x00FFFE84, 0x013FFE84, 0x017FFE8D}));
  // The first level of the history: its two records, "g" and "sp".
  const size_t level = 12 + 8;
  EXPECT_EQ(Word(file, level + 4 + 4), 0x0040008Du);
  const size_t sp = level + 4 + 4 + Word(file, level + 4);
  EXPECT_EQ(Word(file, sp + 4), 0x00800081u);
}

// Each damaged form of a saved file leaves the state as it was before the load.
TEST(CasState, ADamagedFileLeavesTheStateAsItWas) {
  CCalcFolder folder;
  SaveThreeEntries(folder);
  const Bytes good = ReadFile(folder.Path("cas.zqsettings"));
  struct TDamage {
    const char *what;
    Bytes bytes;
  };
  std::vector<TDamage> damaged;
  damaged.push_back({"truncated in the history", Bytes(good.begin(), good.begin() + long(good.size() / 2))});
  damaged.push_back({"truncated header", Bytes(good.begin(), good.begin() + 7)});
  Bytes count = good;
  // genStackSize, the fourth record: its data follows the record's 8-byte head.
  size_t at = 12;
  for (int record = 0; record < 3; ++record) at += 4 + Word(count, at);
  const int32_t huge = 100000;
  memcpy(count.data() + at + 8, &huge, 4);
  damaged.push_back({"a history count beyond 128", count});
  Bytes magic = good;
  magic[0] ^= 0xFF;
  damaged.push_back({"another magic", magic});
  for (const TDamage &d : damaged) {
    SCOPED_TRACE(d.what);
    CCalcHarness harness;
    harness.RunOnCalc([&](CCalc &) {
      PurgeAllCasVar();
      TCasValue one{};
      ASSERT_TRUE(CasEvaluate("b:=1", &one));
      CasHistoryPush(&one, 8);
      CasValueRelease(&one);
      const TSnapshot before = Snapshot();
      CPersistenceMemoryStream stream(d.bytes.data(), long(d.bytes.size()));
      EXPECT_FALSE(CasStateLoadFrom(stream, true));
      EXPECT_TRUE(Snapshot() == before);
      PurgeAllCasVar();
    });
  }
}

TEST(CasState, AFileTheCalculatorDidNotWriteLoadsNoCasValues) {
  CCalcFolder folder;
  SaveThreeEntries(folder);
  // The same bytes dropped into the work folder after a save that left another seal: the file
  // is not the one the calculator wrote last.
  const Bytes received = ReadFile(folder.Path("cas.zqsettings"));
  {
    CCalcHarness harness;
    harness.RunOnCalc([](CCalc &calc) {
      PurgeAllCasVar();
      CasHistoryClear();
      EXPECT_TRUE(SaveAllCalcData(calc));
    });
  }
  WriteFile(folder.Path("cas.zqsettings"), received);
  CCalcHarness harness([](CCalc &) { PurgeAllCasVar(); });
  harness.RunOnCalc([](CCalc &) {
    EXPECT_EQ(CasHistoryCount(), 0);
    EXPECT_FALSE(IsCasVar("a", nullptr)) << "no CAS variable from a foreign file's archive";
  });
}

TEST(CasState, TheStateLoadsBeforeTheFirstCasUseWithoutACasView) {
  CCalcFolder folder;
  SaveThreeEntries(folder);
  CCalcHarness harness;
  harness.RunOnCalc([](CCalc &calc) {
    calc.SetHome();
    PurgeAllCasVar();
    CasStateForget();
    // The first evaluation reads the file; the names it binds while it loads start no second load.
    TCasValue v{};
    ASSERT_TRUE(CasEvaluate("a+1", &v));
    EXPECT_EQ(Text(&v), "6");
    CasValueRelease(&v);
    EXPECT_EQ(CasHistoryCount(), 6);
    EXPECT_FALSE(CasStateLoad());
    PurgeAllCasVar();
  });
}

// The memory manager's size of the CAS history: the file's while the state is not loaded, the
// values' archives once it is.
TEST(CasState, TheHistorysSizeIsTheFilesUntilTheStateLoads) {
  CCalcFolder folder;
  SaveThreeEntries(folder);
  const long fileSize = long(ReadFile(folder.Path("cas.zqsettings")).size());
  CCalcHarness harness;
  harness.RunOnCalc([&](CCalc &) {
    CasStateForget();
    EXPECT_EQ(CasHistoryBytes(), fileSize);
    CasStateLoad();
    long archives = 0;
    for (long n = 0; n < CasHistoryCount(); ++n) archives += long(CasArchiveCount(CasHistoryValue(n)));
    EXPECT_GT(archives, 0);
    EXPECT_EQ(CasHistoryBytes(), archives);
    PurgeAllCasVar();
  });
}

}  // namespace
