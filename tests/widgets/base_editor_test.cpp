// The integer base editor through the headless firmware: the number lines of a value, digits typed
// on the lines that take them, shifts, negation and the signedness within the word, word sizes
// that never reach 0, and what OK and cancel do to the slot and the callback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/core/object.h"
#include "tests/support/harness.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "widgets/base/base_editor.h"

namespace {

using BaseMenu::CBase;
using BaseMenu::CurrentBase;
using BaseMenu::DoBase;

// What the last callback delivered, with a count of the calls. It is global because Record is a
// plain function, and SetUp clears it so that no test sees another's calls.
struct TDone {
  long calls = 0;
  long user = 0;
  TZQObj *result = nullptr;
  Cwindow *window = nullptr;
};
TDone Done;

void Record(Cwindow *window, long user, TZQObj *result) {
  ++Done.calls;
  Done.user = user;
  Done.window = window;
  Done.result = result;
}

class BaseEditor : public ::testing::Test {
 protected:
  void SetUp() override { Done = {}; }
  // The editor goes first because it was opened on the address of slot, and deleting a null editor
  // does nothing. The work runs through the harness like the other uses of firmware objects here.
  void TearDown() override {
    harness.RunOnFirmware([&] {
      delete CurrentBase();
      TZQObj::Release(slot);
      slot = nullptr;
    });
  }
  // Opens the editor on a new integer of that value, word size and base.
  void Open(long long value, long bits, long base) {
    harness.RunOnFirmware([&] {
      slot = TZQObj::NewInt(value, bits, base);
      // Takes the reference that slot stands for, which the Release in TearDown gives back.
      slot->IncRef();
      // The editor gets the address of slot, so that OK can store a result there. The 7 is the
      // user value that the callback must hand back.
      ASSERT_TRUE(DoBase(&slot, Record, 7, true));
    });
  }
  void Keys(std::initializer_list<long> keys) {
    for (long key : keys) ASSERT_TRUE(harness.PostKey(key));
    // Keys are only queued by PostKey; waiting here makes sure they have been handled before a
    // test reads the result.
    harness.WaitIdle();
  }
  std::wstring Line(long n) {
    std::wstring text;
    // A closed editor gives a marker text, so a comparison fails with a readable message instead
    // of going through a null pointer.
    harness.RunOnFirmware([&] { text = CurrentBase() != nullptr ? CurrentBase()->Line(n) : L"<closed>"; });
    return text;
  }
  // The working value and size byte.
  std::pair<uint64_t, int> Work() {
    // Stays at 0 and 0 when no editor is open, which no case can mistake for a result, as the word
    // size never reaches 0.
    std::pair<uint64_t, int> w{};
    harness.RunOnFirmware([&] {
      if (CurrentBase() != nullptr) w = {CurrentBase()->Value(), CurrentBase()->Bits()};
    });
    return w;
  }

  CFirmwareHarness harness;
  TZQObj *slot = nullptr;
};

// One value is followed through a chain of steps. 0xFF negated is FFFF FFFF FFFF FF01, and its
// complement is FE. Pairs that cancel, such as two negations or Plus then Minus, sit between the
// checks to show that they leave the value alone.
TEST_F(BaseEditor, LinesShowTheWordInEachBase) {
  Open(0xFF, 64, 4);
  EXPECT_EQ(Line(BaseMenu::LineHex), L"FF");
  EXPECT_EQ(Line(BaseMenu::LineDecimal), L"255");
  const std::wstring low = Line(BaseMenu::LineBinaryLow);
  // Guards the substr below: with fewer than 8 characters the unsigned subtraction would wrap.
  ASSERT_GE(low.size(), 8u);
  EXPECT_EQ(low.substr(low.size() - 8), L"11111111");
  EXPECT_EQ(Line(BaseMenu::LineBinaryHigh), L"00000000 00000000 00000000 00000000");
  Keys({K_Neg});
  EXPECT_EQ(Line(BaseMenu::LineHex), L"FFFF FFFF FFFF FF01");
  harness.RunOnFirmware([] { CurrentBase()->Not(); });
  EXPECT_EQ(Line(BaseMenu::LineHex), L"FE");
  harness.RunOnFirmware([] { CurrentBase()->Not(); });
  Keys({K_Neg, K_Neg});
  harness.RunOnFirmware([] { CurrentBase()->Not(); });
  EXPECT_EQ(Line(BaseMenu::LineDecimal), L"254");
  Keys({K_Neg, K_Plus, K_Minus});
  harness.RunOnFirmware([] { CurrentBase()->Not(); });  // -254 complemented: 253
  EXPECT_EQ(Line(BaseMenu::LineDecimal), L"253");
  Keys({K_Neg, K_Neg});
  harness.RunOnFirmware([] { CurrentBase()->Reset(); });
  // Shifting the restored FF left by one bit gives 1FE; the edited 253 would have given 1FA.
  Keys({K_Left});
  EXPECT_EQ(Line(BaseMenu::LineHex), L"1FE") << "Reset took the slot's value again";
}

// All 64 bits set must read as the unsigned 2^64 - 1, with decimal digits grouped in sixes from
// the right and binary ones in eights.
TEST_F(BaseEditor, AllBitsOfASixtyFourBitWord) {
  Open(-1, 64, 3);
  EXPECT_EQ(Line(BaseMenu::LineDecimal), L"18 446744 073709 551615");
  EXPECT_EQ(Line(BaseMenu::LineBinaryHigh), L"11111111 11111111 11111111 11111111");
}

TEST_F(BaseEditor, DigitsGoOnlyOnTheLinesThatTakeThem) {
  Open(0xFF, 64, 4);
  // The first digit of FF is typed over, which gives 7F, or 127 on the decimal line.
  Keys({K_7});
  EXPECT_EQ(Work().first, 0x7Fu) << "7 starts edit mode on the hexadecimal line";
  Keys({K_Down, K_Vars});
  EXPECT_EQ(Work().first, 0x7Fu) << "A on the decimal line";
  Keys({K_Down, K_2});
  EXPECT_EQ(Work().first, 0x7Fu) << "2 on a binary line";
  Keys({K_Up});
  ASSERT_TRUE(harness.PostText(L"2"));
  harness.WaitIdle();
  EXPECT_EQ(Work().first, 127u) << "the decimal line's second digit typed over by itself";
  // Now the cursor is moved past the last digit, where a 0 extends 127 to 1270 instead of
  // replacing something. Backspace then removes it again.
  Keys({K_Right, K_Right, K_Right, K_0});
  EXPECT_EQ(Work().first, 1270u) << "a digit at the end is appended";
  Keys({K_Bksp});
  EXPECT_EQ(Work().first, 127u);
}

TEST_F(BaseEditor, ShiftsNegationAndSignednessStayInTheWord) {
  // A negative size byte means a signed word of that many bits. Here value2 and bits2 are the
  // expected working value and size after the one key.
  struct TCase {
    long long value;
    long bits;
    long key;
    uint64_t value2;
    int bits2;
  };
  // Sizes stop at the ends of their range: going up from 60 bits ends at 64, from -60 at -63, and
  // going down ends at 1 or -1. For -4 in a signed word, a right shift gives -2, kept
  // sign-extended to 64 bits.
  const TCase cases[] = {
      {1, 8, KS_Left, 0, 8},                  // shifted 8 bits out of an 8-bit word
      {1, 16, K_Neg, 65535, 16},              // -1 in 16 unsigned bits
      {0x80, 8, KA_Left, 0, 8},               // 4 bits left
      {0x80, 8, K_Right, 0x40, 8},            // logical
      {-4, -15, K_Right, ~uint64_t(1), -15},  // arithmetic on a signed word
      {5, 64, KSA_Right, 0, 64},
      {1, 1, K_Down, 1, 1},    // no word size 0
      {1, 4, KS_Down, 1, 1},   // 8 less than 4 bits: one bit
      {1, -1, K_Down, 1, -1},  // signed, shortest
      {1, -2, KA_Down, 1, -1},
      {1, 60, KSA_Up, 1, 64},
      {1, -60, KSA_Up, 1, -63},
      {1, 8, KS_Up, 1, 16},
  };
  for (const TCase &c : cases) {
    Open(c.value, c.bits, 3);
    Keys({c.key});
    EXPECT_EQ(Work(), (std::pair<uint64_t, int>{c.value2, c.bits2})) << c.value << " " << c.bits << " key " << c.key;
    // Open overwrites slot, so each round closes its editor and releases the object first. The
    // null left behind is what TearDown finds after the last round.
    harness.RunOnFirmware([&] {
      delete CurrentBase();
      TZQObj::Release(slot);
      slot = nullptr;
    });
  }
}

// A signed word has at most 63 bits, so 64 toggles to -63, and toggling back gives 63, not 64. The
// complement of 1 then stays within 63 bits: 2^63 - 1 - 1, which is 2^63 - 2.
TEST_F(BaseEditor, SignedToggleAndNotUseTheWord) {
  Open(1, 64, 3);
  harness.RunOnFirmware([] { CurrentBase()->ToggleSigned(); });
  EXPECT_EQ(Work().second, -63);
  harness.RunOnFirmware([] { CurrentBase()->ToggleSigned(); });
  EXPECT_EQ(Work().second, 63);
  harness.RunOnFirmware([] { CurrentBase()->Not(); });
  EXPECT_EQ(Work().first, (uint64_t(1) << 63) - 2);
  Keys({K_Plus});
  int base = -1;
  harness.RunOnFirmware([&] { base = CurrentBase()->BaseCode(); });
  EXPECT_EQ(base, 4);
  Keys({K_Plus});
  harness.RunOnFirmware([&] { base = CurrentBase()->BaseCode(); });
  EXPECT_EQ(base, 0) << "the base codes wrap";
}

// The editor works on its own copy of the value. After Neg and Esc the slot holds the same object
// with 5 and no callback has run; after Neg and Enter it holds 65536 - 5 = 65531, and the callback
// gets that same object.
TEST_F(BaseEditor, CancelLeavesTheSlotAndOkStoresAndCallsBack) {
  Open(5, 16, 3);
  TZQObj *before = nullptr;
  harness.RunOnFirmware([&] { before = slot; });
  Keys({K_Neg, K_Esc});
  EXPECT_EQ(Done.calls, 0);
  harness.RunOnFirmware([&] {
    EXPECT_EQ(CurrentBase(), nullptr);
    EXPECT_EQ(slot, before);
    EXPECT_EQ(slot->Int()->word, 5u);
  });
  harness.RunOnFirmware([&] { ASSERT_TRUE(DoBase(&slot, Record, 7, true)); });
  Keys({K_Neg, K_Enter});
  EXPECT_EQ(Done.calls, 1);
  EXPECT_EQ(Done.user, 7);
  harness.RunOnFirmware([&] {
    EXPECT_EQ(CurrentBase(), nullptr);
    EXPECT_EQ(Done.result, slot);
    EXPECT_EQ(slot->Int()->word, 65531u);
  });
}

// This form has no slot, so the callback is the only way to the result. Typing a on the new zero
// makes 10.
TEST_F(BaseEditor, TheSecondFormEditsANewZeroAndHandsItToTheCallback) {
  std::wstring printed;
  harness.RunOnFirmware([&] {
    ASSERT_TRUE(DoBase(
        [](Cwindow *, long, TZQObj *result) {
          ++Done.calls;
          wchar_t *text = result != nullptr ? result->print() : nullptr;
          // Set only if the result could also be printed, so the check for 10 at the end covers
          // printing too.
          if (text != nullptr) Done.user = long(result->Int()->word);
          std::free(text);
        },
        0, true));
    EXPECT_EQ(CurrentBase()->Value(), 0u);
  });
  ASSERT_TRUE(harness.PostText(L"a"));
  harness.WaitIdle();
  Keys({K_Enter});
  EXPECT_EQ(Done.calls, 1);
  EXPECT_EQ(Done.user, 10);
}

// A string is refused with false and no editor is opened. The test keeps its own reference to it
// and drops that itself, since slot is not used here.
TEST_F(BaseEditor, OnlyIntegersOpenIt) {
  harness.RunOnFirmware([&] {
    TZQObj *text = TZQObj::NewString(L"x", 1, false);
    text->IncRef();
    EXPECT_FALSE(DoBase(&text, Record, 0, true));
    EXPECT_EQ(CurrentBase(), nullptr);
    TZQObj::Release(text);
  });
}

}  // namespace
