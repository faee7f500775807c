// The records that carry input from the host threads to the windows: key, touch and text events
// and the queue entry that holds one of them.
#pragma once

#include <cstdint>

#include "runtime/thread_event.h"
#include "ui/events/key_codes.h"

class Cwindow;
struct TFinger;

// The first word of every event record.
enum TMessageType : uint32_t {
  msgErased = 0,     // an entry erased in the queue; skipped at dispatch
  msgKey = 1,        // TKeyEvent: a key press
  msgTouchDown = 2,  // TMouseEvent: a finger is placed on the screen
  msgTouchMove = 3,  // raw finger position, for windows that ask for it
  msgTouchUp = 4,    // a finger is lifted
  msgTap = 5,        // a tap; for windows that ask for it, a click at touch-down
  msgDrag = 6,       // one step of a drag, of a flick or of the host's scroll wheel
  msgPinch = 7,      // one step of a two-finger pinch
  msgRotate = 8,     // one step of a two-finger rotation
  msgLongPress = 9,  // a finger held still for 750 ms
  msgText = 10,      // TTextEvent: text to insert
  msgFinger = 11,    // TMouseEvent: a host's finger report at a screen point, hit-tested at dispatch
};

// Types 2 to 9 are touch messages, all carried by TMouseEvent.
inline constexpr bool IsMouseType(uint32_t type) { return type >= msgTouchDown && type <= msgLongPress; }

// The queue's wake-up object: its condition variable with the mutex paired to it.
using CEvent = TEvent;

struct TKeyEvent {
  TMessageType type;  // msgKey
  long key;           // key code (key_codes.h)

  // A key that types a letter or that the key-to-text table gives a text for.
  bool IsAlphaKey() const;
  // A key that opens a chooser: Vars, Math, shifted Menu, shifted Vars, shifted 9 and shifted 6.
  bool IsalphaMenu() const;
  // A key that switches the app view or opens a system view.
  bool IsViewChange() const;
  // Symb, Plot or Num, plain or shifted.
  bool IsMainAppKey() const;
  // Up, Left, Right or Down in the plain, shifted or alpha plane.
  bool IsCursorKey() const;
  // While a key repeats on the desktop: whether this other key's physical key keeps the repeat
  // alive. False for the repeating key itself and for codes that stand for no physical key.
  bool IsSiblingOfRepeating() const;
  // Makes window the key target and repeats this key through repeat while a physical key of mask
  // is held (see CDesktop::SetTarget).
  bool AutoRepeat(Cwindow* window, unsigned (*repeat)(Cwindow*, void*, long), void* data,
                  unsigned long long mask) const;
  // The default handling of the menu keys: Esc and On end a selection menu; soft keys press the
  // bar (the warning when refused). False for every other key, and for soft keys while input is
  // blocked.
  bool DoFKey() const;
};

struct TMouseEvent {
  TMessageType type;  // 2 to 9, or msgFinger (x and y a screen point, extraX the host's time;
                      // for the wheel's finger, extraX and extraY the drag)
  long x, y;          // meaning by kind; positions are in the target window's coordinates
  long extraX, extraY;
  unsigned char finger;  // finger index 0 or 1
  TFinger* touch;        // the finger's tracking record in the gesture recogniser
};

// Bit of TTextEvent::flags set only by the automated test system's messages (the test harness):
// text the user pastes or types never carries it, so it may confirm what user text must not.
inline constexpr uint32_t kTextFromTestSystem = 0x80000000u;

// Bit of TTextEvent::ownership: text was allocated with malloc and belongs to the queue.
inline constexpr unsigned char kTextOwned = 0x1;

struct TTextEvent {
  TMessageType type;          // msgText
  wchar_t* text;              // 0-terminated text to insert
  uint32_t flags;             // set by the producer, read by the receiving editor
  uint32_t cursorBack;        // cursor placement for the editor's paste (low 16 bits signed)
  unsigned char skipForward;  // characters the editor first moves right
  unsigned char replaceBack;  // characters before the cursor that the text replaces
  unsigned char ownership;    // kTextOwned
};

// One event of any kind; type is the first word of each record.
union TEventRecord {
  TMessageType type;
  TKeyEvent key;
  TMouseEvent mouse;
  TTextEvent text;
};

// One queue entry.
struct TMessage {
  Cwindow* target;  // null: the desktop's key target at dispatch time
  TEventRecord event;
  // For a key: the text message it types, made by the calculator once before the key is
  // dispatched (text null when it types none, and in every message as posted). The window that
  // does not take the key is given this text instead (Cwindow::ProcessMessage).
  TTextEvent keyText;
};
