// The numeric services' CAS derivative and their integral through the integral row, with the
// real engine as the calculator wires it. The first derivative comes before any text is parsed in
// the process (when run alone), the later ones after the engine sorted its command table.
#include <gtest/gtest.h>

#include <string>

#include "objects/eval/eval_hooks.h"
#include "objects/eval/numserv.h"
#include "tests/builtins/vars_test_util.h"
#include "decimal/constants.h"
#include "tests/cas/state_fixture.h"

namespace {

using CasNumserv = castest::WithCalc;

// A parsed expression, held for the scope.
class Tree {
 public:
  explicit Tree(const wchar_t *text) : o_(TZQObj::Parse(text, nullptr, nullptr, nullptr, nullptr, false, true)) {
    o_->IncRef();
  }
  ~Tree() { TZQObj::Release(o_); }
  Tree(const Tree &) = delete;
  Tree &operator=(const Tree &) = delete;
  TZQObj *get() const { return o_; }

 private:
  TZQObj *o_;
};

// The variable of the derivative stays a name although the calculator's X and T have values (the
// engine's ∂ would give the derivative at those values); other calculator variables are recalled.
TEST_F(CasNumserv, SymbolicDeriveByTheCas) {
  ASSERT_EQ(langtest::Run(L"5▶X"), L"5");
  ASSERT_EQ(langtest::Run(L"2▶T"), L"2");
  const struct {
    const wchar_t *expr, *var, *derivative;
  } cases[] = {
      {L"SIN(T)", L"T", L"COS(T)"},
      {L"X^3", L"X", L"3*X^2"},
      {L"5", L"X", L"0"},
      {L"X*Y", L"Y", L"5"},
  };
  for (const auto &c : cases) {
    Tree e(c.expr), v(c.var);
    EXPECT_EQ(langtest::Shown(SymbolicDerive(e.get(), v.get())), c.derivative) << c.derivative;
  }
  Tree e(L"X^2"), x(L"X");
  const TNumservHooks saved = EvalHooks.numserv;
  EvalHooks.numserv.casDerivative = nullptr;
  EXPECT_EQ(langtest::Shown(SymbolicDerive(e.get(), x.get())), L"ERUndefinedNativeCall");
  EvalHooks.numserv = saved;
}

TEST_F(CasNumserv, IntegrateToNumber) {
  const struct {
    const wchar_t *expr;
    zqreal lo, hi;
    const char *value;  // null: not a number
  } cases[] = {
      {L"X^2", ZQ_0, ZQ_3, "9"},
      {L"X", ZQ_2, ZQ_0, "-2"},
      {L"1", ZQ_0, ZQ_NaN, nullptr},
      {L"\"text\"", ZQ_0, ZQ_1, nullptr},
  };
  Tree x(L"X");
  for (const auto &c : cases) {
    Tree e(c.expr);
    const zqreal r = IntegrateToNumber(e.get(), x.get(), &c.lo, &c.hi);
    if (c.value == nullptr) {
      EXPECT_TRUE(zqIsNaN(&r)) << c.expr;
    } else {
      const TZQObj *expected = TZQObj::NewReal(std::stoi(c.value));
      EXPECT_EQ(langtest::Shown(TZQObj::NewReal(&r)), langtest::Shown(const_cast<TZQObj *>(expected))) << c.value;
    }
  }
}

}  // namespace
