#include "runtime/retained_settings.h"

#include <cstring>
#include <random>

#include "runtime/calc_services.h"
#include "runtime/clock.h"
#include "runtime/filestore_file.h"
#include "runtime/platform_language.h"
#include "runtime/platform_title.h"
#include "runtime/retained_record.h"
#include "runtime/wstring2.h"

const uint32_t kRetainedDarkColors[12] = {0xF2F2F2, 0x212121, 0x191919, 0x092033, 0x1D394B, 0x173546,
                                          0x9C9C9C, 0x565656, 0,        0,        0,        0};
const uint32_t kRetainedLightColors[12] = {0x000000, 0xEFEFEF, 0xFFFFFF, 0xE8F1F6, 0xADCCFF, 0xC2DEFE,
                                           0x898989, 0xE1E1E1, 0,        0,        0,        0};

namespace {

const wchar_t kFileName[] = L"settings";

// The language the file holds, as last read or written; 0 before either.
TLanguageId fileLanguage = 0;

// Fifteen upper-case hexadecimal digits from the millisecond clock mixed with pseudo-random
// numbers: three draws give four digits each, a fourth draw three. The generator is private so
// that the C library's sequence that u64rand draws from stays untouched.
void MakeSerial(char (&serial)[16]) {
  static const char digits[] = "0123456789ABCDEF";
  uint32_t t = KeldaGetNow();
  std::mt19937 random(uint32_t(KeldaGetSeconds()) ^ t);
  int at = 0;
  for (int draw = 0; draw < 4; ++draw) {
    uint32_t r = t ^ uint32_t(random());
    for (int nibble = 0; nibble < (draw < 3 ? 4 : 3); ++nibble) serial[at++] = digits[(r >> (4 * nibble)) & 0xF];
  }
  serial[at] = 0;
}

void ScheduleSetupWizard(TCalcServices *calc) { calc->pendingNotice = calc->setupWizard; }

void Apply(const TRetainedRecord &record, TCalcServices *calc) {
  SetCurrentLanguage(TLanguageId(record.language));
  fileLanguage = GetCurrentLanguage();
  wcscpy2(calc->name, record.name, 32);
  calc->themeFlags = uint8_t((calc->themeFlags & 0xF0) | record.dark | record.shade << 1);
  memcpy(calc->themeColors, record.dark ? kRetainedDarkColors : kRetainedLightColors, sizeof calc->themeColors);
  if (calc->setThemeShades) calc->setThemeShades(int(record.shade));
  wcscpy2(calc->secondName, record.secondName, 32);
  memcpy(calc->serial, record.serial, sizeof calc->serial);
}

}  // namespace

bool SaveRetainedSettingsFile() {
  TCalcServices *calc = CalcServices;
  if (calc == nullptr) return false;
  FILE *file = nullptr;
  if (!OpenFile(OT_CalcFile, kFileName, &file, true, true)) return false;
  if (calc->serial[0] == 0) MakeSerial(calc->serial);
  unsigned char record[kRetainedSize];
  const TLanguageId language = GetCurrentLanguage();
  RetainedEncode(uint32_t(language), calc->name, calc->themeFlags, calc->serial, calc->secondName, record);
  bool written = Fwrite(file, record, kRetainedSize) == kRetainedSize;
  Fclose(file);
  if (written) fileLanguage = language;
  SetEmulatorTitle();
  return written;
}

bool SaveRetainedSettingsWhenLanguageChanged() {
  return GetCurrentLanguage() == fileLanguage || SaveRetainedSettingsFile();
}

bool LoadRetainedSettingsFile() {
  TCalcServices *calc = CalcServices;
  if (calc == nullptr) return false;
  FILE *file = nullptr;
  if (!OpenFile(OT_CalcFile, kFileName, &file, false, false)) {
    ScheduleSetupWizard(calc);
    SetEmulatorTitle();
    return false;
  }
  unsigned char bytes[kRetainedSize];
  long size = Fread(file, bytes, kRetainedSize);
  TRetainedRecord record{};
  if (!RetainedDecode(bytes, size, &record)) {
    Fclose(file);
    SaveRetainedSettingsFile();
    ScheduleSetupWizard(calc);
    return false;
  }
  Apply(record, calc);
  Fclose(file);
  SetEmulatorTitle();
  return true;
}
