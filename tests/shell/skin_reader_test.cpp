/*
 * Parses small skin texts and checks the fields the reader fills from them. Parsing happens in the
 * QtSkin constructor, which throws SkinError when the text cannot be read. Incomplete elements are
 * passed over without an error, and extreme numbers are cut to a limit, so that later arithmetic
 * on the rectangles stays in range.
 */
#include <gtest/gtest.h>

#include "tests/shell/shell_test_util.h"

namespace {

// Returns the message of a failed parse, or an empty string when the text is accepted. Other
// exception types pass through and fail the test.
QString ErrorOf(const char* xml) {
  try {
    SkinOf(xml);
  } catch (const SkinError& error) {
    return error.message;
  }
  return QString();
}

TEST(SkinReader, KeyRegionsFollowTheTransformOfTheKeysBeforeThem) {
  QtSkin skin = SkinOf(
      "<skin><key code='0' x='100' x2='120' y='5' y2='9'/>"
      "<keys xoffset='10' xscale='0.5'><key code='1' x='100' x2='120' y='5' y2='9'/>"
      "<key code='2' x='-21' x2='-20'/></keys>"
      "<keys yoffset='3' yscale='2'/><key code='3' y='5' y2='9'/></skin>");
  ASSERT_EQ(skin.keys.size(), 4);
  // Key 0 stands before both keys elements and keeps its numbers.
  EXPECT_EQ(skin.keys[0].rect, QRect(QPoint(100, 5), QPoint(120, 9)));
  // 10 + 100 * 0.5 = 60, and 10 + 120 * 0.5 = 70 for the right edge.
  EXPECT_EQ(skin.keys[1].rect.left(), 60);
  EXPECT_EQ(skin.keys[1].rect.right(), 70);
  // 10 + -21 * 0.5 = -0.5 truncates toward zero.
  EXPECT_EQ(skin.keys[2].rect.left(), 0);
  // 3 + 5 * 2 = 13 and 3 + 9 * 2 = 21. Key 3 is not inside the keys element, which is empty: a
  // transform holds for the keys that follow it.
  EXPECT_EQ(skin.keys[3].rect.top(), 13);
  EXPECT_EQ(skin.keys[3].rect.bottom(), 21);
}

TEST(SkinReader, ElementsSetTheirFields) {
  QtSkin skin = SkinOf(
      "<skin><picture file='a.png' width='400' height='700'/><picture_pressed file='p.png'/>"
      "<picture_hover file='h.png'/><screen x='40' y='60' width='320' height='240'/>"
      "<matrix width='320' height='240'/><trans lang='EN' id='One'/><trans lang='EN' id='Two'/>"
      "<maximized x='1' y='2' width='3' height='4'/><leds r='5' rx='1' ry='2' gx='3' gy='4' bx='5' by='6'/>"
      "</skin>");
  EXPECT_EQ(skin.pictureFile, "a.png");
  EXPECT_EQ(skin.pressedPictureFile, "p.png");
  EXPECT_EQ(skin.hoverPictureFile, "h.png");
  EXPECT_EQ(skin.pictureSize, QSize(400, 700));
  // The last pixel is inside: 40 + 320 - 1 = 359 and 60 + 240 - 1 = 299.
  EXPECT_EQ(skin.screenRect, QRect(QPoint(40, 60), QPoint(359, 299)));
  EXPECT_TRUE(skin.HasUsableMatrix());
  // A second name for the same language replaces the first.
  EXPECT_EQ(skin.names.value("EN"), "Two");
  EXPECT_EQ(skin.maximizedRect, QRect(1, 2, 3, 4));
  EXPECT_EQ(skin.ledRadius, 5);
  EXPECT_EQ(skin.blueLed, QPoint(5, 6));
}

TEST(SkinReader, IncompleteElementsHaveNoEffect) {
  QtSkin skin = SkinOf(
      "<other><leds r='5' rx='1' ry='2' gx='3' gy='4' bx='5'/><maximized x='1' y='2' width='3'/>"
      "<Key code='4' x='1' x2='2'/><key code='7'/><matrix width='640' height='480'/></other>");
  // The leds lack by and the cut-out lacks its height, so neither is taken, not even in part.
  EXPECT_EQ(skin.ledRadius, 0);
  EXPECT_EQ(skin.maximizedRect, QRect(0, 0, 0, 0));
  // Element names are case-sensitive, so "Key" is not a key. The root's name does not matter.
  ASSERT_EQ(skin.keys.size(), 1);
  EXPECT_EQ(skin.keys[0].code, 7);
  // A key without coordinates is kept, but must not catch clicks at the origin.
  EXPECT_FALSE(skin.keys[0].rect.contains(0, 0));
  EXPECT_FALSE(skin.HasUsableMatrix());
}

TEST(SkinReader, KeyChildrenGiveSequences) {
  QtSkin skin = SkinOf(
      "<skin><key code='1'><main code='Return' codeHex='41'/><main codeHex='1000004'/><main codeHex='zz'/>"
      "<shift code='Ctrl+A'/><alpha code='B'/><shalpha code='C'/><other code='D'/></key></skin>");
  ASSERT_EQ(skin.keys.size(), 1);
  const QtSkin::QtKey& key = skin.keys[0];
  // Three main elements give two sequences, as "zz" is not a hex number. In the first, code wins
  // over codeHex, where 41 would be the letter A; in the second, 1000004 is Qt's value for Return.
  ASSERT_EQ(key.main.size(), 2);
  EXPECT_EQ(key.main[0], QKeySequence(Qt::Key_Return));
  EXPECT_EQ(key.main[1], QKeySequence(Qt::Key_Return));
  EXPECT_EQ(key.shift.value(0), QKeySequence(int(Qt::CTRL) | int(Qt::Key_A)));
  EXPECT_EQ(key.alpha.size(), 1);
  EXPECT_EQ(key.shalpha.size(), 1);
}

TEST(SkinReader, ErrorsNameTheReaderFailure) {
  EXPECT_EQ(ErrorOf("<skin><trans lang='EN'/></skin>"), "parse skin xml: Bad language info!");
  EXPECT_EQ(ErrorOf("<skin><trans lang='' id='x'/></skin>"), "parse skin xml: Bad language info!");
  for (const char* bad : {"", "<skin>", "<skin><key></skin>", "<skin>\x01</skin>", "<skin><key code='1'><main"}) {
    const QString error = ErrorOf(bad);
    EXPECT_TRUE(error.startsWith("parse skin xml: ")) << bad << " gave " << error.toStdString();
    // Something has to follow the prefix, so that the message tells what went wrong.
    EXPECT_GT(error.size(), int(strlen("parse skin xml: "))) << bad;
  }
  EXPECT_TRUE(ErrorOf("<skin/>").isEmpty());
}

TEST(SkinReader, HostileNumbersStayWithinTheLimit) {
  QtSkin skin = SkinOf(
      "<skin><keys xscale='1e300' yscale='nan'/><key code='99999999999' x='2147483647' x2='-2147483648' y='5' y2='6'/>"
      "<screen x='2147483647' width='2147483647'/><maximized x='-2147483648' y='1' width='2147483647' "
      "height='1'/></skin>");
  const int limit = QtSkin::kNumberLimit;
  ASSERT_EQ(skin.keys.size(), 1);
  // The code is cut to the limit like a coordinate.
  EXPECT_EQ(skin.keys[0].code, limit);
  EXPECT_EQ(skin.keys[0].rect.left(), limit);
  // Cutting keeps the sign, which leaves this rectangle with its right edge left of its left one.
  EXPECT_EQ(skin.keys[0].rect.right(), -limit);
  // A scale that is not a number gives 0 instead of an undefined conversion.
  EXPECT_EQ(skin.keys[0].rect.top(), 0);
  // Position and width are each cut to the limit, and the right edge is their sum less one.
  EXPECT_EQ(skin.screenRect.right(), 2 * limit - 1);
  EXPECT_EQ(skin.maximizedRect.x(), -limit);
  // The hit test of such a skin neither overflows nor finds the key.
  QtSkin::QtKey key;
  EXPECT_FALSE(skin.zqGetKeyRegion(QRect(0, 0, 1280, 800), QPoint(640, 400), key));
}

}  // namespace
