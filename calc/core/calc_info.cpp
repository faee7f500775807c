#include "calc/core/calc_info.h"

#include <cstring>

#include "calc/core/calc.h"
#include "decimal/zqreal.h"
#include "runtime/build_date.h"
#include "runtime/platform_language.h"

namespace {

constexpr char kNoIdentification[] = "Kelda_Server";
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

TCalcInfoFields CalcInfoFields(const CCalc *calc, uint8_t protocol) {
  TCalcInfoFields fields;
  fields.protocol = protocol;
  if (calc != nullptr)
    for (long i = 0; i < TCalcInfoLayout::kNameUnits - 1 && calc->services.name[i] != 0; ++i)
      fields.name[i] = uint16_t(calc->services.name[i]);
  fields.version = CalcInfoVersionWord(BuildDateYear, BuildDateMonth, BuildDateDay, calc != nullptr,
                                       calc != nullptr ? calc->Gethw_rev_major() : 0, long(GetCurrentLanguage()));
  fields.build = uint32_t(SvnRev);
  const char *identification = calc != nullptr && calc->services.serial[0] != 0 ? calc->services.serial : nullptr;
  if (identification == nullptr) identification = kNoIdentification;
  std::memcpy(fields.identification, identification,
              strnlen(identification, TCalcInfoLayout::kIdentificationBytes - 1));
  return fields;
}

TCalcInfo::TCalcInfo(const CCalc *calc, uint8_t protocol) { WriteCalcInfo(CalcInfoFields(calc, protocol), bytes); }
