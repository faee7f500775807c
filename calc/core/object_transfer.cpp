/*
 * Packs a stored list or matrix into a link packet and, at the receiving end, checks such a packet
 * and puts its object into the slot its name gives. The packet carries a type byte, the name's
 * length in bytes, a CRC, the name in 16-bit units and the object's memory image. Both directions
 * share SlotKind, the offsets and FilePacketCrc, so a layout change affects both. DoRecvFile does
 * not store the object itself: it hands it to DeferUntilViewFree with StoreSlot as the callback.
 */
#include "calc/core/object_transfer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "calc/core/calc.h"
#include "calc/core/deletion.h"
#include "io/checksums.h"
#include "io/io_manager.h"
#include "io/link_packet.h"
#include "objects/core/object.h"
#include "objects/core/object_hold.h"
#include "objects/persist/image.h"

namespace {

constexpr size_t kFileTypeOffset = 6, kNameLengthOffset = 7, kCrcOffset = 8, kNameOffset = 10;
constexpr uint32_t kFileHeadCount = 4;  // type, name length, CRC
// The length byte holds twice this, 254 at most; 128 units would make 256 and wrap to 0.
constexpr long kMaxNameUnits = 127;
// The list and matrix editors (their views are left before a received object replaces theirs).
constexpr long kListViews[2] = {8, 7}, kMatrixViews[2] = {6, 5};

bool SlotKind(TOType type, wchar_t& letter, uint8_t& kind) {
  if (type == OT_List) {
    letter = L'L';
    kind = ZQObjList;
    return true;
  }
  if (type == OT_Matrix) {
    letter = L'M';
    kind = ZQObjMatrix;
    return true;
  }
  return false;
}

// Stores a received list (index n) or matrix (index n + 10): the data is the object.
bool StoreSlot(long index, const wchar_t*, void* data) {
  // The object is owned here: it goes into a slot, or is discarded when there is no calculator to
  // hold it.
  auto* object = static_cast<TZQObj*>(data);
  if (Calc == nullptr) {
    TZQObjHolder::Discard(object);
    return false;
  }
  // With ten slots of each kind, index 3 is lists[3] and index 13 is matrices[3].
  if (index >= CalcSlotVarCount)
    TZQObjHolder::Store(Calc->matrices[index - CalcSlotVarCount], object);
  else
    TZQObjHolder::Store(Calc->lists[index], object);
  return true;
}

}  // namespace

// The CRC field counts as two zero bytes, so the result is the same before the field is filled in
// and after. Of 30 covered bytes, the first 8 go in as they are, then two zeros, then the last 20.
uint16_t FilePacketCrc(const TMultiBytePacket* packet) {
  const uint8_t* bytes = packet->Bytes();
  const size_t covered = packet->version == 1 ? packet->Count() : packet->TotalSize();
  static constexpr uint8_t kZeros[2] = {0, 0};
  uint16_t crc = crc16Update(0, bytes, std::min(covered, kCrcOffset));
  if (covered <= kCrcOffset) return crc;
  crc = crc16Update(crc, kZeros, std::min<size_t>(2, covered - kCrcOffset));
  if (covered <= kNameOffset) return crc;
  return crc16Update(crc, bytes + kNameOffset, covered - kNameOffset);
}

bool IOSendFile(uint32_t endPoint, const wchar_t* name, TOType type, bool, bool interactive) {
  wchar_t letter = 0;
  uint8_t kind = 0;
  if (Calc == nullptr || name == nullptr || !SlotKind(type, letter, kind)) return false;
  const long n = SlotOfName(name, letter);
  if (n < 0) return false;
  TZQObj** list = type == OT_List ? Calc->ListsGetList(n) : nullptr;
  TZQMatrice** matrix = type == OT_Matrix ? Calc->MatriceGetData(n) : nullptr;
  const TZQObj* object = list != nullptr     ? *list
                         : matrix != nullptr ? reinterpret_cast<const TZQObj*>(*matrix)
                                             : nullptr;
  if (object == nullptr) return false;
  const long units = long(std::min<size_t>(std::wcslen(name), kMaxNameUnits));
  const long imageSize = SaveToMemSize(object);
  // The count starts at the type byte: a two-letter name and a 40-byte image give 4 + 4 + 40 = 48,
  // with the image at offset 14.
  const uint32_t count = uint32_t(kFileHeadCount + 2 * units + imageSize);
  TMultiBytePacket* packet =
      TMultiBytePacket::GetMemoryFor(kPacketFile, count, 0, nullptr, Calc->GetIoProtVersionNum());
  if (packet == nullptr) return false;
  uint8_t* bytes = packet->Bytes();
  bytes[kFileTypeOffset] = uint8_t(type);
  bytes[kNameLengthOffset] = uint8_t(2 * units);
  for (long i = 0; i < units; ++i) {
    bytes[kNameOffset + 2 * i] = uint8_t(name[i]);
    bytes[kNameOffset + 2 * i + 1] = uint8_t(uint32_t(name[i]) >> 8);
  }
  SaveToMemRecurse(object, bytes + kNameOffset + 2 * units);
  // Computed once the name and image are in place and before Compress, so it covers the
  // uncompressed bytes.
  const uint16_t crc = FilePacketCrc(packet);
  bytes[kCrcOffset] = uint8_t(crc);
  bytes[kCrcOffset + 1] = uint8_t(crc >> 8);
  packet->Compress();
  TIOMessage* message = TIOMessage::Copy(packet, long(packet->TotalSize()));
  TMultiBytePacket::Free(packet);
  if (message == nullptr) return false;
  const bool sent = endPoint != 0 ? IOManager.PostTo(endPoint, message) : IOManager.PostToAll(message);
  if (!sent && interactive) Calc->Warning();
  return sent;
}

bool DoRecvFile(const TMultiBytePacket* packet) {
  if (Calc == nullptr || packet->Count() < kFileHeadCount) return false;
  const uint8_t* bytes = packet->Bytes();
  const uint32_t nameBytes = bytes[kNameLengthOffset];
  // Keeps the name within the count and the image length below from going negative. An even length
  // byte is at most 254, so 127 units still leave name its closing zero.
  if (nameBytes % 2 != 0 || kFileHeadCount + nameBytes > packet->Count()) return false;
  const uint16_t stored = uint16_t(bytes[kCrcOffset] | bytes[kCrcOffset + 1] << 8);
  if (FilePacketCrc(packet) != stored) return false;
  wchar_t name[kMaxNameUnits + 1] = {};
  for (uint32_t i = 0; i < nameBytes / 2; ++i) {
    name[i] = wchar_t(bytes[kNameOffset + 2 * i] | bytes[kNameOffset + 2 * i + 1] << 8);
    // A zero inside the name would end it early and could select another slot.
    if (name[i] == 0) return false;
  }
  const TOType type = TOType(bytes[kFileTypeOffset]);
  wchar_t letter = 0;
  uint8_t kind = 0;
  if (!SlotKind(type, letter, kind)) return false;
  const long n = SlotOfName(name, letter);
  if (n < 0) return false;
  long remaining = long(packet->Count() - kFileHeadCount - nameBytes);
  const unsigned char* image = bytes + kNameOffset + nameBytes;
  TZQObj* object = NewFromMem2(remaining, image);
  // The image must use up its bytes exactly and yield the kind the type byte announced.
  if (object == nullptr || object->IsError() || object->Kind() != kind || remaining != 0) {
    TZQObjHolder::Discard(object);
    return false;
  }
  const long* views = type == OT_List ? kListViews : kMatrixViews;
  // The deferred call takes over the object; true means accepted, not necessarily stored yet.
  DeferUntilViewFree(StoreSlot, type == OT_List ? n : n + CalcSlotVarCount, name, object, views[0], views[1], nullptr);
  return true;
}
