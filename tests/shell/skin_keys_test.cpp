/*
 * Follows input from a PC key or a mouse click through a skin to a calculator key code, and on to
 * the key bits and the posted messages. The skins are short XML texts holding just the keys a test
 * needs. A code tells the key and its plane, main, shift or alpha, while the key bits know only
 * the physical key. The tests that press keys hold a PostedMessages, which clears the mask before
 * and after.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "runtime/calc_services.h"
#include "shell/firmware_input.h"
#include "tests/shell/shell_test_util.h"

namespace {

class SkinKeys : public ::testing::Test {
 protected:
  // Gives the code the skin finds for one key press, or -1 when no sequence matches.
  static int Code(QtSkin& skin, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    return skin.findKeyCode(&event).code;
  }
};

TEST_F(SkinKeys, EarlierKeysWinAndMainBeatsShiftBeatsAlpha) {
  QtSkin skin = SkinOf(
      "<skin><key code='5'><shift code='F1'/><alpha code='F2'/></key>"
      "<key code='10'><main code='F1'/><main code='F2'/><alpha code='F3'/></key>"
      "<key code='12'><main code='Down'/></key></skin>");
  // F1 is a shift sequence of key 5 and a main one of key 10: the earlier key wins although the
  // later one has it in main. F2 goes the same way, and F3 is found only at key 10.
  EXPECT_EQ(Code(skin, Qt::Key_F1), KS_Home);
  EXPECT_EQ(Code(skin, Qt::Key_F2), KA_Home);
  EXPECT_EQ(Code(skin, Qt::Key_F3), KA_Cas);
  EXPECT_EQ(Code(skin, Qt::Key_Down), K_Down);
  // Shift must match the sequence, but the keypad flag, which some platforms set for arrow keys,
  // is ignored.
  EXPECT_EQ(Code(skin, Qt::Key_Down, Qt::ShiftModifier), -1);
  EXPECT_EQ(Code(skin, Qt::Key_Down, Qt::KeypadModifier), K_Down);
}

// The part of the picture a key press repaints is the one its pressed look is painted in, for
// every plane of the key.
TEST_F(SkinKeys, AKeysRectangleIsThePartItsPressedLookPaints) {
  QtSkin skin =
      SkinOf("<skin><key code='0' x='1' y='2' x2='10' y2='12'/><key code='1' x='20' y='30' x2='29' y2='39'/></skin>");
  // A QRect made of two points includes both corners, so this one is 10 by 10.
  EXPECT_EQ(skin.keyRect(1), QRect(QPoint(20, 30), QPoint(29, 39)));
  // Codes of the shift and alpha planes lie one and two times kKeyCount above the main ones.
  EXPECT_EQ(skin.keyRect(1 + QtSkin::kKeyCount), skin.keyRect(1)) << "shifted";
  EXPECT_EQ(skin.keyRect(1 + 2 * QtSkin::kKeyCount), skin.keyRect(1)) << "alpha";
  EXPECT_EQ(skin.keyRect(0), QRect(QPoint(1, 2), QPoint(10, 12)));
  EXPECT_TRUE(skin.keyRect(2).isNull()) << "a key the skin lacks";
  EXPECT_TRUE(skin.keyRect(-1).isNull());
}

TEST_F(SkinKeys, ModifierKeysAloneAndUnknownKeysMapToNothing) {
  QtSkin skin = SkinOf("<skin><key code='1'><main code='Shift'/><main code='Meta'/></key></skin>");
  // The skin lists Shift and Meta as sequences, yet they give -1 when pressed alone.
  for (int key : {0, int(Qt::Key_Shift), int(Qt::Key_Meta), int(Qt::Key_unknown)}) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    EXPECT_EQ(skin.keyEventToKeycode(&event), -1) << key;
  }
}

TEST_F(SkinKeys, TwoChordSequencesMatchByTheirFirstChordInMainOnly) {
  QtSkin skin = SkinOf(
      "<skin><key code='3'><shift code='Ctrl+X, Ctrl+S'/></key>"
      "<key code='4'><main code='Ctrl+X, Ctrl+C'/></key></skin>");
  // Key 3 comes first, but its two-chord sequence is in shift and does not count. Key 4 answers to
  // Ctrl+X alone, without waiting for Ctrl+C.
  EXPECT_EQ(Code(skin, Qt::Key_X, Qt::ControlModifier), K_Esc);
}

TEST_F(SkinKeys, ShiftedCharactersNeedTheShiftInTheirSequence) {
  // "Shift++" is Shift with the plus key. A layout that needs Shift to type a plus sends that
  // modifier, which the bare "+" would not match.
  QtSkin skin = SkinOf("<skin><key code='50'><main code='+'/><main code='Shift++'/></key></skin>");
  EXPECT_EQ(Code(skin, Qt::Key_Plus), K_Plus);
  EXPECT_EQ(Code(skin, Qt::Key_Plus, Qt::ShiftModifier), K_Plus);
}

TEST_F(SkinKeys, FullScreenPointsMapThroughTheCutOut) {
  QtSkin skin = SkinOf(
      "<skin><maximized x='400' y='300' width='380' height='500'/>"
      "<key code='0' x='0' y='0' x2='10' y2='10'/><key code='1' x='500' y='550' x2='500' y2='550'/></skin>");
  skin.pictureSize = QSize(800, 900);
  QtSkin::QtKey key;
  // The 380 by 500 cut-out stands at the right edge, centred in height, so its corner is at (900,
  // 150). The point is (100, 250) inside it, which is (500, 550) in the picture: exactly the one
  // pixel of key 1.
  ASSERT_TRUE(skin.zqGetKeyRegion(QRect(0, 0, 1280, 800), QPoint(1000, 400), key));
  EXPECT_EQ(key.code, 1);
  // Left of the cut-out there is no key, although key 0 covers (5, 5) in the picture.
  EXPECT_FALSE(skin.zqGetKeyRegion(QRect(0, 0, 1280, 800), QPoint(5, 5), key));
  // A widget of the picture's own size shows the whole picture, so points map unchanged.
  ASSERT_TRUE(skin.zqGetKeyRegion(QRect(0, 0, 800, 900), QPoint(5, 5), key));
  EXPECT_EQ(key.code, 0);
}

// A skin without a cut-out stands whole at the right edge in full screen, its keys still clickable.
TEST_F(SkinKeys, FullScreenWithoutACutOutMapsThroughTheWholePicture) {
  QtSkin skin = SkinOf("<skin><key code='7' x='10' y='20' x2='19' y2='29'/></skin>");
  skin.pictureSize = QSize(100, 200);
  QtSkin::QtKey key;
  // The picture's origin lies at (1280 - 100, 400 - 100).
  ASSERT_TRUE(skin.zqGetKeyRegion(QRect(0, 0, 1280, 800), QPoint(1180 + 15, 300 + 25), key));
  EXPECT_EQ(key.code, K_Left);
}

class SkinMouse : public SkinKeys {
 protected:
  QtSkin skin = SkinOf(
      "<skin><picture width='100' height='100'/><key code='41' x='0' y='0' x2='9' y2='9'/>"
      "<key code='46' x='10' y='0' x2='19' y2='9'/><key code='12' x='20' y='0' x2='29' y2='9'/></skin>");
  // As large as the picture, so widget points are picture points.
  const QRect widget{0, 0, 100, 100};
  PostedMessages posted;
};

TEST_F(SkinMouse, RightClickHoldsShiftUntilRelease) {
  // The point lies on the Down key, but the right button presses Shift and Down is not posted.
  skin.buttonPressedEvent(widget, Qt::RightButton, QPoint(25, 5));
  EXPECT_EQ(posted.Keys(), std::vector<long>{kShiftKey});
  EXPECT_TRUE(ShellKeyBit(kShiftKey));
  EXPECT_EQ(skin.pressedKeys, QList<int>{kShiftKey});
  skin.buttonReleasedEvent();
  EXPECT_FALSE(ShellKeyBit(kShiftKey));
  EXPECT_TRUE(skin.pressedKeys.isEmpty());
}

TEST_F(SkinMouse, ClickOnOnInterruptsBeforeThePost) {
  skin.buttonPressedEvent(widget, Qt::LeftButton, QPoint(15, 5));
  EXPECT_EQ(posted.Keys(), std::vector<long>{K_On});
  // On also sets a bit in the evaluation state, apart from the message in the queue.
  EXPECT_TRUE(CalcEvalState.keyDownMask.load() & CalcOnKeyBit);
}

TEST_F(SkinMouse, AKeyTheKeyboardHoldsStaysHeldAfterTheMouse) {
  // The bit and the highlight together stand for a key held on the keyboard. The click on it then
  // posts nothing, and the release must not let it go.
  ShellSetKeyBit(K_Down);
  skin.addKeyCode(K_Down);
  skin.buttonPressedEvent(widget, Qt::LeftButton, QPoint(25, 5));
  skin.buttonReleasedEvent();
  EXPECT_TRUE(posted.Keys().empty());
  EXPECT_TRUE(ShellKeyBit(K_Down));
  EXPECT_EQ(skin.pressedKeys, QList<int>{K_Down});
  // A click beside the keys lets every highlight go.
  skin.buttonPressedEvent(widget, Qt::LeftButton, QPoint(50, 50));
  EXPECT_TRUE(skin.pressedKeys.isEmpty());
}

TEST(KeyBits, ShiftedAndAlphaCodesMarkThePhysicalKey) {
  PostedMessages posted;
  ShellPressKey(KA_Right);
  // The mask gets the bit of the plain key, while the message keeps the full alpha code.
  EXPECT_EQ(ShellKeyMask(), 1ull << K_Right);
  EXPECT_EQ(posted.Keys(), std::vector<long>{KA_Right});
  ShellClearKeyBit(KA_Right);
  EXPECT_EQ(ShellKeyMask(), 0u);
}

}  // namespace
