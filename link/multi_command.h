// Remote control by a peer: type-236 packets carry strings of commands (key presses, typed text,
// touches, mode resets, app switches, power-off) and queries whose answers report the text of the
// window that has the keys, the screen or the exam LEDs, each with a CRC-32 so that content the
// peer already has is not sent again.
//
// The link's thread only appends the buffers (CMultiCommandList::Append); the calculator's main
// loop runs them one command per call (CLink::DoMultiIn), so that each key is handled before the
// next command runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

// The command bytes; any other byte is a key press with that code.
inline constexpr uint8_t kMultiReset = 237;
inline constexpr uint8_t kMultiText = 238;
inline constexpr uint8_t kMultiAppReset = 239;
inline constexpr uint8_t kMultiAppSwitch = 240;
inline constexpr uint8_t kMultiSystem = 241;
inline constexpr uint8_t kMultiQuery = 251;
// Sub-codes of kMultiSystem.
inline constexpr uint8_t kMultiSystemTouch = 0;
inline constexpr uint8_t kMultiSystemOff = 11;

// Query flags: bit 0 redraw first, bits 1-2 the kind, bit 3 the screen at half resolution with
// 16 colours; answers set bit 7 when the content's CRC-32 equals the requester's.
inline constexpr uint8_t kQueryRedraw = 0x1;
inline constexpr uint8_t kQueryKindShift = 1;
inline constexpr uint8_t kQueryKindMask = 0x6;
inline constexpr uint8_t kQueryHalfScreen = 0x8;
inline constexpr uint8_t kQueryUnchanged = 0x80;
enum TQueryKind : uint8_t { kQueryText = 0, kQueryScreen = 1, kQueryLed = 2, kQueryNone = 3 };

// One command read from a buffer; its arguments point into the buffer.
struct TMultiCommand {
  uint8_t code;
  const uint8_t *arguments;
  size_t argumentBytes;
};

// Reads the command at position and moves position past it and its arguments. False when the
// buffer ends at position, or when the command's arguments run past its end (position then is
// the end: the rest of the buffer is dropped).
bool NextMultiCommand(const std::vector<uint8_t> &buffer, size_t &position, TMultiCommand &out);

// A buffer waiting to run, with the endpoint that sent it (where the answers go).
struct TMultiCommandBuffer {
  uint32_t endPoint;
  std::vector<uint8_t> bytes;
  size_t position = 0;
};

// The buffers in arrival order. Appending happens on a link's thread, taking and finishing on the
// calculator thread; both take the list's own lock.
class CMultiCommandList {
 public:
  // Appends a copy of the bytes; false (nothing kept) when kCapBytes are waiting already. first tells
  // whether the list was empty: only then does the calculator's loop need waking, since it runs
  // the whole list once woken.
  bool Append(uint32_t endPoint, const uint8_t *bytes, size_t count, bool &first);
  // Reads the next command of the oldest buffer into out, with that buffer's endpoint; finished
  // buffers are dropped on the way. False when no command waits.
  bool Next(TMultiCommand &out, uint32_t &endPoint, std::vector<uint8_t> &storage);
  bool Empty() const;
  void Clear();

  // What may wait at most: a peer's burst of small packets fits, a flood of large ones does not.
  static constexpr size_t kCapBytes = 4u << 20;

 private:
  mutable std::mutex lock;
  std::deque<TMultiCommandBuffer> buffers;
  size_t waiting = 0;  // the bytes of the buffers
};

// The answer to a query in its packet form (type 236, head included); empty for no answer.
// The answers' packets are built here; their content is the calculator's (multi_in.cpp).
std::vector<uint8_t> TextQueryAnswer(const uint8_t arguments[9], const uint16_t *text, size_t units, uint8_t version);
// The screen answer: unchanged (16 bytes, K echoed) when png is empty, else the new CRC-32 at 12
// and the PNG from 16.
std::vector<uint8_t> ScreenQueryAnswer(const uint8_t arguments[9], uint32_t crc, const std::vector<uint8_t> &png,
                                       uint8_t version);
// The six LED status bytes of the running exam (all "0" without exam).
void LedStatusBytes(bool examActive, long ledMode, uint8_t blinkPattern, uint8_t out[6]);
std::vector<uint8_t> LedQueryAnswer(const uint8_t arguments[9], const uint8_t status[6]);

// Sets the Home modes for remote control: angle, entry mode, separators, font, the number
// format (format 1 with n digits, or the standard format for n 0), user keys off, and erases the
// Home variables.
bool DoIOReset(long digits);
// Starts the last app of the library with that base id (through the app-start key).
void DoIOAppSwitch(long id);
