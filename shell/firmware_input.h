// What the shell's input handlers send to the firmware: bits of the key-down mask, key and text
// messages for the desktop's key target, and the interruption of a running computation. Every
// function may run on the main thread while the firmware thread runs.
#pragma once

#include <QString>
#include <cstddef>

// Sets or clears the bit of a physical key: code modulo 51, so that the shifted and alpha codes of
// a key (code + 51, code + 102) mark the key itself.
void ShellSetKeyBit(long code);
void ShellClearKeyBit(long code);
bool ShellKeyBit(long code);
void ShellSetKeyMask(unsigned long long mask);
unsigned long long ShellKeyMask();

// Posts a key message to the key target; false when the queue is missing or full, or when the key
// is held (see ShellHoldInputUntilFirmwareRuns) and kMostHeldInputs are held already.
bool ShellPostKey(long code);
// Posts text to the key target; pasted text is marked for the command line's paste handling.
bool ShellPostText(const QString& text, bool pasted);

// The firmware's loop empties the message queue as it begins, so keys and text posted while the
// firmware starts would be lost. Called as a firmware starts: from then on the keys and texts
// posted are held here, in the order they came, until that firmware's first pass has run, and are
// then posted on the main thread in that order (the keys' bits are set and cleared at once, as
// the keyboard's are).
void ShellHoldInputUntilFirmwareRuns();
// Drops the held keys and texts and posts again at once (the firmware stopped before its loop ran).
void ShellDropHeldInput();
inline constexpr size_t kMostHeldInputs = 64;

// Asks a running computation to stop (the ON key's break).
void ShellInterruptComputation();

// Presses calculator key code as the keyboard and the mouse do: interrupt for ON, the key's bit,
// then the key message.
void ShellPressKey(long code);

// Flag word of text that the command line treats as pasted.
inline constexpr unsigned kPastedTextFlag = 512;
