// Chat with the peers: short text messages (type 242) both ways, the 32 newest kept by the
// calculator, shown by the chat window, which also types and sends new ones and has a help-call
// key that sends an empty message as a call signal.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "link/link.h"
#include "ui/windows/window.h"

// The packet of a message: its n units and a zero unit (count 2 (n + 1)); an empty text is the
// call signal.
std::vector<uint8_t> UserMessagePacket(const uint16_t *text, uint8_t version);
// Sends the text (null or empty: the call signal) to every endpoint; false when the running exam
// blocks the link or no endpoint took it (the warning shows for a text).
bool IOSendUserMessage(const uint16_t *text);
// A received message (calculator thread): its text up to the first zero unit is stored as the
// newest received message and the chat opens or refreshes; an empty one clears the call mark.
void ReceiveUserMessage(const uint8_t *bytes, long size);

class CChat : public Cwindow {
 public:
  // Over the whole width from the top to the soft-key bar, with the chat's keys; takes the keys.
  CChat();
  ~CChat() override;

  bool GetTestSystemText(wchar_t *&buffer, long &length, long &capacity, long arg) override;
  THelpID GetHelpID() override { return kHelpId; }
  bool Draw() override;
  bool MouseEvent(TMouseEvent *event, bool captured) override;
  bool KeyEvent(TKeyEvent *event) override;
  bool TextEvent(TTextEvent *event) override;
  bool EscCancel(Cwindow *window) override;
  bool CleanSlate() override;
  void DrawIndicClockTitle() override;

  // Wraps every message to 7/8 of the width and shows the newest ones.
  void updateSizes();
  // Brings up the command line for a new message (with its first text when given).
  void Type(TTextEvent *first);
  // Sends the command line's text and records it as sent; false when the line is not the chat's.
  bool SendLine();
  // Takes the command line down again.
  void EndTyping();
  // Moves the view by pixels towards older messages (negative: newer), kept within its range;
  // false when it could not move.
  bool Scroll(long pixels);
  void SetMenu();

  static constexpr THelpID kHelpId = 1465;
  static constexpr long kTitleHeight = 20;

  // The wrapped rows of each message, newest first.
  std::vector<std::vector<std::wstring>> rows;
  long maxScroll = 0;
  long scroll = 0;  // 0 shows the newest messages at the bottom
  bool typing = false;
};

// The open chat window, or null.
CChat *OpenChat();
