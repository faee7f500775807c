// The stored form of a peer's information record: the 114 bytes of its information answer (type
// 250) followed by its identification text widened to 16 units, 146 bytes in all. An endpoint
// keeps its peer's record, and a calculator that comes back with the same name and
// identification takes its endpoint again.
//
//   0  250, the protocol version, the count 108 big-endian
//   6  the name: 32 16-bit units, little-endian (the last one is made 0 when stored)
//  70  the version word, little-endian 64-bit
//  78  the build number, little-endian 32-bit
//  82  16 bytes of 8-bit text
//  98  the identification: 16 bytes of 8-bit text, zero-terminated unless it fills them
// 114  the identification widened, each byte sign-extended
#pragma once

#include <cstdint>
#include <string>

inline constexpr long kCalcInfoBytes = 114;

struct TCalcInfoExtended {
  static constexpr long kSize = 146;
  static constexpr long kNameOffset = 6, kNameUnits = 32, kBuildOffset = 78, kIdentificationOffset = 98,
                        kIdentificationBytes = 16, kWideOffset = kCalcInfoBytes;
  uint8_t bytes[kSize] = {};

  // Takes an information answer of kCalcInfoBytes bytes and completes the extended part.
  void Set(const uint8_t* answer);
  // Widens the identification into the extended part and terminates the name.
  void Complete();
  uint32_t Build() const;
  // Whether the other record has the same name and the same identification text.
  bool SameCalc(const TCalcInfoExtended& other) const;
  // The name unit at i (0 to 31).
  uint16_t NameUnit(long i) const;
};
static_assert(TCalcInfoExtended::kWideOffset + 2 * TCalcInfoExtended::kIdentificationBytes == TCalcInfoExtended::kSize);

// The name to show for a peer with the record (null: none): "ZQ Kelda" without a record, the
// stored name when it is not empty, else the identification text, else "ZQ_Kelda".
std::wstring CalcDisplayName(const TCalcInfoExtended* info);
