// This calculator's information record for a peer (packet type 250, laid out in
// io/calc_info_record.h): its name, its version word, the build number and its identification
// ("Kelda_Server" when there is none).
#pragma once

#include <cstdint>

#include "io/calc_info_record.h"

class CCalc;

// The fields of the record of that calculator (null: of none) at that protocol version: the name
// of at most 31 units, the identification of at most 15 bytes, no text.
TCalcInfoFields CalcInfoFields(const CCalc *calc, uint8_t protocol);

struct TCalcInfo {
  static constexpr long kSize = kCalcInfoBytes;
  // The record of that calculator (null: of none) at that protocol version.
  TCalcInfo(const CCalc *calc, uint8_t protocol);
  uint8_t bytes[kSize] = {};
};

// The version word: the build date in BCD digits (a two-digit month at bits 52-59 with the day
// and year below it and bit 0 set, a one-digit month four bits higher with bit 0 clear), 3 in
// bits 60-63; with a calculator the hardware revision at bit 12, the language less one at bit 17
// and 0x300000, without one 0x320000.
uint64_t CalcInfoVersionWord(int year, int month, int day, bool calculator, long hardwareMajor, long language);
