// The CAS view of Home through the calculator's own loop: the CAS key switches Home to CAS entry,
// Enter evaluates in the CAS into the CAS history, the exact and approximate keys make new entries
// of history items, and Copy, the picker and Show work on CAS items.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "calc/core/calc.h"
#include "cas/answer.h"
#include "cas/cas.h"
#include "cas/caseval.h"
#include "cas/home_state.h"
#include "cas/variables.h"
#include "home/history_picker.h"
#include "home/home_hooks.h"
#include "home/home_menu.h"
#include "home/home_view.h"
#include "home/item_viewer.h"
#include "objects/core/exam_restrict.h"
#include "runtime/resfile.h"
#include "tests/support/harness_calc.h"
#include "widgets/cmdline/command_line.h"
#include "widgets/cmdline/terminal.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"

namespace {

// CasValueText returns a buffer the caller frees. Its bytes are widened one at a time, which is
// enough for the ASCII results expected here; a missing value or text becomes "<null>", so that a
// comparison fails with a readable message.
std::wstring Text(const TCasValue *value) {
  char *text = value != nullptr ? CasValueText(value) : nullptr;
  std::string s = text != nullptr ? text : "<null>";
  free(text);
  return std::wstring(s.begin(), s.end());
}

// The CAS history, newest first, as the CAS prints it.
std::vector<std::wstring> CasItems() {
  std::vector<std::wstring> items;
  for (long n = 0; n < CasHistoryCount(); ++n) items.push_back(Text(CasHistoryValue(n)));
  return items;
}

// The folder is declared before the harness, so it exists when the calculator starts and is
// removed only after the calculator has gone.
struct TCasHome {
  CCalcFolder folder;
  CCalcHarness harness;

  TCasHome() {
    // Variables go before the first entry, because a stored x would change results such as x+x.
    harness.RunOnCalc([](CCalc &) { PurgeAllCasVar(); });
    EXPECT_TRUE(harness.PostKey(K_Cas));
    harness.WaitIdle();
  }
  // Types text into the command line and presses key.
  void Enter(const wchar_t *text, long key = K_Enter) {
    // A null text presses the key alone, leaving the command line as it is; several tests use this
    // to act on an empty line.
    if (text != nullptr) {
      EXPECT_TRUE(harness.PostText(text));
    }
    EXPECT_TRUE(harness.PostKey(key));
    // Text and keys are only posted, and the calculator handles them in its own loop. Without this
    // wait a test could read the history before the entry was evaluated.
    harness.WaitIdle();
  }
  std::vector<std::wstring> Items() {
    std::vector<std::wstring> items;
    // History values are read inside the calculator's loop and leave it only as copied strings.
    harness.RunOnCalc([&](CCalc &) { items = CasItems(); });
    return items;
  }
  std::wstring Answer() {
    std::wstring answer;
    harness.RunOnCalc([&](CCalc &) { answer = Text(CasAnswer()); });
    return answer;
  }
};

TEST(CasHome, TheCasKeySwitchesHomeToTheCasViewAndHomeBack) {
  CCalcFolder folder;
  CCalcHarness harness;
  EXPECT_TRUE(harness.PostText(L"1+1"));
  EXPECT_TRUE(harness.PostKey(K_Enter));
  EXPECT_TRUE(harness.PostKey(K_Cas));
  harness.WaitIdle();
  harness.RunOnCalc([](CCalc &calc) {
    ASSERT_NE(dynamic_cast<HomeScreen::CHomeCAS *>(HomeScreen::HomeWindow()), nullptr);
    EXPECT_STREQ(HomeScreen::HomeWindow()->Title(), L"CAS");
    EXPECT_NE(calc.flags & CalcFlagCasViewOpen, 0u);
    // The two items are the entry 1+1 and its result; neither switching to CAS nor returning may
    // touch them.
    EXPECT_EQ(calc.calcData.stackSize, 2) << "the algebraic history is kept";
  });
  EXPECT_TRUE(harness.PostKey(K_Home));
  harness.WaitIdle();
  harness.RunOnCalc([](CCalc &calc) {
    EXPECT_NE(dynamic_cast<HomeScreen::CHomeAlg *>(HomeScreen::HomeWindow()), nullptr);
    EXPECT_EQ(calc.flags & CalcFlagCasViewOpen, 0u);
    EXPECT_EQ(calc.calcData.stackSize, 2);
  });
}

TEST(CasHome, AnExamThatRestrictsTheCasKeepsHome) {
  CCalcFolder folder;
  CCalcHarness harness;
  harness.RunOnCalc([](CCalc &calc) {
    calc.calcData.VariousFlagsBitField |= 0x20;  // the warning does not wait
    calc.examActive = 1;
    ExamRestrictions()[0].active = 1;
    ExamRestrictions()[0].Set(7, true);
  });
  EXPECT_TRUE(harness.PostKey(K_Cas));
  harness.WaitIdle();
  harness.RunOnCalc([](CCalc &calc) {
    EXPECT_NE(dynamic_cast<HomeScreen::CHomeAlg *>(HomeScreen::HomeWindow()), nullptr);
    EXPECT_EQ(calc.more.HomeScreenCas, 0);
    // The exam state and the restriction are undone here so that they do not reach the tests that
    // run afterwards.
    calc.examActive = 0;
    ExamRestrictions()[0].Set(7, false);
    ExamRestrictions()[0].active = 0;
  });
}

TEST(CasHome, EnterEvaluatesInTheCasAndTheAnswerFollows) {
  TCasHome cas;
  cas.Enter(L"1/3+1/6");
  // Items run from newest to oldest, so the result stands before the entry that made it, and the
  // entry keeps its typed form.
  EXPECT_EQ(cas.Items(), (std::vector<std::wstring>{L"1/2", L"1/3+1/6"}));
  EXPECT_EQ(cas.Answer(), L"1/2");
  cas.Enter(L"Ans*4");
  EXPECT_EQ(cas.Items()[0], L"2");
  // The entry and its result form one group of the history.
  cas.harness.RunOnCalc([](CCalc &) {
    // Items 0 and 1 are the result and entry of Ans*4, items 2 and 3 those of the first
    // calculation. A result has its entry's tag plus the result bit; the bits above the lowest
    // three number the group, which grows by one per entry.
    EXPECT_EQ(CasHistoryProperty(0)->tag, CasHistoryProperty(1)->tag | CalcEntryIsResult);
    EXPECT_EQ(CasHistoryProperty(1)->tag >> 3, (CasHistoryProperty(3)->tag >> 3) + 1);
  });
}

// The default simplification (minimum) collects like terms of every result; the entry is kept as
// typed.
TEST(CasHome, TheDefaultSimplificationCollectsLikeTerms) {
  TCasHome cas;
  const struct {
    const wchar_t *entry, *result;
  } cases[] = {{L"x+x", L"2*x"}, {L"(x+1)-(x-1)", L"2"}, {L"int(x+x,x)", L"x^2"}, {L"x*x*x", L"x^3"}};
  for (const auto &c : cases) {
    cas.Enter(c.entry);
    const std::vector<std::wstring> items = cas.Items();
    // The cases share one growing history, so only the two newest items belong to the current
    // entry. The size is asserted before indexing.
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[0], c.result) << "from " << std::string(c.entry, c.entry + wcslen(c.entry));
  }
}

TEST(CasHome, EnterBeforeAnyCasCommandTellsTheInputIsInvalid) {
  TCasHome cas;
  // Nothing is typed and no earlier command exists that Enter could repeat.
  cas.Enter(nullptr);
  std::wstring box = L"<no box>", expected;
  cas.harness.RunOnCalc([&](CCalc &) {
    if (auto *shown = dynamic_cast<CMessageBox *>(Desktop->keyTarget)) box = shown->text;
    // The expected text comes from the calculator's resources rather than a literal, so the test
    // does not depend on the wording of the message.
    const wchar_t *message = CResourceFile::StringFromID(ErrorMessageId(ERInvalidInput), 0);
    expected = message != nullptr ? message : L"";
  });
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(box, expected);
  EXPECT_TRUE(cas.Items().empty());
}

TEST(CasHome, AnEntryEmptiesTheTerminalOfTheEvaluationBefore) {
  TCasHome cas;
  cas.harness.RunOnCalc([](CCalc &) {
    CalcElements.terminal = new CTerminal();
    CalcElements.terminal->append(L"output of the entry before", 2, 0, 0);
    // The target is set back to the command line so that the text typed next goes there and not to
    // the new terminal.
    Desktop->SetTarget(CalcElements.commandLine, nullptr, nullptr, 0, 0);
  });
  cas.Enter(L"print(7)");
  cas.harness.RunOnCalc([](CCalc &) {
    ASSERT_GE(CalcElements.terminal->lineCount, 1);
    // Only the first line is compared: if the old output had stayed, it would still be at the top,
    // above what print(7) writes.
    EXPECT_NE(std::wstring(CalcElements.terminal->lines[0]->text), L"output of the entry before");
    delete CalcElements.terminal;
    // CalcElements is shared, so the deleted terminal must not stay reachable through it.
    CalcElements.terminal = nullptr;
  });
}

TEST(CasHome, ShiftEnterApproximatesTextTheLastCommandOrTheSelectedItem) {
  TCasHome cas;
  cas.Enter(L"1/4", KS_Enter);
  EXPECT_EQ(cas.Items(), (std::vector<std::wstring>{L"0.25", L"1/4"}));
  // An empty line: the last CAS command again, approximately, as a result of the newest group.
  cas.Enter(L"1/8");
  cas.Enter(nullptr, KS_Enter);
  EXPECT_EQ(cas.Items()[0], L"0.125");
  // The history is now 0.125, 1/8, 1/8, 0.25, 1/4 from newest to oldest, which is why the cursor
  // goes to index 4 below to select the entry 1/4.
  EXPECT_EQ(cas.Items().size(), 5u) << "a repeated entry adds only a result";
  // With the history focused: the selected item.
  cas.harness.RunOnCalc([](CCalc &) {
    Desktop->SetTarget(HomeScreen::HomeWindow(), nullptr, nullptr, 0, 0);
    HomeScreen::HomeWindow()->SetCursor(4, 0);  // 1/4
  });
  cas.Enter(nullptr, KS_Enter);
  EXPECT_EQ(cas.Items()[0], L"0.25");
  // Unlike a repeated command, approximating a selected item makes a whole new entry, with the
  // item wrapped in approx().
  EXPECT_EQ(cas.Items()[1], L"approx(1/4)");
}

TEST(CasHome, TheAbcKeyMakesDecimalsExactAndExactValuesDecimal) {
  TCasHome cas;
  cas.Enter(L"0.5");
  // With an empty line the key works on the newest item and chooses by its kind: the decimal 0.5
  // is wrapped in exact() and gives 1/2. Pressed again, it finds the exact 1/2 and wraps that in
  // approx(), returning to 0.5.
  cas.Enter(nullptr, K_Abc);
  EXPECT_EQ(cas.Items()[0], L"1/2");
  EXPECT_EQ(cas.Items()[1], L"exact(0.5)");
  cas.Enter(nullptr, K_Abc);
  EXPECT_EQ(cas.Items()[0], L"0.5");
  EXPECT_EQ(cas.Items()[1], L"approx(1/2)");
  EXPECT_EQ(cas.Answer(), L"0.5");
}

TEST(CasHome, ClearingTheHistoryKeepsTheAnswer) {
  TCasHome cas;
  cas.Enter(L"2/3");
  cas.harness.RunOnCalc([](CCalc &) {
    Desktop->SetTarget(HomeScreen::HomeWindow(), nullptr, nullptr, 0, 0);
    // The key goes straight to the history list, so the command line has no part in the clearing.
    HomeScreen::HomeWindow()->DoKeyEvent(KS_Esc, -1);
  });
  EXPECT_TRUE(cas.Items().empty());
  EXPECT_EQ(cas.Answer(), L"2/3");
  // The answer must remain usable in a calculation as well as readable: 2/3 * 3 = 2.
  cas.Enter(L"Ans*3");
  EXPECT_EQ(cas.Items()[0], L"2");
}

TEST(CasHome, TheOldestOfMoreThan128ItemsIsDropped) {
  TCasHome cas;
  cas.harness.RunOnCalc([](CCalc &) {
    TCasValue v{};
    for (long i = 0; i < 129; ++i) {
      // The value of the previous round is released before v is filled again; in the first round v
      // is zeroed and holds nothing. The history's items have to outlive these releases, as they
      // are read after the last one.
      CasValueRelease(&v);
      ASSERT_TRUE(CasEvaluate(std::to_string(i).c_str(), &v));
      CasHistoryPush(&v, uint32_t(i) << 3);
    }
    CasValueRelease(&v);
    EXPECT_EQ(CasHistoryCount(), 128);
    // The values 0 to 128 were pushed, one more than fits. The 0 is dropped, so the oldest item,
    // at index 127, is 1, and its tag must have moved along with it.
    EXPECT_EQ(Text(CasHistoryValue(127)), L"1");
    EXPECT_EQ(CasHistoryProperty(127)->tag, 1u << 3);
  });
}

TEST(CasHome, CopyOfACasItemTypesTheCasSeparatorsAndKeepsTheSetting) {
  TCasHome cas;
  cas.Enter(L"1.5");
  cas.harness.RunOnCalc([](CCalc &calc) {
    // With this setting Home would write the number as 1,5. The CAS needs a point, so copying must
    // use the CAS spelling for this item and still leave the user's setting at 4 afterwards.
    calc.calcData.NumberSeparator = 4;  // the comma as decimal mark
    calc.UpdateModes();
    Desktop->SetTarget(HomeScreen::HomeWindow(), nullptr, nullptr, 0, 0);
    HomeScreen::HomeWindow()->SetCursor(0, 0);
    HomeScreen::CopyItem(HomeScreen::HomeWindow());
    EXPECT_EQ(calc.calcData.NumberSeparator, 4);
  });
  EXPECT_EQ(cas.harness.KeyTargetText(), L"1.5");
}

TEST(CasHome, ThePickerShowsTheCasHistoryAndInsertsItsText) {
  TCasHome cas;
  cas.Enter(L"1/7");
  cas.harness.RunOnCalc([](CCalc &) {
    // The command line is the target before the picker opens, as the picked text is expected there
    // afterwards.
    Desktop->SetTarget(CalcElements.commandLine, nullptr, nullptr, 0, 0);
    HomeScreen::CHomeList *picker = HomeScreen::GetFromHome(true);
    ASSERT_NE(picker, nullptr);
    EXPECT_NE(dynamic_cast<HomeScreen::CHomeCAS *>(picker), nullptr);
    // The entry and its result both read 1/7, so the text inserted is the same whichever of the
    // two is selected.
    EXPECT_EQ(picker->ShownCount(), 2);
    HomeScreen::PickerPick(picker);
  });
  EXPECT_EQ(cas.harness.KeyTargetText(), L"1/7");
}

struct TGraphicViewer {
  static inline int calls = 0;
  // Shows the engine's geometric objects, which the calculator prints as the command that builds
  // them.
  static bool Show(const TCasValue *value) {
    // Each offer is counted, including those turned down. Returning true means the graphic was
    // taken and no other viewer should open.
    ++calls;
    wchar_t *text = CasToText(value);
    const bool graphic = text != nullptr && std::wstring(text).rfind(L"circle(", 0) == 0;
    free(text);
    return graphic;
  }
};

TEST(CasHome, ShowHandsAGraphicToTheViewerAndAnythingElseToTheItemViewer) {
  TCasHome cas;
  cas.Enter(L"circle(0,1)");
  cas.Enter(L"1/2");
  cas.harness.RunOnCalc([](CCalc &) {
    // The hooks are global, so they are saved here and put back at the end. The checks in between
    // are EXPECT and not ASSERT, so a failed one does not skip the restoring.
    const THomeHooks saved = HomeHooks;
    HomeHooks.viewGraphicGen = TGraphicViewer::Show;
    TGraphicViewer::calls = 0;
    HomeScreen::CHomeList *list = HomeScreen::HomeWindow();
    Desktop->SetTarget(list, nullptr, nullptr, 0, 0);
    // Index 2 is the circle's result, below the two items of the later 1/2.
    list->SetCursor(2, 0);  // the circle
    HomeScreen::ShowItem(list);
    EXPECT_EQ(TGraphicViewer::calls, 1);
    EXPECT_EQ(Desktop->keyTarget, list) << "no item viewer for a graphic";
    list->SetCursor(0, 0);  // 1/2
    HomeScreen::ShowItem(list);
    auto *viewer = dynamic_cast<HomeScreen::CItemViewer *>(Desktop->keyTarget);
    EXPECT_NE(viewer, nullptr);
    delete viewer;
    HomeHooks = saved;
  });
}

}  // namespace

// Texts on which the engine's parser reports a syntax error from the text it scans (each entered
// twice: the engine's excerpt of a text with a line break lay in memory it had freed): the error
// shows, the history stays as it was, and the next entry evaluates.
TEST(CasHome, SyntaxErrorsOfDefinitionsLeaveTheHistoryAndTheNextEntryEvaluates) {
  TCasHome home;
  home.Enter(L"2+3");
  const std::vector<std::wstring> before = home.Items();
  const wchar_t *texts[] = {L"f(x(:=):=",   L"f(abcdefghijklmnopqrstuvwxyz(:=):=",  L"g(x):=(:=)", L"f(x(:=):=\n1",
                            L"f(x(:=):=\n", L"f(abcdefghijklmnopqrstuvwxyz(:=):=\n"};
  // The second round enters every text after all the others have failed once, so state left by one
  // error also meets the different texts that follow.
  for (int round = 0; round < 2; ++round)
    for (const wchar_t *text : texts) {
      SCOPED_TRACE(testing::Message() << round << ": " << std::wstring(text).size());
      home.Enter(text);
      // The Esc presses clear away what the rejected entry left, which would otherwise get in the
      // way of the next text.
      home.Enter(nullptr, K_Esc);
      home.Enter(nullptr, K_Esc);
      // The whole list is compared, so neither a failed entry nor an error value may be added
      // beside 2+3 and its result.
      EXPECT_EQ(home.Items(), before);
    }
  home.Enter(L"6*7");
  EXPECT_EQ(home.Answer(), L"42");
}
