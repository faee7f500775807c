// The sheet's files: the struct record written and read back, a stored sheet made sound (records
// sorted, repeats and outsiders dropped, cursor clamped), the older raw chunks with their widened
// names and colours, and the named-cell variables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "objects/persist/image.h"
#include "objects/persist/persist.h"
#include "tests/e2e_spreadsheet/sheet_session.h"

namespace {

using namespace sheetsession;
using namespace spreadsheet;
using TCell = TSpreadsheet::TCell;

// A sheet written into memory through its record and read back; the caller frees the result.
TSpreadsheet *RoundTrip(TSpreadsheet &s) {
  // The checks in here do not stop the test, and the result stays null if the load fails, so
  // callers must test it before use. The input reads the output stream's bytes, so both streams
  // live to the end of the function.
  CPersistenceMemoryStream out;
  EXPECT_EQ(SaveStruct(out, SheetRecord, &s, nullptr), 0);
  CPersistenceMemoryStream in(out.Bytes(), out.Length());
  void *object = nullptr;
  EXPECT_EQ(LoadStruct(in, SheetRecord, object, nullptr), 0);
  return static_cast<TSpreadsheet *>(object);
}

void FreeSheet(TSpreadsheet *s) {
  // OnFree releases what the sheet holds, and free then releases the sheet itself. Null is
  // accepted.
  if (s == nullptr) return;
  s->OnFree();
  free(s);
}

TEST(SheetFiles, StructRoundTrip) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSheet(h);
  h.RunOnCalc([](CCalc &) {
    TSpreadsheet *s = CurrentSheet();
    EvalOn(L"A1:='B1+1'");
    EvalOn(L"B1:=4");
    // The third index picks the cell's field, as the checks after the load show: 5 is the font, 7
    // the fill colour and 2 the name.
    EvalOn(L"Cell(1,2,5):=3");
    EvalOn(L"Cell(1,2,7):=#FF00h");
    EvalOn(L"Cell(1,2,2):=\"Total\"");
    // Row 0 holds the column headers and column 0 the row headers. These two records are kept
    // apart from the cells, so the cell count below is 2, for A1 and B1.
    s->get(0, 2, s)->size = 90;
    s->get(7, 0, s)->size = 30;
    // A selection is begun so that the load has one to leave out.
    s->Begin(2, 2, 1);
    EXPECT_EQ(EvalOn(L"A1"), L"5");
    TSpreadsheet *back = RoundTrip(*s);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Cells.count, 2);
    EXPECT_EQ(ContentOf(back, 1, 1), L"B1+1");
    const TCell *b1 = back->find(1, 2);
    ASSERT_NE(b1, nullptr);
    EXPECT_STREQ(b1->Name, L"Total");
    EXPECT_EQ(b1->font, 3);
    EXPECT_EQ(b1->Background[0], 0xFF00u);
    EXPECT_EQ(b1->Background[1], ColorUnset);
    EXPECT_EQ(back->find(0, 2)->size, 90);
    EXPECT_EQ(back->find(7, 0)->size, 30);
    EXPECT_EQ(back->selectionActive, 0) << "no selection after a load";
    EXPECT_EQ(back->StackDepth(), 0);
    EXPECT_EQ(back->cacheCapacity, DefaultCacheSize);
    EXPECT_EQ(back->cacheCount, 0);
    // Headers count towards the extent: the last cell is in row 1, but row 7 has a header record
    // of its own.
    EXPECT_EQ(back->MaxRow(), 7);
    EXPECT_EQ(back->MaxCol(), 2);
    FreeSheet(back);
  });
}

TEST(SheetFiles, AStoredSheetIsMadeSound) {
  CCalcFolder folder;
  CCalcHarness h;
  h.RunOnCalc([](CCalc &) {
    TSpreadsheet s = TSpreadsheet::defaults;
    // Records out of order, one twice, one at row 60000 and one in the wrong list.
    const uint16_t positions[][2] = {{5, 2}, {1, 1}, {5, 2}, {60000, 1}, {3, 0}, {2, 800}};
    // Only {1, 1} and the first {5, 2} belong in this list. Position {3, 0} is a row header, and
    // {2, 800} lies past the last column.
    s.Cells.count = long(std::size(positions));
    s.Cells.cells = static_cast<TCell *>(malloc(sizeof(TCell) * std::size(positions)));
    for (size_t i = 0; i < std::size(positions); ++i) {
      s.Cells.cells[i] = TSpreadsheet::EmptyCell;
      s.Cells.cells[i].Row[0] = positions[i][0];
      s.Cells.cells[i].Row[1] = positions[i][1];
      // Each record's content is its index, which tells the two at {5, 2} apart: the first holds 0
      // and the second 2.
      s.Cells.cells[i].content = zqObj::Keep(TZQObj::NewReal(long(i)));
    }
    // Both cursor values are out of range, one on each side: the row is brought down to MaxRows
    // and the column up to 0. The stored last row of 60000 must give way to the real one, 5.
    s.FirstRow[2] = 50000;
    s.FirstRow[3] = -4;
    s.MaxRowCell[0] = 60000;
    TSpreadsheet *back = RoundTrip(s);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->Cells.count, 2);
    EXPECT_EQ(back->Cells.cells[0].row(), 1);
    EXPECT_EQ(back->Cells.cells[1].row(), 5);
    EXPECT_EQ(ContentOf(back, 5, 2), L"0") << "the first of a repeated position is kept";
    EXPECT_EQ(back->CursorRow(), MaxRows);
    EXPECT_EQ(back->CursorCol(), 0);
    EXPECT_EQ(back->MaxRow(), 5) << "recomputed";
    EXPECT_NE(back->find(5, 2), nullptr) << "lookups work on the sorted list";
    FreeSheet(back);
    // This sheet is a local variable, so only what it holds is released. The one read back was
    // allocated and goes through FreeSheet.
    s.OnFree();
  });
}

}  // namespace

namespace {

using namespace sheetsession;
using namespace spreadsheet;

// The low byte goes first, so 0x7C00 is stored as 00 7C. The vector must already reach to at + 1.
void Put16(std::vector<uint8_t> &b, size_t at, uint16_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}

TEST(SheetFiles, OlderChunks) {
  CCalcFolder folder;
  CCalcHarness h;
  h.RunOnCalc([](CCalc &) {
    std::vector<uint8_t> main(LegacyMainSize, 0);
    // The first four 32-bit words become 1. Writing the low byte is enough, as the rest is zero.
    for (int k = 0; k < 4; ++k) main[4 * k] = 1;
    Put16(main, 96, 2);  // two cells in a chunk with room for three
    Put16(main, 98, 3);
    main[136] = 0x03;
    std::vector<uint8_t> cells(3 * LegacyCellSize, 0);
    for (int i = 0; i < 3; ++i) {
      // The records get rows 3, 2 and 1. With a count of 2 only the first two are cells, so the
      // sorted list must hold rows 2 and 3, and row 1 must not appear.
      Put16(cells, 36 * i + 4, uint16_t(3 - i));  // out of order
      Put16(cells, 36 * i + 6, 1);
      Put16(cells, 36 * i + 8, 0xFFFF);
      cells[36 * i + 28] = cells[36 * i + 29] = cells[36 * i + 30] = 0xFF;
      Put16(cells, 36 * i + 32, 0x8000);
      // The top five of the fifteen colour bits are set: 0x7C00 is 31 shifted left by 10, and a
      // full 31 widens to 0xFF, giving 0xFF0000.
      Put16(cells, 36 * i + 34, 0x7C00);
    }
    // Only the first record gets a name, so after sorting it is found at index 1, with row 3. The
    // zero bytes after the third letter end it.
    for (int c = 0; c < 3; ++c) Put16(cells, 10 + 2 * c, uint16_t(L"Tot"[c]));
    TApp record = AppSpreadsheet;
    // The record is a copy with no data, so the load has to build a sheet of its own and the app
    // type's record is left as it is.
    record.data = nullptr;
    // The older form as the framework reads it, through the type record.
    const auto Load = record.base->Load;
    ASSERT_NE(Load, nullptr);
    // The chunks come in a fixed order: the main record, three lists left empty here, the cells,
    // then one content for each cell. The main record must be first, since its capacity of 3 sets
    // the size expected of chunk 4.
    ASSERT_TRUE(Load(0, main.data(), long(main.size()), &record, 6));
    ASSERT_TRUE(Load(1, nullptr, 0, &record, 6));
    ASSERT_TRUE(Load(2, nullptr, 0, &record, 6));
    ASSERT_TRUE(Load(3, nullptr, 0, &record, 6));
    // The right size is 3 * 36 = 108 bytes and 107 are offered. The refusal must leave the load
    // able to take the full chunk next.
    EXPECT_FALSE(Load(4, cells.data(), long(cells.size()) - 1, &record, 6)) << "not 36 times the capacity";
    ASSERT_TRUE(Load(4, cells.data(), long(cells.size()), &record, 6));
    void *image = nullptr;
    long n = 0;
    zqObj seven(TZQObj::NewReal(7L));
    ASSERT_EQ(SaveToMem(seven.Get(), &n, &image), ERNone);
    // Chunk 5 is the content of cell 0 and chunk 6 that of cell 1. With two cells, chunk 7 has no
    // cell to go to, although the capacity would have room for it.
    EXPECT_TRUE(Load(5, static_cast<unsigned char *>(image), n, &record, 6));
    EXPECT_FALSE(Load(7, static_cast<unsigned char *>(image), n, &record, 6)) << "past the last record";
    // SaveToMem allocated the image, and it is freed only after the last load that reads it.
    free(image);
    auto *s = static_cast<TSpreadsheet *>(record.data);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->legacy, nullptr) << "the conversion ended";
    ASSERT_EQ(s->Cells.count, 2) << "the count, not the capacity";
    EXPECT_EQ(s->Cells.cells[0].row(), 2) << "sorted";
    EXPECT_EQ(ContentOf(s, 3, 1), L"7") << "the first record's content";
    EXPECT_STREQ(s->Cells.cells[1].Name, L"Tot") << "16-bit units widened";
    EXPECT_EQ(s->Cells.cells[1].Background[0], ColorUnset) << "0x8000 is unset";
    EXPECT_EQ(s->Cells.cells[1].Background[1], 0xFF0000u) << "red in the 5-bit form";
    EXPECT_EQ(s->flagsForPersistence, 0x03);
    s->OnFree();
    free(s);
  });
}

TEST(SheetFiles, NamedCellListingFollowsTheRecords) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSheet(h);
  h.RunOnCalc([](CCalc &) {
    CApp *app = CurrentApp();
    // The result is -1 while no cell has a name. One named cell makes it 3, the number of groups
    // in the table.
    EXPECT_EQ(AppDataCallback(app, TBaseApp::VarGroupCount, nullptr, 0, nullptr), -1) << "no named cell";
    EvalOn(L"Cell(5,5,2):=\"Total\"");
    EXPECT_EQ(AppDataCallback(app, TBaseApp::VarGroupCount, nullptr, 0, nullptr), 3);
    void *out = nullptr;
    ASSERT_EQ(AppDataCallback(app, TBaseApp::VarGroupTable, &out, 0, nullptr), 3);
    // A hundred more records move the arrays; the listing holds names of its own.
    for (long r = 1; r <= 100; ++r) CurrentSheet()->get(r, 1, CurrentSheet());
    ASSERT_EQ(AppDataCallback(app, TBaseApp::VarGroupTable, &out, 0, nullptr), 3);
    const auto *groups = static_cast<const TVarGroup *>(out);
    ASSERT_EQ(groups[0].rows.count, 1);
    EXPECT_STREQ(groups[0].rows.rows[0].name, L"Total");
    EXPECT_EQ(groups[1].titleId, 8207u) << "the sheet's variables follow";
    ASSERT_EQ(groups[1].rows.count, 7);
    EXPECT_EQ(groups[1].rows.rows[4].name, std::wstring(L"Cell"));
    EvalOn(L"Cell(5,5,2):=\"Sum\"");
    // The table is asked for again after each change, as an earlier one would not be expected to
    // show the new name.
    ASSERT_EQ(AppDataCallback(app, TBaseApp::VarGroupTable, &out, 0, nullptr), 3);
    EXPECT_STREQ(static_cast<const TVarGroup *>(out)[0].rows.rows[0].name, L"Sum") << "renaming is seen";
    EXPECT_EQ(AppDataCallback(app, TBaseApp::VarGroupRelease, nullptr, 0, nullptr), 1);
    // Sum names the cell in row 5, column 5, which is E5. Still empty, it evaluates to 0, and with
    // 12 in it Sum+1 gives 13.
    EXPECT_EQ(EvalOn(L"Sum"), L"0");
    EvalOn(L"E5:=12");
    EXPECT_EQ(EvalOn(L"Sum+1"), L"13") << "a named cell is a reference";
  });
}

}  // namespace

namespace {

// The low byte goes first here too: 0x01020304 is stored as 04 03 02 01.
void Put32(std::vector<uint8_t> &b, size_t at, uint32_t v) {
  for (int k = 0; k < 4; ++k) b[at + k] = uint8_t(v >> (8 * k));
}

// An older app file: the header words (type, version, angle, format, digits, complex), then each
// chunk as its 32-bit size and its bytes.
std::vector<uint8_t> OlderFile(int32_t version, const std::vector<std::vector<uint8_t>> &chunks) {
  // Six words of 4 bytes make 24. The type is at 0, the version at 4 and the digits at 16, while
  // the angle, format and complex words stay 0.
  std::vector<uint8_t> b(24, 0);
  Put32(b, 0, uint32_t(AppType));
  Put32(b, 4, uint32_t(version));
  Put32(b, 16, 4);
  for (const auto &c : chunks) {
    // The position is taken before the vector grows, so the size goes right in front of its chunk.
    // An empty chunk is just four zero bytes.
    const size_t at = b.size();
    b.resize(at + 4);
    Put32(b, at, uint32_t(c.size()));
    b.insert(b.end(), c.begin(), c.end());
  }
  return b;
}

}  // namespace

TEST(SheetFiles, AVersionThreeFileIsMendedOnlyWhenItsMainRecordIsShort) {
  // A version-3 file whose 144-byte main record is followed by a chunk of 5 bytes.
  std::vector<uint8_t> main(ShortMainSize);
  // The bytes run from 1 to 144, all different and none zero, so a byte moved or lost would show,
  // and the zeros put in stand out.
  for (size_t i = 0; i < main.size(); ++i) main[i] = uint8_t(i + 1);
  const std::vector<uint8_t> file = OlderFile(3, {main, {0xA1, 0xA2, 0xA3, 0xA4, 0xA5}});
  struct TCase {
    const char *what;
    int32_t version;
    size_t size;
    uint32_t firstChunk;
    bool mended;
  } cases[] = {
      {"a short record of version 3", 3, file.size(), uint32_t(ShortMainSize), true},
      {"only the record, no chunk after it", 3, 172, uint32_t(ShortMainSize), true},
      {"another version", 6, file.size(), uint32_t(ShortMainSize), false},
      {"one byte too short to hold the record", 3, 171, uint32_t(ShortMainSize), false},
      {"a first chunk of another size", 3, file.size(), uint32_t(ShortMainSize + 1), false},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.what);
    // The header, the size word and the record take 24 + 4 + 144 = 172 bytes, and the second chunk
    // brings the whole file to 181. Hence 172 is the shortest file mended and 171 is refused.
    std::vector<uint8_t> given(file.begin(), file.begin() + long(c.size));
    Put32(given, 24, c.firstChunk);
    void *data = malloc(given.size());
    ASSERT_NE(data, nullptr);
    memcpy(data, given.data(), given.size());
    long size = long(given.size());
    EXPECT_EQ(BadFileVersion(data, size, c.version), c.mended);
    // The pointer is taken after the call, because a mended file is longer and may lie in another
    // block.
    const auto *bytes = static_cast<const uint8_t *>(data);
    if (c.mended) {
      ASSERT_EQ(size, long(given.size()) + 12);
      // The expected file is the first 172 bytes with a new version and record size, then 12 zero
      // bytes that lengthen the record, then the rest unchanged. The full file grows from 181 to
      // 193 bytes.
      std::vector<uint8_t> expected(given.begin(), given.begin() + 172);
      Put32(expected, 4, 6);
      Put32(expected, 24, uint32_t(MendedMainSize));
      expected.insert(expected.end(), 12, 0);
      expected.insert(expected.end(), given.begin() + 172, given.end());
      EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + size), expected);
    } else {
      EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + size), given) << "nothing changed";
    }
    free(data);
  }
}

TEST(SheetFiles, AVersionThreeFileLoadsThroughTheApp) {
  CCalcFolder folder;
  CCalcHarness h;
  h.RunOnCalc([](CCalc &) {
    std::vector<uint8_t> main(ShortMainSize, 0);
    Put32(main, 0, 4);     // the cursor's row
    Put32(main, 4, 2);     // and column
    Put32(main, 104, 90);  // the column width
    Put16(main, 96, 1);    // one cell in a chunk with room for one
    Put16(main, 98, 1);
    main[136] = 0x01;
    std::vector<uint8_t> cells(LegacyCellSize, 0);
    Put16(cells, 4, 3);
    Put16(cells, 6, 2);
    Put16(cells, 8, 0xFFFF);
    void *image = nullptr;
    long n = 0;
    zqObj seven(TZQObj::NewReal(7L));
    ASSERT_EQ(SaveToMem(seven.Get(), &n, &image), ERNone);
    // The content is copied out so that the image can be freed before the file is put together.
    const std::vector<uint8_t> content(static_cast<uint8_t *>(image), static_cast<uint8_t *>(image) + n);
    free(image);
    // The chunks stand in the order the load numbers them: the main record is 0, the three empty
    // lists 1 to 3, the cells 4 and the one cell's content 5.
    const std::vector<uint8_t> file = OlderFile(3, {main, {}, {}, {}, cells, content});
    ASSERT_EQ(SaveStruct(OT_App, L"Old", file.data(), long(file.size())), 0);
    CApp app(L"Old", -1);
    ASSERT_EQ(app.record.type, AppType);
    app.load();
    auto *s = static_cast<TSpreadsheet *>(app.record.data);
    ASSERT_NE(s, nullptr);
    // If the conversion is still pending after the load, it is ended here, before the lists are
    // checked.
    if (s->legacy != nullptr) FinishLegacy(*s);
    EXPECT_EQ(app.record.version, 6) << "read as the mended file's version";
    EXPECT_EQ(s->FirstRow[0], 4);
    EXPECT_EQ(s->FirstRow[1], 2);
    EXPECT_EQ(s->ColWidth[0], 90);
    EXPECT_EQ(s->flagsForPersistence, 0x01);
    ASSERT_EQ(s->Cells.count, 1) << "the lists after the short record are read";
    EXPECT_EQ(ContentOf(s, 3, 2), L"7");
  });
}
