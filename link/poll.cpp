/*
 * Checks, copies and reads poll blocks, packs the answers to them, and keeps one held poll in the
 * host's store. An incoming packet goes through ReceivePoll, which has MakeCopy validate the block
 * and then hands the copy to StorePollCB to replace the held one. Once Check has accepted a block,
 * the accessors index into it without checking its bounds again, so they must not run on unchecked
 * bytes. Answers go out the other way, from TPollAnswers::Blob through PollAnswerPacket to the
 * link.
 */
#include "link/poll.h"

#include <cstdlib>
#include <cstring>

#include "io/io_manager.h"
#include "io/link_packet.h"
#include "link/file_packet.h"
#include "link/link.h"
#include "link/link_state.h"
#include "link/object_transfer.h"
#include "ui/windows/desktop.h"

namespace {

constexpr size_t kIdBytes = 4;
// Byte offsets in the poll's head; the id takes bytes 0 to 3, and the title's room runs from 4 to
// 67, which is 32 units.
constexpr size_t kTitleOffset = 4, kCountOffset = 68, kFlagsOffset = 69, kSizeOffset = 72, kClearedOffset = 76;
// A question's record holds its number of items in byte 0 and its style flags in byte 1.
constexpr size_t kQuestionRecordBytes = 4;
constexpr long kKinds = 6;
// The limit for each sort of field within one question, applied by Check.
constexpr long kPageFields = 32;
// A dialog shows at most this many pages, one per question.
constexpr long kMostQuestions = 64;

uint16_t U16(const uint8_t *p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t *p) { return ReadLittleEndian32(p); }

// The question records follow the head and the items follow the records, so this depends on the
// count byte being readable.
size_t ItemsStart(const uint8_t *blob) { return kPollHeadBytes + kQuestionRecordBytes * blob[kCountOffset]; }

// The number of texts an item has at its offset.
long TextCount(uint16_t word, long kind, long choices) {
  // Bits 8 and 9 of the word tell whether the two labels are present. An item with both labels and
  // 4 choices has 2 + 4 = 6 texts.
  long n = ((word >> 8) & 1) + ((word >> 9) & 1);
  if (kind == kPollText) n += 1;
  if (kind >= kPollDropDown && kind <= kPollMultipleChoice) n += choices;
  return n;
}

// Reads count texts from at; false when one runs past size.
bool ReadTexts(const uint8_t *blob, size_t size, size_t at, long count, std::vector<std::wstring> *out) {
  // Texts lie back to back, each ended by a zero unit: "AB" takes 6 bytes. A null out checks the
  // bounds without keeping anything, and a count of zero succeeds without reading.
  for (long t = 0; t < count; ++t) {
    std::wstring text;
    for (;;) {
      if (at + 2 > size) return false;
      const uint16_t unit = U16(blob + at);
      at += 2;
      if (unit == 0) break;
      text += wchar_t(unit);
    }
    if (out != nullptr) out->push_back(std::move(text));
  }
  return true;
}

// The dialog fields an item takes: labels, choose fields, check boxes, edit fields.
void CountFields(long kind, long choices, long fields[4]) {
  if (kind == kPollText) ++fields[0];
  if (kind == kPollDropDown) ++fields[1];
  // Here every choice is a box of its own, while a drop-down takes one field however many choices
  // it has.
  if (kind == kPollSingleChoice || kind == kPollMultipleChoice) fields[2] += choices;
  if (kind == kPollField) ++fields[3];
  if (kind == kPollTwoFields) fields[3] += 2;
}

}  // namespace

// A withdrawal is an id of zero. Four bytes are enough for it, so the size field must not be read
// before this test.
bool TPoolQuizz::IsWithdrawal(const uint8_t *bytes, size_t available) {
  return bytes != nullptr && available >= kIdBytes && U32(bytes) == 0;
}

// Accepts a withdrawal or a whole, consistent block. Bytes after the block's own size are allowed
// and ignored.
bool TPoolQuizz::Check(const uint8_t *bytes, size_t available) {
  if (bytes == nullptr) return false;
  if (IsWithdrawal(bytes, available)) return true;
  if (available < kPollHeadBytes) return false;
  const size_t size = U32(bytes + kSizeOffset);
  if (size < kPollHeadBytes || size > available) return false;
  const size_t itemsStart = ItemsStart(bytes);
  // This comes before the loop because the loop reads the question records, which must lie inside
  // the block.
  if (itemsStart > size || bytes[kCountOffset] > kMostQuestions) return false;
  size_t item = itemsStart;
  for (long q = 0; q < bytes[kCountOffset]; ++q) {
    const long items = bytes[kPollHeadBytes + kQuestionRecordBytes * size_t(q)];
    long fields[4] = {};
    for (long i = 0; i < items; ++i, item += kPollItemBytes) {
      if (item + kPollItemBytes > size) return false;
      const uint16_t word = U16(bytes + item);
      const long kind = (word >> 4) & 0xF, choices = U16(bytes + item + 2);
      if (kind >= kKinds) return false;
      const bool hasChoices = kind >= kPollDropDown && kind <= kPollMultipleChoice;
      if (hasChoices && (choices < 1 || choices > kPollMostChoices)) return false;
      // The offset counts from the item itself. The sum is made in 64 bits so that a huge offset
      // cannot wrap round to a small one and pass. An item without texts still needs an offset
      // inside the block.
      const uint64_t texts = uint64_t(item) + U32(bytes + item + 8);
      if (texts >= size || !ReadTexts(bytes, size, size_t(texts), TextCount(word, kind, choices), nullptr))
        return false;
      CountFields(kind, hasChoices ? choices : 0, fields);
    }
    // The totals cover one question, since each question is one page: 32 check boxes pass, 33
    // refuse the whole poll.
    for (long f : fields)
      if (f > kPageFields) return false;
  }
  return true;
}

// Returns a block the caller owns and releases with free, or null when the check or the allocation
// fails.
uint8_t *TPoolQuizz::MakeCopy(const uint8_t *bytes, size_t available) {
  if (!Check(bytes, available)) return nullptr;
  // This copy has just the four id bytes, so Flags and Size must not be called on it.
  if (IsWithdrawal(bytes, available)) return static_cast<uint8_t *>(std::calloc(1, kIdBytes));
  const size_t size = U32(bytes + kSizeOffset);
  auto *copy = static_cast<uint8_t *>(std::malloc(size));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, bytes, size);
  // The copy starts out unanswered, whatever the sender's block said.
  std::memset(copy + kClearedOffset, 0, 4);
  copy[kFlagsOffset] &= uint8_t(~kPollAnswered);
  return copy;
}

uint32_t TPoolQuizz::Id(const uint8_t *blob) { return U32(blob); }
uint32_t TPoolQuizz::Size(const uint8_t *blob) { return U32(blob + kSizeOffset); }
uint8_t TPoolQuizz::Flags(const uint8_t *blob) { return blob[kFlagsOffset]; }
long TPoolQuizz::Questions(const uint8_t *blob) { return blob[kCountOffset]; }
const uint16_t *TPoolQuizz::Title(const uint8_t *blob) {
  return reinterpret_cast<const uint16_t *>(blob + kTitleOffset);
}
// A question out of range has no items, which also makes Question refuse it.
long TPoolQuizz::Items(const uint8_t *blob, long question) {
  return question >= 0 && question < Questions(blob) ? blob[kPollHeadBytes + kQuestionRecordBytes * size_t(question)]
                                                     : 0;
}
bool TPoolQuizz::PageStyleFlag(const uint8_t *blob, long question) {
  return question >= 0 && question < Questions(blob) &&
         (blob[kPollHeadBytes + kQuestionRecordBytes * size_t(question) + 1] & 0x2) != 0;
}

long TPoolQuizz::NbQuestions(const uint8_t *blob) {
  long n = 0;
  for (long q = 0; q < Questions(blob); ++q) n += Items(blob, q);
  return n;
}

bool TPoolQuizz::Question(const uint8_t *blob, long question, long item, TQuestion &out) {
  if (item < 0 || item >= Items(blob, question)) return false;
  long before = item;
  // The items of all questions form one run. With 2 items in question 0, item 1 of question 1 is
  // at position 1 + 2 = 3.
  for (long q = 0; q < question; ++q) before += Items(blob, q);
  const size_t at = ItemsStart(blob) + kPollItemBytes * size_t(before);
  const uint16_t word = U16(blob + at);
  out = TQuestion{};
  out.kind = (word >> 4) & 0xF;
  out.extraLines = word & 0xF;
  out.choices = out.kind >= kPollDropDown && out.kind <= kPollMultipleChoice ? U16(blob + at + 2) : 0;
  out.fieldType = U16(blob + at + 4);
  out.hasLabel1 = (word >> 8) & 1;
  out.hasLabel2 = (word >> 9) & 1;
  std::vector<std::wstring> texts;
  // On success this yields exactly TextCount texts, so the label indexes below exist.
  if (!ReadTexts(blob, Size(blob), at + U32(blob + at + 8), TextCount(word, out.kind, out.choices), &texts))
    return false;
  size_t t = 0;
  if (out.hasLabel1) out.label1 = texts[t++];
  if (out.hasLabel2) out.label2 = texts[t++];
  out.texts.assign(texts.begin() + long(t), texts.end());
  return true;
}

// The id and the item counts stay zero for the caller to fill in; until the id is set the block
// reads as a withdrawal. textUnits must include the terminators.
std::vector<uint8_t> TPoolQuizz::New(long questions, long items, long textUnits) {
  const size_t size = kPollHeadBytes + kQuestionRecordBytes * size_t(questions) + kPollItemBytes * size_t(items) +
                      2 * size_t(textUnits);
  std::vector<uint8_t> blob(size, 0);
  blob[kCountOffset] = uint8_t(questions);
  WriteLittleEndian32(blob.data() + kSizeOffset, uint32_t(size));
  return blob;
}

// ---- Answers ------------------------------------------------------------------------------------

std::vector<uint8_t> TPollAnswers::Blob() const {
  // The 12 bytes are the id and the two counts. With 2 integers the text count lands at offset 16
  // and the texts start at 20.
  std::vector<uint8_t> blob(12 + 4 * integers.size());
  WriteLittleEndian32(blob.data(), id);
  WriteLittleEndian32(blob.data() + 4, uint32_t(integers.size()));
  for (size_t i = 0; i < integers.size(); ++i) WriteLittleEndian32(blob.data() + 8 + 4 * i, integers[i]);
  WriteLittleEndian32(blob.data() + 8 + 4 * integers.size(), uint32_t(texts.size()));
  for (const std::wstring &text : texts) {
    for (wchar_t c : text) blob.insert(blob.end(), {uint8_t(c), uint8_t(uint32_t(c) >> 8)});
    blob.insert(blob.end(), {0, 0});
  }
  return blob;
}

bool TPollAnswers::FromBlob(const uint8_t *bytes, size_t size, TPollAnswers &out) {
  out = TPollAnswers{};
  if (bytes == nullptr || size < 12) return false;
  out.id = U32(bytes);
  const uint64_t count = U32(bytes + 4);
  // Dividing the room left avoids an overflow in 4 * count: 20 bytes admit (20 - 12) / 4 = 2
  // integers.
  if (count > (size - 12) / 4) return false;
  for (size_t i = 0; i < count; ++i) out.integers.push_back(U32(bytes + 8 + 4 * i));
  size_t at = 8 + 4 * size_t(count);
  const uint64_t texts = U32(bytes + at);
  at += 4;
  std::vector<std::wstring> read;
  // The bound on the count comes before the cast: where long has 32 bits, 0xFFFFFFFF would become
  // -1 and ReadTexts would accept it as nothing to read.
  if (texts > size || !ReadTexts(bytes, size, at, long(texts), &read)) return false;
  out.texts = std::move(read);
  return true;
}

std::vector<uint8_t> PollAnswerPacket(const std::vector<uint8_t> &blob, uint8_t version) {
  // The zeroed head leaves the name length at zero, so the answers follow it directly.
  std::vector<uint8_t> packet(kFileNameOffset, 0);
  packet[0] = kPacketPoll;
  packet[1] = version;
  packet.insert(packet.end(), blob.begin(), blob.end());
  WriteBigEndian32(packet.data() + 2, uint32_t(packet.size() - kPacketHeadBytes));
  // The CRC depends on the version and the count, so both must be written first.
  const uint16_t crc = FilePacketCrc(reinterpret_cast<const TMultiBytePacket *>(packet.data()));
  reinterpret_cast<TFilePacket *>(packet.data())->SetCrc(crc);
  return packet;
}

bool IOSendPoolAnswer(const uint8_t *blob, size_t size) {
  if (Link == nullptr || blob == nullptr) return false;
  if (IOLinkBlocked()) {
    LinkWarning();
    return false;
  }
  const std::vector<uint8_t> packet =
      PollAnswerPacket(std::vector<uint8_t>(blob, blob + size), Link->GetIoProtVersionNum());
  TIOMessage *message = TIOMessage::Copy(packet.data(), long(packet.size()));
  const bool sent = message != nullptr && IOManager().IOPostToAll(message);
  if (!sent) LinkWarning();
  return sent;
}

// Null when the host provides no store; callers have to test for it.
TPollStore *LinkPolls() { return LinkHost().pollStore != nullptr ? LinkHost().pollStore() : nullptr; }

// ---- The held poll -------------------------------------------------------------------------------

const uint8_t *HeldPoll() {
  // The pointer returned refers to the store's own block and is valid until ClearPollData frees
  // it.
  const TPollStore *polls = LinkPolls();
  if (polls == nullptr || polls->pollBlock == nullptr) return nullptr;
  const auto *blob = static_cast<const uint8_t *>(polls->pollBlock);
  return TPoolQuizz::Id(blob) != 0 ? blob : nullptr;
}

const uint16_t *HeldPollTitle() {
  const uint8_t *blob = HeldPoll();
  return blob != nullptr ? TPoolQuizz::Title(blob) : nullptr;
}

void CheckLoadedPoll() {
  const TPollStore *polls = LinkPolls();
  if (polls == nullptr || polls->pollBlock == nullptr) return;
  const auto *blob = static_cast<const uint8_t *>(polls->pollBlock);
  // The loader sized the block by the size at offset 72.
  const size_t size = TPoolQuizz::Size(blob) & 0x0FFFFFFF;
  // A size above the mask exceeds what Check is told is available, so such a block is cleared too.
  if (TPoolQuizz::IsWithdrawal(blob, size) || !TPoolQuizz::Check(blob, size)) ClearPollData();
}

void ReceivePoll(const uint8_t *bytes, long size) {
  if (LinkPolls() == nullptr || size < long(kFileNameOffset)) return;
  // The poll starts after the packet's name, whose length in bytes is in the head.
  const size_t at = kFileNameOffset + bytes[kFileNameLengthOffset];
  if (at + kIdBytes > size_t(size)) return;
  const uint8_t *blob = bytes + at;
  const size_t available = size_t(size) - at;
  // Answers of other calculators are not ours to read.
  if (blob[0] & 1) return;
  uint8_t *copy = TPoolQuizz::MakeCopy(blob, available);
  if (copy == nullptr) return;
  if (Desktop != nullptr) Desktop->ClearDeskFlags(kDeskNothingToRedraw);
  StorePollCB(copy);
}

// Frees the block and the answer list and resets the dialog, so calling it twice is harmless.
void ClearPollData() {
  TPollStore *polls = LinkPolls();
  if (polls == nullptr) return;
  std::free(polls->pollBlock);
  polls->pollBlock = nullptr;
  std::free(polls->pollList.bytes);
  polls->pollList = {};
  polls->pollDialog = 0;
}

// Takes ownership of copy. The view is left before the old block is freed, and the id is tested
// before the flags because a withdrawal's copy ends after its id.
void StorePollCB(uint8_t *copy) {
  PollViewExit();
  ClearPollData();
  TPollStore *polls = LinkPolls();
  if (polls == nullptr || TPoolQuizz::Id(copy) == 0) {
    std::free(copy);
    return;
  }
  polls->pollBlock = copy;
  if (TPoolQuizz::Flags(copy) & kPollShowAtOnce) PollViewStart();
}
