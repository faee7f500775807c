// The key pre-processor and the key fallback: every key passes the first before its window and
// reaches the second when no window took it.
//
// The shift and alpha state lives in the state word of the window system's record (WindowHooks.calc),
// which the title bar and the editors read.
#pragma once

struct TMessage;

// Special codes the shell sends.
enum : long {
  KeyContrastUp = 204,
  KeyContrastDown = 205,
  KeyShowTerminal = 207,
  KeyRestartApp = 209,
  KeySoftKey1 = 210,  // to 215: a tap on soft key 1 to 6
  KeySoftKey6 = 215,
  KeyHomeSettingsPage2 = 217,
  KeyWakeUp = 218,  // posted by the calculator itself from other threads: only wakes the loop
  KeyHomeSettingsPage3 = 220,
};

// Posts KeyWakeUp, from any thread, so that the loop runs a pass soon; one pending wake-up is
// enough, so a stream of them takes one slot of the message queue.
void WakeTheLoop();

// The screen point of the tap a soft-key code stands for.
constexpr long SoftKeyTapX(long code) { return 53 * code - 11104; }
inline constexpr long SoftKeyTapY = 229;

// The alpha key: one-shot alpha, alpha lock and off in turn (with shift: the lower-case forms).
void AlphaKeyPressed(unsigned long &state);
// The code of a plain key (0-50) in the current shift and alpha layers; shift and one-shot alpha
// end with the key. shiftHeld and alphaHeld: the keys are down now.
long LayeredKeyCode(unsigned long &state, long code, bool shiftHeld, bool alphaHeld);

// The message queue's pre-dispatch hook; true when it took the key. A key it passes on carries
// the text it types (AttachKeyText).
bool CalcPreProcessKey(TMessage *message);
// Makes the text the key types in the current state, once, before the key is dispatched: the
// window that does not take the key gets this text.
void AttachKeyText(TMessage &message);
// The fallback of keys no window took: the view and system keys; sets consumed for the keys it
// handles. Never asks for another dispatch: typing keys have given their text already.
bool CalcKeyFallback(TMessage *message, bool &consumed);
