// Deletion on request: names of other kinds do nothing, an object whose view shows it is deleted
// after leaving that view, and a view that cannot be left queues the deletion, which is retried
// once and then dropped.
#include <gtest/gtest.h>

#include <string>

#include "calc/core/calc.h"
#include "calc/core/deletion.h"
#include "calc/views/catalogs/notes_views.h"
#include "calc/core/views.h"
#include "objects/core/object.h"
#include "objects/language/eval_text.h"
#include "tests/support/harness_calc.h"
#include "tests/support/work_folder.h"

namespace {

// Checks deletion by name against the calculator's lists, notes and current view. DeleteItem
// answers true when the matter is settled, even if nothing had that name, and false when the
// deletion had to be queued in pendingViewActions. Two tests build a calculator directly and set
// its state by hand; the last one uses the harness and waits for a real note editor to open.
std::wstring Printed(TZQObj *o) {
  wchar_t *text = o != nullptr ? o->print() : nullptr;
  std::wstring s = text != nullptr ? text : L"";
  free(text);
  return s;
}

class Deletion : public WorkFolderTest {};

TEST_F(Deletion, OnlyTheTenSlotNamesNameAList) {
  EXPECT_EQ(SlotOfName(L"L3", L'L'), 3);
  EXPECT_EQ(SlotOfName(L"M0", L'M'), 0);
  // A slot name is the given letter in the same case and exactly one digit, so L10 fails on its
  // length and l3 on its case.
  for (const wchar_t *name : {L"L", L"Lx", L"L10", L"M3", L"l3", L""}) EXPECT_EQ(SlotOfName(name, L'L'), -1) << name;

  CCalc calc;
  TZQObj *list = EvalText(L"L1:={1,2}");
  // The returned result belongs to the test; deleting it leaves the calculator's own list as it
  // was, as the next line shows.
  if (list != nullptr) list->Delete();
  ASSERT_EQ(Printed(*calc.ListsGetList(1)), L"{1,2}");
  EXPECT_TRUE(DeleteItem(L"L10", OT_List));
  EXPECT_TRUE(DeleteItem(L"Lx", OT_List));
  EXPECT_EQ(Printed(*calc.ListsGetList(1)), L"{1,2}") << "L10 is not L1";
  EXPECT_TRUE(DeleteItem(L"L1", OT_List));
  // A deleted list slot reads as an empty list, not as a missing one.
  EXPECT_EQ(Printed(*calc.ListsGetList(1)), L"{}");
}

TEST_F(Deletion, AViewThatCannotBeLeftQueuesTheDeletionWhichIsDroppedWhenRefusedAgain) {
  CCalc calc;
  TZQObj *list = EvalText(L"L3:={7}");
  if (list != nullptr) list->Delete();
  // The list editor shows L3 inside a nested loop, where no view can change.
  calc.currentView = &SystemViews.rows[ViewListEditor];
  calc.loopDepth = 2;
  EXPECT_FALSE(DeleteItem(L"L3", OT_List));
  EXPECT_EQ(calc.pendingViewActions.size(), 1u);
  EXPECT_EQ(Printed(*calc.ListsGetList(3)), L"{7}");
  // Copied before the queue is cleared, because a reference to its front element would dangle by
  // the time the callback runs.
  const TViewAction action = calc.pendingViewActions.front();
  calc.pendingViewActions.clear();
  action.callback(&action);
  EXPECT_EQ(Printed(*calc.ListsGetList(3)), L"{7}") << "refused again: dropped";
  calc.loopDepth = 0;
  calc.currentView = nullptr;
}

TEST(DeletionOnCalc, TheEditedNoteIsDeletedAfterLeavingItsEditor) {
  CCalcFolder folder;
  CCalcHarness firmware;
  firmware.RunOnCalc([](CCalc &calc) {
    ASSERT_EQ(notes::CreateNote(L"kept"), 0);
    ASSERT_EQ(notes::CreateNote(L"shown"), 0);
  });
  // The editor opens some time after CreateNote returns, so its view is polled. The limit of 200
  // prevents an endless wait, and the assertion below reports an editor that never came.
  for (long tries = 0; tries < 200; ++tries) {
    bool editing = false;
    firmware.RunOnCalc([&](CCalc &calc) { editing = calc.currentView == &SystemViews.rows[ViewNoteEditor]; });
    if (editing) break;
  }
  firmware.RunOnCalc([](CCalc &calc) {
    ASSERT_EQ(calc.currentView, &SystemViews.rows[ViewNoteEditor]);
    ASSERT_STREQ(calc.notes[calc.notesEdited].name, L"shown");
    EXPECT_TRUE(DeleteItem(L"shown", OT_Note));
    EXPECT_NE(calc.currentView, &SystemViews.rows[ViewNoteEditor]);
    ASSERT_EQ(calc.noteCount, 1);
    EXPECT_STREQ(calc.notes[0].name, L"kept");
    EXPECT_TRUE(DeleteItem(L"nothing", OT_Note));
  });
}

}  // namespace
