// The message box on a running desktop: its text and size, its answers to keys, and the order of
// closing and calling back.
#include <gtest/gtest.h>

#include "calc/core/calc.h"
#include "tests/support/harness.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text_advance.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"

namespace {

// What the completion callback saw.
struct TAnswer {
  // Counts the calls since the last reset, so that a missing or a repeated callback shows up; the
  // other fields describe the latest call alone.
  int calls = 0;
  bool ok = false;
  Cwindow *previous = nullptr;
  bool previousHadKeys = false;
};
// Global because the box takes a plain function as its callback, which cannot reach the fixture.
TAnswer Answer;

// Compares the key target at the moment of the call, which tells whether the box had already
// handed the keys back. Checking after the callback could not show that order.
void Record(Cwindow *previous, bool ok, void *) {
  ++Answer.calls;
  Answer.ok = ok;
  Answer.previous = previous;
  Answer.previousHadKeys = Desktop->keyTarget == previous;
}

class MessageBox : public ::testing::Test {
 protected:
  void SetUp() override {
    // Answer outlives each test's fixture, so it is cleared here; tests that open several boxes in
    // a loop clear it again themselves.
    Answer = TAnswer{};
    firmware.RunOnFirmware([this] {
      // A window that fills the 320 by 240 screen and holds the keys, so the box has a known
      // window to return them to.
      below = new Cwindow(Desktop, 0, 0, 320, 240);
      below->FocusAndRaise();
    });
  }
  // Some tests end with a box still open. It is found as the key target and deleted before below,
  // the window it took the keys from.
  void TearDown() override {
    firmware.RunOnFirmware([this] {
      if (auto *box = dynamic_cast<CMessageBox *>(Desktop->keyTarget)) delete box;
      delete below;
    });
  }
  // Creates the box on the firmware thread with Record as its callback. Tests read through the
  // returned pointer only before they post the key that closes the box.
  CMessageBox *Open(const wchar_t *first, const wchar_t *second, bool question, long total = 0, long value = 0) {
    CMessageBox *box = nullptr;
    firmware.RunOnFirmware(
        [&] { box = new CMessageBox(Desktop, first, second, nullptr, Record, question, true, total, value, nullptr); });
    return box;
  }

  CFirmwareHarness firmware;
  Cwindow *below = nullptr;
};

TEST_F(MessageBox, TextsAreJoinedWithABlank) {
  Open(L"A", L"B", false);
  EXPECT_EQ(firmware.KeyTargetText(), L"A B");
  firmware.PostKey(K_Enter);
  firmware.WaitIdle();
  // With no first text the second stands alone, without a leading blank.
  Open(nullptr, L"B", false);
  EXPECT_EQ(firmware.KeyTargetText(), L"B");
}

TEST_F(MessageBox, PlainBoxClosesAsOkOnAnyKey) {
  // Even Esc and On count as OK here, whereas a question takes them as a refusal.
  for (long key : {long(K_Esc), long(K_On), long(K_5)}) {
    Answer = TAnswer{};
    Open(L"Note", nullptr, false);
    firmware.PostKey(key);
    firmware.WaitIdle();
    EXPECT_EQ(Answer.calls, 1) << key;
    EXPECT_TRUE(Answer.ok) << key;
  }
}

TEST_F(MessageBox, QuestionAnswers) {
  const struct {
    long key;
    bool ok;
  } cases[] = {{K_Esc, false}, {K_On, false}, {K_Enter, true}};
  for (const auto &c : cases) {
    Answer = TAnswer{};
    Open(L"Sure?", nullptr, true);
    firmware.PostKey(c.key);
    firmware.WaitIdle();
    EXPECT_EQ(Answer.calls, 1) << c.key;
    EXPECT_EQ(Answer.ok, c.ok) << c.key;
  }
  // Another key neither closes nor answers (its warning is skipped in the no-delay state, whose
  // wait would take the harness's own messages).
  CCalc *calc = nullptr;
  // The flag is set on a calculator made just for this step, which is deleted at the end of the
  // test.
  firmware.RunOnFirmware([&] {
    calc = new CCalc;
    calc->calcData.VariousFlagsBitField |= 0x20;
  });
  Answer = TAnswer{};
  Open(L"Sure?", nullptr, true);
  firmware.PostKey(K_5);
  firmware.WaitIdle();
  // No call, and the question still holding the keys, together show that the box stayed open.
  EXPECT_EQ(Answer.calls, 0);
  EXPECT_EQ(firmware.KeyTargetText(), L"Sure?");
  firmware.RunOnFirmware([&] { delete calc; });
}

TEST_F(MessageBox, CallbackRunsAfterTheKeysWentBack) {
  Open(L"Done", nullptr, false);
  firmware.PostKey(K_Enter);
  firmware.WaitIdle();
  EXPECT_EQ(Answer.previous, below);
  EXPECT_TRUE(Answer.previousHadKeys);
}

TEST_F(MessageBox, SizeWithoutIconIsTheTextAndItsMargins) {
  // A newline at the very end must not add a line, so both texts have to give the same box.
  for (const wchar_t *text : {L"Hello", L"Hello\n"}) {
    CMessageBox *box = Open(text, nullptr, false);
    long width = 0, height = 0, x = 0, y = 0;
    firmware.RunOnFirmware([&] {
      width = box->width;
      height = box->height;
      x = box->x;
      y = box->y;
    });
    // The expected width is the sum of the letters' advances in font 3 plus 10, and the height is
    // one line plus 7. For letters 40 wide the box is 50 wide and, being centred, starts at x =
    // (320 - 50) / 2 = 135.
    long w = 0;
    for (const wchar_t *c = L"Hello"; *c; ++c) w += TextCharAdvance(*c, 3, 0, 0, 0);
    const long F = FontGetHeight(3);
    EXPECT_EQ(width, w + 10);
    EXPECT_EQ(height, F + 7);
    EXPECT_EQ(x, (320 - width) / 2);
    EXPECT_EQ(y, (240 - height) / 2);
    firmware.PostKey(K_Enter);
    firmware.WaitIdle();
  }
}

// The newline that ends a line of the text belongs to the line but is not drawn: after a short
// line's last letter the box shows nothing up to its right edge.
TEST_F(MessageBox, TheNewlineAtTheEndOfALineIsNotDrawn) {
  // The long first line sets the box's width, which leaves empty room to the right of the short
  // second line for the scan.
  CMessageBox *box = Open(L"Division by zero\nab\nER", nullptr, false);
  long lineCount = 0, drawnAfter = 0, checked = 0;
  firmware.RunOnFirmware([&] {
    box->Draw();
    lineCount = box->lineCount;
    const long F = FontGetHeight(3);
    long x0 = 4;
    for (const wchar_t *c = L"ab"; *c; ++c) x0 += TextCharAdvance(*c, 3, 0, 0, 0);
    // The first term centres the lines in the height left by the margins. For a height of 3 * F +
    // 7 it is 0, so the second line starts at F + 3.
    const long top = (box->height - 7 - box->lineCount * F) / 2 + 3 + F;  // the second line
    // The reference pixel lies in the column just right of the scanned area, halfway down the same
    // line.
    const unsigned background = box->GetPixel(box->width - 6, top + F / 2);
    for (long y = top; y < top + F; ++y)
      for (long x = x0 + 1; x < box->width - 6; ++x, ++checked)
        if (box->GetPixel(x, y) != background) ++drawnAfter;
  });
  EXPECT_EQ(lineCount, 3);
  // Guards against an empty scan, which would make the count of drawn pixels 0 without testing
  // anything.
  EXPECT_GT(checked, 0);
  EXPECT_EQ(drawnAfter, 0) << "pixels drawn right of the second line's text";
}

TEST_F(MessageBox, FullProgressBarLeavesOnePixelOfTrack) {
  // Total and value are both 10, so the bar is at its full length.
  CMessageBox *box = Open(L"Receiving", nullptr, false, 10, 10);
  unsigned filled = 0, last = 0, before = 0;
  firmware.RunOnFirmware([&] {
    box->Draw();
    const long Y = box->layoutCursor;
    filled = box->GetPixel(5, Y + 1);
    // With a box 100 wide, column 91 must still be filled and column 92 must already show the
    // track. Column 5 gives the filled colour to compare with.
    last = box->GetPixel(box->width - 8, Y + 1);
    before = box->GetPixel(box->width - 9, Y + 1);
  });
  EXPECT_NE(last, filled);
  EXPECT_EQ(before, filled);
}

}  // namespace
