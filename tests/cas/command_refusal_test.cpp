// Every command the CAS names offer, called as the calculator calls it (a CAS name typed at Home)
// with no arguments, a string, lists, numbers of each kind and two numbers: the engine survives
// every call, and the calls it would not survive are refused with the calculator's argument
// errors. A few commands
// loop on such arguments; a call still running after a bound is stopped with the ON key, as the
// user would stop it. This source is compiled as C++17 with the engine's headers, like the bridge.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cas/names_bind.h"
#include "objects/core/vardef.h"
#include "objects/language/eval_text.h"
#include "runtime/calc_services.h"
#include "runtime/textconv.h"
#include "tests/builtins/vars_test_util.h"
#include "tests/cas/state_fixture.h"
#include "tests/support/cas_values.h"
#include "cas/bridge.h"
#include <giac/input_lexer.h>

namespace {

enum TForm {
  NoArguments,
  OneString,
  EmptyList,
  Decimal,
  Zero,
  Negative,
  Complex,
  OneList,
  Matrix,
  TwoNumbers,
  FormCount
};

// The arguments of each form, as typed at Home.
const std::vector<const wchar_t *> kFormArguments[FormCount] = {
    {}, {L"\"abc\""}, {L"{}"}, {L"1.5"}, {L"0"}, {L"-1"}, {L"(2,3)"}, {L"{5}"}, {L"[[1,2],[3,4]]"}, {L"7", L"2"},
};

// Every command name of the engine: its built-in table and the commands registered at run time.
std::vector<std::string> EngineCommandNames() {
  std::vector<std::string> names;
  for (giac::charptr_gen *p = giac::builtin_lexer_functions_begin(); p != giac::builtin_lexer_functions_end(); ++p)
    names.push_back(p->first);
  for (const auto &registered : giac::lexer_functions()) names.push_back(registered.first);
  return names;
}

std::wstring Wide(const std::string &utf8) {
  wchar_t *w = Utf8ToUnicode(utf8.c_str());
  std::wstring s = w != nullptr ? w : L"";
  free(w);
  return s;
}

// Presses the ON key while a call has run longer than the bound, until the call ends.
class CallBound {
 public:
  explicit CallBound(std::chrono::milliseconds bound) : bound_(bound), thread_([this] { Run(); }) {}
  ~CallBound() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  template <typename F>
  auto Run(F call) {
    started_ = std::chrono::steady_clock::now().time_since_epoch().count();
    running_ = true;
    auto result = call();
    running_ = false;
    CalcEvalState.keyDownMask.fetch_and(~CalcOnKeyBit);
    return result;
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::milliseconds(20), [this] { return done_; })) {
      const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
      if (running_ && now - started_ > std::chrono::steady_clock::duration(bound_).count())
        CalcEvalState.keyDownMask.fetch_or(CalcOnKeyBit);
    }
  }

  std::chrono::milliseconds bound_;
  std::atomic<bool> running_{false};
  std::atomic<long long> started_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread thread_;
};

// The outcome of calling the command with the form of arguments: an error name or the result.
std::wstring Called(const TZQVarFuncDef *row, TForm form, CallBound &bound) {
  std::vector<TZQObj *> values;
  for (const wchar_t *text : kFormArguments[form]) {
    // A Home string is handed to the engine as text to parse: the string form holds its quotes.
    values.push_back(text[0] == L'"' ? TZQObj::NewString(text, -1) : EvalText(text));
    values.back()->IncRef();
  }
  std::vector<const TZQObj *> args(values.begin(), values.end());
  args.push_back(nullptr);
  const std::wstring shown =
      bound.Run([&] { return langtest::Shown(CasNameCall(row, args.data(), long(values.size()))); });
  for (TZQObj *v : values) TZQObj::Release(v);
  return shown;
}

// The calls that crashed the engine, and the error each is refused with now.
struct Refusal {
  const char *command;
  TForm form;
  const wchar_t *error;
};
const Refusal kRefusals[] = {
    {"znprimroot", NoArguments, L"ERBadArguementCount"},
    {"znprimroot", OneString, L"ERBadArguementType"},
    {"znprimroot", EmptyList, L"ERBadArguementType"},
    {"znprimroot", Decimal, L"ERBadArguementType"},
    {"znprimroot", Complex, L"ERBadArguementType"},
    {"znprimroot", OneList, L"ERBadArguementType"},
    {"znprimroot", Matrix, L"ERBadArguementType"},
    {"znprimroot", TwoNumbers, L"ERBadArguementCount"},
    {"RPN_CASE", OneList, L"ERBadArguementType"},
    {"RPN_CASE", TwoNumbers, L"ERBadArguementCount"},
    {"frobenius_norm", Decimal, L"ERBadArguementType"},
    {"frobenius_norm", Zero, L"ERBadArguementType"},
    {"frobenius_norm", Negative, L"ERBadArguementType"},
    {"lcf_graph", Decimal, L"ERBadArguementType"},
    {"lcf_graph", Zero, L"ERBadArguementType"},
    {"lcf_graph", Negative, L"ERBadArguementType"},
    {"moyal", Decimal, L"ERBadArguementType"},
    {"moyal", Zero, L"ERBadArguementType"},
    {"moyal", Negative, L"ERBadArguementType"},
    {"galoisconj", OneList, L"ERBadArguementType"},
    {"galoisconj", Matrix, L"ERBadArguementType"},
    {"cycle2perm", Matrix, L"ERBadArguementType"},
    {"galoisconj", TwoNumbers, L"ERBadArguementCount"},
    {"random_tree", TwoNumbers, L"ERBadArguementCount"},
    {"revert", TwoNumbers, L"ERBadArguementType"},
    {"rur_certify", Decimal, L"ERBadArguementType"},
    {"rur_gbasis", Decimal, L"ERBadArguementType"},
    {"sierpinski_graph", Zero, L"ERBadArguementType"},
    {"spread2mathml", Matrix, L"ERBadArguementType"},
    {"spread2mathml", TwoNumbers, L"ERBadArguementCount"},
    {"DROP", OneString, L"ERBadArguementType"},
    {"DUP", OneString, L"ERBadArguementType"},
    {"OVER", OneString, L"ERBadArguementType"},
    {"PICK", OneString, L"ERBadArguementType"},
    {"SWAP", OneString, L"ERBadArguementType"},
    {"cartesian_product", NoArguments, L"ERBadArguementCount"},
    {"tensor_product", NoArguments, L"ERBadArguementCount"},
    {"identify_graph", NoArguments, L"ERBadArguementCount"},
    {"isolve", NoArguments, L"ERBadArguementCount"},
    {"jacobi_equation", NoArguments, L"ERBadArguementCount"},
    {"cycle2perm", NoArguments, L"ERBadArguementCount"},
    {"cycle2perm", EmptyList, L"ERBadArguementType"},
    {"cycles2permu", NoArguments, L"ERBadArguementCount"},
    {"cycles2permu", EmptyList, L"ERBadArguementType"},
    {"permu2cycles", NoArguments, L"ERBadArguementCount"},
    {"permu2cycles", EmptyList, L"ERBadArguementType"},
    {"permuorder", NoArguments, L"ERBadArguementCount"},
    {"permuorder", EmptyList, L"ERBadArguementType"},
    {"signature", NoArguments, L"ERBadArguementCount"},
    {"signature", EmptyList, L"ERBadArguementType"},
    {"galoisconj", NoArguments, L"ERBadArguementCount"},
    {"galoisconj", EmptyList, L"ERBadArguementType"},
    {"draw_pixel", OneString, L"ERBadArguementType"},
    {"set_pixel", OneString, L"ERBadArguementType"},
    {"frobenius_norm", OneString, L"ERBadArguementType"},
    {"lcf_graph", OneString, L"ERBadArguementType"},
    // These leave a freed name in the engine's table of variables, which a later call reads.
    {"ilaplace", OneString, L"ERBadArguementType"},
    {"invlaplace", OneString, L"ERBadArguementType"},
    {"ztrans", OneString, L"ERBadArguementType"},
};

// Calls every command in every form; the text of every refused call whose outcome differs
// from its row, and of rows never called ("" when all is well).
std::string SweepMismatches() {
  std::map<std::pair<std::string, int>, std::wstring> expected;
  for (const Refusal &r : kRefusals) expected[{r.command, r.form}] = r.error;
  CallBound bound(std::chrono::milliseconds(250));
  long commands = 0;
  std::string mismatches;
  for (const std::string &name : EngineCommandNames()) {
    const TZQVarFuncDef *row = nullptr;
    // Names that bind to no command (the named constants) are not called.
    if (!CasBindName(Wide(name).c_str(), false, &row)) continue;
    if (row->store == nullptr) {
      ++commands;
      for (int form = 0; form < FormCount; ++form) {
        const std::wstring shown = Called(row, TForm(form), bound);
        const auto it = expected.find({name, form});
        if (it == expected.end()) continue;
        if (shown != it->second) mismatches += name + " form " + std::to_string(form) + " not refused\n";
        expected.erase(it);
      }
    }
    VarFuncDefFree(row);
  }
  if (commands < 1500) mismatches += "only " + std::to_string(commands) + " commands reached\n";
  for (const auto &left : expected) mismatches += left.first.first + " never called\n";
  return mismatches;
}

using CasCommandSweep = castest::WithCalc;

// The sweep runs in a child process: the commands change the engine's settings and variables as a
// user's would, which the other tests of the binary must not inherit, and a crash fails this test
// alone. The child starts afresh ("threadsafe"): a fork of a process whose earlier tests left the
// engine's threads running may inherit a lock one of them held and wait on it for ever.
TEST_F(CasCommandSweep, EveryCommandSurvivesEveryFormOfArguments) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const std::string mismatches = SweepMismatches();
        fputs(mismatches.c_str(), stderr);
        std::_Exit(mismatches.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// The stack words take the stack as a list; given a number (a real from Home) they wrote past
// the engine's memory.
TEST_F(CasCommandSweep, TheStackWordsRefuseWhatIsNoList) {
  for (const wchar_t *word : {L"DROP", L"DUP", L"OVER", L"PICK", L"SWAP"}) {
    const TZQVarFuncDef *row = nullptr;
    ASSERT_TRUE(CasBindName(word, false, &row)) << Utf8Of(word);
    TZQObj *number = TZQObj::NewReal(1165);
    const TZQObj *args[] = {number, nullptr};
    EXPECT_EQ(langtest::Shown(CasNameCall(row, args, 1)), L"ERBadArguementType") << Utf8Of(word);
    number->Delete();
    VarFuncDefFree(row);
  }
  EXPECT_EQ(langtest::Run(L"OVER(1165)"), L"ERBadArguementType");
}

TEST_F(CasCommandSweep, RefusedCommandsStillAnswerTheirArguments) {
  const TZQVarFuncDef *row = nullptr;
  ASSERT_TRUE(CasBindName(L"znprimroot", false, &row));
  TZQObj *seven = TZQObj::NewReal(7);
  const TZQObj *args[] = {seven, nullptr};
  EXPECT_EQ(langtest::Shown(CasNameCall(row, args, 1)), L"\"3 % 7\"");
  VarFuncDefFree(row);
  // Typed at Home, the name without arguments gives the calculator's error.
  EXPECT_EQ(langtest::Run(L"znprimroot()"), L"ERBadArguementCount");
}

}  // namespace

namespace {

// The same calls written as engine text (as in the CAS view) end with the engine's error.
TEST_F(CasCommandSweep, RefusedCallsInEngineTextEndWithTheEnginesError) {
  const char *const texts[] = {
      "znprimroot()", "znprimroot(\"abc\")", "znprimroot([])", "signature([])", "SWAP(\"abc\")", "galoisconj()",
      "ztrans(\"abc\")", "znprimroot(x)", "znprimroot(1/2)", "frobenius_norm(x)", "lcf_graph(x)", "revert(x+x^2,2)",
      "random_tree(7,2)", "galoisconj(x^2-2,x)", "sierpinski_graph(0)", "convexhull(x,y)", "maximize(x^2-1=0,x)",
      "extrema(x^2-1=0,x)", "minimize(x=1,[],x)", "revert([1,2,3])", "hadamard(x)", "draw_pixel(x)", "set_pixel(x)",
      "kmeans([1,2,3],2)", "kde(x,x)", "kernel_density(5,x)", "cycle2perm(x^2+1,x)",
      // These loop for ever, deaf to the ON key.
      "berlekamp_massey(n,n,1,10)", "reverse_rsolve(x,x,0,1)", "dot_paper(x,x,0,1)", "grid_paper(x,x,0,1)",
      "triangle_paper(x,x,0,1)", "fsolve([1,2],0)", "FNROOT([1,2],0)", "cfsolve([1,2],0)", "angle([1,2],0)",
      "berlekamp_massey([1,2,4],[1,2])", "reverse_rsolve([x,y],[1,2])", "chinrem([x,y],[1,2])", "ichinrem([2,3],[x,y])",
      "graph([a,b],[1,2])", "digraph([x,y],[1,2])", "extrema(x^2,[])", "random_graph([a,b],x)", "galoisconj(x=1)",
      "ichrem([x,y],[1,2])", "cycle2perm([[1,2]])",
      // These loop for ever as well.
      "VAS_positive([],x)", "nlpsolve(x=1)"};
  for (const char *text : texts) {
    CasVal v;
    EXPECT_FALSE(CasEvaluate(text, v.Out())) << text;
  }
  // The shapes the commands take still reach them.
  const struct {
    const char *text, *result;
  } answered[] = {
      {"znprimroot(7)", "3 % 7"},
      {"revert(x+x^2,x)", "x-x^2"},
      {"revert(x+x^2,x,2)", "x-x^2"},
      {"frobenius_norm([[1,2],[3,4]])", "\u221a30"},
      {"lcf_graph([3,-3],4)", "an undirected unweighted graph with 8 vertices and 12 edges"},
      {"sierpinski_graph(2)", "an undirected unweighted graph with 9 vertices and 12 edges"},
      {"berlekamp_massey([1,2,4,8,16,32])", "[1,-2]"},
      {"cycle2perm([1,3,2])", "[3,1,2]"},
      {"chinrem([x,x^2+1],[x+1,x^2+2])", "[-x^2+x-1,x^4+3*x^2+2]"},
      {"ichinrem([2,3],[1,5])", "[11,15]"},
      {"fsolve(x^2-2,x=1)", "1.41421356237"},
      {"graph([a,b],%{[a,b]%})", "an undirected unweighted graph with 2 vertices and 1 edge"},
  };
  for (const auto &a : answered) {
    CasVal v;
    ASSERT_TRUE(CasEvaluate(a.text, v.Out())) << a.text;
    EXPECT_EQ(EngineText(v), a.result) << a.text;
  }
}

// Two commands whose paths for the calculator's mode read past their lists (their results start
// from random points, so only their shapes are compared) run in the engine's own mode.
TEST_F(CasCommandSweep, CommandsBrokenInTheCalculatorsModeRunInTheEngines) {
  CasVal clusters, optimum;
  ASSERT_TRUE(CasEvaluate("kmeans([[1],[2],[3]],2)", clusters.Out()));
  const giac::gen &c = *reinterpret_cast<const giac::gen *>(clusters.Get());
  ASSERT_EQ(c.type, giac::_VECT);
  EXPECT_EQ(c._VECTptr->size(), 3u);
  ASSERT_TRUE(CasEvaluate("nlpsolve((x-1)^2,[x>=0])", optimum.Out()));
  EXPECT_NE(EngineText(optimum).find("x="), std::string::npos) << EngineText(optimum);
  EXPECT_NE(giac::calc_mode(zqcas::CalculatorContext()), 0);
}

// The inverse Laplace transform (and the z transform of a matrix) left the assumption of a variable
// of its own in the context's table under the variable's freed name, which every later lookup of a
// name compared with.
TEST_F(CasCommandSweep, TheTransformsLeaveNoEntryOfAFreedName) {
  const giac::context *ctx = zqcas::CalculatorContext();
  const size_t before = ctx->tabptr->size();
  // The z transform of a matrix ends with the engine's error, and leaves the entry all the same.
  for (const char *text :
       {"ilaplace(1/(x+1))", "invlaplace(1/(s+1),s,t)", "ilaplace(1/(x^2+1))", "ztrans([[1,2],[3,4]],x)"}) {
    CasVal v;
    CasEvaluate(text, v.Out());
    EXPECT_EQ(ctx->tabptr->size(), before) << text;
  }
  CasVal transform;
  ASSERT_TRUE(CasEvaluate("ilaplace(1/(x+1))", transform.Out()));
  EXPECT_EQ(EngineText(transform), "e^(-x)");
  CasVal y;
  ASSERT_TRUE(CasEvaluate("y", y.Out()));
  EXPECT_EQ(EngineText(y), "y");
}

}  // namespace
