/*
 * Tests the numeric services on expression trees: root search, integration, derivation, listing of
 * free names, number reading and equation splitting. Most evaluated expressions are parsed by
 * Expr, which swaps the arithmetic rows for small decimal handlers defined here, so results come
 * from known arithmetic. The cancel and display tests steer a running search from inside: a hook
 * counts its own calls in the shared Script and changes the shared key mask at chosen counts.
 * Script, key mask and hooks outlive a single test, so the fixture resets them around each one.
 * The last group repeats solving and name listing with home functions defined in a NamesWorld.
 */
#include "objects/eval/numserv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "decimal/constants.h"
#include "objects/core/buildins.h"
#include "objects/eval/eval.h"
#include "objects/eval/eval_hooks.h"
#include "objects/core/vardef.h"
#include "runtime/calc_services.h"
#include "tests/decimal/zq_test_util.h"
#include "tests/objects/eval_test_rows.h"
#include "tests/objects/names_test_world.h"
#include "tests/support/home_function.h"
#include "objects/eval/names.h"

namespace {

using evaltest::Row;
using homefunction::Define;
using zqtest::S;
using zqtest::Z;

// The success flag is dropped. Starting from NaN means that a read which writes nothing gives NaN,
// not a number that could pass for a result.
zqreal Val(const TZQObj *o) {
  zqreal v = ZQ_NaN;
  NumservGetReal(o, &v);
  return v;
}

// Operator stand-ins on the decimal reals: the built-in operator rows have no handlers yet.
TZQObj *Add(const TZQVarFuncDef *, const TZQObj **a, long) {
  // r is passed by address, so the order in which the two arguments are evaluated does not matter:
  // fadd has filled r before NewReal runs. The code from fadd travels with the value.
  zqreal a0 = Val(a[0]), a1 = Val(a[1]), r{};
  return TZQObj::NewReal(fadd(&a0, &a1, &r), &r);
}
TZQObj *Sub(const TZQVarFuncDef *, const TZQObj **a, long) {
  zqreal a0 = Val(a[0]), a1 = Val(a[1]), r{};
  // The final true makes fradd subtract, giving a0 - a1; the integration test uses it the same
  // way.
  return TZQObj::NewReal(fradd(&a0, &a1, &r, true), &r);
}
TZQObj *Mul(const TZQVarFuncDef *, const TZQObj **a, long) {
  zqreal a0 = Val(a[0]), a1 = Val(a[1]), r{};
  return TZQObj::NewReal(fmul(&a0, &a1, &r), &r);
}
TZQObj *Div(const TZQVarFuncDef *, const TZQObj **a, long) {
  zqreal a0 = Val(a[0]), a1 = Val(a[1]), r{};
  // The code of the division goes into the result object, so a zero divisor is passed on to
  // whoever evaluates the tree.
  return TZQObj::NewReal(fdiv(&a0, &a1, &r), &r);
}
// Whole non-negative exponents only.
TZQObj *Pow(const TZQVarFuncDef *, const TZQObj **a, long) {
  const zqreal base = Val(a[0]);
  long n = 0;
  if (!a[1]->GetInteger(&n) || n < 0) return ZQStaticError(ERBadArguementType);
  // Starting from 1 makes exponent 0 give 1 for every base. Each product goes to t first, so fmul
  // does not write over an operand it is reading.
  zqreal r = ZQ_1, t{};
  for (long i = 0; i < n; ++i) {
    fmul(&r, &base, &t);
    r = t;
  }
  return TZQObj::NewReal(ERNone, &r);
}

// Declared ahead because PowRow stores this handler, while the handler's body builds calls of
// PowRow.
TZQObj *DerivePow(const TZQObj *call, const TZQObj *var, bool);

// Without d the derive handler is null. Of the five rows below, the power row alone passes one, so
// differentiation through a row is tested on powers.
TZQVarFuncDef MakeRow(const wchar_t *name, TZQEvaluate h, TZQDerive d = nullptr) {
  TZQVarFuncDef r = Row(name, h, 2, 2, 0xFFFF);
  r.derive = d;
  return r;
}
const TZQVarFuncDef AddRow = MakeRow(L"+", Add);
const TZQVarFuncDef SubRow = MakeRow(L"-", Sub);
const TZQVarFuncDef MulRow = MakeRow(L"*", Mul);
const TZQVarFuncDef DivRow = MakeRow(L"/", Div);
const TZQVarFuncDef PowRow = MakeRow(L"^", Pow, DerivePow);

// d(u^n) = n * u^(n - 1) * du, for a whole n.
TZQObj *DerivePow(const TZQObj *call, const TZQObj *var, bool symbolic) {
  TZQObj *u = call->Function()->Arg(0);
  TZQObj *n = call->Function()->Arg(1);
  long k = 0;
  // Refused before anything is built, so no partial tree is left behind.
  if (!n->GetInteger(&k)) return ZQStaticError(ERInvalidInput);
  // Differentiating u as well gives the chain rule. For X^2, k is 2 and du is 1, so the result is
  // (2 * X^1) * 1, which is 6 at X = 3.
  TZQObj *du = Derive(u, const_cast<TZQObj *>(var), symbolic);
  TZQObj *lower = TZQObj::NewFuncVar(&PowRow, u, TZQObj::NewReal(k - 1));
  TZQObj *scaled = TZQObj::NewFuncVar(&MulRow, TZQObj::NewReal(k), lower);
  return TZQObj::NewFuncVar(&MulRow, scaled, du);
}

// The parsed tree with the operator rows replaced by the stand-ins above.
TZQObj *Rebind(TZQObj *obj) {
  // Numbers, names and calls without arguments come back as the same objects, so the rebuilt tree
  // shares its leaves with the parsed one.
  if (obj->Kind() != ZQObjCall || obj->Function()->ArgCount() == 0) return obj;
  const TZQObj::SFunction *call = obj->Function();
  const TZQVarFuncDef *row = call->row;
  const std::pair<long, const TZQVarFuncDef *> map[] = {{BuildInsAdd, &AddRow},
                                                        {BuildInsSubtract, &SubRow},
                                                        {BuildInsMultiply, &MulRow},
                                                        {BuildInsDivide, &DivRow},
                                                        {BuildInsPower, &PowRow}};
  // Rows are recognised by their address in BuildIns. A row that is not in the map stays as it is.
  for (const auto &m : map)
    if (row == &BuildIns[m.first]) row = m.second;
  std::vector<TZQObj *> args;
  // Arguments are rebound first, so nested operators are replaced at every depth before the new
  // call is built around them.
  for (long i = 0; i < call->ArgCount(); ++i) args.push_back(Rebind(call->Arg(i)));
  if (!row) return obj;
  return TZQObj::NewFuncVar(row, args.data(), long(args.size()));
}

// A parsed, rebound expression held for the test's duration.
struct Expr {
  TZQObj *tree;
  explicit Expr(const wchar_t *text) {
    TZQObj *parsed = TZQObj::Parse(text, nullptr, nullptr, nullptr, nullptr, false, true);
    // The parsed tree must be held until the new one has its own reference, since they share
    // leaves. For a text such as 42, Rebind returns the parsed object itself, and releasing it
    // first would free the tree.
    parsed->IncRef();
    tree = Rebind(parsed);
    tree->IncRef();
    TZQObj::Release(parsed);
  }
  // Gives back the one reference taken in the constructor. An Expr must not be copied, because
  // each copy would release the same tree.
  ~Expr() { TZQObj::Release(tree); }
};

// Holds a variable as an argument-less call of its built-in row, so the name must be one that
// FindBuildInAll knows.
struct Var {
  TZQObj *obj;
  explicit Var(const wchar_t *name) : obj(TZQObj::NewFuncVar(FindBuildInAll(name), nullptr, nullptr)) { obj->IncRef(); }
  ~Var() { TZQObj::Release(obj); }
};

// Drives the search from inside its progress path: at progress call pressAt the key bits are set,
// at releaseAt they are cleared; the CAS flag answers interrupt from call casAt on.
struct ProgressScript {
  // Counts the calls of ScriptCas since the last reset; the three positions below are compared
  // with it.
  int calls = 0;
  // Counted from 1. The counter is raised before the comparison, so 0 means that the key is not
  // pressed.
  int pressAt = 0;
  int releaseAt = 0;
  unsigned long long keys = 0;
  // 0 means no interrupt; 3 answers true at the third call and at each later one.
  int casAt = 0;
  int shown = 0;
  int cleared = 0;
};
// Global because the hooks are plain functions without a context argument. A test with several
// cases must reset it for each case.
ProgressScript Script;

bool ScriptCas() {
  const int c = ++Script.calls;
  // Press comes before release, so if both name the same call the bits end up cleared. Other bits
  // of the mask are left alone.
  if (c == Script.pressAt) CalcEvalState.keyDownMask.fetch_or(Script.keys);
  if (c == Script.releaseAt) CalcEvalState.keyDownMask.fetch_and(~Script.keys);
  return Script.casAt > 0 && c >= Script.casAt;
}
void ScriptClear() { ++Script.cleared; }
// Counts the calls and ignores the values shown.
void ScriptShow(int, const zqreal *, const zqreal *, const zqreal *, const zqreal *) { ++Script.shown; }

class NumservTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Script = ProgressScript();
    CalcEvalState.keyDownMask.store(0);
  }
  void TearDown() override {
    // Puts the default hooks back, so that a later test does not run into the scripted functions.
    EvalHooks.numserv = TNumservHooks{};
    CalcEvalState.keyDownMask.store(0);
  }
};

// One search: the expression, up to two guesses, and the expected code and root. Without a root,
// the root and the value are not checked.
struct SolveCase {
  const wchar_t *text;
  const char *guess1;  // null: not given
  const char *guess2;
  Errors code;
  const char *root;  // expected for code 0
};

// The guesses choose the root: 1 and 2 lead to the positive root of X^2-2, -1 and -2 to the
// negative one. A NaN guess is passed on as a value, unlike a missing guess, which becomes a null
// pointer. X^2+1 has no real root, and its minimum of 1 at X = 0 is reported as an extremum.
TEST_F(NumservTest, SolveFindsRootsAndClassifiesFailures) {
  const SolveCase cases[] = {
      {L"X^2-2", "1", "2", ERNone, "1.41421356237"},           {L"X^2-2", "-1", "-2", ERNone, "-1.41421356237"},
      {L"X*X-2", "nan", "2", ERNone, "1.41421356237"},         {L"X*2-6", nullptr, nullptr, ERNone, "3"},
      {L"2-X^3", "1", nullptr, ERNone, "1.25992104989"},       {L"42", "1", "2", ERZeroFinderConstantFunction, nullptr},
      {L"X^2+1", "1", "2", ERZeroFinderExtemumFound, nullptr},
  };
  Var x(L"X");
  for (const SolveCase &c : cases) {
    Expr e(c.text);
    zqreal g1{}, g2{}, root{}, value{};
    if (c.guess1) g1 = Z(c.guess1);
    if (c.guess2) g2 = Z(c.guess2);
    const Errors code = Solve(e.tree, x.obj, c.guess1 ? &g1 : nullptr, c.guess2 ? &g2 : nullptr, &root, &value);
    ASSERT_EQ(code, c.code) << c.text;
    if (!c.root) continue;
    const zqreal expected = Z(c.root);
    EXPECT_TRUE(fEQ(&root, &expected)) << c.text << " " << S(root);
    // The root must match exactly, but the value there need not be 0. 1.41421356237 squared falls
    // short of 2 by about 9E-12, which this limit admits.
    const zqreal tiny = Z("1E-10");
    zqreal mag{};
    fiabs2(&value, &mag);
    EXPECT_TRUE(fLE(&mag, &tiny)) << c.text << " " << S(value);
  }
}

TEST_F(NumservTest, SolveLeavesTheCallersExpressionIntact) {
  Var x(L"X");
  Expr e(L"X^2-2");
  wchar_t *before = e.tree->print();
  zqreal g1 = Z("1"), g2 = Z("2"), root{}, value{};
  ASSERT_EQ(Solve(e.tree, x.obj, &g1, &g2, &root, &value), ERNone);
  wchar_t *after = e.tree->print();
  EXPECT_STREQ(before, after);
  // The single reference is the one held by e; a reference kept by Solve would show up here.
  EXPECT_EQ(e.tree->refCount, 1);
  free(before);
  free(after);
}

struct CancelCase {
  const char *name;
  unsigned long long keys;  // pressed at the third progress call
  int casAt;
};

TEST_F(NumservTest, SolveStopsWithUserBreakThroughTheProgressPath) {
  const CancelCase cases[] = {
      {"ON key", CalcOnKeyBit, 0},
      {"CAS interrupt", 0, 3},
      {"both", CalcOnKeyBit, 3},
  };
  Var x(L"X");
  // Having no root, the expression cannot end the search with success before the scripted break.
  Expr e(L"X^2+1");
  for (const CancelCase &c : cases) {
    Script = ProgressScript();
    Script.pressAt = 3;
    Script.keys = c.keys;
    Script.casAt = c.casAt;
    // The script does not release the key in these cases, so bits from the case before would
    // otherwise still be set.
    CalcEvalState.keyDownMask.store(0);
    EvalHooks.numserv.casInterrupted = ScriptCas;
    EvalHooks.numserv.clearCasInterrupt = ScriptClear;
    zqreal g1 = Z("1"), g2 = Z("2"), root{}, value{};
    EXPECT_EQ(Solve(e.tree, x.obj, &g1, &g2, &root, &value), ERUserBreak) << c.name;
    // Stopped at once rather than running on to the extremum.
    EXPECT_LE(Script.calls, 5) << c.name;
    // The clear hook is expected once in every case, even when the ON key alone stopped the
    // search.
    EXPECT_EQ(Script.cleared, 1) << c.name;
  }
}

struct DisplayCase {
  const char *name;
  bool heldAtStart;
  int pressAt, releaseAt;
  bool shown;
};

// Showing depends on a fresh press during the search. A key already down at the start does not
// count until it has been released and pressed again, as in the last case with release at call 2
// and press at call 3.
TEST_F(NumservTest, DisplayKeyTurnsTheProgressDisplayOn) {
  const DisplayCase cases[] = {
      {"never pressed", false, 0, 0, false},
      {"pressed during the search", false, 2, 0, true},
      {"held from the start", true, 0, 0, false},
      {"held from the start, released, pressed again", true, 3, 2, true},
  };
  Var x(L"X");
  Expr e(L"X^2-2");
  for (const DisplayCase &c : cases) {
    Script = ProgressScript();
    Script.pressAt = c.pressAt;
    Script.releaseAt = c.releaseAt;
    Script.keys = NumservDisplayKeyBit;
    CalcEvalState.keyDownMask.store(c.heldAtStart ? NumservDisplayKeyBit : 0);
    // casAt stays 0, so this hook does not interrupt; here it just counts calls and moves the key.
    EvalHooks.numserv.casInterrupted = ScriptCas;
    EvalHooks.numserv.showProgress = ScriptShow;
    zqreal g1 = Z("1"), g2 = Z("2"), root{}, value{};
    ASSERT_EQ(Solve(e.tree, x.obj, &g1, &g2, &root, &value), ERNone) << c.name;
    // Ensures that the search runs past the last scripted key change at call 3. A shorter search
    // could pass the cases that expect no display without testing them.
    ASSERT_GT(Script.calls, 4) << c.name;
    EXPECT_EQ(Script.shown > 0, c.shown) << c.name;
  }
}

struct IntegralCase {
  const wchar_t *text;
  const char *lo, *hi;
  const char *expected;
};

// Swapped limits change the sign, equal limits give 0, and the constant 5 over -1 to 3 gives 5 * 4
// = 20.
TEST_F(NumservTest, IntegrateMatchesClosedForms) {
  const IntegralCase cases[] = {
      {L"X", "0", "2", "2"},   {L"X", "2", "0", "-2"},  {L"3*X^2", "0", "1", "1"},
      {L"1/X", "1", "1", "0"}, {L"5", "-1", "3", "20"},
  };
  Var x(L"X");
  for (const IntegralCase &c : cases) {
    Expr e(c.text);
    zqreal lo = Z(c.lo), hi = Z(c.hi), result{};
    ASSERT_EQ(integrate(e.tree, x.obj, &lo, &hi, &result, nullptr), ERNone) << c.text;
    const zqreal expected = Z(c.expected);
    zqreal diff{}, mag{};
    fradd(&result, &expected, &diff, true);
    fiabs2(&diff, &mag);
    const zqreal tiny = Z("1E-10");
    EXPECT_TRUE(fLE(&mag, &tiny)) << c.text << " " << S(result);
  }
}

TEST_F(NumservTest, IntegrateReportsTheErrorEstimateAndUndefinedIntegrands) {
  Var x(L"X");
  Expr line(L"X");
  // tol goes in as 1E-6 and is read back after the call as the error estimate.
  zqreal lo = Z("0"), hi = Z("2"), result{}, tol = Z("1E-6");
  ASSERT_EQ(integrate(line.tree, x.obj, &lo, &hi, &result, &tol), ERNone);
  const zqreal bound = Z("1E-5");
  zqreal mag{};
  fiabs2(&tol, &mag);
  EXPECT_TRUE(fLE(&mag, &bound)) << S(tol);

  Expr pole(L"X/0");
  // 7 marks the result beforehand, so the last check shows that a failed integration leaves the
  // caller's value untouched.
  zqreal keep = Z("7");
  result = keep;
  EXPECT_EQ(integrate(pole.tree, x.obj, &lo, &hi, &result, nullptr), ERInfiniteResult);
  EXPECT_TRUE(fEQ(&result, &keep));
}

TEST_F(NumservTest, DeriveThroughRowHandlers) {
  Var x(L"X");
  Expr square(L"X^2");
  TZQObj *d = Derive(square.tree, x.obj, false);
  ASSERT_EQ(d->Kind(), ZQObjCall);
  d->IncRef();
  zqreal three = Z("3");
  // Puts 3 in place of X in the derivative, so that it can be checked as a number: 2 * 3^1 * 1 =
  // 6.
  TZQObj *at = TZQObj::PointerReplace(d, x.obj, TZQObj::NewReal(&three, 0, true));
  at->IncRef();
  TZQObj *v = EvalObject(at);
  const zqreal six = Z("6");
  const zqreal got = Val(v);
  EXPECT_TRUE(fEQ(&got, &six)) << S(got);
  v->Delete();
  TZQObj::Release(at);
  TZQObj::Release(d);

  TZQObj *number = TZQObj::NewReal(5);
  EXPECT_EQ(Val(Derive(number, x.obj, false)).kind, ZQ_0.kind);
  EXPECT_TRUE(fEQ(Derive(number, x.obj, false)->Real()->Value(), &ZQ_0));
  EXPECT_TRUE(fEQ(Derive(x.obj, x.obj, false)->Real()->Value(), &ZQ_1));
  Var y(L"Y");
  EXPECT_TRUE(fEQ(Derive(y.obj, x.obj, false)->Real()->Value(), &ZQ_0));
  // A row that cannot be differentiated.
  Var setting(L"HAngle");
  EXPECT_EQ(evaltest::ErrorCode(Derive(setting.obj, x.obj, false)), ERInvalidInput);
  TZQObj *list = TZQObj::NewList(TZQObj::NewReal(1));
  EXPECT_EQ(evaltest::ErrorCode(Derive(list, x.obj, false)), ERInvalidInput);
  list->Delete();
}

// Unpacks the names that ListIdnt returns in one buffer, and checks that the buffer is null when
// there are none. The caller owns the buffer.
std::vector<std::wstring> Names(const TZQObj *expr, long *count, unsigned flags = ListIdntUnexpanded) {
  wchar_t *buffer = nullptr;
  *count = ListIdnt(expr, &buffer, flags);
  std::vector<std::wstring> out;
  const wchar_t *p = buffer;
  for (long i = 0; i < *count; ++i) {
    out.push_back(p);
    // The names lie back to back, each with its terminator, so the step is the length plus 1: from
    // X to the next name it is 2.
    p += out.back().size() + 1;
  }
  if (*count == 0) {
    EXPECT_EQ(buffer, nullptr);
  }
  free(buffer);
  return out;
}

struct NamesCase {
  const wchar_t *text;
  std::vector<std::wstring> names;
};

// A repeated name is listed once, at its first place, and the constant π is not listed.
TEST_F(NumservTest, ListIdntGivesFreeNamesInOrderOfFirstAppearance) {
  const NamesCase cases[] = {
      {L"X*Y+SIN(Z)", {L"X", L"Y", L"Z"}},
      {L"Z*X+X*Z-Y", {L"Z", L"X", L"Y"}},
      {L"{A,B,A}", {L"A", L"B"}},
      {L"1+2*π", {}},
      {L"3", {}},
  };
  for (const NamesCase &c : cases) {
    TZQObj *tree = TZQObj::Parse(c.text, nullptr, nullptr, nullptr, nullptr, false, true);
    tree->IncRef();
    ASSERT_FALSE(tree->IsError()) << c.text;
    // No home functions are defined in this test, so the expanded and unexpanded scans must agree.
    for (unsigned flags : {0u, ListIdntUnexpanded}) {
      long count = -2;
      EXPECT_EQ(Names(tree, &count, flags), c.names) << c.text << " " << flags;
      EXPECT_EQ(count, long(c.names.size())) << c.text << " " << flags;
    }
    TZQObj::Release(tree);
  }
}

TEST_F(NumservTest, ListIdntLeavesOutBoundVariablesAndQualifies) {
  Var a(L"A"), b(L"B"), x(L"X");
  TZQObj *product = TZQObj::NewFuncVar(&BuildIns[BuildInsMultiply], a.obj, x.obj);
  TZQObj *args[] = {product, x.obj, TZQObj::NewReal(0), b.obj};
  TZQObj *integral = TZQObj::NewFuncVar(FindBuildInAll(L"∫"), args, 4);
  ASSERT_EQ(integral->Kind(), ZQObjCall);
  // This reference keeps the integral alive when sum is released, and with it product, which the
  // derivative below uses again.
  integral->IncRef();
  long count = 0;
  EXPECT_EQ(Names(integral, &count), (std::vector<std::wstring>{L"A", L"B"}));

  // X stays free outside the integral that binds it.
  TZQObj *sum = TZQObj::NewFuncVar(&BuildIns[BuildInsAdd], integral, x.obj);
  sum->IncRef();
  EXPECT_EQ(Names(sum, &count), (std::vector<std::wstring>{L"A", L"B", L"X"}));
  TZQObj::Release(sum);

  // The derivative binds the left side of name=value.
  TZQObj *at = TZQObj::NewFuncVar(&BuildIns[BuildInsEqual], x.obj, b.obj);
  TZQObj *partial = TZQObj::NewFuncVar(&BuildIns[BuildInsPartial], product, at);
  partial->IncRef();
  EXPECT_EQ(Names(partial, &count), (std::vector<std::wstring>{L"A", L"B"}));
  TZQObj::Release(partial);
  TZQObj::Release(integral);

  TZQObj *qualified = TZQObj::NewIdnt(L"APP.NAME");
  // The qualified and the plain name count as different, while the second APP.NAME is a separate
  // object with the same text and is dropped as a duplicate.
  TZQObj *mixed = TZQObj::NewList(qualified, TZQObj::NewIdnt(L"NAME"), TZQObj::NewIdnt(L"APP.NAME"));
  mixed->IncRef();
  EXPECT_EQ(Names(mixed, &count), (std::vector<std::wstring>{L"APP.NAME", L"NAME"}));
  TZQObj::Release(mixed);
}

// A complex counts as real just when its imaginary part is exactly zero: even 1E-499 is refused.
TEST_F(NumservTest, GetRealReadsRealsIntegersAndRealComplexes) {
  const zqreal three = Z("3"), tiny = Z("1E-499"), zero = ZQ_0;
  struct Case {
    TZQObj *obj;
    bool ok;
    const char *value;
  } cases[] = {
      {TZQObj::NewReal(&three), true, "3"},           {TZQObj::NewInt(-5, -63, 2), true, "-5"},
      {TZQObj::NewComplex(&three, &zero), true, "3"}, {TZQObj::NewComplex(&three, &tiny), false, nullptr},
      {TZQObj::NewString(L"3", 1), false, nullptr},
  };
  for (const Case &c : cases) {
    zqreal out = ZQ_NaN;
    // A null output asks whether the object is a number without fetching it; the answer must be
    // the same as with an output.
    EXPECT_EQ(NumservGetReal(c.obj, nullptr), c.ok);
    EXPECT_EQ(NumservGetReal(c.obj, &out), c.ok);
    if (c.value) {
      const zqreal expected = Z(c.value);
      EXPECT_TRUE(fEQ(&out, &expected)) << S(out);
    }
    c.obj->Delete();
  }
}

TEST_F(NumservTest, SplitOnEqualGivesBothSidesOfAnEquationOnly) {
  TZQObj *eq = TZQObj::Parse(L"X^2=2", nullptr, nullptr, nullptr, nullptr, false, true);
  eq->IncRef();
  TZQObj *left = nullptr, *right = nullptr;
  ASSERT_TRUE(SplitOnEqual(eq, &left, &right));
  // The sides are the equation's own arguments, not copies, so they are valid while eq is held.
  EXPECT_EQ(left, eq->Function()->Arg(0));
  EXPECT_EQ(right, eq->Function()->Arg(1));
  // X^2 is a call with two arguments too, but not an equation, so it is refused, as null is.
  EXPECT_FALSE(SplitOnEqual(eq->Function()->Arg(0), &left, &right));
  EXPECT_FALSE(SplitOnEqual(nullptr, &left, &right));
  TZQObj::Release(eq);
}

}  // namespace

namespace {

// Home user functions in a test world: the services expand them before they work.
class NumservExpandTest : public NumservTest {
 protected:
  // Builds a call by name instead of by row, the form that expansion looks up among the home
  // definitions. Without args it stands for a plain name such as T.
  static TZQObj *Ref(const wchar_t *name, std::vector<TZQObj *> args = {}) {
    return TZQObj::NewFuncVar(TZQObj::NewIdnt(name), args.data(), long(args.size()));
  }

  void SetUp() override {
    NumservTest::SetUp();
    // SQ(T) = T^2; AB(T) = A*B + T.
    Define(L"SQ", {L"T"}, TZQObj::NewFuncVar(&PowRow, Ref(L"T"), TZQObj::NewReal(2)));
    Define(L"AB", {L"T"}, TZQObj::NewFuncVar(&AddRow, TZQObj::NewFuncVar(&MulRow, Ref(L"A"), Ref(L"B")), Ref(L"T")));
  }

  // As a member it is built before SetUp runs, so the definitions made there land in this world,
  // and it is destroyed after TearDown.
  NamesWorld world;
};

TEST_F(NumservExpandTest, SolveExpandsDefinitionsButNotTheVariable) {
  Var x(L"X");
  // X is given as a call of its built-in row, the same form that Var uses. SQ(X) - 2 expands to
  // X^2 - 2, hence the root 1.41421356237.
  TZQObj *square = Ref(L"SQ", {TZQObj::NewFuncVar(FindBuildInAll(L"X"), nullptr, nullptr)});
  TZQObj *tree = TZQObj::NewFuncVar(&SubRow, square, TZQObj::NewReal(2));
  tree->IncRef();
  zqreal g1 = Z("1"), g2 = Z("2"), root{}, value{};
  ASSERT_EQ(Solve(tree, x.obj, &g1, &g2, &root, &value), ERNone);
  const zqreal expected = Z("1.41421356237");
  EXPECT_TRUE(fEQ(&root, &expected)) << S(root);
  TZQObj::Release(tree);
}

TEST_F(NumservExpandTest, ListIdntScansTheExpandedFormUnlessAskedNotTo) {
  // AB(C) expands to A*B + C, which gives three names. Unexpanded, C alone is found: the name of
  // the called function is not listed.
  TZQObj *tree = Ref(L"AB", {Ref(L"C")});
  tree->IncRef();
  long count = 0;
  EXPECT_EQ(Names(tree, &count, 0), (std::vector<std::wstring>{L"A", L"B", L"C"}));
  EXPECT_EQ(Names(tree, &count, ListIdntUnexpanded), (std::vector<std::wstring>{L"C"}));
  TZQObj::Release(tree);
}

}  // namespace
