// The window base: hooks around the default handling, forwarding, help, drawing and text.
#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "tests/ui/windows_test_util.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/calc_state_words.h"

namespace {

using WindowBase = WindowsFixture;

// What the hooks and calculator services saw.
struct TLog {
  // Static so that hooks written as captureless lambdas can write to it. It outlives a test, so
  // each test that uses it clears it first.
  static inline std::vector<std::string> calls;
  static void Add(const std::string& s) { calls.push_back(s); }
};

TEST_F(WindowBase, ConstructionSetsTheDefaults) {
  Cwindow w(desktop, 1, 2, 30, 40);
  EXPECT_TRUE(w.flags & Cwindow::kTakesNoText);
  EXPECT_EQ(w.bgColor, 0x00FFFFFFu);
  EXPECT_EQ(w.returnFocus, nullptr);
  EXPECT_EQ(w.help, 0u);
  EXPECT_EQ(desktop->GetChildPos(&w), 0);
  EXPECT_FALSE(w.HasFocus());
}

// An id is stored as twice its value plus 1, so 7 becomes 15 and 1000 becomes 2001. The default
// 1476 is stored as 0, and setting 0 therefore reads back as 1476.
TEST_F(WindowBase, HelpIdsAreStoredTaggedAndTheDefaultIsNotStored) {
  struct Case {
    THelpID set;
    unsigned long stored;
    THelpID read;
  } const cases[] = {{1476, 0, 1476}, {7, 15, 7}, {0, 0, 1476}, {1000, 2001, 1000}};
  Cwindow w(desktop, 0, 0, 10, 10);
  for (const Case& c : cases) {
    w.SetHelpID(c.set);
    EXPECT_EQ(w.help, c.stored) << c.set;
    EXPECT_EQ(w.GetHelpID(), c.read) << c.set;
  }
}

// The hook runs twice around the default handling and its last argument tells the two calls apart.
// It returns false both times, so the key stays untaken.
TEST_F(WindowBase, AKeyNobodyTakesCallsTheHookBeforeAndAfter) {
  TLog::calls.clear();
  Cwindow w(desktop, 0, 0, 10, 10);
  w.keyHook = [](Cwindow*, TKeyEvent* e, bool before) {
    TLog::Add(before ? "before" : "after");
    return false;
  };
  TKeyEvent key{msgKey, K_5};
  EXPECT_FALSE(w.KeyEvent(&key));
  EXPECT_EQ(TLog::calls, (std::vector<std::string>{"before", "after"}));
}

// Without the flag an untaken key stops at the child. With it, the parent's answer becomes the
// child's own, so KeyEvent turns from false to true.
TEST_F(WindowBase, KeysGoToTheParentOnlyWithTheForwardingFlag) {
  TScriptWindow parent(desktop, 0, 0, 100, 100);
  int parentKeys = 0;
  parent.onKey = [&](TKeyEvent*) { return ++parentKeys, true; };
  Cwindow child(&parent, 0, 0, 10, 10);
  TKeyEvent key{msgKey, K_5};
  EXPECT_FALSE(child.KeyEvent(&key));
  EXPECT_EQ(parentKeys, 0);
  child.flags |= Cwindow::kForwardKeys;
  EXPECT_TRUE(child.KeyEvent(&key));
  EXPECT_EQ(parentKeys, 1);
}

// Help is looked up on the desktop's key target, not on the window that received the key: child
// gets K_Help, but the id shown is target's 42. Help also wins over kForwardKeys, so the parent
// sees no key.
TEST_F(WindowBase, HelpIsHandledBeforeForwardingAndShowsTheKeyTargetsHelp) {
  static std::vector<THelpID> shown;
  static int warnings;
  shown.clear();
  warnings = 0;
  // These hooks are captureless lambdas, so what they record lives in statics that are reset at
  // the start of the test.
  WindowHooks.calc.validHelpId = [](THelpID id) { return id != 99; };
  WindowHooks.calc.help = [](THelpID id, long, long) { shown.push_back(id); };
  WindowHooks.calc.warning = [] { ++warnings; };

  TScriptWindow parent(desktop, 0, 0, 100, 100);
  int parentKeys = 0;
  parent.onKey = [&](TKeyEvent*) { return ++parentKeys, true; };
  Cwindow child(&parent, 0, 0, 10, 10);
  child.flags |= Cwindow::kForwardKeys;
  Cwindow target(desktop, 0, 0, 10, 10);
  target.SetHelpID(42);
  ASSERT_TRUE(desktop->SetTarget(&target, nullptr, nullptr, 0, 0));

  TKeyEvent help{msgKey, K_Help};
  EXPECT_TRUE(child.KeyEvent(&help));
  EXPECT_EQ(parentKeys, 0);
  EXPECT_EQ(shown, std::vector<THelpID>{42});

  target.SetHelpID(99);  // not shown in this build
  // A help id that validHelpId rejects gives a warning in place of help, but the key still counts
  // as taken.
  EXPECT_TRUE(child.KeyEvent(&help));
  EXPECT_EQ(warnings, 1);

  // A help function of the window's own that shows help ends there.
  // Function addresses may be odd; the help word must still tell it from an id.
  static int ownHelp;
  ownHelp = 0;
  target.SetHelpFunction([](Cwindow*) { return ++ownHelp, true; });
  // The low bit of the help word is the tag: 1 marks a stored id, 0 a function. An odd function
  // address kept as it is would be read as an id.
  EXPECT_EQ(target.help & 1, 0u);
  EXPECT_TRUE(child.KeyEvent(&help));
  EXPECT_EQ(ownHelp, 1);
  // Both counts stay where they were, because the function returned true and the lookup went no
  // further.
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(warnings, 1);
}

// A code the menu refuses is still consumed and only adds a warning, so -1 and -3 both give true.
// With the blocking bit set the menu is not asked at all: the key comes back untaken and pressed
// stays at two entries.
TEST_F(WindowBase, SoftKeysGoToTheMenuUnlessInputIsBlocked) {
  static std::vector<long> pressed;
  static int warnings;
  pressed.clear();
  warnings = 0;
  WindowHooks.calc.menuPressed = [](long code) {
    pressed.push_back(code);
    return code != -3;
  };
  WindowHooks.calc.warning = [] { ++warnings; };
  Cwindow w(desktop, 0, 0, 10, 10);
  TKeyEvent soft{msgKey, -1}, refused{msgKey, -3};
  EXPECT_TRUE(w.KeyEvent(&soft));
  EXPECT_TRUE(w.KeyEvent(&refused));
  EXPECT_EQ(pressed, (std::vector<long>{-1, -3}));
  EXPECT_EQ(warnings, 1);
  CalcEvalState.stateWord = kCalcSoftKeysBlocked;
  EXPECT_FALSE(w.KeyEvent(&soft));
  EXPECT_EQ(pressed.size(), 2u);
}

// Esc and On both close a shown selection menu and are used up by that. With no menu shown, Esc
// comes back from KeyEvent untaken and endSelectionMenu is not called again.
TEST_F(WindowBase, EscEndsASelectionMenuFirst) {
  static bool shown;
  static int ended;
  shown = true;
  ended = 0;
  WindowHooks.calc.selectionMenuShown = [] { return shown; };
  WindowHooks.calc.endSelectionMenu = [] { ++ended; };
  Cwindow w(desktop, 0, 0, 10, 10);
  // The casts give both list elements one type, which the range loop needs to deduce its list.
  for (long code : {long(K_Esc), long(K_On)}) {
    TKeyEvent esc{msgKey, code};
    EXPECT_TRUE(w.KeyEvent(&esc));
  }
  EXPECT_EQ(ended, 2);
  shown = false;
  TKeyEvent esc{msgKey, K_Esc};
  EXPECT_FALSE(w.KeyEvent(&esc));
  EXPECT_EQ(ended, 2);
}

// Touch and text differ from keys here: a key hook gets its second call even without forwarding,
// while these hooks get theirs only when the matching forwarding flag is set.
TEST_F(WindowBase, TouchAndTextHooksRunAfterwardsOnlyWhenForwarding) {
  TLog::calls.clear();
  TScriptWindow parent(desktop, 0, 0, 100, 100);
  // The parent has to refuse the tap; a taken tap would make the child's MouseEvent return true,
  // which the checks below rule out.
  parent.onMouse = [](TMouseEvent*, bool) { return false; };
  Cwindow child(&parent, 0, 0, 10, 10);
  child.mouseHook = [](Cwindow*, TMouseEvent*, bool before) {
    TLog::Add(before ? "mouse before" : "mouse after");
    return false;
  };
  child.textHook = [](Cwindow*, TTextEvent*, bool before) {
    TLog::Add(before ? "text before" : "text after");
    return false;
  };
  TMouseEvent tap{msgTap, 1, 1, 0, 0, 0, nullptr};
  TTextEvent text{};
  text.type = msgText;
  EXPECT_FALSE(child.MouseEvent(&tap, false));
  EXPECT_FALSE(child.TextEvent(&text));
  EXPECT_EQ(TLog::calls, (std::vector<std::string>{"mouse before", "text before"}));

  TLog::calls.clear();
  child.flags |= Cwindow::kForwardMouse | Cwindow::kForwardText;
  EXPECT_FALSE(child.MouseEvent(&tap, false));
  EXPECT_FALSE(child.TextEvent(&text));
  EXPECT_EQ(TLog::calls, (std::vector<std::string>{"mouse before", "mouse after", "text before", "text after"}));
}

// The doUserKeys hook sees the message before the window does. It may edit the key in place, so
// K_1 arrives as K_9, or return false to swallow it; ProcessMessage then returns true although
// onKey never ran.
TEST_F(WindowBase, UserKeysMayRewriteOrSwallowAKey) {
  static long rewriteTo;
  WindowHooks.calc.doUserKeys = [](TMessage* m, bool&) {
    if (rewriteTo < 0) return false;
    m->event.key.key = rewriteTo;
    return true;
  };
  TScriptWindow w(desktop, 0, 0, 10, 10);
  std::vector<long> seen;
  w.onKey = [&](TKeyEvent* e) { return seen.push_back(e->key), true; };
  TMessage m{&w, {}, {}};
  m.event.key = TKeyEvent{msgKey, K_1};
  rewriteTo = K_9;
  EXPECT_TRUE(w.ProcessMessage(&m));
  rewriteTo = -1;
  m.event.key.key = K_1;
  EXPECT_TRUE(w.ProcessMessage(&m));
  EXPECT_EQ(seen, std::vector<long>{K_9});
  m.event.type = msgErased;
  // The hook is still set to swallow, which would give true. False shows that an erased message is
  // not treated as a swallowed key.
  EXPECT_FALSE(w.ProcessMessage(&m));
}

// A key carries the text it types; the window that does not take the key takes that text, and
// the message becomes it. A taken key, a key without text and an erased message type nothing.
TEST_F(WindowBase, AKeyNotTakenTypesItsTextInPlace) {
  struct TTypingWindow : TTextSink {
    using TTextSink::TTextSink;
    // With takes at -1 no key used here matches, so K_Plus is refused at first and its text gets
    // typed.
    bool KeyEvent(TKeyEvent* e) override { return e->key == takes; }
    long takes = -1;
  } w(desktop, 0, 0, 10, 10);
  wchar_t plus[] = L"+";
  // The third member is the text that travels with the key. Its flags 0x10 and cursorBack 7 are
  // arbitrary marks that must turn up unchanged in the text event.
  TMessage m{&w, {}, {msgText, plus, 0x10, 7, 0, 0, 0}};
  m.event.key = TKeyEvent{msgKey, K_Plus};
  EXPECT_TRUE(w.ProcessMessage(&m));
  EXPECT_EQ(w.typed, L"+");
  ASSERT_EQ(m.event.type, msgText);
  EXPECT_EQ(m.event.text.text, plus);
  EXPECT_EQ(m.event.text.flags, 0x10u);
  EXPECT_EQ(m.event.text.cursorBack, 7u);

  w.takes = K_Plus;
  // The first pass turned the event into text, so the key has to be put back. The text is still
  // attached, yet typed must not grow, because the window now takes K_Plus.
  m.event.key = TKeyEvent{msgKey, K_Plus};
  EXPECT_TRUE(w.ProcessMessage(&m));
  // With no text attached, the untaken Enter has nothing to turn into: the event stays a key and
  // the result is false.
  m.keyText = {};
  m.event.key = TKeyEvent{msgKey, K_Enter};
  EXPECT_FALSE(w.ProcessMessage(&m));
  EXPECT_EQ(m.event.type, msgKey);
  EXPECT_EQ(w.typed, L"+");
}

// Esc leads from a setup view to its main view if the app has that view, and otherwise home. With
// app -1 it goes to Home, or to CAS when the state word has kCalcCasMode. Each case must make
// exactly one move.
TEST_F(WindowBase, EscGoesBackToTheMainViewOrHome) {
  static std::vector<std::wstring> went;
  WindowHooks.calc.setHome = [] { went.push_back(L"Home"); };
  WindowHooks.calc.setCas = [] { went.push_back(L"CAS"); };
  WindowHooks.calc.setAppView = [](TAppViewType, const wchar_t* name, bool) { went.push_back(name); };
  WindowHooks.calc.appHasView = [](TAppViewType type) { return type != kViewNum; };
  // The result is separate from the move: leaving the Plot setup does switch to Plot, but
  // EscCancel returns false there, while the Symb setup gives true.
  struct Case {
    long app;
    TAppViewType view;
    unsigned long state;
    bool result;
    const wchar_t* to;
  } const cases[] = {
      {-1, kViewSymb, 0, true, L"Home"},     {-1, kViewSymb, kCalcCasMode, true, L"CAS"},
      {0, kViewSymbSetup, 0, true, L"Symb"}, {0, kViewPlotSetup, 0, false, L"Plot"},
      {0, kViewNumSetup, 0, true, L"Home"},  // the app has no Num view
      {0, kViewPlot, 0, true, L"Home"},
  };
  Cwindow w(desktop, 0, 0, 10, 10);
  // Static because the appView hook is captureless. It is read when EscCancel runs, so changing it
  // in the loop is enough to switch cases.
  static TAppView current;
  WindowHooks.settings.appView = [] { return current; };
  for (const Case& c : cases) {
    went.clear();
    current = {c.app, c.view};
    CalcEvalState.stateWord = c.state;
    EXPECT_EQ(w.EscCancel(&w), c.result);
    EXPECT_EQ(went, std::vector<std::wstring>{c.to});
  }
  went.clear();
  // A hook that returns true ends the matter before any view change.
  w.escHook = [](Cwindow*) { return true; };
  EXPECT_TRUE(w.EscCancel(&w));
  EXPECT_TRUE(went.empty());
}

// A hidden window is passed over and the walk goes on, but a child that is a plain Cbitmap ends
// it. Hidden lies lowest to tell the two apart: bottom is still drawn after it, while above,
// beyond the bitmap, is not.
TEST_F(WindowBase, TheDrawPassStopsAtTheFirstChildThatIsNoWindow) {
  TScriptWindow bottom(desktop, 0, 0, 10, 10);
  Cbitmap plain(desktop, 20, 0, 10, 10);
  TScriptWindow above(desktop, 40, 0, 10, 10);
  TScriptWindow hidden(desktop, 60, 0, 10, 10);
  hidden.Hide();
  // Each child added at the top: from the bottom, hidden, bottom, plain, above.
  desktop->AddChild(&hidden, 0);
  desktop->AddChild(&bottom, 0);
  desktop->AddChild(&plain, 0);
  desktop->AddChild(&above, 0);
  // The qualified name calls the base class version directly, so an override in CDesktop cannot
  // take part.
  static_cast<Cwindow*>(desktop)->Cwindow::DoDraw();
  EXPECT_EQ(hidden.draws, 0);
  EXPECT_EQ(bottom.draws, 1);
  EXPECT_EQ(above.draws, 0);
}

// The window covers x and y from 10 to 13, so (13,13) is its last pixel and (14,13) the first one
// outside, which must keep the old colour. A hook that returns true replaces the fill and makes
// Draw return true.
TEST_F(WindowBase, DrawFillsWithTheBackgroundUnlessTheHookDrawsItself) {
  Cwindow w(desktop, 10, 10, 4, 4);
  std::fill(desktop->pixels, desktop->pixels + 320 * 240, 0x00123456u);
  w.Draw();
  EXPECT_EQ(Pixel(10, 10), 0x00FFFFFFu);
  EXPECT_EQ(Pixel(13, 13), 0x00FFFFFFu);
  EXPECT_EQ(Pixel(14, 13), 0x00123456u);
  std::fill(desktop->pixels, desktop->pixels + 320 * 240, 0x00123456u);
  w.drawHook = [](Cwindow*, bool before) { return true; };
  EXPECT_TRUE(w.Draw());
  EXPECT_EQ(Pixel(10, 10), 0x00123456u);
}

TEST_F(WindowBase, MallocedTextGrowsAndStaysTerminated) {
  wchar_t* buffer = nullptr;
  long length = 0, capacity = 0;
  // Adding an empty string succeeds without allocating, so a caller must expect a null buffer
  // after success.
  EXPECT_TRUE(Cwindow::AddToMallocedString(L"", buffer, length, capacity));
  EXPECT_EQ(buffer, nullptr);
  std::wstring expected;
  for (int i = 0; i < 200; ++i) {
    ASSERT_TRUE(Cwindow::AddToMallocedString(L"abc", buffer, length, capacity));
    // The sum is an int, and the cast back to wchar_t picks the overload that appends one
    // character.
    ASSERT_TRUE(Cwindow::AddToMallocedString(wchar_t(L'0' + i % 10), buffer, length, capacity));
    expected += L"abc";
    expected += wchar_t(L'0' + i % 10);
    // Strictly less, because the terminator needs a place of its own after the text.
    ASSERT_LT(length, capacity);
  }
  EXPECT_EQ(std::wstring(buffer), expected);
  EXPECT_EQ(length, long(expected.size()));
  // A long argument reserves room instead of adding text: length and contents stay, and more than
  // 5001 characters become free.
  ASSERT_TRUE(Cwindow::AddToMallocedString(5000L, buffer, length, capacity));
  EXPECT_GT(capacity - length, 5001);
  EXPECT_EQ(std::wstring(buffer), expected);
  // Starts on the old terminator, so the string is no longer terminated afterwards; the buffer is
  // only freed from here on.
  std::wmemset(buffer + length, L'x', 5001);  // the reserved room and a terminator are writable
  std::free(buffer);
}

// Without a hook a plain window reports success and adds no text, leaving the buffer null. With
// one, the hook's text is what the caller gets, and the caller frees the buffer.
TEST_F(WindowBase, TheTestTextHookReplacesTheWindowsOwnText) {
  Cwindow w(desktop, 0, 0, 10, 10);
  wchar_t* buffer = nullptr;
  long length = 0, capacity = 0;
  EXPECT_TRUE(w.DoGetTestSystemText(buffer, length, capacity, 0));
  EXPECT_EQ(length, 0);
  w.testTextHook = [](Cwindow*, wchar_t*& b, long& l, long& c, long) {
    return Cwindow::AddToMallocedString(L"hooked", b, l, c);
  };
  EXPECT_TRUE(w.DoGetTestSystemText(buffer, length, capacity, 0));
  EXPECT_EQ(std::wstring(buffer), L"hooked");
  std::free(buffer);
}

// Each stash entry brings its own release function, which must match how the data was made: Free
// for malloc, Delete with the type for new. Entries with null data are released as well, and 3
// comes before 4 as they were stashed.
TEST_F(WindowBase, StashedDataAndOwnedTextGoWithTheWindow) {
  static std::vector<long> released;
  released.clear();
  auto* w = new Cwindow(desktop, 0, 0, 10, 10);
  w->text = static_cast<wchar_t*>(std::malloc(8 * sizeof(wchar_t)));
  // The flag hands the malloced text to the window, whose destructor then has to free it.
  w->flags |= Cwindow::kOwnsText;
  ASSERT_TRUE(w->Stash(1, std::malloc(16), Cwindow::TStashed::Free));
  ASSERT_TRUE(w->Stash(2, new std::string("kept"), Cwindow::TStashed::Delete<std::string>));
  ASSERT_TRUE(w->Stash(3, nullptr, [](long key, void*) { released.push_back(key); }));
  ASSERT_TRUE(w->Stash(4, nullptr, [](long key, void*) { released.push_back(key); }));
  delete w;  // the leak checker sees anything not released
  EXPECT_EQ(released, (std::vector<long>{3, 4}));
}

// Cast fills the shadow and returns the flags. Unveil copies help, hook and returnFocus either
// way, but takes over the flags only when its second argument is true.
TEST_F(WindowBase, CastAndUnveilCarryTheShadow) {
  Cwindow w(desktop, 0, 0, 10, 10), other(desktop, 0, 0, 10, 10);
  w.flags |= Cwindow::kForwardKeys;
  w.SetHelpID(12);
  w.keyHook = [](Cwindow*, TKeyEvent*, bool) { return true; };
  w.returnFocus = &other;
  Cwindow::Shadow s{};
  EXPECT_EQ(w.Cast(s), w.flags);
  Cwindow copy(desktop, 0, 0, 10, 10);
  copy.Unveil(s, false);
  EXPECT_EQ(copy.GetHelpID(), 12u);
  EXPECT_EQ(copy.keyHook, w.keyHook);
  EXPECT_EQ(copy.returnFocus, &other);
  EXPECT_FALSE(copy.flags & Cwindow::kForwardKeys);
  copy.Unveil(s, true);
  EXPECT_EQ(copy.flags, w.flags);
}

// The narrow window passes the question to its returnFocus, whose override answers. The one as
// wide as the 320-pixel desktop answers with white itself, although its returnFocus is the same.
TEST_F(WindowBase, MenuBackgroundComesFromTheWindowThatHadTheFocus) {
  struct TColoured : Cwindow {
    using Cwindow::Cwindow;
    unsigned GetMenuBackground() override { return 0x00ABCDEF; }
  } under(desktop, 0, 0, 320, 240);
  Cwindow narrow(desktop, 0, 0, 100, 20), wide(desktop, 0, 0, 320, 20);
  narrow.returnFocus = wide.returnFocus = &under;
  EXPECT_EQ(narrow.GetMenuBackground(), 0x00ABCDEFu);
  EXPECT_EQ(wide.GetMenuBackground(), 0x00FFFFFFu);
}

// The walk has to pass through a plain bitmap to reach the window inside it, but must not set the
// window flag on the bitmap itself.
TEST_F(WindowBase, RepaintReachesEveryWindowBelow) {
  Cwindow top(desktop, 0, 0, 100, 100);
  Cbitmap plain(&top, 0, 0, 50, 50);
  Cwindow deep(&plain, 0, 0, 10, 10);
  Cwindow::RepaintClanOf(&top);
  EXPECT_TRUE(top.flags & Cwindow::kRepaint);
  EXPECT_TRUE(deep.flags & Cwindow::kRepaint);
  EXPECT_FALSE(plain.flags & Cwindow::kRepaint);
}

// A virtual call made inside the Cwindow constructor could not reach TPlanned's override.
// PostConstruction therefore comes when the plan goes out of scope, by which time the whole object
// exists.
TEST_F(WindowBase, AWindowBuiltFromAPlanGetsPostConstructionAfterItsConstructor) {
  struct TPlanned : Cwindow {
    explicit TPlanned(const CPlan& plan) : Cwindow(plan) { constructed = true; }
    void PostConstruction() override { sawConstructed = constructed; }
    bool constructed = false;
    bool sawConstructed = false;
  };
  // Declared outside the block so that the window can be checked after the plan is destroyed.
  TPlanned* w;
  {
    Cbitmap::CPlan plan(Cbitmap::on_desktop_menu);
    w = new TPlanned(plan);
    EXPECT_EQ(plan.created, w);
    // Still false while the plan lives: at this point the constructor has finished but
    // PostConstruction has not yet run.
    EXPECT_FALSE(w->sawConstructed);
  }
  EXPECT_TRUE(w->sawConstructed);
  EXPECT_EQ(w->parent, desktop);
  EXPECT_EQ(w->y, 219);
  EXPECT_EQ(w->width, 265);
  delete w;
}

// Hiding must also clear the key target, or keys would keep going to a window that is not on
// screen.
TEST_F(WindowBase, HidingTheKeyTargetReleasesTheFocus) {
  Cwindow w(desktop, 0, 0, 10, 10);
  w.FocusAndRaise();
  ASSERT_TRUE(w.HasFocus());
  w.Hide();
  EXPECT_TRUE(w.IsHidden());
  EXPECT_EQ(desktop->keyTarget, nullptr);
}

}  // namespace
