// The integer base editor: a modal window that shows an integer in hexadecimal, in decimal and as
// 64 binary digits, and edits it bit by bit: shifts, negation and complement, the word size, the
// signedness and the display base, or digits typed into any of the number lines.
//
// It edits a working copy; OK stores the copy into the caller's slot and calls the completion
// callback, cancel leaves the slot alone and calls nothing.
#pragma once

#include <cstdint>

#include "ui/windows/window.h"

struct TZQObj;

namespace BaseMenu {

// Called after OK with the window that had the keys when the editor opened, the caller's value
// and the stored integer.
using TBaseDone = void (*)(Cwindow *window, long user, TZQObj *result);

// The number lines, top to bottom.
enum TBaseLine : long { LineHex = 0, LineDecimal = 1, LineBinaryHigh = 2, LineBinaryLow = 3, LineCount = 4 };

// The word-size byte limits: 1 to 64 unsigned bits, -1 to -63 a signed word of one bit more.
inline constexpr int MostUnsignedBits = 64, MostSignedBits = -63;

class CBase : public Cwindow {
 public:
  // Edits the integer held in *slot; with ownZero (one reference handed over) the editor's own
  // slot holds that integer instead.
  CBase(TZQObj **slot, TBaseDone done, long user, TZQObj *ownZero = nullptr);
  ~CBase() override;

  bool Draw() override;
  bool KeyEvent(TKeyEvent *event) override;
  bool TextEvent(TTextEvent *event) override;
  bool MouseEvent(TMouseEvent *event, bool captured) override;
  bool EscCancel(Cwindow *window) override;

  // The text of the current line, its digit count, and the digit at the cursor (0 at the end).
  const wchar_t *GetLine() const { return lines[line]; }
  long GetLineLen() const;
  wchar_t GetCurs() const;
  // Clamps the cursor to the digits of the current line.
  void forcein();
  // The text of a line as drawn (digits in groups).
  const wchar_t *Line(long n) const { return lines[n]; }

  // The soft keys.
  void Reset();
  void NextBase();
  void ToggleSigned();
  void Not();
  void ToggleEdit();
  void Ok();
  void Cancel();

  // The working value and word-size byte.
  uint64_t Value() const;
  int Bits() const;
  int BaseCode() const;

  // One digit key (of the digit table); false when it is not one or not valid on the line.
  bool Digit(long key);
  // Shifts the value left (toward bit 63) or right by count bits.
  void Shift(long count, bool left);
  // Moves the word size by step (longer when up), keeping the signedness; the size byte stays
  // within -63..-1 or 1..64.
  void Resize(long step, bool up);
  // Moves the cursor one digit; false at the ends.
  bool MoveCursor(bool right);

  bool edit = false;
  long line = LineHex;
  long cursor = 0;
  bool lineChanged = false;

 private:
  void SetValue(uint64_t value);
  void SetBits(int bits);
  // Rebuilds the four line texts from the working value.
  void RebuildLines();
  // Reads the current line's digits back into the working value.
  void Recompute();
  // The digit index of the cursor mapped into the line text (groups' blanks skipped).
  long TextIndex(long line, long digit) const;
  void Close(bool ok);

  TZQObj **slot;
  TZQObj *own = nullptr;   // the editor's zero integer (second form)
  TZQObj *work = nullptr;  // the working copy, one reference held
  TBaseDone done;
  long user;
  Cwindow *previous;
  long digitFont = 3;  // the number lines' font, the largest that lets the window fit the screen
  long digitWidth = 0;
  long lineTop[LineCount] = {};
  long digitLeft = 0;
  uint64_t pressValue = 0;
  int pressBits = 0;
  long pressX = 0, pressY = 0;
  wchar_t lines[LineCount][48] = {};
};

// Opens the editor on the integer held in *slot; false (nothing opened) when it holds none.
bool DoBase(TZQObj **slot, TBaseDone done, long user, bool);
// Opens the editor on a new zero integer of the calculator's word size.
bool DoBase(TBaseDone done, long user, bool);
// The open editor, null when none.
CBase *CurrentBase();

// Reduces a value to a word: size 64 keeps it; otherwise the low |bits| bits remain, and for a
// signed size a negative value has every bit from bit |bits| upward set.
uint64_t ReduceToWord(uint64_t value, int bits);

}  // namespace BaseMenu
