// The paste list and the last-commands chooser: which entries it offers, what picking, deleting
// and clearing do, and how the clipboard reaches a window that takes pastes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "calc/core/calc.h"
#include "calc/core/last_commands.h"
#include "tests/support/harness_calc.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/key_codes.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"

namespace {

// Fills the slots from 0 upwards in list order, and nullptr empties its slot: {L"11", nullptr,
// L"33"} sets slots 0 and 2 and empties slot 1. Each text goes in as a fresh heap copy that is not
// freed here, so it is the calculator's from then on. Slots past the end of the list are not
// touched.
void SetSlots(CCalc &calc, std::initializer_list<const wchar_t *> texts) {
  long slot = 0;
  for (const wchar_t *text : texts) {
    calc.AdoptRecentCommand(slot++, text != nullptr ? wcsdup(text) : nullptr);
  }
}

// An empty slot reads as "<null>", which keeps it apart from a slot holding an empty string and
// avoids building a wstring from a null pointer.
std::wstring Slot(const CCalc &calc, long slot) {
  return calc.RecentCommand(slot) != nullptr ? calc.RecentCommand(slot) : L"<null>";
}

// The order of the steps matters: each block builds on the slots and the clipboard that the block
// before it left.
TEST(PasteList, EntriesSkipEmptySlotsAndDeletingMovesLaterOnesUp) {
  CCalc calc;
  SetSlots(calc, {L"a", L"b"});
  EXPECT_EQ(PasteListCount(), 2);
  PasteListDelete(0);
  EXPECT_EQ(PasteListCount(), 1);
  EXPECT_EQ(Slot(calc, 0), L"b");
  EXPECT_EQ(Slot(calc, 1), L"<null>");

  // Slot 1 is null and slot 3 holds an empty string, and neither counts as an entry. Entries 0 and
  // 1 therefore stand for slots 0 and 2, and index 2 is already past the end.
  SetSlots(calc, {L"one", nullptr, L"three", L""});
  EXPECT_EQ(PasteListCount(), 2);
  EXPECT_EQ(PasteListSource(0), 0);
  EXPECT_EQ(PasteListSource(1), 2);
  EXPECT_EQ(PasteListSource(2), PasteNone);
  // Starts as true so that the check below passes only if PasteListText itself cleared it.
  bool owned = true;
  EXPECT_STREQ(PasteListText(1, &owned), L"three");
  EXPECT_FALSE(owned);

  // A clipboard with text comes first; deleting it leaves the recent entries.
  calc.CopyToClipboard(L"clip", false, true);
  // Three entries: the clipboard, "one" and "three". The recent commands move down one index while
  // the clipboard holds text.
  EXPECT_EQ(PasteListCount(), 3);
  EXPECT_EQ(PasteListSource(0), PasteFromClipboard);
  PasteListDelete(0);
  EXPECT_EQ(calc.Clipboard(), nullptr);
  EXPECT_EQ(PasteListCount(), 2);

  // The clipboard was just deleted, so it is filled again to give PasteListClear both kinds of
  // entry to remove.
  calc.CopyToClipboard(L"clip", false, true);
  PasteListClear();
  EXPECT_EQ(PasteListCount(), 0);
  EXPECT_EQ(calc.Clipboard(), nullptr);
  for (long slot = 0; slot < 4; ++slot) EXPECT_EQ(calc.RecentCommand(slot), nullptr);
}

// A window that records what it receives; it takes pastes when asked to.
class CRecorder : public Cwindow {
 public:
  // The kTakesNoText bit is cleared so that typed text reaches TextEvent, where the tests look for
  // it.
  explicit CRecorder(bool takesPastes) : Cwindow(Desktop, 0, 20, 320, 100), takesPastes(takesPastes) {
    flags &= ~kTakesNoText;
  }
  // Returning false declines the paste. The chooser then falls back to sending the entry as text,
  // which arrives in TextEvent; one class can so show both routes.
  bool PasteEvent(TClipboard *clipboard) override {
    if (!takesPastes) return false;
    pastedKind = long(clipboard->kind);
    pasteType = clipboard->pasteType;
    return true;
  }
  bool TextEvent(TTextEvent *event) override {
    // The text is copied, because the tests read it long after the event has ended.
    texts.emplace_back(event->text);
    textFlags = event->flags;
    return true;
  }
  bool takesPastes;
  // -1 means that no paste has arrived, which no check here expects as a received value.
  long pastedKind = -1;
  long pasteType = -1;
  std::vector<std::wstring> texts;
  uint32_t textFlags = 0;
};

// The member order matters: the folder is built before the harness and destroyed after it, so it
// exists for as long as the calculator runs. Work on the calculator's windows goes through
// RunOnCalc.
struct TChooserFixture {
  CCalcFolder folder;
  CCalcHarness harness;
  CRecorder *recorder = nullptr;

  // Warnings and the copied icon wait for a key, which would take the harness's own messages: the
  // no-delay state skips the wait.
  TChooserFixture() {
    harness.RunOnCalc([](CCalc &calc) { calc.calcData.VariousFlagsBitField |= 0x20; });
  }

  // Opens the chooser over a recorder; the entries' count it reports.
  long Open(bool takesPastes) {
    long count = -1;
    // The recorder becomes the target before the chooser opens, so it is where a pick goes and
    // where the keys return. Call Open once per fixture, since a second call would overwrite the
    // pointer that the destructor deletes.
    harness.RunOnCalc([&](CCalc &) {
      recorder = new CRecorder(takesPastes);
      Desktop->SetTarget(recorder, nullptr, nullptr, 0, 0);
      count = LastCmdChoose();
    });
    return count;
  }
  void Keys(std::initializer_list<long> keys) {
    // ASSERT_TRUE leaves only this function when it fails; the calling test carries on with its
    // next line.
    for (long key : keys) ASSERT_TRUE(harness.PostKey(key));
    harness.WaitIdle();
  }
  bool RecorderHasKeys() {
    bool has = false;
    harness.RunOnCalc([&](CCalc &) { has = Desktop->keyTarget == recorder; });
    return has;
  }
  ~TChooserFixture() {
    // Runs in the destructor's body, before the harness member goes, so the window is deleted
    // while the calculator can still run jobs. Without a call to Open the pointer is null and the
    // delete does nothing.
    harness.RunOnCalc([&](CCalc &) { delete recorder; });
  }
};

TEST(LastCommands, EmptyListOpensNothing) {
  TChooserFixture f;
  EXPECT_EQ(f.Open(false), 0);
  EXPECT_TRUE(f.RecorderHasKeys());
}

TEST(LastCommands, PickingTheSecondEntryTypesTheThirdSlot) {
  TChooserFixture f;
  f.harness.RunOnCalc([](CCalc &calc) { SetSlots(calc, {L"11", nullptr, L"33"}); });
  ASSERT_EQ(f.Open(false), 2);
  EXPECT_FALSE(f.RecorderHasKeys());
  // The chooser opens with its first entry selected. Down moves to the second entry, which stands
  // for slot 2 because the empty slot 1 is not listed.
  f.Keys({K_Down, K_Enter});
  EXPECT_TRUE(f.RecorderHasKeys());
  ASSERT_EQ(f.recorder->texts.size(), 1u);
  EXPECT_EQ(f.recorder->texts[0], L"33");
  EXPECT_EQ(f.recorder->textFlags & 0x100u, 0x100u);
}

// Null past the second column ends a row. The row itself is not checked, so a caller may ask for
// rows 0 and 1 only, which fits the 2 given to New. The cells are static literals, hence owned is
// false: nobody may free them.
const wchar_t *Cell(long column, long row, void *, bool &owned) {
  static const wchar_t *const cells[2][2] = {{L"1", L"2"}, {L"3", L"4"}};
  owned = false;
  return column < 2 ? cells[row][column] : nullptr;
}

TEST(LastCommands, ClipboardEntryPastesTheBlockWhereTakenElseItsText) {
  for (bool takesPastes : {true, false}) {
    TChooserFixture f;
    f.harness.RunOnCalc([](CCalc &calc) {
      calc.CopyToClipboard(TClipboard2DItems::New(2, L'[', L']', Cell, nullptr, false), true, true);
      SetSlots(calc, {L"9"});
    });
    // Two entries, the block and "9". The clipboard is listed first, so Enter alone picks it.
    ASSERT_EQ(f.Open(takesPastes), 2);
    f.Keys({K_Enter});
    EXPECT_TRUE(f.RecorderHasKeys());
    if (takesPastes) {
      EXPECT_EQ(f.recorder->pastedKind, long(kClipboard2D));
      EXPECT_TRUE(f.recorder->texts.empty());
    } else {
      ASSERT_EQ(f.recorder->texts.size(), 1u);
      EXPECT_EQ(f.recorder->texts[0], L"[ [ 1, 2 ], [ 3, 4 ] ]");
    }
  }
}

TEST(LastCommands, SpreadsheetCellsOfferTheirPasteModesFirst) {
  TChooserFixture f;
  f.harness.RunOnCalc([](CCalc &calc) {
    // The reference text "A" padded to two characters, then a shape of one cell and no entries.
    auto *cells = static_cast<TClipboard *>(calloc(1, 32));
    cells->kind = kClipboardSpreadsheet;
    cells->size = 32;
    reinterpret_cast<uint32_t *>(cells)[3] = 'A';
    const uint16_t shape[6] = {1, 1, 1, 1, 0, 0};
    memcpy(reinterpret_cast<unsigned char *>(cells) + 20, shape, sizeof shape);
    calc.CopyToClipboard(cells, true, true);
  });
  ASSERT_EQ(f.Open(true), 1);
  f.Keys({K_Enter});  // opens the modes
  EXPECT_FALSE(f.RecorderHasKeys());
  f.Keys({K_Down, K_Enter});  // the second mode
  EXPECT_TRUE(f.RecorderHasKeys());
  EXPECT_EQ(f.recorder->pastedKind, long(kClipboardSpreadsheet));
  // Modes count from 0, so one step down gives type 1.
  EXPECT_EQ(f.recorder->pasteType, 1);
}

TEST(LastCommands, DeletingTheOnlyEntryClosesTheList) {
  TChooserFixture f;
  f.harness.RunOnCalc([](CCalc &calc) { SetSlots(calc, {L"7"}); });
  ASSERT_EQ(f.Open(false), 1);
  f.Keys({K_Bksp});  // asks first
  bool asked = false;
  f.harness.RunOnCalc([&](CCalc &calc) {
    // The keys are held by a window that is neither a chooser nor the recorder, which shows that a
    // question is in front. The slot must still be full at this point.
    asked = dynamic_cast<CChoose2 *>(Desktop->keyTarget) == nullptr && Desktop->keyTarget != f.recorder;
    EXPECT_EQ(Slot(calc, 0), L"7");
  });
  EXPECT_TRUE(asked);
  f.Keys({K_Enter});
  EXPECT_TRUE(f.RecorderHasKeys());
  f.harness.RunOnCalc([](CCalc &calc) { EXPECT_EQ(calc.RecentCommand(0), nullptr); });
  EXPECT_TRUE(f.recorder->texts.empty());
}

TEST(LastCommands, DeletingOneOfTwoKeepsTheListOpenAndCancelKeepsBoth) {
  TChooserFixture f;
  f.harness.RunOnCalc([](CCalc &calc) { SetSlots(calc, {L"1", L"2"}); });
  ASSERT_EQ(f.Open(false), 2);
  // Backspace opens the question and Esc closes it, leaving the list open for the next pair of
  // keys.
  f.Keys({K_Bksp, K_Esc});
  f.harness.RunOnCalc([](CCalc &calc) { EXPECT_EQ(PasteListCount(), 2); });
  f.Keys({K_Bksp, K_Enter});
  long count = -1;
  f.harness.RunOnCalc([&](CCalc &calc) {
    // The cast fails unless the chooser has the keys again. Its own row count is read too, since
    // the list behind it could shrink while the window still showed two rows.
    auto *chooser = dynamic_cast<CChoose2 *>(Desktop->keyTarget);
    ASSERT_NE(chooser, nullptr);
    count = chooser->GetNbObjs();
    EXPECT_EQ(Slot(calc, 0), L"2");
  });
  EXPECT_EQ(count, 1);
  f.Keys({K_Enter});
  ASSERT_EQ(f.recorder->texts.size(), 1u);
  EXPECT_EQ(f.recorder->texts[0], L"2");
}

// Built without the fixture, because the chooser has to open over the calculator's own command
// line rather than a recorder.
TEST(LastCommands, ShiftedMenuAtHomeRecallsTheLastEntry) {
  CCalcFolder folder;
  CCalcHarness harness;
  for (long key : {43L, 50L, 44L, 30L, long(KS_Menu)}) ASSERT_TRUE(harness.PostKey(key));
  harness.WaitIdle();
  bool chooserOpen = false;
  harness.RunOnCalc([&](CCalc &) { chooserOpen = dynamic_cast<CChoose2 *>(Desktop->keyTarget) != nullptr; });
  ASSERT_TRUE(chooserOpen);
  ASSERT_TRUE(harness.PostKey(K_Enter));
  harness.WaitIdle();
  // The command's text comes back, not its result.
  EXPECT_EQ(harness.KeyTargetText(), L"2+3");
}

}  // namespace
