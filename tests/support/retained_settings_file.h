// The retained settings of a calculator that was set up before (English, the light theme at its
// default shade), written into the work folder so that a calculator starts on Home and not in the
// first-start wizard. The tests' calculators and the emulator benchmarks start from it.
#pragma once

#include <cstdint>

#include "runtime/filestore_file.h"
#include "runtime/retained_record.h"

inline bool WriteSetUpRetainedSettings() {
  constexpr uint32_t kEnglish = 1;
  constexpr uint8_t kLightDefaultShade = 4 << 1;
  unsigned char record[kRetainedSize];
  RetainedEncode(kEnglish, L"", kLightDefaultShade, "", L"", record);
  FILE *file = nullptr;
  if (!OpenFile(OT_CalcFile, L"settings", &file, true, true)) return false;
  const bool written = Fwrite(file, record, kRetainedSize) == kRetainedSize;
  Fclose(file);
  return written;
}
