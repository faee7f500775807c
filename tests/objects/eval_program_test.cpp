/*
 * Runs hand-built user functions, statement blocks and program declarations through the evaluator,
 * without the parser. Small builders make the trees: a block is a list whose kind bits are
 * changed, and a function wraps such a block with two parameter names. The tests then check
 * values, error codes, reference counts and the pending error text. That text and the name host
 * are global state, so the tests that touch them clear or restore them before they end.
 */
#include <gtest/gtest.h>

#include "objects/eval/eval.h"
#include "objects/eval/names.h"
#include "runtime/calc_services.h"
#include "tests/objects/eval_test_rows.h"

using namespace evaltest;

namespace {

const TZQVarFuncDef AddRow = Row(L"+", Add, 2, 2, 0xFFFF);
const TZQVarFuncDef FailRow = Row(L"FAIL", Fail, 1, 1, 0xFFFF);

// A variable is read through a call with no arguments whose target is an identifier. The cast
// gives the null argument array its exact pointer type.
TZQObj *NameCall(const wchar_t *name) {
  return TZQObj::NewFuncVar(TZQObj::NewIdnt(name), static_cast<TZQObj *const *>(nullptr), 0);
}

// Takes at most eight statements, the size of the local array. Only the kind bits are replaced, so
// the other type bits of the list survive.
TZQObj *Block(std::initializer_list<TZQObj *> statements) {
  TZQObj *items[8];
  long n = 0;
  for (TZQObj *s : statements) items[n++] = s;
  TZQObj *block = TZQObj::NewList(items, n, n);
  block->type = uint8_t((block->type & ~ZQObjKindMask) | ZQObjBlock);
  return block;
}

// F(X, Y): the block of its statements.
TZQObj *Function(std::initializer_list<TZQObj *> statements) {
  // The names form one run of NUL-terminated strings, the function's own name first and then its
  // parameters X and Y.
  TZQObj *f = TZQObj::NewUserFunction(L"F", 2, L"F\0X\0Y\0", 0b110, Block(statements));
  f->IncRef();
  return f;
}

// The first statement's value 1 is dropped. The second adds X = 20 and Y = 22, and its 42 becomes
// the function's result.
TEST(EvalProgramTest, UserFunctionSeesItsParametersAsLocals) {
  TZQObj *f = Function({TZQObj::NewReal(1, true), TZQObj::NewFuncVar(&AddRow, NameCall(L"X"), NameCall(L"Y"))});
  ASSERT_EQ(f->UserFunction()->ParamCount(), 2);
  TZQObj *args[2] = {TZQObj::NewReal(20, true), TZQObj::NewReal(22, true)};
  for (TZQObj *a : args) a->IncRef();
  TZQObj *r = EvalUserFnc(f, nullptr, args, 2);
  EXPECT_EQ(Num(r), 42.0);
  r->Delete();
  for (TZQObj *a : args) {
    // One reference is the test's own, so a higher count would mean that a local still holds the
    // argument.
    EXPECT_EQ(a->refCount, 1);  // the locals released them
    TZQObj::Release(a);
  }
  TZQObj::Release(f);
}

TEST(EvalProgramTest, WrongArgumentCountGives24) {
  TZQObj *f = Function({NameCall(L"X")});
  TZQObj *one = TZQObj::NewReal(1, true);
  TZQObj *r = EvalUserFnc(f, nullptr, &one, 1);
  EXPECT_EQ(ErrorCode(r), ERInvalidInput);
  // A null function is a separate case from a wrong count: it gives ERNone instead of
  // ERInvalidInput.
  EXPECT_EQ(ErrorCode(EvalUserFnc(nullptr, nullptr, &one, 1)), ERNone);
  TZQObj::Release(f);
}

TEST(EvalProgramTest, ErrorInAFunctionNamesTheStatement) {
  TZQObj *failing = TZQObj::NewFuncVar(&FailRow, TZQObj::NewReal(51, true));
  TZQObj *f = Function({TZQObj::NewReal(1, true), TZQObj::NewFuncVar(&AddRow, failing, NameCall(L"X"))});
  TZQObj *args[2] = {TZQObj::NewReal(1, true), TZQObj::NewReal(2, true)};
  TZQObj *r = EvalUserFnc(f, nullptr, args, 2);
  EXPECT_EQ(ErrorCode(r), ERUnmatchControlWord);
  ASSERT_NE(CalcEvalState.pendingErrorText, nullptr);
  // The text quotes the whole failing statement, not just the inner FAIL call, and prints X by
  // name instead of its value 2. The line for the program name stays empty.
  EXPECT_EQ(std::wstring(CalcEvalState.pendingErrorText), ErrorText(ERUnmatchControlWord) + L"\n+(FAIL(51),X)\n");
  CalcClearPendingErrorTexts();
  TZQObj::Release(f);
}

TEST(EvalProgramTest, BlocksRunTheirStatementsInOrder) {
  TZQObj *block = Block(
      {TZQObj::NewFuncVar(&AddRow, TZQObj::NewReal(1, true), TZQObj::NewReal(2, true)), TZQObj::NewReal(8, true)});
  block->IncRef();
  TZQObj *r = EvalObject(block);
  EXPECT_EQ(Num(r), 8.0);
  r->Delete();
  TZQObj::Release(block);
  TZQObj *empty = Block({});
  empty->IncRef();
  // A block without statements still yields a value, 0.
  EXPECT_EQ(Num(EvalObject(empty)), 0.0);
  TZQObj::Release(empty);
}

}  // namespace

namespace {

// Kept at namespace scope so that the host's lambda can return its address without a capture.
TProgramCode DeclarationsCode;
TNameHost DeclarationsHost;

TEST(EvalProgramTest, DeclarationsRunAndTheFirstFailureIsReported) {
  // Calls are declarations; the plain value between them is skipped.
  TZQObj *first = TZQObj::NewFuncVar(&FailRow, TZQObj::NewReal(24, true));
  TZQObj *block = Block({TZQObj::NewFuncVar(&AddRow, TZQObj::NewReal(1, true), TZQObj::NewReal(2, true)),
                         TZQObj::NewReal(5, true), first, TZQObj::NewFuncVar(&FailRow, TZQObj::NewReal(51, true))});
  block->IncRef();
  DeclarationsCode = TProgramCode{};
  DeclarationsCode.compiled = block;
  DeclarationsHost = TNameHost{};
  DeclarationsHost.programCode = [](CProgram *) { return &DeclarationsCode; };
  const TNameHost *saved = NameHost;
  NameHost = &DeclarationsHost;
  // A made-up address that serves as a non-null handle. The host callback above ignores it and
  // returns the same code for any program.
  CProgram *program = reinterpret_cast<CProgram *>(0x2000);
  // The result is the failing statement itself, compared by pointer, not its error object. The
  // later FAIL(51) does not replace it.
  EXPECT_EQ(EvalProgramDeclarations(program), first);
  EXPECT_EQ(EvalProgramDeclarations(nullptr), nullptr);
  // The host is a global pointer, so the earlier one is put back before other tests look up names.
  NameHost = saved;
  CalcClearPendingErrorTexts();
  TZQObj::Release(block);
}

}  // namespace
