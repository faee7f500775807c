// The exam pages of Home Settings on the running calculator: the configuration page reached by
// keys, its edits written to the configuration files, the copy dialog's name rules, the tree of
// restrictions, the basic exam's start and the running page's exit password.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "calc/core/calc.h"
#include "calc/exam/exam_pages.h"
#include "calc/settings/home_settings.h"
#include "calc/core/keys.h"
#include "calc/core/views.h"
#include "runtime/resfile.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "ui/windows/swiper.h"
#include "widgets/tree/tree_control.h"
#include "ui/windows/window_hooks.h"

namespace {

using exam::PasswordDialog;
using exam::TestDialog;

// Opens the exam page with its key and hands the page to job on the firmware thread.
void WithExamPage(CCalcHarness &firmware, const std::function<void(CCalc &, Cdialog &)> &job) {
  ASSERT_TRUE(firmware.PostKey(KeyHomeSettingsPage3));
  // The key is handled on the firmware's own thread, so the page exists for certain only once that
  // thread is idle.
  firmware.WaitIdle();
  firmware.RunOnCalc([&](CCalc &calc) {
    Cdialog *d = modes::HomeSettingsDialog();
    ASSERT_NE(d, nullptr);
    // The page must also hold the keys: a box or dialog lying over it would receive the menu
    // presses that the jobs make.
    ASSERT_EQ(Desktop->keyTarget, d);
    job(calc, *d);
  });
}

void Change(Cdialog &d, DFieldType kind, long index, const std::function<void(TDialogEventCallBack &)> &fill) {
  TDialogEventCallBack cb;
  // The caller fills only the member that suits the kind of field: chooseValue, text or check.
  fill(cb);
  // This sends the event alone. The value held by the field itself is not written here, which
  // matters to code that reads the field later.
  d.Send(kDlgEvValueChanged, DialogFieldId(kind, index), &cb);
}

TEST(ExamPages, TheThirdSettingsPageEditsTheChosenConfigurationAndItsFile) {
  CCalcFolder folder;
  CCalcHarness firmware;
  WithExamPage(firmware, [](CCalc &calc, Cdialog &d) {
    EXPECT_EQ(d.def, &TestDialog);
    // Pages count from 0, so the third page is 2.
    EXPECT_EQ(d.live->page, 2);
    // The basic exam: only the configuration and angle choices and the explaining label.
    EXPECT_TRUE(d.Visible(kFieldChoose, 0));
    EXPECT_TRUE(d.Visible(kFieldChoose, 2));
    EXPECT_FALSE(d.Visible(kFieldEdit, 0));
    EXPECT_TRUE(d.LabelVisible(1));

    // Choice 0 is the basic exam and the stored configurations follow it, so choice n stands for
    // examList.at(n - 1); here 1 selects at(0).
    Change(d, kFieldChoose, 0, [](TDialogEventCallBack &cb) { cb.chooseValue = 1; });
    ASSERT_TRUE(d.Visible(kFieldEdit, 0));
    EXPECT_TRUE(d.Visible(kFieldCheck, 0));
    EXPECT_FALSE(d.Visible(kFieldCheck, 1)) << "LED mode 0 has no proctor box";
    // Twelve characters are sent, and the configuration keeps the first ten: 1234567890 is
    // accepted below.
    Change(d, kFieldEdit, 0, [](TDialogEventCallBack &cb) { cb.text = L"123456789012"; });
    Change(d, kFieldChoose, 1, [](TDialogEventCallBack &cb) { cb.chooseValue = 3; });
    Change(d, kFieldChoose, 3, [](TDialogEventCallBack &cb) { cb.chooseValue = 2; });
    // Checking the LEDs alone gives mode 3 and brings up the proctor box; checking that box as
    // well raises the mode to 4.
    Change(d, kFieldCheck, 0, [](TDialogEventCallBack &cb) { cb.check = true; });
    EXPECT_TRUE(d.Visible(kFieldCheck, 1));
    EXPECT_FALSE(d.GetCheck(1));
    Change(d, kFieldCheck, 1, [](TDialogEventCallBack &cb) { cb.check = true; });

    // Reloading replaces what the page changed in memory, so the values below can come only from
    // edits that were written out. The entry is fetched after the load, because a pointer taken
    // earlier need not outlive it.
    calc.examList.Load();  // what the files hold
    CTestMode *config = calc.examList.at(0);
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->IsExitPassword(L"1234567890"));
    EXPECT_FALSE(config->IsExitPassword(L"123456789"));
    EXPECT_EQ(config->duration, 120);
    EXPECT_EQ(config->options & (kExamEraseData | kExamBackupRestore), kExamEraseData | kExamBackupRestore);
    EXPECT_EQ(config->LedMode(), 4);

    // Unchecking the LEDs hides the proctor box; checking again gives mode 3, proctor unchecked.
    Change(d, kFieldCheck, 0, [](TDialogEventCallBack &cb) { cb.check = false; });
    EXPECT_FALSE(d.Visible(kFieldCheck, 1));
    Change(d, kFieldCheck, 0, [](TDialogEventCallBack &cb) { cb.check = true; });
    EXPECT_EQ(calc.examList.at(0)->LedMode(), 3);
    EXPECT_FALSE(d.GetCheck(1));
  });
}

TEST(ExamPages, ACopyNeedsAFreshValidName) {
  CCalcFolder folder;
  CCalcHarness firmware;
  WithExamPage(firmware, [](CCalc &calc, Cdialog &page) {
    Change(page, kFieldChoose, 0, [](TDialogEventCallBack &cb) { cb.chooseValue = 1; });
    const long before = calc.examList.count();
    wchar_t defaultName[32];
    calc.examList.at(0)->GetName(defaultName);
    // The order of the cases matters. "  Finals  " is accepted with its outer spaces dropped, and
    // only because of that is the last case, plain "Finals", refused as a duplicate. The others
    // fail for an existing name, a slash and a name of nothing but spaces.
    struct Case {
      std::wstring name;
      bool taken;
    } cases[] = {{defaultName, false}, {L"a/b", false}, {L"   ", false}, {L"  Finals  ", true}, {L"Finals", false}};
    for (const Case &c : cases) {
      Cdialog *copy = exam::CopyDialog.NewOnDesktop(calc.examList.at(0));
      ASSERT_NE(copy, nullptr);
      copy->InternalChangeEditFieldValue(0, c.name.c_str());
      copy->OkCancel(true);
      if (c.taken) {
        EXPECT_NE(Desktop->keyTarget, copy) << "closed";
        continue;
      }
      auto *box = dynamic_cast<CMessageBox *>(Desktop->keyTarget);
      ASSERT_NE(box, nullptr) << "refused with a message";
      // The message holds the keys until it is dismissed; only then can the copy dialog be the key
      // target again.
      box->Click(true);
      EXPECT_EQ(Desktop->keyTarget, copy) << "the dialog stays open";
      // A refused dialog is still open, so it is cancelled before the next case puts a new one on
      // the desktop.
      copy->OkCancel(false);
    }
    ASSERT_EQ(calc.examList.count(), before + 1);
    // Finals comes after the entries that were there, at index before; the choice is one higher
    // because the basic exam takes choice 0.
    EXPECT_EQ(calc.examList.Find(L"Finals"), before);
    EXPECT_EQ(page.GetChooseValue(0), before + 1) << "the copy is chosen";
  });
}

// The names of the configurations in list order.
std::vector<std::wstring> ListNames(CCalc &calc) {
  std::vector<std::wstring> names;
  wchar_t name[32];
  // One buffer serves all the names, since each is copied into its own string before the next call
  // overwrites it.
  for (long i = 0; i < calc.examList.count(); ++i) names.emplace_back(calc.examList.at(i)->GetName(name));
  return names;
}

// The list keeps one order whatever order the files are listed in: the default first, the others by
// name, so that a copy, a save and a reload (a restart, a received configuration) show the same list.
TEST(ExamPages, TheConfigurationListKeepsItsOrderAcrossASaveAndAReload) {
  CCalcFolder folder;
  CCalcHarness firmware;
  WithExamPage(firmware, [](CCalc &calc, Cdialog &page) {
    for (const wchar_t *name : {L"zeta", L"Alpha", L"mid", L"beta"}) {
      Cdialog *copy = exam::CopyDialog.NewOnDesktop(calc.examList.at(0));
      ASSERT_NE(copy, nullptr);
      copy->InternalChangeEditFieldValue(0, name);
      copy->OkCancel(true);
      // A new name can land in front of earlier copies, so its place is looked up each time. With
      // the default, Alpha and zeta in the list, Alpha is at index 1 and its choice is 2.
      EXPECT_EQ(page.GetChooseValue(0), calc.examList.Find(name) + 1) << "the copy is chosen";
    }
    const std::vector<std::wstring> shown = ListNames(calc);
    // The default and four copies. This must hold before the comparison below skips the first
    // element.
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(std::vector<std::wstring>(shown.begin() + 1, shown.end()),
              (std::vector<std::wstring>{L"Alpha", L"beta", L"mid", L"zeta"}));
    // The order is checked after the save as well as after the load, and repeated, so that an
    // order which shifts a little on every pass would show too.
    for (int round = 0; round < 3; ++round) {
      calc.examList.Save();
      EXPECT_EQ(ListNames(calc), shown);
      calc.examList.Load();
      EXPECT_EQ(ListNames(calc), shown) << "round " << round;
    }
  });
}

TEST(ExamPages, CheckingAnAppChecksItsFunctionsAndApplyWritesTheRestrictions) {
  CCalcFolder folder;
  CCalcHarness firmware;
  WithExamPage(firmware, [](CCalc &calc, Cdialog &page) {
    Change(page, kFieldChoose, 0, [](TDialogEventCallBack &cb) { cb.chooseValue = 1; });
    ASSERT_NE(WindowHooks.menuBar, nullptr);
    // The same menu positions mean different things on each screen. On the page, 0 opens the tree;
    // inside the tree, 0 toggles the selected node, 4 cancels and 5 applies.
    ASSERT_TRUE(WindowHooks.menuBar->Pressed(0));
    auto *tree = dynamic_cast<CTreeControl *>(Desktop->keyTarget);
    ASSERT_NE(tree, nullptr);
    // An app with functions of its own, and a group of commands.
    TNode *apps = tree->root->FindID(kExamIdAllApps);
    ASSERT_NE(apps, nullptr);
    TNode *app = nullptr;
    // The search stops at the first app with children, as both directions of checking need a
    // parent and a function below it.
    for (TNode *n = apps->firstChild; n != nullptr && app == nullptr; n = n->next)
      if (n->firstChild != nullptr) app = n;
    ASSERT_NE(app, nullptr);
    // The function is checked before its app. The other way round, the app would already have
    // checked it, and nothing would show that a function leaves its parent alone.
    tree->SetSelection(app->firstChild);
    ASSERT_TRUE(WindowHooks.menuBar->Pressed(0));
    EXPECT_EQ(app->firstChild->CheckState(), TNode::kChecked);
    EXPECT_EQ(app->CheckState(), TNode::kUnchecked) << "a function leaves its app as it was";
    tree->SetSelection(app);
    ASSERT_TRUE(WindowHooks.menuBar->Pressed(0));
    EXPECT_EQ(app->CheckState(), TNode::kChecked);
    // Checking goes downwards: the app takes all its functions with it, including the one already
    // checked, which stays checked and is not toggled off.
    for (TNode *f = app->firstChild; f != nullptr; f = f->next) EXPECT_EQ(f->CheckState(), TNode::kChecked);
    TNode *cas = tree->root->FindID(kExamIdCas);
    ASSERT_NE(cas, nullptr);
    tree->SetSelection(cas);
    ASSERT_TRUE(WindowHooks.menuBar->Pressed(0));
    // The ids are copied while the tree is open. Applying closes it, and its nodes must not be
    // read after that.
    const long appId = long(app->id), functionId = long(app->firstChild->id);
    ASSERT_TRUE(WindowHooks.menuBar->Pressed(5));
    EXPECT_EQ(Desktop->keyTarget, &page);
    const CTestMode *config = calc.examList.at(0);
    EXPECT_TRUE(config->config.Has(appId));
    EXPECT_TRUE(config->config.Has(functionId));
    EXPECT_TRUE(config->config.Has(kExamIdCas));
    // Help was never checked, so this shows that applying writes the checked ids and not simply
    // every id.
    EXPECT_FALSE(config->config.Has(kExamIdHelp));

    // Cancel changes nothing.
    ASSERT_TRUE(WindowHooks.menuBar->Pressed(0));
    // This is a new tree, and the pointer from the first opening must not be used for it.
    tree = dynamic_cast<CTreeControl *>(Desktop->keyTarget);
    ASSERT_NE(tree, nullptr);
    tree->SetSelection(tree->root->FindID(kExamIdHelp));
    ASSERT_TRUE(WindowHooks.menuBar->Pressed(0));
    ASSERT_TRUE(WindowHooks.menuBar->Pressed(4));
    EXPECT_FALSE(calc.examList.at(0)->config.Has(kExamIdHelp));
  });
}

TEST(ExamPages, TheBasicExamStartsAndItsRunningPageShowsTheInformation) {
  CCalcFolder folder;
  CCalcHarness firmware;
  WithExamPage(firmware, [](CCalc &, Cdialog &page) {
    Change(page, kFieldChoose, 2, [](TDialogEventCallBack &cb) { cb.chooseValue = 2; });
    // The choice is also stored in the field by hand, because Change only sends the event.
    page.live->chooseValues[2] = 2;
    // Starting directly goes round the swipe that the start key asks for.
    exam::StartExamFromPage(nullptr);
  });
  // The new page is looked at in a second job, once the firmware has finished what the start set
  // going.
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &calc) {
    EXPECT_EQ(calc.exam.active, 1);
    // The choice 2 shifted left by two is 8, so the options come to 0x01A9.
    EXPECT_EQ(calc.exam.config.options, 0x01A1 | (2 << 2));
    // The basic exam has no end time. It has no exit password either, so the running page hides
    // the edit field and shows the label instead.
    EXPECT_EQ(calc.exam.endTime, 0);
    EXPECT_EQ(calc.exam.config.LedMode(), 2);
    Cdialog *d = modes::HomeSettingsDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->def, &PasswordDialog);
    EXPECT_TRUE(d->LabelVisible(1));
    EXPECT_FALSE(d->Visible(kFieldEdit, 0));
  });
}

TEST(ExamPages, TheRunningPageEndsTheExamOnlyWithItsExitPassword) {
  CCalcFolder folder;
  CCalcHarness firmware;
  WithExamPage(firmware, [](CCalc &calc, Cdialog &page) {
    Change(page, kFieldChoose, 0, [](TDialogEventCallBack &cb) { cb.chooseValue = 1; });
    // The password must be in the configuration before the start, because the running exam is
    // checked against the configuration it started with.
    Change(page, kFieldEdit, 0, [](TDialogEventCallBack &cb) { cb.text = L"42"; });
    exam::StartExamFromPage(nullptr);
  });
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &calc) {
    ASSERT_EQ(calc.exam.active, 1);
    Cdialog *d = modes::HomeSettingsDialog();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->def, &PasswordDialog);
    EXPECT_TRUE(d->Visible(kFieldEdit, 0));
    EXPECT_TRUE(d->LabelVisible(0));
    // The wrong password goes first, while the exam is still running; after the right one there
    // would be nothing left to refuse.
    d->InternalChangeEditFieldValue(0, L"41");
    exam::EndExamWithPassword();
    EXPECT_EQ(calc.exam.active, 1);
    d->InternalChangeEditFieldValue(0, L"42");
    exam::EndExamWithPassword();
    EXPECT_EQ(calc.exam.active, 0);
  });
}

TEST(ExamPages, TheStartKeyAsksForTheSwipeBeforeTheExamStarts) {
  CCalcFolder folder;
  CCalcHarness firmware;
  WithExamPage(firmware, [](CCalc &, Cdialog &page) {
    Change(page, kFieldChoose, 0, [](TDialogEventCallBack &cb) { cb.chooseValue = 1; });
    // On this page position 5 is the start key. It only puts up the swiper, which the next job
    // finds holding the keys.
    ASSERT_TRUE(WindowHooks.menuBar->Pressed(5));
  });
  firmware.RunOnCalc([](CCalc &calc) {
    auto *swiper = dynamic_cast<CSwiper *>(Desktop->keyTarget);
    ASSERT_NE(swiper, nullptr);
    EXPECT_EQ(calc.exam.active, 0) << "nothing starts before the swipe";
  });
  // This text stands in for the finger's movement, and the exam starts while the firmware handles
  // it, hence the wait before the next look.
  ASSERT_TRUE(firmware.PostTestSystemText(L"SWIPED"));
  firmware.WaitIdle();
  firmware.RunOnCalc([](CCalc &calc) {
    EXPECT_EQ(calc.exam.active, 1);
    EXPECT_GT(calc.exam.endTime, 0) << "the default configuration lasts 15 minutes";
    Cdialog *d = modes::HomeSettingsDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->def, &PasswordDialog);
  });
}

// The labels left of the exam pages' choose and edit fields fit the room before their field (less
// the gap and the colon) in the dialog's face, so none is shrunk or cut: the exit password's
// label once read "Enter the password t...".
TEST(ExamPages, TheFieldLabelsFitBeforeTheirFields) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &) {
    long colon = 0, height = 0;
    // The colon is measured with the same font argument as the labels, so the widths can be
    // subtracted from one another.
    Desktop->TextSize(L":", &colon, &height, 3, LONG_MAX, LONG_MAX, 0, 0, 0);
    for (const TDialogDef *page : {&TestDialog, &PasswordDialog}) {
      std::vector<std::pair<const TLabelStringDef *, long>> labels;
      // Each label is paired with the left edge of its field, which is where the label's room
      // ends.
      for (long i = 0; i < page->chooseCount; ++i) labels.emplace_back(&page->chooses[i].label, page->chooses[i].x);
      for (long i = 0; i < page->editCount; ++i) labels.emplace_back(&page->edits[i].label, page->edits[i].x);
      for (const auto &[label, x] : labels) {
        // An id of 0 means that the field has no label, so there is no string to fetch or measure.
        if (label->id == 0) continue;
        const wchar_t *text = CResourceFile::StringFromID(label->id, 0);
        ASSERT_NE(text, nullptr);
        // A failure then names the label by its id in hexadecimal, which the widths alone would
        // not reveal.
        SCOPED_TRACE(testing::Message() << std::hex << label->id);
        long width = 0;
        Desktop->TextSize(text, &width, &height, 3, LONG_MAX, LONG_MAX, 0, 0, 0);
        // The gap takes 4 and the colon its own width: with a colon 3 wide, a field at x = 120
        // leaves 113 for the text.
        EXPECT_LE(width, x - 4 - colon);
      }
    }
  });
}

}  // namespace
