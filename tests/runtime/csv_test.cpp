// The CSV scanner, its field reader and the table test.
#include "runtime/csv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Records each callback of CSVScanner as an Event and compares whole event lists, so a missing,
// extra or misplaced call fails a test. Scan drives the scanner through Record, which appends to
// the Recorder passed as context and can refuse one chosen call. The later tests go one level down
// to CSVNextField, which reads a single field into a growing buffer, and to CSVScannerIsCSV, which
// only decides whether a text looks like a table. Rows and columns count from 0.
struct Event {
  unsigned event;
  long row, column;
  std::wstring text;
  bool operator==(const Event &) const = default;
};

// Lives in the same namespace as Event so that googletest finds it by argument-dependent lookup
// and prints readable events when a comparison fails.
void PrintTo(const Event &e, std::ostream *os) {
  *os << "{" << e.event << ", " << e.row << ", " << e.column << ", " << testing::PrintToString(e.text) << "}";
}

struct Recorder {
  std::vector<Event> events;
  long refuseAt = -1;  // the call that returns false
};

bool Record(wchar_t *text, unsigned event, void *context, long row, long column) {
  auto *r = static_cast<Recorder *>(context);
  r->events.push_back({event, row, column, text});
  // The size minus one is the index of the call just recorded, so the refused event is itself in
  // the list. With the default refuseAt of -1 no index matches and every call answers true.
  return static_cast<long>(r->events.size()) - 1 != r->refuseAt;
}

std::vector<Event> Scan(const wchar_t *text, wchar_t separator = L',') {
  Recorder r;
  EXPECT_TRUE(CSVScanner(text, Record, &r, separator));
  return r.events;
}

// Events that frame the text or a row have -1 where no row or column applies. The value 4 occurs
// twice: with a column it is the last field of a row, with column -1 it is the end of the row.
const Event Start{1, -1, -1, L"{"}, End{16, -1, -1, L"}"};
Event RowStart(long row) { return {2, row, -1, L"{"}; }
Event RowEnd(long row) { return {4, row, -1, L"}"}; }

TEST(CSVScanner, EmptyFieldsTakeAColumnButAreNotReported) {
  // The empty middle field leaves no event, but c still gets column 2, so a consumer can find gaps
  // from the column numbers.
  EXPECT_EQ(Scan(L"a,,c"), (std::vector<Event>{Start, RowStart(0), {0, 0, 0, L"a"}, {4, 0, 2, L"c"}, RowEnd(0), End}));
  // Here the empty field is the last one, so b keeps event 0 and no field of the row carries 4.
  // The end of a row can only be relied on from the event with column -1.
  EXPECT_EQ(Scan(L"a,b,"), (std::vector<Event>{Start, RowStart(0), {0, 0, 0, L"a"}, {0, 0, 1, L"b"}, RowEnd(0), End}));
}

TEST(CSVScanner, RowsEndAtEachLineBreakAndAFinalBreakAddsNoRow) {
  // All five spellings below must give this same list: CR LF counts as one break, a lone CR or LF
  // also ends a row, and a break at the very end opens no third row.
  const std::vector<Event> twoRows{
      Start, RowStart(0), {0, 0, 0, L"1"}, {4, 0, 1, L"2"}, RowEnd(0), RowStart(1), {4, 1, 0, L"3"}, RowEnd(1), End};
  for (const wchar_t *text : {L"1,2\r\n3", L"1,2\r3", L"1,2\n3", L"1,2\r\n3\r\n", L"1,2\n3\n"}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(text)));
    EXPECT_EQ(Scan(text), twoRows);
  }
  // A blank line is a row of its own.
  EXPECT_EQ(Scan(L"a\n\nb"), (std::vector<Event>{Start,
                                                 RowStart(0),
                                                 {4, 0, 0, L"a"},
                                                 RowEnd(0),
                                                 RowStart(1),
                                                 RowEnd(1),
                                                 RowStart(2),
                                                 {4, 2, 0, L"b"},
                                                 RowEnd(2),
                                                 End}));
}

TEST(CSVScanner, QuotedFieldsKeepSeparatorsBreaksAndDoubledQuotes) {
  EXPECT_EQ(Scan(L"\"say \"\"hi\"\"\",x"),
            (std::vector<Event>{Start, RowStart(0), {0, 0, 0, L"say \"hi\""}, {4, 0, 1, L"x"}, RowEnd(0), End}));
  EXPECT_EQ(Scan(L"\"a,b\r\nc\",d"),
            (std::vector<Event>{Start, RowStart(0), {0, 0, 0, L"a,b\r\nc"}, {4, 0, 1, L"d"}, RowEnd(0), End}));
  // Text after the closing quote is ignored; an unterminated quote runs to the end.
  EXPECT_EQ(Scan(L"\"ab\"cd,\"ef"),
            (std::vector<Event>{Start, RowStart(0), {0, 0, 0, L"ab"}, {4, 0, 1, L"ef"}, RowEnd(0), End}));
}

TEST(CSVScanner, BlanksAroundUnquotedFieldsAreDropped) {
  EXPECT_EQ(Scan(L"  a b \t,\t c  \n"),
            (std::vector<Event>{Start, RowStart(0), {0, 0, 0, L"a b"}, {4, 0, 1, L"c"}, RowEnd(0), End}));
  // With a tab as separator the tab no longer counts as a blank to trim. In the case above, the
  // tab before the comma was dropped like a space.
  EXPECT_EQ(Scan(L" x \t y ", L'\t'),
            (std::vector<Event>{Start, RowStart(0), {0, 0, 0, L"x"}, {4, 0, 1, L"y"}, RowEnd(0), End}));
}

TEST(CSVScanner, LongFieldsGrowTheBuffer) {
  // Both lengths are far beyond the capacity of 16 that CSVNextField reports for a short field,
  // once for a quoted and once for a plain field.
  const std::wstring quoted(1000, L'q'), plain(777, L'p');
  const std::wstring text = L"\"" + quoted + L"\"," + plain;
  EXPECT_EQ(Scan(text.c_str()),
            (std::vector<Event>{Start, RowStart(0), {0, 0, 0, quoted}, {4, 0, 1, plain}, RowEnd(0), End}));
}

TEST(CSVScanner, ARefusingCallbackStopsTheScanAtOnce) {
  const wchar_t *text = L"a,b\nc";
  const std::vector<Event> all = Scan(text);
  // Nine calls: start, row 0 with a and b and its end, row 1 with c and its end, and the end of
  // the text. Each of them is refused once below, the first and the last included.
  ASSERT_EQ(all.size(), 9u);
  for (long k = 0; k < static_cast<long>(all.size()); ++k) {
    SCOPED_TRACE(k);
    Recorder r;
    r.refuseAt = k;
    EXPECT_FALSE(CSVScanner(text, Record, &r, L','));
    // The k + 1 events up to the refused one are the whole record, so not even the closing events
    // follow a refusal.
    EXPECT_EQ(r.events, std::vector<Event>(all.begin(), all.begin() + k + 1));
  }
}

TEST(CSVScanner, MissingCallbackOrSeparatorIsRefused) {
  EXPECT_FALSE(CSVScanner(L"a,b", nullptr, nullptr, L','));
  Recorder r;
  EXPECT_FALSE(CSVScanner(L"a,b", Record, &r, 0));
  EXPECT_TRUE(r.events.empty());
  // A null text scans as an empty one: a single empty row.
  EXPECT_EQ(Scan(nullptr), (std::vector<Event>{Start, RowStart(0), RowEnd(0), End}));
}

TEST(CSVNextField, LeavesTheCursorOnWhatEndsTheField) {
  // The buffer starts as null with capacity 0. It is handed from call to call, reused or grown by
  // the reader, and freed once by the caller.
  wchar_t *buffer = nullptr;
  long capacity = 0;
  const wchar_t *cursor = L"  ,x";
  ASSERT_TRUE(CSVNextField(cursor, L',', buffer, capacity));
  EXPECT_EQ(*cursor, L',');
  EXPECT_EQ(std::wstring(buffer), L"");
  EXPECT_EQ(capacity, 16);
  // The doubled quote yields one quote character, the third quote closes the field, and the tail
  // is skipped up to the line break, which stays unread for the caller.
  cursor = L"\"q\"\"\" tail\nrest";
  ASSERT_TRUE(CSVNextField(cursor, L',', buffer, capacity));
  EXPECT_EQ(std::wstring(buffer), L"q\"");
  EXPECT_EQ(std::wstring(cursor), L"\nrest");
  cursor = L"value ";
  ASSERT_TRUE(CSVNextField(cursor, L',', buffer, capacity));
  EXPECT_EQ(std::wstring(buffer), L"value");
  EXPECT_EQ(*cursor, 0);
  free(buffer);
}

TEST(CSVScannerIsCSV, NeedsThreeRowsOrThreeFields) {
  struct {
    const wchar_t *text;
    wchar_t separator;
    bool table;
    // Both numbers are one less than what they measure: two breaks between rows mean three rows.
    // The separators are not a total, as two rows of 1,2 and 3,4 give 1. Separators and breaks
    // within quotes do not count, nor do blank lines. Either number reaching 2 makes a table.
    long rows, separators;
  } const cases[] = {
      {L"1\t2", L'\t', false, 0, 1},
      {L"1\t2\t3", L'\t', true, 0, 2},
      {L"1\n2\n3", L'\t', true, 2, 0},
      {L"1,2\r\n3,4\r\n", L',', false, 1, 1},
      {L"\"a,b,c\"", L',', false, 0, 0},
      {L"\"a\"\",\"\"b\",c", L',', false, 0, 1},
      {L"1\n\n\n2\n  \n", L',', false, 1, 0},
      {L"x,y\n\"p\nq\",r\ns", L',', true, 2, 1},
      {L"", L',', false, 0, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
    long rows = -1, separators = -1;
    EXPECT_EQ(CSVScannerIsCSV(c.text, c.separator, &rows, &separators), c.table);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(separators, c.separators);
    // Both result pointers are optional, and leaving them out must not change the verdict.
    EXPECT_EQ(CSVScannerIsCSV(c.text, c.separator, nullptr, nullptr), c.table);
  }
  long rows = -1, separators = -1;
  EXPECT_FALSE(CSVScannerIsCSV(nullptr, L',', &rows, &separators));
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(separators, 0);
}

}  // namespace
