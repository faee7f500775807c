// The help viewer on the running calculator: Help at Home opens the Home topic, Help in the
// command line opens the topic of the command at the cursor, hidden topics never open, OK gives
// the keys back; the tree, search, key-help, examples and see-also pages; the language files.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cwchar>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "calc/core/calc.h"
#include "calc/core/cmdline_parse.h"
#include "calc/views/help/help_tables.h"
#include "calc/views/menus/math_menu.h"
#include "calc/views/help/help_viewer.h"
#include "calc/core/key_text.h"
#include "calc/core/test_mode.h"
#include "objects/core/exam_restrict.h"
#include "runtime/platform_language.h"
#include "runtime/resfile.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"
#include "widgets/tree/tree_control.h"

// After the firmware headers: the toolkit defines "slots" as a word of its own.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Waits for a state that the firmware reaches some time after a key. It tries 400 times with 5 ms
// between, about two seconds, and then returns without a failure, so callers check the condition
// again afterwards.
void Settle(CCalcHarness &firmware, const std::function<bool(CCalc &)> &done) {
  for (long tries = 0; tries < 400; ++tries) {
    bool ok = false;
    // The condition reads firmware state and so runs on the firmware thread. The sleep is on the
    // test's thread, which leaves the firmware free to work between tries.
    firmware.RunOnCalc([&](CCalc &calc) { ok = done(calc); });
    if (ok) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TEST(HelpViewer, HelpAtHomeOpensTheHomeTopicAndOkClosesIt) {
  CCalcFolder folder;
  CCalcHarness firmware;
  Cwindow *before = nullptr;
  // The window with the keys is noted before Help is pressed, because closing help must give the
  // keys back to this very window.
  firmware.RunOnCalc([&](CCalc &) { before = Desktop->keyTarget; });
  ASSERT_TRUE(firmware.PostKey(K_Help));
  Settle(firmware, [](CCalc &) { return _help::CHelp::Current() != nullptr; });
  firmware.RunOnCalc([](CCalc &) {
    // An ASSERT in a lambda ends only that lambda. Here it protects the lines after it from a null
    // viewer; the test itself goes on.
    ASSERT_NE(_help::CHelp::Current(), nullptr);
    EXPECT_EQ(_help::CHelp::Current()->helpId, 4u);
    EXPECT_EQ(Desktop->keyTarget, _help::CHelp::Current());
  });
  ASSERT_TRUE(firmware.PostKey(215));  // soft key 6, OK
  Settle(firmware, [](CCalc &) { return _help::CHelp::Current() == nullptr; });
  firmware.RunOnCalc([&](CCalc &) {
    EXPECT_EQ(_help::CHelp::Current(), nullptr);
    EXPECT_EQ(Desktop->keyTarget, before) << "the keys go back";
  });
}

// Help on the CAS view opens the CAS view's own topic, which has a title and a text to show.
TEST(HelpViewer, HelpOnTheCasViewOpensATopicWithText) {
  CCalcFolder folder;
  CCalcHarness firmware;
  ASSERT_TRUE(firmware.PostKey(K_Cas));
  // The CAS view must be up before Help is pressed, since the topic depends on the view that is
  // showing.
  firmware.WaitIdle();
  ASSERT_TRUE(firmware.PostKey(K_Help));
  Settle(firmware, [](CCalc &) { return _help::CHelp::Current() != nullptr; });
  firmware.RunOnCalc([](CCalc &) {
    ASSERT_NE(_help::CHelp::Current(), nullptr);
    const THelpID id = _help::CHelp::Current()->helpId;
    EXPECT_EQ(id, 12u);
    // The pointers start as null so that the free() calls below are harmless for one that
    // GetHelp() leaves unset. What it does set belongs to the caller.
    wchar_t *text = nullptr, *title = nullptr, *examples = nullptr;
    long exampleCount = 0;
    const long found = CResourceFile::GetHelp(id, text, title, exampleCount, examples, 0);
    // Both low bits must be set: a result of 3 or 7 passes, while 1 or 2 means that one of the two
    // parts was not found.
    EXPECT_EQ(found & 3, 3) << "the topic has a text and a title";
    EXPECT_STRNE(title, L"");
    EXPECT_STRNE(text, L"");
    std::free(text);
    std::free(title);
    std::free(examples);
  });
  ASSERT_TRUE(firmware.PostKey(215));  // soft key 6, OK
  Settle(firmware, [](CCalc &) { return _help::CHelp::Current() == nullptr; });
}

TEST(HelpViewer, AnExamThatBlocksHelpRefusesIt) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &) {
    TExamRestriction &set = ExamRestrictions()[1];
    // Clearing comes first; done after the next two lines, it would wipe the active flag and the
    // help bit again.
    set = {};
    set.active = 1;
    set.Set(kExamIdHelp, true);
  });
  ASSERT_TRUE(firmware.PostKey(K_Help));
  // No window is expected, so there is no state to poll for. Waiting for idle makes sure the key
  // has been handled before its lack of effect is checked.
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &) {
    EXPECT_EQ(_help::CHelp::Current(), nullptr);
    // Only the help bit changes and the exam stays active, so help opening on the next press shows
    // that this bit alone refused it.
    ExamRestrictions()[1].Set(kExamIdHelp, false);
  });
  ASSERT_TRUE(firmware.PostKey(K_Help));
  Settle(firmware, [](CCalc &) { return _help::CHelp::Current() != nullptr; });
  firmware.RunOnCalc([](CCalc &) {
    EXPECT_NE(_help::CHelp::Current(), nullptr) << "the same exam without the help bit";
    // The restrictions are shared by the whole process; an entry left active would reach later
    // tests.
    ExamRestrictions()[1] = {};
    _help::CloseHelp();
  });
}

TEST(HelpViewer, HelpAfterACommandOpensItsTopic) {
  CCalcFolder folder;
  CCalcHarness firmware;
  ASSERT_TRUE(firmware.PostText(L"SIN("));
  firmware.WaitIdle();
  ASSERT_TRUE(firmware.PostKey(K_Help));
  Settle(firmware, [](CCalc &) { return _help::CHelp::Current() != nullptr; });
  firmware.RunOnCalc([](CCalc &) {
    long start = 0, length = 0;
    // The expected topic comes from the same text with the cursor at 4, just behind the bracket,
    // so the test does not depend on the number of the sine's topic.
    const THelpID sin = FindHelpAt(L"SIN(", 4, &start, &length);
    ASSERT_NE(sin, NoCommandHelpId);
    ASSERT_NE(_help::CHelp::Current(), nullptr);
    EXPECT_EQ(_help::CHelp::Current()->helpId, sin);
    // The viewer has to remember the length of the word, since an example chosen later replaces
    // that word.
    EXPECT_EQ(_help::CHelp::Current()->wordLength, length);
    _help::CloseHelp();
  });
}

// Help on a command shows the command's own topic: its title, syntax and examples, from the
// command line with the cursor inside its argument and from the catalog.
TEST(HelpViewer, HelpOnACommandShowsItsOwnText) {
  // Each way of asking gets a folder and a harness of its own, so nothing typed in the first round
  // is left for the second.
  for (const bool catalog : {false, true}) {
    CCalcFolder folder;
    CCalcHarness firmware;
    if (catalog) {
      ASSERT_TRUE(firmware.PostKey(K_Math));
      firmware.WaitIdle();
      // Soft keys are 53 pixels wide here: 4 * 53 skips four of them and 26 more lands near the
      // middle of the fifth, at x = 238.
      firmware.Touch(4 * 53 + 26, 229, 0);  // the catalog's tab on soft key 5
      firmware.Release(0);
      firmware.WaitIdle();
      ASSERT_TRUE(firmware.PostText(L"SIN"));  // searched: the catalog's SIN selected
      firmware.WaitIdle();
      // Makes sure a list has the keys; otherwise Help would be asked of some other window and the
      // round would test the wrong thing.
      firmware.RunOnCalc([](CCalc &) { ASSERT_NE(dynamic_cast<CChoose2 *>(Desktop->keyTarget), nullptr); });
    } else {
      ASSERT_TRUE(firmware.PostText(L"SIN(3"));
    }
    firmware.WaitIdle();
    ASSERT_TRUE(firmware.PostKey(K_Help));
    Settle(firmware, [](CCalc &) { return _help::CHelp::Current() != nullptr; });
    firmware.RunOnCalc([&](CCalc &) {
      ASSERT_NE(_help::CHelp::Current(), nullptr) << catalog;
      EXPECT_EQ(_help::CHelp::Current()->page, _help::kTextPage);
      EXPECT_STREQ(_help::CHelp::Current()->title, L"Sine") << catalog;
      EXPECT_EQ(_help::CHelp::Current()->exampleCount, 2) << catalog;
      // Help closes first, because the loop below looks at the window with the keys and would find
      // no chooser while help still had them.
      _help::CloseHelp();
      // The catalog's chain goes too, which gives the keyboard its modes back.
      while (auto *chooser = dynamic_cast<CChoose2 *>(Desktop->keyTarget)) delete chooser;
    });
  }
}

TEST(HelpViewer, HiddenTopicsNeverOpen) {
  // Being listed in the help tree is not enough to be shown: 1476 is one of the root's children
  // there and is refused all the same. 0, which names no topic, is refused too.
  for (THelpID id : {1476u, 229u, 1678u, 0u}) EXPECT_FALSE(_help::ValidHelpIdForVersion(id)) << id;
  for (THelpID id : {1u, 4u, 576u, 1431u}) EXPECT_TRUE(_help::ValidHelpIdForVersion(id)) << id;
}

constexpr long kSoftKey1 = 210;  // soft key n is 209 + n

// Opens help at Home on topic id (the Home topic's viewer moved to id) and waits for it.
void OpenHelp(CCalcHarness &firmware, THelpID id) {
  // ASSERT in a helper returns from the helper only, so a caller carries on after a failure here
  // and has to check the viewer itself.
  ASSERT_TRUE(firmware.PostKey(K_Help));
  Settle(firmware, [](CCalc &) { return _help::CHelp::Current() != nullptr; });
  firmware.RunOnCalc([id](CCalc &) {
    ASSERT_NE(_help::CHelp::Current(), nullptr);
    // Skipped when the viewer already shows the wanted topic, as with 4, the one opened at Home.
    if (id != _help::CHelp::Current()->helpId) _help::CHelp::Current()->Text(id);
  });
}

// For keys whose effect is complete once the firmware is idle; Settle() serves where a state has
// to be awaited.
void Press(CCalcHarness &firmware, long key) {
  ASSERT_TRUE(firmware.PostKey(key));
  firmware.WaitIdle();
}

// The ids of the tree's nodes, depth first.
void Collect(const TNode *node, std::vector<int64_t> &ids) {
  // The loop follows the siblings and the recursion the children, so a node's id comes before
  // those of its subtree. Called with the root, it covers the whole tree.
  for (; node != nullptr; node = node->next) {
    ids.push_back(node->id);
    Collect(node->firstChild, ids);
  }
}

TEST(HelpTables, TheTreeIsRootedAtMainWithItsTwentyChildren) {
  ASSERT_EQ(_help::HelpTree[0], 1u);
  std::vector<uint16_t> children;
  // The tree is one flat list: an id, then its children's subtrees, then a 0. Starting behind the
  // root's id, SkipTree() jumps over a whole subtree to the next sibling, so only direct children
  // are collected.
  for (const uint16_t *p = _help::HelpTree + 1; *p != 0; p = _help::SkipTree(p)) children.push_back(*p);
  EXPECT_EQ(children, (std::vector<uint16_t>{2,    4,    11,   16,   576,  1298, 1324, 1354, 1355, 1357,
                                             1362, 1426, 1429, 1431, 1433, 1463, 1465, 1466, 1467, 1476}));
  // Skipping the root's subtree must end exactly at the table's length; a missing or extra 0 would
  // move that end.
  EXPECT_EQ(_help::SkipTree(_help::HelpTree), _help::HelpTree + _help::HelpTreeLength);
  // Strictly ascending ids also rule out a topic with two rows, of which a bisection would find
  // only one.
  for (long k = 1; k < _help::SeeAlsoRowCount; ++k)
    EXPECT_LT(_help::SeeAlsoIndex[k - 1].id, _help::SeeAlsoIndex[k].id) << "sorted for the bisection";
  const uint16_t *modes = _help::SeeAlsoLinks(5);
  // The links carry no end mark that the test relies on: the count says how many may be read from
  // the pointer.
  ASSERT_EQ(_help::SeeAlsoCount(5), 5);
  EXPECT_EQ(std::vector<uint16_t>(modes, modes + 5), (std::vector<uint16_t>{7, 1467, 13, 19, 71}));
  // A topic without links has a count of 0 and a null pointer, so the count must be looked at
  // before the links are read.
  EXPECT_EQ(_help::SeeAlsoCount(2), 0);
  EXPECT_EQ(_help::SeeAlsoLinks(2), nullptr);
  EXPECT_STREQ(_help::HelpIdName(576), L"MathMenus");
  EXPECT_EQ(_help::HelpIdOfName(L"MatrixEditor"), 1432u);
}

TEST(HelpViewer, TheTreePageSelectsTheTopicAndHidesWhatTheRevisionLacks) {
  struct TCase {
    long revision;
    bool dataStreamer;
  };
  // The same checks run on two hardware revisions: the data streamer's topics exist on revision 2
  // and are left out on revision 1.
  for (const TCase &c : {TCase{2, true}, TCase{1, false}}) {
    CCalcFolder folder;
    // The revision is set while the harness is made, well before the tree is built from it.
    CCalcHarness firmware([&](CCalc &calc) { calc.hwRevMajor = c.revision; });
    OpenHelp(firmware, 1430);
    Press(firmware, kSoftKey1);  // Tree
    firmware.RunOnCalc([&](CCalc &) {
      _help::CHelp *help = _help::CHelp::Current();
      ASSERT_NE(help, nullptr);
      ASSERT_NE(help->tree, nullptr);
      EXPECT_EQ(help->page, _help::kTreePage);
      // On this page the tree control has the keys, not the viewer around it.
      EXPECT_EQ(Desktop->keyTarget, help->tree);
      ASSERT_NE(help->tree->selection, nullptr);
      EXPECT_EQ(help->tree->selection->id, 1430) << "the list editor, opened below its catalog";
      EXPECT_STREQ(help->tree->root->label, L"Help");
      std::vector<int64_t> ids;
      // Counting ids over the whole tree catches a topic that appears twice as well as one that is
      // missing.
      Collect(help->tree->root, ids);
      for (int64_t hidden : {1476, 229}) EXPECT_EQ(std::count(ids.begin(), ids.end(), hidden), 0) << hidden;
      for (int64_t streamer : {424, 425, 426})
        EXPECT_EQ(std::count(ids.begin(), ids.end(), streamer), c.dataStreamer ? 1 : 0)
            << "revision " << c.revision << " topic " << streamer;
      // Leaving out the streamer's topics must not take the Apps branch with them.
      EXPECT_EQ(std::count(ids.begin(), ids.end(), 16), 1) << "the Apps topic stays";
      // The search never finds a topic that is not there; it does not wrap around.
      help->SetSearch(L"DATA", false);
      // A search goes on from the selection and does not wrap. From 1430, where the page opened,
      // topic 424 would already lie behind it, so the selection goes back to the root.
      help->tree->SetSelection(help->tree->root);
      EXPECT_EQ(help->FindNext(), c.dataStreamer);
      if (c.dataStreamer) {
        // A hit moves the viewer's topic and the tree's selection together.
        EXPECT_EQ(help->helpId, 424u);
        EXPECT_EQ(help->tree->selection->id, 424);
        EXPECT_TRUE(help->FindNext()) << "Data plot";
        EXPECT_EQ(help->helpId, 425u);
        EXPECT_TRUE(help->FindNext()) << "Data table";
        EXPECT_EQ(help->helpId, 426u);
        EXPECT_FALSE(help->FindNext()) << "no later topic and no wrapping";
        // A failed search leaves the last hit in place.
        EXPECT_EQ(help->helpId, 426u);
      }
      _help::CloseHelp();
    });
  }
}

TEST(HelpViewer, SearchingBodiesFindsWordsOfTheText) {
  CCalcFolder folder;
  CCalcHarness firmware;
  OpenHelp(firmware, 1);
  firmware.RunOnCalc([](CCalc &) {
    _help::CHelp *help = _help::CHelp::Current();
    ASSERT_NE(help, nullptr);
    // Called directly instead of by soft key; it makes the tree that the searches below start
    // from.
    help->Tree();
    // The second argument says whether the texts are searched too. With false only titles count,
    // so the same words fail here and succeed with true. The mixed capitals show that case does
    // not matter.
    help->SetSearch(L"symbolic EXPRESSIONS", false);
    EXPECT_FALSE(help->FindNext()) << "only short titles";
    help->SetSearch(L"symbolic EXPRESSIONS", true);
    EXPECT_TRUE(help->FindNext());
    EXPECT_EQ(help->helpId, 11u);
    // Topics are searched in the order of their ids: the keys' topics before the sine's hold
    // "cosine", not the sine's own words.
    help->SetSearch(L"Sine of VALUE", true);
    // Back to the root, as the last hit left the selection on topic 11; the result then holds for
    // the whole tree.
    help->tree->SetSelection(help->tree->root);
    EXPECT_TRUE(help->FindNext()) << "the text";
    EXPECT_EQ(help->helpId, 1224u);
  });
  // 210 + 5 = 215, soft key 6.
  Press(firmware, kSoftKey1 + 5);  // the selected node's text
  firmware.RunOnCalc([](CCalc &) {
    ASSERT_NE(_help::CHelp::Current(), nullptr);
    EXPECT_EQ(_help::CHelp::Current()->page, _help::kTextPage);
    // Only the page changes: the topic found by the search stays the current one.
    EXPECT_EQ(_help::CHelp::Current()->helpId, 1224u);
    EXPECT_STREQ(_help::CHelp::Current()->title, L"Sine");
    _help::CloseHelp();
  });
}

TEST(HelpViewer, TheKeyHelpPageShowsAKeysTopicAndGoesBack) {
  struct TCase {
    long key;
    THelpID shown;
  };
  // On the key page Esc does not close help: the viewer returns to its text page with topic 4, the
  // one it was opened on. The Math key leads to its own topic, 576.
  for (const TCase &c : {TCase{K_Math, 576}, TCase{K_Esc, 4}}) {
    CCalcFolder folder;
    CCalcHarness firmware;
    OpenHelp(firmware, 4);
    Press(firmware, kSoftKey1 + 1);  // Keys: Home has no examples
    firmware.RunOnCalc([](CCalc &) {
      ASSERT_NE(_help::CHelp::Current(), nullptr);
      EXPECT_EQ(_help::CHelp::Current()->page, _help::kKeyHelpPage);
    });
    Press(firmware, c.key);
    firmware.RunOnCalc([&](CCalc &) {
      ASSERT_NE(_help::CHelp::Current(), nullptr) << c.key;
      EXPECT_EQ(_help::CHelp::Current()->page, _help::kTextPage) << c.key;
      EXPECT_EQ(_help::CHelp::Current()->helpId, c.shown) << c.key;
      // The viewer takes the keys back once it leaves the key page.
      EXPECT_EQ(Desktop->keyTarget, _help::CHelp::Current());
      _help::CloseHelp();
    });
  }
}

// Every key in every shift state names a topic of the help texts, which the key help shows.
TEST(HelpViewer, EveryKeyHasATopic) {
  // 51 keys in 4 shift states give the codes 0 to 203.
  constexpr long kKeys = 51, kStates = 4;
  for (long code = 0; code < kKeys * kStates; ++code) {
    const TKeyInfo *info = GetKeyInfo(code);
    // Codes without an entry are skipped, so the check covers just those that have key
    // information.
    if (info == nullptr) continue;
    EXPECT_NE(_help::HelpIdName(info->help), nullptr) << "key code " << code << ", topic " << info->help;
  }
}

TEST(HelpViewer, TheKeyHelpShowsAKeysOwnText) {
  CCalcFolder folder;
  CCalcHarness firmware;
  OpenHelp(firmware, 4);
  Press(firmware, kSoftKey1 + 1);  // Keys
  Press(firmware, K_Sin);
  firmware.RunOnCalc([](CCalc &) {
    ASSERT_NE(_help::CHelp::Current(), nullptr);
    EXPECT_EQ(_help::CHelp::Current()->page, _help::kTextPage);
    // The SIN key and the SIN command share their topic.
    EXPECT_EQ(_help::CHelp::Current()->helpId, 1224u);
    EXPECT_STREQ(_help::CHelp::Current()->title, L"Sine");
    _help::CloseHelp();
  });
}

TEST(HelpViewer, AnExampleReplacesTheCommandWordOnTheCommandLine) {
  CCalcFolder folder;
  CCalcHarness firmware;
  // The 2+ in front is there to show that only the command word is replaced, not the whole line.
  ASSERT_TRUE(firmware.PostText(L"2+SIN("));
  firmware.WaitIdle();
  ASSERT_TRUE(firmware.PostKey(K_Help));
  Settle(firmware, [](CCalc &) { return _help::CHelp::Current() != nullptr; });
  firmware.RunOnCalc([](CCalc &) {
    ASSERT_NE(_help::CHelp::Current(), nullptr);
    // The sine's own topic, with its two examples, keeping the command word help was asked for.
    _help::CHelp::Current()->Text(1224);
    EXPECT_EQ(_help::CHelp::Current()->exampleCount, 2);
  });
  Press(firmware, kSoftKey1 + 1);  // Examples
  // The examples appear in a chooser of their own, which has the keys while it is open.
  firmware.RunOnCalc([](CCalc &) { EXPECT_NE(dynamic_cast<CChoose2 *>(Desktop->keyTarget), nullptr); });
  // The list starts on its first example, so one Down selects the second and last.
  Press(firmware, K_Down);
  Press(firmware, K_Enter);
  // Choosing an example closes help as well, so the command line can be read right after.
  firmware.RunOnCalc([](CCalc &) { EXPECT_EQ(_help::CHelp::Current(), nullptr); });
  EXPECT_NE(firmware.KeyTargetText().find(L"2+SIN(0)"), std::wstring::npos)
      << "the second example, whole: " << firmware.KeyTargetText();
  // Inserting the example without removing the typed word would give 2+SIN(SIN(0).
  EXPECT_EQ(firmware.KeyTargetText().find(L"SIN(SIN"), std::wstring::npos);
}

TEST(HelpViewer, SeeAlsoShowsTheLinkedTopic) {
  CCalcFolder folder;
  CCalcHarness firmware;
  OpenHelp(firmware, 5);
  Press(firmware, kSoftKey1 + 4);  // See
  firmware.RunOnCalc([](CCalc &) {
    auto *chooser = dynamic_cast<CChoose2 *>(Desktop->keyTarget);
    ASSERT_NE(chooser, nullptr);
    // The entries keep the order of the link table, where topic 5 starts with 7 and 1467: item 0
    // is the title of 7, item 1 that of 1467.
    EXPECT_STREQ(chooser->GetNthItemText(0), L"Entry");
    EXPECT_STREQ(chooser->GetNthItemText(1), L"Exam mode");
  });
  // One Down from the first link gives topic 1467, expected below.
  Press(firmware, K_Down);
  Press(firmware, K_Enter);
  firmware.RunOnCalc([](CCalc &) {
    ASSERT_NE(_help::CHelp::Current(), nullptr);
    EXPECT_EQ(_help::CHelp::Current()->helpId, 1467u);
    EXPECT_EQ(Desktop->keyTarget, _help::CHelp::Current());
    _help::CloseHelp();
  });
}

TEST(HelpViewer, ClosingHelpOpenedFromTheToolboxBringsTheMenuBack) {
  CCalcFolder folder;
  CCalcHarness firmware;
  Press(firmware, K_Math);
  CChoose2 *menu = nullptr;
  // The pointer is kept to compare identity later: a newly made menu of the same kind would not
  // pass. The null check stands outside the lambda, where ASSERT ends the whole test.
  firmware.RunOnCalc([&](CCalc &) { menu = dynamic_cast<CChoose2 *>(Desktop->keyTarget); });
  ASSERT_NE(menu, nullptr);
  Press(firmware, K_Help);
  firmware.RunOnCalc([](CCalc &) { ASSERT_NE(_help::CHelp::Current(), nullptr); });
  Press(firmware, K_Esc);
  firmware.RunOnCalc([&](CCalc &) {
    EXPECT_EQ(_help::CHelp::Current(), nullptr);
    EXPECT_EQ(Desktop->keyTarget, menu);
    // Having the keys is not enough; the menu must also be the topmost child of its parent, or
    // another window could cover it.
    EXPECT_EQ(menu->parent->GetChildPosFromTop(menu), 0);
  });
}

// Help on a command of the Toolbox's catalog: Esc closes it and gives the keys back to the
// catalog, which takes the keys typed next.
TEST(HelpViewer, EscClosesHelpOpenedFromTheCatalog) {
  CCalcFolder folder;
  CCalcHarness firmware;
  Press(firmware, K_Math);
  CChoose2 *catalog = nullptr;
  // Switches straight to the catalog and keeps its pointer, without depending on where the tab is
  // drawn. The key target is checked only after the firmware is idle.
  firmware.RunOnCalc([&](CCalc &) { catalog = mathMenu::CatalogTab(); });  // the Catlg tab
  firmware.WaitIdle();
  firmware.RunOnCalc([&](CCalc &) { EXPECT_EQ(Desktop->keyTarget, catalog); });
  ASSERT_NE(catalog, nullptr);
  // Typing searches the catalog, so Help below is asked for the selected command.
  ASSERT_TRUE(firmware.PostText(L"SIN"));
  firmware.WaitIdle();
  Press(firmware, K_Help);
  firmware.RunOnCalc([](CCalc &) {
    ASSERT_NE(_help::CHelp::Current(), nullptr);
    EXPECT_EQ(Desktop->keyTarget, _help::CHelp::Current());
  });
  Press(firmware, K_Esc);
  firmware.RunOnCalc([&](CCalc &) {
    EXPECT_EQ(_help::CHelp::Current(), nullptr) << "Esc closes help";
    EXPECT_EQ(Desktop->keyTarget, catalog) << "the catalog has the keys again";
  });
}

TEST(HelpViewer, AChangeOfLanguageRebuildsTheOpenPage) {
  CCalcFolder folder;
  CCalcHarness firmware;
  OpenHelp(firmware, 1224);
  firmware.RunOnCalc([](CCalc &) {
    ASSERT_NE(_help::CHelp::Current(), nullptr);
    _help::CHelp::Current()->Tree();
    EXPECT_STREQ(_help::CHelp::Current()->tree->root->label, L"Help");
    EXPECT_STREQ(_help::CHelp::Current()->title, L"Sine");
    // Draw() follows directly, and it is there that the open page takes up the new language. The
    // tree is read afresh through Current() afterwards, because a pointer kept from before might
    // no longer be valid.
    SetCurrentLanguage(3);
    _help::CHelp::Current()->Draw();
    EXPECT_EQ(_help::CHelp::Current()->page, _help::kTreePage);
    ASSERT_NE(_help::CHelp::Current()->tree, nullptr);
    EXPECT_STREQ(_help::CHelp::Current()->tree->root->label, L"Aide");
    EXPECT_STREQ(_help::CHelp::Current()->title, L"Sinus") << "the French title";
    // Title and text are looked up separately: the title has a French version while the text
    // remains the English one.
    EXPECT_NE(wcsstr(_help::CHelp::Current()->text, L"The sine of value"), nullptr) << "over the English text";
    // The language is a setting of the process, so it is put back for the tests that follow.
    SetCurrentLanguage(1);
    _help::CloseHelp();
  });
}

TEST(HelpViewer, OnlyPlainNamesNameExamplePrograms) {
  // The refused names are empty, mean a folder, or contain a separator or colon that could lead
  // out of the examples' folder.
  for (const wchar_t *bad : {L"", L".", L"..", L"../x", L"a/b", L"a\\b", L"c:x"})
    EXPECT_FALSE(_help::HelpExampleNameValid(bad)) << bad;
  for (const wchar_t *good : {L"Hello", L"My program 2"}) EXPECT_TRUE(_help::HelpExampleNameValid(good)) << good;
}

TEST(HelpLanguageFiles, AMissingFileIsLookedForOncePerSource) {
  CCalcFolder folder;
  CCalcHarness firmware;
  // A folder holding just the English file, which becomes the only place resources are looked for,
  // so the Japanese file is certain to be missing.
  QTemporaryDir only;
  ASSERT_TRUE(only.isValid());
  const QStringList saved = QDir::searchPaths(QStringLiteral("resource"));
  ASSERT_TRUE(QFile::copy(saved.front() + QStringLiteral("/HelpEn.zqresource"),
                          only.path() + QStringLiteral("/HelpEn.zqresource")));
  // Files once opened are kept for the program's life: when an earlier test of this process
  // opened the Japanese file, the search cannot be watched here (ctest runs it in a process of its own).
  bool openedBefore = false;
  firmware.RunOnCalc([&](CCalc &) {
    QDir::setSearchPaths(QStringLiteral("resource"), {only.path()});
    // This call is both the probe for an earlier opening and the first failed search with false as
    // its second argument.
    openedBefore = CResourceFile::GetResourceFile(8, false) != nullptr;
    if (openedBefore) {
      // The search path belongs to the process and must be restored on this early way out too.
      QDir::setSearchPaths(QStringLiteral("resource"), saved);
      return;
    }
    // The second argument selects the source. This is the first miss for true, so both sources
    // have failed once before the file is copied in.
    EXPECT_EQ(CResourceFile::GetResourceFile(8, true), nullptr);
    // The file turns up afterwards: the calculator keeps its answer.
    ASSERT_TRUE(QFile::copy(saved.front() + QStringLiteral("/HelpJa.zqresource"),
                            only.path() + QStringLiteral("/HelpJa.zqresource")));
    // Null although the file now exists: each source keeps its first answer and does not search
    // again.
    EXPECT_EQ(CResourceFile::GetResourceFile(8, false), nullptr);
    EXPECT_EQ(CResourceFile::GetResourceFile(8, true), nullptr);
    // English still opens from the same folder, so the nulls above come from the remembered misses
    // and not from an unusable path.
    EXPECT_NE(CResourceFile::GetResourceFile(1, false), nullptr);
    // Restored before the temporary folder is removed at the end of the test.
    QDir::setSearchPaths(QStringLiteral("resource"), saved);
  });
  // The skip leaves the function it stands in, so it has to be here; inside the lambda it would
  // end only the lambda.
  if (openedBefore) GTEST_SKIP() << "the Japanese file was opened earlier in this process";
}

}  // namespace
