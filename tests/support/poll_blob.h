// Writes poll blobs as a peer sends them, for the tests and the fuzz seeds: the head, a record per
// question, 12 bytes per item and each item's texts after all items.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// The labels are borrowed pointers and must outlive the PollBlob call. Null omits a label, while
// an empty string still sets its flag and writes a terminator.
struct TPollItemShape {
  long kind = 0;
  std::vector<std::wstring> texts;  // a text item's text, or the choices
  const wchar_t *label1 = nullptr;
  const wchar_t *label2 = nullptr;
  long extraLines = 0;
  long fieldType = 0;
};
using TPollQuestionShape = std::vector<TPollItemShape>;

inline std::vector<uint8_t> PollBlob(uint32_t id, const std::wstring &title, uint8_t flags,
                                     const std::vector<TPollQuestionShape> &questions) {
  auto put16 = [](std::vector<uint8_t> &b, size_t at, uint32_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
  };
  auto put32 = [](std::vector<uint8_t> &b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
  };
  size_t items = 0;
  for (const auto &q : questions) items += q.size();
  // One question with two items puts the items at 84 and the first text at 108.
  const size_t itemsStart = 80 + 4 * questions.size();
  std::vector<uint8_t> blob(itemsStart + 12 * items, 0);
  put32(blob, 0, id);
  // Stopping at 31 characters leaves bytes 66 and 67 zero, so even a cut title ends in a
  // terminator before the question count at 68.
  for (size_t i = 0; i < title.size() && i < 31; ++i) put16(blob, 4 + 2 * i, uint32_t(title[i]));
  blob[68] = uint8_t(questions.size());
  blob[69] = flags;
  size_t item = itemsStart;
  for (size_t q = 0; q < questions.size(); ++q) {
    blob[80 + 4 * q] = uint8_t(questions[q].size());
    for (const TPollItemShape &shape : questions[q]) {
      // Kind 2 with 3 extra lines and only label1 gives 0x123.
      const uint32_t word = uint32_t(shape.extraLines & 0xF) | uint32_t(shape.kind & 0xF) << 4 |
                            (shape.label1 != nullptr ? 0x100u : 0) | (shape.label2 != nullptr ? 0x200u : 0);
      put16(blob, item, word);
      const bool choices = shape.kind >= 1 && shape.kind <= 3;
      put16(blob, item + 2, choices ? uint32_t(shape.texts.size()) : 0);
      put16(blob, item + 4, uint32_t(shape.fieldType));
      // The offset counts from this item's own start, and the blob's current end is where its
      // texts will go. With items at 84 and 96 and texts from 108, the first stores 24; if its
      // only text is "A" (4 bytes), the second stores 112 - 96 = 16.
      put32(blob, item + 8, uint32_t(blob.size() - item));
      std::vector<std::wstring> texts;
      if (shape.label1 != nullptr) texts.push_back(shape.label1);
      if (shape.label2 != nullptr) texts.push_back(shape.label2);
      texts.insert(texts.end(), shape.texts.begin(), shape.texts.end());
      for (const std::wstring &text : texts) {
        for (wchar_t c : text) blob.insert(blob.end(), {uint8_t(c), uint8_t(uint32_t(c) >> 8)});
        blob.insert(blob.end(), {0, 0});
      }
      item += 12;
    }
  }
  // The total size is known only once the last text is appended.
  put32(blob, 72, uint32_t(blob.size()));
  return blob;
}

// The poll packet (type 243) carrying a blob, without a name.
inline std::vector<uint8_t> PollPacket(const std::vector<uint8_t> &blob) {
  std::vector<uint8_t> packet = {243, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  packet.insert(packet.end(), blob.begin(), blob.end());
  // The count leaves out the type, the second byte and itself, but includes the four zero bytes
  // before the blob: an 84-byte blob gives 88. It is stored high byte first, unlike the numbers
  // inside the blob.
  const uint32_t count = uint32_t(packet.size() - 6);
  for (int i = 0; i < 4; ++i) packet[2 + size_t(i)] = uint8_t(count >> (8 * (3 - i)));
  return packet;
}
