// The information record every calculator answers a request for information with (packet type
// 250, 114 bytes): its name, its version word, the build number and its identification.
//
//   0  250, the protocol version, the count 108 big-endian
//   6  the name: 32 16-bit units, little-endian, the last one always 0
//  70  the version word, little-endian 64-bit
//  78  the build number, little-endian 32-bit
//  82  16 bytes of 8-bit text (empty here)
//  98  the identification: 8-bit text, zero-terminated; "Kelda_Server" when there is none
#pragma once

#include <cstdint>

class CCalc;

struct TCalcInfo {
  static constexpr long kSize = 114;
  static constexpr long kNameOffset = 6, kVersionOffset = 70, kBuildOffset = 78, kTextOffset = 82,
                        kIdentificationOffset = 98;
  // The record of that calculator (null: of none) at that protocol version.
  TCalcInfo(const CCalc *calc, uint8_t protocol);
  uint8_t bytes[kSize] = {};
};

// The version word: the build date in BCD digits (a two-digit month at bits 52-59 with the day
// and year below it and bit 0 set, a one-digit month four bits higher with bit 0 clear), 3 in
// bits 60-63; with a calculator the hardware revision at bit 12, the language less one at bit 17
// and 0x300000, without one 0x320000.
uint64_t CalcInfoVersionWord(int year, int month, int day, bool calculator, long hardwareMajor, long language);
