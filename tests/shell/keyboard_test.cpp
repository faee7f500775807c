#include <gtest/gtest.h>

#include <QClipboard>
#include <QKeyEvent>
#include <QTest>

#include "shell/emulator.h"
#include "shell/firmware_calls.h"
#include "shell/firmware_input.h"
#include "shell/main_window.h"
#include "tests/shell/shell_test_util.h"

namespace {

class Keyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    widget = std::make_unique<QtEmulatorWidget>();
    widget->setSkin(std::make_unique<QtSkin>(
        QByteArray("<skin><matrix width='320' height='240'/><key code='12'><main code='Down'/></key>"
                   "<key code='30'><main code='Enter'/></key><key code='50'><main code='Shift++'/></key><key "
                   "code='41'><main codeHex='01000021'/></key></skin>")));
  }
  void Send(QEvent::Type type, int key, const QString& text = QString(), bool repeat = false) {
    QKeyEvent event(type, key, Qt::NoModifier, text, repeat);
    QApplication::sendEvent(widget.get(), &event);
  }

  PostedMessages posted;
  std::unique_ptr<QtEmulatorWidget> widget;
};

TEST_F(Keyboard, AMappedKeyPostsPerPressAndHoldsItsBitToTheRelease) {
  Send(QEvent::KeyPress, Qt::Key_Down);
  Send(QEvent::KeyPress, Qt::Key_Down, QString(), true);
  EXPECT_EQ(posted.Keys(), (std::vector<long>{K_Down, K_Down}));
  EXPECT_TRUE(ShellKeyBit(K_Down));
  EXPECT_EQ(widget->Skin()->pressedKeys, QList<int>{K_Down});
  Send(QEvent::KeyRelease, Qt::Key_Down);
  EXPECT_FALSE(ShellKeyBit(K_Down));
  EXPECT_TRUE(widget->Skin()->pressedKeys.isEmpty());
  EXPECT_TRUE(posted.Take().empty());
}

TEST_F(Keyboard, TheReleaseOfAShiftedCharacterReleasesTheKeyItsPressPressed) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Plus, Qt::ShiftModifier, 21, 0, 0, "+");
  QApplication::sendEvent(widget.get(), &press);
  EXPECT_EQ(posted.Keys(), std::vector<long>{K_Plus});
  EXPECT_TRUE(ShellKeyBit(K_Plus));
  // Shift let go first: the release names the unshifted character of the same physical key.
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Equal, Qt::NoModifier, 21, 0, 0, "=");
  QApplication::sendEvent(widget.get(), &release);
  EXPECT_FALSE(ShellKeyBit(K_Plus));
  EXPECT_TRUE(widget->Skin()->pressedKeys.isEmpty());
}

TEST_F(Keyboard, UnmappedKeysPostTheirTextButNoControlCharacters) {
  Send(QEvent::KeyPress, Qt::Key_Q, "q");
  Send(QEvent::KeyPress, Qt::Key_Escape, "\x1b");
  Send(QEvent::KeyPress, Qt::Key_Tab, "\t");
  Send(QEvent::KeyPress, Qt::Key_Return, "\r");
  const std::vector<TPosted> messages = posted.Take();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].type, msgText);
  EXPECT_EQ(messages[0].text, L"q");
  EXPECT_EQ(messages[0].flags, 0u);
  EXPECT_EQ(messages[1].text, L"\r");
}

// A shortcut held with Control types nothing, even when the event carries the plain letter (as
// synthetic events of Control+Q, repeated while the window quits, do).
TEST_F(Keyboard, ALetterWithControlHeldTypesNothing) {
  for (bool repeat : {false, true, true}) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier, QStringLiteral("q"), repeat);
    QApplication::sendEvent(widget.get(), &press);
  }
  EXPECT_TRUE(posted.Take().empty());
  Send(QEvent::KeyPress, Qt::Key_Q, "q");
  EXPECT_EQ(posted.Take().size(), 1u) << "without Control the letter types";
}

TEST_F(Keyboard, PastedTextTapsItsKeyAndCarriesThePasteFlag) {
  widget->PostText("1,2", K_Enter, true);
  const std::vector<TPosted> messages = posted.Take();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].key, K_Enter);
  EXPECT_EQ(messages[1].text, L"1,2");
  EXPECT_EQ(messages[1].flags, kPastedTextFlag);
  EXPECT_FALSE(ShellKeyBit(K_Enter));
}

// The PC Control key stands for the calculator's Shift: alone it taps Shift at its release.
TEST_F(Keyboard, ControlAloneTapsShiftAtItsRelease) {
  Send(QEvent::KeyPress, Qt::Key_Control);
  QTest::qWait(20);
  EXPECT_TRUE(posted.Keys().empty()) << "nothing before the release";
  Send(QEvent::KeyRelease, Qt::Key_Control);
  EXPECT_EQ(posted.Keys(), std::vector<long>{kShiftKey});
  EXPECT_FALSE(ShellKeyBit(kShiftKey));
  EXPECT_TRUE(widget->Skin()->pressedKeys.isEmpty());
}

// Control with another key is a modifier (AltGr sends Control and Alt): no Shift reaches the
// calculator and no key stays down.
TEST_F(Keyboard, ControlWithAnotherKeyPressesNoShift) {
  for (const int other : {int(Qt::Key_Alt), int(Qt::Key_Down), int(Qt::Key_A)}) {
    QKeyEvent control(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    QApplication::sendEvent(widget.get(), &control);
    QKeyEvent press(QEvent::KeyPress, other, Qt::ControlModifier, QStringLiteral("\x01"));
    QApplication::sendEvent(widget.get(), &press);
    QTest::qWait(20);
    QKeyEvent release(QEvent::KeyRelease, other, Qt::ControlModifier);
    QApplication::sendEvent(widget.get(), &release);
    QKeyEvent controlUp(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
    QApplication::sendEvent(widget.get(), &controlUp);
    EXPECT_TRUE(posted.Keys().empty()) << other;
    EXPECT_EQ(ShellKeyMask(), 0u) << other;
    EXPECT_TRUE(widget->Skin()->pressedKeys.isEmpty()) << other;
  }
}

// A key held while the keyboard focus leaves is let go then: its release goes to another window.
TEST_F(Keyboard, KeysHeldWhenTheFocusLeavesAreLetGo) {
  Send(QEvent::KeyPress, Qt::Key_Down);
  ASSERT_TRUE(ShellKeyBit(K_Down));
  QFocusEvent out(QEvent::FocusOut, Qt::PopupFocusReason);
  QApplication::sendEvent(widget.get(), &out);
  EXPECT_EQ(ShellKeyMask(), 0u);
  EXPECT_TRUE(widget->Skin()->pressedKeys.isEmpty());
  // Control down alone, then the focus goes: no Shift at all, nor at a late release.
  Send(QEvent::KeyPress, Qt::Key_Control);
  QApplication::sendEvent(widget.get(), &out);
  Send(QEvent::KeyRelease, Qt::Key_Control);
  EXPECT_EQ(posted.Keys(), std::vector<long>{K_Down});
  EXPECT_EQ(ShellKeyMask(), 0u);
}

// The window's Copy and Paste shortcuts (Control+C, Control+V) take Control as their modifier:
// the calculator gets the pasted text and no Shift, and no key stays down.
TEST_F(Keyboard, TheWindowsCopyAndPasteShortcutsLeaveNoShift) {
  QApplication::clipboard()->setText(QStringLiteral("2+3"));
  TShellSettings settings;
  ZQKeldaApp window(settings);
  window.Emulator()->setSkin(std::make_unique<QtSkin>(
      QByteArray("<skin><matrix width='320' height='240'/><key code='41'><main codeHex='01000021'/></key></skin>")));
  window.show();
  QApplication::setActiveWindow(&window);
  window.Emulator()->setFocus();
  for (const int key : {int(Qt::Key_C), int(Qt::Key_V)}) {
    QTest::keyClick(window.Emulator(), Qt::Key(key), Qt::ControlModifier);
    QTest::qWait(20);
  }
  const std::vector<TPosted> messages = posted.Take();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].type, msgText);
  EXPECT_EQ(messages[0].text, L"2+3");
  EXPECT_EQ(ShellKeyMask(), 0u);
  EXPECT_TRUE(window.Emulator()->Skin()->pressedKeys.isEmpty());
}

TEST_F(Keyboard, ResetAnsweredNoKeepsTheMaskYesPostsTheResetKeyAndClearsIt) {
  TShellSettings settings;
  ZQKeldaApp window(settings);
  ShellSetKeyBit(K_Down);
  window.ResetCalculator(false);
  EXPECT_TRUE(ShellKeyBit(K_Down));
  EXPECT_TRUE(posted.Take().empty());
  window.ResetCalculator(true);
  EXPECT_EQ(posted.Keys(), std::vector<long>{kResetKeyCode});
  EXPECT_EQ(ShellKeyMask(), 0u);
}

}  // namespace

namespace {

// While a starting firmware is awaited, typing is held in order up to its bound, and what comes
// beyond is refused rather than kept without end; a firmware that stops first leaves nothing held.
TEST_F(Keyboard, KeysHeldForAStartingFirmwareAreBoundedAndDroppedWhenItStops) {
  ShellHoldInputUntilFirmwareRuns();
  for (size_t i = 0; i < kMostHeldInputs; ++i) EXPECT_TRUE(ShellPostKey(K_Down)) << i;
  EXPECT_FALSE(ShellPostText(QStringLiteral("7"), false));
  EXPECT_TRUE(posted.Take().empty());
  ShellDropFirmwareJobs();
  ShellDropHeldInput();
  EXPECT_TRUE(ShellPostKey(K_Down));
  EXPECT_EQ(posted.Keys(), (std::vector<long>{K_Down}));
}

}  // namespace
