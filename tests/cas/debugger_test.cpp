// The CAS program debugger through the real engine: a program run under its debugger stops at
// each instruction, shows its place in a fake terminal and waits for keys, which a script plays
// into the key-down mask from the debugger's own stop-flag checks (one check per poll), so the
// keys arrive in step with the debugger without any timing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cas/debugger.h"
#include "cas/terminal.h"
#include "runtime/calc_services.h"
#include "tests/support/cas_values.h"
#include "ui/events/key_codes.h"

namespace {

struct Screen {
  std::vector<std::wstring> lines;  // since the last clear
  std::vector<std::wstring> all;    // every line ever appended
  int clears = 0;
} screen;

const TCasTerminal fakeTerminal = {[](const wchar_t *line) {
                                     screen.lines.emplace_back(line);
                                     screen.all.emplace_back(line);
                                   },
                                   [] {
                                     ++screen.clears;
                                     screen.lines.clear();
                                   },
                                   [] {}};

// Physical keys pressed one after the other, each held for one poll; the stop flag once the keys
// are used up and stopAfter more polls have passed.
struct KeyScript {
  std::vector<long> keys;
  size_t next = 0;
  long down = -1;
  long polls = 0;
  long idle = 0;
  long stopAfter = 500;
} script;

bool ScriptedPoll() {
  ++script.polls;
  if (script.down >= 0) {
    CalcEvalState.keyDownMask.fetch_and(~(1ull << script.down));
    script.down = -1;
  } else if (script.next < script.keys.size()) {
    script.down = script.keys[script.next++];
    CalcEvalState.keyDownMask.fetch_or(1ull << script.down);
  } else if (++script.idle > script.stopAfter) {
    return true;
  }
  return false;
}

std::vector<long> erased;
const TCasDebugHost scriptedHost = {ScriptedPoll, [](long code) { erased.push_back(code); }};

class CasDebugger : public ::testing::Test {
 protected:
  void SetUp() override {
    screen = Screen();
    script = KeyScript();
    erased.clear();
    savedTerminal_ = CasTerminal;
    savedHost_ = CasDebugHost;
    CasTerminal = &fakeTerminal;
    CasDebugHost = &scriptedHost;
    CalcEvalState.keyDownMask.store(0);
    CasVal defined;
    ASSERT_TRUE(CasEvaluate("zqdbgf(x):=begin local a,b; a:=x+1; b:=a*2; a:=b+a; return a; end", defined.Out()));
  }
  void TearDown() override {
    CasTerminal = savedTerminal_;
    CasDebugHost = savedHost_;
    CalcEvalState.keyDownMask.store(0);
  }

  // Runs the text with the keys scripted: the engine's text of the result, or "error".
  static std::string Run(const char *text, std::vector<long> keys) {
    script.keys = std::move(keys);
    return CasResult(text);
  }

  static long Stops() {
    long n = 0;
    for (const std::wstring &l : screen.all) n += l.rfind(L"=== line ", 0) == 0;
    return n;
  }

 private:
  const TCasTerminal *savedTerminal_ = nullptr;
  const TCasDebugHost *savedHost_ = nullptr;
};

TEST_F(CasDebugger, StopShowsPlaceListingAndLocals) {
  EXPECT_EQ(Run("debug(zqdbgf(2))", {K_Down, K_Down, kShiftKey, K_Down}), "9");
  EXPECT_EQ(Stops(), 3);
  // The screen of the last stop, which the continuing program left alone.
  const std::vector<std::wstring> third = {
      L"=== line 3 in zqdbgf(2)",
      L"_2   a:=x+1",
      L">3   b:=a*2",
      L" 4   a:=b+a",
      L" 5   RETURN(a)",
      L"*** Down: Step, Right: StepOver, ?: help",
      L"local vars:",
      L"a := 3,   b := \"Uninitialized local variable b\",   x := 2,   ",
  };
  EXPECT_EQ(screen.lines, third);
  EXPECT_EQ(screen.clears, 3);
  EXPECT_EQ(erased, (std::vector<long>{K_Down, K_Down, K_Down})) << "each key's queued messages go";
}

TEST_F(CasDebugger, KeysStepContinueAndKill) {
  const struct {
    std::vector<long> keys;
    const char *result;
    long stops;
  } cases[] = {
      {{kShiftKey, K_Down}, "9", 1},
      {{kShiftKey, K_Right}, "9", 1},
      {{K_Down, K_Right, kShiftKey, K_Down}, "9", 3},
      {{K_Apps, kShiftKey, K_Down}, "9", 1},
      {{K_Esc}, "error", 1},
      {{K_Down, K_On}, "error", 2},
  };
  for (const auto &c : cases) {
    screen = Screen();
    script = KeyScript();
    EXPECT_EQ(Run("debug(zqdbgf(2))", c.keys), c.result) << c.keys.size();
    EXPECT_EQ(Stops(), c.stops) << c.keys.size();
  }
}

// Continuing runs to the next breakpoint, whose stop names the breakpoints.
TEST_F(CasDebugger, ContinueStopsAtBreakpoints) {
  CasVal defined;
  ASSERT_TRUE(CasEvaluate("zqdbgb(x):=begin local a; a:=x+1; a:=a*2; return a; end", defined.Out()));
  ASSERT_TRUE(CasEvaluate("breakpoint(zqdbgb,3)", defined.Out()));
  EXPECT_EQ(Run("debug(zqdbgb(2))", {kShiftKey, K_Down, kShiftKey, K_Down}), "6");
  EXPECT_EQ(Stops(), 2);
  ASSERT_GE(screen.lines.size(), 4u);
  EXPECT_EQ(screen.lines[0], L"=== line 3 in zqdbgb(2)");
  const std::vector<std::wstring> marks(screen.lines.begin() + 1, screen.lines.begin() + 4);
  EXPECT_EQ(marks, (std::vector<std::wstring>{L"_2   a:=x+1", L">3   a:=a*2", L" 4   RETURN(a)"}));
  EXPECT_NE(std::find(screen.lines.begin(), screen.lines.end(), L"breakpoint [3]"), screen.lines.end());
}

TEST_F(CasDebugger, HelpKeepsWaiting) {
  EXPECT_EQ(Run("debug(zqdbgf(2))", {K_Help, kShiftKey, K_Down}), "9");
  ASSERT_GE(screen.lines.size(), 2u);
  EXPECT_EQ(screen.lines[screen.lines.size() - 2], L"*** Down: Step, Right: StepOver, ?: help");
  EXPECT_EQ(screen.lines.back(), L"*** Shift Down: Continue, Esc: kill, ?: help");
}

TEST_F(CasDebugger, LongValuesAreCut) {
  CasVal defined;
  ASSERT_TRUE(CasEvaluate("zqdbgg():=begin local s; s:=\"abcdefghijklmnopqrstuvwxyz0123456789\"; return 1; end",
                          defined.Out()));
  EXPECT_EQ(Run("debug(zqdbgg())", {K_Down, K_Down, kShiftKey, K_Down}), "1");
  ASSERT_FALSE(screen.lines.empty());
  EXPECT_EQ(screen.lines.back(), L"s := \"abcdefghijklmnopqrstuvwxyz012345,   ");
}

// The calculator stopping ends a debugger waiting for a key: the program is killed.
TEST_F(CasDebugger, StopFlagEndsTheKeyWait) {
  script.stopAfter = 3;
  EXPECT_EQ(Run("debug(zqdbgf(2))", {}), "error");
  EXPECT_EQ(Stops(), 1);
  EXPECT_EQ(script.polls, 4) << "the wait checks the stop flag at every poll";
}

TEST_F(CasDebugger, ProgramsRunWithoutTheDebuggerUntouched) {
  EXPECT_EQ(Run("zqdbgf(2)", {}), "9");
  EXPECT_EQ(Stops(), 0);
  EXPECT_EQ(script.polls, 0);
  EXPECT_EQ(screen.clears, 0);
}

}  // namespace
