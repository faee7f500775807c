// Dialog keys, taps and drags: focus movement between fields, stepping choose fields, checks,
// taps on fields and page turns by dragging.
#include <gtest/gtest.h>

#include <vector>

#include "ui/events/gestures.h"
#include "tests/widgets/dialog_test_util.h"

namespace {

// Two rows of two edit fields.
const TDialogEdit kGrid[4] = {Edit(20, 30), Edit(150, 30), Edit(20, 60), Edit(150, 60)};
// Fields 0 and 1 form the upper row and 2 and 3 the lower one. The focus starts at the lower
// right.
const TDialogDef kGridPage = {
    .flags = kDialogModal, .editCount = 4, .edits = kGrid, .focusKind = kFieldEdit, .focusIndex = 3};

using DialogFocus = DialogFixture;

TEST_F(DialogFocus, ArrowsMoveInRowsAndWrap) {
  Cdialog* d = Open(kGridPage);
  struct {
    long key, from, to;
  } cases[] = {
      {K_Right, 3, 0},  // the last row's rightmost field goes to the first row's leftmost
      {K_Right, 0, 1}, {K_Right, 1, 2}, {K_Left, 2, 1}, {K_Left, 0, 3},
      {K_Down, 0, 2},  {K_Down, 2, 0},  {K_Up, 1, 3},   {K_Up, 3, 1},
  };
  for (const auto& c : cases) {
    // Each case sets its own starting field, so a wrong move in one does not spoil the next.
    d->SetCurrentField(kFieldEdit, c.from);
    EXPECT_TRUE(Key(c.key));
    EXPECT_EQ(d->live->focusIndex, c.to) << "key " << c.key << " from " << c.from;
  }
  // The last case left the focus on field 1. KS_Up goes to field 0, and KS_Down then goes to field
  // 2, not to the last field, 3.
  EXPECT_TRUE(Key(KS_Up));
  EXPECT_EQ(d->live->focusIndex, 0);
  EXPECT_TRUE(Key(KS_Down));
  EXPECT_EQ(d->live->focusIndex, 2);
}

// A check, a choose and an edit field at the same place below the focused field score alike.
const TDialogCheck kTieCheck[1] = {Check(100, 80)};
const TDialogChoose kTieChoose[1] = {Choose(100, 80)};
const TDialogEdit kTieEdits[2] = {Edit(100, 30), Edit(100, 80)};
// The focus starts on edit field 0 at (100, 30), straight above the three fields that share (100,
// 80).
const TDialogDef kTiePage = {.flags = kDialogModal,
                             .chooseCount = 1,
                             .chooses = kTieChoose,
                             .checkCount = 1,
                             .checks = kTieCheck,
                             .editCount = 2,
                             .edits = kTieEdits,
                             .focusKind = kFieldEdit};

TEST_F(DialogFocus, TiesGoToCheckThenChooseThenEdit) {
  Cdialog* d = Open(kTiePage);
  EXPECT_TRUE(Key(K_Down));
  EXPECT_EQ(d->live->focusKind, kFieldCheck);
  d->SetCurrentField(kFieldEdit, 0);
  // Clearing the mask takes the check field out of the choice, so the choose field is next in
  // rank.
  d->live->checkMask = 0;
  EXPECT_TRUE(Key(K_Down));
  EXPECT_EQ(d->live->focusKind, kFieldChoose);
  d->SetCurrentField(kFieldEdit, 0);
  d->live->chooseEnable = 0;  // a disabled choose field takes no focus
  EXPECT_TRUE(Key(K_Down));
  EXPECT_EQ(d->live->focusKind, kFieldEdit);
  EXPECT_EQ(d->live->focusIndex, 1);
}

const TDialogChoose kSteps[1] = {Choose(100, 40, 2)};
const TDialogCheck kOneCheck[1] = {Check(100, 80)};
// The choose field has the focus and starts on option 2, the last one, so that the first step up
// has to wrap.
const TDialogDef kStepPage = {.flags = kDialogModal,
                              .chooseCount = 1,
                              .chooses = kSteps,
                              .checkCount = 1,
                              .checks = kOneCheck,
                              .focusKind = kFieldChoose};

TEST_F(DialogFocus, PlusAndMinusStepChooseFieldsAndSetChecks) {
  Cdialog* d = Open(kStepPage);
  EXPECT_TRUE(Key(K_Plus));
  EXPECT_EQ(d->GetChooseValue(0), 0) << "plus on the last option wraps to the first";
  EXPECT_TRUE(Key(K_Minus));
  EXPECT_EQ(d->GetChooseValue(0), 2) << "minus on the first wraps to the last";
  EXPECT_TRUE(d->ChoosePlus(-1));
  // From option 1 the first step reaches 2 and answers true; the second wraps to 0 and answers
  // false. The text "red" below shows that both steps ran.
  EXPECT_FALSE(d->ChoosePlus(1) && d->ChoosePlus(1)) << "a wrapping step answers false";
  EXPECT_EQ(TestText(d), L"red");
  d->SetCurrentField(kFieldCheck, 0);
  EXPECT_TRUE(Key(K_Plus));
  EXPECT_TRUE(d->GetCheck(0));
  EXPECT_EQ(TestText(d), L"TRUE");
  // The sign key clears a check just as minus does.
  EXPECT_TRUE(Key(K_Neg));
  EXPECT_FALSE(d->GetCheck(0));
  // Enter reverses the check, here from false to true.
  EXPECT_TRUE(Key(K_Enter));
  EXPECT_TRUE(d->GetCheck(0));
  EXPECT_TRUE(Key(K_Minus));
  EXPECT_FALSE(d->GetCheck(0));
  EXPECT_TRUE(Key(KS_View));
  // KS_View puts the text of the focused field, here the state of the check, on the clipboard.
  EXPECT_EQ(clipboard, L"FALSE");
  EXPECT_TRUE(Key(K_7)) << "a modal page refuses keys it does not use";
  EXPECT_EQ(warnings, 1);
}

TEST_F(DialogFocus, TapOnChooseFieldFocusesThenOpensTheList) {
  Cdialog* d = Open(kStepPage);
  // The focus is moved away first, because a tap on a field that already has it opens the list.
  d->SetCurrentField(kFieldCheck, 0);
  d->Draw();
  TMouseEvent tap{msgTap, 110, 42, 0, 0, 0, nullptr};
  EXPECT_TRUE(d->MouseEvent(&tap, false));
  EXPECT_EQ(d->live->focusKind, kFieldChoose);
  EXPECT_EQ(Desktop->keyTarget, d) << "a tap left of the button only focuses";
  EXPECT_TRUE(d->MouseEvent(&tap, false));
  auto* list = dynamic_cast<CChoose2*>(Desktop->keyTarget);
  ASSERT_NE(list, nullptr);
  // The list opens on the field's current option, 2, so one Up and Enter choose 1.
  EXPECT_EQ(list->Selected(), 2);
  EXPECT_TRUE(Key(K_Up));
  EXPECT_TRUE(Key(K_Enter));
  EXPECT_EQ(Desktop->keyTarget, d);
  EXPECT_EQ(d->GetChooseValue(0), 1);
  TMouseEvent miss{msgTap, 300, 200, 0, 0, 0, nullptr};
  // A tap that hits no field is not used up, so the answer is false.
  EXPECT_FALSE(d->MouseEvent(&miss, false));
}

TEST_F(DialogFocus, TypedTextPicksAnOption) {
  Cdialog* d = Open(kStepPage);
  // A single letter changes the field at once from option 2 to option 1, without Enter.
  EXPECT_TRUE(Type(L"g"));
  EXPECT_EQ(d->GetChooseValue(0), 1);
}

// Options whose event hook takes every touch and typed text of the field.
std::vector<long> hookEvents;
// Packs the event and the field index into one number: event 17 on field 1 is recorded as 1701.
// The answer true tells the dialog that the event is used up.
bool TakeAll(Cdialog*, long event, TDialogEventCallBack*, long index) {
  hookEvents.push_back(event * 100 + index);
  return true;
}
const TDialogChooseHooks kTakeAllHooks = {.event = TakeAll};
const TChoose2Callbacks kTakeAllCallbacks = {.dialog = &kTakeAllHooks};
const TChoose2Container kTakeAllColours =
    TChoose2Container::Clones<kColourItem>(Choose2Header(kChooseContainer), &kTakeAllCallbacks, ColourCount);
const TDialogChoose kCustom[2] = {Choose(20, 40), {.x = 150, .y = 40, .width = 80, .options = &kTakeAllColours}};
const TDialogDef kCustomPage = {
    .flags = kDialogModal, .chooseCount = 2, .chooses = kCustom, .focusKind = kFieldChoose, .focusIndex = 1};

TEST_F(DialogFocus, OptionsWithAnEventHookTakeTheFieldsTouchesAndText) {
  // The list lives outside the fixture, so events from an earlier run of the test would still be
  // in it.
  hookEvents.clear();
  Cdialog* d = Open(kCustomPage);
  d->Draw();
  // The answer is the index of the field whose options have an event hook, or -1. Field 0 at x =
  // 30 is hit but has no hook. Field 1 covers 150 to 229.
  EXPECT_EQ(d->IsCustomMouseEventChooseField(160, 45), 1);
  EXPECT_EQ(d->IsCustomMouseEventChooseField(30, 45), -1);
  EXPECT_EQ(d->IsCustomMouseEventChooseField(230, 45), -1) << "the right edge is outside";
  TMouseEvent tap{msgTap, 160, 45, 0, 0, 0, nullptr};
  EXPECT_TRUE(d->MouseEvent(&tap, false));
  EXPECT_TRUE(Type(L"b"));
  EXPECT_EQ(hookEvents, (std::vector<long>{1701, 1801}));
  // Neither the tap nor the letter changed the value or opened a list, since the hook took both.
  EXPECT_EQ(d->GetChooseValue(1), 0);
  EXPECT_EQ(Desktop->keyTarget, d);
}

// The two pages point at each other, so the second must be declared before the first can take its
// address.
extern const TDialogDef kSwipe2;
const TDialogDef kSwipe1 = {.flags = kDialogModal, .next = &kSwipe2};
const TDialogDef kSwipe2 = {.flags = kDialogModal, .previous = &kSwipe1};

TEST_F(DialogFocus, DragOfExactlyOneThirdTurnsNoPage) {
  Cdialog* d = Open(kSwipe1);
  // The same division as in the limit under test: a drag must be longer than this many rows, and
  // one of exactly this length does nothing.
  long third = d->height / 3;
  TFinger finger{};
  finger.downX = 100;
  finger.downY = 200;
  finger.curX = 100;
  finger.curY = 200 - third;
  finger.state = kFingerDragging;
  TMouseEvent drag{msgDrag, 0, -5, 0, -third, 0, &finger};
  EXPECT_FALSE(d->MouseEvent(&drag, false));
  EXPECT_EQ(d->live->page, 0);
  // One row more than a third, upwards, turns to the next page.
  drag.extraY = -third - 1;
  EXPECT_TRUE(d->MouseEvent(&drag, false));
  EXPECT_EQ(d->live->page, 1);
  EXPECT_EQ(finger.downY, finger.curY) << "the drag starts again from where it turned";
  // The same distance downwards goes back to the first page.
  drag.extraY = third + 1;
  EXPECT_TRUE(d->MouseEvent(&drag, false));
  EXPECT_EQ(d->live->page, 0);
}

}  // namespace
