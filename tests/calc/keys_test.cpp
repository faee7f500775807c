// The shift and alpha layers of the key pre-processor and the soft-key tap points.
#include <gtest/gtest.h>

#include "calc/core/keys.h"
#include "ui/events/key_codes.h"
#include "ui/windows/calc_state_words.h"

namespace {

// Both the alpha key and the layer lookup work on one word of state bits, which they change in
// place. AlphaKeyPressed steps through one-shot, lock and off, while LayeredKeyCode turns a key
// into its plane's code and clears the bits that last for one key. Lock contains the one-shot bit,
// so the two states differ only by kCalcAlphaLock.
constexpr unsigned long OneShot = kCalcAlpha;
constexpr unsigned long Lock = kCalcAlpha | kCalcAlphaLock;

TEST(AlphaKey, ThreePressesGoOneShotLockOff) {
  unsigned long state = 0;
  AlphaKeyPressed(state);
  EXPECT_EQ(state, OneShot);
  AlphaKeyPressed(state);
  EXPECT_EQ(state, Lock);
  AlphaKeyPressed(state);
  EXPECT_EQ(state, 0u);
}

TEST(AlphaKey, WithShiftTheLowerCaseForms) {
  unsigned long state = kCalcShift;
  AlphaKeyPressed(state);
  EXPECT_EQ(state, OneShot | kCalcLowerAlpha);
  // The alpha press used up the shift bit, so it is set again before each press.
  state |= kCalcShift;
  AlphaKeyPressed(state);
  EXPECT_EQ(state, Lock | kCalcLowerAlpha);
  state |= kCalcShift;
  AlphaKeyPressed(state);
  // Without shift this third press would have left alpha altogether.
  EXPECT_EQ(state, Lock) << "shift in alpha lock toggles the lower case";
}

struct LayerCase {
  unsigned long state;
  long key;
  bool shiftHeld, alphaHeld;
  long code;
  unsigned long after;
};

TEST(KeyLayers, CodesAndWhatLastsAfterTheKey) {
  const LayerCase cases[] = {
      {0, K_7, false, false, K_7, 0},
      {kCalcShift, K_7, false, false, KS_7, 0},
      {OneShot, K_7, false, false, KA_7, 0},
      {OneShot | kCalcShift, K_7, false, false, KSA_7, 0},
      {Lock, K_7, false, false, KA_7, Lock},
      {Lock | kCalcShift, K_Up, false, false, KS_Up, Lock},
      {Lock, K_Up, false, false, K_Up, Lock},
      {Lock | kCalcShift, K_7, false, false, KSA_7, Lock},
      {Lock | kCalcLowerAlpha, K_7, false, false, KSA_7, Lock | kCalcLowerAlpha},
      {Lock | kCalcLowerAlpha | kCalcShift, K_7, false, false, KA_7, Lock | kCalcLowerAlpha},
      {OneShot | kCalcShift, K_Left, false, false, KS_Left, 0},
      {0, K_7, true, false, KS_7, 0},
      {0, K_7, false, true, KA_7, 0},
      {0, K_7, true, true, KSA_7, 0},
  };
  for (const LayerCase &c : cases) {
    // A copy, because the call clears the used bits in the state it is given.
    unsigned long state = c.state;
    // Shift reverses the lower-case lock: Lock | kCalcLowerAlpha | kCalcShift with K_7 gives KA_7
    // and keeps the lock. A one-shot alpha is spent even on an arrow: with shift, K_Left gives
    // KS_Left and leaves 0.
    EXPECT_EQ(LayeredKeyCode(state, c.key, c.shiftHeld, c.alphaHeld), c.code) << c.state << " " << c.key;
    EXPECT_EQ(state, c.after) << c.state << " " << c.key;
  }
}

TEST(KeyLayers, KeysWithoutAlphaLayerOnlyShift) {
  for (long key : {K_Apps, K_Symb, K_Help, K_Home, K_Plot, K_View, K_Cas, K_Num, K_Menu, K_Bksp, K_Enter, K_On}) {
    for (unsigned long state : {OneShot, Lock, Lock | kCalcLowerAlpha}) {
      // Each lookup starts from a fresh state, since the one before may have cleared bits.
      unsigned long s = state;
      EXPECT_EQ(LayeredKeyCode(s, key, false, false), key) << key;
      s = state | kCalcShift;
      EXPECT_EQ(LayeredKeyCode(s, key, false, false), key + kKeysPerPlane) << key;
    }
  }
}

TEST(SoftKeys, TapPoints) {
  // The points lie 53 apart, from 26 to 26 + 5 * 53 = 291.
  const long xs[] = {26, 79, 132, 185, 238, 291};
  for (long code = KeySoftKey1; code <= KeySoftKey6; ++code) EXPECT_EQ(SoftKeyTapX(code), xs[code - KeySoftKey1]);
  EXPECT_EQ(SoftKeyTapY, 229);
}

}  // namespace
