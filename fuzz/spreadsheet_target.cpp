// The Spreadsheet app's stored sheet from outside. The first byte chooses the reader: even, the
// struct record "TSpreadsheet"; 1 modulo 4, the older raw form as blocks of a 32-bit size (the main
// record, the sheet record's content, the three record lists, then each record's content); 3
// modulo 4, a whole older file (24 header bytes, then those blocks), mended as the app's load
// mends a faulty version's file before its blocks are read. The
// sheet read must be sound: every list sorted without repeats and inside the grid, cursor and
// largest cell inside it, every record found again by its position; then it is freed as the app
// frees it.
#include <cstdlib>
#include <cstring>
#include <limits>

#include "apps/spreadsheet/sheet.h"
#include "apps/spreadsheet/sheet_app.h"
#include "fuzz/support/fuzz_support.h"
#include "objects/persist/persist.h"

namespace {

using spreadsheet::TSpreadsheet;

void Check(const TSpreadsheet::TCells &list, long minRow, long maxRow, long minCol, long maxCol) {
  for (int64_t i = 0; i < list.count; ++i) {
    const TSpreadsheet::TCell &c = list.cells[i];
    if (c.row() < minRow || c.row() > maxRow || c.col() < minCol || c.col() > maxCol) abort();
    if (i > 0 && (list.cells[i - 1].row() * 1000 + list.cells[i - 1].col() >= c.row() * 1000 + c.col())) abort();
    if (list.Find(c.row(), c.col()) != long(i)) abort();
    if (c.Name[spreadsheet::NameRoom - 1] != 0) abort();
  }
}

void Exercise(TSpreadsheet *s) {
  if (s == nullptr) return;
  using namespace spreadsheet;
  Check(s->Cells, 1, MaxRows, 1, MaxCols);
  Check(s->Rows, 1, MaxRows, 0, 0);
  Check(s->Cols, 0, 0, 1, MaxCols);
  if (s->CursorRow() < 0 || s->CursorRow() > MaxRows || s->CursorCol() < 0 || s->CursorCol() > MaxCols) abort();
  if (s->MaxRow() < 1 || s->MaxRow() > MaxRows || s->MaxCol() < 1 || s->MaxCol() > MaxCols) abort();
  if (s->selectionActive || s->stack != nullptr || s->cache != nullptr) abort();
  s->CleanCells();
  s->OnFree();
  free(s);
}

void StructRecord(const uint8_t *data, size_t size) {
  CPersistenceMemoryStream stream(data, long(size));
  void *object = nullptr;
  LoadStruct(stream, spreadsheet::SheetRecord, object, nullptr);
  Exercise(static_cast<TSpreadsheet *>(object));
}

void OlderLayout(const uint8_t *data, size_t size, int32_t version) {
  TApp record = spreadsheet::AppSpreadsheet;
  record.data = nullptr;
  fuzz::ForEachSizedBlock(data, size, std::numeric_limits<long>::max(), [&](long index, const uint8_t *block, long n) {
    return record.base->Load(index, block, n, &record, version);
  });
  auto *s = static_cast<TSpreadsheet *>(record.data);
  if (s != nullptr && s->legacy != nullptr) spreadsheet::FinishLegacy(*s);
  Exercise(s);
}

void OlderFile(const uint8_t *data, size_t size) {
  if (size < 24) return;
  void *file = malloc(size);
  if (file == nullptr) return;
  memcpy(file, data, size);
  long length = long(size);
  const auto word = [](const uint8_t *p) {
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
  };
  spreadsheet::BadFileVersion(file, length, word(data + 4));
  const auto *bytes = static_cast<const uint8_t *>(file);
  OlderLayout(bytes + 24, size_t(length - 24), word(bytes + 4));
  free(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  if (data[0] % 2 == 0)
    StructRecord(data + 1, size - 1);
  else if (data[0] % 4 == 1)
    OlderLayout(data + 1, size - 1, 6);
  else
    OlderFile(data + 1, size - 1);
  return 0;
}
