#include "calc/core/calc_info.h"

#include <cstring>

#include "calc/core/calc.h"
#include "decimal/zqreal.h"
#include "io/link_packet.h"
#include "runtime/build_date.h"
#include "runtime/platform_language.h"

namespace {

constexpr char kNoIdentification[] = "Kelda_Server";
constexpr long kNameUnits = 32, kIdentificationBytes = 16;
constexpr uint64_t kVersionTop = 3ull << 60;
constexpr uint64_t kCalculatorBits = 0x300000, kNoCalculatorBits = 0x320000;

uint64_t Digits(int value) { return value < 0 ? 0 : bintobcd(uint64_t(value)); }

}  // namespace

uint64_t CalcInfoVersionWord(int year, int month, int day, bool calculator, long hardwareMajor, long language) {
  const bool twoDigits = month >= 10;
  const int shift = twoDigits ? 0 : 4;
  uint64_t word = kVersionTop | (Digits(month) << (52 + shift)) | (Digits(day) << (44 + shift)) |
                  (Digits(year) << (28 + shift)) | (twoDigits ? 1 : 0);
  if (!calculator) return word | kNoCalculatorBits;
  word |= uint64_t(hardwareMajor) << 12;
  word |= uint64_t(int64_t(int32_t(language - 1) << 17));
  return word | kCalculatorBits;
}

TCalcInfo::TCalcInfo(const CCalc *calc, uint8_t protocol) {
  bytes[0] = kPacketInformation;
  bytes[1] = protocol;
  WriteBigEndian32(bytes + 2, uint32_t(kSize - kPacketHeadBytes));
  if (calc != nullptr) {
    for (long i = 0; i < kNameUnits - 1 && calc->services.name[i] != 0; ++i) {
      bytes[kNameOffset + 2 * i] = uint8_t(calc->services.name[i]);
      bytes[kNameOffset + 2 * i + 1] = uint8_t(uint32_t(calc->services.name[i]) >> 8);
    }
  }
  const uint64_t word = CalcInfoVersionWord(BuildDateYear, BuildDateMonth, BuildDateDay, calc != nullptr,
                                            calc != nullptr ? calc->Gethw_rev_major() : 0, long(GetCurrentLanguage()));
  for (int i = 0; i < 8; ++i) bytes[kVersionOffset + i] = uint8_t(word >> (8 * i));
  for (int i = 0; i < 4; ++i) bytes[kBuildOffset + i] = uint8_t(SvnRev >> (8 * i));
  const char *identification = calc != nullptr && calc->services.serial[0] != 0 ? calc->services.serial : nullptr;
  if (identification == nullptr) identification = kNoIdentification;
  std::memcpy(bytes + kIdentificationOffset, identification, strnlen(identification, kIdentificationBytes - 1));
}
