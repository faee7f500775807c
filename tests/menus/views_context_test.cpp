// The Views key over the current app's views, and the Menu key's context menu: its fixed entries,
// the poll and chat states, read-only windows, and the history picker its Get entries open.
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "kit/core/app.h"
#include "kit/core/app_types.h"
#include "kit/core/program.h"
#include "objects/core/object.h"
#include "objects/eval/eval.h"
#include "home/home_list.h"
#include "kit/menus/menu_host.h"
#include "kit/menus/views_context.h"
#include "runtime/calc_services.h"
#include "tests/support/menus_fixture.h"
#include "ui/windows/window_hooks.h"

namespace {

// The warning hook is a plain function pointer, so its lambda cannot capture anything and has to
// count in a variable at file scope.
long warnings = 0;

// The fixture replaces the warning hook for each test and, on request, the current app's type.
// TearDown undoes both and clears the poll and chat hooks, whichever of them a test has set.
class ViewsAndContext : public MenusTest {
 protected:
  void SetUp() override {
    MenusTest::SetUp();
    warnings = 0;
    OnCalc([&](CCalc &) {
      savedWarning = WindowHooks.calc.warning;
      WindowHooks.calc.warning = [] { ++warnings; };
    });
  }
  void TearDown() override {
    OnCalc([&](CCalc &calc) {
      WindowHooks.calc.warning = savedWarning;
      // The app must let go of fakeBase before the fixture is destroyed, because fakeBase is one
      // of its members. patched stays null in tests that never call PatchViews.
      if (patched != nullptr) patched->record.base = savedBase;
      MenuHost.heldPollTitle = nullptr;
      MenuHost.inPollView = nullptr;
      MenuHost.chatExists = nullptr;
      (void)calc;
    });
    MenusTest::TearDown();
  }

  // Gives the current app a copy of its type with viewCount views, the last one untitled when
  // asked.
  void PatchViews(long viewCount, bool lastUntitled) {
    OnCalc([&](CCalc &calc) {
      patched = calc.services.currentApp;
      ASSERT_NE(patched, nullptr);
      // The original type must be in place on entry. A second call without restoring it would save
      // fakeBase as the original and lose the real one.
      savedBase = patched->record.base;
      fakeBase = *savedBase;
      // Real views are copied as far as they go and the last of them fills the rest: asked for 9
      // of an app with 7, slots 7 and 8 repeat view 6. This needs at least one real view, and
      // viewCount may not exceed the 16 slots.
      const long n = std::min<long>(viewCount, savedBase->viewCount);
      std::memcpy(fakeViews, savedBase->views, sizeof(TView) * size_t(n));
      for (long i = n; i < viewCount; ++i) fakeViews[i] = savedBase->views[n - 1];
      // Views from index 6 on get distinct, non-zero titles, so each counts as titled whatever the
      // copied view had. Blanking the last title has to come after this loop, or it would be
      // overwritten.
      for (long i = 6; i < viewCount; ++i) fakeViews[i].title = 0x3600 + TStringID(i);
      if (lastUntitled) fakeViews[viewCount - 1].title = 0;
      fakeBase.viewCount = int32_t(viewCount);
      fakeBase.views = fakeViews;
      patched->record.base = &fakeBase;
    });
  }

  void (*savedWarning)() = nullptr;
  CApp *patched = nullptr;
  const TBaseApp *savedBase = nullptr;
  TBaseApp fakeBase = {};
  TView fakeViews[16] = {};
};

TEST_F(ViewsAndContext, ViewsKeyOffersTheViewsBeyondTheStandardSix) {
  const struct {
    long views;
    bool lastUntitled;
    long offered;  // -1: the warning, no chooser
  } cases[] = {{6, false, -1}, {9, false, 3}, {9, true, 2}};
  for (const auto &c : cases) {
    PatchViews(c.views, c.lastUntitled);
    warnings = 0;
    Keys({K_View});
    TShown s = Shown();
    if (c.offered < 0) {
      EXPECT_FALSE(s.open) << c.views;
      EXPECT_EQ(warnings, 1) << c.views;
    } else {
      ASSERT_TRUE(s.open) << c.views;
      EXPECT_EQ(long(s.texts.size()), c.offered) << c.views << (c.lastUntitled ? " untitled" : "");
      CloseMenus();
    }
    // Putting the real type back after each case lets the next PatchViews save the right pointer.
    OnCalc([&](CCalc &) { patched->record.base = savedBase; });
  }
}

TEST_F(ViewsAndContext, ViewsDefinedByTheAppsProgramAreOfferedAndRun) {
  static const wchar_t source[] =
      L"VIEW \"First view\" vone() BEGIN A:=41; END;\n"
      L"VIEW \"Second view\" vtwo() BEGIN A:=42; END;\n";
  OnCalc([](CCalc &calc) {
    CApp *app = calc.services.currentApp;
    ASSERT_NE(app, nullptr);
    ASSERT_NE(app->program, nullptr);
    // SetSource gets a heap copy, which is not freed here afterwards. The size is in bytes for
    // malloc but in characters for wmemcpy, and both include the terminating zero.
    auto *text = static_cast<wchar_t *>(malloc(sizeof source));
    wmemcpy(text, source, sizeof source / sizeof source[0]);
    ASSERT_TRUE(app->program->SetSource(text, true, false));
  });
  EXPECT_TRUE(OffersViews());
  Keys({K_View});
  // Exactly the program's two titles are expected, with none of the app's own views among them.
  EXPECT_EQ(Shown().texts, (std::vector<std::wstring>{L"First view", L"Second view"}));
  // Row 1 is the second view. The two bodies store different numbers in A, so reading 42 shows
  // which of them ran.
  Choose(1);
  EXPECT_FALSE(Shown().open);
  std::wstring a;
  OnCalc([&](CCalc &) {
    TZQObj *parsed = TZQObj::Parse(L"A", nullptr, nullptr, nullptr, nullptr, false, true);
    parsed->IncRef();
    TZQObj *value = EvalObject(parsed);
    value->IncRef();
    wchar_t *printed = value->print();
    a = printed;
    free(printed);
    TZQObj::Release(value);
    TZQObj::Release(parsed);
  });
  EXPECT_EQ(a, L"42") << "the second view's function ran";
}

const uint16_t *LongPollTitle() {
  // One element more than the 100 letters: static storage starts as zeros, so title[100] stays the
  // terminator. The letters repeat from a to z, and the length lies well above the 64 characters
  // that the menu keeps.
  static uint16_t title[101];
  for (long i = 0; i < 100; ++i) title[i] = uint16_t(L'a' + i % 26);
  return title;
}

TEST_F(ViewsAndContext, FixedEntriesByPollChatAndHistory) {
  Keys({K_Menu});
  TShown plain = Shown();
  ASSERT_TRUE(plain.open);
  ASSERT_EQ(plain.texts.size(), 3u);
  EXPECT_TRUE(plain.disabled[0]) << "the Home history is empty";
  EXPECT_TRUE(plain.disabled[1]) << "the CAS history is empty";
  EXPECT_FALSE(plain.disabled[2]);
  Keys({K_Menu});
  EXPECT_TRUE(Shown().open) << "the Menu key again does nothing";
  CloseMenus();

  OnCalc([](CCalc &) {
    MenuHost.heldPollTitle = LongPollTitle;
    MenuHost.chatExists = [] { return true; };
  });
  // The held poll adds a fourth fixed entry, while the chat window only disables an existing one.
  EXPECT_EQ(ContextMenuFixedSize(), 4);
  Keys({K_Menu});
  TShown poll = Shown();
  ASSERT_EQ(poll.texts.size(), 4u);
  EXPECT_EQ(poll.texts[3].size(), 64u) << "the poll title is cut to 64 characters";
  EXPECT_EQ(poll.texts[3].substr(0, 3), L"abc");
  EXPECT_TRUE(poll.disabled[2]) << "messaging while the chat window exists";
  CloseMenus();

  // The poll title is still held, so only being in the poll view can account for the fourth entry
  // going away.
  OnCalc([](CCalc &) { MenuHost.inPollView = [] { return true; }; });
  Keys({K_Menu});
  EXPECT_EQ(Shown().texts.size(), 3u) << "in the poll view itself";
}

// A window's own entries follow the fixed ones and are numbered after them.
const wchar_t *OwnText(CChoose2 *, long n) { return n == 3 ? L"own A" : n == 4 ? L"own B" : L"?"; }
// One item stands for both rows; OwnText tells them apart by the row number. With three fixed
// entries those numbers are 3 and 4, not 0 and 1.
const TChoose2Item kOwnItem = {{Choose2Header(kChooseItem), nullptr}, OwnText, 0, nullptr};
const TChoose2Container kOwn = {
    {Choose2Header(kChooseContainer), nullptr},         nullptr, 0, TChoose2Item::ClonesCB<kOwnItem>,
    [](CChoose2 *, const TChoose2Obj *) { return 2L; }, nullptr, 0, nullptr};
long ownChosen = -1;

TEST_F(ViewsAndContext, WindowEntriesFollowTheFixedOnes) {
  ownChosen = -1;
  OnCalc([&](CCalc &) {
    recorder->contextChooser = &kOwn;
    // The selection is read before CloseAll, while the chooser is still open. Zero is returned for
    // a choice, and other events are passed back unchanged.
    recorder->contextEvent = [](Cwindow *, CChoose2 *chooser, long event, void *) {
      ownChosen = chooser->Selected();
      chooser->CloseAll();
      return event == kChooseEvChoose ? 0L : event;
    };
  });
  Keys({K_Menu});
  TShown s = Shown();
  ASSERT_EQ(s.texts.size(), 5u);
  EXPECT_EQ(s.texts[3], L"own A");
  EXPECT_EQ(s.texts[4], L"own B");
  Choose(4);
  // The window sees the row's number in the whole menu, 4, and not its place among its own two
  // entries.
  EXPECT_EQ(ownChosen, 4);
  EXPECT_FALSE(Shown().open);
}

class ContextWithHistory : public ViewsAndContext {
 protected:
  // Different numbers are entered, 5 at Home and 7 in CAS, so a picked text also shows which
  // history it came from.
  void SetUp() override {
    // An entry in the Home history and one in the CAS history, then the window below the menus.
    Keys({K_5, K_Enter, K_Cas, K_7, K_Enter, K_Home});
    ViewsAndContext::SetUp();
  }
};

TEST_F(ContextWithHistory, GetHomePicksAnEntryIntoTheWindow) {
  Keys({K_Menu});
  TShown s = Shown();
  ASSERT_EQ(s.texts.size(), 3u);
  EXPECT_FALSE(s.disabled[0]);
  EXPECT_FALSE(s.disabled[1]);
  Choose(0);
  bool picker = false;
  OnCalc([&](CCalc &) {
    // The picker is a history list that has become the key target, so the keys that follow go to
    // it.
    auto *list = dynamic_cast<HomeScreen::CHomeList *>(Desktop->keyTarget);
    picker = list != nullptr && list->picker && !list->pickerCAS;
  });
  ASSERT_TRUE(picker);
  Keys({K_Up, K_Enter});
  const auto got = Received();
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back().text, L"5");
}

TEST_F(ContextWithHistory, GetCasListsTheCasHistory) {
  Keys({K_Menu});
  Choose(1);
  long items = -1;
  bool cas = false;
  OnCalc([&](CCalc &) {
    auto *list = dynamic_cast<HomeScreen::CHomeList *>(Desktop->keyTarget);
    cas = list != nullptr && list->picker && list->pickerCAS;
    items = list != nullptr ? list->ShownCount() : -1;
  });
  EXPECT_TRUE(cas);
  EXPECT_GT(items, 0);
}

TEST_F(ContextWithHistory, ReadOnlyWindowRefusesTheGetEntries) {
  // Both histories have entries in this fixture, so only the window's flag can explain why the two
  // Get entries are disabled.
  OnCalc([&](CCalc &) { recorder->flags |= Cwindow::kTakesNoText; });
  Keys({K_Menu});
  TShown s = Shown();
  ASSERT_EQ(s.texts.size(), 3u);
  EXPECT_TRUE(s.disabled[0]);
  EXPECT_TRUE(s.disabled[1]);
  Choose(0);
  // The count was reset at the end of SetUp, after the history keys, so this one warning comes
  // from the refused choice.
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(Shown().open) << "the menu stays open";
}

}  // namespace
