// Help records of a resource file: loading, the 32-entry index and lookup by id.
#include <cstdlib>

#include "runtime/help.h"
#include "runtime/resfile_internal.h"

// Cuts a name that does not fit: 10 characters with size 8 give 7 and the terminator.
void HelpRecordName(const unsigned char *record, wchar_t *out, long size) {
  if (size <= 0) return;
  long n = HelpRecordNameLength(record);
  if (n > size - 1) n = size - 1;
  for (long k = 0; k < n; ++k) out[k] = wchar_t(ReadLE16(record + 12 + 2 * k));
  out[n] = 0;
}

// Loads the records on first use; a non-null records pointer marks them as loaded. True can still
// come with a recordCount of 0, when not even the first record fits, so lookups check both.
bool CResourceFile::LoadHelpRecords() {
  CResourceLockGuard guard;
  if (records) return true;
  uint32_t areaSize = HeaderWord(header, kHdrHelpSize);
  uint32_t declared = HeaderWord(header, kHdrHelpCount);
  if (areaSize == 0 || declared == 0) {
    recordCount = 0;
    return false;
  }
  records = ReadRange(HeaderWord(header, kHdrHelpOffset), areaSize);
  if (!records) return false;
  // Keep the records that lie wholly inside the area; a record that would end beyond it is
  // dropped with every record after it.
  long pos = 0, count = 0;
  // The fixed 14 bytes must fit before HelpRecordSize may read the name length inside them.
  while (uint32_t(count) < declared && areaSize - pos >= kHelpRecordFixedSize &&
         areaSize - pos >= HelpRecordSize(records + pos)) {
    THelpID id = HelpRecordId(records + pos);
    if (count == 0 || id > largestHelpId) largestHelpId = id;
    pos += HelpRecordSize(records + pos);
    ++count;
  }
  recordCount = count;
  recordsEnd = pos;
  // Entry j of the index holds the offset of record count * j / 32.
  pos = 0;
  long k = 0;
  for (int j = 0; j < 32; ++j) {
    // With 100 records entry 1 points at record 3 and entry 31 at record 96. With 10 records,
    // entries 0 to 3 all point at record 0.
    long target = long(int64_t(count) * j / 32);
    for (; k < target; ++k) pos += HelpRecordSize(records + pos);
    helpIndex[j] = pos;
  }
  return true;
}

long CResourceFile::HelpRecordCount() {
  CResourceLockGuard guard;
  return LoadHelpRecords() ? recordCount : 0;
}

long CResourceFile::HelpIndexEntry(int j) {
  CResourceLockGuard guard;
  if (j < 0 || j >= 32 || !LoadHelpRecords() || recordCount == 0) return -1;
  return helpIndex[j];
}

// Picks the last index entry whose id is not above the wanted one, then walks forward from there,
// which relies on ascending ids. The result points into the loaded records and must not be freed.
const unsigned char *CResourceFile::GetHelp(THelpID id) {
  CResourceLockGuard guard;
  if (!LoadHelpRecords() || recordCount == 0 || id > largestHelpId) return nullptr;
  int start = 0;
  for (int j = 31; j > 0; --j) {
    if (HelpRecordId(records + helpIndex[j]) <= id) {
      start = j;
      break;
    }
  }
  // An id below the first record's also starts at entry 0, and the walk stops there without a
  // match.
  long pos = helpIndex[start];
  while (pos < recordsEnd && HelpRecordId(records + pos) < id) pos += HelpRecordSize(records + pos);
  if (pos < recordsEnd && HelpRecordId(records + pos) == id) return records + pos;
  return nullptr;
}

unsigned char *CResourceFile::ReadHelpData(const unsigned char *record, long &length) {
  length = 0;
  uint64_t offset = HelpRecordTextOffset(record);
  uint64_t size = HelpRecordTextLength(record);
  // The sum is formed in 64 bits, so a large offset cannot wrap around and pass the test.
  if (offset + size > HeaderWord(header, kHdrTextSize)) return nullptr;
  unsigned char *data = ReadRange(HeaderWord(header, kHdrTextOffset) + offset, size);
  if (data) length = long(size);
  return data;
}

// Gives 0 when there are no help records.
THelpID CResourceFile::LargestHelpId() {
  CResourceLockGuard guard;
  return LoadHelpRecords() && recordCount > 0 ? largestHelpId : 0;
}
