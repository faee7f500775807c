/*
 * Parses short texts inside a small made-up world of home variables, programs and apps, and
 * compares the printed tree or the error code with the expected one. What a name parses to depends
 * on that world, so each test creates its NamesWorld before parsing and fills it with the names it
 * needs. ParseOne carries out a single parse and frees the tree, leaving plain values to check.
 * The last two tests ask IsNameAvailable instead, which decides whether a new variable or
 * parameter may take a name. Hooks are global, so the test that replaces one puts it back.
 */
#include <gtest/gtest.h>

#include "objects/eval/eval_hooks.h"
#include "objects/language/parse_names.h"
#include "tests/objects/names_test_world.h"
#include "tests/objects/parse_test_printer.h"

namespace {

struct TParsed {
  std::string shape;
  long errorCode;  // 0 when it parsed
  long stop;       // where parsing stopped on failure
};

// Copies what the tests need out of the tree before deleting it: the printout on success, the
// error code and the stop offset on failure.
TParsed ParseOne(const wchar_t *text) {
  const wchar_t *end = nullptr;
  TZQObj *o = TZQObj::Parse(text, &end, nullptr, nullptr, nullptr, false, true);
  TParsed r{"", 0, -1};
  if (o->IsError()) {
    r.errorCode = o->Error()->Code();
    r.stop = end != nullptr ? long(end - text) : -1;
  } else {
    r.shape = parsetest::Shape(o);
  }
  o->Delete();
  return r;
}

struct TNameCase {
  const wchar_t *text;
  // An empty string asks only that the text parses and leaves the tree unchecked.
  const char *shape;  // null: fails with code
  long code;
};

TEST(NamesParse, NamesAndArgumentLists) {
  NamesWorld world;
  // Unknown capitals fall apart into a product grouped from the left, so ABC is (A*B)*C. Unknown
  // lower-case letters don't and are an error.
  const TNameCase cases[] = {
      {L"SIN(X)", "SIN(X)", 0},
      {L"SIN[X]", "SIN(X)", 0},
      {L"SIN", nullptr, 22},       // fewer arguments than the minimum
      {L"SIN(X,Y)", nullptr, 22},  // more than the maximum
      {L"SIN(X;Y)", nullptr, 22},  // not the argument separator
      {L"AB", "*(A,B)", 0},
      {L"ABC", "*(*(A,B),C)", 0},
      {L"ab", nullptr, 22},
      {L"MOD", nullptr, 22},
      {L"AND", nullptr, 22},
      {L"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE", "", 0},         // 31 characters: an implicit product
      {L"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF", nullptr, 22},  // 32 characters
  };
  for (const TNameCase &c : cases) {
    const TParsed r = ParseOne(c.text);
    if (c.shape == nullptr) {
      EXPECT_EQ(r.errorCode, c.code) << parsetest::Narrow(c.text);
    } else {
      EXPECT_EQ(r.errorCode, ERNone) << parsetest::Narrow(c.text);
      if (c.shape[0] != 0) {
        EXPECT_EQ(r.shape, c.shape) << parsetest::Narrow(c.text);
      }
    }
  }
}

TEST(NamesParse, KnownUserNamesBecomeIdentifierCallsWithTheirLimits) {
  NamesWorld world;
  // Without these entries the lower-case names below would be syntax errors. The function brings
  // its parameter count with it, so area(2) is already refused while parsing; the variable holding
  // a number accepts an argument list.
  ASSERT_TRUE(HomeVarAdd(L"velocity", TZQObj::NewReal(3)));
  ASSERT_TRUE(HomeVarAdd(L"area", NamesTestFunction(L"area", {L"W", L"H"}, 0)));
  // The flags are 0, so the function isn't exported and can be reached from outside only as
  // LIB.HID.
  world.AddProgram(L"LIB", {NamesTestFunction(L"HID", {L"X"}, 0)});
  EXPECT_EQ(ParseOne(L"velocity").shape, "@velocity");
  EXPECT_EQ(ParseOne(L"velocity(2)").shape, "@velocity(2)");
  EXPECT_EQ(ParseOne(L"area(2,3)").shape, "@area(2,3)");
  EXPECT_EQ(ParseOne(L"area(2)").errorCode, ERSyntax);
  EXPECT_EQ(ParseOne(L"HID(1)").errorCode, ERSyntax) << "not exported";
  EXPECT_EQ(ParseOne(L"LIB.HID(1)").shape, "@LIB.HID(1)");
  EXPECT_EQ(ParseOne(L"NOPE.HID(1)").errorCode, ERSyntax);
}

// The question hook is a plain function pointer and can't carry state, so the answer to give and
// the record of calls are globals. The test has to reset them itself.
long AnswerCount = 0;
bool AnswerOk = false;
std::wstring LastQuestion;
bool TestQuestion(const wchar_t *question) {
  ++AnswerCount;
  LastQuestion = question;
  return AnswerOk;
}

TEST(NamesParse, UnknownNameBeforeAssignmentIsOffered) {
  NamesWorld world;
  // The checks up to the restore are EXPECTs, which carry on after a failure, so the saved hook is
  // put back in any case.
  const TNewVariableQuestion saved = EvalHooks.language.newVariableQuestion;
  EvalHooks.language.newVariableQuestion = TestQuestion;
  AnswerCount = 0;

  AnswerOk = false;
  EXPECT_EQ(ParseOne(L"xy:=5").errorCode, ERSyntax) << "declined: lower case fails";
  EXPECT_EQ(AnswerCount, 1);
  EXPECT_NE(LastQuestion.find(L"xy"), std::wstring::npos);
  EXPECT_EQ(ParseOne(L"XY:=5").shape, ":=(*(X,Y),5)") << "declined: capitals become a product";
  EXPECT_EQ(HomeVarFind(L"XY"), -1);

  AnswerOk = true;
  AnswerCount = 0;
  EXPECT_EQ(ParseOne(L"xy:=5").shape, ":=(@xy,5)");
  // The variable exists after parsing alone; the assignment itself was not evaluated.
  EXPECT_GE(HomeVarFind(L"xy"), 0);
  EXPECT_EQ(ParseOne(L"pq").errorCode, ERSyntax) << "no assignment, nothing offered";
  // Still one call, the one made for xy, so pq raised no question.
  EXPECT_EQ(AnswerCount, 1);
  EvalHooks.language.newVariableQuestion = saved;
}

// An app's name hook: it returns how many characters it recognized, 4 for "Fit1", or 0 for none. A
// caller that only wants the length passes a null row.
long TestAppHook(const wchar_t *text, const TZQVarFuncDef **row, CApp *) {
  if (wcsncmp(text, L"Fit1", 4) != 0) return 0;
  if (row != nullptr) {
    // The row is allocated for the caller, who has to free it, and VarFuncRunTime marks it as such
    // a row. Its maximum of one argument is what makes Fit1(X,Y) fail in the test below.
    TZQVarFuncDef *made = VarFuncDefMalloc();
    made->flags = VarFuncRunTime;
    made->minArgs = 0;
    made->maxArgs = 1;
    *row = made;
  }
  return 4;
}

TEST(NamesParse, AppHookNamesAndQualifiedNames) {
  NamesWorld world;
  static const TBaseApp type = {{7, nullptr, 0, nullptr, 0, TestAppHook}, L"Fitter"};
  CApp *app = world.AddApp(&type, L"Fitter");
  EXPECT_EQ(ParseOne(L"Fitter.Fit1(2)").shape, "@Fitter.Fit1(2)");
  // The qualified name works without a current app; the bare name is looked up in the hook of the
  // current one.
  world.calc_.currentApp = app;
  EXPECT_EQ(ParseOne(L"Fit1(X)").shape, "@Fit1(X)");
  EXPECT_EQ(ParseOne(L"Fit1(X,Y)").errorCode, ERSyntax) << "the hook's row limits the arguments";
}

TEST(NamesParse, DeclarableNames) {
  NamesWorld world;
  // Parameters are freer than variables: A is refused as a variable but allowed as a parameter.
  // The name of a command such as SIN is refused for both.
  struct {
    const wchar_t *name;
    bool parameter;
    bool available;
  } cases[] = {
      {L"speed", false, true}, {L"SIN", false, false},  {L"SIN", true, false},
      {L"A", false, false},    {L"A", true, true},      {L"L1", true, true},
      {L"M2", true, true},     {L"THEN", false, false}, {L"BEGIN", true, false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(IsNameAvailable(nullptr, c.name, c.parameter, false), c.available)
        << parsetest::Narrow(c.name) << " parameter " << c.parameter;
}

// A row that has only its name.
constexpr TZQVarFuncDef NamedRow(const wchar_t *name) {
  // The braces zero the other fields, so such a row has no flags, no functions and no arguments.
  TZQVarFuncDef row{};
  row.name = name;
  return row;
}
const TZQVarFuncDef BaseVars[] = {NamedRow(L"Tmax")};
const TZQVarFuncDef BaseFuncs[] = {NamedRow(L"Slope")};
const TAppRowGroup BaseVarGroups[] = {{1, BaseVars}};
const TAppRowGroup BaseFuncGroups[] = {{1, BaseFuncs}};

TEST(NamesParse, BaseAppNamesAreReserved) {
  NamesWorld world;
  static const TBaseApp type = {{9, BaseVarGroups, 1, BaseFuncGroups, 1, nullptr}, L"Grapher"};
  CApp *base = world.AddApp(&type, L"Grapher");
  EXPECT_FALSE(IsNameAvailable(nullptr, L"Tmax", false, false));
  EXPECT_TRUE(IsNameAvailable(nullptr, L"Tmax", true, false)) << "parameters may reuse app variables";
  EXPECT_FALSE(IsNameAvailable(nullptr, L"Slope", true, false));
  EXPECT_TRUE(IsNameAvailable(nullptr, L"tmax", false, false)) << "compared with case";
  // An app reserves its names only while its own name equals that of its type, so changing the
  // name frees Tmax.
  wcscpy(base->name, L"MyGrapher");  // a renamed copy reserves nothing
  EXPECT_TRUE(IsNameAvailable(nullptr, L"Tmax", false, false));
}

}  // namespace
