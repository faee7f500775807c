// Compiled loop bodies against the tree: every program of the language tests gives the same value,
// the same error and the same error text both ways, under the debugger too; the compiler takes
// what it models and leaves the rest; the ON key stops a compiled loop.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "builtins/prog_body.h"
#include "decimal/constants.h"
#include "objects/core/buildins.h"
#include "objects/eval/eval_hooks.h"
#include "runtime/calc_services.h"
#include "tests/builtins/lang_programs.h"
#include "tests/builtins/lang_test_util.h"
#include "tests/support/calc_state.h"

namespace {

// What a run shows: the value or error, and the message a failed run leaves.
struct Outcome {
  std::wstring shown;
  std::wstring message;
};

Outcome RunWith(const wchar_t *text, bool compiled) {
  SetProgCompiledLoops(compiled);
  CalcClearPendingErrorTexts();
  Outcome o;
  o.shown = langtest::Run(text);
  if (CalcEvalState.pendingErrorText != nullptr) o.message = CalcEvalState.pendingErrorText;
  CalcClearPendingErrorTexts();
  SetProgCompiledLoops(true);
  return o;
}

// Runs in a fresh calculator state when the table needs one, so that both runs start alike.
Outcome RunIn(const wchar_t *text, bool compiled, bool calculator) {
  if (!calculator) return RunWith(text, compiled);
  CTestCalcState calc;
  return RunWith(text, compiled);
}

// The tree gives what the case prints, and the compiled loops give what the tree gives.
void ExpectBothWays(const langtest::Case &c, bool calculator) {
  const Outcome tree = RunIn(c.text, false, calculator);
  const Outcome compiled = RunIn(c.text, true, calculator);
  EXPECT_EQ(tree.shown, c.printed) << c.text;
  EXPECT_EQ(compiled.shown, tree.shown) << c.text;
  EXPECT_EQ(compiled.message, tree.message) << c.text;
}

TEST(CompiledLoops, EveryProgramGivesWhatTheTreeGives) {
  for (const langtest::CaseTable &table : langtest::AllPrograms)
    for (const langtest::Case &c : table.cases) ExpectBothWays(c, table.needsCalculator);
}

// Loops whose locals stay in registers between the iterations: the loop variable assigned by the
// body or holding the body's value, counting down, fractional steps, registers that take each
// other's values, values the code does not model at the start or after the tree ran an
// iteration, and the locals read after the loop and by an enclosing loop run from the tree.
const langtest::Case RegisterLoops[] = {
    {L"LOCAL s:=0,k; FOR k FROM 1 TO 10 DO s:=s+k; k:=k+1 END; {s,k}", L"{25,11}"},
    {L"LOCAL s:=0,k; FOR k FROM 1 TO 5 DO s:=s+k; k:=k*2 END", L"6"},
    {L"LOCAL n:=0,k; FOR k FROM 1 TO 5 DO n:=n+1; k:=k+0.5 END; {n,k}", L"{3,5.5}"},
    {L"LOCAL k; FOR k FROM 1 TO 3 DO k*2 END", L"6"},
    {L"LOCAL k; FOR k FROM 1 TO 3 DO k END", L"3"},
    {L"LOCAL s:=0,k; FOR k FROM 1 TO 5 DO s:=s+1 END; {s,k}", L"{5,6}"},
    {L"LOCAL s:=0,k; FOR k FROM 10 DOWNTO 1 STEP 3 DO s:=s*2+k END; {s,k}", L"{117,\u22122}"},
    {L"LOCAL s:=0,k; FOR k FROM 0 TO 1 STEP 0.1 DO s:=s+k END; {s,k}", L"{5.5,1.1}"},
    {L"LOCAL s:=0,k; FOR k FROM 0 TO 2 STEP 1/3 DO s:=s+k END; {s,k}", L"{6.99999999998,2.33333333332}"},
    {L"LOCAL s:=0,k; FOR k FROM 1 DOWNTO 0 STEP 1/7 DO s:=s-k*k END; {s,k}",
     L"{\u22122.85714285714,\u22120.142857142856}"},
    {L"LOCAL a:=1,b:=2,k; FOR k FROM 1 TO 3 DO a:=b; b:=a+b END; {a,b,k}", L"{8,16,4}"},
    {L"LOCAL a:=1,b:=2,k; FOR k FROM 1 TO 3 DO b\u25B6a; a+b\u25B6b END; {a,b,k}", L"{8,16,4}"},
    {L"LOCAL a:=1,b:=2,c,k; FOR k FROM 1 TO 4 DO c:=a; a:=b; b:=c END; {a,b,c,k}", L"{1,2,2,5}"},
    {L"LOCAL s:=2,k; FOR k FROM 1 TO 20 DO s:=s*s END; {s,k}", L"{9.99999999999\u1D07499,21}"},
    {L"LOCAL s:=0,k; FOR k FROM #1h TO 4 DO s:=s+k END; {s,k}", L"{10,5}"},
    {L"LOCAL s:=#0h,k; FOR k FROM 1 TO 6 DO s:=s+k END; {s,k}", L"{21,7}"},
    {L"LOCAL s:=0,k; FOR k FROM 9E499 TO 9E499 STEP 5E499 DO s:=s+1 END; {s,k}", L"{1,9.99999999999\u1D07499}"},
    {L"LOCAL s:=0,k,j; FOR j FROM 1 TO 3 DO FOR k FROM 1 TO j DO s:=s+k*j END; s:=s+k END; {s,j,k}", L"{34,4,4}"},
    {L"LOCAL s:=0,k,j; FOR j FROM 1 TO 3 DO FOR k FROM 1 TO 3 DO s:=s+k END; s:={s} END; s", L"{{{18}}}"},
    {L"LOCAL s:=0,k,j; FOR j FROM 1 TO 2 DO FOR k FROM 1 TO 3 DO s:=s-k END; s:=\"a\" END; {s,k}",
     L"ERBadArguementType"},
    // Whole variables and steps of up to twelve digits, stepped as binary integers: through zero
    // both ways, steps of twelve digits, values that reach thirteen digits and leave the binary
    // form, and a body that makes the variable a fraction and back.
    {L"LOCAL s:=0,k; FOR k FROM -3 TO 3 DO s:=s+k END; {s,k}", L"{0,4}"},
    {L"LOCAL s:=0,k; FOR k FROM 3 DOWNTO -3 STEP 2 DO s:=s+k END; {s,k}", L"{0,\u22125}"},
    {L"LOCAL n:=0,k; FOR k FROM 1 TO 3E11 STEP 1E11 DO n:=n+1 END; {n,k}", L"{3,300000000001}"},
    {L"LOCAL n:=0,k; FOR k FROM -999999999999 TO 0 STEP 333333333333 DO n:=n+k END; {n,k}",
     L"{\u22121.99999999999\u1D0712,333333333333}"},
    {L"LOCAL n:=0,k; FOR k FROM 999999997000 TO 1000000002000 STEP 1000 DO n:=n+1 END; {n,k}",
     L"{6,1.000000003\u1D0712}"},
    {L"LOCAL n:=0,k; FOR k FROM 1 TO 6 DO n:=n+1; k:=k-0.5 END; {n,k}", L"{11,6.5}"},
};

// A computed value goes into a record of the body's own that earlier runs left set: the record
// starts written, as the operator rows' results do, so its header bytes are the plain ones, never
// left-over ones.
TEST(CompiledLoops, ACombinedValueStartsFromAWrittenRecord) {
  TProgValue a{}, b{};
  a.raw = ZQ_2;
  a.read = true;
  b.raw = ZQ_7;
  b.read = true;
  for (const TProgOp op : {ProgOpAdd, ProgOpSubtract, ProgOpMultiply}) {
    TProgValue out;
    memset(static_cast<void *>(&out), 0xFF, sizeof out);
    ASSERT_TRUE(ProgCombine(op, a, b, &out)) << int(op);
    EXPECT_EQ(out.raw.type, ZQTypeNormalised) << int(op);
    EXPECT_EQ(out.raw.refCount, 0) << int(op);
    EXPECT_FALSE(out.dms) << int(op);
  }
}

// A value the loop puts into its variable's register reads as the real object that would hold it
// does, byte for byte: the shared small reals for -9..9, heap reals for the others (zero, a
// fraction, large and tiny exponents, both signs).
TEST(CompiledLoops, AValuePutReadsAsTheObjectThatHoldsIt) {
  const wchar_t *const values[] = {L"0",   L"1",      L"-9",       L"9",     L"10",          L"-10",
                                   L"0.5", L"1E-300", L"-1.5E499", L"12345", L"123456789012"};
  for (const wchar_t *text : values) {
    TZQObj *parsed = TZQObj::Parse(text, nullptr, nullptr, nullptr, nullptr, false, false);
    parsed->IncRef();
    TZQObj *value = EvalObject(parsed);
    value->IncRef();
    TZQObj::Release(parsed);
    ASSERT_EQ(value->Kind(), ZQObjReal) << text;
    zqreal computed = *value->Real()->Value();
    computed.refCount = 0;
    computed.type = ZQTypeNormalised;
    TZQObj *object = TZQObj::NewReal(&computed, 0);
    object->IncRef();
    TProgRegisters registers;
    registers.unstored = 0;
    ProgRegisterPut(&registers, 3, computed);
    const TProgValue expected = ProgValueOf(object);
    EXPECT_EQ(memcmp(&registers.values[3].raw, &expected.raw, sizeof(zqreal)), 0) << text;
    EXPECT_TRUE(registers.values[3].read) << text;
    EXPECT_FALSE(registers.values[3].dms) << text;
    EXPECT_EQ(registers.unstored, 1u << 3) << text;
    TZQObj::Release(object);
    TZQObj::Release(value);
  }
}

TEST(CompiledLoops, RegistersKeptAcrossIterationsGiveWhatTheTreeGives) {
  for (const langtest::Case &c : RegisterLoops) ExpectBothWays(c, false);
}

// ---- The debugger ---------------------------------------------------------------------------

std::vector<std::wstring> stops;
long stepsLeft = 0;

// Steps through the first stops, then lets the program run on.
void Session(TEvaluationEnvironment *env, const TEvalDebugPoint *point) {
  stops.emplace_back(point->statementText);
  if (--stepsLeft > 0)
    EvalDebugStep(env);
  else
    EvalDebugCont(env);
}

std::vector<std::wstring> DebugStops(const wchar_t *text, long steps, bool compiled, std::wstring *shown) {
  SetProgCompiledLoops(compiled);
  stops.clear();
  stepsLeft = steps;
  EvalHooks.debug.session = Session;
  TZQObj *parsed = TZQObj::Parse(text, nullptr, nullptr, nullptr, nullptr, false, false);
  EXPECT_FALSE(parsed->IsError()) << text;
  parsed->IncRef();
  TZQObj *r = EvalObject(parsed, true);
  r->IncRef();
  TZQObj::Release(parsed);
  r->DecRef();
  *shown = langtest::Shown(r);
  EvalHooks.debug.session = nullptr;
  SetProgCompiledLoops(true);
  CalcClearPendingErrorTexts();
  return stops;
}

TEST(CompiledLoops, TheDebuggerStopsAsInTheTree) {
  const wchar_t *text = L"LOCAL s:=0, k; FOR k FROM 1 TO 4 DO s:=s+k; s:=s*2 END; s";
  for (long steps : {1L, 3L, 6L, 100L}) {
    std::wstring treeShown, compiledShown;
    const std::vector<std::wstring> tree = DebugStops(text, steps, false, &treeShown);
    const std::vector<std::wstring> compiled = DebugStops(text, steps, true, &compiledShown);
    EXPECT_EQ(compiled, tree) << steps << " steps";
    EXPECT_EQ(compiledShown, treeShown) << steps << " steps";
    EXPECT_EQ(compiledShown, L"52") << steps << " steps";
  }
}

// ---- The compiler -----------------------------------------------------------------------------

// A row that compiles its unevaluated argument as a one-statement body with the locals of the
// running program and runs it once: the number of registers, or -1 when it does not compile,
// -2 when the run hands over to the tree, -3 when the store fails.
TZQObj *CompileAndRun(const TZQVarFuncDef *, const TZQObj **args, long n) {
  TEvaluationEnvironment *env = reinterpret_cast<TEvaluationEnvironment *>(const_cast<TZQObj *>(args[n]));
  TZQObj *statement = const_cast<TZQObj *>(args[0]);
  TZQObj *block = TZQObj::NewList(&statement, 1, 1);
  block->type = uint8_t((block->type & ~ZQObjKindMask) | ZQObjBlock);
  block->IncRef();
  TProgBody body;
  long answer = -1;
  if (ProgBodyCompile(env, block, &body)) {
    TProgRegisters registers;
    TProgValue last;
    answer = -2;
    if (ProgBodyLoad(body, &registers) && ProgBodyRun(body, &registers, &last) == ProgRunDone)
      answer = ProgBodyStore(body, &registers) == nullptr ? body.registerCount : -3;
  }
  TZQObj::Release(block);
  return TZQObj::NewReal(answer);
}

TZQVarFuncDef CompileRow() {
  TZQVarFuncDef row = langtest::StandInRow(L"COMPILE", CompileAndRun);
  row.evalMask = 0;
  return row;
}

TEST(CompiledLoops, TheCompilerTakesRealArithmeticOnLocals) {
  const TZQVarFuncDef row = CompileRow();
  const langtest::Case cases[] = {
      // SIN(...) stands for the compiling row; the list shows what it answered, then the locals.
      {L"LOCAL s:=1, k:=2; {SIN(s:=s+k*3), s, k}", L"{2,7,2}"},
      {L"LOCAL s:=1, k:=2; {SIN(s), s}", L"{1,1}"},
      {L"LOCAL s:=1; {SIN(s:=2*3-1), s}", L"{1,5}"},
      {L"LOCAL s:=1, k:=2; {SIN(k\u25B6s), s}", L"{2,2}"},
      // Outside what the code models: other operations, names that are not locals.
      {L"LOCAL s:=1, k:=2; {SIN(s:=s/k), s}", L"{\u22121,1}"},
      {L"LOCAL s:=1, k:=2; {SIN(s:=s+COS(k)), s}", L"{\u22121,1}"},
      {L"LOCAL s:=1; {SIN(s:=s+A), s}", L"{\u22121,1}"},
      {L"LOCAL s:=1; {SIN(A:=s), s}", L"{\u22121,1}"},
      // A value the code does not model leaves the locals to the tree.
      {L"LOCAL s:={1}, k:=2; {SIN(s:=s+k), s}", L"{\u22122,{1}}"},
  };
  for (const langtest::Case &c : cases) {
    TZQObj *tree = TZQObj::Parse(c.text, nullptr, nullptr, nullptr, nullptr, false, false);
    ASSERT_FALSE(tree->IsError()) << c.text;
    tree->IncRef();
    langtest::ReplaceRow(tree, FindBuildInAll(L"SIN"), &row);
    EXPECT_EQ(langtest::Shown(EvalObject(tree)), c.printed) << c.text;
    TZQObj::Release(tree);
  }
}

TEST(CompiledLoops, TheOnKeyStopsACompiledLoop) {
  CalcEvalState.keyDownMask.store(0);
  std::thread presser([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    CalcEvalState.keyDownMask.fetch_or(CalcOnKeyBit);
  });
  // Without the key the loop would run for days.
  const Outcome o = RunWith(L"LOCAL s:=0, k; FOR k FROM 1 TO 1E12 DO s:=s+k END; s", true);
  presser.join();
  CalcEvalState.keyDownMask.store(0);
  EXPECT_EQ(o.shown, L"ERBreakContinueKill");
}

}  // namespace
