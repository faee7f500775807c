// Key codes and the key classification of TKeyEvent.
#include <gtest/gtest.h>

#include <set>

#include "ui/events/event_host.h"
#include "ui/events/event_records.h"

namespace {

// One row ties a key's code in each of the four planes to its number on the keyboard, so a name
// defined in the wrong plane or position shows up as a mismatch. K_Up's row, for example, must
// hold 2, 53, 104 and 155 beside the number 2.
struct TPlanes {
  long plain, shifted, alpha, shiftedAlpha, number;
};

// Every key name in its four planes, against the keyboard's numbering.
const TPlanes kNamedKeys[] = {
    {K_Apps, KS_Apps, KA_Apps, KSA_Apps, 0},
    {K_Symb, KS_Symb, KA_Symb, KSA_Symb, 1},
    {K_Up, KS_Up, KA_Up, KSA_Up, 2},
    {K_Esc, KS_Esc, KA_Esc, KSA_Esc, 4},
    {K_Home, KS_Home, KA_Home, KSA_Home, 5},
    {K_Plot, KS_Plot, KA_Plot, KSA_Plot, 6},
    {K_Left, KS_Left, KA_Left, KSA_Left, 7},
    {K_Right, KS_Right, KA_Right, KSA_Right, 8},
    {K_View, KS_View, KA_View, KSA_View, 9},
    {K_Cas, KS_Cas, KA_Cas, KSA_Cas, 10},
    {K_Num, KS_Num, KA_Num, KSA_Num, 11},
    {K_Down, KS_Down, KA_Down, KSA_Down, 12},
    {K_Menu, KS_Menu, KA_Menu, KSA_Menu, 13},
    {K_Vars, KS_Vars, KA_Vars, KSA_Vars, 14},
    {K_Math, KS_Math, KA_Math, KSA_Math, 15},
    {K_Templ, KS_Templ, KA_Templ, KSA_Templ, 16},
    {K_Xttn, KS_Xttn, KA_Xttn, KSA_Xttn, 17},
    {K_Abc, KS_Abc, KA_Abc, KSA_Abc, 18},
    {K_Bksp, KS_Bksp, KA_Bksp, KSA_Bksp, 19},
    {K_Power, KS_Power, KA_Power, KSA_Power, 20},
    {K_Sin, KS_Sin, KA_Sin, KSA_Sin, 21},
    {K_Cos, KS_Cos, KA_Cos, KSA_Cos, 22},
    {K_Tan, KS_Tan, KA_Tan, KSA_Tan, 23},
    {K_Ln, KS_Ln, KA_Ln, KSA_Ln, 24},
    {K_Log, KS_Log, KA_Log, KSA_Log, 25},
    {K_Sq, KS_Sq, KA_Sq, KSA_Sq, 26},
    {K_Neg, KS_Neg, KA_Neg, KSA_Neg, 27},
    {K_Paren, KS_Paren, KA_Paren, KSA_Paren, 28},
    {K_Comma, KS_Comma, KA_Comma, KSA_Comma, 29},
    {K_Enter, KS_Enter, KA_Enter, KSA_Enter, 30},
    {K_Eex, KS_Eex, KA_Eex, KSA_Eex, 31},
    {K_7, KS_7, KA_7, KSA_7, 32},
    {K_8, KS_8, KA_8, KSA_8, 33},
    {K_9, KS_9, KA_9, KSA_9, 34},
    {K_Div, KS_Div, KA_Div, KSA_Div, 35},
    {K_Alpha, KS_Alpha, KA_Alpha, KSA_Alpha, 36},
    {K_4, KS_4, KA_4, KSA_4, 37},
    {K_5, KS_5, KA_5, KSA_5, 38},
    {K_6, KS_6, KA_6, KSA_6, 39},
    {K_Mul, KS_Mul, KA_Mul, KSA_Mul, 40},
    {K_1, KS_1, KA_1, KSA_1, 42},
    {K_2, KS_2, KA_2, KSA_2, 43},
    {K_3, KS_3, KA_3, KSA_3, 44},
    {K_Minus, KS_Minus, KA_Minus, KSA_Minus, 45},
    {K_On, KS_On, KA_On, KSA_On, 46},
    {K_0, KS_0, KA_0, KSA_0, 47},
    {K_Dot, KS_Dot, KA_Dot, KSA_Dot, 48},
    {K_Space, KS_Space, KA_Space, KSA_Space, 49},
    {K_Plus, KS_Plus, KA_Plus, KSA_Plus, 50},
};

// Numbers run from 0 to 50, so each plane spans 51 codes and starts 51 after the one before it.
// K_7 has number 32, which gives 32, 83, 134 and 185. Numbers 3 and 41 have no row because no name
// is listed for them.
TEST(EventsKeyCodes, EveryNameSitsInItsPlane) {
  for (const TPlanes& key : kNamedKeys) {
    SCOPED_TRACE(key.number);
    EXPECT_EQ(key.plain, key.number);
    EXPECT_EQ(key.shifted, key.number + 51);
    EXPECT_EQ(key.alpha, key.number + 102);
    EXPECT_EQ(key.shiftedAlpha, key.number + 153);
    // The reverse direction: whichever plane a code comes from, it must fold back to the same
    // number, as 185 does to 32.
    for (long code : {key.plain, key.shifted, key.alpha, key.shiftedAlpha}) EXPECT_EQ(PhysicalKey(code), key.number);
  }
  // Help's names and the count of codes are checked where the codes are defined.
}

TEST(EventsKeyCodes, SoftKeysAndResetHaveNoPhysicalKey) {
  struct {
    // The rows sit on the edges of the valid range. 92 is 41 + 51, so an unnamed position still
    // folds; 203 is 50 + 153, the last code of the last plane, and 204 is the first one past it.
    // Absence is -1 because 0 is a real key.
    long code, physical;
  } const cases[] = {{-1, -1}, {-6, -1}, {0, 0}, {41, 41}, {92, 41}, {203, 50}, {204, -1}, {kResetKeyCode, -1}};
  for (auto c : cases) EXPECT_EQ(PhysicalKey(c.code), c.physical) << c.code;
  EXPECT_EQ(kResetKeyCode, 219);
}

// Both ends are included, and the exceptions are taken out after the range is filled.
std::set<long> Range(long first, long last, std::initializer_list<long> except = {}) {
  std::set<long> codes;
  for (long code = first; code <= last; ++code) codes.insert(code);
  for (long code : except) codes.erase(code);
  return codes;
}

// Every classification over every code from soft keys to beyond the reset request, against the
// sets of codes the keyboard defines, written as plain numbers.
TEST(EventsKeyClassify, SetsOfCodes) {
  // Numbers 14 to 27 in the alpha plane (102 + 14 to 102 + 27). 121 is KA_Bksp, left out because
  // it counts as alpha only when the host's table has text for it.
  std::set<long> alpha = Range(116, 129, {121});
  // The same keys in the shifted alpha plane, where 172 is KSA_Bksp.
  for (long code : Range(167, 180, {172})) alpha.insert(code);
  for (long code : Range(21, 27)) alpha.insert(code);
  alpha.insert(17);
  const std::set<long> alphaMenu = {14, 15, 64, 65, 85, 90};
  // Mostly the same keys plain and shifted, but not symmetrical: 9 (K_View) is in while its
  // shifted code 60 is not, and 66, 83, 88, 93 and 98 are in only as shifted codes.
  const std::set<long> viewChange = {0, 1, 5, 6, 9, 10, 11, 51, 52, 56, 57, 61, 62, 66, 83, 88, 93, 98};
  const std::set<long> mainApp = {1, 6, 11, 52, 57, 62};
  // The four arrows in the plain, shifted and alpha planes; their shifted alpha codes, such as
  // 155, must not count.
  const std::set<long> cursor = {2, 7, 8, 12, 53, 58, 59, 63, 104, 109, 110, 114};

  // EventHost is shared by the tests, so it is put back at the end. The checks between are
  // EXPECTs, which carry on after a failure and so still reach the restore.
  TEventHost saved = EventHost;
  EventHost = {};  // no key-to-text table: only the fixed letters count as alpha
  for (long code = -8; code <= 225; ++code) {
    SCOPED_TRACE(code);
    TKeyEvent key{msgKey, code};
    EXPECT_EQ(key.IsAlphaKey(), alpha.count(code) == 1);
    EXPECT_EQ(key.IsalphaMenu(), alphaMenu.count(code) == 1);
    EXPECT_EQ(key.IsViewChange(), viewChange.count(code) == 1);
    EXPECT_EQ(key.IsMainAppKey(), mainApp.count(code) == 1);
    EXPECT_EQ(key.IsCursorKey(), cursor.count(code) == 1);
    EXPECT_FALSE(key.IsSiblingOfRepeating());
  }
  EventHost = saved;
}

TEST(EventsKeyClassify, AlphaKeysAskTheKeyTextTableForTheRest) {
  TEventHost saved = EventHost;
  EventHost = {};
  // K_7 is outside the fixed letters, so only this table can make it alpha.
  EventHost.keyText = [](long code) -> const wchar_t* {
    return code == KA_Bksp || code == KSA_Bksp || code == K_7 ? L"x" : nullptr;
  };
  EXPECT_TRUE((TKeyEvent{msgKey, KA_Bksp}.IsAlphaKey()));
  EXPECT_TRUE((TKeyEvent{msgKey, KSA_Bksp}.IsAlphaKey()));
  EXPECT_TRUE((TKeyEvent{msgKey, K_7}.IsAlphaKey()));
  EXPECT_FALSE((TKeyEvent{msgKey, K_8}.IsAlphaKey()));
  EventHost.keyText = [](long) -> const wchar_t* { return nullptr; };
  EXPECT_TRUE((TKeyEvent{msgKey, KA_Vars}.IsAlphaKey()));  // whatever the table says
  EXPECT_FALSE((TKeyEvent{msgKey, KA_Bksp}.IsAlphaKey()));
  EventHost = saved;
}

// A repeat source whose answers the test sets beforehand. Its state is static and outlives a test,
// so set all three fields before relying on them.
struct TRepeat {
  static inline bool running = false;
  static inline long key = 0;
  static inline unsigned long long mask = 0;
  static bool Get(long* k, unsigned long long* m) {
    *k = key;
    *m = mask;
    return running;
  }
};

TEST(EventsKeyClassify, SiblingsOfTheRepeatingKeyInEveryPlane) {
  TEventHost saved = EventHost;
  EventHost = {};
  EventHost.keyRepeat = TRepeat::Get;
  TRepeat::key = K_Up;
  // Bits are indexed by physical key, here 2, 7 and 32. The 1ull matters: bit 32 does not fit in a
  // 32-bit int.
  TRepeat::mask = (1ull << K_Up) | (1ull << K_Left) | (1ull << K_7);
  TRepeat::running = false;
  // K_Left's bit is set, yet with no repeat running the mask must be ignored.
  EXPECT_FALSE((TKeyEvent{msgKey, K_Left}.IsSiblingOfRepeating()));

  TRepeat::running = true;
  struct {
    long code;
    bool sibling;
  } const cases[] = {
      {K_Up, false},  // the repeating key itself
      {KS_Up, true},
      {KA_Left, true},
      {KSA_Left, true},
      {K_7, true},
      {KSA_7, true},
      {K_Right, false},
      {K_Enter, false},
      {KSA_Minus, false},  // key 45: its bit is not in the mask, whatever
                           // plane it comes from
      {-3, false},
      {kResetKeyCode, false},
  };
  // The code itself is compared with the repeating key, but the mask is looked up by physical key.
  // KS_Up (53) folds to 2, whose bit is set, and differs from K_Up, so it is a sibling.
  for (auto c : cases) EXPECT_EQ((TKeyEvent{msgKey, c.code}.IsSiblingOfRepeating()), c.sibling) << c.code;
  EventHost = saved;
}

}  // namespace
