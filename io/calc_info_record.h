// The information record every calculator answers a request for information with (packet type
// 250, 114 bytes), written and read here alone, and the stored form of a peer's record.
//
//   0  250, the protocol version, the count 108 big-endian
//   6  the name: 32 16-bit units, little-endian
//  70  the version word, little-endian 64-bit
//  78  the build number, little-endian 32-bit
//  82  16 bytes of 8-bit text
//  98  the identification: 16 bytes of 8-bit text, zero-terminated unless it fills them
//
// The stored form is the 114 bytes followed by the identification widened to 16 units, 146 bytes
// in all. An endpoint keeps its peer's record, and a calculator that comes back with the same name
// and identification takes its endpoint again.
#pragma once

#include <cstdint>
#include <string>

inline constexpr long kCalcInfoBytes = 114;

struct TCalcInfoLayout {
  static constexpr long kNameOffset = 6, kNameUnits = 32, kVersionOffset = 70, kBuildOffset = 78, kTextOffset = 82,
                        kTextBytes = 16, kIdentificationOffset = 98, kIdentificationBytes = 16;
};
static_assert(TCalcInfoLayout::kNameOffset + 2 * TCalcInfoLayout::kNameUnits == TCalcInfoLayout::kVersionOffset);
static_assert(TCalcInfoLayout::kVersionOffset + 8 == TCalcInfoLayout::kBuildOffset);
static_assert(TCalcInfoLayout::kBuildOffset + 4 == TCalcInfoLayout::kTextOffset);
static_assert(TCalcInfoLayout::kTextOffset + TCalcInfoLayout::kTextBytes == TCalcInfoLayout::kIdentificationOffset);
static_assert(TCalcInfoLayout::kIdentificationOffset + TCalcInfoLayout::kIdentificationBytes == kCalcInfoBytes);

// The fields of a record, as the bytes hold them.
struct TCalcInfoFields {
  uint8_t protocol = 0;
  uint16_t name[TCalcInfoLayout::kNameUnits] = {};
  uint64_t version = 0;
  uint32_t build = 0;
  uint8_t text[TCalcInfoLayout::kTextBytes] = {};
  uint8_t identification[TCalcInfoLayout::kIdentificationBytes] = {};
};

// The record's kCalcInfoBytes bytes: the head (type 250, the protocol, the count) and the fields
// as they stand.
void WriteCalcInfo(const TCalcInfoFields& fields, uint8_t* out);
// Whether the bytes are a record: kCalcInfoBytes of them, of type 250 with the count of the rest.
bool IsCalcInfo(const uint8_t* bytes, long size);
// The fields of a record's kCalcInfoBytes bytes; a record written from them is the same bytes.
TCalcInfoFields ReadCalcInfo(const uint8_t* bytes);

struct TCalcInfoExtended : TCalcInfoLayout {
  static constexpr long kSize = 146;
  static constexpr long kWideOffset = kCalcInfoBytes;
  uint8_t bytes[kSize] = {};

  // Takes an information answer of kCalcInfoBytes bytes and completes the extended part.
  void Set(const uint8_t* answer);
  // Widens the identification into the extended part and terminates the name.
  void Complete();
  // The fields of the record (ReadCalcInfo).
  TCalcInfoFields Fields() const { return ReadCalcInfo(bytes); }
  uint32_t Build() const { return Fields().build; }
  // Whether the other record has the same name and the same identification text.
  bool SameCalc(const TCalcInfoExtended& other) const;
};
static_assert(TCalcInfoExtended::kWideOffset + 2 * TCalcInfoExtended::kIdentificationBytes == TCalcInfoExtended::kSize);

// The name to show for a peer with the record (null: none): "ZQ Kelda" without a record, the
// stored name when it is not empty, else the identification text, else "ZQ_Kelda".
std::wstring CalcDisplayName(const TCalcInfoExtended* info);
