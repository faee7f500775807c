// A scanner for comma- or tab-separated text, as pasted into the table editors.
//
// Fields are separated by the separator character and rows by CR LF, CR or LF. A field may be
// quoted with double quotes, a doubled quote standing for one quote; blanks (codes up to 32) before
// a field and after an unquoted one are dropped.
#pragma once

// Events of the scanner's callback.
enum : unsigned {
  CSVField = 0,      // a field followed by a separator
  CSVTextStart = 1,  // text "{", row -1, column -1
  CSVRowStart = 2,   // text "{", the row, column -1
  CSVLastField = 4,  // the last field of a row; also the end of a row (text "}", column -1)
  CSVTextEnd = 16,   // text "}", row -1, column -1
};

// Called with a field's text (or a brace), the event, the caller's context, the row and the
// column, both counted from 0. Returning false stops the scan.
using CSVCallback = bool (*)(wchar_t *text, unsigned event, void *context, long row, long column);

// Reads one field at the cursor into the malloc buffer (grown as needed; buffer and capacity in
// characters belong to the caller) and leaves the cursor on the separator, line end or terminator
// that ends it; text after a closing quote is skipped. False when memory runs out.
bool CSVNextField(const wchar_t *&cursor, wchar_t separator, wchar_t *&buffer, long &capacity);

// Reports the whole text through the callback: the text start, then for each row its start, each
// non-empty field (an empty one still takes a column number) and its end, then the text end. A
// line break at the very end starts no further row. True when the text was scanned to its end and
// the last callback returned true; false when a callback refused, memory ran out, or the callback
// or separator is missing.
bool CSVScanner(const wchar_t *text, CSVCallback callback, void *context, wchar_t separator);

// Whether the text looks like a table: at least three non-blank rows, or a row with at least three
// fields. rows receives the number of non-blank rows after the first, separators the most
// separators found in one row; either may be null.
bool CSVScannerIsCSV(const wchar_t *text, wchar_t separator, long *rows, long *separators);
