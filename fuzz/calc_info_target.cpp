// Information records from a peer (type 250): only exactly 114 bytes of the type with the count of
// the rest are a record; a record's fields read and written again are the same bytes, and the
// stored form taken from it has a terminated name, names the peer and is its own calculator.
//
// Input: the packet's bytes.
#include <cstring>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "io/calc_info_record.h"
#include "io/link_packet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!IsCalcInfo(data, long(size))) return 0;
  if (size != size_t(kCalcInfoBytes) || data[0] != kPacketInformation) fuzz::Fail("another packet taken as a record");
  const TCalcInfoFields fields = ReadCalcInfo(data);
  uint8_t bytes[kCalcInfoBytes];
  WriteCalcInfo(fields, bytes);
  if (std::memcmp(bytes, data, sizeof bytes) != 0) fuzz::Fail("a record read and written again differs");
  TCalcInfoExtended record;
  record.Set(data);
  if (record.Fields().name[TCalcInfoLayout::kNameUnits - 1] != 0) fuzz::Fail("an unterminated name");
  const std::wstring shown = CalcDisplayName(&record);
  if (shown.empty() || shown.size() >= size_t(TCalcInfoLayout::kNameUnits)) fuzz::Fail("a name out of its field");
  if (!record.SameCalc(record)) fuzz::Fail("a record is not its own calculator's");
  return 0;
}
