/*
 * Turns the calculator's information record into bytes and back, checks that received bytes are
 * such a record, and keeps a peer's record in an extended form. IsCalcInfo has to pass before
 * ReadCalcInfo or Set, as those two read the full length unchecked. Set copies the answer and lets
 * Complete derive the rest; SameCalc and CalcDisplayName then work on the decoded fields.
 */
#include "io/calc_info_record.h"

#include <cstring>

#include "io/link_packet.h"

namespace {

// An 8-bit character of the identification as a 16-bit unit: sign-extended.
uint16_t Widened(uint8_t c) { return uint16_t(int16_t(int8_t(c))); }

}  // namespace

void WriteCalcInfo(const TCalcInfoFields& fields, uint8_t* out) {
  out[0] = kPacketInformation;
  out[1] = fields.protocol;
  // The count leaves out the 6-byte head: 114 - 6 = 108.
  WriteBigEndian32(out + 2, uint32_t(kCalcInfoBytes - long(kPacketHeadBytes)));
  for (long i = 0; i < TCalcInfoLayout::kNameUnits; ++i) {
    out[TCalcInfoLayout::kNameOffset + 2 * i] = uint8_t(fields.name[i]);
    out[TCalcInfoLayout::kNameOffset + 2 * i + 1] = uint8_t(fields.name[i] >> 8);
  }
  for (int i = 0; i < 8; ++i) out[TCalcInfoLayout::kVersionOffset + i] = uint8_t(fields.version >> (8 * i));
  WriteLittleEndian32(out + TCalcInfoLayout::kBuildOffset, fields.build);
  std::memcpy(out + TCalcInfoLayout::kTextOffset, fields.text, sizeof fields.text);
  std::memcpy(out + TCalcInfoLayout::kIdentificationOffset, fields.identification, sizeof fields.identification);
}

bool IsCalcInfo(const uint8_t* bytes, long size) {
  // The size is compared before a byte is read, so a short buffer is refused without reading past
  // its end.
  return bytes != nullptr && size == kCalcInfoBytes && bytes[0] == kPacketInformation &&
         ReadBigEndian32(bytes + 2) == uint32_t(kCalcInfoBytes - long(kPacketHeadBytes));
}

TCalcInfoFields ReadCalcInfo(const uint8_t* bytes) {
  TCalcInfoFields fields;
  fields.protocol = bytes[1];
  for (long i = 0; i < TCalcInfoLayout::kNameUnits; ++i)
    fields.name[i] =
        uint16_t(bytes[TCalcInfoLayout::kNameOffset + 2 * i] | bytes[TCalcInfoLayout::kNameOffset + 2 * i + 1] << 8);
  // The bytes are merged with OR, which relies on version starting at 0.
  for (int i = 0; i < 8; ++i) fields.version |= uint64_t(bytes[TCalcInfoLayout::kVersionOffset + i]) << (8 * i);
  fields.build = ReadLittleEndian32(bytes + TCalcInfoLayout::kBuildOffset);
  std::memcpy(fields.text, bytes + TCalcInfoLayout::kTextOffset, sizeof fields.text);
  std::memcpy(fields.identification, bytes + TCalcInfoLayout::kIdentificationOffset, sizeof fields.identification);
  return fields;
}

void TCalcInfoExtended::Set(const uint8_t* answer) {
  std::memcpy(bytes, answer, size_t(kCalcInfoBytes));
  Complete();
}

void TCalcInfoExtended::Complete() {
  for (long i = 0; i < kIdentificationBytes; ++i) {
    // The byte 0xE9 becomes the unit 0xFFE9 and is stored as E9 FF.
    const uint16_t unit = Widened(bytes[kIdentificationOffset + i]);
    bytes[kWideOffset + 2 * i] = uint8_t(unit & 0xFF);
    bytes[kWideOffset + 2 * i + 1] = uint8_t(unit >> 8);
  }
  // A name that fills its 32 units loses the last, at bytes 68 and 69, so the stored record can
  // differ from the answer there.
  bytes[kNameOffset + 2 * (kNameUnits - 1)] = 0;
  bytes[kNameOffset + 2 * (kNameUnits - 1) + 1] = 0;
}

bool TCalcInfoExtended::SameCalc(const TCalcInfoExtended& other) const {
  const TCalcInfoFields own = Fields(), theirs = other.Fields();
  for (long i = 0; i < kNameUnits; ++i) {
    if (own.name[i] != theirs.name[i]) return false;
    // Names end at the first zero unit; whatever follows it is not compared.
    if (own.name[i] == 0) break;
  }
  // The limit of 16 covers an identification that fills its bytes and has no terminator.
  return strncmp(reinterpret_cast<const char*>(own.identification),
                 reinterpret_cast<const char*>(theirs.identification), size_t(kIdentificationBytes)) == 0;
}

std::wstring CalcDisplayName(const TCalcInfoExtended* info) {
  if (info == nullptr) return L"ZQ Kelda";
  const TCalcInfoFields fields = info->Fields();
  std::wstring name;
  for (long i = 0; i < TCalcInfoLayout::kNameUnits && fields.name[i] != 0; ++i) name.push_back(wchar_t(fields.name[i]));
  if (!name.empty()) return name;
  for (long i = 0; i < TCalcInfoLayout::kIdentificationBytes && fields.identification[i] != 0; ++i)
    name.push_back(wchar_t(Widened(fields.identification[i])));
  return name.empty() ? L"ZQ_Kelda" : name;
}
