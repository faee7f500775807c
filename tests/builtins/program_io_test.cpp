// WAIT, GETKEY, ISKEYDOWN, PRINT, MSGBOX and DEBUG against a scripted queue, terminal and clock.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "builtins/builtins_hooks.h"
#include "builtins/program_io.h"
#include "objects/eval/eval.h"
#include "objects/eval/eval_hooks.h"
#include "objects/language/eval_text.h"
#include "runtime/calc_services.h"
#include "tests/builtins/vars_test_util.h"

namespace {

// The scripted world of one test: queued inputs (touches among them), sleeps, printed lines.
struct TScript {
  // The oldest input is at the front. In the entries the tests push, kind 1 is a key with its
  // number in the second place, and other kinds are touches with coordinates in the third and
  // fourth.
  std::deque<TProgramInput> queue;
  std::vector<unsigned> sleeps;
  std::vector<std::wstring> terminal;
  // Number of recorded sleeps after which a stop is reported; a negative value means no stop at
  // all.
  long stopAfterSleeps = -1;
  bool answer = true;
  bool askedOkCancel = false;
  // The chooser: what it was shown and the index the user picks (-1 cancels).
  std::wstring chooserTitle;
  std::vector<std::wstring> chooserItems;
  // The index, counted from 0, that CHOOSE asked to have selected at the start.
  long chooserFirst = -1;
  long pick = -1;
  // The form INPUT showed, and what the user leaves in it: OK or Cancel, and per field the text
  // typed (parsed and evaluated as a program line would) or a value put in as is.
  struct TShownField {
    // A copy of one field of the form, taken so that a test can look at it after INPUT has
    // returned. In the tests below kind 0 is a radio member, 1 a list of options and 2 a typed
    // text. The member order matters, because the inputForm hook fills this struct by position.
    int kind;
    uint64_t flags;
    long page, y, x, width;
    std::wstring label, help, text;
    long selection, radioIndex, radioSize;
    bool checked;
    std::vector<std::wstring> options;
  };
  std::vector<TShownField> form;
  std::vector<std::wstring> titles;
  long pageCount = 0;
  bool formOk = true;
  // Matched to the fields by position. A field without an entry keeps the text it was shown with,
  // as if the user had not touched it.
  std::vector<std::wstring> typed;
};
// The hooks are lambdas without captures, so they reach the running test's world through this
// pointer. It is valid only between SetUp and TearDown.
TScript *script = nullptr;

class ProgramIO : public varstest::WithCalc {
 protected:
  void SetUp() override {
    varstest::WithCalc::SetUp();
    script = &world;
    // The whole host table is kept, so hooks that a single test replaces, such as finger or
    // startView, are put back as well.
    saved = BuiltinsHooks.programIO;
    // Stands in for waiting on input: it returns the first acceptable entry, or false at once
    // where a real queue would run into its timeout. The time limit is ignored.
    BuiltinsHooks.programIO.nextInput = [](unsigned, bool touchToo, bool dropOthers, TProgramInput *out) {
      for (auto it = script->queue.begin(); it != script->queue.end(); ++it) {
        if (it->kind == 1 || touchToo) {
          *out = *it;
          // Erasing up to and including the match also drops the touches that were passed over.
          // With a touch and then key 7 queued, a call for keys only returns 7 and leaves the
          // queue empty. The entry is copied out first because the erase invalidates the iterator.
          script->queue.erase(script->queue.begin(), it + 1);
          return true;
        }
      }
      // Reached only when nothing matched, so without touchToo whatever is left here is touches.
      if (dropOthers) script->queue.clear();
      return false;
    };
    BuiltinsHooks.programIO.clearQueue = [] { script->queue.clear(); };
    // No time passes; a test reads the requested milliseconds from the list.
    BuiltinsHooks.programIO.sleep = [](unsigned ms) { script->sleeps.push_back(ms); };
    // Time is measured in recorded sleeps: with stopAfterSleeps at 1 the answer is false before
    // the first sleep and true after it.
    BuiltinsHooks.programIO.stopRequested = [] {
      return script->stopAfterSleeps >= 0 && long(script->sleeps.size()) >= script->stopAfterSleeps;
    };
    BuiltinsHooks.programIO.powerOffDelay = [] { return 1000L; };
    // A null text is the request to clear the terminal, which PRINT() without arguments makes.
    BuiltinsHooks.programIO.print = [](const wchar_t *text) {
      if (text == nullptr) {
        script->terminal.clear();
      } else {
        script->terminal.push_back(text);
      }
    };
    BuiltinsHooks.programIO.messageBox = [](const wchar_t *, bool okCancel) {
      script->askedOkCancel = okCancel;
      return script->answer;
    };
    // Records the form first and answers second, so a test can inspect the layout of a form that
    // is then cancelled.
    BuiltinsHooks.programIO.inputForm = [](TInputForm *form) {
      script->form.clear();
      script->pageCount = form->pageCount;
      for (long j = 0; j < form->fieldCount; ++j) {
        const TInputField &f = form->fields[j];
        script->form.push_back({f.kind, f.flags, f.page, f.y, f.x, f.width, f.label, f.help, f.text, f.selection,
                                f.radioIndex, f.radioSize, f.checked,
                                std::vector<std::wstring>(f.options, f.options + f.optionCount)});
      }
      script->titles.clear();
      // Titles are optional; when present there is one for each page.
      if (form->titles != nullptr) script->titles.assign(form->titles, form->titles + form->pageCount);
      // Cancel returns before any field value is set.
      if (!script->formOk) return false;
      for (long j = 0; j < form->fieldCount; ++j) {
        const std::wstring typed = j < long(script->typed.size()) ? script->typed[j] : form->fields[j].text;
        TInputField &f = form->fields[j];
        // A text field with neither flag takes the typed characters as a string, so 1+1 stays
        // "1+1". Other fields evaluate them: 2+3 becomes 5, and the 2 typed for a choose field
        // becomes the number 2.
        if (f.kind == 2 && (f.flags & (kInputEvaluated | kInputParsed)) == 0) {
          f.value = TZQObj::NewString(typed.c_str(), long(typed.size()));
        } else {
          f.value = EvalText(typed.c_str());
        }
      }
      return true;
    };
    // Indices count from 0 here and -1 means cancelled, while CHOOSE itself answers with positions
    // from 1 and 0 for a cancel.
    BuiltinsHooks.programIO.choose = [](const wchar_t *title, const wchar_t *const *items, long count, long first) {
      script->chooserTitle = title;
      script->chooserItems.assign(items, items + count);
      script->chooserFirst = first;
      return script->pick;
    };
  }
  // The key mask is global, so a key left pressed here would end waits in later tests. The hooks
  // are restored before script becomes null, because they dereference it.
  void TearDown() override {
    BuiltinsHooks.programIO = saved;
    CalcEvalState.keyDownMask = 0;
    script = nullptr;
    varstest::WithCalc::TearDown();
  }
  TScript world;
  TProgramIOHost saved{};
};

std::wstring Shown(const wchar_t *text) { return langtest::Run(text); }

TEST_F(ProgramIO, WaitSleepsInStepsAndReturnsItsArgument) {
  // 0.25 seconds are 250 ms, slept as one step of 200 and a rest of 50. Short steps are what let a
  // long wait notice a stop.
  EXPECT_EQ(Shown(L"WAIT(0.25)"), L"0.25");
  EXPECT_EQ(world.sleeps, (std::vector<unsigned>{200, 50}));
  world.sleeps.clear();
  EXPECT_EQ(Shown(L"WAIT(0.0004)"), L"0.0004");
  EXPECT_TRUE(world.sleeps.empty()) << "less than a millisecond does not sleep";
  EXPECT_EQ(Shown(L"WAIT(100000)"), L"ERInvalidInput");
  EXPECT_EQ(Shown(L"WAIT(-100000)"), L"ERInvalidInput");
  EXPECT_EQ(Shown(L"WAIT(\"a\")"), L"ERInvalidInput");
}

TEST_F(ProgramIO, WaitEndsOnTheStopFlagOrTheBreakKey) {
  world.stopAfterSleeps = 1;
  // 99999 is still accepted as a duration, unlike the 100000 refused above.
  EXPECT_EQ(Shown(L"WAIT(99999)"), L"ERUserBreak");
  EXPECT_EQ(world.sleeps.size(), 1u) << "the stop flag is looked at after every step";
  world.stopAfterSleeps = -1;
  world.sleeps.clear();
  // The scripted stop is off again, so only the bit of the break key can end this wait. It too is
  // noticed after one step.
  CalcEvalState.keyDownMask = 1ull << 46;
  EXPECT_EQ(Shown(L"WAIT(10)"), L"ERUserBreak");
  EXPECT_EQ(world.sleeps.size(), 1u);
}

TEST_F(ProgramIO, WaitForEventsGivesKeysAndTouches) {
  // The queued kind 5 comes back as 3 in the first element, so WAIT translates the kind of a touch
  // instead of passing it on. The coordinates 12 and 34 follow unchanged.
  world.queue.push_back({5, 0, 12, 34, 0, 0});
  TZQObj *tap = EvalText(L"WAIT(-1)");
  ASSERT_EQ(tap->Kind(), ZQObjList);
  ASSERT_EQ(tap->List()->Length(), 3);
  long long v[3];
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(tap->List()->Item(i)->GetInteger(&v[i]));
  EXPECT_EQ(v[0], 3);
  EXPECT_EQ(v[1], 12);
  EXPECT_EQ(v[2], 34);
  tap->Delete();
  world.queue.push_back({1, 30, 0, 0, 0, 0});
  EXPECT_EQ(Shown(L"WAIT(-1)"), L"30");
  // The expected text holds U+2212, the minus sign the printer uses, and not the ASCII hyphen.
  EXPECT_EQ(Shown(L"WAIT(-1)"), L"\u22121") << "nothing within the minute";
  world.queue.push_back({2, 0, 1, 2, 0, 0});
  world.queue.push_back({1, 7, 0, 0, 0, 0});
  EXPECT_EQ(Shown(L"WAIT()"), L"7") << "waiting for a key drops the touches before it";
}

TEST_F(ProgramIO, GetkeyNeverWaitsAndEmptiesTheQueueOfTouches) {
  world.queue.push_back({2, 0, 1, 2, 0, 0});
  world.queue.push_back({5, 0, 1, 2, 0, 0});
  // With two touches and no key the answer is -1, and the touches are gone afterwards.
  EXPECT_EQ(Shown(L"GETKEY()"), L"\u22121");
  EXPECT_TRUE(world.queue.empty());
  world.queue.push_back({1, 12, 0, 0, 0, 0});
  EXPECT_EQ(Shown(L"GETKEY()"), L"12");
  // Bit n of the mask stands for key n, so key 3 is down and key 4 is not. Without an argument
  // ISKEYDOWN asks whether any key is down.
  CalcEvalState.keyDownMask = 1ull << 3;
  EXPECT_EQ(Shown(L"{ISKEYDOWN(3),ISKEYDOWN(4),ISKEYDOWN()}"), L"{1,0,1}");
  EXPECT_EQ(Shown(L"ISKEYDOWN(51)"), L"ERInvalidInput");
}

TEST_F(ProgramIO, PrintAndMessageBoxes) {
  // The result is the argument itself and prints with quotes, while the terminal gets the bare
  // characters.
  EXPECT_EQ(Shown(L"PRINT(\"abc\")"), L"\"abc\"");
  EXPECT_EQ(Shown(L"PRINT(1+1)"), L"2");
  EXPECT_EQ(world.terminal, (std::vector<std::wstring>{L"abc", L"2"}));
  EXPECT_EQ(Shown(L"PRINT()"), L"1");
  EXPECT_TRUE(world.terminal.empty());
  // The second argument may not be 1.5. With 1 the box offers Cancel as well; without it the flag
  // is false, and a declined box gives 0.
  EXPECT_EQ(Shown(L"MSGBOX(\"x\",1.5)"), L"ERBadArguementType");
  EXPECT_EQ(Shown(L"MSGBOX(\"x\",1)"), L"1");
  EXPECT_TRUE(world.askedOkCancel);
  world.answer = false;
  EXPECT_EQ(Shown(L"MSGBOX(5)"), L"0");
  EXPECT_FALSE(world.askedOkCancel);
}

// CHOOSE works on the variable N and not on its value: it reads the current position from N and
// writes the picked one back. The hook's index 0 is therefore returned and stored as 1.
TEST_F(ProgramIO, ChooseStoresThePickedPositionInTheNamedVariable) {
  EXPECT_EQ(Shown(L"N:=7"), L"7");
  world.pick = 0;
  EXPECT_EQ(Shown(L"CHOOSE(N,\"t\",\"a\",\"b\")"), L"1");
  EXPECT_EQ(world.chooserFirst, 1) << "7 is clamped to the last item";
  EXPECT_EQ(world.chooserTitle, L"t");
  EXPECT_EQ(world.chooserItems, (std::vector<std::wstring>{L"a", L"b"}));
  EXPECT_EQ(Shown(L"N"), L"1");
  // A list in place of single items supplies the choices, and its elements are evaluated first, so
  // 2+3 is offered as 5. N holds 1 from the call before, which makes index 0 the starting
  // selection.
  world.pick = 2;
  EXPECT_EQ(Shown(L"CHOOSE(N,\"t\",{\"a\",2+3,\"c\"})"), L"3");
  EXPECT_EQ(world.chooserItems, (std::vector<std::wstring>{L"a", L"5", L"c"})) << "other objects are printed";
  EXPECT_EQ(world.chooserFirst, 0);
  EXPECT_EQ(Shown(L"N"), L"3");
  world.pick = -1;
  EXPECT_EQ(Shown(L"CHOOSE(N,\"t\",\"a\",\"b\")"), L"0");
  EXPECT_EQ(Shown(L"N"), L"3") << "cancelling stores nothing";
}

TEST_F(ProgramIO, ChooseRefusesBadArguments) {
  // With a pick ready, a call that got as far as the chooser would answer 1 instead of an error.
  // The cases are a title that is no string, a position that is no integer, a first argument that
  // is no variable, and no items at all.
  world.pick = 0;
  const struct {
    const wchar_t *text, *shown;
  } cases[] = {
      {L"N:=1;CHOOSE(N,5,\"a\")", L"ERBadArguementType"},
      {L"N:=1.5;CHOOSE(N,\"t\",\"a\")", L"ERInvalidInput"},
      {L"CHOOSE(\"x\",\"t\",\"a\")", L"ERInvalidInput"},
      {L"CHOOSE(1,\"t\")", L"ERSyntax"},
  };
  for (const auto &c : cases) EXPECT_EQ(Shown(c.text), c.shown) << c.text;
}

TEST_F(ProgramIO, ChooseKeepsItemTextsShort) {
  world.pick = -1;
  EXPECT_EQ(Shown(L"N:=1;CHOOSE(N,\"t\",\"0123456789012345678901234567890123456789\")"), L"0");
  ASSERT_EQ(world.chooserItems.size(), 1u);
  // The item has 40 characters, of which the first 31 are kept.
  EXPECT_EQ(world.chooserItems[0].size(), 31u);
}

TEST_F(ProgramIO, InputStoresTheTypedValueAndGivesOne) {
  EXPECT_EQ(Shown(L"A:=1"), L"1");
  // The field evaluates the text, so A receives 5 and INPUT itself answers 1 for OK.
  world.typed = {L"2+3"};
  EXPECT_EQ(Shown(L"INPUT(A)"), L"1");
  EXPECT_EQ(Shown(L"A"), L"5");
  ASSERT_EQ(world.form.size(), 1u);
  EXPECT_EQ(world.form[0].label, L"A:");
  EXPECT_EQ(world.form[0].kind, 2);
  EXPECT_EQ(world.form[0].flags & (kInputEvaluated | kInputParsed), kInputEvaluated | kInputParsed)
      << "a real variable's field evaluates what is typed";
  EXPECT_EQ(world.form[0].text, L"1") << "the field shows the current value";
  world.formOk = false;
  EXPECT_EQ(Shown(L"INPUT(A)"), L"0");
  EXPECT_EQ(Shown(L"A"), L"5") << "cancelling stores nothing";
}

TEST_F(ProgramIO, InputLabelsTitlesAndKindsOfFields) {
  EXPECT_EQ(Shown(L"A:=1;B:=2;C:=0"), L"0");
  world.typed = {L"7", L"8"};
  // The label list may be shorter than the field list: the first field takes "x" and the second
  // falls back to its variable's name and a colon.
  EXPECT_EQ(Shown(L"INPUT({A,B},\"T\",{\"x\"})"), L"1");
  ASSERT_EQ(world.form.size(), 2u);
  EXPECT_EQ(world.form[0].label, L"x");
  EXPECT_EQ(world.form[1].label, L"B:");
  EXPECT_EQ(world.titles, (std::vector<std::wstring>{L"T"}));
  EXPECT_EQ(Shown(L"{A,B}"), L"{7,8}");
  // A choose field stores the option number.
  world.typed = {L"2"};
  // The outer list holds the fields, and the inner one describes a single field as a variable
  // followed by its options. Option numbers count from 1, so the typed 2 means "two".
  EXPECT_EQ(Shown(L"INPUT({{C,{\"one\",\"two\"}}})"), L"1");
  ASSERT_EQ(world.form.size(), 1u);
  EXPECT_EQ(world.form[0].kind, 1);
  EXPECT_EQ(world.form[0].options, (std::vector<std::wstring>{L"one", L"two"}));
  EXPECT_EQ(Shown(L"C"), L"2");
  // A plain text field stores what is typed as a string, unevaluated.
  world.typed = {L"1+1"};
  // The [2] leaves both the evaluated and the parsed flag unset, which makes the hook return a
  // string.
  EXPECT_EQ(Shown(L"LOCAL tt:=\"\"; INPUT({{tt,[2]}}); tt"), L"\"1+1\"");
  EXPECT_EQ(world.form[0].flags, kInputAlways);
}

TEST_F(ProgramIO, InputMakesRadioGroupsWithOneCheckedMember) {
  EXPECT_EQ(Shown(L"A:=1;B:=1;C:=1"), L"1");
  world.formOk = false;
  // The 3 after A opens a group of three fields, and B and C join it with 0. All three variables
  // hold 1, yet a group can show only one checked member. The form is cancelled because only its
  // layout matters here.
  EXPECT_EQ(Shown(L"INPUT({{A,3},{B,0},{C,0}})"), L"0");
  ASSERT_EQ(world.form.size(), 3u);
  for (long j = 0; j < 3; ++j) {
    EXPECT_EQ(world.form[j].kind, 0);
    EXPECT_EQ(world.form[j].radioSize, 3);
    EXPECT_EQ(world.form[j].radioIndex, j);
    EXPECT_EQ(world.form[j].checked, j == 0) << "only the first checked member stays checked";
  }
}

TEST_F(ProgramIO, InputPlacesFieldsOnPagesOfSevenLines) {
  EXPECT_EQ(Shown(L"A:=1;B:=2"), L"2");
  world.formOk = false;
  EXPECT_EQ(Shown(L"INPUT({{A,[0],{10,50,70}}})"), L"0");
  ASSERT_EQ(world.form.size(), 1u);
  EXPECT_EQ(world.form[0].page, 10) << "line 70 lands on the eleventh page";
  EXPECT_EQ(world.pageCount, 11);
  EXPECT_EQ(world.form[0].y, 24);
  EXPECT_EQ(world.form[0].x, 10 * 320 / 102);
  EXPECT_EQ(world.form[0].width, 50 * 320 / 102);
  EXPECT_EQ(Shown(L"INPUT({A,B})"), L"0");
  ASSERT_EQ(world.form.size(), 2u);
  // The second automatic field sits one row of 26 below the first row at 24.
  EXPECT_EQ(world.form[1].y, 24 + 26);
  EXPECT_LT(world.form[1].x, 0) << "automatic placement is left to the form's measuring of the label";
}

TEST_F(ProgramIO, InputRefusesBadItemsAndArguments) {
  EXPECT_EQ(Shown(L"A:=1;B:=2"), L"2");
  world.formOk = true;
  const struct {
    const wchar_t *text;
  } cases[] = {
      {L"INPUT({A,B},\"T\",{\"x\",\"y\",\"z\"})"},  // three labels for two fields
      {L"INPUT({{A,[0],{0,50,71}}})"},              // line 71
      {L"INPUT({{A,[0],{60,50}}})"},                // 60 + 50 > 100
      {L"INPUT({{A,[0],{0,50,1}},B})"},             // explicit and automatic placement mixed
      {L"INPUT({{A,33}})"},                         // a radio group of 33
      {L"INPUT({{A,(1,2)}})"},                      // no such field description
      {L"INPUT(5)"},                                // not a variable
      {L"INPUT({})"},
  };
  for (const auto &c : cases) EXPECT_EQ(Shown(c.text), L"ERInvalidInput") << c.text;
  // A refused form must leave the variables as they were.
  EXPECT_EQ(Shown(L"{A,B}"), L"{1,2}");
}

// Both commands must write to the local of the running program, so the last statement reads the
// new value back: 42 from the typed text, and 2 from index 1.
TEST_F(ProgramIO, InputAndChooseStoreIntoLocals) {
  world.typed = {L"41+1"};
  EXPECT_EQ(Shown(L"LOCAL kk:=0; INPUT(kk); kk"), L"42");
  world.pick = 1;
  EXPECT_EQ(Shown(L"LOCAL kk:=0; CHOOSE(kk,\"t\",\"a\",\"b\"); kk"), L"2");
}

TEST_F(ProgramIO, InputGivesTheErrorOfARefusedAssignment) {
  // A real variable refuses a string typed into a plain text field.
  world.typed = {L"abc"};
  // The form is confirmed, but storing the string in A fails. INPUT passes that error on instead
  // of answering 1, and A keeps its old value.
  EXPECT_EQ(Shown(L"A:=1;INPUT({{A,[2]}})"), L"ERBadArguementType");
  EXPECT_EQ(Shown(L"A"), L"1");
}

TEST_F(ProgramIO, MouseAndStartViewCheckTheirArguments) {
  const TProgramIOHost before = BuiltinsHooks.programIO;
  BuiltinsHooks.programIO.finger = [](int n, TFingerInfo *out) {
    if (n == 1) return false;
    *out = {10, 20, 5, 6, 2};
    return true;
  };
  // 99 is passed by no case, so a changed value proves that the hook ran.
  long shown = 99;
  // A static can be used in a lambda without a capture, which lets the startView hook write to the
  // local variable above.
  static long *seen = nullptr;
  seen = &shown;
  BuiltinsHooks.programIO.startView = [](long v) {
    *seen = v;
    return v != 3;
  };
  BuiltinsHooks.programIO.redrawNow = nullptr;
  // Only the first finger is down, with the values 10, 20, 5, 6 and 2. MOUSE(n) numbers five
  // values per finger from 0: 1 is the 20, shown as #14, 4 is the state, 5 belongs to the absent
  // second finger and gives -1, and 10 is past both.
  const struct {
    const wchar_t *text, *shown;
  } cases[] = {
      // Coordinates are signed 16-bit integers, the state a 64-bit one.
      {L"MOUSE()", L"{{#A:-16h,#14:-16h,#5:-16h,#6:-16h,#2:64h},{}}"},
      {L"MOUSE(1)", L"#14:-16h"},
      {L"MOUSE(4)", L"#2:64h"},
      {L"MOUSE(5)", L"\u22121"},
      {L"MOUSE(10)", L"ERInvalidInput"},
      {L"STARTVIEW(-9)", L"ERInvalidInput"},
      {L"STARTVIEW(1.5)", L"ERBadArguementType"},
      {L"STARTVIEW(3)", L"0"},
      {L"STARTVIEW(-1,0)", L"1"},
      {L"STARTAPP(5)", L"ERBadArguementType"},
  };
  for (const auto &c : cases) EXPECT_EQ(Shown(c.text), c.shown) << c.text;
  // STARTVIEW(-1,0) is the last case to reach the hook.
  EXPECT_EQ(shown, -1);
  BuiltinsHooks.programIO = before;
}

// Under an app's accelerated evaluation nothing waits and no window opens.
TEST_F(ProgramIO, AcceleratedEvaluationNeitherWaitsNorAsks) {
  TEvaluationEnvironment env{};
  ASSERT_TRUE(env.init());
  env.flags |= EvalFlagAccelerated;
  TZQObj *five = TZQObj::NewReal(5);
  // The environment stands right behind the arguments and is not counted, so the calls below pass
  // 1 for an array of two entries.
  const TZQObj *args[] = {five, reinterpret_cast<const TZQObj *>(&env)};
  const TZQVarFuncDef *wait = varstest::Row(L"WAIT"), *box = varstest::Row(L"MSGBOX");
  // A normal WAIT would return its argument 5; here it gives 0 at once.
  EXPECT_EQ(langtest::Shown(wait->evaluate(wait, args, 1)), L"0");
  EXPECT_TRUE(world.sleeps.empty());
  EXPECT_EQ(langtest::Shown(box->evaluate(box, args, 1)), L"ERNoInput");
  TZQObj *title = TZQObj::NewString(L"t", 1);
  const TZQObj *chooseArgs[] = {five, title, title, reinterpret_cast<const TZQObj *>(&env)};
  const TZQVarFuncDef *choose = varstest::Row(L"CHOOSE");
  EXPECT_EQ(langtest::Shown(choose->evaluate(choose, chooseArgs, 3)), L"ERNoInput");
  EXPECT_TRUE(world.chooserItems.empty());
  title->Delete();
  env.Delete();
}

// Plays the same part as script: the session hook has no captures and finds the test's list
// through this pointer.
std::vector<std::wstring> *stops = nullptr;

TEST_F(ProgramIO, DebugEvaluatesItsArgumentUnderTheDebugger) {
  std::vector<std::wstring> seen;
  stops = &seen;
  // This local hides the fixture's member of the same name. It keeps the debug session hook, which
  // TearDown does not restore.
  const TEvalDebugSession saved = EvalHooks.debug.session;
  // Notes the statement the evaluator stopped at and tells it to continue, like a user who resumes
  // at every stop.
  EvalHooks.debug.session = [](TEvaluationEnvironment *env, const TEvalDebugPoint *point) {
    stops->push_back(point->statementText != nullptr ? point->statementText : L"");
    EvalDebugCont(env);
  };
  EXPECT_EQ(Shown(L"A:=2"), L"2");
  EXPECT_EQ(Shown(L"DEBUG(A+1)"), L"3");
  EXPECT_EQ(Shown(L"DEBUG()"), L"1");
  // As a statement without parentheses, DEBUG applies to the statements after it, and the result
  // is still that of the last one: 5 + 1.
  EXPECT_EQ(Shown(L"DEBUG; A:=5; A+1"), L"6");
  EXPECT_FALSE(seen.empty()) << "the debugger stopped before a statement";
  EvalHooks.debug.session = saved;
  stops = nullptr;
}

}  // namespace
