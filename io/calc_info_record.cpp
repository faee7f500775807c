#include "io/calc_info_record.h"

#include <cstring>

#include "io/link_packet.h"

void TCalcInfoExtended::Set(const uint8_t* answer) {
  std::memcpy(bytes, answer, size_t(kCalcInfoBytes));
  Complete();
}

void TCalcInfoExtended::Complete() {
  for (long i = 0; i < kIdentificationBytes; ++i) {
    const auto unit = uint16_t(int16_t(int8_t(bytes[kIdentificationOffset + i])));
    bytes[kWideOffset + 2 * i] = uint8_t(unit & 0xFF);
    bytes[kWideOffset + 2 * i + 1] = uint8_t(unit >> 8);
  }
  bytes[kNameOffset + 2 * (kNameUnits - 1)] = 0;
  bytes[kNameOffset + 2 * (kNameUnits - 1) + 1] = 0;
}

uint32_t TCalcInfoExtended::Build() const { return ReadLittleEndian32(bytes + kBuildOffset); }

uint16_t TCalcInfoExtended::NameUnit(long i) const {
  return uint16_t(bytes[kNameOffset + 2 * i] | bytes[kNameOffset + 2 * i + 1] << 8);
}

bool TCalcInfoExtended::SameCalc(const TCalcInfoExtended& other) const {
  for (long i = 0; i < kNameUnits; ++i) {
    if (NameUnit(i) != other.NameUnit(i)) return false;
    if (NameUnit(i) == 0) break;
  }
  return strncmp(reinterpret_cast<const char*>(bytes + kIdentificationOffset),
                 reinterpret_cast<const char*>(other.bytes + kIdentificationOffset), size_t(kIdentificationBytes)) == 0;
}

std::wstring CalcDisplayName(const TCalcInfoExtended* info) {
  if (info == nullptr) return L"ZQ Kelda";
  std::wstring name;
  for (long i = 0; i < TCalcInfoExtended::kNameUnits && info->NameUnit(i) != 0; ++i)
    name.push_back(wchar_t(info->NameUnit(i)));
  if (!name.empty()) return name;
  for (long i = 0; i < TCalcInfoExtended::kIdentificationBytes; ++i) {
    const uint8_t c = info->bytes[TCalcInfoExtended::kIdentificationOffset + i];
    if (c == 0) break;
    name.push_back(wchar_t(uint16_t(int16_t(int8_t(c)))));
  }
  return name.empty() ? L"ZQ_Kelda" : name;
}
