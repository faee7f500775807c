/*
 * Searches the constant help tables: see-also rows by bisection, topic names by a linear scan in
 * either direction, tree nodes by recursive skipping. Both see-also functions use the same row
 * search, so a topic without a row gives count 0 and null links.
 */
#include "calc/views/help/help_tables.h"

#include <cwchar>

namespace _help {

namespace {

const TSeeAlsoRow *FindRow(THelpID id) {
  long low = 0, high = SeeAlsoRowCount;
  while (low < high) {
    const long middle = (low + high) / 2;
    if (SeeAlsoIndex[middle].id < id)
      low = middle + 1;
    else
      high = middle;
  }
  // low may end one past the last row, so the range is tested before the row is read.
  return low < SeeAlsoRowCount && SeeAlsoIndex[low].id == id ? &SeeAlsoIndex[low] : nullptr;
}

}  // namespace

// For 5 7 0 9 0 0 it passes 5, skips 7 0 and 9 0, then passes the closing 0.
const uint16_t *SkipTree(const uint16_t *p) {
  ++p;
  while (*p != 0) p = SkipTree(p);
  return p + 1;
}

long SeeAlsoCount(THelpID id) {
  const TSeeAlsoRow *row = FindRow(id);
  return row != nullptr ? row->count : 0;
}

const uint16_t *SeeAlsoLinks(THelpID id) {
  const TSeeAlsoRow *row = FindRow(id);
  return row != nullptr ? SeeAlsoIds + row->first : nullptr;
}

const wchar_t *HelpIdName(THelpID id) {
  for (long k = 0; k < HIDNameCount; ++k)
    if (HIDNameStrings[k].id == id) return HIDNameStrings[k].name;
  return nullptr;
}

THelpID HelpIdOfName(const wchar_t *name) {
  for (long k = 0; k < HIDNameCount; ++k)
    if (wcscmp(HIDNameStrings[k].name, name) == 0) return HIDNameStrings[k].id;
  return 0;
}

}  // namespace _help
