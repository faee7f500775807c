// The store-and-recall hook called directly, as the engine calls it, on a calculator state of its
// own. This source is compiled as C++17 with the engine's headers, like the bridge itself.
#include <gtest/gtest.h>

#include "cas/names_bind.h"
#include "cas/storcl.h"
#include "objects/eval/calc_state.h"
#include "objects/eval/eval.h"
#include "objects/eval/eval_hooks.h"
#include "objects/eval/names_host.h"
#include "objects/language/eval_text.h"

namespace {

using giac::gen;

class StoreRecallHook : public ::testing::Test {
 protected:
  void SetUp() override {
    savedState_ = CalcState;
    savedServices_ = CalcServices;
    CalcState = &state_;
    CalcServices = &state_.services;
    savedBinder_ = EvalHooks.casNameBinder;
    EvalHooks.casNameBinder = CasBindName;
    ctx_ = zqcas::CalculatorContext();
  }
  void TearDown() override {
    EvalHooks.casNameBinder = savedBinder_;
    CalcState = savedState_;
    CalcServices = savedServices_;
  }

  // The hook's answer for a recall, as the engine prints it; "declined" when not handled.
  std::string Recall(const char *app, const char *name, const gen &at = giac::undef, bool callForm = false) {
    gen result;
    if (!giac::do_storcl_Tolm(result, app, name, at, callForm, ctx_, nullptr, false)) return "declined";
    return result.print(ctx_);
  }
  std::string Store(const char *name, const gen &value, const gen &at = giac::undef, bool callForm = false) {
    gen result;
    if (!giac::do_storcl_Tolm(result, nullptr, name, at, callForm, ctx_, &value, false)) return "declined";
    return result.print(ctx_);
  }
  std::string Eval(const wchar_t *text) {
    TZQObj *r = EvalText(text);
    r->IncRef();
    wchar_t *w = r->print();
    std::string out;
    for (const wchar_t *p = w; p != nullptr && *p != 0; ++p) out += char(*p < 128 ? *p : '?');
    free(w);
    TZQObj::Release(r);
    return out;
  }

  CCalcState state_;
  CCalcState *savedState_ = nullptr;
  TCalcServices *savedServices_ = nullptr;
  TCasNameBinder savedBinder_ = nullptr;
  giac::context *ctx_ = nullptr;
};

TEST_F(StoreRecallHook, CalculatorVariablesAndTheirStores) {
  EXPECT_EQ(Store("A", gen(5)), "5");
  EXPECT_EQ(Recall(nullptr, "A"), "5");
  EXPECT_EQ(Recall(nullptr, "'A'"), "5") << "a quoted name is the name";
  EXPECT_EQ(Recall(nullptr, "''"), "declined");
  EXPECT_EQ(Recall(nullptr, ""), "declined");
  EXPECT_EQ(Recall(nullptr, "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFG"), "declined") << "more than 31 bytes";
  EXPECT_EQ(Store("nosuchname", gen(1)), "declined") << "an unknown name is left to the CAS";
  // The locals-only pass decides nothing without a running calculator program.
  gen result;
  EXPECT_FALSE(giac::do_storcl_Tolm(result, nullptr, "A", giac::undef, false, ctx_, nullptr, true));
}

TEST_F(StoreRecallHook, ListIndexes) {
  EXPECT_EQ(Eval(L"{10,20,30}\u25B6L1"), "{10,20,30}");
  const gen list("L1", ctx_);
  EXPECT_EQ(Recall(nullptr, "L1", gen(2), true), "20") << "call form: the calculator's index";
  EXPECT_EQ(Recall(nullptr, "L1"), "{10,20,30}");
  // A store into the engine's 0-based bracket L1[1] is element 2; into L1(1) element 1.
  Store("L1", gen(5), giac::symbolic(giac::at_at, giac::makesequence(list, 1)), true);
  EXPECT_EQ(Eval(L"L1"), "{10,5,30}");
  Store("L1", gen(7), giac::symbolic(giac::at_of, giac::makesequence(list, 1)), true);
  EXPECT_EQ(Eval(L"L1"), "{7,5,30}");
  // More arguments than any row takes are refused before anything is converted.
  giac::vecteur many(25, gen(1));
  EXPECT_NE(Recall(nullptr, "L1", gen(many, giac::_SEQ__VECT), true).find("Error"), std::string::npos);
}

TEST_F(StoreRecallHook, QualifierSeparatorFollowsTheNumberSetting) {
  gen stored = giac::protecteval(gen("hookvalue:=9", ctx_), 1, ctx_);
  ASSERT_EQ(stored, gen(9));
  state_.calcData.NumberSeparator = 4;  // the comma is the decimal mark
  EXPECT_EQ(Recall(nullptr, "CAS,hookvalue"), "9") << "split into the qualifier CAS and the name";
  state_.calcData.NumberSeparator = 0;
  EXPECT_EQ(Recall(nullptr, "CAS,hookvalue"), "declined") << "one name, known to nobody";
  EXPECT_EQ(Recall("CAS", "hookvalue"), "9");
  EXPECT_EQ(Recall("num", "A"), Recall(nullptr, "A")) << "the qualifier num counts as none";
}

TEST_F(StoreRecallHook, CasScopesWin) {
  // A variable of the context the CAS evaluates in hides the calculator's built-in names.
  EXPECT_EQ(Store("B", gen(3)), "3");
  EXPECT_EQ(giac::protecteval(gen("B:=11", ctx_), 1, ctx_), gen(11));
  EXPECT_EQ(Eval(L"B"), "11") << "the engine's store went to the calculator's B";
  (*ctx_->tabptr)["B"] = gen(12);
  EXPECT_EQ(Recall(nullptr, "B"), "declined");
  ctx_->tabptr->erase("B");
  EXPECT_EQ(Recall(nullptr, "B"), "11");
  // A local scope holding the name hides it too.
  Store("C", gen(2));
  giac::context local;
  local.previous = ctx_;
  (*local.tabptr)["C"] = gen(1);
  gen result;
  EXPECT_FALSE(giac::do_storcl_Tolm(result, nullptr, "C", giac::undef, false, &local, nullptr, false));
  local.previous = nullptr;
  EXPECT_EQ(Recall(nullptr, "C"), "2");
}

TEST_F(StoreRecallHook, AppVariableKinds) {
  const struct {
    const char *name;
    long kind;
    const char *variables;
  } cases[] = {{"F1", 1, "X"},   {"X3", 2, "T"}, {"Y0", 2, "T"}, {"R2", 3, "θ"}, {"V1", 4, "X,Y"},
               {"z9", 5, "X,Y"}, {"F", 0, ""},   {"FA", 0, ""},  {"G1", 0, ""}};
  for (const auto &c : cases) {
    gen variables;
    EXPECT_EQ(zqcas::classify_app_variable(c.name, variables), c.kind) << c.name;
    if (c.kind > 0) {
      EXPECT_EQ(variables.print(ctx_), c.variables) << c.name;
    }
  }
  gen variables;
  EXPECT_FALSE(zqcas::find_app_for_variable(nullptr, "F1", variables)) << "no Function app is open";
}

}  // namespace
