// The chooser's event stages, hot keys and default choosing.
#include <vector>

#include "tests/widgets/chooser_test_util.h"

namespace {

// At namespace scope because Record is a plain function without access to the fixture; SetUp
// empties it for each test.
std::vector<long> seen;

// An event slot that wrongly answers 1 for the events it does not handle.
long AnswersOne(CChoose2*, const TChoose2Obj*, long, void*) { return 1; }
// A slot that passes every event on.
long PassesOn(CChoose2*, const TChoose2Obj*, long code, void*) { return code; }
const TChoose2Callbacks kAnswersOne = {nullptr, nullptr, nullptr, AnswersOne};
const TChoose2Callbacks kPassesOn = {nullptr, nullptr, nullptr, PassesOn};

// Answering the code unchanged lets the default handling go on, so recording does not alter what
// the chooser does.
long Record(CChoose2*, long code, void*) {
  seen.push_back(code);
  return code;
}

class ChooserEvents : public ChooserFixture {
 protected:
  void SetUp() override {
    ChooserFixture::SetUp();
    seen.clear();
  }
};

TEST_F(ChooserEvents, SlotAnsweringOneTurnsDefaultsIntoChoose) {
  Fill(5);
  root = GeneratedList(&kAnswersOne);
  CChoose2* ch = new CChoose2Auto(desktop, &root, nullptr, 10, 10, nullptr, 0);
  ch->SetSelected(2);
  // Down should move the selection; with the faulty slot it chooses entry 2 instead, typing its text.
  Key(K_Down);
  EXPECT_EQ(sink->typed, L"e2");
  EXPECT_EQ(Focused(), nullptr);
}

TEST_F(ChooserEvents, SlotPassingCodesOnKeepsDefaults) {
  Fill(5);
  root = GeneratedList(&kPassesOn);
  CChoose2* ch = new CChoose2Auto(desktop, &root, Record, 10, 10, nullptr, 0);
  Key(K_Down);
  // The same key moves the selection here because the slot hands the code back instead of
  // answering 1.
  EXPECT_EQ(ch->Selected(), 1);
  EXPECT_EQ(sink->typed, L"");
  // Opening events came first, then the key and the movement.
  EXPECT_EQ(seen, (std::vector<long>{kChooseEvOpening, kChooseEvOpened, kChooseEvKey, kChooseEvDown}));
}

TEST_F(ChooserEvents, LeftAndRightUnhandledInTopLevelListWithoutSubmenus) {
  Fill(3);
  root = GeneratedList();
  CChoose2* ch = new CChoose2Auto(desktop, &root, nullptr, 10, 10, nullptr, 0);
  // Getting the event's own code back means that nobody handled it; the chooser neither moves nor
  // closes.
  EXPECT_EQ(ch->moveLeft(), kChooseEvLeft);
  EXPECT_EQ(ch->moveRight(), kChooseEvRight);
  EXPECT_EQ(Focused(), ch);
}

TEST_F(ChooserEvents, ChoosingWithoutCallbackTypesTextIntoPreviousWindow) {
  Fill(4);
  root = GeneratedList();
  // Opened from soft key 1 with entry 3 selected, so Enter alone is enough to choose e3.
  new CChoose2MenuSelection(desktop, &root, Record, 1, 3, nullptr, 0);
  Key(K_Enter);
  EXPECT_EQ(sink->typed, L"e3");
  EXPECT_EQ(Desktop->keyTarget, sink);
  EXPECT_EQ(seen.back(), kChooseEvClosing);
}

TEST_F(ChooserEvents, CallbackConsumingChooseKeepsChooserOpen) {
  Fill(4);
  root = GeneratedList();
  // The callback answers 0 for code 1, the choice, which counts as handled: the default typing and
  // closing do not happen. Other codes pass through.
  CChoose2* ch = new CChoose2Auto(
      desktop, &root, [](CChoose2*, long code, void*) { return code == 1 ? 0L : code; }, 0, 0, nullptr, 0);
  Key(K_Enter);
  EXPECT_EQ(Focused(), ch);
  EXPECT_EQ(sink->typed, L"");
}

TEST_F(ChooserEvents, DisabledEntryBeeps) {
  static const TChoose2Item disabled = {
      {Choose2Header(kChooseItem, 0, kChooseNoHelp, kChooseDisabled), &kFixedSize}, ListText, 0, nullptr};
  static const TChoose2Obj* entries[] = {&disabled};
  // The container has its own fixed count of 1; Fill only supplies the text that ListText reads.
  Fill(1);
  root =
      TChoose2Container{{Choose2Header(kChooseContainer), nullptr}, entries, 1, nullptr, nullptr, nullptr, 0, nullptr};
  new CChoose2Auto(desktop, &root, nullptr, 0, 0, nullptr, 0);
  Key(K_Enter);
  EXPECT_EQ(warnings, 1);
  EXPECT_NE(Focused(), nullptr);
}

TEST_F(ChooserEvents, HotKeysStopAbove24Entries) {
  struct TCase {
    long entries;
    bool hotkeys;
  };
  // 24 is the last count with hot keys. One entry more switches them off for the whole list, not
  // just for the entry without a key.
  for (TCase c : {TCase{25, false}, TCase{24, true}}) {
    Fill(c.entries);
    root = GeneratedList();
    CChoose2* ch = new CChoose2Auto(desktop, &root, nullptr, 0, 0, nullptr, 0);
    EXPECT_EQ(ch->HotkeysOn(), c.hotkeys) << c.entries;
    wchar_t label[2];
    // The label is looked up by position alone, so it is answered even when the list is too long
    // for hot keys.
    EXPECT_EQ(ch->HotkeyText(label, 23), true);
    if (c.hotkeys) {
      EXPECT_EQ(std::wstring(label), L"O");
      // K_Comma is the 24th hot key.
      Key(K_Comma);
      EXPECT_EQ(sink->typed, L"e23");
      sink->typed.clear();
    } else {
      // Nothing was chosen in this case, so the chooser is still open and has to be removed before
      // the next round.
      delete ch;
    }
  }
}

TEST_F(ChooserEvents, HotKeyBeyondLastEntryBeeps) {
  Fill(3);
  root = GeneratedList();
  CChoose2* ch = new CChoose2Auto(desktop, &root, nullptr, 0, 0, nullptr, 0);
  Key(K_7);
  // The key belongs to a position past the third entry: it warns, and the chooser stays open with
  // nothing typed.
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(Focused(), ch);
}

TEST_F(ChooserEvents, SubmenuOpensAndLeftClosesOnlyIt) {
  static const TChoose2Obj* inner[] = {&kListItem, &kListItem};
  static const TChoose2Container sub{
      {Choose2Header(kChooseContainer), &kFixedSize}, inner, 2, nullptr, nullptr, ListText, 0, nullptr};
  // A container among the entries acts as a submenu. These arrays are static because root, a
  // fixture member, still points at them after the test body ends.
  static const TChoose2Obj* outer[] = {&kListItem, &sub};
  Fill(2);
  root = TChoose2Container{{Choose2Header(kChooseContainer), nullptr}, outer, 2, nullptr, nullptr, nullptr, 0, nullptr};
  CChoose2* ch = new CChoose2Auto(desktop, &root, nullptr, 0, 0, nullptr, 0);
  ch->SetSelected(1);
  Key(K_Right);
  CChoose2* child = Focused();
  ASSERT_NE(child, ch);
  // Depth counts from 0 at the top-level chooser, so its direct submenu is 1.
  EXPECT_EQ(child->depth, 1);
  Key(K_Left);
  EXPECT_EQ(Focused(), ch);
  // With a submenu present, Left closes the top-level chooser too.
  Key(K_Left);
  EXPECT_EQ(Desktop->keyTarget, sink);
}

TEST_F(ChooserEvents, EmptySubmenuBeepsAndCloses) {
  // No array, a count of 0 and no getter or counter: there is nothing to show once this entry is
  // opened.
  static const TChoose2Container empty{
      {Choose2Header(kChooseContainer), &kFixedSize}, nullptr, 0, nullptr, nullptr, ListText, 0, nullptr};
  static const TChoose2Obj* outer[] = {&empty};
  Fill(1);
  root = TChoose2Container{{Choose2Header(kChooseContainer), nullptr}, outer, 1, nullptr, nullptr, nullptr, 0, nullptr};
  CChoose2* ch = new CChoose2Auto(desktop, &root, nullptr, 0, 0, nullptr, 0);
  Key(K_Enter);
  EXPECT_EQ(warnings, 1);
  // The parent has the keys again and keeps no child, so it can be used as if the submenu had
  // never been opened.
  EXPECT_EQ(Focused(), ch);
  EXPECT_EQ(ch->Child(), nullptr);
}

}  // namespace

namespace {

TEST_F(ChooserEvents, PreviousWindowDyingWhileOpenHandsOnToItsOwn) {
  TTextSink* editor = new TTextSink(desktop, 0, 0, 100, 100);
  // The editor takes the focus from the sink, which makes a chain of previous windows: chooser to
  // editor, editor to sink.
  editor->FocusAndRaise();
  Fill(2);
  root = GeneratedList();
  CChoose2* ch = new CChoose2Auto(desktop, &root, nullptr, 0, 0, nullptr, 0);
  EXPECT_EQ(ch->GetPreviousWindow(), editor);
  // The chooser must not keep a pointer to the deleted window. It takes over the editor's own
  // previous window, so the later choice is typed into the sink.
  delete editor;
  EXPECT_EQ(ch->GetPreviousWindow(), sink);
  Key(K_Enter);
  EXPECT_EQ(sink->typed, L"e0");
  EXPECT_EQ(Desktop->keyTarget, sink);
}

}  // namespace
