// The dialog framework: page chains and paging, values and their events, radio groups, the page
// keys, closing, drawing of empty values and scrolled labels, and refused oversized pages.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "ui/events/gestures.h"
#include "ui/gfx/font.h"
#include "tests/widgets/dialog_test_util.h"

namespace {

// ---- Page chains ---------------------------------------------------------------------------------

extern const TDialogDef kChainB, kChainC, kSubstitute;
const TDialogDef* substitute = nullptr;  // what the handler puts after page 1, null to end there

// nextPage is written even when substitute is null, and that null is what ends the chain after the
// first page. For any other position the page's own next pointer stands.
bool ChainHandler(Cdialog*, long event, TDialogEventCallBack* cb, long field) {
  if (event == kDlgEvPageFollows && field == 1) cb->nextPage = substitute;
  return false;
}
// This handler and UnusedHandler have the same body on purpose: GoToFirstPageHandledBy tells pages
// apart by handler address, so the two must stay distinct functions. A linker that folds identical
// functions would break that test.
bool OtherHandler(Cdialog*, long, TDialogEventCallBack*, long) { return false; }
bool UnusedHandler(Cdialog*, long, TDialogEventCallBack*, long) { return false; }

const TDialogDef kChainA = {.flags = kDialogModal, .next = &kChainB, .handler = ChainHandler};
const TDialogDef kChainB = {.flags = kDialogModal, .next = &kChainC, .handler = OtherHandler};
const TDialogDef kChainC = {.flags = kDialogModal, .handler = OtherHandler};
const TDialogDef kSubstitute = {.flags = kDialogModal, .handler = OtherHandler};

using DialogChain = DialogFixture;

// kChainB leads on to kChainC, giving 3 pages; null leaves 1; kSubstitute has no next page, giving
// 2. The last dialog is not deleted here because TearDown deletes whatever holds the keys above
// sink.
TEST_F(DialogChain, HandlerEndsOrReplacesTheChainAtPageDiscovery) {
  substitute = &kChainB;
  Cdialog* d = Open(kChainA);
  EXPECT_EQ(d->PageCount(), 3);
  delete d;

  substitute = nullptr;
  d = Open(kChainA);
  EXPECT_EQ(d->PageCount(), 1);
  delete d;

  substitute = &kSubstitute;
  d = Open(kChainA);
  ASSERT_EQ(d->PageCount(), 2);
  EXPECT_EQ(d->Page(1)->def, &kSubstitute);
  EXPECT_TRUE(d->NextPage());
  EXPECT_EQ(d->def, &kSubstitute);
  EXPECT_FALSE(d->NextPage());
  // The step to page 1 raised no warning; the one counted comes from the refused step past the
  // last page.
  EXPECT_EQ(warnings, 1);
}

TEST_F(DialogChain, GoToFirstPageHandledBy) {
  substitute = &kChainB;
  Cdialog* d = Open(kChainA);
  EXPECT_FALSE(d->GoToFirstPageHandledBy(UnusedHandler));
  EXPECT_EQ(d->live->page, 0);
  // Pages 1 and 2 share OtherHandler, and the first of them is taken.
  EXPECT_TRUE(d->GoToFirstPageHandledBy(OtherHandler));
  EXPECT_EQ(d->live->page, 1);
  EXPECT_EQ(d->PageUpDownTo(2, true), 2);
  // The search starts at the head of the chain and not at the current page, so from page 2 it
  // still finds page 0.
  EXPECT_TRUE(d->GoToFirstPageHandledBy(ChainHandler));
  EXPECT_EQ(d->live->page, 0);
}

// A chain that comes back to a page it holds ends there instead of looping.
extern const TDialogDef kLoopB;
const TDialogDef kLoopA = {.next = &kLoopB};
const TDialogDef kLoopB = {.next = &kLoopA};

// The chain is A, B, then A again; the repeat is not added, so the count is 2.
TEST_F(DialogChain, ChainThatLoopsEndsAtItsFirstRepeat) {
  Cdialog* d = Open(kLoopA);
  EXPECT_EQ(d->PageCount(), 2);
}

// The order of the paging events, and paging back refused by the no-back flag.
std::vector<std::pair<long, long>> events;
// Draw and menu text events are left out because they come with painting, and the exact lists
// compared below would then depend on how often the screen is redrawn.
bool Recorder(Cdialog*, long event, TDialogEventCallBack*, long field) {
  if (event != kDlgEvDraw && event != kDlgEvMenuText) events.push_back({event, field});
  return false;
}
extern const TDialogDef kNoBack2;
const TDialogDef kNoBack1 = {.flags = kDialogModal, .next = &kNoBack2, .handler = Recorder};
// previous is set, so a refusal to page back comes from kDialogNoBack and not from a missing link.
const TDialogDef kNoBack2 = {.flags = kDialogModal | kDialogNoBack, .previous = &kNoBack1, .handler = Recorder};

TEST_F(DialogChain, PagingEventsAndTheNoBackFlag) {
  events.clear();
  Cdialog* d = Open(kNoBack1);
  // The pairs are event and field in order of arrival. Handlers can depend on this order, so a
  // change to it is a change of behaviour and not just of the test.
  EXPECT_EQ(events, (std::vector<std::pair<long, long>>{{14, 1}, {14, 2}, {4, 0}, {0, -1}, {0, -1}}));
  events.clear();
  EXPECT_TRUE(Key(KA_Down));
  EXPECT_EQ(events, (std::vector<std::pair<long, long>>{{9, 0}, {2, 0}, {15, 0}, {15, 1}}));
  events.clear();
  EXPECT_TRUE(d->PreviousPage(true) == false);
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(d->live->page, 1);
  // The no-back flag stops PreviousPage but not a direct move to a page number, which returns the
  // page it landed on.
  EXPECT_EQ(d->PageUpDownTo(0, false), 0);
  events.clear();
  delete d;
  EXPECT_EQ(events, (std::vector<std::pair<long, long>>{{15, 0}, {16, 0}, {16, 0}}));
}

// ---- Values, radio groups and resets ------------------------------------------------------------

const TDialogCheck kRadio[5] = {Check(20, 30, 0, 0, 1), Check(20, 50, 0, 0, 1),
                                Check(20, 70, CheckRadioBefore(1), 1, 1), Check(20, 90, 0, 0, 1),
                                Check(20, 110, 0, 0, 1)};
// All five checks start on. The focused one, index 2, counts one neighbour before and one after
// it, so its group is 1 to 3, while 0 and 4 lie outside.
const TDialogDef kRadioPage = {.flags = kDialogModal, .checkCount = 5, .checks = kRadio, .focusIndex = 2};

using DialogValues = DialogFixture;

// ChangeCheckValue takes a value, not an index, and acts on the focused check. In the masks below,
// bit i is check i.
TEST_F(DialogValues, RadioGroupClearsOnlyItsCountedNeighbours) {
  Cdialog* d = Open(kRadioPage);
  d->ChangeCheckValue(0);
  EXPECT_EQ(d->live->checks, 0b11011u) << "clearing touches no neighbour";
  // Turning check 2 on clears bits 1 and 3 and leaves bits 0 and 4, so 11011 becomes 10101.
  d->ChangeCheckValue(1);
  EXPECT_EQ(d->live->checks, 0b10101u);
  EXPECT_TRUE(Key(K_Bksp));  // field reset: on again, and the group rule applies
  EXPECT_EQ(d->live->checks, 0b10101u);
  // A page reset puts back the initial values as they are, without the group rule, so the
  // neighbours come on again as well.
  EXPECT_TRUE(Key(KS_Esc));  // page reset
  EXPECT_EQ(d->live->checks, 0b11111u);
}

// Both start at -2 because -1 already means no value for a choose field, so an event that never
// came cannot pass for a real result.
long valueSeen = -2;
long hookSeen = -2;
// A value event carries the field's kind above the low byte and its index in the low byte, so
// 0x100 is the first choose field.
bool ValueHandler(Cdialog*, long event, TDialogEventCallBack* cb, long field) {
  if (event == kDlgEvValueChanged && field == 0x100) valueSeen = cb->chooseValue;
  return false;
}
// The value-changed hook may rewrite what is stored before the handler hears of it.
void NoBlue(Cdialog* d, long value) {
  // The value is noted before the rewrite, so the test can tell what the hook was given from what
  // was stored in the end.
  hookSeen = value;
  if (value == 2) d->live->chooseValues[0] = 0;
}
const TDialogChooseHooks kNoBlueHooks = {.valueChanged = NoBlue};
const TChoose2Callbacks kNoBlueCallbacks = {.dialog = &kNoBlueHooks};
const TChoose2Container kHookedColours =
    TChoose2Container::Clones<kColourItem>(Choose2Header(kChooseContainer), &kNoBlueCallbacks, ColourCount);
// The initial value 1 selects "green", so the later change to 2 is a real change.
const TDialogChoose kHookedChoose[1] = {{40, 40, 80, 1, &kHookedColours}};
const TDialogDef kHookedPage = {
    .chooseCount = 1, .chooses = kHookedChoose, .focusKind = kFieldChoose, .handler = ValueHandler};

// The change asks for 2, the hook sees 2 and stores 0, and the handler, the getter and the drawn
// text then agree on 0, "red". Were the handler called first, valueSeen would be 2.
TEST_F(DialogValues, ValueChangedHookRunsBeforeTheHandler) {
  Cdialog* d = Open(kHookedPage);
  EXPECT_EQ(d->GetChooseValue(0), 1);
  d->ChangeChooseFieldValue(0, 2);
  EXPECT_EQ(hookSeen, 2);
  EXPECT_EQ(valueSeen, 0);
  EXPECT_EQ(d->GetChooseValue(0), 0);
  EXPECT_EQ(TestText(d), L"red");
}

// ---- Oversized pages and indexes from handlers ------------------------------------------------

constexpr auto MakeChecks() {
  // The count is one more than the 32 bits of the field masks. The checks stand eight to a row:
  // index 31 is at x 268, y 90, and index 32 starts a fifth row at x 2, y 110.
  std::array<TDialogCheck, 33> a{};
  for (long i = 0; i < 33; ++i) a[i] = Check(2 + (i % 8) * 38, 30 + (i / 8) * 20);
  return a;
}
constexpr auto kManyChecks = MakeChecks();
constexpr TDialogDef kTooMany = {.flags = kDialogModal, .checkCount = 33, .checks = kManyChecks.data()};
constexpr TDialogDef kSmallThenTooMany = {
    .flags = kDialogModal, .checkCount = 32, .checks = kManyChecks.data(), .next = &kTooMany};
// Fits judges a page by itself and does not follow next, so the second page fits although the page
// after it does not. The chain has to test each page as it is added.
static_assert(!kTooMany.Fits() && kSmallThenTooMany.Fits());

using DialogLimits = DialogFixture;

TEST_F(DialogLimits, PageWithMoreThan32FieldsOfOneKindIsRefused) {
  EXPECT_EQ(Open(kTooMany), nullptr);
  EXPECT_EQ(warnings, 1);
  // A refused page must not take the keys from the window that had them.
  EXPECT_EQ(Desktop->keyTarget, sink);
  Cdialog* d = Open(kSmallThenTooMany);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->PageCount(), 1) << "the oversized page never joins the chain";
  // With exactly 32 checks all bits of the mask are in use, the edge where a mask built with a
  // plain shift by the count would go wrong.
  EXPECT_EQ(d->live->checkMask, 0xFFFFFFFFu);
}

// A subclass may still build a dialog on an oversized page: it shows nothing and indexes nothing.
constexpr TDialogDef kTooManyOfAll = {
    .flags = kDialogModal, .labelCount = 33, .labels = nullptr, .checkCount = 33, .checks = kManyChecks.data()};

// The constructor is called directly, which goes round the refusal in NewOnDesktop. The labels
// pointer is null with a count of 33, so code that trusts the count and reads a label would crash
// here.
TEST_F(DialogLimits, DialogBuiltOnAnOversizedPageIndexesNothing) {
  Cbitmap::CPlan plan(Cbitmap::on_entire_desktop);
  Cdialog* d = new Cdialog(plan, &kTooManyOfAll, nullptr);
  EXPECT_EQ(d->live->checkMask, 0u);
  d->Draw();
  // The check states are bits in the dialog, not in the page's arrays, so index 31 can still be
  // set and read back although checkMask is 0.
  d->SetCurrentField(kFieldCheck, 31);
  d->ChangeCheckValue(1);
  EXPECT_TRUE(d->GetCheck(31));
  EXPECT_EQ(d->MinSizeToDisplayAll(), d->MinSizeToDisplayAll());
  EXPECT_EQ(d->IsLabelField(10, 40), -1);
  EXPECT_TRUE(Key(K_Down));
  EXPECT_TRUE(Key(KS_Esc)) << "a page reset of the oversized page does nothing";
  EXPECT_EQ(d->live->labelMask, 0u);
  d->Draw();
}

const TDialogEdit kOneEdit[1] = {Edit(100, 40)};
const TDialogDef kOneEditPage = {.flags = kDialogModal, .editCount = 1, .edits = kOneEdit, .focusKind = kFieldEdit};

// The page has one edit field, so 1 is the first index past it, and 32 and above would also shift
// beyond a 32-bit mask. Setters must leave the dialog alone; getters answer -1, false or an empty
// text.
TEST_F(DialogLimits, FieldIndexesOutsideTheirKindAreIgnored) {
  Cdialog* d = Open(kOneEditPage);
  for (long bad : {-1L, 1L, 32L, 40L, 1000L}) {
    d->SetCurrentField(kFieldEdit, bad);
    d->InternalChangeEditFieldValue(bad, L"x");
    zqreal one = ZQLit("1");
    EXPECT_FALSE(d->ChangeEditFieldValue(bad, &one));
    d->ChangeChooseFieldValue(bad, 1);
    d->DoEditEventValueChange(bad);
    EXPECT_EQ(d->GetChooseValue(bad), -1);
    EXPECT_FALSE(d->GetCheck(bad));
    EXPECT_STREQ(d->GetEditFieldText(bad), L"");
  }
  EXPECT_EQ(d->live->focusKind, kFieldEdit);
  EXPECT_EQ(d->live->focusIndex, 0);
  // A bad kind is ignored just as a bad index is, and the focus stays on the edit field.
  d->SetCurrentField(7, 0);
  EXPECT_EQ(d->live->focusKind, kFieldEdit);
}

// ---- Closing ------------------------------------------------------------------------------------

bool refuseOk = true;
// Returning false keeps the dialog open, and the error left in it is shown as a message. Cancel
// arrives with ok false and passes.
bool ExitCallback(Cdialog*& d, bool ok) {
  if (ok && refuseOk) {
    d->error = 0x3418;
    return false;
  }
  return true;
}
bool RelabelOk(Cdialog*, long event, TDialogEventCallBack* cb, long field) {
  if (event == kDlgEvMenuText && field == kDlgKeyOK) cb->menuText = L"Done";
  return false;
}
const TDialogDef kExitPage = {.flags = kDialogModal,
                              .editCount = 1,
                              .edits = kOneEdit,
                              .focusKind = kFieldEdit,
                              .exit = ExitCallback,
                              .handler = RelabelOk};

TEST_F(DialogValues, RefusedOkKeepsTheDialogAndCancelGivesTheKeysBack) {
  Cdialog* d = Open(kExitPage);
  // The handler changes the key's text through the event; the menu item in the bar remains the
  // shared one of dialogmenu.
  EXPECT_EQ(bar->current.items[5], Cdialog::dialogmenu.items[5]);
  EXPECT_STREQ(bar->GetMenuItemText(5), L"Done");
  EXPECT_TRUE(Key(K_Enter));  // Enter on an edit field of a modal page: OK
  // Key has already answered the message box, so the dialog has the keys again, and its error was
  // cleared once shown.
  EXPECT_EQ(Focused(), d);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], String(0x3418));
  EXPECT_EQ(d->error, 0u);
  EXPECT_TRUE(Key(K_On));
  EXPECT_EQ(Desktop->keyTarget, sink);
  EXPECT_NE(bar->current.items[5], Cdialog::dialogmenu.items[5]) << "the menu before the dialog is back";
}

// A modal dialog shows its soft keys in front of it, and when it goes every other window is
// stacked as before: a window that stood over the soft-key bar (a plot's caption) still does.
TEST_F(DialogValues, ModalPageKeepsTheSoftKeysInFrontAndTheStackingAsItWas) {
  // The caption is put in front before the order is recorded, so it covers the bar to begin with
  // and has to give way while the dialog is open.
  auto* caption = new TScriptWindow(desktop, 52, 219, 160, 21);
  desktop->SetChildPos(caption, 0);
  auto order = [&] {
    std::vector<Cbitmap*> children;
    for (Cbitmap* c = desktop->firstChild; c; c = c->nextSibling) children.push_back(c);
    return children;
  };
  const std::vector<Cbitmap*> before = order();
  static const TDialogDef page = {.flags = kDialogModal, .editCount = 1, .edits = kOneEdit, .focusKind = kFieldEdit};
  Cdialog* d = Open(page);
  EXPECT_EQ(desktop->GetChildPosFromTop(bar), 0);
  EXPECT_EQ(desktop->GetChildPosFromTop(d), 1);
  // The command line comes up over the dialog for the field and goes again.
  Enter(L"5");
  EXPECT_TRUE(d->OkCancel(true));
  // The windows are compared by pointer from front to back, so this fails if the dialog is still a
  // child, or if the bar or the command line was left in another place.
  EXPECT_EQ(order(), before);
  delete caption;
}

TEST_F(DialogValues, NonModalPageRefusesOkAndOn) {
  // The definition is static because the dialog keeps a pointer to it and is still open when the
  // test returns; TearDown deletes it later.
  static const TDialogDef page = {.editCount = 1, .edits = kOneEdit, .focusKind = kFieldEdit};
  Cdialog* d = Open(page);
  EXPECT_EQ(bar->GetMenuItemText(5), nullptr);
  // True here means the request was dealt with, not that the dialog closed: it warns and keeps the
  // keys.
  EXPECT_TRUE(d->OkCancel(true));
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(Focused(), d);
  EXPECT_FALSE(Key(K_On)) << "On falls through on a non-modal page";
  EXPECT_FALSE(Key(K_Neg));
}

// ---- Drawing ------------------------------------------------------------------------------------

const TDialogChoose kEmptyChoose[2] = {Choose(120, 40, -1), Choose(120, 80, 0)};
const TDialogDef kChoosePage = {
    .flags = kDialogModal, .chooseCount = 2, .chooses = kEmptyChoose, .focusKind = kFieldChoose};

using DialogDrawing = DialogFixture;

TEST_F(DialogDrawing, ChooseValueMinusOneDrawsEmpty) {
  Cdialog* d = Open(kChoosePage);
  d->Draw();
  unsigned shade = d->GetMenuBackground();
  long h = d->ChooseFieldHeight(0);
  // Counts pixels inside a field that differ from the background, leaving out its one-pixel edge
  // and the rightmost 16 of its 80 pixels, so x runs from 121 to 183.
  auto differing = [&](long y) {
    long n = 0;
    for (long py = y + 1; py < y + h - 1; ++py)
      for (long px = 121; px < 120 + 80 - 16; ++px) n += Pixel(px, py) != shade;
    return n;
  };
  EXPECT_EQ(differing(40), 0);
  EXPECT_GT(differing(80), 0);
}

const TDialogLabel kBlock[1] = {{20, 40, 100, {.literal = L"one\ntwo\nthree\nfour\nfive"}, 2, 0, {}, 0}};
const TDialogDef kLabelPage = {.flags = kDialogModal, .labelCount = 1, .labels = kBlock};

// Five lines in a block two lines high leave three hidden, so the scroll limit is three line
// heights. The hit test ends with the visible lines: the row at 40 + 2 * h3 is already outside.
TEST_F(DialogDrawing, BlockLabelScrollsAtMostItsHiddenLines) {
  Cdialog* d = Open(kLabelPage);
  d->Draw();
  long h3 = FontGetHeight(3);
  EXPECT_EQ(d->live->labelScrollMax[0], 3 * h3);
  EXPECT_EQ(d->IsLabelField(25, 41), 0);
  EXPECT_EQ(d->IsLabelField(25, 40 + 2 * h3), -1);
  TFinger finger{};
  finger.downX = 30;
  finger.downY = 45;
  finger.state = kFingerDragging;
  // The label is found from where the finger went down, (30, 45), since the drag itself is far off
  // the screen. Up to -1000 stops at the limit, and down to 5000 stops at 0.
  TMouseEvent drag{msgDrag, 0, -1000, 0, -1000, 0, &finger};
  EXPECT_TRUE(d->MouseEvent(&drag, false));
  EXPECT_EQ(d->live->labelScroll[0], 3 * h3);
  drag.y = 5000;
  EXPECT_TRUE(d->MouseEvent(&drag, false));
  EXPECT_EQ(d->live->labelScroll[0], 0);
}

// The draw callbacks are given no dialog, so their answer follows whichever dialog is open. With
// three pages both keys are drawn, page up too, though the first page is showing.
TEST_F(DialogDrawing, OnePageLeavesThePageKeysBlank) {
  const TMenuItem* up = Cdialog::dialogmenu.items[2];
  const TMenuItem* down = Cdialog::dialogmenu.items[3];
  Cdialog* d = Open(kLabelPage);
  EXPECT_FALSE(up->drawCB(up, 2, bar, 106, 0, 52, 21));
  EXPECT_FALSE(down->drawCB(down, 3, bar, 159, 0, 52, 21));
  delete d;
  // Set here because SetUp does not reset it and other tests leave it at different values.
  substitute = &kChainB;
  Open(kChainA);
  EXPECT_TRUE(up->drawCB(up, 2, bar, 106, 0, 52, 21));
  EXPECT_TRUE(down->drawCB(down, 3, bar, 159, 0, 52, 21));
}

const TDialogDef kAltTitlePage = {.flags = kDialogModal, .title = 0x3, .altTitle = 0x2};

TEST_F(DialogDrawing, AlternateTitleAsksForATitleRedrawEveryFiveSeconds) {
  Open(kAltTitlePage);
  // Opening may have asked for a redraw already, so the flags are cleared to let only the timer
  // set this one. The two steps, 4990 and 10, meet the five seconds exactly.
  desktop->ClearDeskFlags(kDeskTitleBits);
  Advance(4990);
  EXPECT_FALSE(desktop->DeskFlag(kDeskTitleRedraw));
  Advance(10);
  EXPECT_TRUE(desktop->DeskFlag(kDeskTitleRedraw));
}

}  // namespace
