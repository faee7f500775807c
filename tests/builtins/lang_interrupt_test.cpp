// Programs interrupted by the ON key leave the heap as they found it, wherever the key falls: in
// particular just before the evaluator runs a call that a handler has just made (the store call of
// an assignment to a local, the outer comparison of a chain).
//
// The key is pressed by a test row, on its k-th call, so that the interruption falls at the same
// step of the program on every run.
#include <gtest/gtest.h>

#include "objects/eval/eval.h"
#include "objects/language/parse.h"
#include "runtime/calc_services.h"
#include "tests/builtins/lang_test_util.h"
#include "tests/builtins/vars_test_util.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#else
#include <malloc.h>
#endif

namespace {

// Whether memory was lost since it was made: under the address sanitizer the leak checker looks
// for blocks nothing points to; elsewhere the heap must not have grown.
class CHeapWatch {
 public:
  CHeapWatch() : before(InUse()) {}
  bool Lost() const {
#if defined(__SANITIZE_ADDRESS__)
    return __lsan_do_recoverable_leak_check() != 0;
#else
    return InUse() != before;
#endif
  }

 private:
  static size_t InUse() {
#if defined(__SANITIZE_ADDRESS__)
    return 0;
#else
    return mallinfo2().uordblks;
#endif
  }
  size_t before;
};

long probeCalls = 0;
long pressAt = 0;

// Gives 2; presses the ON key on call number pressAt.
TZQObj *Probe(const TZQVarFuncDef *, const TZQObj **, long) {
  if (++probeCalls == pressAt) CalcEvalState.keyDownMask.fetch_or(CalcOnKeyBit);
  return TZQObj::NewReal(2);
}

TZQVarFuncDef ProbeRow() {
  TZQVarFuncDef row{};
  row.name = L"PROBE";
  row.evaluate = Probe;
  return row;
}
const TZQVarFuncDef ProbeDef = ProbeRow();

// The program of the text with every 7777 replaced by a call of the probe row.
TZQObj *WithProbe(const wchar_t *text) {
  TZQObj *parsed = TZQObj::Parse(text, nullptr, nullptr, nullptr, nullptr, false, false);
  EXPECT_FALSE(parsed->IsError()) << text;
  parsed->IncRef();
  TZQObj *marker = TZQObj::NewReal(7777);
  TZQObj *probe = TZQObj::NewFuncVar(&ProbeDef);
  TZQObj *program = TZQObj::PointerReplace(parsed, marker, probe, false);
  program->IncRef();
  TZQObj::Release(parsed);
  marker->Delete();
  probe->Delete();
  return program;
}

// Runs the program with the key pressed on probe call k; the result's error code (0 for none).
long RunPressingAt(const TZQObj *program, long k) {
  probeCalls = 0;
  pressAt = k;
  TZQObj *result = EvalObject(program);
  const long code = result->IsError() ? long(result->Error()->Code()) : 0;
  result->Delete();
  CalcEvalState.keyDownMask.fetch_and(~CalcOnKeyBit);
  return code;
}

using LanguageInterrupt = varstest::WithCalc;

TEST_F(LanguageInterrupt, InterruptedLoopsLeaveTheHeapAsBefore) {
  const wchar_t *programs[] = {
      // The key falls just before the store into the local runs, among other places.
      L"LOCAL a:=0; LOCAL b:=0; REPEAT a:=7777; b:=a+7777; UNTIL 0 END",
      // The key falls just before the outer comparison of the chain runs, among other places.
      L"LOCAL n:=0; WHILE 1<7777<3 DO n:=n+1; END",
  };
  for (const wchar_t *text : programs) {
    SCOPED_TRACE(::testing::Message() << text);
    TZQObj *program = WithProbe(text);
    // A first run makes what is made once (the text of the interruption's message).
    EXPECT_EQ(RunPressingAt(program, 1), long(ERBreakContinueKill));
    for (long k = 1; k <= 12; ++k) {
      CalcClearPendingErrorTexts();
      const CHeapWatch watch;
      EXPECT_EQ(RunPressingAt(program, k), long(ERBreakContinueKill)) << k;
      CalcClearPendingErrorTexts();
      EXPECT_FALSE(watch.Lost()) << "key pressed on probe call " << k;
      EXPECT_EQ(probeCalls, k) << "the key stops the program at once";
    }
    TZQObj::Release(program);
  }
}

}  // namespace
