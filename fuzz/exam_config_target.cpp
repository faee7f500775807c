// Exam configurations as they come in files and over the link: a record of any length under a file
// name. An accepted record must be whole and consistent: named as its file, in the current
// format, at least 15 minutes long, its checksums holding, its exit password readable, its blink
// pattern one of the table's and its LED values three bits.
//
// Input: a name length byte n (0-40), n bytes of the file name (each byte one character), then
// the file's bytes.
#include <algorithm>
#include <cstring>
#include <cwchar>
#include <set>
#include <string>

#include "calc/core/exam_list.h"
#include "calc/core/test_mode.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  const size_t n = std::min<size_t>(data[0] % 41, size - 1);
  std::wstring name;
  for (size_t i = 0; i < n; ++i) name += wchar_t(data[1 + i] == 0 ? 'x' : data[1 + i]);
  const uint8_t *bytes = data + 1 + n;
  const long count = long(size - 1 - n);

  CTestMode record;
  if (!ReadExamConfiguration(bytes, count, name.c_str(), &record)) return 0;
  if (count != kTestModeRecordSize) fuzz::Fail("a record of the wrong size was accepted");
  wchar_t text[kTestModeNameUnits];
  if (name != record.GetName(text)) fuzz::Fail("the record is not named as its file", name.c_str(), text);
  if (record.duration < 15) fuzz::Fail("a duration below 15 minutes was accepted");
  if (!(record.options & kExamFormatMark)) fuzz::Fail("an older record was not upgraded");
  if (!record.checkChecksum()) fuzz::Fail("the check changed the record");
  wchar_t password[32];
  record.get_exitpassword(password);
  if (std::wcslen(password) > 31) fuzz::Fail("the exit password runs past its field");
  static const std::set<unsigned> patterns = {0x05, 0x06, 0x09, 0x0A, 0x11, 0x12, 0x14, 0x15, 0x16, 0x18,
                                              0x19, 0x1A, 0x21, 0x22, 0x24, 0x25, 0x26, 0x28, 0x29, 0x2A};
  const unsigned pattern = record.GetPTTBlinkPattern();
  if (!patterns.count(pattern)) fuzz::Fail("a blink pattern outside the table");
  for (long s = 0; s < 60; ++s)
    if (GetLEDFromPatternAt(pattern, s) > 7) fuzz::Fail("an LED value of more than three bits");
  // Saved again and read back, the record is the same.
  record.set_Checksum();
  CTestMode again;
  if (!ReadExamConfiguration(record.bytes(), kTestModeRecordSize, name.c_str(), &again) ||
      std::memcmp(&again, &record, sizeof(record)) != 0)
    fuzz::Fail("a saved record does not read back");
  return 0;
}
