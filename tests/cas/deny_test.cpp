// The engine's commands that reach outside the calculator are refused on every call path, runaway
// recursion ends with an error, and the ON key stops an endless loop without a thread of its own
// for each evaluation.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "cas/cas.h"
#include "runtime/calc_services.h"
#include "tests/support/cas_values.h"

namespace {

namespace fs = std::filesystem;

// Runs each test in an empty folder of its own, so that a command that slipped through would
// leave a trace there.
class CasDenied : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = fs::current_path();
    char pattern[] = "/tmp/zqdenyXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    sandbox_ = pattern;
    fs::current_path(sandbox_);
    fs::create_directory("d");
    FILE *f = fopen("d/victim.txt", "w");
    ASSERT_NE(f, nullptr);
    fputs("1+1", f);
    fclose(f);
  }
  void TearDown() override {
    fs::current_path(saved_);
    fs::remove_all(sandbox_);
  }
  // The evaluation fails with the engine's error value.
  static bool Refused(const std::string &text) {
    CasVal v;
    const bool ok = CasEvaluate(text.c_str(), v.Out());
    return !ok;
  }
  long Entries() const {
    long n = 0;
    for (auto it = fs::recursive_directory_iterator(sandbox_); it != fs::recursive_directory_iterator(); ++it) ++n;
    return n;
  }

  fs::path saved_, sandbox_;
};

TEST_F(CasDenied, EachHostCommandIsRefused) {
  const char *commands[] = {
      "insmod(\"d/x.so\")",
      "rmmod(\"x\")",
      "lsmod()",
      "read(\"d/victim.txt\")",
      "rm(\"d/victim.txt\")",
      "mkdir(\"made\")",
      "ls()",
      "pwd()",
      "read32(0)",
      "write32(0,1)",
      "read16(0)",
      "write16(0,1)",
      "pari(\"system\",\"touch pwned\")",
      "unarchive(\"d/victim.txt\")",
      "writewav(\"w.wav\",createwav([1,2,3]))",
      "readwav(\"d/victim.txt\")",
      "csv2gen(\"d/victim.txt\")",
      "write(\"w.txt\",1)",
      "fopen(\"w.txt\")",
      "cd(\"d\")",
      "open(\"w.txt\")",
  };
  for (const char *c : commands) EXPECT_TRUE(Refused(c)) << c;
  EXPECT_TRUE(fs::exists("d/victim.txt"));
  EXPECT_EQ(Entries(), 2) << "a command left something in the sandbox";
}

TEST_F(CasDenied, RefusedAlsoWhenBuiltAtRunTimeOrInsidePrograms) {
  EXPECT_TRUE(Refused("expr(\"ins\"+\"mod(\\\"d/x.so\\\")\")"));
  EXPECT_TRUE(Refused("expr(\"r\"+\"m(\\\"d/victim.txt\\\")\")"));
  CasVal defined;
  CasEvaluate("zqdenyf(a):=read(a)", defined.Out());
  EXPECT_TRUE(Refused("zqdenyf(\"d/victim.txt\")"));
  CasEvaluate("zqdenyg(a):=mkdir(a)", defined.Out());
  EXPECT_TRUE(Refused("zqdenyg(\"made\")"));
  EXPECT_TRUE(fs::exists("d/victim.txt"));
  EXPECT_EQ(Entries(), 2);
}

TEST_F(CasDenied, OrdinaryCommandsStillWork) {
  CasVal v;
  ASSERT_TRUE(CasEvaluate("factor(x^4-1)", v.Out()));
  EXPECT_EQ(EngineText(v), "(x-1)*(x+1)*(x^2+1)");
  ASSERT_TRUE(CasEvaluate("ifactor(2^64+1)", v.Out()));
  EXPECT_EQ(EngineText(v), "274177*67280421310721");
  // Large numbers neither abort the process nor hang.
  ASSERT_TRUE(CasEvaluate("isprime(2^4423-1)", v.Out()));
  EXPECT_EQ(EngineText(v), "true");
  ASSERT_TRUE(CasEvaluate("isprime(2^4423+1)", v.Out()));
  EXPECT_EQ(EngineText(v), "false");
  ASSERT_TRUE(CasEvaluate("isprime(97)", v.Out()));
  EXPECT_EQ(EngineText(v), "true");
}

TEST_F(CasDenied, RunawayRecursionEndsWithAnError) {
  CasVal defined;
  CasEvaluate("zqdenyr(x):=1+zqdenyr(x+1)", defined.Out());
  EXPECT_TRUE(Refused("zqdenyr(1)"));
  // The engine is itself again afterwards.
  CasVal v;
  ASSERT_TRUE(CasEvaluate("1+1", v.Out()));
  EXPECT_EQ(EngineText(v), "2");
}

// Recursion well past the engine's recursion level of 100, in an expression and in a program.
TEST_F(CasDenied, DeepRecursionRuns) {
  CasVal v;
  ASSERT_TRUE(CasEvaluate("zqdeepw(n):=when(n<=0,0,1+zqdeepw(n-1))", v.Out()));
  ASSERT_TRUE(CasEvaluate("zqdeepp(n):=BEGIN IF n<=0 THEN RETURN 0; END; RETURN 1+zqdeepp(n-1); END;", v.Out()));
  const struct {
    const char *call;
    const char *sum;
  } cases[] = {{"zqdeepw(100)", "100"}, {"zqdeepw(1000)", "1000"}, {"zqdeepp(100)", "100"}, {"zqdeepp(1000)", "1000"}};
  for (const auto &c : cases) {
    ASSERT_TRUE(CasEvaluate(c.call, v.Out())) << c.call << ": " << EngineText(v);
    EXPECT_EQ(EngineText(v), c.sum) << c.call;
  }
}

}  // namespace

namespace {

// The count a stopped loop reached; 0 when the loop never ran.
long LoopCount(const char *counter) { return std::strtol(CasResult(counter).c_str(), nullptr, 10); }

TEST(CasStop, TheOnKeyStopsAnEndlessLoop) {
  std::thread press([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    CalcEvalState.keyDownMask.fetch_or(CalcOnKeyBit);
  });
  CasVal v;
  // It returns only once the key stopped the loop.
  CasEvaluate("zqstopk:=0; WHILE 1 DO zqstopk:=zqstopk+1; END;", v.Out());
  press.join();
  CalcEvalState.keyDownMask.fetch_and(~CalcOnKeyBit);
  EXPECT_GT(LoopCount("zqstopk"), 0);
  // The flag does not outlive the stop: the next evaluation runs.
  ASSERT_TRUE(CasEvaluate("1+1", v.Out()));
  EXPECT_EQ(EngineText(v), "2");
}

// A computation stopped half way gives no partial answer: the interrupted error, as a stopped
// program.
TEST(CasStop, AStoppedComputationGivesTheInterruptedError) {
  std::thread press([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    CalcEvalState.keyDownMask.fetch_or(CalcOnKeyBit);
  });
  CasVal v;
  CasEvaluate("size(seq(k,k,1,10^8))", v.Out());
  press.join();
  CalcEvalState.keyDownMask.fetch_and(~CalcOnKeyBit);
  EXPECT_TRUE(CasIsError(v.Get())) << EngineText(v);
  ASSERT_TRUE(CasEvaluate("1+1", v.Out()));
  EXPECT_EQ(EngineText(v), "2");
}

// Each thread of the process has an entry of its own there.
long ThreadsOfTheProcess() {
  const std::filesystem::directory_iterator tasks("/proc/self/task");
  return long(std::distance(begin(tasks), end(tasks)));
}

TEST(CasStop, AnEvaluationStartsNoThreadOfItsOwn) {
  CasVal v;
  ASSERT_TRUE(CasEvaluate("1+1", v.Out()));
  std::promise<long> before;
  long during = 0;
  std::thread press([&] {
    before.set_value(ThreadsOfTheProcess());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    during = ThreadsOfTheProcess();
    CalcEvalState.keyDownMask.fetch_or(CalcOnKeyBit);
  });
  const long idle = before.get_future().get();
  CasEvaluate("zqstopt:=0; WHILE 1 DO zqstopt:=zqstopt+1; END;", v.Out());
  press.join();
  CalcEvalState.keyDownMask.fetch_and(~CalcOnKeyBit);
  EXPECT_GT(LoopCount("zqstopt"), 0);
  EXPECT_EQ(during, idle);
}

}  // namespace
