// Key codes of the calculator keyboard.
//
// The keyboard has 51 physical keys, numbered 0 to 50. A key message carries the key number plus
// 51 times the shift plane: 0 to 50 plain (K_), 51 to 101 shifted (KS_), 102 to 152 alpha (KA_),
// 153 to 203 shifted alpha (KSA_). Presses of the soft-key menu bar have negative codes, and 219
// asks for a reset. Key 41 is the shift key itself and has no plane names; the Help key has no
// shifted name.
#pragma once

inline constexpr long kKeysPerPlane = 51;
inline constexpr long kKeyPlanes = 4;
// Codes 0 up to this bound (excluded) belong to a physical key in one of the four planes.
inline constexpr long kKeyCodeCount = kKeysPerPlane * kKeyPlanes;
// The reset request, posted by the host with every bit of the key-down mask set.
inline constexpr long kResetKeyCode = 219;
// The shift key, which selects a plane and types nothing itself.
inline constexpr long kShiftKey = 41;

// Every named key but Help, with its number.
// clang-format off
#define ZQ_NAMED_KEYS(X)                                                                          \
  X(Apps, 0) X(Symb, 1) X(Up, 2) X(Esc, 4) X(Home, 5) X(Plot, 6) X(Left, 7) X(Right, 8)           \
  X(View, 9) X(Cas, 10) X(Num, 11) X(Down, 12) X(Menu, 13) X(Vars, 14) X(Math, 15) X(Templ, 16)   \
  X(Xttn, 17) X(Abc, 18) X(Bksp, 19) X(Power, 20) X(Sin, 21) X(Cos, 22) X(Tan, 23) X(Ln, 24)      \
  X(Log, 25) X(Sq, 26) X(Neg, 27) X(Paren, 28) X(Comma, 29) X(Enter, 30) X(Eex, 31) X(7, 32)      \
  X(8, 33) X(9, 34) X(Div, 35) X(Alpha, 36) X(4, 37) X(5, 38) X(6, 39) X(Mul, 40) X(1, 42)        \
  X(2, 43) X(3, 44) X(Minus, 45) X(On, 46) X(0, 47) X(Dot, 48) X(Space, 49) X(Plus, 50)

#define ZQ_KEY_IN_FOUR_PLANES(name, number) \
  K_##name = number, KS_##name = (number) + kKeysPerPlane, KA_##name = (number) + 2 * kKeysPerPlane, \
  KSA_##name = (number) + 3 * kKeysPerPlane,

enum TKeyCode : long {
  ZQ_NAMED_KEYS(ZQ_KEY_IN_FOUR_PLANES)
  K_Help = 3,
  KA_Help = 3 + 2 * kKeysPerPlane,
  KSA_Help = 3 + 3 * kKeysPerPlane,
};
// clang-format on

#undef ZQ_KEY_IN_FOUR_PLANES
#undef ZQ_NAMED_KEYS

// The physical key (0 to 50) of a code of any of the four planes; -1 for soft keys, the reset
// request and every other code that stands for no key.
// Help has no shifted name (the shifted Help key cycles the user keys), and the alpha layers name
// it at its plane's offset.
static_assert(K_Help == 3 && KA_Help == K_Help + 2 * kKeysPerPlane && KSA_Help == K_Help + 3 * kKeysPerPlane);
static_assert(kKeyCodeCount == 204, "four planes of 51 keys");

inline constexpr long PhysicalKey(long code) { return code >= 0 && code < kKeyCodeCount ? code % kKeysPerPlane : -1; }
