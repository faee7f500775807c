// Pasting into a table editor: the first byte picks the road, the rest is the outside data. Road 0
// types the bytes as UTF-8 text (tab-separated cells, or pasted text when bit 1 is set); road 1
// takes them as a clipboard block as a settings file would hold it (its recorded size set to the
// bytes given): a block of cell texts, or the spreadsheet's block of cells, read through the
// spreadsheet's hooks. Bit 2 starts with a selection. Whatever the data claims, every cell the
// table is asked to store lies inside it.
#include <cstdlib>
#include <cstring>
#include <string>

#include "apps/spreadsheet/sheet_clipboard.h"
#include "fuzz/support/fuzz_support.h"
#include "objects/core/object.h"
#include "ui/windows/clipboard.h"
#include "widgets/table/table_edit.h"

namespace {

constexpr long kRows = 4, kCols = 3;

class CProbe : public CTableEdit {
 public:
  CProbe() : CTableEdit(Plan(), 0, 0, 0, 80, 3) {}
  static CPlan Plan() {
    CPlan plan(on_desktop);
    plan.flags = kEmbedded;
    return plan;
  }
  CItem* GetCell(long row, long col) const override {
    return row >= 0 && row < kRows && col >= 0 && col < kCols ? CItem::OfText(L"") : nullptr;
  }
  long MaxRows() const override { return kRows; }
  long MaxCols() const override { return kCols; }
  TZQObj* VerifyTextInput(wchar_t* text, long row, long col, TStringID*, long*) override {
    Inside(row, col, text);
    TZQObj* o = TZQObj::NewString(text, long(wcslen(text)));
    if (o) o->IncRef();
    return o;
  }
  void SetCell(long row, long col, void* value) override {
    Inside(row, col, nullptr);
    TZQObj::Release(static_cast<TZQObj*>(value));
  }
  static void Inside(long row, long col, const wchar_t* text) {
    if (row < 0 || row >= kRows || col < 0 || col >= kCols) fuzz::Fail("a cell outside the table was asked for", text);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  static const bool hooked = (spreadsheet::InstallClipboardHooks(), true);
  (void)hooked;
  CProbe table;
  table.DoSetCursor(1, 1, CTableEdit::kCollapse);
  if (mode & 4) {
    table.MoreClickFunc(30);
    table.DoSetCursor(3, 2, 0);
  }
  if ((mode & 1) == 0) {
    std::wstring text = fuzz::Utf8Text(data + 1, size - 1);
    TTextEvent e{msgText, text.data(), (mode & 2) ? 0x200u : 0u, 0, 0, 0, 0};
    table.TextEvent(&e);
    return 0;
  }
  const size_t bytes = size - 1;
  if (bytes < TClipboard::kHeaderSize || bytes > UINT32_MAX) return 0;
  auto* block = static_cast<TClipboard*>(malloc(bytes));
  memcpy(block, data + 1, bytes);
  block->size = uint32_t(bytes);
  table.PasteEvent(block);
  free(block);
  return 0;
}
