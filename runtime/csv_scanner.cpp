// Scanning CSV text into callback events, and telling whether a text looks like a table.
#include <cstdlib>

#include "runtime/csv.h"
#include "runtime/csv_internal.h"

namespace {

using csv::EndsField;
using csv::IsBlank;

// Calls the callback with a brace of its own, so a callback that writes into its text changes
// nothing for the next event.
bool Brace(CSVCallback callback, wchar_t brace, unsigned event, void *context, long row) {
  wchar_t text[2] = {brace, 0};
  return callback(text, event, context, row, -1);
}

// Reads the fields of one row; false when the scan must stop.
bool ScanRow(const wchar_t *&p, wchar_t separator, CSVCallback callback, void *context, long row, wchar_t *&buffer,
             long &capacity) {
  for (long column = 0;; ++column) {
    if (!CSVNextField(p, separator, buffer, capacity)) return false;
    const bool onSeparator = *p == separator;
    if (buffer[0] && !callback(buffer, onSeparator ? CSVField : CSVLastField, context, row, column)) return false;
    if (!onSeparator) return true;
    ++p;
  }
}

// Steps over one quoted or unquoted field, leaving p on what ends it.
void SkipField(const wchar_t *&p, wchar_t separator) {
  if (*p == L'"') {
    for (++p; *p; ++p) {
      if (*p != L'"') continue;
      if (p[1] != L'"') {
        ++p;
        break;
      }
      ++p;
    }
  }
  while (!EndsField(*p, separator)) ++p;
}

}  // namespace

bool CSVScanner(const wchar_t *text, CSVCallback callback, void *context, wchar_t separator) {
  if (!callback || separator == 0) return false;
  if (!Brace(callback, L'{', CSVTextStart, context, -1)) return false;
  const wchar_t *p = text ? text : L"";
  wchar_t *buffer = nullptr;
  long capacity = 0;
  bool result = false;
  for (long row = 0;; ++row) {
    if (!Brace(callback, L'{', CSVRowStart, context, row)) break;
    if (!ScanRow(p, separator, callback, context, row, buffer, capacity)) break;
    if (*p == L'\r') ++p;
    if (*p == L'\n') ++p;
    if (!Brace(callback, L'}', CSVLastField, context, row)) break;
    if (*p == 0) {
      result = Brace(callback, L'}', CSVTextEnd, context, -1);
      break;
    }
  }
  free(buffer);
  return result;
}

bool CSVScannerIsCSV(const wchar_t *text, wchar_t separator, long *rows, long *separators) {
  if (rows) *rows = 0;
  if (separators) *separators = 0;
  if (!text || separator == 0) return false;
  long rowCount = 0, most = 0;
  const wchar_t *p = text;
  for (;;) {
    long found = 0;
    for (;;) {
      while (IsBlank(*p) && !EndsField(*p, separator)) ++p;
      SkipField(p, separator);
      if (*p != separator) break;
      ++found;
      ++p;
    }
    if (found > most) most = found;
    if (*p == L'\r') ++p;
    if (*p == L'\n') ++p;
    while (IsBlank(*p) || *p == separator) ++p;
    if (*p == 0) break;
    ++rowCount;
  }
  if (rows) *rows = rowCount;
  if (separators) *separators = most;
  return rowCount > 1 || most > 1;
}
