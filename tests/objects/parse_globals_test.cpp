// Names of a parse's globals and locals: program functions, exported and local variables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "objects/core/buildins.h"
#include "objects/language/parse.h"
#include "objects/language/parse_names.h"
#include "parse_test_printer.h"

using parsetest::Shape;

namespace {

// A parse state over text whose globals hold a function F(a, b) and an exported list of w, and
// whose locals hold a LOCAL declaration of v.
class ParseScope {
 public:
  explicit ParseScope(const wchar_t *text) {
    pd.Init(text);
    TZQObj *idents[] = {TZQObj::NewIdnt(L"F"), TZQObj::NewIdnt(L"a"), TZQObj::NewIdnt(L"b"), TZQObj::NewReal(1)};
    function_ = Held(TZQObj::NewUserFunction(idents, 2, nullptr));
    TZQObj *exported[] = {TZQObj::NewIdnt(L"w"), ZQObjZero()};
    export_ = Held(TZQObj::NewFuncVar(&BuildIns[BuildInsExport], exported, 2));
    TZQObj *local[] = {TZQObj::NewIdnt(L"v"), ZQObjZero()};
    local_ = Held(TZQObj::NewFuncVar(FindBuildInAll(L"LOCAL"), local, 2));
    EXPECT_EQ(pd.AddGlobal(function_), ERNone);
    EXPECT_EQ(pd.AddGlobal(export_), ERNone);
    pd.locals = static_cast<TZQObj **>(malloc(sizeof(TZQObj *)));
    pd.locals[0] = local_;
    pd.localCount = pd.localCapacity = 1;
  }
  ~ParseScope() {
    pd.cleanup();
    TZQObj::Release(function_);
    TZQObj::Release(export_);
    TZQObj::Release(local_);
  }

  // The shape of the parsed expression, or "ERR<code>@<position>".
  std::string Result() {
    const Errors e = ParseExpression(&pd);
    if (e > ERInexact) return "ERR" + std::to_string(e) + "@" + std::to_string(pd.pos - pd.start);
    if (pd.operandCount != 1) return "stack of " + std::to_string(pd.operandCount);
    return Shape(pd.operands[0]);
  }

  TParseData pd;

 private:
  static TZQObj *Held(TZQObj *o) {
    EXPECT_FALSE(o->IsError());
    o->IncRef();
    return o;
  }
  TZQObj *function_;
  TZQObj *export_;
  TZQObj *local_;
};

TEST(ParseGlobals, GlobalsAndLocalsGiveTheirLimits) {
  struct Case {
    const wchar_t *text;
    const char *shape;
  } cases[] = {
      {L"F(1,2)", "@F(1,2)"},
      {L"F(1)", "ERR22@4"},
      {L"F(1,2,3)", "ERR22@7"},
      {L"w", "@w"},
      {L"w(1)+v(2,3)", "+(@w(1),@v(2,3))"},
      {L"v", "@v"},
      {L"u", "ERR22@1"},
  };
  for (const Case &c : cases) {
    ParseScope scope(c.text);
    EXPECT_EQ(scope.Result(), c.shape) << parsetest::Narrow(c.text);
  }
}

TEST(ParseGlobals, LookupsMatchDeclaredNames) {
  ParseScope scope(L"");
  TZQObj **f = scope.pd.FindInGlobals(L"F");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ((*f)->Kind(), ZQObjUserFunction);
  ASSERT_NE(scope.pd.FindInGlobals(L"w"), nullptr);
  EXPECT_EQ((*scope.pd.FindInGlobals(L"w"))->Kind(), ZQObjCall);
  EXPECT_EQ(scope.pd.FindInGlobals(L"a"), nullptr);
  EXPECT_EQ(scope.pd.FindInGlobals(L"f"), nullptr);
  EXPECT_TRUE(scope.pd.FindInLocals(L"v"));
  EXPECT_FALSE(scope.pd.FindInLocals(L"w"));
}

TEST(ParseGlobals, IdentifiersAndQualifiedNames) {
  struct Case {
    const wchar_t *text;
    const char *shape;
    long consumed;
  } cases[] = {
      {L"abc+1", "abc", 3},
      {L"App.name*2", "App.name", 8},
      {L"App.*2", "App", 3},
      {L"App.", "App.", 4},
      {L"a234567890123456789012345678901", "a234567890123456789012345678901", 31},
      {L"a2345678901234567890123456789012", "ERR22", 0},
      {L"+", "ERR22", 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(parsetest::Narrow(c.text));
    TParseData pd;
    pd.Init(c.text);
    const Errors e = ParseIdentifier(&pd, false);
    if (e != ERNone) {
      EXPECT_EQ("ERR" + std::to_string(e), c.shape);
    } else {
      ASSERT_EQ(pd.operandCount, 1);
      EXPECT_EQ(Shape(pd.operands[0]), c.shape);
    }
    EXPECT_EQ(pd.pos - pd.start, c.consumed);
    pd.cleanup();
  }
}

// The calls with a callee in a tree, in order (walked without recursion: the trees here are deep).
std::vector<const TZQObj *> CalleeCalls(const TZQObj *root) {
  std::vector<const TZQObj *> out, pending{root};
  while (!pending.empty()) {
    const TZQObj *o = pending.back();
    pending.pop_back();
    if (o->Kind() != ZQObjCall) continue;
    const TZQObj::SFunction *f = o->Function();
    if (f->callee != nullptr) out.push_back(o);
    for (long i = f->ArgCount() - 1; i >= 0; --i) pending.push_back(f->Arg(i));
  }
  return out;
}

TEST(ParseGlobals, UsesOfALocalShareOneIdentifierThatOtherMeaningsDoNot) {
  ParseScope scope(L"v*w+v-v(1)");
  ASSERT_EQ(scope.Result(), "-(+(*(@v,@w),@v),@v(1))");
  std::vector<const TZQObj *> calls = CalleeCalls(scope.pd.operands[0]);
  ASSERT_EQ(calls.size(), 4u);
  // The plain uses of v are one call; the use with an argument is a call of its own, of the same
  // identifier; w is another name.
  EXPECT_EQ(calls[0], calls[2]);
  EXPECT_NE(calls[0], calls[3]);
  const TZQObj *local = calls[0]->Function()->callee;
  EXPECT_EQ(calls[3]->Function()->callee, local);
  EXPECT_NE(calls[1]->Function()->callee, local);
  // v declared as a global as well: the next uses mean the global and get their own identifier.
  scope.pd.DropOperands(0);
  TZQObj *global = TZQObj::NewIdnt(L"v");
  global->IncRef();
  EXPECT_EQ(scope.pd.AddGlobal(global), ERNone);
  scope.pd.pos = scope.pd.start;
  EXPECT_EQ(scope.Result(), "-(+(*(@v,@w),@v),@v(1))");
  calls.clear();
  if (scope.pd.operandCount == 1) calls = CalleeCalls(scope.pd.operands[0]);
  EXPECT_EQ(calls.size(), 4u);
  for (const TZQObj *c : calls) EXPECT_NE(c->Function()->callee, local);
  scope.pd.DropOperands(0);
  TZQObj::Release(global);
}

TEST(ParseGlobals, ALocalUsedMoreOftenThanAReferenceCountHoldsStaysCounted) {
  // 40,000 uses overflow a 16-bit count of a single shared object: the uses spread over several,
  // each counted below the limit, and the tree frees cleanly.
  std::wstring text = L"v";
  for (int i = 1; i < 40000; ++i) text += L"+v";
  ParseScope scope(text.c_str());
  const Errors e = ParseExpression(&scope.pd);
  ASSERT_LE(e, ERInexact);
  ASSERT_EQ(scope.pd.operandCount, 1);
  const std::vector<const TZQObj *> calls = CalleeCalls(scope.pd.operands[0]);
  ASSERT_EQ(calls.size(), 40000u);
  std::set<const TZQObj *> uses, names;
  for (const TZQObj *c : calls) {
    EXPECT_STREQ(c->Function()->callee->Idnt()->Name(), L"v");
    uses.insert(c);
    names.insert(c->Function()->callee);
  }
  EXPECT_GE(uses.size(), 3u);
  for (const TZQObj *c : uses) EXPECT_GT(c->refCount, 0);
  for (const TZQObj *c : names) EXPECT_GT(c->refCount, 0);
}

}  // namespace
