// RETURN inside program functions, EXPORT into a program's exported variables, and the jump rows
// called without an evaluation.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cwchar>

#include "builtins/prog.h"
#include "objects/core/buildins.h"
#include "objects/eval/eval.h"
#include "objects/eval/names_host.h"

namespace {

// A program as the name resolution sees it: its compiled block and variable records. Loading it
// adds the variable LATE.
struct FakeProgram {
  TProgramCode code{};
  TProgramVar vars[3]{};
};

CProgram *AsProgram(FakeProgram *p) { return reinterpret_cast<CProgram *>(p); }

TNameHost FakeHost() {
  TNameHost host{};
  host.programCode = [](CProgram *p) { return &reinterpret_cast<FakeProgram *>(p)->code; };
  host.programLoad = [](CProgram *p) {
    TProgramCode &code = reinterpret_cast<FakeProgram *>(p)->code;
    code.loaded = true;
    code.varCount = 3;
  };
  return host;
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = NameHost;
    host_ = FakeHost();
    NameHost = &host_;
    const wchar_t *names[3] = {L"V", L"W", L"LATE"};
    for (long i = 0; i < 3; ++i) {
      wcscpy(program_.vars[i].name, names[i]);
      program_.vars[i].flags = i == 1 ? 0 : ProgramVarExported;
      program_.vars[i].value = TZQObj::NewReal(0);
    }
    program_.code.vars = program_.vars;
    program_.code.varCount = 2;  // LATE appears when the program is loaded
  }
  void TearDown() override {
    for (TProgramVar &v : program_.vars) TZQObj::Release(v.value);
    TZQObj::Release(program_.code.compiled);
    NameHost = saved_;
  }

  // The value of a call of a parameterless function of the program whose body is the text, plus
  // one: the addition is a frame outside the function that RETURN must leave alone.
  long ReturnedPlusOne(const wchar_t *body) {
    TZQObj *parsed = TZQObj::Parse(body, nullptr, nullptr, nullptr, nullptr, false, false);
    EXPECT_EQ(parsed->Kind(), ZQObjBlock) << body;
    TZQObj *function = TZQObj::NewUserFunction(L"F", 0, L"F\0", 0, parsed);
    function->IncRef();
    TZQVarFuncDef row{};
    row.name = L"F";
    row.evaluate = ProgramFunctionEval;
    row.paramAddress = AsProgram(&program_);
    row.helpId = reinterpret_cast<uint64_t>(function);
    TZQObj *args[2] = {TZQObj::NewFuncVar(&row, static_cast<TZQObj *const *>(nullptr), 0), TZQObj::NewReal(1)};
    TZQObj *sum = TZQObj::NewFuncVar(&BuildIns[BuildInsAdd], args, 2);
    sum->IncRef();
    TZQObj *r = EvalObject(sum);
    r->IncRef();
    long value = -1;
    if (!r->IsError())
      r->GetInteger(&value);
    else
      value = -1000 - long(r->Error()->Code());
    TZQObj::Release(r);
    TZQObj::Release(sum);
    TZQObj::Release(function);
    return value;
  }

  // Evaluates EXPORT name:=value as a top-level statement of the program; the error code, or 0.
  long Export(const wchar_t *name, TZQObj *value) {
    TZQObj *args[2] = {TZQObj::NewIdnt(name), value};
    TZQObj *statement = TZQObj::NewFuncVar(&BuildIns[BuildInsExport], args, 2);
    TZQObj::Release(program_.code.compiled);
    TZQObj *block = TZQObj::NewList(&statement, 1, 1);
    block->type = uint8_t((block->type & ~ZQObjKindMask) | ZQObjBlock);
    block->IncRef();
    program_.code.compiled = block;
    return EvalProgramDeclarations(AsProgram(&program_)) == nullptr ? 0 : 1;
  }

  double Value(long i) {
    double d = -1;
    program_.vars[i].value->GetDouble(d);
    return d;
  }

  FakeProgram program_;
  TNameHost host_{};
  const TNameHost *saved_ = nullptr;
};

TEST_F(ProgramTest, ReturnEndsTheFunctionOnly) {
  EXPECT_EQ(ReturnedPlusOne(L"LOCAL i; WHILE 1 DO FOR i FROM 1 TO 5 DO IF i==3 THEN RETURN i*10; "
                            L"END END END; 99"),
            31);
  EXPECT_EQ(ReturnedPlusOne(L"IFERR RETURN 7; THEN 0 END; 99"), 8);
  EXPECT_EQ(ReturnedPlusOne(L"REPEAT RETURN 8; UNTIL 0 END; 99"), 9);
  EXPECT_EQ(ReturnedPlusOne(L"LOCAL n:=0; CASE IF 1 THEN RETURN 4; END END; 99"), 5);
  EXPECT_EQ(ReturnedPlusOne(L"1; RETURN; 99"), 1);
  EXPECT_EQ(ReturnedPlusOne(L"1; 2"), 3);
}

TEST_F(ProgramTest, LocalsJoinTheParametersOfAFunction) {
  // The parameter x is a name the parser is told about, as the program-file parser would.
  auto parameter = [](const wchar_t *name, long length, TEvaluationEnvironment *) -> long {
    return length == 1 && name[0] == L'x' ? 0 : -1;
  };
  TZQObj *body =
      TZQObj::Parse(L"LOCAL y:=x*2; LOCAL z:=y+1; {x, y, z}", nullptr, nullptr, parameter, nullptr, false, false);
  ASSERT_EQ(body->Kind(), ZQObjBlock);
  TZQObj *function = TZQObj::NewUserFunction(L"F", 1, L"F\0x\0", 0b10, body);
  function->IncRef();
  TZQObj *five = TZQObj::NewReal(5);
  TZQObj *r = EvalUserFnc(function, AsProgram(&program_), &five, 1);
  r->IncRef();
  wchar_t *text = r->print(nullptr, false);
  EXPECT_STREQ(text, L"{5,10,11}");
  free(text);
  TZQObj::Release(r);
  TZQObj::Release(function);
}

TEST_F(ProgramTest, ExportSetsTheExportedVariables) {
  EXPECT_EQ(Export(L"V", TZQObj::NewFuncVar(&BuildIns[BuildInsAdd],
                                            std::array<TZQObj *, 2>{TZQObj::NewReal(2), TZQObj::NewReal(3)}.data(), 2)),
            0);
  EXPECT_EQ(Value(0), 5.0);
  // LATE exists once the program is loaded, which EXPORT does when the name is missing.
  EXPECT_FALSE(program_.code.loaded);
  EXPECT_EQ(Export(L"LATE", TZQObj::NewReal(7)), 0);
  EXPECT_TRUE(program_.code.loaded);
  EXPECT_EQ(Value(2), 7.0);
  // W is a variable of the program that is not exported (a top-level LOCAL list declares such):
  // the list gives it its value as well. NONE does not exist.
  EXPECT_EQ(Export(L"W", TZQObj::NewReal(1)), 0);
  EXPECT_EQ(Value(1), 1.0);
  EXPECT_EQ(Export(L"NONE", TZQObj::NewReal(1)), 1);
}

TEST_F(ProgramTest, ExportOutsideAProgramGives24) {
  TZQObj *args[2] = {TZQObj::NewIdnt(L"V"), TZQObj::NewReal(4)};
  TZQObj *call = TZQObj::NewFuncVar(&BuildIns[BuildInsExport], args, 2);
  call->IncRef();
  TZQObj *r = EvalObject(call);
  ASSERT_TRUE(r->IsError());
  EXPECT_EQ(long(r->Error()->Code()), long(ERInvalidInput));
  TZQObj::Release(call);
  EXPECT_EQ(Value(0), 0.0);
}

long Level(const TZQObj *e) { return long(int32_t(e->length << 8) >> 8); }

TEST(ProgramJumps, RowsWithoutArgumentsAnswerWithoutAnEvaluation) {
  TZQObj *r = evalGet(&BuildIns[41], nullptr, 0);
  double d = -1;
  ASSERT_TRUE(r->GetDouble(d));
  EXPECT_EQ(d, 0.0);
  struct Signal {
    long row;
    long level;
  };
  for (const Signal s : {Signal{42, -1}, Signal{43, 1}, Signal{44, 0}}) {
    TZQObj *e = evalGet(&BuildIns[s.row], nullptr, 0);
    ASSERT_TRUE(e->IsError()) << s.row;
    EXPECT_EQ(long(e->Error()->Code()), long(ERBreakContinueKill)) << s.row;
    EXPECT_EQ(Level(e), s.level) << s.row;
    e->Delete();
  }
}

TEST(ProgramJumps, SignalsCarryTheirLevel) {
  TZQObj *three = TZQObj::NewReal(3);
  const TZQObj *args[2] = {three, nullptr};
  TZQObj *b = CallBREAK(&BuildIns[42], args, 1);
  TZQObj *c = CallCONTINUE(&BuildIns[43], args, 1);
  ASSERT_TRUE(b->IsError() && c->IsError());
  EXPECT_EQ(Level(b), -3);
  EXPECT_EQ(Level(c), 3);
  EXPECT_NE(b, c) << "each signal is a fresh object";
  b->Delete();
  c->Delete();
}

}  // namespace
