// HVars, DelHVars, Notes and Programs against the home variables of a fresh calculator and a
// scripted store of notes and programs.
#include <gtest/gtest.h>

#include <cwctype>
#include <string>
#include <vector>

#include "builtins/backups.h"
#include "builtins/builtins_hooks.h"
#include "builtins/stored_objects.h"
#include "objects/eval/names.h"
#include "runtime/calc_services.h"
#include "tests/builtins/vars_test_util.h"

namespace {

struct TStored {
  std::wstring name, text;
  bool locked = false;
};

struct TStore {
  std::vector<TStored> notes, programs;
  std::vector<std::wstring> deletedPrograms;
};
TStore *store = nullptr;

// One upper-case letter is a built-in variable; other names are usable new names.
bool UsableName(const wchar_t *name) {
  if (name[0] == 0 || !iswalpha(name[0])) return false;
  return !(name[1] == 0 && iswupper(name[0]));
}

class Stored : public varstest::WithCalc {
 protected:
  void SetUp() override {
    varstest::WithCalc::SetUp();
    store = &world;
    saved = BuiltinsHooks.storedObjects;
    savedRule = BuiltinsHooks.storedNameInvalid;
    BuiltinsHooks.storedNameInvalid = [](const wchar_t *name) {
      return name[0] == 0 || std::wstring(name).find_first_of(L"/\\.:") != std::wstring::npos;
    };
    BuiltinsHooks.storedObjects.validIdentifier = UsableName;
    BuiltinsHooks.storedObjects.noteCount = [] { return long(store->notes.size()); };
    BuiltinsHooks.storedObjects.noteName = [](long i) { return store->notes[i].name.c_str(); };
    BuiltinsHooks.storedObjects.noteText = [](long i) { return store->notes[i].text.c_str(); };
    BuiltinsHooks.storedObjects.addNote = [](const wchar_t *name) {
      store->notes.push_back({name, L""});
      return long(store->notes.size()) - 1;
    };
    BuiltinsHooks.storedObjects.deleteNote = [](long i) { store->notes.erase(store->notes.begin() + i); };
    BuiltinsHooks.storedObjects.setNoteText = [](long i, const wchar_t *text) {
      store->notes[i].text = text;
      return true;
    };
    BuiltinsHooks.storedObjects.programCount = [] { return long(store->programs.size()); };
    BuiltinsHooks.storedObjects.programName = [](long i) { return store->programs[i].name.c_str(); };
    BuiltinsHooks.storedObjects.findProgram = [](const wchar_t *name) {
      for (long i = long(store->programs.size()) - 1; i >= 0; --i)
        if (store->programs[i].name == name) return i;
      return -1L;
    };
    BuiltinsHooks.storedObjects.programLocked = [](long i) { return store->programs[i].locked; };
    BuiltinsHooks.storedObjects.programSource = [](long i) {
      return store->programs[i].locked ? L"locked" : store->programs[i].text.c_str();
    };
    BuiltinsHooks.storedObjects.newProgram = [](const wchar_t *name) {
      store->programs.push_back({name, L""});
      return long(store->programs.size()) - 1;
    };
    // A source "bad" does not compile: its error lies on line 1 at position 3.
    BuiltinsHooks.storedObjects.setProgramSource = [](long i, const wchar_t *text, long where[2]) {
      if (std::wstring(text) == L"bad") {
        where[0] = 1, where[1] = 3;
        return false;
      }
      store->programs[i].text = text;
      return true;
    };
    BuiltinsHooks.storedObjects.deleteProgram = [](long i) {
      store->deletedPrograms.push_back(store->programs[i].name);
      store->programs.erase(store->programs.begin() + i);
    };
  }
  void TearDown() override {
    BuiltinsHooks.storedObjects = saved;
    BuiltinsHooks.storedNameInvalid = savedRule;
    store = nullptr;
    varstest::WithCalc::TearDown();
  }
  TStore world;
  TStoredObjectsHost saved{};
  bool (*savedRule)(const wchar_t *) = nullptr;
};

std::wstring Shown(const wchar_t *text) { return langtest::Run(text); }

TEST_F(Stored, HVarsDefinesAHomeFunctionFromAnExpressionAndItsParameters) {
  EXPECT_EQ(Shown(L"HVars(\"f\",{\"X\"}):=QUOTE(X^2+1)"), L"X^2+1");
  EXPECT_EQ(Shown(L"HVars(\"f\")"), L"X^2+1");
  EXPECT_EQ(Shown(L"HVars(\"f\",2)"), L"{\"X\"}");
  EXPECT_EQ(Shown(L"f(3)"), L"10") << "the parameter binds the argument";
  EXPECT_EQ(Shown(L"HVars()"), L"{\"f\"}");
}

TEST_F(Stored, HVarsChecksEverythingBeforeAddingAVariable) {
  const struct {
    const wchar_t *text, *shown;
  } cases[] = {
      {L"HVars(\"g\",{\"a\"}):=1", L"ERInvalidInput"},  // a usable name is no parameter
      {L"HVars(\"g\",{5}):=1", L"ERInvalidInput"},      // parameters are strings
      {L"HVars(\"g\",3):=1", L"ERInvalidInput"},        // forms are 1 and 2
      {L"HVars(\"g\",2):={\"a\"}", L"ERInvalidInput"},  // the form-2 value is the parameter list
      {L"HVars(\"G\"):=1", L"ERInvalidInput"},          // a built-in name is no new variable
      {L"HVars(\"../x\"):=1", L"ERInvalidInput"},      {L"HVars(1):=1", L"ERInvalidInput"},  // no variable 1 yet
  };
  for (const auto &c : cases) EXPECT_EQ(Shown(c.text), c.shown) << c.text;
  EXPECT_EQ(Shown(L"HVars()"), L"{}") << "no refused store left a variable behind";
  EXPECT_EQ(CalcServices->homeVarCount, 0);
}

TEST_F(Stored, HVarsReadsAndStoresByNameOrPosition) {
  EXPECT_EQ(Shown(L"HVars(1)"), L"ERInvalidInput");
  EXPECT_EQ(Shown(L"HVars(\"nope\")"), L"ERInsufisantData");
  EXPECT_EQ(Shown(L"HVars(\"v\"):=5"), L"5");
  EXPECT_EQ(Shown(L"HVars(\"w\",1):=6"), L"6");
  EXPECT_EQ(Shown(L"{HVars(1),HVars(\"w\"),HVars(2,1),HVars(1,2)}"), L"{5,6,6,0}");
  EXPECT_EQ(Shown(L"HVars(1):=7"), L"7");
  EXPECT_EQ(Shown(L"v"), L"7");
  // Form 2 turns the current content into the body of a function of those parameters.
  EXPECT_EQ(Shown(L"HVars(\"h\"):=QUOTE(2*X)"), L"2*X");
  EXPECT_EQ(Shown(L"HVars(\"h\",2):={\"X\"}"), L"{\"X\"}");
  EXPECT_EQ(Shown(L"h(4)"), L"8");
}

TEST_F(Stored, DelHVarsNeverGivesAnError) {
  EXPECT_EQ(Shown(L"HVars(\"v\"):=5"), L"5");
  EXPECT_EQ(Shown(L"HVars(\"w\"):=6"), L"6");
  EXPECT_EQ(Shown(L"DelHVars(\"nope\")"), L"0");
  EXPECT_EQ(Shown(L"DelHVars(9)"), L"0");
  EXPECT_EQ(Shown(L"DelHVars(\"v\")"), L"1");
  EXPECT_EQ(Shown(L"HVars()"), L"{\"w\"}");
  EXPECT_EQ(Shown(L"DelHVars(1)"), L"1");
  EXPECT_EQ(Shown(L"HVars()"), L"{}");
}

TEST_F(Stored, NotesAreCreatedReadReplacedAndDeleted) {
  EXPECT_EQ(Shown(L"Notes(\"n1\"):=\"hello\""), L"1");
  EXPECT_EQ(Shown(L"Notes(\"n2\"):=\"world\""), L"1");
  EXPECT_EQ(Shown(L"Notes()"), L"{\"n1\",\"n2\"}");
  EXPECT_EQ(Shown(L"{Notes(\"n1\"),Notes(2)}"), L"{\"hello\",\"world\"}");
  EXPECT_EQ(Shown(L"Notes(2):=\"again\""), L"1");
  EXPECT_EQ(world.notes[1].text, L"again");
  EXPECT_EQ(Shown(L"Notes(\"n1\"):=\"\""), L"1");
  EXPECT_EQ(Shown(L"Notes(\"gone\"):=\"\""), L"0") << "deleting a note nobody has does nothing";
  EXPECT_EQ(Shown(L"Notes()"), L"{\"n2\"}");
  const struct {
    const wchar_t *text, *shown;
  } refused[] = {
      {L"Notes(\"nope\")", L"ERInvalidInput"},  {L"Notes(3)", L"ERInvalidInput"},
      {L"Notes(0):=\"x\"", L"ERInvalidInput"},  {L"Notes(\"../x\"):=\"x\"", L"ERInvalidInput"},
      {L"Notes(\"n2\"):=5", L"ERInvalidInput"},
  };
  for (const auto &c : refused) EXPECT_EQ(Shown(c.text), c.shown) << c.text;
  EXPECT_EQ(world.notes.size(), 1u);
}

TEST_F(Stored, ProgramsAreCompiledOrGiveTheErrorPosition) {
  EXPECT_EQ(Shown(L"Programs(\"p\"):=\"good\""), L"1");
  EXPECT_EQ(Shown(L"Programs(\"q\"):=\"bad\""), L"{1,3}");
  EXPECT_EQ(Shown(L"Programs()"), L"{\"p\",\"q\"}");
  EXPECT_EQ(Shown(L"{Programs(\"p\"),Programs(1)}"), L"{\"good\",\"good\"}");
  EXPECT_EQ(Shown(L"Programs(0):=\"\""), L"ERInvalidInput");
  EXPECT_EQ(Shown(L"Programs(2):=\"\""), L"1");
  EXPECT_EQ(world.deletedPrograms, (std::vector<std::wstring>{L"q"}));
  EXPECT_EQ(Shown(L"Programs(\"none\"):=\"\""), L"0");
  EXPECT_EQ(Shown(L"Programs(\"../x\"):=\"good\""), L"ERInvalidInput");
  EXPECT_EQ(Shown(L"Programs(\"X\"):=\"good\""), L"ERInvalidInput") << "a program name is a usable identifier";
  world.programs[0].locked = true;
  EXPECT_EQ(Shown(L"Programs(\"p\")"), L"ERInvalidInput") << "a locked program is not read by name";
  EXPECT_EQ(Shown(L"Programs(1)"), L"\"locked\"");
  EXPECT_EQ(Shown(L"Programs(\"p\"):=\"other\""), L"0");
  EXPECT_EQ(world.programs[0].text, L"good");
}

}  // namespace
