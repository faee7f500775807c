/*
 * Resolves names through GetUserObject and checks which object wins: a local, a home variable, a
 * program's function or variable, an app's variable or the CAS. The tests build a NamesWorld, add
 * the competing names and, where locals matter, pass a hand-made stack of frames with the
 * innermost first. The row that comes back is then inspected, mainly its paramAddress, helpId and
 * argument limits, and freed with VarFuncDefFree. Two further tests cover stores: the search for a
 * bad target in a parsed tree and the refusal of texts that aren't names. Settings and hooks
 * shared by the process are saved and restored around their use.
 */
#include <gtest/gtest.h>

#include "objects/core/exam_restrict.h"
#include "objects/eval/eval_hooks.h"
#include "tests/objects/names_test_world.h"
#include "tests/objects/parse_test_printer.h"
#include "tests/support/var_rows.h"

namespace {

// Resolves text (qualified with the decimal point) and returns the row, which the caller frees.
const TZQVarFuncDef *Resolve(TEvaluationEnvironment *env, const wchar_t *text, bool noCas = true) {
  TZQObj *id = TZQObj::NewIdnt(text);
  // Starts as a pointer that is neither null nor usable, so the check below fails if a miss leaves
  // the row untouched instead of clearing it.
  const TZQVarFuncDef *row = reinterpret_cast<const TZQVarFuncDef *>(1);
  const bool found = GetUserObject(env, id->Idnt(), &row, false, noCas);
  id->Delete();
  EXPECT_EQ(found, row != nullptr) << "a miss must leave the row null";
  return row;
}

TEST(NamesLocals, LocalHidesHomeAndCalledProgramSeesNoCallerLocals) {
  NamesWorld world;
  ASSERT_TRUE(HomeVarAdd(L"X", TZQObj::NewReal(5)));
  CProgram *caller = world.AddProgram(L"P1", {});
  CProgram *callee = world.AddProgram(L"P2", {});

  TZQObj *localValue = TZQObj::NewReal(7);
  // The test keeps its own reference while the slot points at the value, and gives it back at the
  // end.
  localValue->IncRef();
  const wchar_t *names[] = {L"X"};
  TZQObj *slots[] = {localValue};
  TNameLocalGroup group = {1, names, slots};

  TNamesTestEnv inCaller;
  // One block frame of the caller with one group of locals. The group ties names to slots by
  // position, so a hit in names[0] must lead to slots[0].
  inCaller.frames = {{ZQObjBlock, caller, &group, 1, nullptr}};
  const TZQVarFuncDef *row = Resolve(reinterpret_cast<TEvaluationEnvironment *>(&inCaller), L"X");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->paramAddress, &slots[0]) << "the local's slot, not the home entry";
  EXPECT_TRUE(row->flags & VarFuncRunTime);
  // A row's functions get the row itself and find their variable through it. The very object in
  // the slot must come back, not an equal one.
  TZQObj *value = row->evaluate(row, nullptr, 0);
  EXPECT_EQ(value, localValue);
  VarFuncDefFree(row);

  // A call frame between the block and the caller is passed through.
  TNamesTestEnv throughCall;
  throughCall.frames = {{ZQObjCall, nullptr, nullptr, 0, nullptr}, {ZQObjBlock, caller, &group, 1, nullptr}};
  row = Resolve(reinterpret_cast<TEvaluationEnvironment *>(&throughCall), L"X");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->paramAddress, &slots[0]);
  VarFuncDefFree(row);

  // The called program's block ends the walk: X is the home variable again.
  TNamesTestEnv inCallee;
  // The inner frame belongs to a different program than the outer one. If the walk went on past
  // it, the caller's X would win and paramAddress would be &slots[0].
  inCallee.frames = {{ZQObjBlock, callee, nullptr, 0, nullptr}, {ZQObjBlock, caller, &group, 1, nullptr}};
  row = Resolve(reinterpret_cast<TEvaluationEnvironment *>(&inCallee), L"X");
  ASSERT_NE(row, nullptr);
  // X is the only home variable, so its entry is number 0, and helpId carries that number.
  EXPECT_EQ(row->paramAddress, &world.calc_.homeVars[0].value);
  EXPECT_EQ(row->helpId, 0u);
  VarFuncDefFree(row);
  TZQObj::Release(localValue);
}

TEST(NamesLocals, LaterGroupHidesEarlierOneAndStoresGoToTheSlot) {
  NamesWorld world;
  const wchar_t *outer[] = {L"A", L"B"};
  const wchar_t *inner[] = {L"B"};
  TZQObj *outerSlots[] = {ZQObjZero(), ZQObjZero()};
  TZQObj *innerSlots[] = {ZQObjZero()};
  // Groups are listed from the outer scope to the inner one, so the search has to begin with the
  // last. B is in both, and the inner slot must win.
  TNameLocalGroup groups[] = {{2, outer, outerSlots}, {1, inner, innerSlots}};
  TNamesTestEnv env;
  env.frames = {{ZQObjBlock, nullptr, groups, 2, nullptr}};
  const TZQVarFuncDef *row = Resolve(reinterpret_cast<TEvaluationEnvironment *>(&env), L"B");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->paramAddress, &innerSlots[0]);
  // The row's store writes through to the slot, which is then read directly to prove that the
  // value landed there and not in a copy.
  TZQObj *stored = row->store(row, TZQObj::NewReal(3), nullptr, 0);
  ASSERT_NE(stored, nullptr);
  double d = 0;
  ASSERT_TRUE(innerSlots[0]->GetDouble(d));
  EXPECT_EQ(d, 3.0);
  VarFuncDefFree(row);
  // The slot holds the reference to the stored real, so the test has to release it.
  TZQObj::Release(innerSlots[0]);
}

TEST(NamesPrograms, NonExportedFunctionResolvesOnlyQualifiedOrFromInside) {
  NamesWorld world;
  // HID has one parameter and no flags; PUB has two and is exported. The argument limits checked
  // below come from these parameter lists.
  CProgram *lib = world.AddProgram(
      L"LIB", {NamesTestFunction(L"HID", {L"X"}, 0), NamesTestFunction(L"PUB", {L"X", L"Y"}, UserFunctionExported)});

  EXPECT_EQ(Resolve(nullptr, L"HID"), nullptr);

  const TZQVarFuncDef *row = Resolve(nullptr, L"LIB.HID");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->paramAddress, lib);
  EXPECT_EQ(row->flags, VarFuncRunTime) << "a program function row carries bit 3 only";
  EXPECT_EQ(row->minArgs, 1);
  EXPECT_EQ(row->maxArgs, 1);
  // The row carries the bare function name, without the qualifier that was used to find it.
  EXPECT_STREQ(row->name, L"HID");
  VarFuncDefFree(row);

  TNamesTestEnv inside;
  // A frame that runs in LIB itself makes its private functions visible by their bare names.
  inside.frames = {{ZQObjBlock, lib, nullptr, 0, nullptr}};
  row = Resolve(reinterpret_cast<TEvaluationEnvironment *>(&inside), L"HID");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->paramAddress, lib);
  VarFuncDefFree(row);

  row = Resolve(nullptr, L"PUB");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->minArgs, 2);
  VarFuncDefFree(row);

  // A qualifier that names no app and no program finds nothing.
  EXPECT_EQ(Resolve(nullptr, L"NOPE.PUB"), nullptr);
}

TEST(NamesPrograms, RestrictedProgramsHideTheirNames) {
  NamesWorld world;
  world.AddProgram(L"LIB", {NamesTestFunction(L"PUB", {}, UserFunctionExported)});
  TExamRestriction *sets = ExamRestrictions();
  // The restriction sets are shared by the whole process, so the first is copied before the change
  // and written back before the second lookup. That lookup then also shows that only the
  // restriction had hidden the name.
  const TExamRestriction saved = sets[0];
  sets[0].active = 1;
  sets[0].Set(13, true);
  EXPECT_EQ(Resolve(nullptr, L"PUB"), nullptr);
  sets[0] = saved;
  const TZQVarFuncDef *row = Resolve(nullptr, L"PUB");
  EXPECT_NE(row, nullptr);
  VarFuncDefFree(row);
}

// Two rows that differ in VarFuncAppVisible, the flag that lets other places use a variable
// without naming its app.
const TZQVarFuncDef AppVars[] = {
    TestRow(L"Xmin", VarFuncAppVisible),
    TestRow(L"Secret"),
};
const TAppRowGroup AppVarGroups[] = {{2, AppVars}};

TEST(NamesApps, HiddenAppVariableOnlyInTheCurrentAppOrQualified) {
  NamesWorld world;
  static const TBaseApp type = {{42, AppVarGroups, 1, nullptr, 0, nullptr}, L"Plotter"};
  CApp *app = world.AddApp(&type, L"Plotter");

  const TZQVarFuncDef *row = Resolve(nullptr, L"Xmin");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->owner, app);
  // The row is a copy of the table's, with the table's flags kept and VarFuncRunTime added. The
  // owner tells which app it belongs to.
  EXPECT_EQ(row->flags, VarFuncAppVisible | VarFuncRunTime);
  VarFuncDefFree(row);

  EXPECT_EQ(Resolve(nullptr, L"Secret"), nullptr);
  row = Resolve(nullptr, L"Plotter.Secret");
  EXPECT_NE(row, nullptr);
  VarFuncDefFree(row);

  // With the app current, the hidden variable resolves by its bare name as well.
  world.calc_.currentApp = app;
  row = Resolve(nullptr, L"Secret");
  EXPECT_NE(row, nullptr);
  VarFuncDefFree(row);
  EXPECT_FALSE(GetUserObjectLimited(L"Xmin")) << "the current app has it";
  world.calc_.currentApp = nullptr;
  // True only for a name that is found in an app other than the current one. Secret isn't found by
  // its bare name at all, so the answer for it is false.
  EXPECT_TRUE(GetUserObjectLimited(L"Xmin"));
  EXPECT_FALSE(GetUserObjectLimited(L"Secret"));
}

TEST(NamesHome, UserFunctionInHomeVariableTakesItsParameterCount) {
  NamesWorld world;
  ASSERT_TRUE(HomeVarAdd(L"F", NamesTestFunction(L"F", {L"X", L"Y"}, 0)));
  ASSERT_TRUE(HomeVarAdd(L"V", TZQObj::NewReal(1)));
  // Adding an existing name replaces its value in place, so the count stays at 2 and V keeps entry
  // number 1, which its helpId shows below.
  ASSERT_TRUE(HomeVarAdd(L"V", TZQObj::NewReal(2))) << "replaces the value";
  EXPECT_EQ(world.calc_.homeVarCount, 2);
  // This name has 33 characters and is too long for a home variable.
  EXPECT_FALSE(HomeVarAdd(L"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFG", TZQObj::NewReal(1)));
  const TZQVarFuncDef *row = Resolve(nullptr, L"F");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->minArgs, 2);
  EXPECT_EQ(row->maxArgs, 2);
  // A row for a user function offers no store, so nothing can be assigned through it.
  EXPECT_EQ(row->store, nullptr);
  VarFuncDefFree(row);
  row = Resolve(nullptr, L"V");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->helpId, 1u);
  double d = 0;
  TZQObj *v = row->evaluate(row, nullptr, 0);
  ASSERT_TRUE(v->GetDouble(d));
  EXPECT_EQ(d, 2.0);
  VarFuncDefFree(row);
}

// What the binder was last called with. A null CasBound means that it wasn't called since the last
// reset.
const wchar_t *CasBound = nullptr;
bool CasNeedValue = false;
bool TestCasBinder(const wchar_t *name, bool needValue, const TZQVarFuncDef **out) {
  CasBound = name;
  CasNeedValue = needValue;
  // Binds nothing and leaves out alone. Resolve's check therefore also shows that GetUserObject
  // clears the row by itself.
  return false;
}

TEST(NamesCas, BreakNeverBindsAndQualifiedNeedsNoValue) {
  NamesWorld world;
  const TCasNameBinder saved = EvalHooks.casNameBinder;
  EvalHooks.casNameBinder = TestCasBinder;
  CasBound = nullptr;
  EXPECT_EQ(Resolve(nullptr, L"break", false), nullptr);
  EXPECT_EQ(CasBound, nullptr) << "break is never offered to the CAS";
  EXPECT_EQ(Resolve(nullptr, L"CAS.break"), nullptr);
  EXPECT_EQ(CasBound, nullptr);

  Resolve(nullptr, L"q", false);
  ASSERT_NE(CasBound, nullptr);
  EXPECT_STREQ(CasBound, L"q");
  EXPECT_TRUE(CasNeedValue);
  CasBound = nullptr;
  Resolve(nullptr, L"q", true);
  EXPECT_EQ(CasBound, nullptr) << "noCas skips the CAS";
  // The qualifier asks for the CAS outright, so it gets there in spite of noCas and without
  // requiring that the name has a value.
  Resolve(nullptr, L"CAS.q", true);
  ASSERT_NE(CasBound, nullptr);
  EXPECT_FALSE(CasNeedValue);
  EvalHooks.casNameBinder = saved;
}

}  // namespace

namespace {

struct TBadStoCase {
  const wchar_t *text;
  const char *bad;  // shape of the offending store, or null
};

TEST(NamesStore, ProgramLookForBadSto) {
  NamesWorld world;
  // Makes v a known name, without which the lower-case letter wouldn't parse.
  ASSERT_TRUE(HomeVarAdd(L"v", TZQObj::NewReal(0)));
  // The search goes down into lists and sums and returns the store node itself. A user name
  // passes, even with an argument as in v(1), because what it stands for is known only when the
  // program runs. Commands and numbers can be judged at once. The printout shows the store arrow
  // by its code, 25B6.
  const TBadStoCase cases[] = {
      {L"v:=1", nullptr},  // a user name: bound at run time
      {L"1▶v", nullptr},
      {L"{v:=1,2▶v(1)}", nullptr},
      {L"{v:=1,SIN(1):=2}", ":=(SIN(1),2)"},  // a command cannot be stored into
      {L"1+(2▶COS(1))", "<25B6>(2,COS(1))"},
      {L"1:=2", ":=(1,2)"},
  };
  for (const TBadStoCase &c : cases) {
    TZQObj *tree = TZQObj::Parse(c.text, nullptr, nullptr, nullptr, nullptr, false, true);
    ASSERT_FALSE(tree->IsError()) << parsetest::Narrow(c.text);
    const TZQObj *bad = ProgramLookForBadSto(tree);
    if (c.bad == nullptr) {
      EXPECT_EQ(bad, nullptr) << parsetest::Narrow(c.text);
    } else {
      ASSERT_NE(bad, nullptr) << parsetest::Narrow(c.text);
      EXPECT_EQ(parsetest::Shape(bad), c.bad);
    }
    // The node found belongs to the tree, so it is printed before the tree goes.
    tree->Delete();
  }
}

TEST(NamesStore, UserStoreRefusesTextsThatAreNoNames) {
  NamesWorld world;
  TZQObj *value = TZQObj::NewReal(4);
  // The test's own reference keeps the value alive through all four attempts.
  value->IncRef();
  EXPECT_FALSE(UserStore(value, L"5"));
  EXPECT_FALSE(UserStore(value, L"\"text\""));
  EXPECT_FALSE(UserStore(value, L"1+"));
  // UserStore has one form for a text and one for an object; the cast picks the latter, as a bare
  // null pointer could mean either.
  EXPECT_FALSE(UserStore(value, static_cast<TZQObj *>(nullptr)));
  TZQObj::Release(value);
}

}  // namespace

namespace {

TEST(NamesPrograms, VariablesAreFoundFromTheLastRecordAndExportedOnesFromOutside) {
  NamesWorld world;
  CProgram *lib = world.AddProgram(L"LIB", {NamesTestFunction(L"twice", {L"x"}, UserFunctionExported)});
  // Zeroed, so "hidden", which is given no flags, counts as not exported.
  TProgramVar vars[3] = {};
  wcscpy(vars[0].name, L"rate");
  vars[0].flags = ProgramVarExported;
  wcscpy(vars[1].name, L"hidden");
  wcscpy(vars[2].name, L"twice");
  vars[2].flags = ProgramVarExported;
  ASSERT_TRUE(lib->load());
  // The program only borrows this local array, which is why it is put in after loading and taken
  // out again at the end.
  lib->code.vars = vars;
  lib->code.varCount = 3;

  const TZQVarFuncDef *row = Resolve(nullptr, L"rate");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->paramAddress, lib);
  // For a program's variable helpId is the index of its record: 0 for rate, 1 for hidden and 2 for
  // twice.
  EXPECT_EQ(row->helpId, 0u);
  EXPECT_EQ(row->maxArgs, 16);
  VarFuncDefFree(row);
  EXPECT_EQ(Resolve(nullptr, L"hidden"), nullptr);
  row = Resolve(nullptr, L"LIB.hidden");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->helpId, 1u);
  VarFuncDefFree(row);

  // A function shadows a variable of its name unless only variables are asked for.
  TZQObj *id = TZQObj::NewIdnt(L"twice");
  ASSERT_TRUE(GetUserObject(nullptr, id->Idnt(), &row, false, true));
  EXPECT_EQ(row->minArgs, 1);
  VarFuncDefFree(row);
  // The fourth argument limits the search to variables, so the function of the same name is passed
  // over.
  ASSERT_TRUE(GetUserObject(nullptr, id->Idnt(), &row, true, true));
  EXPECT_EQ(row->helpId, 2u);
  VarFuncDefFree(row);
  id->Delete();
  EXPECT_TRUE(FindInProgram(lib, L"rate", nullptr, NameModeExported, false));
  EXPECT_FALSE(FindInProgram(lib, L"hidden", nullptr, NameModeExported, false));
  // vars is destroyed before world, so the program must let go of the array here; otherwise it
  // would be torn down while pointing at dead storage.
  lib->code.vars = nullptr;
  lib->code.varCount = 0;
}

}  // namespace
