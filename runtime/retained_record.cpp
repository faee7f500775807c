#include "runtime/retained_record.h"

#include <cstring>

#include "runtime/platform_crc.h"
#include "runtime/wstring2.h"

namespace {

constexpr long kVersionAt = 4, kLanguageAt = 8, kNameAt = 12, kDarkAt = 76, kShadeAt = 80, kSerialAt = 84,
               kSecondNameAt = 100;
constexpr long kNameUnits = 32, kSerialBytes = 16;

void Put32(unsigned char *p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

uint32_t Get32(const unsigned char *p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void PutName(unsigned char *p, const wchar_t *name) {
  unsigned short units[kNameUnits] = {};
  if (name) wcscpy2(units, name, kNameUnits);
  for (long i = 0; i < kNameUnits; ++i) {
    p[2 * i] = static_cast<unsigned char>(units[i]);
    p[2 * i + 1] = static_cast<unsigned char>(units[i] >> 8);
  }
}

void GetName(const unsigned char *p, wchar_t (&name)[kNameUnits]) {
  unsigned short units[kNameUnits];
  for (long i = 0; i < kNameUnits; ++i) units[i] = static_cast<unsigned short>(p[2 * i] | p[2 * i + 1] << 8);
  wcscpy2(name, units, kNameUnits);
}

}  // namespace

uint32_t RetainedCrc(const unsigned char *record) {
  return Crc32RegisterUpdate(record + kVersionAt, size_t(kRetainedSize - kVersionAt), kRetainedCrcStart);
}

void RetainedEncode(uint32_t language, const wchar_t *name, uint8_t themeFlags, const char *serial,
                    const wchar_t *secondName, unsigned char *record) {
  memset(record, 0, size_t(kRetainedSize));
  Put32(record + kVersionAt, kRetainedVersion);
  Put32(record + kLanguageAt, language);
  PutName(record + kNameAt, name);
  Put32(record + kDarkAt, themeFlags & 1u);
  Put32(record + kShadeAt, (themeFlags >> 1) & 7u);
  if (serial) memcpy(record + kSerialAt, serial, strnlen(serial, size_t(kSerialBytes - 1)));
  PutName(record + kSecondNameAt, secondName);
  Put32(record, RetainedCrc(record));
}

bool RetainedDecode(const unsigned char *record, long size, TRetainedRecord *out) {
  if (record == nullptr || size < kRetainedSize) return false;
  if (Get32(record + kVersionAt) != kRetainedVersion || Get32(record) != RetainedCrc(record)) return false;
  out->language = Get32(record + kLanguageAt);
  GetName(record + kNameAt, out->name);
  out->dark = Get32(record + kDarkAt) & 1u;
  out->shade = Get32(record + kShadeAt) & 7u;
  memcpy(out->serial, record + kSerialAt, size_t(kSerialBytes));
  out->serial[kSerialBytes - 1] = 0;
  GetName(record + kSecondNameAt, out->secondName);
  return true;
}
