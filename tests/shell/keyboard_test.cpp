#include <gtest/gtest.h>

#include <QKeyEvent>

#include "shell/emulator.h"
#include "shell/firmware_input.h"
#include "shell/main_window.h"
#include "tests/shell/shell_test_util.h"

namespace {

class Keyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    widget = std::make_unique<QtEmulatorWidget>();
    widget->setSkin(std::make_unique<QtSkin>(QByteArray(
        "<skin><matrix width='320' height='240'/><key code='12'><main code='Down'/></key>"
        "<key code='30'><main code='Enter'/></key><key code='50'><main code='Shift++'/></key><key code='41'><main code='Ctrl'/></key></skin>")));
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

TEST_F(Keyboard, PastedTextTapsItsKeyAndCarriesThePasteFlag) {
  widget->PostText("1,2", K_Enter, true);
  const std::vector<TPosted> messages = posted.Take();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].key, K_Enter);
  EXPECT_EQ(messages[1].text, L"1,2");
  EXPECT_EQ(messages[1].flags, kPastedTextFlag);
  EXPECT_FALSE(ShellKeyBit(K_Enter));
}

TEST_F(Keyboard, TheControlModifierIsClearedByTheReleaseItServes) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::ControlModifier);
  QApplication::sendEvent(widget.get(), &press);
  EXPECT_TRUE(AddedControlModifier);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::ControlModifier);
  QApplication::sendEvent(widget.get(), &release);
  EXPECT_FALSE(AddedControlModifier);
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
