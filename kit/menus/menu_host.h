// What the menus ask of the calculator above them: the entry modes, the remembered positions, the
// views and the link's poll and chat. The calculator fills the record when it is built and clears
// it before it goes; a null field answers as a calculator without that part.
#pragma once

#include <cstdint>

struct TView;

struct TMenuHost {
  // CAS entry is current (the CAS Home view is open).
  bool (*casMode)();
  // Menus show the descriptive names of commands instead of the names.
  bool (*descriptive)();
  // The 24 bytes of remembered chooser positions kept in the settings file.
  uint8_t *(*chooseMemory)();
  // The data streamer app is hidden.
  bool (*blockDataStreamer)();
  // Deletes home variable n.
  void (*deleteHomeVar)(long n);
  // Makes a view current (null: the Home view).
  void (*setView)(const TView *view);
  // The title of the held classroom poll (16-bit text), null when none is held; whether the poll
  // view is the current view; shows the poll view.
  const uint16_t *(*heldPollTitle)();
  bool (*inPollView)();
  void (*startPoll)();
  // Whether the chat window exists; opens or refreshes it.
  bool (*chatExists)();
  void (*openChat)();
};

extern TMenuHost MenuHost;

inline bool MenuCasMode() { return MenuHost.casMode && MenuHost.casMode(); }
inline bool MenuDescriptive() { return MenuHost.descriptive && MenuHost.descriptive(); }
