// Classroom polls: a peer sends a poll (type 243) as one flat blob, a title and questions made of
// items (texts, drop-down lists, single and multiple choices, text fields); the calculator keeps
// the newest, shows it as a dialog with a page per question and sends the answers back as one
// answer blob of the same type.
//
// Blob (little-endian): 0 the poll id (bit 0 set in answers; all zero withdraws the poll), 4 the
// title (32 units), 68 the question count Q, 69 the flags, 72 the total size, 76 zero, 80 a
// 4-byte record per question (byte 0 its item count, byte 1 bit 1 the page style), then 12 bytes
// per item, then the texts (16-bit units, each zero-terminated).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "link/link.h"

inline constexpr size_t kPollHeadBytes = 80;
inline constexpr size_t kPollItemBytes = 12;
inline constexpr size_t kPollTitleUnits = 32;
inline constexpr long kPollMostChoices = 31;
// Flags (byte 69).
inline constexpr uint8_t kPollShowAtOnce = 0x1;
inline constexpr uint8_t kPollSingleSubmission = 0x2;
inline constexpr uint8_t kPollAnswered = 0x4;
// Item kinds.
enum TPollItemKind : long {
  kPollText = 0,
  kPollDropDown = 1,
  kPollSingleChoice = 2,
  kPollMultipleChoice = 3,
  kPollField = 4,
  kPollTwoFields = 5,
};

struct TPoolQuizz {
  // One item as read from the blob, with its texts.
  struct TQuestion {
    long kind;
    long extraLines;  // of a text item
    long choices;     // kinds 1 to 3
    long fieldType;   // kinds 4 and 5: bytes 4-5
    bool hasLabel1, hasLabel2;
    std::wstring label1, label2;
    std::vector<std::wstring> texts;  // a text item's text, or the choices
  };

  // Whether bytes hold a sound poll within available bytes: its size at least the head and at
  // most available, every question record, item and text inside it, every text terminated, known
  // kinds, at most 31 choices an item, and every page within the dialog's 32 fields a kind. A
  // withdrawal (four zero bytes) is sound too.
  static bool Check(const uint8_t *bytes, size_t available);
  static bool IsWithdrawal(const uint8_t *bytes, size_t available);
  // A copy of a checked poll (malloc'd, its own size), bytes 76-79 zeroed and the answered bit
  // cleared; for a withdrawal a 4-byte zero block. Null when unsound or out of memory.
  static uint8_t *MakeCopy(const uint8_t *bytes, size_t available);

  // Over a checked blob.
  static uint32_t Id(const uint8_t *blob);
  static uint32_t Size(const uint8_t *blob);
  static uint8_t Flags(const uint8_t *blob);
  static long Questions(const uint8_t *blob);
  static const uint16_t *Title(const uint8_t *blob);
  static long Items(const uint8_t *blob, long question);
  static bool PageStyleFlag(const uint8_t *blob, long question);
  // Item of a question; false when out of range.
  static bool Question(const uint8_t *blob, long question, long item, TQuestion &out);
  // The total number of items.
  static long NbQuestions(const uint8_t *blob);
  // A zeroed blob of 80 + 4 questions + 12 items + 2 text units bytes with Q and the size set.
  static std::vector<uint8_t> New(long questions, long items, long textUnits);
};

// The answers of one poll: its id with bit 0, the integer answers (drop-downs: the chosen entry;
// choices: the bit set of checked boxes) and the text answers, in item order.
struct TPollAnswers {
  uint32_t id = 0;
  std::vector<uint32_t> integers;
  std::vector<std::wstring> texts;
  // The answer blob: id, I, the integers, T, the texts zero-terminated in 16-bit units.
  std::vector<uint8_t> Blob() const;
  // Reads an answer blob back; false when it is not one.
  static bool FromBlob(const uint8_t *bytes, size_t size, TPollAnswers &out);
};

// The answer packet (type 243, the named-object layout without a name, the blob at offset 10).
std::vector<uint8_t> PollAnswerPacket(const std::vector<uint8_t> &blob, uint8_t version);
// Sends the answer blob to every endpoint; false when the running exam blocks the link or no
// endpoint took it.
bool IOSendPoolAnswer(const uint8_t *blob, size_t size);
// A received poll (calculator thread): the blob at offset 10 + L; an answer or an unsound blob is
// dropped; a withdrawal removes the current poll; a poll replaces it and opens when it asks.
void ReceivePoll(const uint8_t *bytes, long size);
// Drops the held poll with its answers and dialog.
void ClearPollData();
// Keeps a copy made by MakeCopy as the poll (a withdrawal only drops the held one); an open poll
// view closes first, and a poll that asks for it opens at once.
void StorePollCB(uint8_t *copy);

// ---- The poll view (link/poll_view.cpp) ---------------------------------------------------
class Cdialog;
// Builds the dialog of a poll: a page per question, its fields laid out for the width.
bool CreateDialogDefinition(const uint8_t *blob, long width);
// The answers in the open dialog; with unanswered, the questions (from 0, ", " between) whose
// choice items have nothing checked.
TPollAnswers AgregateState(Cdialog *dialog, std::wstring *unanswered);
// Keeps the answers and closes the dialog.
void PollViewExit();
Cdialog *PollViewDialog();
