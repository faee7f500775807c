// The key-to-text table: for every key code (plain, shift, alpha, shift-alpha of the 51 keys) the
// text the key types on the command line, its forms under RPN entry and in the CAS view, the help
// item that explains it and its user-key name; and the conversion of a key into a text message.
// The table is authored in resources/keys/keys.txt and generated at build time.
#pragma once

#include <cstdint>

#include "runtime/resfile_types.h"
#include "ui/events/key_codes.h"

struct TKeyEvent;
struct TTextEvent;

// Flags of a key's entry.
enum : uint8_t {
  KeyTrailingSpace = 1,  // under RPN spacing: end the text with a blank
  KeySpacing = 2,        // under RPN spacing: blanks before and after
  KeyParentheses = 4,    // outside RPN spacing: append "()"
};

struct TKeyInfo {
  int32_t code;
  THelpID help;
  uint8_t flags;
  const wchar_t *text;
  const wchar_t *rpnText;
  const wchar_t *casText;
  int8_t cursor;
  const wchar_t *name;  // for user keys; null when the key has none
};

// The generated table, key by key: the four entries of key k at 4k to 4k+3.
extern const TKeyInfo KeyToTextTable[];
// The text message bit of a key that appended "()", and of a target asked to add the blank.
inline constexpr uint32_t KeyTextParentheses = 0x10;
inline constexpr uint32_t KeyTextSpacing = 0x08;

// The entry of a code, or null above 203.
const TKeyInfo *GetKeyInfo(long code);
// The text a code types (the separators of the current set for comma and dot), or null.
const wchar_t *FindInKeyToText(long code);
// Fills a text message for the key in the calculator's key-text buffer; false when it types
// nothing. info null takes the entry of code.
bool BuildKeyText(TTextEvent *out, const TKeyInfo *info, long code, bool rpn, bool cas);
// The same for a key event, with the exponent key's leading "1" dropped after a digit.
bool ConvertKeyToText(const TKeyEvent *key, TTextEvent *out, wchar_t (*characterBeforeCursor)(), bool rpn, bool cas);
